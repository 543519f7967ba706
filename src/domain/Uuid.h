#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorbit {

// RFC 4122 identifier; new ones are version 4 from the system's secure random source.
class Uuid {
public:
    Uuid() = default;  // the nil UUID
    static Uuid random();
    // Accepts the 36-character hyphenated form in either letter case.
    static std::optional<Uuid> parse(std::string_view text);

    static constexpr std::size_t textSize = 36;
    std::string toString() const;  // upper case, hyphenated
    // The same text written at `out`, for a writer of thousands that keeps off the heap; gives its end.
    char* toString(char* out) const;
    const std::array<std::uint8_t, 16>& bytes() const noexcept { return bytes_; }

    // The order of the bytes, compared eight at a time: maps keyed by ids compare thousands of
    // them at every tick, and the bytes' own comparison calls memcmp for each.
    std::strong_ordering operator<=>(const Uuid& other) const noexcept {
        if (const auto high = word(0) <=> other.word(0); high != 0) return high;
        return word(8) <=> other.word(8);
    }
    bool operator==(const Uuid& other) const noexcept { return word(0) == other.word(0) && word(8) == other.word(8); }

private:
    // Eight bytes from `at` as one number, the first the most significant: one load and one byte
    // swap. The link may keep the copy compiled for size, which it then calls, not inlines.
    std::uint64_t word(std::size_t at) const noexcept {
        std::uint64_t value = 0;
        std::memcpy(&value, bytes_.data() + at, sizeof value);
        if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
        return value;
    }

    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace quorbit

template <>
struct std::hash<quorbit::Uuid> {
    std::size_t operator()(const quorbit::Uuid& uuid) const noexcept {
        std::size_t h = 0;
        for (auto b : uuid.bytes()) h = h * 131 + b;
        return h;
    }
};

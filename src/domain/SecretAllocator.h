/*
 * A stateless allocator that takes each container's storage from SecretMemory and returns it
 * there, giving count times sizeof(T) bytes both ways.
 */
#pragma once

#include <cstddef>

#include "domain/SecretMemory.h"

namespace quorbit {

// A standard allocator over SecretMemory, for containers that hold secrets.
template <typename T>
struct SecretAllocator {
    using value_type = T;

    SecretAllocator() noexcept = default;
    template <typename U>
    SecretAllocator(const SecretAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(SecretMemory::allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { SecretMemory::release(block, count * sizeof(T)); }

    template <typename U>
    bool operator==(const SecretAllocator<U>&) const noexcept {
        // No instance holds state, so any one may free what another allocated.
        return true;
    }
};

}  // namespace quorbit

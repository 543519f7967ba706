/*
 * A scripted QR reader serving two ports. Image reads and screen reads each have an outcome that
 * is either a payload string or an error thrown back to the caller, and both start as
 * noQRCodeFound. Every call logs its input under the mutex before the outcome is applied, so
 * failed reads are counted too.
 */
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "application/ports/QRImportService.h"
#include "application/ports/ScreenQRImportService.h"
#include "domain/QuorbitError.h"

namespace quorbit::test {

// Reads scripted payloads, or fails with a scripted error, from any image file or the screen;
// records the files it was given and how often the screen was read.
class FakeQRImportService final : public QRImportService, public ScreenQRImportService {
public:
    using Outcome = std::variant<std::string, QuorbitError>;

    std::vector<std::string> readPayloads(const std::filesystem::path& imageFile) override {
        std::lock_guard lock(mutex_);
        files_.push_back(imageFile);
        // A non-empty payload list takes precedence over the single image outcome, and it is
        // returned whole on every read, not consumed.
        if (!imagePayloads_.empty()) return imagePayloads_;
        return {unwrap(imageOutcome_)};
    }
    std::string readOtpAuthURIFromScreen() override {
        std::lock_guard lock(mutex_);
        ++screenReads_;
        return unwrap(screenOutcome_);
    }

    void setImageOutcome(Outcome outcome) {
        std::lock_guard lock(mutex_);
        imageOutcome_ = std::move(outcome);
        // Clearing the list here means whichever image setter was called last decides the result;
        // an empty list from setImagePayloads likewise falls back to this outcome.
        imagePayloads_.clear();
    }
    // An image holding several codes.
    void setImagePayloads(std::vector<std::string> payloads) {
        std::lock_guard lock(mutex_);
        imagePayloads_ = std::move(payloads);
    }
    void setScreenOutcome(Outcome outcome) {
        std::lock_guard lock(mutex_);
        screenOutcome_ = std::move(outcome);
    }
    std::vector<std::filesystem::path> files() const {
        std::lock_guard lock(mutex_);
        return files_;
    }
    int screenReads() const {
        std::lock_guard lock(mutex_);
        return screenReads_;
    }

private:
    static std::string unwrap(const Outcome& outcome) {
        // The error is thrown as a copy, so the stored outcome stays in place for the next read.
        if (const auto* error = std::get_if<QuorbitError>(&outcome)) throw *error;
        return std::get<std::string>(outcome);
    }

    mutable std::mutex mutex_;
    Outcome imageOutcome_ = QuorbitError(QuorbitError::Case::noQRCodeFound);
    std::vector<std::string> imagePayloads_;
    Outcome screenOutcome_ = QuorbitError(QuorbitError::Case::noQRCodeFound);
    std::vector<std::filesystem::path> files_;
    int screenReads_ = 0;
};

}  // namespace quorbit::test

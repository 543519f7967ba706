#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "application/ports/SecretJournal.h"
#include "infrastructure/files/JsonStoreFile.h"

namespace quorbit {

// The secret journal in "secret-journal.json" beside the account list: a JSON array of secret
// references, written atomically (0600) at every change. The file is read at the first call; one
// that cannot be decoded is set aside and reported, and the journal starts empty, since nothing
// it named can be trusted. Safe to call from any thread.
class FileSecretJournal final : public SecretJournal {
public:
    explicit FileSecretJournal(std::filesystem::path file, DamagedFileReporting* reporting = nullptr);

    static std::filesystem::path defaultFileURL();

    void record(const std::vector<OtpSecretRef>& refs) override;
    void settle(const std::vector<OtpSecretRef>& refs) noexcept override;
    std::vector<OtpSecretRef> leftByEarlierRuns() override;

private:
    std::set<std::string>& recorded();
    void write(const std::set<std::string>& refs) const;

    std::mutex mutex_;
    JsonStoreFile file_;
    std::optional<std::set<std::string>> recorded_;  // as the file holds them, once read
    std::set<std::string> earlier_;                  // recorded by earlier runs and not again by this one
};

}  // namespace quorbit

#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace quorbit {

// One data folder, one process: an flock on a file in the folder itself, so that it holds
// whatever runtime folder each launch has. The holder keeps it until its last keyring write and
// journal update are done; the kernel releases it when the process ends, however it ends.
class DataFolderLock {
public:
    explicit DataFolderLock(std::filesystem::path folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr std::string_view fileName = "instance.lock";

    enum class Outcome {
        held,
        heldElsewhere,  // another process still held it when the patience ran out
        unavailable,    // the folder cannot carry a lock; why is in problem()
    };
    // Takes the lock, waiting up to `patience` for a holder that is ending.
    Outcome take(std::chrono::milliseconds patience);
    const std::filesystem::path& folder() const { return folder_; }
    const std::string& problem() const { return problem_; }

private:
    int openLockTarget();

    std::filesystem::path folder_;
    std::string problem_;
    int descriptor_ = -1;
};

}  // namespace quorbit

/*
 * Takes an exclusive flock on a lock file in the data folder, creating the folder first, and keeps
 * the descriptor open so the lock lasts until the destructor closes it. take retries a
 * non-blocking lock every 100 ms until its patience runs out and reports held, heldElsewhere or
 * unavailable, leaving a reason in problem_ only for unavailable.
 */
#include "infrastructure/files/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "infrastructure/files/AtomicFileWriter.h"

namespace quorbit {
namespace {

constexpr std::chrono::milliseconds retryPause{100};

}  // namespace

DataFolderLock::DataFolderLock(std::filesystem::path folder) : folder_(std::move(folder)) {}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

// The lock file; on a folder we may not write to (a read-only disk) the folder itself, which
// takes an flock as well. Close-on-exec, so that no program we start holds the lock after us.
int DataFolderLock::openLockTarget() {
    AtomicFileWriter::createFolder(folder_);
    const std::filesystem::path file = folder_ / fileName;
    // O_NOFOLLOW makes a link at the lock name fail with ELOOP rather than lock the link's target.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Only a read-only or permission failure falls back; other failures return -1 with errno left
    // for take.
    if (descriptor >= 0 || (errno != EROFS && errno != EACCES)) return descriptor;
    return ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

DataFolderLock::Outcome DataFolderLock::take(std::chrono::milliseconds patience) {
    if (descriptor_ >= 0) return Outcome::held;
    problem_.clear();
    int descriptor = -1;
    try {
        descriptor = openLockTarget();
    } catch (const std::system_error& error) {
        problem_ = error.what();
        return Outcome::unavailable;
    }
    if (descriptor < 0) {
        problem_ = "Could not open the lock in " + folder_.string() + ": " + std::strerror(errno);
        return Outcome::unavailable;
    }
    // A patience of zero still gives one try; the deadline may be passed by up to one pause.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            descriptor_ = descriptor;
            return Outcome::held;
        }
        const int error = errno;
        // An interrupted call is retried at once, without pausing.
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            ::close(descriptor);
            if (error == EWOULDBLOCK) return Outcome::heldElsewhere;
            problem_ = "Could not lock " + folder_.string() + ": " + std::strerror(error);
            return Outcome::unavailable;
        }
        std::this_thread::sleep_for(retryPause);
    }
}

}  // namespace quorbit

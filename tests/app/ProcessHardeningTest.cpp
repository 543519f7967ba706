#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <string>

#include "app/ProcessHardening.h"

namespace quorbit {
namespace {

// Both processes as an ordinary user's: run as root, a process with capabilities the other
// lacks could not be looked at, and one with CAP_SYS_PTRACE could look at anything.
bool dropCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, 2> none{};
    return ::syscall(SYS_capset, &header, none.data()) == 0;
}

// Another process of the user reads where the process's program is, as the screenshot portal
// and keyring providers do.
bool exeReadableByAnotherProcess(pid_t process) {
    const pid_t reader = ::fork();
    if (reader == 0) {
        if (!dropCapabilities()) ::_exit(2);
        std::array<char, 4096> target{};
        const std::string link = "/proc/" + std::to_string(process) + "/exe";
        ::_exit(::readlink(link.c_str(), target.data(), target.size()) > 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(reader, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In a child, so that the test program itself stays as it was. The child reports whether it
// writes no core and is still dumpable, then waits to be looked at.
TEST(ProcessHardeningTest, NoCoreFileAndTheProcessStaysIdentifiable) {
    std::array<int, 2> channel{};
    ASSERT_EQ(::pipe(channel.data()), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool applied = dropCapabilities() && ProcessHardening::apply();
        rlimit core{};
        ::getrlimit(RLIMIT_CORE, &core);
        const char hardened =
            applied && core.rlim_cur == 0 && core.rlim_max == 0 && ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1 ? 'y'
                                                                                                             : 'n';
        [[maybe_unused]] const auto written = ::write(channel[1], &hardened, 1);
        ::pause();
        ::_exit(0);
    }
    char hardened = 0;
    ASSERT_EQ(::read(channel[0], &hardened, 1), 1);
    EXPECT_EQ(hardened, 'y');
    EXPECT_TRUE(exeReadableByAnotherProcess(child));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(channel[0]);
    ::close(channel[1]);
}

}  // namespace
}  // namespace quorbit

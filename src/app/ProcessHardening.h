#pragma once

namespace quorbit {

// Keeps the secrets this process reads out of core files: a crash writes none. Applied first
// thing at start, before any secret is read. The memory that holds secrets is also marked to be
// left out of dumps (SecretMemory), for a dump taken another way. The process stays dumpable,
// so that the user's own desktop can still tell which program it is (/proc/PID/exe): the
// screenshot portal and keyring providers ask.
struct ProcessHardening {
    // False when the kernel refused.
    static bool apply();
};

}  // namespace quorbit

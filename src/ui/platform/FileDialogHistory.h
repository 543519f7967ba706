#pragma once

namespace quorbit {

// Qt's own file panel records the folders it visited in the toolkit-wide QtProject.conf,
// which QSettings creates readable by everybody. Quorbit's panels keep that record in its own
// 0700 settings folder instead, in a file made owner-only before Qt first writes it (QSettings
// keeps the mode of an existing file when it rewrites it).
class FileDialogHistory {
public:
    FileDialogHistory() = delete;

    // Before every panel, as the user's config folder is found anew each time.
    static void keepOwnerOnly();
};

}  // namespace quorbit

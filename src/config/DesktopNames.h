#pragma once

#include <string_view>

namespace quorbit {

// Names by which the desktop knows the program.
struct DesktopNames {
    static constexpr std::string_view pamService = "quorbit";
    static constexpr std::string_view autostartEntry = "quorbit.desktop";
    static constexpr std::string_view iconName = "quorbit";
    // The global shortcuts' component in KGlobalAccel, named as KDE's programs name theirs, after
    // the application. Not "quorbit.desktop": KGlobalAccel launches a component named after a
    // desktop entry for its shortcuts instead of telling the running program.
    static constexpr std::string_view shortcutComponent = "quorbit";
};

}  // namespace quorbit

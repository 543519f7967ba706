#pragma once

#include <memory>

#include <QString>

#include "domain/AppLanguage.h"

class QMessageBox;

namespace quorbit {

// Why a launch does not start, on screen as well as on stderr: a launch from the desktop's
// menu has no terminal to read it in.
class LaunchRefusalAlert {
public:
    LaunchRefusalAlert() = delete;

    static std::unique_ptr<QMessageBox> make(const QString& problem, AppLanguage language);
    // Shows it and returns when it is dismissed.
    static void show(const QString& problem, AppLanguage language);
};

}  // namespace quorbit

#include <gtest/gtest.h>

#include <QApplication>

#include <fstream>
#include <string>

#include "application/settings/AppTheme.h"
#include "ui/kit/Theme.h"
#include "ui/platform/AlertBox.h"
#include "ui/platform/OwnerAuthenticationDialog.h"

namespace quorbit {
namespace {

bool imageFormatPluginLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/imageformats/") != std::string::npos) return true;
    }
    return false;
}

// The dialogs of an unlock load no image format plugin: reading the icon files a generic desktop
// theme gives Ok and Cancel would load every one of them, with its decoder, for the rest of the run.
TEST(DialogImagesTest, TheUnlockPromptAndAnAlertLoadNoImageFormatPlugin) {
    Theme::apply(AppTheme::light);
    OwnerAuthenticationDialog prompt;
    prompt.begin("Unlock to view the codes.");
    DialogPresenter::Alert notice;
    notice.message = "Notice";
    notice.firstButton = "OK";
    AlertBox alert(notice);
    prompt.show();
    alert.show();
    QApplication::processEvents();

    EXPECT_FALSE(imageFormatPluginLoaded());
}

}  // namespace
}  // namespace quorbit

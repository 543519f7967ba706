#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <vector>

#include "ui/platform/WidgetDialogPresenter.h"

namespace quorbit {
namespace {

// What the open panel offers, read while it is up; then it is cancelled.
struct OfferedFilters {
    QStringList names;
    QString selected;
};

OfferedFilters filtersOfferedFor(const DialogPresenter::OpenPanel& panel) {
    OfferedFilters offered;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        offered = {dialog->nameFilters(), dialog->selectedNameFilter()};
        dialog->reject();
    });
    poll.start(10);
    WidgetDialogPresenter presenter;
    EXPECT_EQ(presenter.chooseFileToOpen(panel), std::nullopt);
    return offered;
}

TEST(WidgetDialogPresenterTest, TheImagePanelOpensOnEveryImageThenOffersEachType) {
    const OfferedFilters offered =
        filtersOfferedFor({"Импорт QR-кода", DialogPresenter::FileKind::image, "Изображения"});

    ASSERT_GT(offered.names.size(), 1);
    const QString& all = offered.names.front();
    EXPECT_TRUE(all.startsWith(QStringLiteral("Изображения ("))) << all.toStdString();
    for (const char* pattern : {"*.png", "*.jpg", "*.jpeg", "*.bmp"}) {
        EXPECT_TRUE(all.contains(QLatin1String(pattern))) << pattern;
    }
    EXPECT_EQ(offered.selected, all);
}

TEST(WidgetDialogPresenterTest, TheFolderPanelsPromptNamesItsChoosingButton) {
    WidgetDialogPresenter presenter;
    QString accept;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        accept = dialog->labelText(QFileDialog::Accept);
        title = dialog->windowTitle();
        dialog->reject();
    });
    EXPECT_EQ(presenter.chooseFolder("Select destination folder"), std::nullopt);
    EXPECT_EQ(accept, QStringLiteral("Select destination folder"));
    EXPECT_NE(title, accept);
}

// Qt's own file panels, translated by its catalogue for the interface language: a desktop's
// native panel (GTK's under Xfce or GNOME) speaks the session's language instead, whatever
// Quorbit's language setting says.
TEST(WidgetDialogPresenterTest, FilePanelsAreQtsOwnSoTheyFollowTheLanguageSetting) {
    const struct {
        const char* panel;
        std::function<void(WidgetDialogPresenter&)> open;
    } panels[] = {
        {"open",
         [](WidgetDialogPresenter& presenter) {
             (void)presenter.chooseFileToOpen({"Open", {}, {}});
         }},
        {"save",
         [](WidgetDialogPresenter& presenter) {
             (void)presenter.chooseFileToSave({"Save", "Quorbit.txt"});
         }},
        {"folder", [](WidgetDialogPresenter& presenter) { (void)presenter.chooseFolder("Choose"); }},
    };
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.panel);
        bool qtsOwn = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            qtsOwn = dialog->testOption(QFileDialog::DontUseNativeDialog);
            dialog->reject();
        });
        WidgetDialogPresenter presenter;
        panel.open(presenter);
        EXPECT_TRUE(qtsOwn);
    }
}

// The windows each dialog opened over, answering each one as it comes.
std::vector<QWidget*> parentsOfDialogs(const std::function<void()>& ask) {
    std::vector<QWidget*> parents;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        parents.push_back(dialog->parentWidget());
        dialog->reject();
    });
    poll.start(10);
    ask();
    return parents;
}

DialogPresenter::Alert alert(const std::string& message) {
    DialogPresenter::Alert alert;
    alert.message = message;
    alert.firstButton = "Continue";
    alert.cancelButton = "Cancel";
    return alert;
}

// A confirmation answered leads at once to the next question. The window manager gives the
// focus back to the asking window only later, and meanwhile the next question went over the
// always-on-top panel instead of the window the user acted in.
TEST(WidgetDialogPresenterTest, QuestionsAskedOneAfterAnotherOpenOverTheWindowThatAsked) {
    const struct {
        const char* followUp;
        std::function<void(WidgetDialogPresenter&)> ask;
    } followUps[] = {
        {"alert", [](WidgetDialogPresenter& presenter) { (void)presenter.showAlert(alert("Sure?")); }},
        {"password",
         [](WidgetDialogPresenter& presenter) {
             DialogPresenter::PasswordPrompt prompt;
             prompt.title = "Password";
             (void)presenter.askPassword(prompt);
         }},
    };
    for (const auto& followUp : followUps) {
        SCOPED_TRACE(followUp.followUp);
        QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        panel.show();
        QWidget settings;
        settings.show();
        settings.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
        WidgetDialogPresenter presenter;

        const std::vector<QWidget*> parents = parentsOfDialogs([&] {
            (void)presenter.showAlert(alert("Delete all tokens?"));
            followUp.ask(presenter);
        });

        EXPECT_EQ(parents, (std::vector<QWidget*>{&settings, &settings}));
    }
}

unsigned modeOf(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777u;
}

// Qt's panel records the folders it visited (where the backups are). The toolkit's shared
// QtProject.conf is readable by everybody; that record stays in Quorbit's own owner-only folder.
TEST(WidgetDialogPresenterTest, ThePanelsRecordOfVisitedFoldersStaysOwnerOnly) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const std::filesystem::path root = config.path().toStdString();
    std::filesystem::create_directory(root / "backups");
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(QString::fromStdString((root / "backups").string()));
        dialog->reject();
    });
    {
        WidgetDialogPresenter presenter;
        (void)presenter.chooseFileToSave({"Save", "Quorbit.quorbitbackup"});
    }
    qputenv("XDG_CONFIG_HOME", previous);

    EXPECT_FALSE(std::filesystem::exists(root / "QtProject.conf"));
    const std::filesystem::path own = root / "Quorbit" / "QtProject.conf";
    ASSERT_TRUE(std::filesystem::exists(own));
    EXPECT_EQ(modeOf(own), 0600u);
    EXPECT_EQ(modeOf(own.parent_path()), 0700u);
}

}  // namespace
}  // namespace quorbit

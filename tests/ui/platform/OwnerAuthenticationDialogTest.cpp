#include "ui/platform/OwnerAuthenticationDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace quorbit {
namespace {

using namespace std::chrono_literals;

// Keeps the GUI thread turning until the conversation on the worker has ended; a modal
// prompt still up after `cancelAfter` is cancelled, as the user would.
void pumpUntilEnded(std::future<void>& conversation, std::chrono::milliseconds cancelAfter = 50ms) {
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
    });
    canceller.start(cancelAfter);
    while (conversation.wait_for(0s) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Counts the times a widget was hidden.
class HideCounter : public QObject {
public:
    explicit HideCounter(int& hides) : hides_(hides) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) ++hides_;
        return false;
    }

private:
    int& hides_;
};

TEST(OwnerAuthenticationDialogTest, TheWorkersCallsRunOnTheGuiThread) {
    OwnerAuthenticationDialog dialog;
    bool wentOn = false;
    bool shownMeanwhile = false;
    std::future<void> conversation = std::async(std::launch::async, [&] {
        dialog.begin("Unlock Quorbit");
        wentOn = dialog.inform("Touch the sensor", false);
        shownMeanwhile = dialog.isVisible();
        dialog.end();
    });
    // Nothing here waits for the user; a cancel while the worker looks would hide the prompt.
    pumpUntilEnded(conversation, 20s);
    EXPECT_TRUE(wentOn);
    EXPECT_TRUE(shownMeanwhile);
    EXPECT_FALSE(dialog.isVisible());
}

// The program ends while the worker's conversation waits for the GUI thread, which then runs
// no event loop any more: the conversation must end all the same, as cancelled.
TEST(OwnerAuthenticationDialogTest, ClosingDownReleasesAConversationWaitingForTheGuiThread) {
    OwnerAuthenticationDialog dialog;
    std::optional<SecretBytes> answered = SecretBytes::fromText("not asked");
    bool wentOn = true;
    std::future<void> conversation = std::async(std::launch::async, [&] {
        dialog.begin("Unlock Quorbit");
        answered = dialog.answer("Password:", false);
        wentOn = dialog.inform("Authentication failed", true);
        dialog.end();
    });
    EXPECT_EQ(conversation.wait_for(200ms), std::future_status::timeout) << "the first call waits for the GUI thread";
    dialog.closeDown();
    EXPECT_EQ(conversation.wait_for(10s), std::future_status::ready);
    pumpUntilEnded(conversation);  // so that a failure above does not hang the program
    EXPECT_FALSE(answered.has_value());
    EXPECT_FALSE(wentOn);
    // The calls posted before the close-down do nothing when their events come.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
}

bool showsText(const QWidget& dialog, const QString& text) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text) return true;
    }
    return false;
}

// The texts of the visible labels other than the reason, which begin() set, and the password
// wanted under it.
QString visibleNotes(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        const QString text = label->text();
        if (label->isVisible() && text != QStringLiteral("Unlock Quorbit") &&
            text != QStringLiteral("Enter your login password"))
            texts.push_back(text);
    }
    return texts.join(QLatin1Char('|'));
}

// The owner answers as a user would: types into the enabled field, then Return. False while
// the field waits for no answer.
bool typeAnswer(QWidget& dialog, const QString& typed) {
    auto* field = dialog.findChild<QLineEdit*>();
    if (!dialog.isVisible() || !field || !field->isVisible() || !field->isEnabled()) return false;
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    return true;
}

// Keeps the GUI thread turning, for the owner's timer, until the conversation has ended; after
// 20 s the dialog is cancelled, so that a failure does not hang the program.
void turnUntilEnded(std::future<void>& conversation, QDialog& dialog) {
    QElapsedTimer waited;
    waited.start();
    while (conversation.wait_for(0s) != std::future_status::ready) {
        if (waited.elapsed() > 20'000) dialog.reject();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// A refused password leaves the prompt on screen, saying so, for the next try; it says which
// password it wants under the reason, in the interface language.
TEST(OwnerAuthenticationDialogTest, ARefusedPasswordKeepsThePromptOpenAndSaysWhy) {
    const struct {
        AppLanguage language;
        QString wanted;
        QString refused;
    } cases[] = {
        {AppLanguage::english, "Enter your login password", "Incorrect password"},
        {AppLanguage::russian, "Введите пароль для входа в систему", "Неверный пароль"},
    };
    for (const auto& c : cases) {
        OwnerAuthenticationDialog dialog;
        dialog.setLanguage(c.language);
        int hides = 0;
        HideCounter counter(hides);
        dialog.installEventFilter(&counter);
        std::vector<std::string> answers;
        std::future<void> conversation = std::async(std::launch::async, [&] {
            dialog.begin("Unlock Quorbit");
            for (int attempt = 0; attempt < 2; ++attempt) {
                if (attempt > 0) dialog.answerRefused();
                const std::optional<SecretBytes> typed = dialog.answer("Password:", false);
                answers.emplace_back(typed ? typed->asText() : "(cancelled)");
            }
            dialog.end();
        });

        // The answers are typed from a timer: a question waits in an event loop of its own.
        int typedAnswers = 0;
        bool openAtSecondQuestion = false;
        bool saidWhy = false;
        bool saidWhichPassword = false;
        QTimer owner;
        QObject::connect(&owner, &QTimer::timeout, [&] {
            if (typedAnswers == 0 && typeAnswer(dialog, QStringLiteral("battery staple"))) {
                saidWhichPassword = showsText(dialog, c.wanted);
                ++typedAnswers;
            } else if (typedAnswers == 1 && showsText(dialog, c.refused)) {
                saidWhy = true;
                openAtSecondQuestion = hides == 0;
                if (typeAnswer(dialog, QStringLiteral("correct horse"))) ++typedAnswers;
            }
        });
        owner.start(20);
        turnUntilEnded(conversation, dialog);

        EXPECT_TRUE(saidWhichPassword);
        EXPECT_TRUE(saidWhy);
        EXPECT_TRUE(openAtSecondQuestion) << "open from the first question to the second";
        EXPECT_EQ(answers, (std::vector<std::string>{"battery staple", "correct horse"}));
        EXPECT_FALSE(dialog.isVisible());
    }
}

// A stack may say several things before its next question (a locked account: why, and for how
// long); each of them stays in view, and a refusal starts the notes afresh.
TEST(OwnerAuthenticationDialogTest, ShowsEveryNoteOfTheStackNotOnlyTheLast) {
    OwnerAuthenticationDialog dialog;
    std::vector<std::string> shown;
    std::future<void> conversation = std::async(std::launch::async, [&] {
        dialog.begin("Unlock Quorbit");
        dialog.inform("The account is locked due to 3 failed logins.", true);
        dialog.inform("(2 minutes left to unlock)", false);
        QMetaObject::invokeMethod(
            &dialog, [&] { shown.push_back(visibleNotes(dialog).toStdString()); }, Qt::BlockingQueuedConnection);
        dialog.answerRefused();
        dialog.inform("(1 minute left to unlock)", false);
        QMetaObject::invokeMethod(
            &dialog, [&] { shown.push_back(visibleNotes(dialog).toStdString()); }, Qt::BlockingQueuedConnection);
        dialog.end();
    });
    pumpUntilEnded(conversation, 20s);

    EXPECT_EQ(shown,
              (std::vector<std::string>{"The account is locked due to 3 failed logins.\n(2 minutes left to unlock)",
                                        "Incorrect password\n(1 minute left to unlock)"}));
}

// Every shown text has the room it needs: a wrapped label the height of its lines at its width,
// and all of it inside the dialog.
bool everyTextFits(const QWidget& dialog) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        const bool tallEnough = label->height() >= label->heightForWidth(label->width());
        const bool inside = dialog.rect().contains(QRect(label->mapTo(&dialog, QPoint(0, 0)), label->size()));
        if (!tallEnough || !inside) {
            ADD_FAILURE() << "cut: " << label->text().toStdString();
            return false;
        }
    }
    return true;
}

bool showsBusyIndicator(const QWidget& dialog) {
    for (const QProgressBar* bar : dialog.findChildren<QProgressBar*>()) {
        if (bar->isVisible() && bar->minimum() == 0 && bar->maximum() == 0) return true;
    }
    return false;
}

// While the stack checks an answer (after a wrong one it waits about two seconds before it
// says so), the prompt says that it is checking and shows it is busy; the refusal that follows
// leaves every text whole.
TEST(OwnerAuthenticationDialogTest, SaysItIsCheckingAndKeepsEveryTextWholeAfterARefusal) {
    const struct {
        AppLanguage language;
        QString checking;
        QString refused;
    } cases[] = {
        {AppLanguage::english, "Checking the password…", "Incorrect password"},
        {AppLanguage::russian, "Проверка пароля…", "Неверный пароль"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checking.toStdString());
        OwnerAuthenticationDialog dialog;
        dialog.setLanguage(c.language);
        std::promise<void> seen;
        std::future<void> checkingSeen = seen.get_future();
        std::future<void> conversation = std::async(std::launch::async, [&] {
            dialog.begin("Quorbit wants to show the codes of your accounts. Unlock locally to export your accounts.");
            (void)dialog.answer("Password:", false);
            checkingSeen.wait_for(5s);  // the stack's delay, until the owner has looked
            dialog.answerRefused();
            (void)dialog.answer("Password:", false);
            dialog.end();
        });

        bool typed = false;
        bool sawChecking = false;
        bool sawBusy = false;
        bool refusedWhole = false;
        QTimer owner;
        QObject::connect(&owner, &QTimer::timeout, [&] {
            if (!typed) {
                typed = typeAnswer(dialog, QStringLiteral("wrong"));
            } else if (!sawChecking && showsText(dialog, c.checking)) {
                sawChecking = true;
                sawBusy = showsBusyIndicator(dialog);
                seen.set_value();
            } else if (showsText(dialog, c.refused) && dialog.findChild<QLineEdit*>()->isEnabled()) {
                refusedWhole = everyTextFits(dialog) && !showsBusyIndicator(dialog);
                dialog.reject();
            }
        });
        owner.start(20);
        turnUntilEnded(conversation, dialog);

        EXPECT_TRUE(sawChecking);
        EXPECT_TRUE(sawBusy);
        EXPECT_TRUE(refusedWhole);
    }
}

// A question without words of its own (the stack's standard one) asks for the password in the
// interface language.
TEST(OwnerAuthenticationDialogTest, AQuestionWithoutWordsAsksForThePasswordInTheInterfaceLanguage) {
    for (const auto& [language, words] : {std::pair{AppLanguage::english, QStringLiteral("Password:")},
                                          std::pair{AppLanguage::russian, QStringLiteral("Пароль:")}}) {
        OwnerAuthenticationDialog dialog;
        dialog.setLanguage(language);
        dialog.presentQuestion(QString(), false);
        dialog.show();
        EXPECT_TRUE(showsText(dialog, words)) << words.toStdString();
        dialog.presentQuestion(QStringLiteral("PIN: "), false);
        EXPECT_TRUE(showsText(dialog, QStringLiteral("PIN: ")));
    }
}

// The dialog is made once and serves every unlock: Return answers the second conversation as it
// answered the first, rather than pressing Cancel, which took the focus when the first answer
// disabled the field and OK.
TEST(OwnerAuthenticationDialogTest, ReturnAnswersEveryConversationNotOnlyTheFirst) {
    OwnerAuthenticationDialog dialog;
    std::vector<std::string> answers;
    for (int conversationCount = 0; conversationCount < 2; ++conversationCount) {
        std::future<void> conversation = std::async(std::launch::async, [&] {
            dialog.begin("Unlock Quorbit");
            const std::optional<SecretBytes> typed = dialog.answer("Password:", false);
            answers.emplace_back(typed ? typed->asText() : "(cancelled)");
            dialog.end();
        });
        bool typed = false;
        QTimer owner;
        QObject::connect(&owner, &QTimer::timeout, [&] {
            if (!typed) typed = typeAnswer(dialog, QStringLiteral("correct horse"));
        });
        owner.start(20);
        turnUntilEnded(conversation, dialog);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"correct horse", "correct horse"}));
}

}  // namespace
}  // namespace quorbit

#include "ui/platform/OwnerAuthenticationDialog.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <utility>

#include "config/AppIdentity.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/Palette.h"
#include "ui/platform/DialogParent.h"

namespace quorbit {

namespace {

QLabel* plainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

OwnerAuthenticationDialog::OwnerAuthenticationDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(
        QString::fromUtf8(AppIdentity::productName.data(), static_cast<qsizetype>(AppIdentity::productName.size())));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    // Cancelling while the stack waits without a question (a fingerprint reader) is
    // remembered and ends the conversation at its next message.
    connect(this, &QDialog::rejected, this, [this] {
        cancelled_ = true;
        if (answering_) answering_->quit();
    });
}

void OwnerAuthenticationDialog::makeContent() {
    if (buttons_) return;
    reason_ = plainLabel(this);
    wantedPassword_ = plainLabel(this);
    note_ = plainLabel(this);
    busy_ = new QProgressBar(this);
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setFixedSize(64, 8);
    prompt_ = plainLabel(this);
    field_ = new QLineEdit(this);
    field_->setMinimumWidth(280);
    prompt_->setBuddy(field_);  // the stack's question names the field to assistive tools
    typed_ = std::make_unique<SecretFieldText>(*field_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its texts need whenever they change: a note that appears
    // must not squeeze the wrapped reason above it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(reason_);
    layout->addWidget(wantedPassword_);
    auto* status = new QHBoxLayout;
    status->addWidget(note_, 1);
    status->addWidget(busy_, 0, Qt::AlignVCenter);
    layout->addLayout(status);
    for (QWidget* widget :
         {static_cast<QWidget*>(prompt_), static_cast<QWidget*>(field_), static_cast<QWidget*>(buttons_)}) {
        layout->addWidget(widget);
    }
    // An answer ends the wait but not the dialog, which stays up while the stack checks it.
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        answered_ = true;
        if (answering_) answering_->quit();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void OwnerAuthenticationDialog::begin(const std::string& reason) {
    onGuiThread([this, text = QString::fromStdString(reason)] {
        makeContent();
        cancelled_ = false;
        if (!isVisible()) focusBefore_.emplace(dialogParent());
        reason_->setText(text);
        wantedPassword_->setText(
            localized(language_, "Enter your login password", "Введите пароль для входа в систему"));
        QPalette secondary = wantedPassword_->palette();
        secondary.setColor(QPalette::WindowText, Palette(palette()).secondaryText());
        wantedPassword_->setPalette(secondary);
        clearNotes();
        busy_->hide();
        prompt_->hide();
        field_->hide();
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    });
}

std::optional<SecretBytes> OwnerAuthenticationDialog::answer(const std::string& prompt, bool echoInput) {
    std::optional<SecretBytes> typed;
    onGuiThread([&] { typed = askOnGuiThread(QString::fromStdString(prompt), echoInput); });
    return typed;
}

bool OwnerAuthenticationDialog::inform(const std::string& message, bool isError) {
    bool goOn = false;
    onGuiThread([&, text = QString::fromStdString(message)] {
        if (cancelled_) return;
        makeContent();
        showNote(text, isError);
        showOnTop();
        goOn = true;
    });
    return goOn;
}

void OwnerAuthenticationDialog::answerRefused() {
    onGuiThread([this] {
        if (cancelled_) return;
        makeContent();
        clearNotes();
        showNote(localized(language_, "Incorrect password", "Неверный пароль"), true);
    });
}

void OwnerAuthenticationDialog::end() {
    onGuiThread([this] {
        if (field_) field_->clear();
        hide();
        if (focusBefore_) std::exchange(focusBefore_, std::nullopt)->restore();
    });
}

void OwnerAuthenticationDialog::presentQuestion(const QString& prompt, bool echoInput) {
    makeContent();
    // A new question ends the check of the last answer.
    if (!busy_->isHidden()) clearNotes();
    busy_->hide();
    prompt_->setText(prompt.isEmpty() ? localized(language_, "Password:", "Пароль:") : prompt);
    prompt_->show();
    field_->clear();
    field_->setEchoMode(echoInput ? QLineEdit::Normal : QLineEdit::Password);
    field_->setEnabled(true);
    field_->show();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(true);
}

// The stack may say several things in a row (a locked account: why, then for how long): each
// note joins those before it, in red once one of them is an error. The note of a check ends
// with the check.
void OwnerAuthenticationDialog::showNote(const QString& text, bool isError) {
    if (!busy_->isHidden()) clearNotes();
    busy_->hide();
    notes_.push_back(text);
    notesHaveError_ = notesHaveError_ || isError;
    note_->setText(notes_.join(QLatin1Char('\n')));
    QPalette colors = note_->palette();
    colors.setColor(QPalette::WindowText,
                    notesHaveError_ ? Palette(palette()).red() : palette().color(QPalette::WindowText));
    note_->setPalette(colors);
    note_->show();
}

void OwnerAuthenticationDialog::clearNotes() {
    notes_.clear();
    notesHaveError_ = false;
    note_->clear();
    note_->hide();
}

void OwnerAuthenticationDialog::presentChecking() {
    makeContent();
    field_->setEnabled(false);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    clearNotes();
    showNote(localized(language_, "Checking the password…", "Проверка пароля…"), false);
    QPalette secondary = note_->palette();
    secondary.setColor(QPalette::WindowText, Palette(palette()).secondaryText());
    note_->setPalette(secondary);
    busy_->show();
}

void OwnerAuthenticationDialog::showOnTop() {
    show();
    raise();
    activateWindow();
}

// A queued call and a wait of our own rather than a blocking queued connection, so that
// closeDown() can release a worker whose call the GUI thread will never run.
bool OwnerAuthenticationDialog::onGuiThread(const std::function<void()>& work) {
    if (QThread::currentThread() == thread()) {
        work();
        return true;
    }
    const auto call = std::make_shared<GuiCall>();
    {
        const std::lock_guard lock(callsMutex_);
        if (closedDown_) return false;
        waitingCalls_.push_back(call);
    }
    QMetaObject::invokeMethod(
        this,
        [this, call, &work] {
            {
                const std::lock_guard lock(callsMutex_);
                if (call->abandoned) return;  // the caller has gone; `work` with it
            }
            work();
            const std::lock_guard lock(callsMutex_);
            call->finished = true;
            call->settled.notify_one();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(callsMutex_);
    call->settled.wait(lock, [&] { return call->finished || call->abandoned; });
    std::erase(waitingCalls_, call);
    return call->finished;
}

void OwnerAuthenticationDialog::closeDown() {
    const std::lock_guard lock(callsMutex_);
    closedDown_ = true;
    for (const auto& call : waitingCalls_) {
        call->abandoned = true;
        call->settled.notify_one();
    }
}

// The wait ends with an answer, a cancel, or the program's end, which leaves every loop.
std::optional<SecretBytes> OwnerAuthenticationDialog::askOnGuiThread(const QString& prompt, bool echoInput) {
    if (cancelled_) return std::nullopt;
    presentQuestion(prompt, echoInput);
    // Focused before showing: a dialog being shown hands the focus to its last focus widget,
    // which after an earlier answer (the field and OK disabled) is Cancel, making Cancel what
    // Return presses.
    field_->setFocus();
    showOnTop();
    QEventLoop answering;
    answering_ = &answering;
    answered_ = false;
    answering.exec(QEventLoop::DialogExec);
    answering_ = nullptr;
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    field_->setEnabled(false);
    SecretBytes typed = typed_->take();  // a cancelled answer is wiped too
    if (!answered_ || cancelled_) return std::nullopt;
    presentChecking();
    return typed;
}

}  // namespace quorbit

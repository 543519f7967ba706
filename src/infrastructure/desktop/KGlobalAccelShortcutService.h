#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>

#include "application/ports/GlobalHotKeyRegistrationError.h"
#include "application/ports/GlobalHotKeyService.h"
#include "domain/AppLanguage.h"

namespace quorbit {

// Global shortcuts through KGlobalAccel's D-Bus service, as KDE's own programs bind theirs; on
// a Plasma Wayland session the compositor owns it, and it needs no application id. Both
// shortcuts belong to one component (DesktopNames::shortcutComponent) in every run: the desktop's
// shortcut settings list them under one entry and keep the keys a user chose there, which the
// first bind of a run leaves as they are; keys chosen in our settings later in the run replace
// them. A registration pass is bound in one go once it is over, and every pass is confirmed or
// refused later, no answer within the wait counting as a refusal. Use from the GUI thread.
class KGlobalAccelShortcutService : public QObject, public GlobalHotKeyService {
    Q_OBJECT

public:
    using LanguageSource = std::function<AppLanguage()>;

    // Whether the session bus has the service now (Plasma's, on X11 and Wayland alike).
    static bool isOffered(const QDBusConnection& bus);

    // Each call's wait: the service answers at once unless the compositor is stuck.
    static constexpr std::chrono::milliseconds defaultAnswerWait = std::chrono::seconds(10);

    // `language` names the shortcuts in the desktop's settings.
    explicit KGlobalAccelShortcutService(LanguageSource language, QDBusConnection bus = QDBusConnection::sessionBus(),
                                         std::chrono::milliseconds answerWait = defaultAnswerWait);
    // The bound shortcuts are left inactive, so the desktop shows them as belonging to a
    // program that is not running.
    ~KGlobalAccelShortcutService() override;
    KGlobalAccelShortcutService(const KGlobalAccelShortcutService&) = delete;
    KGlobalAccelShortcutService& operator=(const KGlobalAccelShortcutService&) = delete;

    void setOnAction(ActionHandler handler) override;
    const ActionHandler& onAction() const override;
    void setOnFailure(FailureHandler handler) override;
    bool confirmsLater() const override { return true; }
    void setOnConfirmed(ConfirmationHandler handler) override;
    void installEventHandlerIfNeeded() override;
    // Throws registrationFailed(action, 2) for a key Qt has no name for.
    void registerShortcut(const KeyboardShortcut& shortcut, KeyboardShortcutAction action) override;
    void unregisterAll() override;

private slots:
    void handlePressed(const QString& component, const QString& shortcut, qlonglong timestamp);

private:
    struct Binding {
        int keys = 0;
        std::string title;
        bool operator==(const Binding&) const = default;
    };
    using Bindings = std::map<KeyboardShortcutAction, Binding>;
    struct Pass;

    void scheduleBind();
    void bind();
    void send(const std::shared_ptr<Pass>& pass, const QString& method, const QList<QVariant>& arguments,
              std::optional<KeyboardShortcutAction> keysOf = std::nullopt);
    void finish(const Pass& pass);
    void report();
    QStringList actionId(KeyboardShortcutAction action, const std::string& title) const;
    QString componentPath() const;

    LanguageSource language_;
    QDBusConnection bus_;
    std::chrono::milliseconds answerWait_;
    ActionHandler onAction_;
    FailureHandler onFailure_;
    ConfirmationHandler onConfirmed_;
    bool listening_ = false;
    bool bindScheduled_ = false;
    bool passRunning_ = false;
    Bindings wanted_;
    std::optional<Bindings> bound_;
    // The outcome for the bound set: none when every shortcut has keys.
    std::optional<GlobalHotKeyRegistrationError> boundFailure_;
    // The keys each action was last bound with in this run.
    std::map<KeyboardShortcutAction, int> boundKeys_;
};

}  // namespace quorbit

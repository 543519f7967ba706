#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include "application/ports/GlobalHotKeyRegistrationError.h"
#include "application/ports/GlobalHotKeyService.h"
#include "domain/AppLanguage.h"

namespace quorbit {

// Global shortcuts through the xdg-desktop-portal GlobalShortcuts interface, the only way a
// Wayland desktop lets a program have them (Plasma offers it; GNOME 43 and sway do not). The
// portal answers later: a registration pass is collected and bound in one BindShortcuts call
// once the pass is over; the confirmation or refusal then reaches its handler, and no answer
// within the wait counts as a refusal. The session has one name in every run, so a desktop that
// names the shortcuts after it keeps them under one entry. The desktop may let the user choose
// other keys; the stored ones are only its preferred triggers. Use from the GUI thread.
class PortalGlobalShortcutService : public QObject, public GlobalHotKeyService {
    Q_OBJECT

public:
    using LanguageSource = std::function<AppLanguage()>;

    // `language` names the shortcuts in the desktop's settings.
    // BindShortcuts may wait for the user in a desktop dialog.
    static constexpr std::chrono::milliseconds defaultAnswerWait = std::chrono::minutes(2);

    explicit PortalGlobalShortcutService(LanguageSource language, QDBusConnection bus = QDBusConnection::sessionBus(),
                                         std::chrono::milliseconds answerWait = defaultAnswerWait);
    ~PortalGlobalShortcutService() override;
    PortalGlobalShortcutService(const PortalGlobalShortcutService&) = delete;
    PortalGlobalShortcutService& operator=(const PortalGlobalShortcutService&) = delete;

    void setOnAction(ActionHandler handler) override;
    const ActionHandler& onAction() const override;
    void setOnFailure(FailureHandler handler) override;
    bool confirmsLater() const override { return true; }
    void setOnConfirmed(ConfirmationHandler handler) override;
    // Asks the portal once per run whether it has the GlobalShortcuts interface; without it the
    // failure handler gets GlobalHotKeyRegistrationError::unavailable(), and later calls throw it.
    void installEventHandlerIfNeeded() override;
    // Throws registrationFailed(action, 2) for a key the portal has no name for.
    void registerShortcut(const KeyboardShortcut& shortcut, KeyboardShortcutAction action) override;
    void unregisterAll() override;

private slots:
    void handleResponse(uint response, const QVariantMap& results, const QDBusMessage& message);
    void handleActivated(const QDBusMessage& message);

private:
    struct Binding {
        std::string trigger;
        std::string description;
        bool operator==(const Binding&) const = default;
    };
    using Bindings = std::map<KeyboardShortcutAction, Binding>;
    using ResponseHandler = std::function<void(uint, const QVariantMap&)>;

    void askWhetherOffered();
    void scheduleBind();
    void bind();
    void createSessionAndBind();
    void bindShortcuts();
    void closeSession();
    void finishRequest(std::optional<GlobalHotKeyRegistrationError> refusal);
    void giveUpWaiting();
    void request(const QString& method, QList<QVariant> arguments, QVariantMap options, ResponseHandler handler);
    void listen(const QString& requestPath, ResponseHandler handler);
    void stopListening(const QString& requestPath);
    void fail(const GlobalHotKeyRegistrationError& refusal);

    LanguageSource language_;
    QDBusConnection bus_;
    ActionHandler onAction_;
    FailureHandler onFailure_;
    ConfirmationHandler onConfirmed_;
    QTimer answerWait_;
    std::optional<bool> offered_;
    bool askingWhetherOffered_ = false;
    bool listening_ = false;
    bool bindScheduled_ = false;
    bool requestRunning_ = false;
    Bindings wanted_;
    std::optional<Bindings> bound_;
    Bindings asked_;  // the set the running request binds
    std::optional<std::pair<Bindings, GlobalHotKeyRegistrationError>> refused_;
    QString session_;
    std::map<QString, ResponseHandler> responses_;
};

}  // namespace quorbit

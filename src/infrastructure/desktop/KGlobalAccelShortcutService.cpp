#include "infrastructure/desktop/KGlobalAccelShortcutService.h"

#include "application/text/AppLocalizer.h"
#include "config/AppIdentity.h"
#include "config/DesktopNames.h"
#include "config/LogCategoryNames.h"
#include "infrastructure/desktop/DesktopShortcutId.h"
#include "infrastructure/desktop/QtKeyCombination.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QTimer>

#include <memory>
#include <utility>

namespace quorbit {

namespace {

Q_LOGGING_CATEGORY(shortcutLog, LogCategoryNames::hotKeys)

const QString kService = QStringLiteral("org.kde.kglobalaccel");
const QString kPath = QStringLiteral("/kglobalaccel");
const QString kInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString kComponentInterface = QStringLiteral("org.kde.kglobalaccel.Component");

// setShortcut's flags: IsDefault sets the default keys only; SetPresent marks the shortcut as
// belonging to a running program; without NoAutoloading keys the service already has for the
// action win over the ones sent.
constexpr uint kIsDefault = 1;
constexpr uint kSetPresent = 2;
constexpr uint kNoAutoloading = 4;

QString component() { return QString::fromUtf8(DesktopNames::shortcutComponent); }

}  // namespace

// One bind: the calls sent, the keys the service answered with, and the first failure.
struct KGlobalAccelShortcutService::Pass {
    Bindings asked;
    int waiting = 0;
    std::map<KeyboardShortcutAction, QList<int>> keys;
    std::optional<GlobalHotKeyRegistrationError> failure;
};

bool KGlobalAccelShortcutService::isOffered(const QDBusConnection& bus) {
    const QDBusConnectionInterface* interface = bus.interface();
    return interface != nullptr && interface->isServiceRegistered(kService).value();
}

KGlobalAccelShortcutService::KGlobalAccelShortcutService(LanguageSource language, QDBusConnection bus,
                                                         std::chrono::milliseconds answerWait)
    : language_(std::move(language)), bus_(std::move(bus)), answerWait_(answerWait) {}

KGlobalAccelShortcutService::~KGlobalAccelShortcutService() {
    if (bound_) {
        for (const auto& [action, binding] : *bound_) {
            QDBusMessage inactive =
                QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("setInactive"));
            inactive << actionId(action, binding.title);
            inactive.setAutoStartService(false);
            bus_.send(inactive);
        }
    }
    if (listening_) {
        bus_.disconnect(kService, componentPath(), kComponentInterface, QStringLiteral("globalShortcutPressed"), this,
                        SLOT(handlePressed(QString, QString, qlonglong)));
    }
}

void KGlobalAccelShortcutService::setOnAction(ActionHandler handler) { onAction_ = std::move(handler); }

const GlobalHotKeyService::ActionHandler& KGlobalAccelShortcutService::onAction() const { return onAction_; }

void KGlobalAccelShortcutService::setOnFailure(FailureHandler handler) { onFailure_ = std::move(handler); }

void KGlobalAccelShortcutService::setOnConfirmed(ConfirmationHandler handler) { onConfirmed_ = std::move(handler); }

// The component's object exists once a shortcut is registered; the match rule does not need it.
void KGlobalAccelShortcutService::installEventHandlerIfNeeded() {
    if (listening_) return;
    listening_ = bus_.connect(kService, componentPath(), kComponentInterface, QStringLiteral("globalShortcutPressed"),
                              this, SLOT(handlePressed(QString, QString, qlonglong)));
}

void KGlobalAccelShortcutService::registerShortcut(const KeyboardShortcut& shortcut, KeyboardShortcutAction action) {
    const std::optional<int> keys = QtKeyCombination::of(shortcut);
    constexpr std::int32_t badValue = 2;
    if (!keys) throw GlobalHotKeyRegistrationError::registrationFailed(action, badValue);
    const AppLocalizer localizer(language_ ? language_() : AppLanguage::english);
    wanted_[action] = {*keys, localizer.shortcutActionTitle(action)};
    scheduleBind();
}

void KGlobalAccelShortcutService::unregisterAll() {
    wanted_.clear();
    scheduleBind();
}

// A registration pass unregisters and registers one shortcut at a time; the service gets the
// pass's outcome once.
void KGlobalAccelShortcutService::scheduleBind() {
    if (bindScheduled_) return;
    bindScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        bindScheduled_ = false;
        bind();
    });
}

// The service answers the calls of one connection in order, so they all go at once.
void KGlobalAccelShortcutService::bind() {
    if (passRunning_) return;
    if (bound_ == wanted_) {
        report();
        return;
    }
    passRunning_ = true;
    const auto pass = std::make_shared<Pass>();
    pass->asked = wanted_;
    if (bound_) {
        for (const auto& [action, binding] : *bound_) {
            if (!wanted_.contains(action)) send(pass, QStringLiteral("setInactive"), {actionId(action, binding.title)});
        }
    }
    for (const auto& [action, binding] : wanted_) {
        const QStringList id = actionId(action, binding.title);
        const QList<int> keys{binding.keys};
        const auto earlier = boundKeys_.find(action);
        const bool chosenNow = earlier != boundKeys_.end() && earlier->second != binding.keys;
        send(pass, QStringLiteral("doRegister"), {id});
        send(pass, QStringLiteral("setShortcut"), {id, QVariant::fromValue(keys), kIsDefault});
        send(pass, QStringLiteral("setShortcut"),
             {id, QVariant::fromValue(keys), kSetPresent | (chosenNow ? kNoAutoloading : 0U)}, action);
    }
    // Answers come through the event loop only, so none has been counted yet.
    if (pass->waiting == 0) finish(*pass);
}

void KGlobalAccelShortcutService::send(const std::shared_ptr<Pass>& pass, const QString& method,
                                       const QList<QVariant>& arguments, std::optional<KeyboardShortcutAction> keysOf) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    // A service gone is a refusal: the bus would start a daemon where no desktop listens to it.
    call.setAutoStartService(false);
    ++pass->waiting;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, static_cast<int>(answerWait_.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, pass, method, keysOf](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (finished->isError()) {
                    const QDBusError error = finished->error();
                    qCWarning(shortcutLog, "KGlobalAccel's %s failed: %s", qUtf8Printable(method),
                              qUtf8Printable(error.message()));
                    const bool unanswered = error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout;
                    if (!pass->failure) {
                        pass->failure = unanswered ? GlobalHotKeyRegistrationError::unanswered()
                                                   : GlobalHotKeyRegistrationError::refused(2);
                    }
                } else if (keysOf) {
                    pass->keys[*keysOf] = QDBusPendingReply<QList<int>>(*finished).value();
                }
                if (--pass->waiting == 0) finish(*pass);
            });
}

// A set bound meanwhile is asked for next; only the newest set's outcome is reported.
void KGlobalAccelShortcutService::finish(const Pass& pass) {
    passRunning_ = false;
    if (pass.failure) {
        bound_.reset();
        boundFailure_ = pass.failure;
    } else {
        bound_ = pass.asked;
        boundFailure_.reset();
        for (const auto& [action, binding] : pass.asked) {
            boundKeys_[action] = binding.keys;
            const auto keys = pass.keys.find(action);
            if (keys == pass.keys.end() || keys->second.isEmpty()) {
                qCWarning(shortcutLog, "KGlobalAccel gave %s no keys", qUtf8Printable(DesktopShortcutId::of(action)));
                if (!boundFailure_) boundFailure_ = GlobalHotKeyRegistrationError::noKeys(action);
            }
        }
    }
    if (pass.asked != wanted_) {
        bind();
        return;
    }
    report();
    if (!bound_) boundFailure_.reset();
}

void KGlobalAccelShortcutService::report() {
    if (boundFailure_) {
        if (onFailure_) onFailure_(*boundFailure_);
    } else if (onConfirmed_) {
        onConfirmed_();
    }
}

// actionId as KGlobalAccel takes it: component, action, and their names in the settings.
QStringList KGlobalAccelShortcutService::actionId(KeyboardShortcutAction action, const std::string& title) const {
    return {component(), DesktopShortcutId::of(action), QString::fromUtf8(AppIdentity::productName),
            QString::fromStdString(title)};
}

// The service names a component's object after it, every character but [A-Za-z0-9_] as "_".
QString KGlobalAccelShortcutService::componentPath() const {
    QString name = component();
    for (QChar& character : name) {
        if (!(character.isLetterOrNumber() && character.unicode() < 128) && character != QLatin1Char('_')) {
            character = QLatin1Char('_');
        }
    }
    return QStringLiteral("/component/") + name;
}

void KGlobalAccelShortcutService::handlePressed(const QString& componentName, const QString& shortcut, qlonglong) {
    if (componentName != component() || !bound_) return;
    const std::optional<KeyboardShortcutAction> action = DesktopShortcutId::action(shortcut);
    if (action && bound_->contains(*action) && onAction_) onAction_(*action);
}

}  // namespace quorbit

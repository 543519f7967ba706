/*
 * Keeps a wanted set of global shortcuts in step with the desktop portal's GlobalShortcuts
 * interface over D-Bus. Registration calls only fill wanted_ and schedule one bind on the next
 * turn of the event loop. bind() compares wanted_ with the bound set and, when they differ, closes
 * the session and runs CreateSession and then BindShortcuts as portal requests. Each request
 * listens for its Response signal on a predicted request path before the call goes out, and one
 * timer bounds the whole exchange. finishRequest records the outcome in bound_ or refused_ and
 * calls bind() again, so a change made meanwhile is bound next; Activated signals reach the action
 * handler only for this session and the bound actions.
 */
#include "infrastructure/desktop/PortalGlobalShortcutService.h"

#include "application/ports/GlobalHotKeyRegistrationError.h"
#include "application/text/AppLocalizer.h"
#include "config/LogCategoryNames.h"
#include "domain/AppLanguage.h"
#include "infrastructure/desktop/DesktopShortcutId.h"
#include "infrastructure/desktop/PortalShortcutTrigger.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

// One entry of BindShortcuts' a(sa{sv}): the shortcut's id and its description and trigger.
struct PortalShortcut {
    // The shortcut's id, which handleActivated maps back to an action through DesktopShortcutId.
    QString id;
    QVariantMap properties;
};

// Writes the struct as (sa{sv}), so a QList of it goes out as the a(sa{sv}) that BindShortcuts
// takes.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

// Reads the same (sa{sv}) layout back; qDBusRegisterMetaType needs both directions.
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(PortalShortcut)

namespace quorbit {

namespace {

Q_LOGGING_CATEGORY(shortcutLog, LogCategoryNames::hotKeys)

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// Bounds each D-Bus call's own reply; the portal's later Response signal is bounded by answerWait_
// instead.
constexpr int kCallTimeoutMs = 10'000;
// One name in every run: xdg-desktop-portal-kde names the shortcuts' component after the
// session where the program has no application id, as outside a systemd scope.
const QString kSessionToken = QStringLiteral("quorbit");

// A fresh handle token for each request, "quorbit" followed by a random 32-bit number, so two
// requests get different request paths.
QString newToken() { return QStringLiteral("quorbit%1").arg(QRandomGenerator::global()->generate()); }

// The portal names a request object after our unique bus name and the token, so we can
// listen on it before the call and miss no early answer.
QString expectedRequestPath(const QDBusConnection& bus, const QString& token) {
    // E.g. a unique name ":1.42" loses its colon and becomes "1_42", so the path ends in
    // "/request/1_42/" followed by the token.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

// The handle is a string in the documentation and an object path in some portals.
QString sessionHandleOf(const QVariantMap& results) {
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    // An object-path variant is read as its path, anything else through toString(); a missing
    // handle gives an empty string, which the caller treats as no session.
    if (handle.canConvert<QDBusObjectPath>()) return handle.value<QDBusObjectPath>().path();
    return handle.toString();
}

}  // namespace

PortalGlobalShortcutService::PortalGlobalShortcutService(LanguageSource language, QDBusConnection bus,
                                                         std::chrono::milliseconds answerWait)
    : language_(std::move(language)), bus_(std::move(bus)) {
    // Without these registrations QtDBus could not marshal QVariant::fromValue of the shortcut
    // list in bindShortcuts.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // One single-shot wait covers a whole CreateSession and BindShortcuts exchange; giveUpWaiting
    // ends it.
    answerWait_.setSingleShot(true);
    answerWait_.setInterval(answerWait);
    connect(&answerWait_, &QTimer::timeout, this, &PortalGlobalShortcutService::giveUpWaiting);
}

PortalGlobalShortcutService::~PortalGlobalShortcutService() {
    // Closing the session comes first; then each still pending Response subscription and the
    // Activated one are removed, so no signal reaches a destroyed object.
    closeSession();
    for (const auto& [path, handler] : responses_) {
        bus_.disconnect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), this,
                        SLOT(handleResponse(uint, QVariantMap, QDBusMessage)));
    }
    if (listening_) {
        bus_.disconnect(kPortalService, kPortalPath, kShortcutsInterface, QStringLiteral("Activated"), this,
                        SLOT(handleActivated(QDBusMessage)));
    }
}

void PortalGlobalShortcutService::setOnAction(ActionHandler handler) { onAction_ = std::move(handler); }

const GlobalHotKeyService::ActionHandler& PortalGlobalShortcutService::onAction() const { return onAction_; }

void PortalGlobalShortcutService::setOnFailure(FailureHandler handler) { onFailure_ = std::move(handler); }

void PortalGlobalShortcutService::setOnConfirmed(ConfirmationHandler handler) { onConfirmed_ = std::move(handler); }

void PortalGlobalShortcutService::installEventHandlerIfNeeded() {
    // offered_ is false only after the portal answered without the interface; while it is unknown
    // the question is sent, and the Activated subscription is made either way.
    if (offered_ == false) throw GlobalHotKeyRegistrationError::unavailable();
    if (!offered_) askWhetherOffered();
    if (listening_) return;
    listening_ = bus_.connect(kPortalService, kPortalPath, kShortcutsInterface, QStringLiteral("Activated"), this,
                              SLOT(handleActivated(QDBusMessage)));
}

void PortalGlobalShortcutService::registerShortcut(const KeyboardShortcut& shortcut, KeyboardShortcutAction action) {
    // Checked before wanted_ changes, so a key without a trigger name leaves the set as it was.
    const std::optional<std::string> trigger = PortalShortcutTrigger::of(shortcut);
    constexpr std::int32_t badValue = 2;
    if (!trigger) throw GlobalHotKeyRegistrationError::registrationFailed(action, badValue);
    // Without a language source the descriptions are English.
    const AppLocalizer localizer(language_ ? language_() : AppLanguage::english);
    // Only wanted_ changes here; several registrations in one pass end in one scheduled bind.
    wanted_[action] = {*trigger, localizer.shortcutActionTitle(action)};
    scheduleBind();
}

void PortalGlobalShortcutService::unregisterAll() {
    wanted_.clear();
    scheduleBind();
}

// The version property answers only where a backend implements the interface. The answer
// comes later, so that a portal being started does not hold up the program's start.
void PortalGlobalShortcutService::askWhetherOffered() {
    // A second caller while the Get is pending shares its answer.
    if (askingWhetherOffered_) return;
    askingWhetherOffered_ = true;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kShortcutsInterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(get, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        askingWhetherOffered_ = false;
        // Any error reply, a timeout after kCallTimeoutMs included, counts as not offered, and
        // later installEventHandlerIfNeeded calls throw.
        offered_ = !finished->isError();
        if (*offered_) {
            // A bind scheduled before the answer returned early, so it is made here.
            bind();
            return;
        }
        qCInfo(shortcutLog, "No GlobalShortcuts portal: %s", qUtf8Printable(finished->error().message()));
        if (onFailure_) onFailure_(GlobalHotKeyRegistrationError::unavailable());
    });
}

// A registration pass unregisters and registers one shortcut at a time; the portal gets the
// pass's outcome once.
void PortalGlobalShortcutService::scheduleBind() {
    // Repeated calls before the next turn of the event loop yield one bind.
    if (bindScheduled_) return;
    bindScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        bindScheduled_ = false;
        bind();
    });
}

// The same set again costs nothing, so a pass for an unrelated setting asks the user nothing
// and is confirmed again; a refused set is reported again rather than asked for again.
void PortalGlobalShortcutService::bind() {
    // Bound once the portal has said it offers shortcuts, or again when the running request ends.
    if (!offered_.value_or(false) || requestRunning_) return;
    // When wanted_ equals the set refused last time, the failure handler gets the stored refusal
    // and the portal is not asked again.
    if (refused_ && refused_->first == wanted_) {
        fail(refused_->second);
        return;
    }
    // bound_ is empty after a refusal or a closed session, so it then differs even from an empty
    // wanted_.
    if (bound_ != wanted_) {
        // The portal binds shortcuts to a session, so a changed set needs a new session and the
        // old one is closed first.
        closeSession();
        if (!wanted_.empty()) {
            createSessionAndBind();
            return;
        }
        // An empty set needs no session: it counts as bound and is confirmed at once.
        bound_ = wanted_;
    }
    if (onConfirmed_) onConfirmed_();
}

void PortalGlobalShortcutService::createSessionAndBind() {
    // A snapshot: registrations made while the request runs change only wanted_, and the bind()
    // after finishRequest sees the difference.
    asked_ = wanted_;
    answerWait_.start();
    const QVariantMap options{{QStringLiteral("session_handle_token"), kSessionToken}};
    request(QStringLiteral("CreateSession"), {}, options, [this](uint response, const QVariantMap& results) {
        // Status 0 means success; a success with no usable handle is still refused, with the same
        // status 2 a failed call is reported with.
        session_ = response == 0 ? sessionHandleOf(results) : QString();
        if (session_.isEmpty()) {
            finishRequest(GlobalHotKeyRegistrationError::refused(response == 0 ? 2 : response));
            return;
        }
        bindShortcuts();
    });
}

void PortalGlobalShortcutService::bindShortcuts() {
    QList<PortalShortcut> shortcuts;
    for (const auto& [action, binding] : asked_) {
        shortcuts.push_back({DesktopShortcutId::of(action),
                             {{QStringLiteral("description"), QString::fromStdString(binding.description)},
                              {QStringLiteral("preferred_trigger"), QString::fromStdString(binding.trigger)}}});
    }
    // Arguments in BindShortcuts' order: the session handle as an object path, the shortcuts and
    // an empty parent window; request() appends the options map.
    const QList<QVariant> arguments{QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts),
                                    QString()};
    request(QStringLiteral("BindShortcuts"), arguments, {}, [this](uint response, const QVariantMap&) {
        std::optional<GlobalHotKeyRegistrationError> refusal;
        // A non-zero response status becomes the refusal's status.
        if (response != 0) refusal = GlobalHotKeyRegistrationError::refused(static_cast<std::int32_t>(response));
        finishRequest(refusal);
    });
}

// Ends a session and bind; a change made meanwhile is bound next.
void PortalGlobalShortcutService::finishRequest(std::optional<GlobalHotKeyRegistrationError> refusal) {
    // Stopping the timer first keeps giveUpWaiting from ending a request that is already over.
    answerWait_.stop();
    requestRunning_ = false;
    if (!refusal) {
        bound_ = asked_;
        refused_.reset();
    } else {
        qCWarning(shortcutLog, "The desktop did not bind the shortcuts: %s (status %d)", refusal->what(),
                  refusal->status());
        // A refused session is closed and bound_ cleared, so handleActivated ignores anything
        // still sent for it.
        closeSession();
        bound_.reset();
        refused_ = std::pair(asked_, *refusal);
    }
    // If wanted_ still equals asked_, a success leads to the confirmation and a refusal to fail();
    // if wanted_ changed meanwhile, a new session is bound.
    bind();
}

// An answer that comes after the wait is not listened to: the set counts as refused.
void PortalGlobalShortcutService::giveUpWaiting() {
    // The timer can fire after the request has ended; then nothing is pending.
    if (!requestRunning_) return;
    std::vector<QString> waiting;
    // The paths are copied first because stopListening erases entries from responses_.
    for (const auto& [path, handler] : responses_) waiting.push_back(path);
    for (const QString& path : waiting) stopListening(path);
    finishRequest(GlobalHotKeyRegistrationError::unanswered());
}

void PortalGlobalShortcutService::closeSession() {
    if (session_.isEmpty()) return;
    bus_.send(QDBusMessage::createMethodCall(kPortalService, session_, QStringLiteral("org.freedesktop.portal.Session"),
                                             QStringLiteral("Close")));
    session_.clear();
    bound_.reset();
}

void PortalGlobalShortcutService::request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                                          ResponseHandler handler) {
    const QString token = newToken();
    // The portal builds the request path from this token, which is why expectedRequestPath can
    // predict it.
    options.insert(QStringLiteral("handle_token"), token);
    const QString expected = expectedRequestPath(bus_, token);
    // Listening starts before the call is sent, so a Response emitted before the call's reply
    // arrives is not missed.
    listen(expected, handler);
    arguments << options;
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kShortcutsInterface, method);
    call.setArguments(arguments);
    // Set before the call so bind() starts no second request while this one runs.
    requestRunning_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, expected, handler = std::move(handler), method](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                // After the wait was given up, the request is no longer listened to.
                if (!responses_.contains(expected)) return;
                if (reply.isError()) {
                    qCWarning(shortcutLog, "%s failed: %s", qUtf8Printable(method),
                              qUtf8Printable(reply.error().message()));
                    stopListening(expected);
                    // A failed method call ends the request as a refusal with status 2.
                    finishRequest(GlobalHotKeyRegistrationError::refused(2));
                    return;
                }
                const QString actual = reply.value().path();
                // A portal that names the request object otherwise returns its real path, and the
                // handler moves to listen there.
                if (actual == expected) return;
                stopListening(expected);
                listen(actual, handler);
            });
}

void PortalGlobalShortcutService::listen(const QString& requestPath, ResponseHandler handler) {
    responses_[requestPath] = std::move(handler);
    bus_.connect(kPortalService, requestPath, kRequestInterface, QStringLiteral("Response"), this,
                 SLOT(handleResponse(uint, QVariantMap, QDBusMessage)));
}

void PortalGlobalShortcutService::stopListening(const QString& requestPath) {
    // A path not in the map was already dropped, so its subscription is not disconnected twice.
    if (responses_.erase(requestPath) == 0) return;
    bus_.disconnect(kPortalService, requestPath, kRequestInterface, QStringLiteral("Response"), this,
                    SLOT(handleResponse(uint, QVariantMap, QDBusMessage)));
}

void PortalGlobalShortcutService::handleResponse(uint response, const QVariantMap& results,
                                                 const QDBusMessage& message) {
    const auto found = responses_.find(message.path());
    if (found == responses_.end()) return;
    // The handler is moved out before stopListening erases its entry; it may start another request
    // that adds entries to responses_.
    const ResponseHandler handler = std::move(found->second);
    stopListening(message.path());
    handler(response, results);
}

// Activated(o session_handle, s shortcut_id, t timestamp, a{sv} options): only our session's.
void PortalGlobalShortcutService::handleActivated(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    // Nothing fires while no set is bound, as after a refusal or a closed session.
    if (arguments.size() < 2 || !bound_) return;
    // Activated is heard for every session on the portal path; only signals for this session pass.
    if (arguments.at(0).value<QDBusObjectPath>().path() != session_) return;
    const std::optional<KeyboardShortcutAction> action = DesktopShortcutId::action(arguments.at(1).toString());
    // Only actions in the bound set are reported, so an id from an earlier set is dropped.
    if (action && bound_->contains(*action) && onAction_) onAction_(*action);
}

void PortalGlobalShortcutService::fail(const GlobalHotKeyRegistrationError& refusal) {
    if (onFailure_) onFailure_(refusal);
}

}  // namespace quorbit

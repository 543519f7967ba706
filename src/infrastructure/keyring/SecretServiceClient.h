#pragma once

#include <memory>
#include <mutex>

#include "application/ports/KeyringClient.h"
#include "infrastructure/keyring/KeyringItemChanges.h"
#include "infrastructure/keyring/KeyringItemPaths.h"
#include "infrastructure/keyring/KeyringPrompts.h"

using SecretService = struct _SecretService;  // libsecret's, kept out of this header

namespace quorbit {

// Keyring items in the Secret Service's default collection through libsecret's blocking API,
// as binary secrets with the attributes `service` and `account`. Any thread may call at any
// time; never call it on the GUI thread, since an unlock prompt blocks until the user answers.
// Locked collections and items are unlocked through the service's own prompt, and a missing
// default collection is made through it, as libsecret's own store does. The
// synchronizable flag has no effect here.
//
// The calls share one service, opened once with its session: opening it costs a key exchange
// and several round trips, more than storing or reading an item. A call that fails on a
// service an earlier call opened runs once more on a fresh one, since a keyring daemon that
// restarted meanwhile knows neither the old bus name nor the old session.
//
// A store counts only once the service holds the item: a prompt the user dismissed is refused
// access. So is an empty answer of a locked collection, which some providers give after their
// own unlock dialog was closed.
class SecretServiceClient final : public KeyringClient {
public:
    SecretServiceClient();
    ~SecretServiceClient() override;
    SecretServiceClient(const SecretServiceClient&) = delete;
    SecretServiceClient& operator=(const SecretServiceClient&) = delete;

    // The end of the run, from any thread: the prompts of the calls still running are dismissed,
    // so that none stays on screen after the program; each dismissal waits a second at most.
    // gnome-keyring's unlock prompt cannot be withdrawn: it stays, and so does the call that waits
    // on it, until the user answers.
    void dismissPrompts();

    void save(const std::string& service, const std::string& account, const SecretBytes& data,
              bool synchronizable) override;
    SecretBytes load(const std::string& service, const std::string& account) override;
    void remove(const std::string& service, const std::string& account) override;
    // The items' paths (remembered ones while the service announced no change of their items,
    // the others searched for), one unlock of the locked ones, then one fetch of every secret: no
    // item object is made.
    std::map<std::string, SecretBytes> loadMany(const std::string& service,
                                                const std::vector<std::string>& accounts) override;

private:
    struct SharedService {
        std::shared_ptr<SecretService> service;
        bool openedBefore;  // by an earlier call, so it may have gone stale
    };

    template <typename Call>
    auto withService(Call&& call);
    SharedService sharedService();
    void forget(const SecretService* failed);
    // Forgets the paths whose items the service announced as changed or deleted.
    KeyringItemChanges::Changes forgetChangedPaths();

    std::mutex mutex_;
    std::shared_ptr<SecretService> service_;
    // Watched from the service's opening on: a path remembered after it is known to be current.
    std::shared_ptr<KeyringItemChanges> changes_;
    // Apart from mutex_, which a call opening the service holds while the service keeps it waiting.
    std::mutex promptsMutex_;
    std::shared_ptr<KeyringPrompts> prompts_;
    KeyringItemPaths paths_;
};

}  // namespace quorbit

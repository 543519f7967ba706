#pragma once

#include <libsecret/secret.h>

#include <map>
#include <string>
#include <vector>

namespace quorbit {

// The account of each item at `paths` that belongs to `serviceName`, by path, read from the
// items' attributes. The reads are in flight together, so the service answers one while the
// next is on its way, and no item object (a proxy with its own calls and match rules) is made.
// Items that are gone, locked or of another service are left out.
std::map<std::string, std::string> keyringItemAccounts(SecretService* service, const std::string& serviceName,
                                                       const std::vector<std::string>& paths);

}  // namespace quorbit

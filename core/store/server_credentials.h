// The password of a trading or data server in the credential store, under the key that the
// server's text form leads back to (ServerSecretKey).
#pragma once

#include <string>
#include <string_view>

#include "core/model/settings/server.h"
#include "core/store/credentials.h"

namespace kes {

// A secret that could not be read (no keyring reachable, or the keyring refused) is held as
// the placeholder: it is unknown, not empty. Saving leaves such a secret's stored value and
// its placeholder in the file untouched; only a secret the user cleared is deleted.
bool IsUnknownSecret(std::string_view secret);

// Stores the password, or removes a stored one when the server has none; nothing for an
// unknown password. Error text.
std::string SaveServerPassword(TCredentialStore& store, const TServer& server);

// Fills server.Password from the store, for a server whose text held the password
// placeholder (TextToServer returned true); error text when the keyring refused or no
// password is stored. A password the store cannot read stays unknown (the placeholder).
std::string LoadServerPassword(TCredentialStore& store, TServer& server);

}  // namespace kes

// The password of a trading or data server in the credential store, under the key that the
// server's text form leads back to (ServerSecretKey).
#pragma once

#include <string>
#include <string_view>

#include "core/model/settings/server.h"
#include "core/store/credentials.h"

namespace kes {

// A secret that could not be read (no keyring reachable, or the keyring refused) is held in
// memory as this marker: it is unknown, not empty. The marker is no text a user types or a
// file gives (bytes 0xFF are no UTF-8), so a real password, "%KEYRING%" included, is never
// taken for it. Saving leaves such a secret's stored value and its placeholder in the file
// untouched; only a secret the user cleared is deleted.
inline constexpr std::string_view kUnknownSecret = "\xFF\xFEunread secret\xFF";
bool IsUnknownSecret(std::string_view secret);

// A secret as a settings file holds it in the clear (the store refused it, or an older
// program wrote it): as it stands, but escaped ("%%" and its percent-encoding) where it
// would read as the placeholder, lose blanks at its ends or begin with "%%".
std::string ClearSecretText(std::string_view secret);
// The secret a settings value stands for, read back: the placeholder's value is not known
// here (the caller asks the store); an escaped value decoded; anything else as it stands.
bool IsSecretPlaceholder(std::string_view value);
std::string SecretFromText(std::string_view value);

// Whether the store holds exactly this secret under key (a write that reported an error may
// still have stored it, e.g. in the keyring while an older copy stayed in its file).
bool StoreHolds(TCredentialStore& store, std::string_view key, std::string_view secret);

// Stores the password, or removes a stored one when the server has none; nothing for an
// unknown password. Error text; *stored says whether the store holds the password now (a
// server without one or with an unknown one counts as stored).
std::string SaveServerPassword(TCredentialStore& store, const TServer& server,
                               bool* stored = nullptr);

// Fills server.Password from the store, for a server whose text held the password
// placeholder (TextToServer returned true); error text when the keyring refused or no
// password is stored. A password the store cannot read stays unknown (the placeholder).
std::string LoadServerPassword(TCredentialStore& store, TServer& server);

}  // namespace kes

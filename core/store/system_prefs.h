// The credentials of the settings: the mail account (section "EMail"), the dealer login
// ("GCILogin", "GCIPass" of section "System") and the trading and data servers ("S0", "S1",
// ... of section "Servers" in the private settings file secure_data.pvt).
//
// Secrets (server passwords, the dealer password, the mail password) live only in the
// credential store: the system keyring, or its own private 0600 file beside secure_data.pvt
// when no keyring is reachable (CredentialFallbackFile). Both ini files hold placeholders in
// their place. The private settings file, mode 0600, holds the logins, addresses and server
// texts; the program ini holds the demo dealer login and placeholder mail values while the
// private file is in use, the real (never secret) values otherwise. The dealer password
// never goes into the program ini; a dealer password equal to its default goes nowhere (a
// file without the key gives the default).
#pragma once

#include <string>
#include <string_view>

#include "core/model/settings/preferences.h"
#include "core/store/credentials.h"
#include "core/store/settings_binder.h"

namespace kes {

class TIniFile;

// Defaults the dealer and the mail account start with: the dealer's demo login, whose
// password is the setting GCIPass's default.
inline constexpr std::string_view kGCILoginDefault = "demo";
inline constexpr std::string_view kGCIPasswordDefault = "6173";
inline constexpr int32_t kMailPortDefault = 25;
// The first server of a private file that has no "S0" (its password moves to the credential
// store at the first save, like any other).
inline constexpr std::string_view kDefaultServerText =
    "cnpjg, dljg, 1.3.3.6, 326, LwdMH, 1, ZmEkmrya, 0, 1";
// What the program ini holds for the mail account while the private file keeps it.
inline constexpr std::string_view kMailHostPlaceholder = "mail.example.invalid";
inline constexpr std::string_view kMailUserPlaceholder = "MyUserName";
inline constexpr std::string_view kMailPasswordPlaceholder = "JgUmatdaev";

// Credential-store keys of the two single secrets.
inline constexpr std::string_view kMailSecretKey = "mail/password";
inline constexpr std::string_view kGCISecretKey = "gci/password";

// The credential keys over a mail account and a dealer login: "EMail" Host, Password,
// UserName, Port and "System" GCILogin, GCIPass.
TSettingTable CredentialKeys(TEMail& mail, TGCI& gci);

// Stores the Windows folder (empty here), reads the credential keys of the program ini into
// prefs.EMail and GCI, then, when the private file exists, the server list ("S0" missing
// gives kDefaultServerText) and the credential keys from it, which replace those of the
// program ini; without it the server list is empty. Placeholders are filled from the store; a
// secret the store cannot read (no keyring reachable, or it refused) stays unknown rather than
// empty (kUnknownSecret), so that the next save leaves it stored as it is; the default server's
// password comes back as its default. Returns the problems found (a damaged file, a secret the
// store does not hold, a server of an unknown type), one line each, naming no secret; each
// unread secret is named once, with where to type it again, and not at later starts
// (SaveToldSecrets).
std::string LoadSystemPrefs(const TIniFile& ini, const std::string& privateFile,
                            TCredentialStore& store, TPreferences& prefs);

// Whether the settings hold anything the private file keeps: a server, a mail account, a
// dealer login other than the demo one.
bool NeedsPrivateFile(const TPreferences& prefs, const TGCI& gci);

// Writes the secrets into the store and, when the private file exists or is needed, the
// private file (created with mode 0600, replaced in one step, its other sections kept);
// then the credential keys of the program ini. The records in memory keep their values.
// Returns the errors, one line each; the program ini is written into in any case, and a
// private file that cannot be read is not overwritten.
std::string SaveSystemPrefs(TIniFile& ini, const std::string& privateFile, TCredentialStore& store,
                            const TPreferences& prefs);

// Only the credential keys of the program ini, as SaveSystemPrefs writes them: placeholders
// while the private file exists or is needed. Writes no file and asks no store.
void SaveCredentialKeys(TIniFile& ini, const std::string& privateFile, const TPreferences& prefs);

// The program ini's record of the secrets a start could not read and told (short hashes of
// their keys, "UnreadPasswordsTold" of section "System"; no key while none is unread), as
// SaveCredentialKeys writes it: LoadSystemPrefs tells each such secret once. True when the
// value in ini changed.
bool SaveToldSecrets(TIniFile& ini, const TPreferences& prefs);

}  // namespace kes

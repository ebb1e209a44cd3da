// The updater's settings: the update server in "updater.ini" of the program folder (section
// Server: Host, Port, User) and the server's password in the credential store, never in the
// ini file. Anonymous FTP asks for a word as password; without one stored, the updater gives
// kDefaultUpdatePassword.
#pragma once

#include <string>
#include <string_view>

#include "updater/update_server.h"

namespace kes {

class TCredentialStore;

inline constexpr std::string_view kUpdaterIniName = "updater.ini";
inline constexpr std::string_view kUpdatePasswordKey = "UpdateServer";
inline constexpr const char* kDefaultUpdatePassword = "kestrionup";

// A host name or address as a URL may hold it: letters, digits, ".", "-", and ":" or
// brackets for IPv6; nothing that could add a user, a port or a path.
bool IsHostName(std::string_view text);

// The server settings of the ini file in programDir (absolute, ending in "/"), the defaults
// for missing or bad keys; the problems, one line each, empty when there were none.
std::string LoadServerSettings(const std::string& programDir, TServerSettings& settings);

// The password from the store, or the default; the store's error text, empty on success.
std::string LoadServerPassword(TCredentialStore& store, TServerSettings& settings);

}  // namespace kes

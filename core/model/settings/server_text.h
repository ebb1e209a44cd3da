// The text form of a trading or data server in the settings: nine fields joined by ", " in
// the order login, password, address, port, developer ID, server ID, name, then the two
// integers. Each text field is percent-encoded ("%", ",", control characters and blanks at
// either end), so a comma in a password or a name cannot shift the later fields; a text
// written before the encoding reads unchanged unless it holds "%" and two hex digits.
//
// The password goes into the text only when the credential store refused it: a server with a
// password gets kServerPasswordPlaceholder in its place, and the password itself is kept in
// the credential store under ServerSecretKey (core/store/credentials.h).
#pragma once

#include <string>
#include <string_view>

#include "core/model/settings/server.h"

namespace kes {

// Cannot come out of the encoding (a bare "%" before letters that are no hex digits), so no
// real password is ever taken for it.
inline constexpr std::string_view kServerPasswordPlaceholder = "%KEYRING%";

// Written in place of a blank server name.
inline constexpr std::string_view kBlankServerName = "Server/broker name";

// passwordInClear: the password goes into the text itself, percent-encoded like the other
// fields (so it can never read as the placeholder), for a password the credential store
// refused: kept in the private file rather than lost.
std::string ServerToText(const TServer& server, bool passwordInClear = false);

// Fills every field of server from the text; missing fields are empty, integers that are no
// numbers 0. Returns true when the text holds the password placeholder: the password is then
// empty here and is to be read from the credential store.
bool TextToServer(std::string_view text, TServer& server);

// The credential-store key of a server's password, made of its name as the text form writes
// it and its login, so that the key read back from the text equals the key it was saved
// under.
std::string ServerSecretKey(const TServer& server);

}  // namespace kes

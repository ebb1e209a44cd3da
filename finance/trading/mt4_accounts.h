// The trading accounts of a MetaTrader 4 terminal: the server files "*.srv" of its "config"
// folder, by name without the extension.
#pragma once

#include <string>
#include <vector>

namespace kes {

// The accounts of the terminal in folder (UTF-8): empty unless the folder holds
// "terminal.exe". Names of files and folders are matched ignoring case (terminals installed
// under Wine); the accounts are sorted by name ignoring case.
std::vector<std::string> MT4AccountNames(const std::string& folder);

}  // namespace kes

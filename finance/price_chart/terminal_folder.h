// The one folder the trading terminal's files (its symbols.raw and history files) are read
// from, by the rule the financial view and the Preferences share.
#pragma once

#include <string>

namespace kes {

// The folder of the terminal's files, ending with "/": historySetting (the terminal's history
// folder) when it is set, else the quote folder setting of the terminal's history (MTFinPath).
std::string TerminalHistoryFolder(const std::string& historySetting);
// The same for the history folder of the settings (TradingPlatform.MT4HistPath).
std::string TerminalHistoryFolder();

}  // namespace kes

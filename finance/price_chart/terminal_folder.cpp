#include "finance/price_chart/terminal_folder.h"

#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"

namespace kes {

std::string TerminalHistoryFolder(const std::string& historySetting) {
  std::string folder = historySetting.empty() ? MTFinPath : historySetting;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string TerminalHistoryFolder() {
  return TerminalHistoryFolder(TradingPlatform.MT4HistPath);
}

}  // namespace kes

// Routines of other parts of the program that the Preferences dialog calls through plugs, set
// by the program when those parts are present (as the graphic ephemeris's GEServices are).
// An empty plug, or the default one, behaves soundly without them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kes {

struct TPrefsServices {
  // Reads a MetaStock "MASTER" file into lines "name=symbol"; returns the error text. The
  // default checks that the file can be read and lists nothing.
  std::function<std::string(const std::string& masterFile, std::vector<std::string>& lines)>
      ReadMetastockMaster;
  // Whether the MetaTrader 4 instrument list can be loaded: SYS/symbols.mt4, or else the
  // terminal's symbols.raw in its history folder. Returns the error text. The default checks
  // that one of the two files can be read.
  std::function<std::string(const std::string& historyFolder)> CheckMT4List;
};

extern TPrefsServices PrefsServices;

// The defaults of the plugs.
std::string ReadableMetastockMaster(const std::string& masterFile, std::vector<std::string>& lines);
std::string ReadableMT4List(const std::string& historyFolder);

}  // namespace kes

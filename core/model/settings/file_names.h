// File names made from texts. Names that come from outside (instrument codes from lists and
// download replies, names the user types) pass through SafeFileName before they become part
// of a path, so that no name can leave its folder or name a sub-folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/model/settings/instrument.h"

namespace kes {

// One file-name part from any text: letters (Latin, Greek, Cyrillic), digits, ".", "_" and
// "-" are kept, every other character becomes "_" ("EUR/USD" gives "EUR_USD"). Raises
// ConvertError when the result is empty, "." or "..".
std::string SafeFileName(std::string_view name);

// folder / SafeFileName(name), checked to lie directly in folder.
std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view name);

// The text without : ? \ / and the double quote. The result may still be "..": make a path
// of it with FileInFolder.
std::string CleanFileName(std::string_view text);

// Replaces each of " * < > ? | by "_" in place; true when nothing had to be replaced. An
// empty text gives false. Slashes stay: make a path of the result with FileInFolder.
bool ValidFileName(std::string& text);

// True when the text names a file directly inside whatever folder it is joined to: not
// empty, not dots only, no "/" or "\", no drive ":" and no control characters. For names
// that must be used as given (a font file named in the ini) rather than made safe.
bool IsBareFileName(std::string_view name);

// The quote file of an instrument: folder / "<code>_<time frame>.csv", the code made safe
// ("EUR/USD" at 60 minutes gives "EUR_USD_60.csv"). The folder is taken as it stands.
std::string InstrumentFileName(std::string_view folder, const TInstrument& instrument);

}  // namespace kes

// Instrument lists (symbols.my, symbols.all, symbols.mt4 in the system folder) and the
// trading terminal's instrument file symbols.raw.
//
// A list line is  Name=Code[=Number]~TF~Flag~Digits : the name before the first "=", the
// rest split at "~" into trimmed fields. "EURUSD=EURUSD~60~1~5", "Gold=$XAUUSD=12~1440~1",
// "Dow=^DJI" (code only: a day, enabled, 2 digits).
#pragma once

#include <string>
#include <string_view>

#include "core/model/settings/instrument.h"
#include "finance/price_chart/price_bar.h"

namespace kes {

inline constexpr int kSymbolsRawRecordSize = 1936;

// The data source whose instruments all read trading-terminal history (FinDataSource 3).
inline constexpr int kTerminalDataSource = 3;

// One list line into inst. Returns the problem with the line (the text ends with CR LF),
// empty when it was accepted whole. accepted: false when the line gives no instrument at all
// (no "=", nothing after it, or a code that cannot name a file); inst is then unusable.
std::string ParseInstrumentLine(std::string_view line, int finDataSource, TInstrument& inst,
                                bool& accepted);

// The list file into inst and marketInfo (one element per instrument). Error texts as the
// chart reports them; inst and marketInfo are unchanged when the file is missing or empty.
// Blank lines are skipped; lines that give no instrument are left out with a problem text;
// at most kMaxInstruments instruments are taken.
std::string LoadInstrumentList(const std::string& file, int finDataSource, TInstrumentA& inst,
                               TMarketInfoA& marketInfo);

// The list line of an instrument as the terminal's list is written:
// "EURUSD=EURUSD~60~1~5".
std::string InstrumentListLine(const TInstrument& inst);

// The terminal's symbols.raw (found in historyFolder ignoring case) into inst and
// marketInfo; each instrument takes TF and SourceKind from the template. Writes the list
// symbols.mt4 into systemFolder. The arrays are unchanged when the file is missing (the
// error text says so). Records whose name cannot be a code are left out, as is a torn last
// record: each gets a line in warnings (CR LF after each), which do not make the load fail.
std::string LoadSymbolsRawMT4(const std::string& historyFolder, const TInstrument& templ,
                              const std::string& systemFolder, TInstrumentA& inst,
                              TMarketInfoA& marketInfo, std::string& warnings);

}  // namespace kes

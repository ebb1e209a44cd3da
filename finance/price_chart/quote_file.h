// The program's quote files: one comma-separated text file per instrument and time frame in
// the quote folder (<code>_<time frame>.csv, InstrumentFileName), read in the layout of the
// instrument's source kind:
//   1     "YYYY-MM-DD,open,high,low,close,volume,..."   newest first, at 12:00
//   3, 8  "YYYYMMDD,HH:MM:SS,volume,open,close,low,high" oldest first, after the header
//         "DATE,TIME,VOLUME,OPEN,CLOSE,MIN,MAX" (the layout the program writes)
//   7     "x,MM/DD/YY,open,high,low,close,volume"       newest first, at 12:00, after one line
// Numbers take "." or "," as the decimal separator (a field holds one number: a decimal
// comma splits it and the line is refused).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/model/settings/instrument.h"
#include "core/model/text/problem_list.h"
#include "finance/price_chart/price_bar.h"

namespace kes {

inline constexpr const char* kQuoteFileHeader = "DATE,TIME,VOLUME,OPEN,CLOSE,MIN,MAX";
inline constexpr int kMinQuoteFileLines = 10;

// Progress texts of long loops ("Loading 40"); the caller shows them and lets the message
// loop run. An empty function shows nothing.
using TProgressText = std::function<void(const std::string&)>;

// The file into bars (newest first), in the layout of the instrument's source kind. True
// when at least one bar was read. A missing or empty file, or one of fewer than 10 lines,
// gives false. Lines that cannot be read (a field that is no number, a date that does not
// exist, prices of zero or below, a time not older than the bar read before it) are left
// out and named in problems; nothing is thrown.
bool ReadQuoteCsv(const std::string& file, const TInstrument& instrument,
                  const TProgressText& progress, TPriceBarA& bars, TProblemList& problems);

// The bars in layout 3 (oldest first, volume written as 0, prices in their shortest text of
// up to 15 significant digits with "."); any other layout writes the header alone. An empty
// array writes nothing. The folder is created when missing (one level); the file is replaced
// in one step. Returns the error text, empty on success.
std::string SaveBarsCsv(const TPriceBarA& bars, const std::string& file, uint8_t layout);

}  // namespace kes

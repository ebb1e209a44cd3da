// TInstrument: one traded instrument. The quote file of an instrument is named after its
// code and time frame (InstrumentFileName).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kes {

// Kinds of quote source of an instrument (TInstrument::SourceKind).
enum TSourceKind : int32_t {
  skTicker = 1,       // plain ticker of the daily history download
  skNumbered = 3,     // instrument number of the numbered bar download
  skTerminal = 4,     // trading-terminal history file
  skQuoteLayout = 7,  // a further quote-file layout
  skDealer = 8,       // the dealer's instrument
};

struct TInstrument {
  std::string Name;        // display name: the part before "=" of an instrument list line
  std::string Code;        // ticker or symbol code; outside text, never trusted as a path
  int32_t TF = 0;          // time frame in minutes: 0 tick, 1 .. 1440 (a day), 10080, 43200
  int32_t DukasNum = -1;   // instrument number of the numbered download; -1 none
  int32_t SourceKind = 0;  // TSourceKind
  int32_t Digits = 0;      // price decimals
  double Point = 0;        // smallest price step
  bool Enabled = false;    // the instrument list line's third field is "1"
};

// Indexed by instrument; the price chart holds at most 256 instruments (byte indexes).
using TInstrumentA = std::vector<TInstrument>;
inline constexpr int kMaxInstruments = 256;

}  // namespace kes

// The download of a dealer instrument ("$" codes): a session of its own, the last 365
// candles at the instrument's time frame, the newest close taken from the pair list's buy
// rate, the session closed on every path, and the bars written as the instrument's quote
// file in the program's own layout.
#pragma once

#include <functional>
#include <string>

#include "core/model/settings/instrument.h"
#include "core/model/settings/server.h"
#include "finance/price_chart/price_bar.h"
#include "finance/trading/dealer_session.h"

namespace kes {

inline constexpr int kGCICandleCount = 365;

// Progress texts for the status panel ("Opening GCI session", "Bar 40", ...).
using TDealerProgress = std::function<void(const std::string&)>;

// Downloads instrument (number DukasNum, time frame TF) into bars (newest first) and writes
// them to its quote file in quoteDir (InstrumentFileName); the candle reply is kept in the
// link's temporary folder, the pair list as quoteDir + "pairs.xml". Returns the error texts,
// empty on success; progress shows them too. A reply without candles leaves bars as they
// were; one whose candles cannot be read leaves bars and the quote file as they were.
std::string GetGCIData(const TDealerLink& link, TGCI& gci, const TInstrument& instrument,
                       TPriceBarA& bars, bool online, const std::string& quoteDir,
                       const TDealerProgress& progress);

}  // namespace kes

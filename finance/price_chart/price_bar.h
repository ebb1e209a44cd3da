// Price bars and the market information of instruments: the records that the price chart,
// the quote readers, the indicators and the price overlay of the graphic ephemeris share.
//
// Every bar array is newest first: index 0 is the newest bar, the highest index the oldest.
// Recursive indicators therefore run from the highest index down to 0.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/chart/aspect_mark.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/settings/instrument.h"

namespace kes {

// Candle pattern codes of TPriceBar::Pattern; CandlePatternNames holds their names.
enum TCandlePattern : uint8_t {
  cpNone = 0,
  cpHammer = 1,
  cpStar = 2,
  cpEBull = 3,
  cpEBear = 4,
  cpDoji = 5,
};

struct TPriceBar {
  // Start of the bar: a date-time value (days since 30 December 1899 00:00). Decode it into
  // calendar fields through SplitJD with milliseconds (FormatDateTimeYMD does), never by
  // flooring seconds: 1 January 2024 01:00 is 45292.041666666664 and floors to 00:59:59.
  double Time = 0;
  double Open = 0;
  double Low = 0;
  double High = 0;
  double Close = 0;
  double Volume = 0;
  // From the last plot: the bar's rectangle (left edge, y of the high, right edge, y of the
  // low; Right and Bottom exclusive), the x of its centre and the aspect events placed at it.
  TRect ScreenRect{};
  int32_t X = 0;
  uint8_t Pattern = cpNone;  // TCandlePattern
  TAspectA Aspects;
};

using TPriceBarA = std::vector<TPriceBar>;    // newest first
using TPriceBarAA = std::vector<TPriceBarA>;  // one bar array per instrument

// Market information of one instrument, parallel to the instrument array.
struct TMarketInfo {
  double Ask = 0;
  double Bid = 0;
  double PointValue = 0;  // value of one point per lot, in the account currency
  int32_t Digits = 0;
};

using TMarketInfoA = std::vector<TMarketInfo>;

}  // namespace kes

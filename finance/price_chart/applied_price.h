// The price of a bar by price code, price series of bars, and the check of the prices that
// the indicators read.
#pragma once

#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "finance/price_chart/price_bar.h"

namespace kes {

// Price codes: 1 open, 2 high, 3 low, 4 (high + low) / 2, 5 (close + high + low) / 3,
// 6 (close + close + high + low) / 4; 0 and any other code the close. Inline, so that loops
// with a fixed code fold the choice away.
inline double AppliedPrice(const TPriceBar& bar, uint8_t code) {
  switch (code) {
    case 1:
      return bar.Open;
    case 2:
      return bar.High;
    case 3:
      return bar.Low;
    case 4:
      return (bar.High + bar.Low) / 2;
    case 5:
      return (bar.Close + bar.High + bar.Low) / 3;
    case 6:
      return (bar.Close + bar.Close + bar.High + bar.Low) / 4;
    default:
      return bar.Close;
  }
}
inline double BarPrice(const TPriceBar& bar, uint8_t code) {
  return AppliedPrice(bar, code);
}

// The price fields a routine reads, as a mask.
enum TPriceFields : unsigned {
  pfOpen = 1,
  pfHigh = 2,
  pfLow = 4,
  pfClose = 8,
};
unsigned AppliedPriceFields(uint8_t code);

// A price the indicators refuse: NaN, infinite or negative.
inline bool IsBadPrice(double p) {
  return !(p >= 0 && p <= DBL_MAX);
}

// Empty when the given fields of every bar are finite and not negative; otherwise one line,
// ending in CR LF, that names the routine, the first bad bar and the field.
std::string CheckPrices(const TPriceBarA& bars, unsigned fields, std::string_view routine);

// AppliedPrice with the code fixed at compile time; bad is set when a field it reads is bad.
// Loops over many bars take the price this way, checking as they go.
template <uint8_t Code>
double CheckedPrice(const TPriceBar& b, bool& bad) {
  if constexpr (Code == 1) {
    bad |= IsBadPrice(b.Open);
  } else if constexpr (Code == 2) {
    bad |= IsBadPrice(b.High);
  } else if constexpr (Code == 3) {
    bad |= IsBadPrice(b.Low);
  } else if constexpr (Code == 4) {
    bad |= IsBadPrice(b.High) | IsBadPrice(b.Low);
  } else if constexpr (Code == 5 || Code == 6) {
    bad |= IsBadPrice(b.Close) | IsBadPrice(b.High) | IsBadPrice(b.Low);
  } else {
    bad |= IsBadPrice(b.Close);
  }
  return AppliedPrice(b, Code);
}

// Calls f with std::integral_constant<uint8_t, c> for the price code c, every code that
// AppliedPrice reads as the close as 0.
template <class F>
decltype(auto) WithPriceCode(uint8_t code, F&& f) {
  switch (code) {
    case 1:
      return f(std::integral_constant<uint8_t, 1>{});
    case 2:
      return f(std::integral_constant<uint8_t, 2>{});
    case 3:
      return f(std::integral_constant<uint8_t, 3>{});
    case 4:
      return f(std::integral_constant<uint8_t, 4>{});
    case 5:
      return f(std::integral_constant<uint8_t, 5>{});
    case 6:
      return f(std::integral_constant<uint8_t, 6>{});
    default:
      return f(std::integral_constant<uint8_t, 0>{});
  }
}

// Checks a period that is a byte (0..255); the error line names the routine.
std::string CheckBytePeriod(int32_t period, std::string_view routine);

// Period 2..255: method 1 gives CalcEMA(bars, period), any other method CalcSMA(bars, period,
// 0); the code is not used then. Period 0 or 1: bar i's price by code (0 close, 1 open,
// 2 high, 3 low; 0 for codes 4 and above). The result is the error text, empty on success;
// on an error the series is empty.
std::string PriceSeries(const TPriceBarA& bars, int32_t period, uint8_t method, uint8_t code,
                        std::vector<double>& series);

}  // namespace kes

// Simple and exponential moving averages of bar prices and the MACD oscillator.
//
// Series are indexed like the bars (newest first, element i belongs to bar i). Each routine
// returns its error text, empty on success, and leaves the series empty after an error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finance/price_chart/price_bar.h"

namespace kes {

// Start values of the range of an oscillator; a range that no element reached keeps them.
inline constexpr double kRangeMinStart = 999999.0;
inline constexpr double kRangeMaxStart = -999999.0;

// Element i (0 .. L - n) is the mean of BarPrice(code) of bars i .. i + n - 1, kept as a
// running sum from the oldest window. Needs more bars than the period: with L <= n the
// series is empty and the text says so. Period 1 or more.
std::string CalcSMA(const TPriceBarA& bars, int32_t n, uint8_t code, std::vector<double>& series);

// k = 2 / (n + 1); the oldest element is the oldest close, then E[i] = k Close[i] +
// (1 - k) E[i + 1] towards the newest. An empty bar array gives an empty series. Period 1
// or more.
std::string CalcEMA(const TPriceBarA& bars, int32_t n, std::vector<double>& series);

// PriceSeries(fast, exponential) - PriceSeries(slow, exponential), periods 0..255. min and max
// start at kRangeMinStart and kRangeMaxStart and take in elements 0 .. count (count + 1 values,
// or all when fewer).
std::string CalcMACD(const TPriceBarA& bars, int32_t fast, int32_t slow, double& min, double& max,
                     int32_t count, std::vector<double>& series);

}  // namespace kes

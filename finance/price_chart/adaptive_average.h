// The adaptive moving average of closes and the MACD-X oscillator built on it.
//
// Series are indexed like the bars (newest first). Each routine returns its error text, empty
// on success, and leaves the series empty after an error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finance/price_chart/price_bar.h"

namespace kes {

// An average whose smoothing follows the size of the latest price moves against the recent
// ones (the middle band of the last 127 averaged moves); phase -100..100 weighs its second
// smoothing stage. The result has the bars' length; the 30 oldest elements are 0.
std::string AdaptiveAverage(const TPriceBarA& bars, int32_t length, int32_t phase,
                            std::vector<double>& series);

// AdaptiveAverage(fast, fastPhase) - AdaptiveAverage(slow, slowPhase). The series has count
// elements when count > 0 (at most the bars' length), else the bars' length; min and max start
// at kRangeMinStart and kRangeMaxStart and take in the elements 0 .. count.
std::string CalcMACDX(const TPriceBarA& bars, int32_t fast, int32_t slow, int32_t fastPhase,
                      int32_t slowPhase, double& min, double& max, int32_t count,
                      std::vector<double>& series);

}  // namespace kes

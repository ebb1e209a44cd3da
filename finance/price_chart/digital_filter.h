// The four fixed digital filters of the price chart's filter lines, types 7..10 ("TLS",
// "TLF", "TLSD", "TLFD"; DrawingToolNames gives the labels).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/base/const_table.h"
#include "finance/price_chart/price_bar.h"

namespace kes {

inline constexpr int32_t kFirstFilterType = 7;
inline constexpr int32_t kLastFilterType = 10;

// Names of the filter types 7..10 (item type - 7).
inline constexpr auto DigitalFilterNames = MakeConstTable<std::string_view>(
    "DigitalFilterNames", std::to_array<std::string_view>({"TLS", "TLF", "TLSD", "TLFD"}));

// Index of the last coefficient of filter types 7..10 (item type - 7).
inline constexpr auto FilterLastTap =
    MakeConstTable<int32_t>("FilterLastTap", std::to_array<int32_t>({64, 44, 98, 43}));

// The coefficients of a filter type; RangeError outside 7..10.
std::span<const double> FilterCoefficients(int32_t type);

// With L bars and the type's last coefficient index N: element i (0 .. L - N - 1) is the sum
// over k = 0 .. N of c_k x Close[i + k], a correlation of the closes with the coefficients
// (c0 weighs bar i itself). With no more than N bars the series is empty and the text says
// so; a type outside 7..10 is an error. The result is the error text, empty on success.
std::string ApplyDigitalFilter(const TPriceBarA& bars, int32_t type, std::vector<double>& series);

}  // namespace kes

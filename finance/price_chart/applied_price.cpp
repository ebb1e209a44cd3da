#include "finance/price_chart/applied_price.h"

#include "core/model/text/number_text.h"
#include "finance/price_chart/moving_averages.h"

namespace kes {

unsigned AppliedPriceFields(uint8_t code) {
  switch (code) {
    case 1:
      return pfOpen;
    case 2:
      return pfHigh;
    case 3:
      return pfLow;
    case 4:
      return pfHigh | pfLow;
    case 5:
    case 6:
      return pfClose | pfHigh | pfLow;
    default:
      return pfClose;
  }
}

namespace {

std::string BadPriceText(std::string_view routine, size_t bar, const char* field, double p) {
  return std::string(routine) + "(): bar " + std::to_string(bar) + " has the " + field + " " +
         FloatToStrDot(p) + "; prices are numbers of 0 or more\r\n";
}

}  // namespace

std::string CheckPrices(const TPriceBarA& bars, unsigned fields, std::string_view routine) {
  for (size_t i = 0; i < bars.size(); ++i) {
    const TPriceBar& b = bars[i];
    if ((fields & pfOpen) && IsBadPrice(b.Open)) return BadPriceText(routine, i, "open", b.Open);
    if ((fields & pfHigh) && IsBadPrice(b.High)) return BadPriceText(routine, i, "high", b.High);
    if ((fields & pfLow) && IsBadPrice(b.Low)) return BadPriceText(routine, i, "low", b.Low);
    if ((fields & pfClose) && IsBadPrice(b.Close)) {
      return BadPriceText(routine, i, "close", b.Close);
    }
  }
  return {};
}

std::string CheckBytePeriod(int32_t period, std::string_view routine) {
  if (period >= 0 && period <= 255) return {};
  return std::string(routine) + "(): the period " + std::to_string(period) +
         " is outside 0..255\r\n";
}

std::string PriceSeries(const TPriceBarA& bars, int32_t period, uint8_t method, uint8_t code,
                        std::vector<double>& series) {
  series.clear();
  if (std::string err = CheckBytePeriod(period, "PriceSeries"); !err.empty()) return err;
  if (period > 1) {
    return method == 1 ? CalcEMA(bars, period, series) : CalcSMA(bars, period, 0, series);
  }
  // This mapping of codes differs from AppliedPrice's.
  static constexpr unsigned kFields[] = {pfClose, pfOpen, pfHigh, pfLow};
  if (code > 3) {
    series.assign(bars.size(), 0.0);
    return {};
  }
  if (std::string err = CheckPrices(bars, kFields[code], "PriceSeries"); !err.empty()) {
    return err;
  }
  series.resize(bars.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    const TPriceBar& b = bars[i];
    series[i] = code == 0 ? b.Close : code == 1 ? b.Open : code == 2 ? b.High : b.Low;
  }
  return {};
}

}  // namespace kes

#include "finance/price_chart/geo_data.h"

#include <cmath>
#include <optional>

namespace kes {
namespace {

// R / (high - low), 1 for a factor of at most 1e-12 in size. An empty stored range gives no
// finite factor: its levels are not mapped.
std::optional<double> LevelFactor(double r, double low, double high) {
  const double k = r / (high - low);
  if (!std::isfinite(k)) return std::nullopt;
  return std::fabs(k) <= 1e-12 ? 1 : k;
}

}  // namespace

void RescaleObjectLevels(TGeoData& data, double upper, double lower) {
  if (data.Rescaled || std::fabs(upper) + std::fabs(lower) <= 0.001) return;
  const double r = upper - lower;
  const std::optional<double> ka = LevelFactor(r, data.LowA, data.HighA);
  const std::optional<double> kb = LevelFactor(r, data.LowB, data.HighB);
  for (TGeoObject& o : data.Objects) {
    if (ka && o[4] != kUnsetLevel) o[4] = lower + (o[4] - data.LowA) * *ka;
    if (kb && o[5] != kUnsetLevel) o[5] = lower + (o[5] - data.LowB) * *kb;
  }
  data.Rescaled = true;
}

}  // namespace kes

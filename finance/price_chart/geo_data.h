// TGeoData: the chart objects of the price chart with the price ranges their levels were
// stored against, and the mapping of those levels onto the chart's price range.
#pragma once

#include <array>
#include <vector>

namespace kes {

// Six doubles: index 0 the object's time, 4 and 5 its two kinds of price level.
using TGeoObject = std::array<double, 6>;
inline constexpr double kUnsetLevel = -100000;

struct TGeoData {
  bool Rescaled = false;  // the levels were mapped onto a price range already
  // Price ranges against which the levels at index 4 (A) and 5 (B) were stored.
  double LowA = 0;
  double HighA = 0;
  double LowB = 0;
  double HighB = 0;
  std::vector<TGeoObject> Objects;
};

// Maps the set levels from LowA..HighA (index 4) and LowB..HighB (index 5) onto
// lower..upper, once per record: nothing when Rescaled is set or |upper| + |lower| <= 0.001.
// A kind whose stored range is empty keeps its levels.
void RescaleObjectLevels(TGeoData& data, double upper, double lower);

}  // namespace kes

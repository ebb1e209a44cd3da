// One fixed star of the fast chart's catalogue table: where it stood at the epoch 2000, how
// bright it is and how it is named.
#pragma once

#include <string_view>

namespace numeron {

// Right ascension and declination at the epoch 2000; the sign of a southern declination is on
// each of its parts (-0 degrees 30 minutes is 0, -30, 0).
struct TStarRow {
  double RAHours, RAMinutes, RASeconds;
  double DecDegrees, DecMinutes, DecSeconds;
  double Magnitude;              // visual
  std::string_view Name;         // for the sort by name
  std::string_view Designation;  // in the Swiss Ephemeris star file
};

inline double StarRA(const TStarRow& s) {  // degrees
  return 15 * (s.RAHours + s.RAMinutes / 60 + s.RASeconds / 3600);
}
inline double StarDec(const TStarRow& s) {  // degrees
  return s.DecDegrees + s.DecMinutes / 60 + s.DecSeconds / 3600;
}

}  // namespace numeron

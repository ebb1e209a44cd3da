// Nutation and the true obliquity of the ecliptic by the IAU 1980 theory.
#pragma once

namespace kes {

// The rows of the IAU 1980 table that are summed: the 31 largest, down to the one of
// -0.0015" in longitude and 0.0009" in obliquity. The rest add less than 0.01".
inline constexpr int kNutationRowsUsed = 31;

// At a date-time (Julian day - 2415018.5, taken as dynamical time): the nutation in
// longitude and the true obliquity of the ecliptic, both in degrees.
void Nutation(double& dPsi, double& trueObliquity, double value);

}  // namespace kes

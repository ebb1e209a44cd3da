// Apparent positions of the Sun (VSOP87D) and the Moon (Meeus' 60 + 60 term theory), the
// Moon's distance and age.
//
// Times are date-time values (Julian day - 2415018.5) taken as dynamical time as they stand:
// callers pass UT, so each position is that of a moment Delta T earlier (69 s in 2024, the
// Moon then stands about 38" behind its place at that UT).
#pragma once

namespace kes {

// Mean synodic month of the age and phase searches, days.
inline constexpr double kSynodicMonth = 29.530589;

struct TSunMoonPos {
  double Lon = 0;       // apparent ecliptic longitude of the date, degrees 0..360
  double Lat = 0;       // ecliptic latitude, degrees
  double Distance = 0;  // from the Earth's centre, km
  double RA = 0;        // right ascension, degrees -90..270: normalise before showing
  double Decl = 0;      // declination, degrees
};

void SunPosition(TSunMoonPos& pos, double value);
void MoonPosition(TSunMoonPos& pos, double value);

// The Earth-Moon distance of MoonPosition, km.
double MoonDistance(double value);

// Norm360(Moon - Sun) / 360 x kSynodicMonth: days since the new moon in mean measure,
// 0 <= age < 29.53.
double MoonAge(double value);
// MoonAge at a Julian day.
double MoonAgeAt(double jd);

}  // namespace kes

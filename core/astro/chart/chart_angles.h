// The moment's sidereal time and obliquity, and the two angles built on them: the Midheaven
// and the Ascendant. Formulas of the chart calculation itself, in mean sidereal time.
#pragma once

#include <cstdint>
#include <string>

namespace kes {

// Julian centuries from 1900 January 0.5 (JD 2415020) to jd.
double ChartCenturies(double jd);

// Radians: the mean obliquity of the ecliptic, linear in T (Julian centuries from 1900).
double ChartObliquity(double T);

// Radians, 0 <= x < 2 pi: the right ascension of the meridian (local mean sidereal time) at
// jd (UT) and T = ChartCenturies(jd), for an east longitude in degrees.
double ChartARMC(double jd, double T, double geoLon);

// Degrees, 0 <= x < 360, tropical: the Midheaven and the Ascendant for the sidereal time R
// and the obliquity eps (radians) at a latitude in degrees. Beyond the polar circles the
// Ascendant is the point of this formula, which may lie 180 degrees from the Swiss
// Ephemeris' choice.
double MidheavenOf(double R, double eps);
double AscendantOf(double R, double eps, double geoLat);

// Degrees: the obliquity of the ecliptic of a date (jd UT) from the Swiss Ephemeris, with
// and without nutation.
struct TObliquityOfDate {
  double True = 0;
  double Mean = 0;
};

// Asked with the ephemeris bits of flags, the chart's own flag word: a request with another
// ephemeris than the chart's bodies use can leave libswe unable to give the next asteroid.
// Empty on success, else the message, naming the caller's routine.
std::string ObliquityOfDate(double jd, int32_t flags, TObliquityOfDate& out);

}  // namespace kes

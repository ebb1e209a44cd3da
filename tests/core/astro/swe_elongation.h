// References for the Sun and Moon tests, from the Swiss Ephemeris files: the apparent
// elongation of the Moon from the Sun and the moments it takes a given value, in dynamical
// time (swe_calc).
#pragma once

namespace kes::test {

// Apparent geocentric ecliptic longitude, latitude and distance (km) of a body at a Julian
// day in dynamical time; flags are added to SEFLG_SWIEPH.
struct TSwePos {
  double Lon = 0, Lat = 0, DistanceKm = 0;
};
TSwePos SwePosition(int body, double jdTT, int flags = 0);

// Moon - Sun, degrees 0..360.
double SweElongation(double jdTT);
// The moment near jdTT when the elongation is angle (degrees), to about 0.01 s.
double SweElongationTime(double jdTT, double angle);

// Signed difference of two angles in degrees, -180..180.
double AngleDiff(double a, double b);

}  // namespace kes::test

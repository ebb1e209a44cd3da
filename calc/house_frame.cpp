#include "house_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numeron.h"
#include "small_math.h"

namespace numeron {
namespace {

constexpr double kPi = std::numbers::pi;

// The Vertex: the ecliptic meets the prime vertical 90 degrees from the longitude of the
// horizon's north point (its south point south of the equator), on either side; the Vertex
// is the western meeting point, whose hour angle lies between 0 and 180 degrees.
double VertexLongitude(double ramc, double obliquity, double geoLat) {
  // The north point of the horizon: right ascension of the lower meridian, declination the
  // colatitude (negated in the south, where the rule takes the south point).
  double lon = ramc + kPi;
  double lat = kPi / 2 - std::fabs(geoLat);
  if (geoLat < 0) lat = -lat;
  numCoorXform(&lon, &lat, -obliquity);  // equatorial to ecliptic
  double v = lon + kPi / 2;
  const double raV = std::atan2(std::sin(v) * std::cos(obliquity), std::cos(v));
  if (std::sin(ramc - raV) <= 0) v += kPi;  // the eastern point: take its opposite
  return v;
}

// Radians: the Ascendant of the formula, and whether it had to be turned. Beyond the polar
// circle the formula gives the setting point of the ecliptic for some sidereal times; the
// Ascendant is the point rising on the eastern horizon, whose hour angle lies between -180
// and 0 degrees.
double AscendantOf(double ramc, double obliquity, double geoLat, bool& turned) {
  const double sinE = std::sin(obliquity), cosE = std::cos(obliquity);
  double asc = Angle(-std::sin(ramc) * cosE - std::tan(geoLat) * sinE, std::cos(ramc));
  turned = false;
  if (BeyondPolarLimit(geoLat * kRadToDeg, obliquity)) {
    const double ra = std::atan2(std::sin(asc) * cosE, std::cos(asc));
    if (std::sin(ramc - ra) > 0) {
      asc += kPi;
      turned = true;
    }
  }
  return asc;
}

}  // namespace

double FrameObliquity(double T) {
  return (23.452294 - 0.0130125 * T) * kDegToRad;
}

double FrameRAMC(double T, double hoursUT, double geoLon) {
  const double hours = 6.6460656 + 2400.0513 * T + 0.0000258 * T * T + hoursUT;
  return Reduce360(hours * 15 + geoLon) * kDegToRad;
}

TChartFrame MakeFrame(double ramc, double obliquity, double geoLat, double offset) {
  TChartFrame f;
  f.RAMC = ramc;
  f.Obliquity = obliquity;
  f.GeoLat = std::clamp(geoLat, -kMaxFrameLatitude, kMaxFrameLatitude) * kDegToRad;
  f.AyanOffset = offset;
  const double sinR = std::sin(ramc), cosR = std::cos(ramc);
  const double cosE = std::cos(obliquity);
  f.MC = Reduce360(Angle(cosR * cosE, sinR) * kRadToDeg + offset);
  f.Asc = Reduce360(AscendantOf(ramc, obliquity, f.GeoLat, f.AscTurned) * kRadToDeg + offset);
  f.Vertex = Reduce360(VertexLongitude(ramc, obliquity, f.GeoLat) * kRadToDeg + offset);
  f.EastPoint = Reduce360(Angle(-sinR * cosE, cosR) * kRadToDeg + offset);
  return f;
}

}  // namespace numeron

#include "core/astro/theory/own_positions.h"

#include <cmath>
#include <vector>

#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/sphere_math.h"
#include "core/astro/theory/orbit_elements.h"
#include "core/astro/theory/outer_perturbations.h"
#include "core/model/base/checked.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/helio_coords.h"

namespace kes {
namespace {

constexpr double kLightDaysPerAU = 0.0057756;  // light time of one astronomical unit, days

struct TPolar {
  double Lon = 0;    // degrees, 0..360, AyanOffset added
  double Lat = 0;    // degrees, -90..90
  double Speed = 0;  // radians per day
};

// Rate of the longitude of (x, y) moving with (vx, vy), radians per day.
double LongitudeRate(double x, double y, double vx, double vy) {
  return (x * vy - y * vx) / (x * x + y * y);
}

// Longitude and latitude of a rectangular point; lightTime (degrees) is subtracted.
void ToPolar(TPolar& p, double x, double y, double z, double ayanOffset, double lightTime) {
  double angle = 0, r = 0;
  RectToPolar(angle, r, x, y);
  p.Lon = Norm360(angle * kRadToDeg + ayanOffset - lightTime);
  double lat = 0, rz = 0;
  RectToPolar(lat, rz, r, z);
  lat *= kRadToDeg;
  while (lat > 90) lat -= 180;
  while (lat < -90) lat += 180;
  p.Lat = lat;
}

}  // namespace

TOrbitState KeplerOrbit(int obj, double T) {
  TOrbitElements c{};
  GetOrbitElements(c, obj);
  return formulas::KeplerOrbit(c, T);
}

void CalcOwnPositions(TAstroChart& chart) {
  const double T = chart.T;
  const double off = chart.AyanOffset;
  const int centre =
      static_cast<int>(CheckedIndex(chart.Centre, kHelioObjectCount, "CalcOwnPositions"));
  const bool geocentric = centre == obEarth;
  const bool heliocentric = centre == obSun;

  // Object 1 stands for the Earth's orbit in the first pass, for the Sun afterwards.
  std::vector<int> objects = {obSun};
  for (int i = obMercury; i <= obVesta; ++i) {
    if (IsObjOn(chart, i)) objects.push_back(i);
  }
  if (chart.Uranian) {
    for (int i = obCupido; i <= obPoseidon; ++i) {
      if (IsObjOn(chart, i)) objects.push_back(i);
    }
  }

  // Objects this chart does not compute keep no coordinates of an earlier one.
  HelioX.fill(0), HelioY.fill(0), HelioZ.fill(0);
  std::array<double, kHelioObjectCount> vx{}, vy{};
  TPolar p;
  for (const int i : objects) {
    TOrbitState s = KeplerOrbit(i, T);
    if (i >= kFirstPerturbedObject && i <= kLastPerturbedObject) {
      OuterPerturbations(i, s.X, s.Y, s.Z, T);
    }
    HelioX[i] = s.X, HelioY[i] = s.Y, HelioZ[i] = s.Z;
    vx[i] = s.VX, vy[i] = s.VY;
    ToPolar(p, s.X, s.Y, s.Z, off, 0);
    chart.ObjLon[i] = p.Lon;
    chart.ObjLat[i] = (i == obSun && heliocentric) ? 0 : p.Lat;
    chart.ObjSpeed[i] = LongitudeRate(s.X, s.Y, s.VX, s.VY);
  }

  // The Earth takes over what was computed for its orbit; the Sun stands still at the origin.
  chart.ObjLon[obEarth] = chart.ObjLon[obSun];
  chart.ObjLat[obEarth] = chart.ObjLat[obSun];
  chart.ObjSpeed[obEarth] = chart.ObjSpeed[obSun];
  HelioX[obEarth] = HelioX[obSun], HelioY[obEarth] = HelioY[obSun], HelioZ[obEarth] = HelioZ[obSun];
  vx[obEarth] = vx[obSun], vy[obEarth] = vy[obSun];
  HelioX[obSun] = HelioY[obSun] = HelioZ[obSun] = 0;
  vx[obSun] = vy[obSun] = 0;
  chart.ObjLon[obSun] = chart.ObjLat[obSun] = chart.ObjSpeed[obSun] = 0;

  const double cx = HelioX[centre], cy = HelioY[centre], cz = HelioZ[centre];
  const auto moveToCentre = [&](int i) {
    if (i != centre) HelioX[i] -= cx, HelioY[i] -= cy, HelioZ[i] -= cz;
  };
  moveToCentre(obEarth);
  for (const int i : objects) moveToCentre(i);

  for (const int i : objects) {
    if (i == centre) continue;
    const double x = HelioX[i], y = HelioY[i], z = HelioZ[i];
    const double speed = LongitudeRate(x, y, vx[i] - vx[centre], vy[i] - vy[centre]);
    const double lightTime =
        geocentric ? speed * kRadToDeg * std::sqrt(x * x + y * y + z * z) * kLightDaysPerAU : 0;
    ToPolar(p, x, y, z, off, lightTime);
    chart.ObjLon[i] = p.Lon;
    chart.ObjLat[i] = p.Lat;
    chart.ObjSpeed[i] = speed;
  }

  HelioX[centre] = HelioY[centre] = HelioZ[centre] = 0;
  if (IsObjOn(chart, obLilith)) {
    // The apogee comes tropical from the library; the chart's offset makes it sidereal like
    // every other point of this theory.
    const swe::TPosition apogee =
        swe::CalcUT(chart.JD, swe::kMeanApogee, swe::kFlagMoshier | swe::kFlagSpeed);
    if (apogee.Ok()) chart.ObjLon[obLilith] = Norm360(apogee.X[0] + off);
  }
  if (IsObjOn(chart, obGalCenter)) chart.ObjLon[obGalCenter] = GalacticCenter;
}

}  // namespace kes

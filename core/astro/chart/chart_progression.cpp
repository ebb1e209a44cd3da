#include "core/astro/chart/chart_progression.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/astro/chart/chart_angles.h"
#include "core/astro/chart/chart_equatorial.h"
#include "core/astro/houses/house_polar.h"
#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/math/angle_math.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/text/number_text.h"
#include "numeron.h"

namespace kes {
namespace {

// Objects that directions move: the bodies, the derived points, the cusps, the Uranian points.
constexpr int kLastDirected = obPoseidon;

double RightAscension(double lon, double eps) {
  return EclipticToEquator(lon, 0, eps).RA;
}

void StoreCusps(TAstroChart& chart, const std::array<double, 13>& cusps) {
  for (int h = 1; h <= 12; ++h) chart.Cusps[h] = chart.ObjLon[CuspObject(h)] = cusps[h];
}

}  // namespace

std::string ProgressedHouses(TAstroChart& chart, const TAstroChart& natal, double solarArc,
                             double epsN) {
  if (!ProgressedHouseSystems.Contains(chart.HouseSystem)) chart.HouseSystem = hsPlacidus;
  const double days = std::fabs(chart.JD - chart.NatalJD);
  // The natal MC carries the natal offset; sidereal time belongs to the tropical point.
  const double natalMC = natal.MC - natal.AyanOffset;
  double ra = 0;
  switch (chart.MCMethod) {
    case mmMeanSun:
      ra = RightAscension(natalMC + kMeanSunRate * days, epsN);
      break;
    case mmSolarArc:
      ra = RightAscension(natalMC + solarArc, epsN);
      break;
    case mmNaibodRA:
      ra = Norm360(RightAscension(natalMC, epsN) + kMeanSunRate * days);
      break;
    default:
      return "ProgressedHouses(): MC method " + std::to_string(chart.MCMethod) +
             " is outside 0..3; houses of the moment kept\r\n";
  }

  const swe::THouses placidus = swe::HousesArmc(ra, chart.GeoLat, epsN, 'P');
  const double R = ra * kDegToRad, eps = epsN * kDegToRad, off = chart.AyanOffset;
  chart.Asc = Norm360(AscendantOf(R, eps, chart.GeoLat) + off);
  chart.MC = Norm360(MidheavenOf(R, eps) + off);

  std::string messages;
  const bool polar = BeyondPolarLimit(chart.GeoLat, eps);
  if (!placidus.Ok && !polar) {
    messages = "ProgressedHouses(): no Placidus cusps at latitude " + FloatToStrDot(chart.GeoLat) +
               "; Equal (Asc) used\r\n";
  }
  // A chart already in Equal (Asc) was told so by its own houses, or asked for them.
  if (polar && chart.HouseSystem != hsEqualAsc) {
    messages = PolarFallbackMessage("ProgressedHouses", hsPlacidus, chart.GeoLat);
  }
  // Where semi-arcs fail, Placidus gives way to Equal (Asc) as in the natal chart.
  const bool equal = !placidus.Ok || polar;
  if (equal) chart.HouseSystem = hsEqualAsc;
  std::array<double, 13> cusps{};
  for (int h = 1; h <= 12; ++h) {
    cusps[h] = equal ? Norm360(chart.Asc + 30.0 * (h - 1)) : Norm360(placidus.Cusps[h] + off);
  }
  StoreCusps(chart, cusps);
  return messages;
}

std::string DirectChart(TAstroChart& chart, int32_t flags) {
  const double k = (chart.TargetJD - chart.NatalJD) / kTropicalYearDays;
  if (!std::isfinite(k)) {
    return "DirectChart(): the target or the natal moment is not a number; no direction\r\n";
  }
  if (chart.ChartKind == ckDirDegYear) {
    for (int i = 0; i <= kLastDirected; ++i) {
      chart.ObjLon[i] = Norm360(chart.ObjLon[i] + k);
      chart.ObjSpeed[i] = 1.0;
    }
  } else if (chart.ChartKind == ckDirSolarArc) {
    // The directed Sun in the chart's own coordinates and zodiac, like the chart's Sun.
    TPlanetRec sun{};
    sun.Body = obSun;
    sun.JD = chart.JD + k;
    sun.Flags = flags;
    TAyanamsaRec ayan = chart.Ayanamsa;
    TShortString err{};
    CalcPlanet(&err, &sun, &ayan);
    if (err.Text[0] != 0) {
      return "DirectChart(): " +
             std::string(reinterpret_cast<const char*>(err.Text + 1), err.Text[0]) +
             " : Sun; no direction\r\n";
    }
    const double arc = sun.Lon - chart.ObjLon[obSun];
    const double latArc = sun.Lat - chart.ObjLat[obSun];
    for (int i = 0; i <= kLastDirected; ++i) {
      chart.ObjLon[i] = Norm360(chart.ObjLon[i] + arc);
      chart.ObjLat[i] = std::clamp(chart.ObjLat[i] + latArc, -90.0, 90.0);
      chart.ObjSpeed[i] = sun.Speed;
    }
  } else {
    return {};
  }
  for (int h = 1; h <= 12; ++h) chart.Cusps[h] = chart.ObjLon[CuspObject(h)];
  // The chart's angles are its directed ones, as its points and cusps are.
  chart.Asc = chart.ObjLon[obAsc];
  chart.MC = chart.ObjLon[obMC];
  return {};
}

}  // namespace kes

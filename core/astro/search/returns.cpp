#include "core/astro/search/returns.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/search/time_search.h"
#include "core/astro/time/date_time.h"
#include "core/model/base/const_table.h"
#include "core/model/chart/objects.h"
#include "core/model/names/object_tables.h"
#include "core/model/text/number_text.h"

namespace kes {
namespace {

// Upper bounds of the geocentric speeds of Mercury to Pluto, degrees per day, with a margin
// over the greatest speeds they reach (2.2, 1.26, 0.79, 0.24, 0.13, 0.063, 0.038, 0.041).
inline constexpr auto kGreatestSpeeds = MakeConstTable<double>(
    "GreatestSpeeds", std::to_array<double>({2.5, 1.5, 1.0, 0.3, 0.15, 0.08, 0.05, 0.05}));

// Steps shorter than this once the planet is near: a retrograde loop that crosses the
// longitude twice within it is not seen.
constexpr double kNearStepDays = 1.0;
constexpr double kYearDays = 365.25;

// The Moon against the Sun: its least speed less the Sun's greatest, its greatest less the
// Sun's least.
constexpr TRateBounds kElongationRates{10.0, 15.0};
// Less than a synodic month at the greatest rate, so the next return cannot be passed.
constexpr double kAfterPhaseReturn = 24;

std::string WithText(const char* what, const std::string& serr) {
  std::string text = std::string("CalcPlanetReturn(): ") + what;
  if (!serr.empty()) text += ": " + serr;
  return text + "\r\n";
}

// The Sun and the Moon by libswe's own crossing searches.
std::string LuminaryReturn(int planet, double natal, double from, double limit, double& moment) {
  const swe::TMoment found = planet == obSun ? swe::SolCrossUT(natal, from, swe::kFlagFiles)
                                             : swe::MoonCrossUT(natal, from, swe::kFlagFiles);
  const double r = found.JD;
  if (!found.Ok() || r < from - kSearchTimeTolerance) {
    return WithText("the return search failed", found.Text);
  }
  if (r > limit) return WithText("no return within the period and a year", "");
  moment = std::max(r, from);
  return {};
}

// Mercury to Pluto: from the first moment the planet can reach the longitude, at most a day
// at a time once near, to the first change of side, then refined.
std::string PlanetReturn(int planet, double natal, double from, double limit, double& moment) {
  const TAngleAt lon = BodyLongitude(planet);
  const double greatest = kGreatestSpeeds[planet - obMercury];
  double t = from, angle = 0, rate = 0;
  if (!lon(t, angle, rate)) return WithText("no position of the planet", "");
  double diff = Wrap180(angle - natal);
  while (t <= limit) {
    if (diff == 0) {
      moment = t;
      return {};
    }
    const double step = std::max(std::fabs(diff) / greatest, kNearStepDays);
    const double next = t + step;
    if (!lon(next, angle, rate)) return WithText("no position of the planet", "");
    const double nextDiff = Wrap180(angle - natal);
    const bool crossed = (nextDiff < 0) != (diff < 0) || nextDiff == 0;
    if (crossed && std::fabs(diff) < 90 && std::fabs(nextDiff) < 90) {
      const auto r = SolveBracketed(lon, natal, t, next);
      if (!r) return WithText("the return could not be refined", "");
      moment = *r;
      return {};
    }
    t = next;
    diff = nextDiff;
  }
  return WithText("no return within the period and a year", "");
}

}  // namespace

std::string CalcPlanetReturn(int planet, TAstroChartStatic& stored) {
  if (planet < obSun || planet > obPluto) {
    return "CalcPlanetReturn(): planet " + std::to_string(planet) + " is outside 1..10\r\n";
  }
  const double natalJD = stored.NatalJD;
  const double target = stored.TargetJD;
  if (!std::isfinite(natalJD) || !std::isfinite(target)) {
    return "CalcPlanetReturn(): the natal or target moment is not a number\r\n";
  }
  const swe::TPosition natalPosition =
      swe::CalcUT(natalJD, swe::kSun + (planet - obSun), swe::kFlagFiles);
  if (!natalPosition.Ok()) return WithText("no natal position", natalPosition.Text);
  const double natal = natalPosition.X[0];
  const double from = std::max(target, natalJD);
  const double limit = from + OrbitalPeriod(planet) + kYearDays;
  double moment = 0;
  const std::string error = planet <= obMoon ? LuminaryReturn(planet, natal, from, limit, moment)
                                             : PlanetReturn(planet, natal, from, limit, moment);
  if (error.empty()) stored.JD = moment;
  return error;
}

std::string FindPhaseReturns(std::vector<double>& moments, double startJD, double endJD,
                             double natalSun, double natalMoon) {
  moments.clear();
  if (!std::isfinite(startJD) || !std::isfinite(endJD) || !std::isfinite(natalSun) ||
      !std::isfinite(natalMoon)) {
    return "FindPhaseReturns(): a moment or longitude is not a number\r\n";
  }
  const double natal = Norm360(natalMoon - natalSun);
  const TAngleAt elongation = BodyElongation(obMoon, obSun, kSearchFlagsMoshier);
  double t = startJD;
  while (t <= endJD) {
    const auto r = NextCrossing(elongation, t, natal, kElongationRates);
    if (!r) return "FindPhaseReturns(): the search failed after " + FloatToStrDot(t) + "\r\n";
    if (*r > endJD) break;
    moments.push_back(JDToDateTime(*r));
    t = *r + kAfterPhaseReturn;
  }
  return {};
}

}  // namespace kes

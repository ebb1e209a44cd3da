#include "core/astro/search/void_of_course.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/astro/math/angle_math.h"
#include "core/astro/math/zodiac.h"
#include "core/astro/search/time_search.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/model/text/language.h"

namespace kes {
namespace {

// The Moon against a planet: its least speed less Mercury's greatest, its greatest plus
// Mercury's fastest retrograde motion.
constexpr TRateBounds kMoonPlanetRates{9.0, 17.5};

// The Moon - planet elongations of the five major aspects, with their kinds, ascending.
struct TMajorAspect {
  double Elongation;
  uint8_t Kind;
};
constexpr std::array<TMajorAspect, 8> kMajorAspects{
    {{0, 0}, {60, 4}, {90, 2}, {120, 3}, {180, 1}, {240, 3}, {270, 2}, {300, 4}}};

struct TLastAspect {
  double Moment = 0;
  uint8_t Planet = 0;
  uint8_t Kind = 0;
};

// The Moon's last exact major aspect with any of the planets Sun..lastPlanet at or before t.
// Against each planet the elongation always grows, so its last aspect is the last crossing
// of the aspect elongation just below the present one, which lies between past / Min and
// past / Max days back (past = the degrees since it). Planets are taken nearest first, and
// one whose aspect cannot be later than the latest found is not refined.
std::optional<TLastAspect> LastAspect(int lastPlanet, double t) {
  const auto moon = SearchBodyState(t, obMoon);
  if (!moon) return std::nullopt;
  struct TCandidate {
    double Past;  // degrees since the last aspect elongation
    TMajorAspect Aspect;
    int Planet;
  };
  std::vector<TCandidate> candidates;
  for (int p = obSun; p <= lastPlanet; ++p) {
    if (p == obMoon) continue;
    const auto planet = SearchBodyState(t, p);
    if (!planet) return std::nullopt;
    const double now = Norm360(moon->Lon - planet->Lon);
    TMajorAspect below = kMajorAspects.front();
    for (const TMajorAspect& a : kMajorAspects) {
      if (a.Elongation <= now) below = a;
    }
    candidates.push_back({now - below.Elongation, below, p});
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const TCandidate& a, const TCandidate& b) { return a.Past < b.Past; });

  std::optional<TLastAspect> last;
  for (const TCandidate& c : candidates) {
    if (last && t - c.Past / kMoonPlanetRates.Max < last->Moment) break;
    const double lo = t - c.Past / kMoonPlanetRates.Min - kSearchTimeTolerance;
    const auto moment =
        c.Past == 0 ? std::optional<double>(t)
                    : SolveBracketed(BodyElongation(obMoon, c.Planet), c.Aspect.Elongation, lo, t);
    if (!moment) return std::nullopt;
    if (!last || *moment > last->Moment) {
      last = TLastAspect{*moment, static_cast<uint8_t>(c.Planet), c.Aspect.Kind};
    }
  }
  return last;
}

// Days within which two searches name the same ingress (the Moon takes over two days a sign).
constexpr double kSameIngress = 0.5;

int SignOfBoundary(double boundary) {
  return static_cast<int>(std::floor(Norm360(boundary) / 30 + 1e-9)) % 12 + 1;
}

}  // namespace

std::string MoonIngresses(TIngresA& list, const TAyanamsaRec* ayan, double jd) {
  list.clear();
  if (!std::isfinite(jd)) return "MoonIngresses(): the moment is not a number\r\n";
  double offset = 0;
  if (ayan != nullptr && ayan->Mode != 0) {
    TAyanamsaRec rec = *ayan;
    offset = GetAyanVal(&rec);
    if (!std::isfinite(offset)) {
      return "MoonIngresses(): sidereal mode " + std::to_string(ayan->Mode) + " is unknown\r\n";
    }
  }
  const double monthStart = SetHoursOfJD(SetDayOfJD(1, jd), 0);
  const double monthEnd = monthStart + DaysInMonthJD(monthStart + 1);
  const TAngleAt moon = BodyLongitude(obMoon, kSearchFlagsFiles, offset);

  double t = monthStart - 3;
  double lon = 0, speed = 0;
  if (!moon(t, lon, speed)) return "MoonIngresses(): no position of the Moon\r\n";
  double boundary = (std::floor(Norm360(lon) / 30) + 1) * 30;
  for (;;) {
    const auto ingress = NextCrossing(moon, t, boundary, kMoonRates);
    if (!ingress) {
      return "MoonIngresses(): the ingress after " +
             FormatJD("oo-dd-yyyy hh:mm", lngEnglish, false, t) + " UT was not found\r\n";
    }
    if (*ingress > monthEnd) return {};
    list.push_back({obMoon, SignOfBoundary(boundary), *ingress});
    t = *ingress;
    boundary += 30;
  }
}

namespace {

// The periods of the ingresses of the search of one UT month (from three days before it) that
// keep accepts, appended in order.
std::string MonthPeriods(int year, int month, uint8_t ayanMode, uint8_t sevenPlanets,
                         const std::function<bool(double)>& keep,
                         std::vector<TVOCPeriod>& periods) {
  const double s0 = JulDay(1, month, year, 0);
  TAyanamsaRec ayan{};
  ayan.Mode = ayanMode;
  ayan.JD = s0;
  TIngresA ingresses;
  const std::string error = MoonIngresses(ingresses, ayanMode != 0 ? &ayan : nullptr, s0);
  if (!error.empty()) return "CalcVOCMoon(): " + error;

  double offset = 0;
  if (ayanMode != 0) offset = GetAyanVal(&ayan);
  const int lastPlanet = sevenPlanets ? obSaturn : obPluto;

  for (const TIngres& ingress : ingresses) {
    if (!keep(ingress.Moment)) continue;
    TVOCPeriod period;
    period.End = ingress.Moment;
    period.SignEntered = static_cast<uint8_t>(ingress.Sign);

    const std::optional<TLastAspect> last = LastAspect(lastPlanet, ingress.Moment);
    const auto moonAt = last ? SearchBodyState(last->Moment, obMoon) : std::nullopt;
    if (!last || !moonAt) {
      const double t = ingress.Moment - 1.0 / 24;
      period.Start = period.End;
      period.Error = "CalcVOCMoon:ExactAspAng() error at " +
                     FormatJD("oo-dd-yyyy hh:mm", lngEnglish, false, t);
    } else {
      period.Start = last->Moment;
      period.Planet = last->Planet;
      period.Kind = last->Kind;
      period.MoonLon = Norm360(moonAt->Lon - offset);
      period.MoonSign = SignOf(period.MoonLon);
    }
    periods.push_back(period);
  }
  return {};
}

}  // namespace

std::string CalcVOCMoon(TVOC& voc) {
  voc.Periods.clear();
  if (voc.Month < 1 || voc.Month > 12) {
    return "CalcVOCMoon(): month " + std::to_string(voc.Month) + " is outside 1..12\r\n";
  }
  const int month = voc.Month;
  return MonthPeriods(
      voc.Year, month, voc.AyanMode, voc.SevenPlanets,
      [month](double moment) { return MonthOfJD(moment) == month; }, voc.Periods);
}

std::string CalcVOCPeriods(double from, double to, uint8_t ayanMode, uint8_t sevenPlanets,
                           std::vector<TVOCPeriod>& periods) {
  periods.clear();
  if (!std::isfinite(from) || !std::isfinite(to)) {
    return "CalcVOCPeriods(): the span is not a number\r\n";
  }
  // The searches of consecutive months overlap by three days: an ingress is taken from the
  // first search that finds it, so that no month's end (in any calendar) drops one.
  double last = -std::numeric_limits<double>::infinity();
  const auto keep = [&](double moment) {
    if (moment < from || moment >= to || moment < last + kSameIngress) return false;
    last = moment;
    return true;
  };
  int year = YearOfJD(from), month = MonthOfJD(from);
  // Before the calendar reform JulDay's month begins days after the proleptic Gregorian one:
  // then the search of the month before finds the first ingresses.
  if (JulDay(1, month, year, 0) - 3 > from && --month < 1) {
    month = 12;
    --year;
  }
  while (JulDay(1, month, year, 0) - 3 < to) {
    const std::string error = MonthPeriods(year, month, ayanMode, sevenPlanets, keep, periods);
    if (!error.empty()) return error;
    IncMonth12(year, month);
  }
  return {};
}

}  // namespace kes

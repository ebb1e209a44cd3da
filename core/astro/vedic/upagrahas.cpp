#include "core/astro/vedic/upagrahas.h"

#include <algorithm>
#include <cmath>

#include "core/astro/chart/moment_ascendant.h"
#include "core/astro/chart/rise_set.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/time/calendar.h"
#include "core/model/chart/objects.h"
#include "core/model/names/vedic_constants.h"

namespace kes {
namespace {

// The library searches forward only, about a day at a time: the search for the last event
// before a moment starts this many days earlier and steps on.
constexpr double kLookBackDays = 1.5;
// From one event to the start of the search for the next of its kind (they are hours apart).
constexpr double kPastEventDays = 0.01;
constexpr int kMaxSearches = 6;

struct TLastAndNext {
  double Last = kNoRiseSet;
  double Next = kNoRiseSet;
  std::string Message;
};

// The last event of a kind before jd and the first one after it.
TLastAndNext LastAndNext(const TAstroChart& chart, int32_t code, double jd) {
  TLastAndNext r;
  double t = jd - kLookBackDays;
  for (int i = 0; i < kMaxSearches; ++i) {
    const TRiseSetSearch s = FindRiseSet(chart, obSun, code, t);
    if (s.Result == -1) {
      r.Message = s.Message;
      break;
    }
    if (s.Result == -2) {  // none within a day of t
      if (t >= jd) break;
      t = std::min(t + 1, jd);
    } else if (s.JD < jd) {
      r.Last = s.JD;
      t = s.JD + kPastEventDays;
    } else {
      r.Next = s.JD;
      break;
    }
  }
  return r;
}

// The Sun's setting that the rising-and-setting step gives as SetJD for the local civil day
// before the chart's; kNoRiseSet when there is none or the place is not usable (FindVedicDay
// says why).
double SetOfTheDayBefore(const TAstroChart& chart) {
  if (!RiseSetUsable(chart)) return kNoRiseSet;
  return FindRiseSet(chart, obSun, RiseSetModifier(chart) + reSet, LocalDayStartUT(chart) - 1).JD;
}

}  // namespace

TVedicDay FindVedicDay(const TAstroChart& chart) {
  TVedicDay day;
  if (!RiseSetUsable(chart)) {
    day.Message = "the moment, zone or place is not usable";
    return day;
  }
  const int32_t modifier = RiseSetModifier(chart);
  const TLastAndNext rises = LastAndNext(chart, modifier + reRise, chart.JD);
  const TLastAndNext sets = LastAndNext(chart, modifier + reSet, chart.JD);
  day.LastRise = rises.Last;
  day.NextRise = rises.Next;
  day.LastSet = sets.Last;
  day.NextSet = sets.Next;
  day.Message = rises.Message.empty() ? sets.Message : rises.Message;
  // A setting not found in the look-back lies before the rising that was found.
  day.ByDay =
      IsRiseSetTime(day.LastRise) && (!IsRiseSetTime(day.LastSet) || day.LastRise > day.LastSet);
  // The weekday always comes from the last rising.
  day.Found = day.Message.empty() && IsRiseSetTime(day.LastRise) &&
              (day.ByDay ? IsRiseSetTime(day.NextSet)
                         : IsRiseSetTime(day.LastSet) && IsRiseSetTime(day.NextRise));
  return day;
}

std::string CalcUpagrahas(TAstroChart& chart) {
  const double L = chart.ObjLon[obSun];
  const double dhuma = Norm360(L + 400.0 / 3);
  const double vyatipata = Norm360(360 - dhuma);
  const double parivesha = Norm360(vyatipata + 180);
  const double chapa = Norm360(360 - parivesha);
  chart.ObjLon[33] = dhuma;
  chart.ObjLon[34] = vyatipata;
  chart.ObjLon[35] = parivesha;
  chart.ObjLon[36] = chapa;
  chart.ObjLon[37] = Norm360(chapa + 50.0 / 3);
  return CalcTimeUpagrahas(chart);
}

std::string CalcTimeUpagrahas(TAstroChart& chart) {
  const TVedicDay day = FindVedicDay(chart);
  chart.PrevSetJD[obSun] = SetOfTheDayBefore(chart);
  if (!day.Message.empty()) {
    return "CalcTimeUpagrahas(): " + day.Message + "; Gulika to Mandi not computed\r\n";
  }
  if (!day.Found) {
    return "CalcTimeUpagrahas(): the Sun does not both rise and set around the moment at this "
           "place (polar day or night); Gulika to Mandi not computed\r\n";
  }

  const double base = day.ByDay ? day.LastRise : day.LastSet;
  const double part = ((day.ByDay ? day.NextSet : day.NextRise) - base) / 8;  // days
  const double zone = (chart.ZoneHours + chart.DSTHours) / 24;
  const int weekday = DayOfWeekJD(2, day.LastRise + zone);  // 1 Sunday .. 7 Saturday
  const TPartLords& lords = (day.ByDay ? DayPartLords : NightPartLords)[weekday - 1];
  for (int u = kFirstTimeUpagraha; u <= obLastUpagraha; ++u) {
    const uint8_t lord = TimeUpagrahaLords[u - kFirstTimeUpagraha];
    const auto at = std::find(lords.begin(), lords.begin() + 7, lord);
    if (at == lords.begin() + 7) continue;  // the lord rules the eighth part: no point
    // Gulika marks the start of its part, the others its middle.
    const double moment = base + (at - lords.begin()) * part + (u == 38 ? 0 : part / 2);
    TAyanamsaRec ayan = chart.Ayanamsa;  // keeps the chart's record at the chart's moment
    double lon = SiderealAscendant(&ayan, moment, chart.GeoLat, chart.GeoLon);
    if (!std::isfinite(lon)) lon = AscendantAt(moment, chart.GeoLat, chart.GeoLon, 0);
    chart.ObjLon[u] = lon;
  }
  return {};
}

}  // namespace kes

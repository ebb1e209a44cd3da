#include "core/astro/work_list/chart_date.h"

#include <cmath>

#include "core/astro/chart/progressed_moment.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/stored/astro_chart_static.h"

namespace kes {

TEntryZoneLookup EntryZoneLookup = nullptr;

namespace {

bool InDateRange(double jd) {
  return jd >= kFirstChartDateJD && jd <= kLastChartDateJD;
}

double ZoneDays(const TAstroChartStatic& e) {
  return (e.ZoneHours + e.DSTHours) / 24;
}

// Progressions and directions move by their target date, alone and as a ring alike.
bool MovesByTarget(uint8_t kind) {
  return kind >= ckProgDayYear && kind <= ckDirSolarArc;
}

// The zone of the entry's place at jd, when the program knows it.
std::optional<TZoneOffset> ZoneAt(const TAstroChartStatic& e, double jd, bool local) {
  return EntryZoneLookup != nullptr ? EntryZoneLookup(e, jd, local) : std::nullopt;
}

void TakeZone(TAstroChartStatic& e, const TZoneOffset& zone) {
  e.ZoneHours = zone.ZoneHours;
  e.DSTHours = zone.DSTHours;
}

// The target date of a progression or direction, with the moment it is cast for: a
// progression's progressed moment; a direction's natal moment, from which its positions are
// directed by the arc of the years to the target (a direction cast at another moment would
// be directed twice).
void SetTarget(TAstroChartStatic& e, double target) {
  e.TargetJD = target;
  const double natal = e.NatalJD;
  if (e.ChartKind <= ckProgMonthYear) {
    e.JD = ProgressedJD(e.ChartKind, target, natal);
  } else if (std::isfinite(natal) && natal != 0) {
    e.JD = natal;
  }
  e.LocalJD = e.JD + ZoneDays(e);
}

// The moment moved by days (UT); shown on the clock of the new date where the place's zone
// is known.
void MoveMoment(TAstroChartStatic& e, double days) {
  e.JD = e.JD + days;
  if (const std::optional<TZoneOffset> zone = ZoneAt(e, e.JD, false)) {
    TakeZone(e, *zone);
    e.LocalJD = e.JD + ZoneDays(e);
  } else {
    e.LocalJD = e.LocalJD + days;
  }
}

// The moment typed on the place's clock: UT by the zone in force at that local time.
void SetLocalMoment(TAstroChartStatic& e, double localJD) {
  if (const std::optional<TZoneOffset> zone = ZoneAt(e, localJD, true)) TakeZone(e, *zone);
  e.LocalJD = localJD;
  e.JD = localJD - ZoneDays(e);
}

}  // namespace

double TimeStepDays(int i) {
  return i >= 0 && i < kTimeStepCount ? kTimeStepDays[static_cast<size_t>(i)] : 0.0;
}

std::optional<size_t> StepWorkChartDate(size_t i, double days) {
  const std::optional<size_t> dated = DateEntryOf(i);
  if (!dated) return std::nullopt;
  TAstroChartStatic& e = WorkList[*dated];
  const bool ring = *dated != i;
  if (MovesByTarget(e.ChartKind)) {
    const double target = e.TargetJD + days;
    if (!InDateRange(target)) return std::nullopt;
    SetTarget(e, target);
    return dated;
  }
  if (ring || e.ChartKind == ckNatal) {
    if (!InDateRange(e.JD + days)) return std::nullopt;
    MoveMoment(e, days);
    return dated;
  }
  return std::nullopt;
}

bool SettleZoneOfMoment(size_t i) {
  if (i >= WorkList.size()) return false;
  TAstroChartStatic& e = WorkList[i];
  if (e.GroupFlag != 0 || (e.ChartKind != ckTransit && e.ChartKind != ckReturn)) return false;
  const std::optional<TZoneOffset> zone = ZoneAt(e, e.JD, false);
  if (!zone) return false;
  const double local = e.JD + (zone->ZoneHours + zone->DSTHours) / 24;
  if (zone->ZoneHours == e.ZoneHours && zone->DSTHours == e.DSTHours && local == e.LocalJD) {
    return false;
  }
  TakeZone(e, *zone);
  e.LocalJD = local;
  e.Calculated = 0;  // its risings and settings are given on that clock
  return true;
}

bool SettleDirectionMoment(size_t i) {
  if (i >= WorkList.size()) return false;
  TAstroChartStatic& e = WorkList[i];
  if (e.GroupFlag != 0 || (e.ChartKind != ckDirDegYear && e.ChartKind != ckDirSolarArc)) {
    return false;
  }
  const double natal = e.NatalJD;
  if (!std::isfinite(natal) || natal == 0 || e.JD == natal) return false;
  e.JD = natal;
  e.LocalJD = natal + ZoneDays(e);
  e.Calculated = 0;
  return true;
}

std::optional<size_t> EnterWorkChartDate(size_t i, double localJD) {
  if (!InDateRange(localJD)) return std::nullopt;
  const std::optional<size_t> dated = DateEntryOf(i);
  if (!dated) return std::nullopt;
  TAstroChartStatic& e = WorkList[*dated];
  const bool ring = *dated != i;
  if (MovesByTarget(e.ChartKind)) {
    SetTarget(e, localJD);
    return dated;
  }
  // A ring of a bi-wheel moves its moment whatever its kind, as the time step moves it.
  if (ring || e.ChartKind == ckNatal || e.ChartKind == ckTransit) {
    SetLocalMoment(e, localJD);
    return dated;
  }
  return std::nullopt;
}

}  // namespace kes

#include "core/astro/work_list/chart_date.h"

#include "core/astro/chart/progressed_moment.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/stored/astro_chart_static.h"

namespace kes {
namespace {

bool InDateRange(double jd) {
  return jd >= kFirstChartDateJD && jd <= kLastChartDateJD;
}

double ZoneDays(const TAstroChartStatic& e) {
  return (e.ZoneHours + e.DSTHours) / 24;
}

// The target date of a progression or direction, with the moment it casts for.
void SetTarget(TAstroChartStatic& e, double target, bool progressMoment) {
  e.TargetJD = target;
  if (progressMoment) {
    e.JD = ProgressedJD(e.ChartKind, target, e.NatalJD);
    e.LocalJD = e.JD + ZoneDays(e);
  }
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
  if (ring || e.ChartKind == ckNatal) {
    const double jd = e.JD + days;
    if (!InDateRange(jd)) return std::nullopt;
    e.JD = jd;
    e.LocalJD = e.LocalJD + days;
    return dated;
  }
  if (e.ChartKind >= ckProgDayYear && e.ChartKind <= ckDirSolarArc) {
    const double target = e.TargetJD + days;
    if (!InDateRange(target)) return std::nullopt;
    SetTarget(e, target, e.ChartKind <= ckProgMonthYear);
    return dated;
  }
  return std::nullopt;
}

std::optional<size_t> EnterWorkChartDate(size_t i, double localJD) {
  if (!InDateRange(localJD)) return std::nullopt;
  const std::optional<size_t> dated = DateEntryOf(i);
  if (!dated) return std::nullopt;
  TAstroChartStatic& e = WorkList[*dated];
  switch (e.ChartKind) {
    case ckNatal:
    case ckTransit:
      e.LocalJD = localJD;
      e.JD = localJD - ZoneDays(e);
      return dated;
    case ckProgDayYear:
    case ckProgDayMonth:
    case ckProgMonthYear:
    case ckDirDegYear:
    case ckDirSolarArc:
      SetTarget(e, localJD, true);
      return dated;
    default:
      return std::nullopt;
  }
}

}  // namespace kes

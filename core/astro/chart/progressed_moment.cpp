#include "core/astro/chart/progressed_moment.h"

#include "core/model/chart/chart_codes.h"

namespace kes {
namespace {

constexpr double kSiderealMonthDays = 27.321582;

}  // namespace

double ProgressedJD(uint8_t kind, double target, double natal) {
  const double D = target - natal;
  switch (kind) {
    case ckProgDayYear:
    case ckDirSolarArc:
      return natal + D / kTropicalYearDays;
    case ckProgDayMonth:
      return natal + D / kSiderealMonthDays;
    case ckProgMonthYear:
      return natal + D / kTropicalYearDays * kSiderealMonthDays;
    case ckProgDayHour:
      return natal + 24 * D;
    default:
      return natal;
  }
}

}  // namespace kes

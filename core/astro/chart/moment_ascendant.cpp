#include "core/astro/chart/moment_ascendant.h"

#include "core/astro/chart/chart_angles.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/time/calendar.h"

namespace kes {

double AscendantAt(double jd, double lat, double lon, double extra) {
  const double hours = HoursOfJDRounded(jd);
  const double T = ChartCenturies(jd);
  const double R =
      Norm360((6.6460656 + 2400.051262 * T + 0.00002581 * T * T + hours) * 15 + lon + extra);
  return AscendantOf(R * kDegToRad, ChartObliquity(T), lat);
}

double SiderealAscendant(TAyanamsaRec* ayan, double jd, double lat, double lon) {
  const double asc = AscendantAt(jd, lat, lon, 0);
  if (!ayan) return asc;
  ayan->JD = jd;
  return Norm360(asc - GetAyanVal(ayan));
}

}  // namespace kes

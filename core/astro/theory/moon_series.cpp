#include "core/astro/theory/moon_series.h"

#include <cmath>

#include "core/astro/math/angle_math.h"
#include "core/model/chart/objects.h"

namespace kes {
namespace {

// Mean elements of the Moon at T (Julian centuries from 1900 January 0.5).
struct TMoonArgs {
  double L = 0;   // mean longitude, arcseconds
  double N = 0;   // longitude of the mean node, arcseconds
  double Mm = 0;  // mean anomaly, degrees
  double D = 0;   // mean elongation from the Sun, degrees
  double Ms = 0;  // the Sun's mean anomaly, degrees
  double F = 0;   // argument of latitude, degrees
};

TMoonArgs MoonArgs(double T) {
  TMoonArgs a;
  a.L = 973563 + 1732564379 * T - 4 * T * T;
  a.Mm = (a.L - (1203586 + 14648523 * T - 37 * T * T)) / 3600;
  a.D = (1262655 + 1602961611 * T - 5 * T * T) / 3600;
  a.Ms = (a.L - a.D * 3600 - (1012395 + 6189 * T)) / 3600;
  a.N = 933060 - 6962911 * T + 7.5 * T * T;
  a.F = (a.L - a.N) / 3600;
  return a;
}

// Longitude in degrees, not reduced.
double SeriesLongitude(const TMoonArgs& a) {
  const double Mm = a.Mm, D = a.D, Ms = a.Ms, F = a.F;
  const double sum = 22639.6 * SinD(Mm) - 4586.4 * SinD(Mm - 2 * D) + 2369.9 * SinD(2 * D) +
                     769 * SinD(2 * Mm) - 669 * SinD(Ms) - 411.6 * SinD(2 * F) -
                     212 * SinD(2 * Mm - 2 * D) - 206 * SinD(Mm + Ms - 2 * D) +
                     192 * SinD(Mm + 2 * D) - 165 * SinD(Ms - 2 * D) + 148 * SinD(Mm - Ms) -
                     125 * SinD(D) - 110 * SinD(Mm + Ms) - 55 * SinD(2 * F - 2 * D) -
                     45 * SinD(Mm + 2 * F) + 40 * SinD(Mm - 2 * F);
  return (a.L + sum) / 3600;
}

double SeriesLatitude(const TMoonArgs& a) {
  const double Mm = a.Mm, D = a.D, Ms = a.Ms, F = a.F;
  const double b = 18461.5 * SinD(F) + 1010 * SinD(Mm + F) - 999 * SinD(F - Mm) -
                   624 * SinD(F - 2 * D) + 199 * SinD(2 * D + F - Mm) - 167 * SinD(Mm + F - 2 * D) +
                   117 * SinD(2 * D + F) + 62 * SinD(2 * Mm + F) - 33 * SinD(F - 2 * D - Mm) -
                   32 * SinD(F - 2 * Mm) - 30 * SinD(F + Ms - 2 * D);
  const double turns = std::fabs(b) / 3600 / 360;
  const double lat = 360 * (turns - std::floor(turns));
  return b < 0 ? -lat : lat;
}

}  // namespace

void CalcMoonAndNodes(TAstroChart& chart) {
  const TMoonArgs a = MoonArgs(chart.T);
  const double off = chart.AyanOffset;
  chart.ObjLon[obMoon] = Norm360(SeriesLongitude(a) + off);
  chart.ObjLat[obMoon] = SeriesLatitude(a);
  chart.ObjSpeed[obMoon] = 12.5 * kDegToRad;

  double N = a.N;
  if (chart.TrueNode) {
    const double Mm = a.Mm, D = a.D, Ms = a.Ms, F = a.F;
    N += 5392 * SinD(2 * F - 2 * D) - 541 * SinD(Ms) - 442 * SinD(2 * D) + 423 * SinD(2 * F) -
         291 * SinD(2 * Mm - 2 * F);
  }
  chart.ObjLon[obNorthNode] = Norm360(N / 3600 + off);
  chart.ObjLon[obSouthNode] = Norm360(chart.ObjLon[obNorthNode] + 180);
  chart.ObjLat[obNorthNode] = chart.ObjLat[obSouthNode] = 0;
  chart.ObjSpeed[obNorthNode] = chart.ObjSpeed[obSouthNode] = -0.053 * kDegToRad;
}

double MoonLongitude(double jd) {
  return Norm360(SeriesLongitude(MoonArgs((jd - 2415020) / 36525)));
}

}  // namespace kes

#include "core/astro/chart/chart_harmonic.h"

#include "core/astro/math/angle_math.h"

namespace kes {

void HarmonicChart(TAstroChart& chart, int n) {
  if (n <= 1) return;
  for (double& lon : chart.ObjLon) lon = Norm360(n * lon);
  const double oldCusp1 = chart.Cusps[1];
  chart.Cusps[1] = Norm360(n * oldCusp1);
  chart.Asc = chart.Cusps[1];
  const double turn = chart.Cusps[1] - oldCusp1;
  for (int h = 2; h <= 12; ++h) chart.Cusps[h] = Norm360(chart.Cusps[h] + turn);
}

}  // namespace kes

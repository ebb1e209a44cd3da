// A whole program that casts one natal chart through our libraries: the ephemeris folder of
// argv[1], the chart of objects 0..32. It links the program-wide tables the view uses (the
// active orb table, the view's aspect grids) as every program of ours does, without using
// them. Started again and again by start_bench; prints the Sun's longitude.
#include <cstdio>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/chart/chart_calc.h"
#include "core/model/chart/objects.h"
#include "core/model/settings/orb_table.h"
#include "core/model/state/ephemeris_state.h"
#include "numeron.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  TShortString err;
  SetEphePath(&err, argv[1]);
  kes::EphemerisMode = kes::emExternal;
  kes::TAstroChart chart;
  chart.JD = 2451545.0;
  chart.GeoLat = 52.52;
  chart.GeoLon = 13.40;
  chart.ObjOn.assign(kes::kObjectCount, 0);
  for (int i = kes::obEarth; i <= kes::obCusp12; ++i) chart.ObjOn[i] = 1;
  kes::CalcChart(chart);
  std::printf("%.6f %.6f %p %p\n", chart.ObjLon[kes::obSun], chart.Asc,
              static_cast<const void*>(kes::ViewGrids.get()),
              static_cast<const void*>(&kes::OrbTable));
  return 0;
}

// A work-list entry for tests of the work-list files: an ordinary chart that needs no
// mending, marked calculated.
#pragma once

#include <string>

#include "core/model/stored/astro_chart_static.h"

namespace kes::test {

inline TAstroChartStatic StoredEntry(const std::string& name, double jd) {
  TAstroChartStatic e = NewStaticChart();
  e.JD = jd;
  e.LocalJD = jd;
  e.TargetJD = jd;
  e.NatalJD = jd;
  e.OrbScale = 1;
  e.Harmonic = 1;
  e.Palette = 1;
  e.RingCount = 1;
  e.Calculated = 1;
  SetStaticText(e.ChartName, name);
  return e;
}

}  // namespace kes::test

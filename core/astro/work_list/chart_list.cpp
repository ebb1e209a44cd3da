#include "core/astro/work_list/chart_list.h"

#include <memory>
#include <string>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/astro/ephemeris/library_positions.h"
#include "core/astro/time/calendar.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/astro/work_list/stored_chart.h"
#include "core/model/chart/objects.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/stored/work_list_check.h"
#include "numeron.h"

namespace kes {

bool AsteroidFilePresent(double jd) {
  try {
    return EphemerisFileExists(AsteroidFileOfYear(RevJul(jd, IsJulianJD(jd)).Year));
  } catch (const std::out_of_range&) {
    return false;
  }
}

namespace {

// The switches a stored chart may use at its moment; they stay in the record.
void LimitBodies(TAstroChartStatic& e) {
  // Chiron comes from the asteroid files whenever it is computed at all.
  if (!ChironInRange(e.JD, numFlagsFiles)) {
    e.ObjOn[obChiron] = 0;
    e.ObjShown[obChiron] = 0;
  }
  if (!AsteroidFilePresent(e.JD)) {
    for (int i = obChiron; i <= obVesta; ++i) e.ObjOn[i] = 0;
  }
}

}  // namespace

std::string AlignWorkAspects() {
  const size_t charts = WorkList.size();
  const size_t blocks = WorkAspects.size();
  if (charts == blocks) return {};
  SettleWorkAspects();
  if (blocks > charts) {
    WorkAspects.resize(charts);
  } else {
    WorkAspects.resize(charts);
    for (size_t i = blocks; i < charts; ++i) {
      ClearAllGrids(WorkAspects[i]);
      if (WorkList[i].GroupFlag == 0) WorkList[i].Calculated = 0;
    }
  }
  return "AlignWorkAspects(): the work list holds " + std::to_string(charts) + " charts and " +
         std::to_string(blocks) + " aspect tables; " +
         (blocks > charts ? std::string("the extra tables are dropped")
                          : std::string("the charts without a table are cast again")) +
         "\r\n";
}

std::string CalcListChart(size_t i) {
  if (i >= WorkList.size()) return "Invalid chart index #" + std::to_string(i);
  std::string messages = AlignWorkAspects();
  TAstroChartStatic& e = WorkList[i];
  if (e.GroupFlag != 0 || e.Calculated != 0) return messages;

  messages += RepairStaticChart(e, i);
  if (!StaticMomentUsable(e)) return messages;
  e.CalcFlags = 1;
  LimitBodies(e);

  auto charts = std::make_unique<TAstroChartA>(1);
  TAstroChart& chart = (*charts)[0];
  StaticToChart(e, chart);
  messages += CalcChart(chart);
  ChartToStatic(chart, e);
  CalcAspects(*charts, WorkAspectBlock(i), OrbTable, Preferences.KOrb);
  e.Calculated = 1;
  return messages;
}

std::string CalcChartList() {
  std::string messages;
  for (size_t i = 0; i < WorkList.size(); ++i) messages += CalcListChart(i);
  return messages;
}

}  // namespace kes

#include "app/first_start.h"

#include <filesystem>
#include <memory>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/chart/default_chart.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/model/settings/orb_table.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/language.h"
#include "core/store/orb_files.h"
#include "core/store/work_list_files.h"

namespace kes {

bool IsFirstStart() {
  std::error_code ec;
  for (const std::string& file : {IniFileName, ChartsFilePath(), AspectsFilePath()}) {
    if (std::filesystem::exists(file, ec) || ec) return false;
  }
  return true;
}

std::string PrepareFirstStart() {
  std::string errors;
  std::filesystem::path orbFile;
  std::error_code ec;
  if (OrbSetFile("", orbFile).empty() && !std::filesystem::exists(orbFile, ec) && !ec) {
    auto table = std::make_unique<TOrbTable>();
    ResetOrbs(*table);
    errors = SaveOrbs(*table, "");
  }
  // The list in memory is empty, and so are the files about to be written.
  DropDeferredWorkAspects();
  WorkList.clear();
  WorkAspects.clear();
  WorkListLoaded = true;
  const std::string err = SaveChartsFile();
  WorkListLoaded = false;
  if (!err.empty()) errors += (errors.empty() ? "" : "\r\n") + err;
  return errors;
}

TWorkListResult AddDefaultWorkChart() {
  if (!WorkList.empty()) return {};
  TAstroChart chart;
  SetDefaultChart(chart, Lng);
  return AddWorkChart(chart, 0);
}

}  // namespace kes

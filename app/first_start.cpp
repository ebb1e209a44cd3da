#include "app/first_start.h"

#include <filesystem>
#include <memory>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/chart/default_chart.h"
#include "core/model/settings/orb_table.h"
#include "core/model/state/folders.h"
#include "core/model/text/language.h"
#include "core/store/atomic_file.h"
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
  // The default set, unless it is there (or the nameless file earlier versions kept it in,
  // which the load takes over).
  std::filesystem::path orbFile;
  std::filesystem::path earlierFile;
  std::error_code ec;
  if (OrbSetFile(kDefaultOrbSetName, orbFile).empty() && OrbSetFile("", earlierFile).empty() &&
      !std::filesystem::exists(orbFile, ec) && !ec && !std::filesystem::exists(earlierFile, ec) &&
      !ec) {
    auto table = std::make_unique<TOrbTable>();
    ResetOrbs(*table);
    errors = SaveOrbs(*table, kDefaultOrbSetName);
  }
  // No work list was ever saved here (neither file is there): the empty one, as the exit
  // would write it. One file without the other is a list that lost a part, which the load
  // says.
  const std::string charts = ChartsFilePath();
  const std::string aspects = AspectsFilePath();
  const auto missing = [](const std::string& file) {
    std::error_code statusError;  // set for a name that is not there, too
    return !std::filesystem::exists(std::filesystem::symlink_status(file, statusError));
  };
  if (missing(charts) && missing(aspects)) {
    for (const std::string& file : {aspects, charts}) {
      if (std::string err = WriteFileAtomic(file, {}); !err.empty()) {
        errors += (errors.empty() ? "" : "\r\n") + err;
        break;
      }
    }
  }
  return errors;
}

TWorkListResult AddDefaultWorkChart() {
  if (!WorkList.empty()) return {};
  TAstroChart chart;
  SetDefaultChart(chart, Lng);
  return AddWorkChart(chart, 0);
}

}  // namespace kes

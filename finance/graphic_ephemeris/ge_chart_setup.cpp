#include "finance/graphic_ephemeris/ge_chart_setup.h"

#include <QString>

#include <string>

#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/model/chart/objects.h"
#include "core/model/chart/record_routines.h"
#include "core/model/names/astro_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/text/language.h"

namespace kes {
namespace {

constexpr int kExoticLabelLength = 6;
constexpr int32_t kShortNameLimit = 100000;

std::string BaseName(int32_t number) {
  return (number < kShortNameLimit ? "se" : "s") + std::to_string(number);
}

}  // namespace

void InitGEChart(TAstroChart& chart, const TGraphicEphemeris& ge) {
  chart.Harmonic = 1;
  chart.ChartName = "Chart";
  chart.PlaceName = "Place";
  if (ge.DataType < 8) chart.Equatorial = ge.DataType >= 4 ? 1 : 0;
  chart.Centre = ge.Heliocentric ? obSun : 0;
  chart.TrueNode = Preferences.TrueNode ? 1 : 0;
  SetChartAyanamsa(chart, static_cast<uint8_t>(ge.AyanTyp));
}

void SetGEChartFlag(uint8_t dataType, TAstroChart& chart) {
  if (dataType <= 3) {
    chart.Equatorial = 0;
  } else if (dataType <= 7) {
    chart.Equatorial = 1;
  }
}

void AddSelectedIndexes(std::vector<int32_t>& list, const std::vector<bool>& switches,
                        int32_t& first, int32_t& last) {
  first = last + 1;
  for (size_t i = 0; i < switches.size(); ++i) {
    if (!switches[i]) continue;
    list.push_back(static_cast<int32_t>(i));
    ++last;
  }
}

void AddSelectedAsteroids(std::vector<int32_t>& list, const std::vector<bool>& switches,
                          int32_t& first, int32_t& last) {
  if (first < 0) first = 0;
  for (size_t i = 0; i < switches.size() && i < ExoticNumbers.size(); ++i) {
    if (!switches[i]) continue;
    list.push_back(ExoticNumbers[i]);
    ++last;
  }
}

std::string ExoticLabel(int index) {
  const QString name = QString::fromUtf8(std::string(ExoticBodyNames[index]));
  return name.left(kExoticLabelLength).toStdString();
}

std::string ExoticFileName(int32_t number) {
  return BaseName(number) + "s.se1";
}

bool ExoticFileFound(int32_t number) {
  const std::string base = BaseName(number);
  const std::string folder = "ast" + std::to_string(number / 1000) + "/";
  for (const std::string& name :
       {folder + base + ".se1", folder + base + "s.se1", base + ".se1", base + "s.se1"}) {
    if (EphemerisFileExists(name)) return true;
  }
  return false;
}

std::vector<int> MissingExotics() {
  std::vector<int> missing;
  for (int i = 0; i < kExoticCount; ++i) {
    if (!ExoticFileFound(ExoticNumbers[i])) missing.push_back(i);
  }
  return missing;
}

}  // namespace kes

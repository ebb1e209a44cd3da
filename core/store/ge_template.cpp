#include "core/store/ge_template.h"

#include <filesystem>

#include "core/model/names/aspect_tables.h"
#include "core/model/names/astro_names.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/ephemeris_names.h"
#include "core/model/names/name_table.h"
#include "core/model/settings/chart_type_objects.h"
#include "core/model/text/language.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"

namespace kes {
namespace {

constexpr size_t kExoticCount = 7;
constexpr size_t kBayerRuleCount = 3;
// A Y-line list of fewer values than this is replaced by kYLinesReplacement values of 10.
// Older files were checked by the text's length (73 characters, that is 25 values of two
// digits); counted in values, the program's own list, written without leading zeros, reads
// back as it was saved.
constexpr size_t kYLinesMinValues = 25;
constexpr size_t kYLinesReplacement = 37;

size_t ValueCount(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) ++count;
  }
  return count;
}

std::string Tens(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += i ? " 10" : "10";
  return text;
}

std::string ChartTypeKey(int type, const char* suffix) {
  return std::string(ChartKindShortNames.Name(type, lngEnglish)) + suffix;
}

}  // namespace

TSettingTable GEKeys(const TGETarget& target) {
  const char* s = kGESection;
  TGraphicEphemeris& g = target.GE;
  TSettingTable t;
  t.Add(s, "VisibleStars", target.Stars, "");
  t.Add(s, "StarsMagn", g.StarsMagn, "2.0");
  t.Add(s, "ShowStars", g.ShowStars, "0");
  t.Add(s, "Delay", g.Delay, "0");
  for (int type = 0; type < kChartKindCount; ++type) {
    TChartTypeAttributes& a = target.ChartTypes.at(type);
    t.Add(s, ChartTypeKey(type, "PlanetOn_1"), a.PlanetOn, "").WriteOnly();
    t.Add(s, ChartTypeKey(type, "PlanetVis_1"), a.PlanetVis, std::string(kObjectCount, '0'))
        .Fitted(TListFit::lfFlagString, kObjectCount)
        .Then([&a] { MaskChartTypeObjects(a); });
  }
  t.Add(s, "NatPlace", g.NatPlace, kDefaultPlaceText);
  t.Add(s, "YAxisLabels", g.YAxisLabels, "0");
  t.Add(s, "YLinesNum", g.YLinesNum, Tens(36)).Preparing([](std::string& text) {
    if (ValueCount(text) < kYLinesMinValues) text = Tens(kYLinesReplacement);
  });
  t.Add(s, "FinChartStyle", g.FinChartStyle, "0");
  t.Add(s, "DataType", g.DataType, "1").Range(0, static_cast<int64_t>(GEQuantityNames.Count()) - 1);
  t.Add(s, "ColorPaletteIndex", g.ColorPaletteIndex, "1").Range(0, kPaletteCount - 1);
  t.Add(s, "LastChartTypeSel", g.LastChartTypeSel, "0");
  t.Add(s, "MID", g.MID, "0");
  t.Add(s, "ChartListIndex", g.ChartListIndex, "0");
  t.Add(s, "ShowPhase", g.ShowPhase, "0");
  t.Add(s, "ShowNowMark", g.ShowNowMark, "0");
  t.Add(s, "ShowRiseSet", g.ShowRiseSet, "0");
  t.Add(s, "ShowMidpoints", g.ShowMidpoints, "0");
  t.Add(s, "Heliocentric", g.Heliocentric, "0");
  t.Add(s, "AyanTyp", g.AyanTyp, "0").Range(0, kAyanamsaModeCount - 1);
  t.Add(s, "AspGlTransp", g.AspGlTransp, "1");
  t.Add(s, "AspGoodBad", g.AspGoodBad, "1");
  t.Add(s, "MarkJD", g.MarkJD, "2450000.0");
  t.Add(s, "HarmInd", g.HarmInd, "1");
  t.Add(s, "AON", g.AON, std::string(kAspectCount, '1')).Fitted(TListFit::lfAtLeast, kAspectCount);
  t.Add(s, "ShowAspAs", g.ShowAspAs, "0");
  t.Add(s, "PriceType", g.PriceType, "0");
  t.Add(s, "ShowAspectMarkLine", g.ShowAspectMarkLine, "0");
  t.Add(s, "Lunations", g.Lunations, "0");
  t.Add(s, "XGrid", g.XGrid, "1");
  t.Add(s, "YGrid", g.YGrid, "1");
  t.Add(s, "MultipleMarkers", g.MultipleMarkers, "0");
  t.Add(s, "WheelOnClick", g.WheelOnClick, "1");
  t.Add(s, "CursCoordPrice", g.CursCoordPrice, "0");
  t.Add(s, "ChartTypeOn", g.ChartTypeOn, std::string(kChartKindCount, '0'))
      .Fitted(TListFit::lfAtLeast, kChartKindCount);
  t.Add(s, "StarNameOpt", g.StarNameOpt, "0");
  t.Add(s, "ShowExotic", g.ShowExotic, "0");
  t.Add(s, "ExotChecked", g.ExotChecked, std::string(kExoticCount, '0'))
      .Fitted(TListFit::lfAtLeast, kExoticCount);
  t.Add(s, "OtherGraphs", g.OtherGraphs, std::string(kOtherGraphCount, '0'))
      .Fitted(TListFit::lfExactly, kOtherGraphCount);
  t.Add(s, "BayerRules", g.BayerRules, std::string(kBayerRuleCount, '0'))
      .Fitted(TListFit::lfAtLeast, kBayerRuleCount);
  t.Add(s, "HZoom", g.HZoom, "1");
  t.Add(s, "RulerDays", g.RulerDays, "1");
  t.Add(s, "RulerPrice", g.RulerPrice, "1");
  t.Add(s, "RulerSpeed", g.RulerSpeed, "0");
  t.Add(s, "RulerTimeUnit", g.RulerTimeUnit, "1");
  t.Add(s, "FinDataPollTime", g.FinDataPollTime, "0");
  t.Add(s, "Periods", g.Periods, "1.0");
  t.Add(s, "PeriodIndex", g.PeriodIndex, "1");
  // The end is worked out from the span at every drawing.
  t.Add(s, "TimeRange", g.TimeRange, "0;0;5;0;2453969.125;0").Then([&g] { g.TimeRange.EndJD = 0; });
  t.Add(s, "FinDataPoll", g.FinDataPoll, "0");
  t.Add(s, "Contraparallel", g.Contraparallel, "0");
  t.Add(s, "ChartShift", g.ChartShift, "0");
  t.Add(s, "ChartShiftValue", g.ChartShiftValue, "10");
  t.Add(s, "ShowNewsRelease", g.ShowNewsRelease, "1");
  t.Add(s, "ShowExchangeOpen", g.ShowExchangeOpen, "1");
  t.Add(s, "RoundGraphHour", g.RoundGraphHour, "1");
  t.Add(s, "MANumPer", g.MANumPer, "0");
  return t;
}

std::string LoadGEPrefs(const TIniFile& ini, const TGETarget& target) {
  std::string problems = LoadSettings(ini, GEKeys(target));
  target.GE.ShowAspectTime = false;
  return problems;
}

void SaveGEPrefs(const TGETarget& target, TIniFile& ini) {
  SaveSettings(ini, GEKeys(target));
}

bool LoadTemplate(const std::string& fileName, const TGETarget& target, std::string& message) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fileName, ec)) {
    message = "LoadTemplate() error.\r\nFile \"" + fileName + "\" not found";
    return false;
  }
  TIniFile ini(fileName);
  message = ini.Load();
  const std::string problems = LoadGEPrefs(ini, target);
  if (!problems.empty()) message += (message.empty() ? "" : "\r\n") + problems;
  return true;
}

std::string SaveTemplate(const std::string& fileName, bool noQuestion, const TConfirm& confirm,
                         const TGETarget& target) {
  std::error_code ec;
  if (!noQuestion && std::filesystem::exists(fileName, ec) &&
      !confirm("Template \"" + fileName + "\" exists.\r\n\r\nDo you want to overwrite it?")) {
    return {};
  }
  TIniFile ini(fileName);
  if (std::string err = LoadForUpdate(ini); !err.empty()) return "SaveTemplate: " + err;
  SaveGEPrefs(target, ini);
  if (std::string err = ini.UpdateFile(); !err.empty()) return "SaveTemplate: " + err;
  return {};
}

}  // namespace kes

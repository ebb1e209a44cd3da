#include "app/view_modes.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace kes {
namespace {

bool In(uint8_t mode, std::initializer_list<uint8_t> modes) {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

void Add(std::vector<TControlRule>& rules, std::initializer_list<std::string_view> names, bool on) {
  for (std::string_view name : names) rules.push_back({name, on});
}

}  // namespace

bool ShowsNothing(uint8_t mode) {
  return In(mode, {vmNone, vmGoc, vmTrade, vmReading, vmAnalyzer});
}

bool ShowsPicture(uint8_t mode) {
  return In(mode, {vmWheel, vmGraphicEphemeris, vmFinancial, vmEclipse});
}

bool ShowsText(uint8_t mode) {
  return In(mode, {vmWheel, vmVoidMoon, vmEclipse, vmMoonHouses, vmFertility, vmPhenomena});
}

uint8_t DispatchedMode(uint8_t mode) {
  return mode == vmTrade ? static_cast<uint8_t>(vmWheel) : mode;
}

uint8_t StartMode(uint8_t saved, const std::vector<bool>& built, std::optional<std::string>& why) {
  why.reset();
  const bool known = saved < kViewModeCount && saved < built.size();
  // A mode that shows nothing (a file without the key reads as 0) is no view to start in:
  // its window would be empty, with commands that have nothing to act on.
  if (known && ShowsNothing(saved)) return vmWheel;
  if (known && built[saved]) return saved;
  const std::string name = saved < kViewModeCount
                               ? " (\"" + std::string(ViewModeFileNames[saved]) + "\")"
                               : std::string();
  why = "The saved view mode " + std::to_string(saved) + name +
        " is not available in this version; the wheel view is shown instead.";
  return vmWheel;
}

std::vector<TControlRule> ViewControlRules(const TViewControlFacts& facts) {
  const uint8_t m = facts.Mode;
  std::vector<TControlRule> rules;
  Add(rules, {"cmbAyanamsa"}, In(m, {1, 2}));
  Add(rules,
      {"cmbWorkChartList", "cmbHouseSys", "tbNewChart", "tbSep1", "tbSep2", "NotePanel",
       "NatDateEdit", "scRight", "tbEclipse", "tbAppSep", "cmb_1"},
      m == vmWheel);
  Add(rules, {"tbPalette"}, !In(m, {4, 6, 7, 9, 14}));
  Add(rules, {"tbBack", "tbForw"}, !In(m, {4, 7, 9, 14}));
  Add(rules, {"tbZoomIn", "tbZoomOut"}, In(m, {6, 7}));
  Add(rules, {"miEditCurChart", "miRecalculateAllWorkCharts"}, m == vmWheel);
  Add(rules, {"tbSaveText"}, In(m, {1, 4, 7, 9, 14}));
  Add(rules, {"tbSaveGraph"}, !In(m, {4, 9, 14}));
  Add(rules, {"TradeChart"}, m == vmTrade);
  Add(rules, {"ToolBar", "ImgScrBox", "VSplit"}, m != vmTrade);
  if (facts.RingCount) Add(rules, {"AspPanel"}, m == vmWheel && *facts.RingCount < 2);
  Add(rules, {"TrsDateEdit"}, In(m, {2, 4, 6, 9}));
  Add(rules, {"mnTemplates"}, m == vmGraphicEphemeris);
  if (facts.RingCount) {
    Add(rules, {"tbChartStyle", "spbChangeOrbs"}, m == vmWheel && *facts.RingCount < 3);
  }
  Add(rules, {"cmbSymbols", "cmbFinDataSource", "TFBar", "tbConnect"}, In(m, {2, 6}));
  Add(rules, {"cmbHarmDegree", "tbHZoom", "rgPeriod", "tbEraseMarkers", "spiPeriod"},
      m == vmGraphicEphemeris);
  Add(rules, {"tbBradleyPrefs"}, m == vmGraphicEphemeris && facts.BradleyOrIndex);
  Add(rules, {"tbBars", "tbCandles", "tbChartShift", "tbAutoScroll"}, m == vmFinancial);
  Add(rules, {"TradeToolBar", "sldDelay", "tbECal", "LiveModeBar", "tbrGraphObj"}, false);
  return rules;
}

std::vector<TControlRule> MapControlRules(uint8_t mode) {
  std::vector<TControlRule> rules;
  Add(rules, {"Glb", "cmbEclipse", "tbEclClear", "tbSpherMerc"}, mode == vmEclipse);
  return rules;
}

std::vector<TControlRule> ViewCommandRules(uint8_t mode, bool printers) {
  const bool picture = ShowsPicture(mode);
  const bool text = ShowsText(mode);
  return {{"tbPrint", printers && (picture || text)},
          {"miPrintGraphics", printers && picture},
          {"miPrintText", printers && text},
          {"tbSaveGraph", picture},
          {"tbPalette", In(mode, {vmWheel, vmGraphicEphemeris, vmFinancial})}};
}

std::vector<TControlRule> ViewMenuRules(uint8_t mode) {
  return {{"mnWheel", mode != vmWheel},
          {"mnGEphem", mode != vmGraphicEphemeris},
          {"mnEclipse", mode != vmEclipse},
          {"mnFE", mode < vmFinancial},
          {"mnTrade", mode != vmTrade}};
}

}  // namespace kes

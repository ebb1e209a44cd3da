// The view modes of the main window and the rules of the dispatcher that do not need the
// window itself: which modes have a view built in this program, where a saved mode leads,
// and which controls and menu commands each mode shows or enables.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/names/interface_tables.h"

namespace kes {

// The view modes (ActRep), by their meaning.
enum TViewMode : uint8_t {
  vmNone = 0,
  vmWheel = 1,
  vmGraphicEphemeris = 2,
  vmGoc = 3,
  vmVoidMoon = 4,
  vmTrade = 5,
  vmFinancial = 6,
  vmEclipse = 7,
  vmReading = 8,
  vmMoonHouses = 9,
  vmWeddingPlanner = 10,
  vmMonthlyForecast = 11,
  vmFertility = 12,
  vmAnalyzer = 13,
  vmPhenomena = 14,
};

// The table report modes.
inline constexpr TViewMode kTableModes[] = {vmVoidMoon, vmMoonHouses, vmFertility, vmPhenomena};

// Modes whose view holds a picture to print and save: the wheel, the graphic ephemeris, the
// price chart and the eclipse map (1, 2, 6, 7).
bool ShowsPicture(uint8_t mode);

// Modes whose text view holds a report to print: the wheel's summary, the eclipse list and
// the table reports (1, 4, 7, 9, 12, 14). The wedding planner and the monthly forecast frame
// an empty page; the graphic ephemeris and the price chart hide the text view.
bool ShowsText(uint8_t mode);

// Modes that show nothing by design (entered only from a saved value): no builder is
// missing there.
bool ShowsNothing(uint8_t mode);

// The mode a rebuild runs in: mode 5 becomes 1 without a trading link (the program has none).
uint8_t DispatchedMode(uint8_t mode);

// The mode the first rebuild starts from: a saved mode that shows nothing (0, 3, 5, 8, 13)
// becomes the wheel view, and so does one whose view this program does not have (built[mode]
// false for a mode with a view of its own, or a mode beyond the table), whose reason comes
// back as one line for the log. built has one entry per mode (kViewModeCount).
uint8_t StartMode(uint8_t saved, const std::vector<bool>& built, std::optional<std::string>& why);

// What the dispatcher reads to show and hide the controls of a mode.
struct TViewControlFacts {
  uint8_t Mode = 0;
  // Ring count of the selected work entry; none when WorkChartListIndex is no valid index.
  std::optional<int> RingCount;
  // Switch 1 or 2 of OtherGraphs (Bradley, planetary index) of the graphic ephemeris.
  bool BradleyOrIndex = false;
};

// One control (by its name in the window) shown or hidden, enabled or disabled.
struct TControlRule {
  std::string_view Name;
  bool On = false;
};

// The controls of a mode, in the dispatcher's order; a control whose rule leaves it as it is
// (an invalid work-chart index) is not listed. Names of controls and menu items, as the
// window registers them.
std::vector<TControlRule> ViewControlRules(const TViewControlFacts& facts);

// The map controls, set after the report check.
std::vector<TControlRule> MapControlRules(uint8_t mode);

// The print, save and palette commands' states after a rebuild (printers: whether the system
// has a printer): each enabled only where the view holds what it acts on. "Print" prints the
// picture or the text, "Save graphics" saves the picture, the palette recolours the wheel, the
// graph or the price chart.
std::vector<TControlRule> ViewCommandRules(uint8_t mode, bool printers);

// The view menu commands' states after a rebuild: "* Wheel", "* G.Ephem", "*Eclipse",
// "*F.Ephem", "*Trade", enabled (a command whose view is missing stays disabled: the window
// applies that on top).
std::vector<TControlRule> ViewMenuRules(uint8_t mode);

}  // namespace kes

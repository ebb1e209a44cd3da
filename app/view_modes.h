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

// Modes whose view holds a picture to print: not the text-only reports (4, 9, 10, 11, 12,
// 14).
bool ShowsPicture(uint8_t mode);

// Modes whose view fills the text view, which Print Text prints: not the graphic ephemeris
// and the financial view (a picture alone), nor the modes that show nothing.
bool ShowsText(uint8_t mode);

// Modes that show nothing by design (entered only from a saved value): no builder is
// missing there.
bool ShowsNothing(uint8_t mode);

// The mode a rebuild runs in: mode 5 becomes 1 without a trading link (the program has none).
uint8_t DispatchedMode(uint8_t mode);

// The mode the first rebuild starts from: a saved mode whose view this program does not
// have (built[mode] false for a mode with a view of its own, or a mode beyond the table)
// becomes the wheel view; the reason comes back as one line for the log. built has one entry
// per mode (kViewModeCount).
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

// The view menu commands' states after a rebuild: "* Wheel", "* G.Ephem", "*Eclipse",
// "*F.Ephem", "*Trade", enabled (a command whose view is missing stays disabled: the window
// applies that on top).
std::vector<TControlRule> ViewMenuRules(uint8_t mode);

}  // namespace kes

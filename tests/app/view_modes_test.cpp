// The dispatcher's rules: where a saved view mode leads, and which controls and commands a
// mode shows or enables.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/view_modes.h"

namespace kes {
namespace {

// Collapses the rules for these facts into a name-to-state map. A name listed twice keeps its last
// state. A control with no rule is absent from the map, which the ring-count test checks.
std::map<std::string, bool> RulesOf(const TViewControlFacts& facts) {
  std::map<std::string, bool> on;
  for (const TControlRule& r : ViewControlRules(facts)) on[std::string(r.Name)] = r.On;
  return on;
}

// Builds the per-mode built flags that StartMode reads, sized to kViewModeCount; each listed mode
// must lie below that count or the write runs past the vector.
std::vector<bool> Built(std::initializer_list<int> modes) {
  std::vector<bool> built(kViewModeCount);
  for (int m : modes) built[m] = true;
  return built;
}

// A start shows a view: a saved mode without one starts in the wheel.
TEST(StartMode, ASavedModeWithoutItsViewStartsInTheWheelAndSaysWhy) {
  // Only the wheel and the void moon table count as built, so every other saved mode here must
  // start in the wheel.
  const std::vector<bool> built = Built({vmWheel, vmVoidMoon});
  struct TCase {
    const char* name;
    uint8_t saved;
    uint8_t start;
    bool logged;
  };
  // logged says whether StartMode fills why. Modes that show nothing fall back silently, while
  // unbuilt views and unknown numbers such as 16 and 200 give a reason.
  const TCase cases[] = {
      {"the wheel", vmWheel, vmWheel, false},
      {"a built table view", vmVoidMoon, vmVoidMoon, false},
      {"a view to come (eclipse map)", vmEclipse, vmWheel, true},
      {"a writer to come (fertility)", vmFertility, vmWheel, true},
      // Views that show nothing: a start would land in an empty window.
      {"no view (0, a file without the key)", vmNone, vmWheel, false},
      {"goc, saved only", vmGoc, vmWheel, false},
      {"reading, saved only", vmReading, vmWheel, false},
      {"the analyzer", vmAnalyzer, vmWheel, false},
      {"trade, without a trading link", vmTrade, vmWheel, false},
      {"a mode no code enters", 16, vmWheel, true},
      {"beyond the table", 200, vmWheel, true},
  };
  // why is declared inside the loop, so a reason left by an earlier case cannot pass for this one.
  for (const TCase& c : cases) {
    std::optional<std::string> why;
    EXPECT_EQ(StartMode(c.saved, built, why), c.start) << c.name;
    EXPECT_EQ(why.has_value(), c.logged) << c.name;
  }
  // A separate call pins the exact wording, which names the mode by its number and its name.
  std::optional<std::string> why;
  StartMode(vmEclipse, built, why);
  EXPECT_EQ(*why,
            "The saved view mode 7 (\"Eclipse\") is not available in this version; the wheel "
            "view is shown instead.");
}

// Print Text prints the text view: only views that fill it offer it. The graphic ephemeris
// and the financial view show a picture alone, and the modes that show nothing have no text.
TEST(ShowsText, OnlyViewsThatFillTheTextViewOfferItsPrint) {
  // Lists each mode constant once; a mode left out of the map goes untested rather than being
  // taken as false.
  const std::map<uint8_t, bool> cases = {
      {vmNone, false},     {vmWheel, true},      {vmGraphicEphemeris, false}, {vmGoc, false},
      {vmVoidMoon, true},  {vmTrade, false},     {vmFinancial, false},        {vmEclipse, true},
      {vmReading, false},  {vmMoonHouses, true}, {vmFertility, true},         {vmAnalyzer, false},
      {vmPhenomena, true},
  };
  // int(mode) prints the mode as a number, since a uint8_t streams as a character.
  for (const auto& [mode, shows] : cases) EXPECT_EQ(ShowsText(mode), shows) << int(mode);
}

TEST(DispatchedMode, TradeBecomesTheWheelWithoutATradingLink) {
  EXPECT_EQ(DispatchedMode(vmTrade), vmWheel);
  // Each other sampled mode passes through unchanged.
  for (uint8_t m : {0, 1, 2, 4, 6, 13, 14}) EXPECT_EQ(DispatchedMode(m), m);
}

TEST(ViewControlRules, EachModeShowsItsOwnControls) {
  struct TCase {
    const char* control;
    uint8_t mode;
    bool on;
  };
  const TCase cases[] = {
      {"cmbAyanamsa", 1, true},
      {"cmbAyanamsa", 2, true},
      {"cmbAyanamsa", 4, false},
      {"cmbWorkChartList", 1, true},
      {"cmbWorkChartList", 4, false},
      {"NatDateEdit", 2, false},
      {"tbPalette", 6, false},
      {"tbPalette", 1, true},
      {"tbPalette", 12, true},
      {"tbBack", 7, false},
      {"tbBack", 2, true},
      {"tbZoomIn", 6, true},
      {"tbZoomIn", 1, false},
      {"tbSaveText", 14, true},
      {"tbSaveText", 2, false},
      {"tbSaveGraph", 9, false},
      {"tbSaveGraph", 7, true},
      {"TradeChart", 5, true},
      {"ToolBar", 5, false},
      {"ImgScrBox", 1, true},
      {"TrsDateEdit", 9, true},
      {"TrsDateEdit", 1, false},
      {"mnTemplates", 2, true},
      {"mnTemplates", 1, false},
      {"cmbSymbols", 6, true},
      {"tbHZoom", 6, false},
      {"tbBars", 6, true},
      {"miRecalculateAllWorkCharts", 1, true},
      {"miEditCurChart", 4, false},
      {"sldDelay", 2, false},
      {"tbrGraphObj", 1, false},
  };
  // Each case starts from fresh facts with RingCount 1, so the ring-count rules are present.
  // ASSERT stops at the first control whose rule the mode omits.
  for (const TCase& c : cases) {
    TViewControlFacts facts;
    facts.Mode = c.mode;
    facts.RingCount = 1;
    const auto rules = RulesOf(facts);
    ASSERT_TRUE(rules.count(c.control)) << c.control;
    EXPECT_EQ(rules.at(c.control), c.on) << c.control << " in mode " << int(c.mode);
  }
}

TEST(ViewControlRules, RingCountRulesLeaveTheControlsAloneWithoutAValidEntry) {
  TViewControlFacts facts;
  facts.Mode = vmWheel;
  // RingCount is left unset, so both ring controls have no rule at all and keep whatever state
  // they had.
  const auto none = RulesOf(facts);
  EXPECT_FALSE(none.count("AspPanel"));
  EXPECT_FALSE(none.count("tbChartStyle"));

  struct TCase {
    int rings;
    bool aspPanel;
    bool chartStyle;
  };
  // One ring shows both; two rings hide the aspect panel; three hide the chart style too, and the
  // orb spinner follows the chart style.
  for (const TCase c : {TCase{1, true, true}, TCase{2, false, true}, TCase{3, false, false}}) {
    facts.RingCount = c.rings;
    const auto rules = RulesOf(facts);
    EXPECT_EQ(rules.at("AspPanel"), c.aspPanel) << c.rings;
    EXPECT_EQ(rules.at("tbChartStyle"), c.chartStyle) << c.rings;
    EXPECT_EQ(rules.at("spbChangeOrbs"), c.chartStyle) << c.rings;
  }
}

TEST(ViewControlRules, TheBradleyButtonNeedsTheGraphicEphemerisAndOneOfItsGraphs) {
  TViewControlFacts facts;
  facts.Mode = vmGraphicEphemeris;
  // In the graphic ephemeris the button needs BradleyOrIndex; in the financial view it stays off
  // even with the flag set.
  EXPECT_FALSE(RulesOf(facts).at("tbBradleyPrefs"));
  facts.BradleyOrIndex = true;
  EXPECT_TRUE(RulesOf(facts).at("tbBradleyPrefs"));
  facts.Mode = vmFinancial;
  EXPECT_FALSE(RulesOf(facts).at("tbBradleyPrefs"));
}

TEST(ViewMenuRules, TheFinancialViewIsOfferedOnlyFromTheFirstSixModes) {
  // Finds a menu item's state by name; a missing item fails the test and reads as disabled.
  const auto enabled = [](uint8_t mode, std::string_view name) {
    for (const TControlRule& r : ViewMenuRules(mode)) {
      if (r.Name == name) return r.On;
    }
    ADD_FAILURE() << name;
    return false;
  };
  // Over modes 0 to 14, mnFE is on only below 6, and mnWheel and mnEclipse are off only in modes 1
  // and 7 respectively.
  for (uint8_t m = 0; m < 15; ++m) {
    EXPECT_EQ(enabled(m, "mnFE"), m < 6) << int(m);
    EXPECT_EQ(enabled(m, "mnWheel"), m != 1) << int(m);
    EXPECT_EQ(enabled(m, "mnEclipse"), m != 7) << int(m);
  }
  // Every map control is enabled in the eclipse view and disabled in the wheel view.
  for (const TControlRule& r : MapControlRules(vmEclipse)) EXPECT_TRUE(r.On) << r.Name;
  for (const TControlRule& r : MapControlRules(vmWheel)) EXPECT_FALSE(r.On) << r.Name;
}

}  // namespace
}  // namespace kes

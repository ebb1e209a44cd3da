// Start values of the program-wide state, before the start-up set-up and the preferences
// load fill it. Each test runs in a process of its own, so these are the values at start.
#include <gtest/gtest.h>

#include "core/model/settings/printer_prefs.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"

namespace kes {
namespace {

TEST(GlobalState, EphemerisBeforeThePreferencesLoad) {
  EXPECT_EQ(EphemerisMode, emNone);  // a chart cast now would use the own theory
  EXPECT_EQ(EphemerisModeInUse, EphemerisMode);
  EXPECT_EQ(GalacticCenter, 267.0);
}

TEST(GlobalState, EmptyUntilSetUp) {
  EXPECT_EQ(Lng, lngEnglish);
  EXPECT_TRUE(ViewCharts.empty());
  EXPECT_TRUE(GEChartRows.empty());
  EXPECT_EQ(ActRep, 0);
  EXPECT_EQ(OutputMode, 0);
  EXPECT_FALSE(ShowSeconds);
  EXPECT_EQ(WheelPrintOptions, 0);
  EXPECT_EQ(WFormWidth, 0);
  for (const std::string* s :
       {&BaseDir, &SysDir, &EphDir, &IniFileName, &FinPath, &EventFileName}) {
    EXPECT_TRUE(s->empty());
  }
  EXPECT_TRUE(RTFColorTable.empty());
}

TEST(GlobalState, PrinterDefaults) {
  const TPrinterPreferences& p = PrinterPrefs;
  EXPECT_EQ(p.PhysOffsetX, 20);
  EXPECT_EQ(p.PhysOffsetY, 20);
  EXPECT_EQ(p.Dpi, 600);
  EXPECT_EQ(p.PageWidth, 8.5 * p.Dpi);
  EXPECT_EQ(p.PageHeight, 11 * p.Dpi);
  EXPECT_EQ(p.PrinterIndex, -1);
  EXPECT_EQ(p.Colors, 16384);
  EXPECT_EQ(p.HeaderMargin, 360);
  EXPECT_EQ(p.FooterMargin, 360);
  EXPECT_EQ(p.ThinnestPen, 1);
  EXPECT_EQ(p.PageSides, 0);
  EXPECT_EQ(p.Orientation, poPortrait);
  EXPECT_TRUE(p.PageList.empty());
}

TEST(GlobalState, RTFHeaderPerLanguage) {
  EXPECT_EQ(RTFFontTablePrefix.Name(0, lngEnglish), R"(ansicpg1252\deff0\deflang1033)");
  EXPECT_EQ(RTFFontTablePrefix.Name(0, lngRussian), R"(ansicpg1251\deff0\deflang1049)");
  EXPECT_EQ(RTFFontTablePrefix.Name(0, lngFrench), R"(ansicpg1252\deff0\deflang1033)");
}

}  // namespace
}  // namespace kes

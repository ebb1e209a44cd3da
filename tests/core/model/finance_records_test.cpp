// The financial records of the program-wide state start with the defaults of their settings
// keys; an instrument and an aspect mark start empty.
#include <vector>

#include <gtest/gtest.h>

#include "core/model/chart/aspect_mark.h"
#include "core/model/settings/econograph.h"
#include "core/model/settings/instrument.h"
#include "core/model/settings/server.h"
#include "core/model/settings/trading_platform.h"

namespace kes {
namespace {

TEST(FinanceRecords, SettingsDefaults) {
  const TTradingPlatform tp;
  EXPECT_EQ(tp.Signals, (std::vector<bool>{false, true, true, false, false, false, false}));
  ASSERT_EQ(tp.SymAlerts.size(), 17u);
  EXPECT_TRUE(tp.SymAlerts[0] && tp.SymAlerts[1] && tp.SymAlerts[2] && !tp.SymAlerts[3]);
  EXPECT_EQ(tp.PVis.size(), 100u);
  EXPECT_EQ(tp.AVis.size(), 22u);
  EXPECT_EQ(tp.POColWid, std::vector<int32_t>(11, 50));
  EXPECT_EQ(tp.ECWinRect, (std::array<int32_t, 4>{100, 100, 600, 400}));
  EXPECT_EQ(tp.ResPlace.Name, "New York, New York");
  EXPECT_EQ(tp.ResPlace.Lat, 40.71417);
  EXPECT_EQ(tp.ResPlace.Lon, -74);
  EXPECT_EQ(tp.ResPlace.ZoneNo, 68);
  EXPECT_EQ(tp.ResPlace.ZoneHours, -5);
  EXPECT_EQ(tp.ResPlace.DSTHours, 0);
  EXPECT_EQ(kIntIndexDefault, 3);

  const TServer server;
  EXPECT_EQ(server.ServerType, stMetaTrader4);
  EXPECT_TRUE(TServerA{}.empty() && TAspectA{}.empty() && TEconographA{}.empty());
  EXPECT_TRUE(TGCI{}.Session.empty());
}

TEST(FinanceRecords, NewInstrumentAndAspectMark) {
  EXPECT_EQ(TInstrument{}.TF, 0);
  EXPECT_EQ(TInstrument{}.DukasNum, -1);  // no instrument number, not instrument 0

  // The leading bytes keep their aggregate order; the moment and the glyph rectangle start
  // at zero.
  const TAspect mark{1, 2, 3, 0, 4};
  EXPECT_EQ(mark.MarkKind, 4);
  EXPECT_EQ(mark.Moment, 0.0);
  EXPECT_EQ(mark.GlyphRect, TRect{});
}

}  // namespace
}  // namespace kes

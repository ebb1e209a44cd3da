// The work-list operations of the Charts Manager and the main window: what each writes, how
// deleting renumbers the links, and what each refuses without changing anything.
#include "core/astro/work_list/work_list.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/model/stored/work_list_check.h"
#include "tests/core/astro/work_list_fixture.h"

namespace kes {
namespace {

using WorkListOps = test::WorkListTest;

std::string Name(size_t i) {
  return StaticText(WorkList.at(i).ChartName);
}

// Adds single charts named by the letters of names.
void AddCharts(const std::string& names) {
  double jd = JulDay(1, 1, 1990, 12);
  for (const char c : names) {
    const auto chart = test::WorkListTest::Natal(std::string(1, c), jd += 37.3);
    ASSERT_TRUE(AddWorkChart(*chart, 100).Changed);
  }
}

std::string Names() {
  std::string s;
  for (size_t i = 0; i < WorkList.size(); ++i) {
    if (i > 0) s += ',';
    s += Name(i);
  }
  return s;
}

TEST_F(WorkListOps, AddedChartIsStoredWithItsSwitchesAndCast) {
  AspOn.assign(22, false);
  AspOn[3] = true;
  const auto chart = Natal("  Anna  ", JulDay(12, 3, 1990, 14.25));
  chart->HouseSystem = hsKoch;
  chart->Ayanamsa.Mode = 3;
  const TWorkListResult r = AddWorkChart(*chart, 4711);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(r.Warning, "");
  ASSERT_EQ(WorkList.size(), 1u);
  ASSERT_EQ(WorkAspects.size(), 1u);
  const TAstroChartStatic& e = WorkList[0];
  EXPECT_EQ(Name(0), "  Anna  ");
  EXPECT_EQ(StaticText(e.PlaceName), "Berlin");
  EXPECT_EQ(+e.JD, chart->JD);
  EXPECT_EQ(+e.LocalJD, chart->JD + 2.0 / 24);
  EXPECT_EQ(e.HouseSystem, hsKoch);
  EXPECT_EQ(+e.Ayanamsa.Mode, 3);
  EXPECT_EQ(+e.ChartKey, 4711);
  EXPECT_EQ(e.AspectSwitches[3], 1);
  EXPECT_EQ(e.AspectSwitches[2], 0);
  EXPECT_EQ(e.GroupFlag, 0);
  EXPECT_EQ(e.MemberOfGroup, 0);
  EXPECT_EQ(e.RingCount, 1);
  EXPECT_EQ(e.Calculated, 1);
  EXPECT_EQ(e.CalcFlags, 1);
  EXPECT_GT(+e.ObjLon[obSun], 0);
  EXPECT_EQ(Preferences.WorkChartListIndex, 0);
}

TEST_F(WorkListOps, DatabaseKeyThatDoesNotFitIsNotStored) {
  for (const int64_t key : {int64_t{70000}, int64_t{-5}}) {
    SCOPED_TRACE(key);
    const TWorkListResult r = AddWorkChart(*Natal("A", JulDay(1, 1, 2000, 0)), key);
    EXPECT_TRUE(r.Changed);
    EXPECT_NE(r.Warning, "");
    EXPECT_EQ(WorkList.back().ChartKey, 0);
  }
  EXPECT_EQ(AddWorkChart(*Natal("B", JulDay(1, 1, 2000, 0)), 65535).Warning, "");
  EXPECT_EQ(WorkList.back().ChartKey, 65535);
}

TEST_F(WorkListOps, ChartThatCannotBeStoredIsRefused) {
  auto chart = Natal("A", JulDay(1, 1, 2000, 0));
  chart->HouseSystem = 20;
  EXPECT_NE(AddWorkChart(*chart, 1).Error, "");
  chart->HouseSystem = 0;
  chart->JD = 4000000;
  EXPECT_NE(AddWorkChart(*chart, 1).Error, "");
  EXPECT_TRUE(WorkList.empty());
  EXPECT_TRUE(WorkAspects.empty());
}

TEST_F(WorkListOps, FullListRefusesMoreAndChangesNothing) {
  // Entries refer to each other in bytes: 256 entries at most, four for a tri-wheel.
  WorkList.assign(kWorkListMax, NewStaticChart());
  const auto chart = Natal("one too many", JulDay(1, 1, 2000, 0));
  TWorkListResult r = AddWorkChart(*chart, 1);
  EXPECT_FALSE(r.Changed);
  EXPECT_NE(r.Error, "");
  WorkList.resize(kWorkListMax - 3);
  r = AddTriWheel({chart.get(), chart.get(), chart.get()}, "T+P+N", 1);
  EXPECT_FALSE(r.Changed);
  EXPECT_NE(r.Error, "");
  EXPECT_EQ(WorkList.size(), kWorkListMax - 3);
  // Charts added together (a run of returns) go in all or not at all.
  WorkList.resize(kWorkListMax - 2);
  r = AddWorkCharts({chart.get(), chart.get(), chart.get()}, 1);
  EXPECT_FALSE(r.Changed);
  EXPECT_NE(r.Error.find("3 more"), std::string::npos) << r.Error;
  EXPECT_EQ(WorkList.size(), kWorkListMax - 2);
  EXPECT_TRUE(WorkAspects.empty());
}

TEST_F(WorkListOps, ChartsAddedTogetherAreStoredInOrderCastAndTheLastIsCurrent) {
  AddCharts("A");
  const auto b = Natal("B", JulDay(1, 1, 2001, 0));
  const auto c = Natal("C", JulDay(1, 1, 2002, 0));
  auto bad = Natal("bad", JulDay(1, 1, 2003, 0));
  bad->HouseSystem = 20;
  TWorkListResult r = AddWorkCharts({b.get(), bad.get(), c.get()}, 7);
  EXPECT_FALSE(r.Changed);
  EXPECT_NE(r.Error, "");
  EXPECT_EQ(Names(), "A");
  r = AddWorkCharts({b.get(), c.get()}, 7);
  ASSERT_TRUE(r.Changed) << r.Error;
  EXPECT_EQ(Names(), "A,B,C");
  ASSERT_EQ(WorkAspects.size(), 3u);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(+WorkList[i].ChartKey, 7);
    EXPECT_EQ(WorkList[i].Calculated, 1);
    EXPECT_GT(+WorkList[i].ObjLon[obSun], 0);
  }
  EXPECT_EQ(Preferences.WorkChartListIndex, 2);
  EXPECT_EQ(ValidateWorkList(WorkList), "");
}

TEST_F(WorkListOps, BiWheelOfTwoFreeCharts) {
  AddCharts("AB");
  const TWorkListResult r = AddBiWheel(0, 1);
  ASSERT_TRUE(r.Changed) << r.Error;
  ASSERT_EQ(WorkList.size(), 3u);
  ASSERT_EQ(WorkAspects.size(), 3u);
  const TAstroChartStatic& g = WorkList[2];
  EXPECT_EQ(g.GroupFlag, 1);
  EXPECT_EQ(g.RingCount, 2);
  EXPECT_EQ(g.Calculated, 1);
  EXPECT_EQ(g.RingMembers[0], 0);
  EXPECT_EQ(g.RingMembers[1], 1);
  EXPECT_EQ(+g.JD, +WorkList[0].JD);
  EXPECT_EQ(+g.OrbScale, 1.0);
  EXPECT_EQ(+g.Palette, 1);
  EXPECT_EQ(std::memcmp(g.ObjOn, WorkList[0].ObjOn, sizeof g.ObjOn), 0);
  EXPECT_EQ(std::memcmp(g.ObjShown, WorkList[0].ObjOn, sizeof g.ObjShown), 0);
  EXPECT_EQ(Name(2), "A + B");
  EXPECT_EQ(WorkList[0].MemberOfGroup, 2);
  EXPECT_EQ(WorkList[1].MemberOfGroup, 2);
  EXPECT_EQ(Preferences.WorkChartListIndex, 2);
  EXPECT_EQ(WorkAspects[2].Grids[0].Kind[1][2], kNoAspect);
  EXPECT_EQ(ValidateWorkList(WorkList), "");
}

TEST_F(WorkListOps, BiWheelRefusesChartsThatAreNotFreeSingleCharts) {
  AddCharts("ABCD");
  ASSERT_TRUE(AddBiWheel(0, 1).Changed);  // entry 4
  struct {
    const char* name;
    size_t a, b;
  } const cases[] = {
      {"the same chart twice", 2, 2},
      {"an entry beyond the list", 2, 9},
      {"a chart already a ring of a wheel", 1, 2},
      {"a wheel as a ring", 4, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TWorkListResult r = AddBiWheel(c.a, c.b);
    EXPECT_FALSE(r.Changed);
    EXPECT_NE(r.Error, "");
    EXPECT_EQ(WorkList.size(), 5u);
    EXPECT_EQ(WorkList[1].MemberOfGroup, 4);
  }
}

TEST_F(WorkListOps, DeletingRenumbersOnlyLinksPastTheEntry) {
  // X A Y B (A+B): removing X and Y must leave the wheel on A and B, with A at index 0.
  AddCharts("XAYB");
  ASSERT_TRUE(AddBiWheel(1, 3).Changed);
  ASSERT_TRUE(DeleteWorkChart(2).Changed);
  ASSERT_TRUE(DeleteWorkChart(0).Changed);
  EXPECT_EQ(Names(), "A,B,A + B");
  EXPECT_EQ(GroupMembers(WorkList, 2), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(WorkList[0].MemberOfGroup, 2);
  EXPECT_EQ(WorkList[1].MemberOfGroup, 2);
  EXPECT_EQ(WorkAspects.size(), 3u);
  EXPECT_EQ(ValidateWorkList(WorkList), "");
}

TEST_F(WorkListOps, RingOfAWheelCannotBeDeleted) {
  AddCharts("AB");
  ASSERT_TRUE(AddBiWheel(0, 1).Changed);
  const TWorkListResult r = DeleteWorkChart(1);
  EXPECT_FALSE(r.Changed);
  EXPECT_EQ(r.Warning,
            "This chart cannot be removed\r\nbecause it is used in multiwheel\r\nA + B\r\n\r\n"
            "Remove multiwheel chart first");
  EXPECT_EQ(WorkList.size(), 3u);
}

TEST_F(WorkListOps, DeletingAWheelTakesItsRingsAndKeepsOtherWheels) {
  AddCharts("AB");
  ASSERT_TRUE(AddBiWheel(0, 1).Changed);
  AddCharts("CD");
  ASSERT_TRUE(AddBiWheel(3, 4).Changed);
  Preferences.WorkChartListIndex = 5;
  const TWorkListResult r = DeleteWorkEntry(2);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(Names(), "C,D,C + D");
  EXPECT_EQ(GroupMembers(WorkList, 2), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(WorkList[0].MemberOfGroup, 2);
  EXPECT_EQ(WorkAspects.size(), 3u);
  EXPECT_EQ(Preferences.WorkChartListIndex, 2);
  EXPECT_EQ(ValidateWorkList(WorkList), "");

  ASSERT_TRUE(DeleteWorkEntry(2).Changed);
  EXPECT_TRUE(WorkList.empty());
  EXPECT_TRUE(WorkAspects.empty());
  EXPECT_EQ(Preferences.WorkChartListIndex, 0);
}

// Adding a chart reads no aspect block still in the file and moves none of the others (a
// megabyte each): the first add after a start costs what any add costs. The blocks left in
// the file are read at their first use as before.
TEST_F(WorkListOps, AnAddNeitherReadsNorMovesTheOtherEntriesBlocks) {
  AddCharts("ABCD");
  const TAspectBlock* first = &WorkAspects[0];
  const double separation = WorkAspects[1].Grids[0].Separation[obSun][obMoon];
  ASSERT_NE(separation, kNoSeparation);
  std::vector<size_t> read;
  DeferWorkAspects(std::vector<bool>(4, true), [&read](size_t i, size_t, TAspectBlock&) {
    read.push_back(i);
    return std::string();
  });
  const auto chart = test::WorkListTest::Natal("E", JulDay(1, 1, 2000, 12));
  ASSERT_TRUE(AddWorkChart(*chart, 100).Changed);
  EXPECT_TRUE(read.empty()) << "blocks read by the add: " << read.size();
  EXPECT_EQ(&WorkAspects[0], first) << "the blocks were moved";
  ASSERT_EQ(WorkAspects.size(), 5u);
  EXPECT_NE(WorkAspectBlock(4).Grids[0].Separation[obSun][obMoon], kNoSeparation);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(WorkAspectBlock(1).Grids[0].Separation[obSun][obMoon], separation);
  EXPECT_EQ(read, (std::vector<size_t>{1}));
  SettleWorkAspects();
  EXPECT_EQ(read, (std::vector<size_t>{1, 0, 2, 3}));
  DropDeferredWorkAspects();
}

// Removing an entry reads no aspect block still in the file and moves none of them (a
// megabyte each): the entries after it take over their file blocks by index, and only blocks
// read already move with their entries. What is read later is the block of the chart that
// now stands at that index, and a block found bad names and recasts that chart.
TEST_F(WorkListOps, ARemovalNeitherReadsNorMovesTheBlocksStillInTheFile) {
  AddCharts("ABCDEF");
  // What the file holds for each entry: its block as cast, told apart by a mark of its own.
  std::vector<std::unique_ptr<TAspectBlock>> file;
  for (size_t i = 0; i < 6; ++i) {
    file.push_back(std::make_unique<TAspectBlock>(WorkAspects[i]));
    file.back()->Grids[3].Separation[obSun][obMoon] = 10.0 + static_cast<double>(i);
  }
  // Entries 1 and 4 are read; the others are still in the file (their memory holds nothing
  // of them).
  std::vector<bool> unread(6, true);
  for (const size_t i : {1, 4}) {
    WorkAspects[i] = *file[i];
    unread[i] = false;
  }
  for (const size_t i : {0, 2, 3, 5}) ClearAllGrids(WorkAspects[i]);
  std::vector<std::pair<size_t, size_t>> read;  // (entry, block of the file)
  DeferWorkAspects(unread, [&](size_t entry, size_t stored, TAspectBlock& block) {
    read.emplace_back(entry, stored);
    if (stored == 5) return std::string("the table of chart #" + std::to_string(entry) + " is bad");
    block.Grids = file[stored]->Grids;
    return std::string();
  });
  const TAspectBlock* first = &WorkAspects[0];

  ASSERT_TRUE(DeleteWorkChart(2).Changed);  // C
  EXPECT_TRUE(read.empty()) << "blocks read by the removal: " << read.size();
  EXPECT_TRUE(WorkAspectsDeferred());
  EXPECT_EQ(&WorkAspects[0], first) << "the blocks were moved to new memory";
  EXPECT_EQ(Names(), "A,B,D,E,F");
  ASSERT_EQ(WorkAspects.size(), 5u);
  // The read block of E moved with it; the others come from the file when used.
  EXPECT_EQ(WorkAspects[3].Grids[3].Separation[obSun][obMoon], 14.0);
  ASSERT_TRUE(DeleteWorkChart(0).Changed);  // A
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(Names(), "B,D,E,F");
  EXPECT_EQ(WorkAspectBlock(1).Grids[3].Separation[obSun][obMoon], 13.0);  // D
  EXPECT_EQ(read, (std::vector<std::pair<size_t, size_t>>{{1, 3}}));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(WorkAspectBlock(i).Grids[3].Separation[obSun][obMoon], 11.0 + i + (i > 0 ? 1 : 0))
        << i;
  }
  SettleWorkAspects();
  EXPECT_EQ(read, (std::vector<std::pair<size_t, size_t>>{{1, 3}, {3, 5}}));
  EXPECT_EQ(TakeDeferredBlockProblems(), "the table of chart #3 is bad");
  EXPECT_FALSE(WorkAspectsDeferred());
}

// Lists written before a chart could belong to one wheel only may share a ring.
TEST_F(WorkListOps, RingSharedWithAnotherWheelStays) {
  AddCharts("ABC");
  ASSERT_TRUE(AddBiWheel(0, 1).Changed);  // entry 3
  TAstroChartStatic second = WorkList[3];
  second.RingMembers[1] = 2;  // A and C
  WorkList.push_back(second);
  ClearAllGrids(WorkAspects.emplace_back());
  const TWorkListResult r = DeleteWorkEntry(3);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(r.Warning, "Chart #0 is kept: another wheel uses it\r\n");
  EXPECT_EQ(Names(), "A,C,A + B");
  EXPECT_EQ(GroupMembers(WorkList, 2), (std::vector<size_t>{0, 1}));
}

TEST_F(WorkListOps, TriWheelOfThreeRingsTakesTheMomentOfItsNatalRing) {
  AddCharts("Z");
  auto transit = Natal("N:Transit", JulDay(1, 6, 2024, 0));
  transit->ChartKind = ckTransit;
  auto progression = Natal("N:P.day/year", JulDay(1, 6, 1990, 0));
  progression->ChartKind = ckProgDayYear;
  const auto natal = Natal("N:Natal", JulDay(1, 1, 1990, 0));
  const TWorkListResult r =
      AddTriWheel({transit.get(), progression.get(), natal.get()}, "N:T+P+N", 12);
  ASSERT_TRUE(r.Changed) << r.Error;
  ASSERT_EQ(WorkList.size(), 5u);
  ASSERT_EQ(WorkAspects.size(), 5u);
  EXPECT_EQ(Names(), "Z,N:Transit,N:P.day/year,N:Natal,N:T+P+N");
  const TAstroChartStatic& g = WorkList[4];
  EXPECT_EQ(g.GroupFlag, 1);
  EXPECT_EQ(g.RingCount, 3);
  EXPECT_EQ(g.Calculated, 1);
  EXPECT_EQ(+g.JD, natal->JD);
  EXPECT_EQ(GroupMembers(WorkList, 4), (std::vector<size_t>{1, 2, 3}));
  for (size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(WorkList[i].MemberOfGroup, 4);
    EXPECT_EQ(WorkList[i].Calculated, 1);
    EXPECT_EQ(+WorkList[i].ChartKey, 12);
  }
  EXPECT_EQ(Preferences.WorkChartListIndex, 4);
  EXPECT_EQ(ValidateWorkList(WorkList), "");
}

TEST_F(WorkListOps, RecalculationMessages) {
  EXPECT_EQ(RecalcWorkCharts().Error, "No chart to recalculate");
  EXPECT_EQ(RecalcWorkChart(0).Error, "No chart to recalculate");
  AddCharts("AB");
  const TWorkListResult warning = RecalcWorkChart(5);
  EXPECT_FALSE(warning.Changed);
  EXPECT_EQ(warning.Warning, "Chart #5 does not exists");
  const double sun = WorkList[1].ObjLon[obSun];
  WorkList[1].ObjLon[obSun] = 1.5;
  const TWorkListResult r = RecalcWorkChart(1);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(+WorkList[1].ObjLon[obSun], sun);
}

TEST_F(WorkListOps, RecalculateAllMarksSingleChartsOnly) {
  AddCharts("AB");
  ASSERT_TRUE(AddBiWheel(0, 1).Changed);
  MarkAllWorkChartsStale();
  EXPECT_EQ(WorkList[0].Calculated, 0);
  EXPECT_EQ(WorkList[1].Calculated, 0);
  EXPECT_EQ(WorkList[2].Calculated, 1);
}

TEST_F(WorkListOps, HouseSystemAndAyanamsaOfAnEntry) {
  AddCharts("A");
  EXPECT_TRUE(SetWorkChartHouseSystem(0, hsCampanus).Changed);
  EXPECT_EQ(WorkList[0].HouseSystem, hsCampanus);
  EXPECT_EQ(WorkList[0].Calculated, 0);
  EXPECT_NE(SetWorkChartHouseSystem(0, 14).Error, "");
  EXPECT_NE(SetWorkChartHouseSystem(3, 1).Error, "");
  EXPECT_EQ(WorkList[0].HouseSystem, hsCampanus);

  WorkList[0].Calculated = 1;
  EXPECT_EQ(SetWorkChartAyanamsa(0, 1).Warning,
            "This ayanamsa is not available\r\nin current version.");
  EXPECT_NE(SetWorkChartAyanamsa(0, 23).Error, "");
  EXPECT_EQ(+WorkList[0].Ayanamsa.Mode, 0);
  EXPECT_EQ(WorkList[0].Calculated, 1);
  EXPECT_TRUE(SetWorkChartAyanamsa(0, 3).Changed);
  EXPECT_EQ(+WorkList[0].Ayanamsa.Mode, 3);
  EXPECT_EQ(WorkList[0].Calculated, 0);
}

TEST_F(WorkListOps, DateControlMovesTheRingTheWheelShows) {
  AddCharts("AB");
  ASSERT_TRUE(AddBiWheel(0, 1).Changed);
  // WhichRotate left over from another bi-wheel disagrees with the entry's own selector: the
  // date goes to the ring the wheel shows and casts, the one WhichRotate names.
  WorkList[2].RotateRing = 0;
  Preferences.WhichRotate = 1;
  EXPECT_EQ(DateEntryOf(0), 0u);
  EXPECT_EQ(DateEntryOf(2), 1u);
  EXPECT_EQ(MarkWorkChartDateChanged(2), 1u);
  EXPECT_EQ(WorkList[1].Calculated, 0);
  EXPECT_EQ(WorkList[0].Calculated, 1);
  EXPECT_EQ(DateEntryOf(7), std::nullopt);
  WorkList[2].RingMembers[1] = 9;  // a damaged link is not followed
  EXPECT_EQ(DateEntryOf(2), std::nullopt);
}

TEST_F(WorkListOps, RotateToggleShowsTheRingsDate) {
  AddCharts("AB");
  WorkList[1].ChartKind = ckProgDayYear;
  WorkList[1].TargetJD = 2460000.5;
  ASSERT_TRUE(AddBiWheel(0, 1).Changed);
  EXPECT_EQ(ToggleRotateRing(2), 2460000.5);
  EXPECT_EQ(WorkList[2].RotateRing, 1);
  EXPECT_EQ(Preferences.WhichRotate, 1);
  EXPECT_EQ(ToggleRotateRing(2), +WorkList[0].LocalJD);
  EXPECT_EQ(WorkList[2].RotateRing, 0);
  EXPECT_EQ(ToggleRotateRing(0), std::nullopt);
}

}  // namespace
}  // namespace kes

// Between the stored chart and the chart record: what each direction copies, and what a
// round trip without a calculation leaves.
#include "core/astro/work_list/stored_chart.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/chart/objects.h"

namespace kes {
namespace {

// A record with something in every byte, as a file may hold it.
std::unique_ptr<TAstroChartStatic> Scrambled() {
  auto rec = std::make_unique<TAstroChartStatic>(NewStaticChart());
  auto* bytes = reinterpret_cast<unsigned char*>(rec.get());
  for (size_t i = 0; i < sizeof *rec; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  rec->JD = 2451545.25;
  rec->PrenatalEclipse = 1;
  rec->Uranian = 1;
  rec->TrueNode = 0;
  rec->NightFortune = 1;
  rec->ChartName[0] = 5;
  rec->PlaceName[0] = 0;
  return rec;
}

TEST(StaticChartConversion, RoundTripChangesOnlyTheSwitchesTheChartKeepsItself) {
  const auto stored = Scrambled();
  auto chart = std::make_unique<TAstroChart>();
  StaticToChart(*stored, *chart);
  const auto back = std::make_unique<TAstroChartStatic>(*stored);
  ChartToStatic(*chart, *back);
  // PrenatalEclipse, Uranian, TrueNode and NightFortune are not read back: the chart keeps
  // those of a new chart (0, 0, 1, 0) and writes them.
  const std::set<size_t> changed{17918, 17920, 17921, 17922};
  const auto* a = reinterpret_cast<const unsigned char*>(stored.get());
  const auto* b = reinterpret_cast<const unsigned char*>(back.get());
  for (size_t i = 0; i < sizeof *stored; ++i) {
    if (changed.count(i)) {
      EXPECT_NE(a[i], b[i]) << i;
    } else {
      ASSERT_EQ(a[i], b[i]) << i;
    }
  }
  EXPECT_EQ(back->TrueNode, 1);
  EXPECT_EQ(back->PrenatalEclipse, 0);
}

TEST(StaticChartConversion, StaticToChartReadsTheInputsAndResults) {
  auto rec = std::make_unique<TAstroChartStatic>(NewStaticChart());
  SetStaticText(rec->ChartName, "Anna");
  SetStaticText(rec->PlaceName, "Wien");
  rec->JD = 2450000.5;
  rec->TargetJD = 2460000.5;
  rec->NatalJD = 2440000.5;
  rec->GeoLat = 48.2;
  rec->GeoLon = 16.37;
  rec->ZoneHours = 1;
  rec->DSTHours = 1;
  rec->HouseSystem = 6;
  rec->ChartKind = ckProgDayYear;
  rec->MCMethod = mmSolarArc;
  rec->Harmonic = 4;
  rec->ChartStyle = 2;
  rec->Palette = 3;
  rec->OrbScale = 0.8;
  rec->AspectFilter = afSeparating;
  rec->CalcFlags = 5;
  rec->ElementScheme = 2;
  rec->ObjOn[obMoon] = 7;  // any byte but 0 is on
  rec->ObjShown[obPluto] = 1;
  rec->ObjLon[obMoon] = 123.25;
  rec->ObjHouse[obMoon] = 4;
  rec->Cusps[10] = 270.5;
  rec->ElementMembers[2][0] = 0x06;  // objects 1 and 2
  rec->Ayanamsa.Mode = 3;
  rec->Ayanamsa.T0 = 2415020.5;
  auto chart = std::make_unique<TAstroChart>();
  StaticToChart(*rec, *chart);
  EXPECT_EQ(chart->ChartName, "Anna");
  EXPECT_EQ(chart->PlaceName, "Wien");
  EXPECT_EQ(chart->JD, 2450000.5);
  EXPECT_EQ(chart->TargetJD, 2460000.5);
  EXPECT_EQ(chart->NatalJD, 2440000.5);
  EXPECT_EQ(chart->GeoLat, 48.2);
  EXPECT_EQ(chart->HouseSystem, 6);
  EXPECT_EQ(chart->ChartKind, ckProgDayYear);
  EXPECT_EQ(chart->MCMethod, mmSolarArc);
  EXPECT_EQ(chart->Harmonic, 4);
  EXPECT_EQ(chart->ChartStyle, 2);
  EXPECT_EQ(chart->Palette, 3);
  EXPECT_EQ(chart->OrbScale, 0.8);
  EXPECT_EQ(chart->AspectFilter, afSeparating);
  EXPECT_EQ(chart->CalcFlags, 5);
  EXPECT_EQ(chart->ElementScheme, 2);
  EXPECT_EQ(chart->ObjOn[obMoon], 1);
  EXPECT_EQ(chart->ObjOn[obSun], 0);
  EXPECT_EQ(chart->ObjShown[obPluto], 1);
  EXPECT_EQ(chart->ObjLon[obMoon], 123.25);
  EXPECT_EQ(chart->ObjHouse[obMoon], 4);
  EXPECT_EQ(chart->Cusps[10], 270.5);
  EXPECT_TRUE(chart->ElementMembers[2].test(1));
  EXPECT_TRUE(chart->ElementMembers[2].test(2));
  EXPECT_EQ(chart->ElementMembers[2].count(), 2u);
  EXPECT_EQ(+chart->Ayanamsa.Mode, 3);
  EXPECT_EQ(+chart->Ayanamsa.T0, 0) << "only the user-defined mode reads its epoch";
  EXPECT_EQ(chart->TrueNode, 1);

  rec->Ayanamsa.Mode = 1;
  rec->Ayanamsa.AyanT0 = 22.5;
  StaticToChart(*rec, *chart);
  EXPECT_EQ(+chart->Ayanamsa.T0, 2415020.5);
  EXPECT_EQ(+chart->Ayanamsa.AyanT0, 22.5);
}

TEST(StaticChartConversion, InputsOfANewEntryWithItsLocalMoment) {
  auto chart = std::make_unique<TAstroChart>();
  chart->JD = 2460000.5;
  chart->ZoneHours = -5;
  chart->DSTHours = 1;
  chart->ChartName = "Kyiv – Київ";
  chart->ObjOn = {0, 1, 1};
  chart->Ayanamsa.Mode = 4;
  auto rec = std::make_unique<TAstroChartStatic>(NewStaticChart());
  rec->RingCount = 1;
  ChartInputsToStatic(*chart, *rec);
  EXPECT_EQ(+rec->LocalJD, 2460000.5 - 4.0 / 24);
  EXPECT_EQ(rec->ObjOn[2], 1);
  EXPECT_EQ(rec->ObjOn[3], 0);
  EXPECT_EQ(+rec->Ayanamsa.Mode, 4);
  EXPECT_EQ(rec->RingCount, 1);
  EXPECT_EQ(StaticText(rec->ChartName), "Kyiv – Київ");  // stored whole, as UTF-8
}

// A record as the program writes one: every chart field holds a value the chart keeps
// exactly (switches 0 or 1, texts padded with zeros, the four switches the chart does not
// read at their defaults, the local moment consistent), and every other byte holds pattern.
std::unique_ptr<TAstroChartStatic> Normalised(unsigned pattern) {
  auto rec = std::make_unique<TAstroChartStatic>(NewStaticChart());
  auto* bytes = reinterpret_cast<unsigned char*>(rec.get());
  for (size_t i = 0; i < sizeof *rec; ++i) bytes[i] = static_cast<unsigned char>(i * pattern + 11);
  rec->JD = 2451545.25;
  rec->ZoneHours = 2;
  rec->DSTHours = 1;
  rec->LocalJD = rec->JD + (rec->ZoneHours + rec->DSTHours) / 24;
  SetStaticText(rec->ChartName, pattern % 2 ? "Ödön" : "Anna");
  SetStaticText(rec->PlaceName, "Wien");
  for (size_t i = 0; i < kStaticObjectCount; ++i) {
    rec->ObjOn[i] = (i * pattern) % 3 == 0;
    rec->ObjShown[i] = (i * pattern) % 5 == 0;
  }
  rec->PrenatalEclipse = 0;
  rec->Uranian = 0;
  rec->TrueNode = 1;
  rec->NightFortune = 0;
  rec->Ayanamsa.Mode = 1;
  std::memset(rec->Ayanamsa.Unused, 0, sizeof rec->Ayanamsa.Unused);
  rec->Ayanamsa.Value = 0;
  return rec;
}

// The byte ranges no chart field covers: the list's own fields and the reserved bytes.
#define KES_RANGE(f) \
  { offsetof(TAstroChartStatic, f), sizeof(TAstroChartStatic::f) }
const std::vector<std::pair<size_t, size_t>> kListAndReservedBytes = {
    KES_RANGE(GroupFlag),     KES_RANGE(RingMembers),    KES_RANGE(Reserved13),
    KES_RANGE(RotateRing),    KES_RANGE(MemberOfGroup),  KES_RANGE(Reserved40),
    KES_RANGE(Reserved81),    KES_RANGE(Reserved145),    KES_RANGE(Reserved1425),
    KES_RANGE(Reserved1687),  KES_RANGE(Reserved1694),   KES_RANGE(Reserved1696),
    KES_RANGE(ChartKey),      KES_RANGE(Reserved1702),   KES_RANGE(Reserved7518),
    KES_RANGE(Reserved15118), KES_RANGE(AspectSwitches), KES_RANGE(Reserved17844),
    KES_RANGE(Reserved17919), KES_RANGE(Reserved18205),  KES_RANGE(Reserved18257),
    KES_RANGE(RingCount),     KES_RANGE(Calculated)};
#undef KES_RANGE

// Reading a record into a chart and writing the chart's inputs and results into another
// record gives that record every chart field of the first, byte for byte, and leaves its
// list fields and reserved bytes as they were.
TEST(StaticChartConversion, BothWritersGiveBackEveryChartFieldAndKeepTheOtherBytes) {
  for (unsigned pattern : {7u, 13u}) {
    const auto source = Normalised(pattern);
    auto chart = std::make_unique<TAstroChart>();
    StaticToChart(*source, *chart);
    // The ayanamsa's moment is a new chart's (now); the record carries the chart's.
    source->Ayanamsa.JD = chart->Ayanamsa.JD;
    const auto target = Normalised(pattern + 10);
    const auto before = std::make_unique<TAstroChartStatic>(*target);
    ChartInputsToStatic(*chart, *target);
    ChartToStatic(*chart, *target);

    std::vector<bool> kept(sizeof *target, false);
    for (auto [offset, size] : kListAndReservedBytes) {
      for (size_t i = offset; i < offset + size; ++i) kept[i] = true;
    }
    const auto* s = reinterpret_cast<const unsigned char*>(source.get());
    const auto* b = reinterpret_cast<const unsigned char*>(before.get());
    const auto* t = reinterpret_cast<const unsigned char*>(target.get());
    for (size_t i = 0; i < sizeof *target; ++i) {
      ASSERT_EQ(t[i], kept[i] ? b[i] : s[i]) << "pattern " << pattern << ", byte " << i;
    }
  }
}

}  // namespace
}  // namespace kes

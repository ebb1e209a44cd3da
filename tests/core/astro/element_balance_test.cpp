// The element and mode balance of a small chart, counted by hand.
#include "core/astro/chart/element_balance.h"

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "core/model/chart/objects.h"
#include "core/model/state/element_weights.h"

namespace kes {
namespace {

// Sun 10 Aries, Moon 29.5 Gemini (last degree), Mercury 15 Taurus, Venus 10 Leo, Mars 20
// Libra, Jupiter 10 Sagittarius, Saturn 0 Aquarius, Uranus 0 Pisces, Neptune 5 Aries, Pluto
// 29.5 Pisces (last degree), Ascendant 10 Cancer, Midheaven 10 Aries. Every other object
// stands where it must not count (Chiron in the last degree of Virgo).
TAstroChart SmallChart() {
  TAstroChart c;
  const std::array<std::pair<int, double>, 13> lons = {{{obSun, 10},
                                                        {obMoon, 89.5},
                                                        {obMercury, 45},
                                                        {obVenus, 130},
                                                        {obMars, 200},
                                                        {obJupiter, 250},
                                                        {obSaturn, 300},
                                                        {obUranus, 330},
                                                        {obNeptune, 5},
                                                        {obPluto, 359.5},
                                                        {obAsc, 100},
                                                        {obMC, 10},
                                                        {obChiron, 179.5}}};
  for (const auto& [obj, lon] : lons) c.ObjLon[obj] = lon;
  c.ElementSums.fill(99);  // stale counts are replaced
  c.ElementMembers[0].set(50);
  return c;
}

using TSums = std::array<double, 7>;  // fire, earth, air, water, cardinal, fixed, mutable

std::set<int> Members(const TAstroChart& c, int k) {
  std::set<int> m;
  for (int i = 0; i < 256; ++i) {
    if (c.ElementMembers[k].test(i)) m.insert(i);
  }
  return m;
}

TEST(ElementBalance, SchemeOneWeighsAndSplitsTheLastDegree) {
  TAstroChart c = SmallChart();
  CalcElements(c, esWeighted);
  // Sun 2, Moon 3 (half to Cancer), Mercury..Saturn 1, Uranus..Pluto 0.5 (Pluto half to
  // Aries), Ascendant 1.5, Midheaven 0.
  EXPECT_EQ(c.ElementSums, (TSums{4.75, 1, 3.5, 3.75, 5, 3, 4}));
  EXPECT_EQ(Members(c, 0), (std::set<int>{obSun, obVenus, obJupiter, obNeptune, obPluto, obMC}));
  EXPECT_EQ(Members(c, 1), (std::set<int>{obMercury}));
  EXPECT_EQ(Members(c, 2), (std::set<int>{obMoon, obMars, obSaturn}));
  EXPECT_EQ(Members(c, 3), (std::set<int>{obMoon, obUranus, obPluto, obAsc}));
  for (int k = 4; k < 7; ++k) EXPECT_TRUE(Members(c, k).empty()) << k;
}

TEST(ElementBalance, SchemeTwoCountsTheAnglesInTheModesOnly) {
  TAstroChart c = SmallChart();
  CalcElements(c, esEqual);
  EXPECT_EQ(c.ElementSums, (TSums{4, 1, 3, 2, 5, 3, 4}));
}

TEST(ElementBalance, WeightsOfThePreferences) {
  // The ini default: 1 for Sun..Pluto, Ascendant and Midheaven.
  std::vector<double> weights(31, 0.0);
  for (const int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 30}) weights[i] = 1;
  TAstroChart c = SmallChart();
  CalcElementsWeighted(c, weights, true);
  EXPECT_EQ(c.ElementSums, (TSums{5.5, 1, 2.5, 3, 5, 3, 4}));
  CalcElementsWeighted(c, weights, false);
  EXPECT_EQ(c.ElementSums, (TSums{5, 1, 3, 3, 5, 3, 4}));

  ElementPoints = weights;
  ElementSplitPoints = true;
  CalcElementsWeighted(c, ElementPoints, ElementSplitPoints);
  EXPECT_EQ(c.ElementSums, (TSums{5.5, 1, 2.5, 3, 5, 3, 4}));
  ElementPoints.clear();
  ElementSplitPoints = false;
}

TEST(ElementBalance, BadInputStopsBeforeTheCountsChange) {
  TAstroChart c = SmallChart();
  EXPECT_THROW(CalcElements(c, 0), RangeError);
  EXPECT_THROW(CalcElements(c, 3), RangeError);
  EXPECT_THROW(CalcElementsWeighted(c, std::vector<double>(30, 1.0), false), RangeError);
  c.ObjLon[obSaturn] = std::nan("");
  EXPECT_THROW(CalcElements(c, esWeighted), RangeError);
  EXPECT_EQ(c.ElementSums[0], 99);
  EXPECT_THROW(AddElementWeight(obSun, 13, c, 1), RangeError);
  EXPECT_THROW(AddElementWeight(obSun, 0, c, -1), RangeError);
}

TEST(ElementBalance, AddElementWeightTouchesOneCounter) {
  TAstroChart c;
  AddElementWeight(obMoon, 4, c, 2.5);  // Cancer: water
  AddElementWeight(obMoon, 4, c, -7);   // and cardinal, counted once
  EXPECT_EQ(c.ElementSums, (TSums{0, 0, 0, 2.5, 1, 0, 0}));
  EXPECT_TRUE(c.ElementMembers[3].test(obMoon));
  EXPECT_FALSE(c.ElementMembers[4].test(obMoon));
}

}  // namespace
}  // namespace kes

// The glyph list of a planet ring: the literal sort, the wheel's push by AngleShift, and the
// separation of labels that would still touch, round the circle and across 360.
#include "present/wheel/glyph_spread.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace kes {
namespace {

TEST(SortGlyphList, ExchangesLikeTheWheelAlwaysDid) {
  // Equal angles: std::stable_sort would keep Mars (5) before Mercury (3).
  TGlyphList list{{5, 100}, {3, 100}, {7, 90}};
  SortGlyphList(list);
  EXPECT_EQ(list[0].Obj, 7);
  EXPECT_EQ(list[1].Obj, 3);
  EXPECT_EQ(list[2].Obj, 5);
}

TEST(PushGlyphs, PushesForwardWithoutWrap) {
  const struct {
    const char* name;
    std::vector<int> in;
    int shift;
    std::vector<int> out;
  } cases[] = {
      {"two close glyphs", {100, 101}, 7, {100, 107}},
      {"a run", {0, 3, 5, 30}, 7, {0, 7, 14, 30}},
      {"past 360, no wrap", {2, 355, 358}, 7, {2, 355, 362}},
      {"shift 0 moves nothing", {100, 100, 101}, 0, {100, 100, 101}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGlyphList list;
    for (const int a : c.in) list.push_back({1, a});
    PushGlyphs(list, c.shift);
    for (size_t k = 0; k < list.size(); ++k) EXPECT_EQ(list[k].Angle, c.out[k]) << k;
  }
}

// Labels of 20 x 10 pixels on a circle of radius 100 around (200, 200).
std::vector<QRect> Box(int angle) {
  const double a = angle * std::numbers::pi / 180;
  const int x = static_cast<int>(std::lround(200 - 100 * std::cos(a)));
  const int y = static_cast<int>(std::lround(200 - 100 * std::sin(a)));
  return {QRect(x - 10, y - 5, 20, 10)};
}

bool AnyTouch(const TGlyphList& list) {
  for (size_t a = 0; a < list.size(); ++a) {
    for (size_t b = a + 1; b < list.size(); ++b) {
      if (Box(list[a].Angle)[0].adjusted(-1, -1, 1, 1).intersects(Box(list[b].Angle)[0])) {
        return true;
      }
    }
  }
  return false;
}

TGlyphList Spread(std::vector<int> angles, int shift = 7) {
  TGlyphList list;
  uint16_t obj = 1;
  for (const int a : angles) list.push_back({obj++, a});
  SortGlyphList(list);
  SpreadGlyphs(list, shift, [](size_t, int angle) { return Box(angle); });
  return list;
}

TEST(SpreadGlyphs, KeepsTheWheelsRuleWhereLabelsAreApart) {
  const TGlyphList list = Spread({10, 12, 100, 200});
  EXPECT_EQ(list[0].Angle, 10);
  EXPECT_EQ(list[1].Angle, 17);
  EXPECT_EQ(list[2].Angle, 100);
  EXPECT_EQ(list[3].Angle, 200);
}

TEST(SpreadGlyphs, PushesCrowdsApartUntilNoLabelsTouch) {
  const struct {
    const char* name;
    std::vector<int> angles;
  } cases[] = {
      {"eight bodies within ten degrees", {90, 91, 93, 94, 96, 97, 98, 99}},
      {"across 360", {355, 357, 359, 1, 3, 4}},
      {"the crowd before 360", {350, 352, 354, 356, 358, 359, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TGlyphList list = Spread(c.angles);
    EXPECT_FALSE(AnyTouch(list));
    // Nobody is sent round the circle: eight labels need about 100 degrees here.
    for (const TGlyphEntry& e : list) {
      const int own = c.angles[e.Obj - 1];
      const int d = std::abs(((e.Angle - own) % 360 + 540) % 360 - 180);
      EXPECT_LT(d, 110) << "object " << e.Obj;
    }
  }
}

TEST(SpreadGlyphs, AngleShiftZeroAndARingTooShortForItsLabels) {
  const TGlyphList still = Spread({90, 91, 92}, 0);
  EXPECT_EQ(still[0].Angle, 90);
  EXPECT_EQ(still[1].Angle, 91);
  EXPECT_EQ(still[2].Angle, 92);

  // Forty labels 20 pixels wide cannot stand apart on a circle 628 pixels round: evenly
  // spaced, 9 degrees apart.
  std::vector<int> angles;
  for (int k = 0; k < 40; ++k) angles.push_back(k);
  const TGlyphList crowded = Spread(angles);
  std::vector<int> placed;
  for (const TGlyphEntry& e : crowded) placed.push_back(e.Angle);
  std::sort(placed.begin(), placed.end());
  for (size_t k = 1; k < placed.size(); ++k) EXPECT_EQ(placed[k] - placed[k - 1], 9);
}

}  // namespace
}  // namespace kes

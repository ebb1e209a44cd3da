// The wheel's hit test against the painter's own geometry: every sample layout drawn on the
// recording canvas, each aspect glyph found where the painter wrote it, and every point of
// the picture hitting a glyph exactly when a glyph the painter drew lies under its click.
#include <QRect>
#include <set>

#include <gtest/gtest.h>

#include "app/picture_mouse.h"
#include "core/model/state/display_switches.h"
#include "platform/canvas/recording_canvas.h"
#include "present/wheel/wheel_painter.h"
#include "tests/present/wheel/wheel_fixture.h"
#include "tests/present/wheel/wheel_recording.h"

namespace kes::test {
namespace {

struct TLayout {
  const char* Name;
  int Charts;
  uint8_t Style;
  uint8_t AspectSet;
};

class PictureHitTest : public WheelTest, public ::testing::WithParamInterface<TLayout> {};

TEST_P(PictureHitTest, EveryGlyphIsHitWhereThePainterDrewItAndNowhereElse) {
  const TLayout& l = GetParam();
  const TSampleChart samples[] = {NatalSample(), TransitSample(), ThirdSample(), FourthSample()};
  TAstroChartA charts;
  for (int j = 0; j < l.Charts; ++j) charts.push_back(CastChart(samples[j]));
  charts[0].ChartStyle = l.Style;
  auto block = CastAspects(charts);
  AspOn.assign(kAspectCount, true);
  constexpr int kSide = 700;
  RecordingCanvas canvas(ckScreen, 96, {kSide, kSide});
  TRect wheel{};
  TAspectGrid& grid = block->Grids[l.AspectSet];
  const bool whole = l.AspectSet == 2;  // the aspects between the two charts
  DrawWheel(charts, grid, l.AspectSet, {0, 0, kSide, kSide}, canvas, printer_, false, 0, wheel);

  // Each glyph rectangle of the grid is the cell of a text the painter wrote.
  std::set<std::tuple<int, int, int, int>> written;
  for (const CanvasCall* t : canvas.texts()) {
    written.insert({t->rect.left(), t->rect.top(), t->rect.width(), t->rect.height()});
  }
  std::vector<TRect> glyphs;
  for (int i = 0; i < kObjectCount; ++i) {
    for (int j = 0; j < kObjectCount; ++j) {
      const TRect& r = grid.GlyphRect[i][j];
      if (r == TRect{}) continue;
      const QRect q = FromTRect(r);
      EXPECT_TRUE(written.count({q.left(), q.top(), q.width(), q.height()})) << i << " " << j;
      glyphs.push_back(r);
      // Its centre hits it, or a cell before it whose glyph the click meets as well.
      const QPoint centre((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
      const std::optional<std::pair<int, int>> hit = AspectGlyphAt(grid, centre, whole);
      ASSERT_TRUE(hit) << i << " " << j;
      if (*hit != std::pair{i, j}) {
        EXPECT_LT(*hit, (std::pair{i, j}));
        EXPECT_TRUE(RectsMeet(ClickRect(centre), grid.GlyphRect[hit->first][hit->second]));
      }
    }
  }
  ASSERT_GT(glyphs.size(), 5u) << "the layout drew aspect glyphs";
  // Every third pixel of the picture: a hit exactly where a drawn glyph lies under the click.
  for (int y = 0; y < kSide; y += 3) {
    for (int x = 0; x < kSide; x += 3) {
      const bool under = std::any_of(glyphs.begin(), glyphs.end(), [&](const TRect& r) {
        return QRect(x - 1, y - 1, 2, 2).intersects(FromTRect(r));
      });
      ASSERT_EQ(AspectGlyphAt(grid, {x, y}, whole).has_value(), under) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PictureHitTest,
                         ::testing::Values(TLayout{"Natal", 1, 0, 0}, TLayout{"BiWheel", 2, 0, 2},
                                           TLayout{"Style1", 1, 1, 0},
                                           TLayout{"Style1BiWheel", 2, 1, 2}),
                         [](const auto& c) { return std::string(c.param.Name); });

}  // namespace
}  // namespace kes::test

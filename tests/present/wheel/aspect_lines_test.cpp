// Aspect lines of the classic wheel on the recording canvas: between the right anchors, in the
// right colour, with the glyph at the middle and its rectangle written into the grid cell;
// filtered by the switches and never sent to a far end that was not drawn.
#include <QLineF>
#include <QString>

#include <gtest/gtest.h>

#include "core/astro/math/angle_math.h"
#include "core/model/base/errors.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/settings/preferences.h"
#include "platform/canvas/pixel_round.h"
#include "platform/canvas/tcolor.h"
#include "present/wheel/wheel_context.h"
#include "present/wheel/wheel_painter.h"
#include "tests/present/wheel/wheel_fixture.h"
#include "tests/present/wheel/wheel_recording.h"

namespace kes::test {
namespace {

constexpr int kOpposition = 1;
constexpr int kSquare = 2;
constexpr int kTrine = 3;

class AspectLinesTest : public WheelTest {
 protected:
  void SetUp() override {
    WheelTest::SetUp();
    block_ = std::make_unique<TAspectBlock>();
    ClearAllGrids(*block_);
    TAstroChart outer = BareChart(0);
    Place(outer, obSun, 10);
    Place(outer, obMercury, 40);
    Place(outer, obVenus, 130);
    Place(outer, obJupiter, 220);
    TAstroChart inner = BareChart(0);
    Place(inner, obSun, 300);
    Place(inner, obMercury, 60);
    Place(inner, obJupiter, 240);
    charts_ = {outer, inner};
  }
  TAspectGrid& Grid(int n) { return block_->Grids[n]; }
  void Set(int n, int i, int j, int kind, bool applying = false) {
    Grid(n).Kind[i][j] = static_cast<uint8_t>(kind);
    Grid(n).Applying[i][j] = applying;
  }
  void Draw(TAstroChartA charts, uint8_t aspectSet) {
    canvas_ = std::make_unique<RecordingCanvas>();
    TRect wheel{};
    drawn_ = charts;
    DrawWheel(drawn_, Grid(aspectSet), aspectSet, {0, 0, 800, 800}, *canvas_, printer_, false, 0,
              wheel);
    centre_ = CirclesOf(*canvas_)[0].Centre;
    inner_ = CirclesOf(*canvas_).back().Radius;
  }
  // Lines with both ends on the innermost circle: the aspect lines.
  std::vector<const CanvasCall*> AspectLines() const {
    std::vector<const CanvasCall*> found;
    for (const CanvasCall* l : canvas_->lines()) {
      if (std::abs(DistanceOf(centre_, l->from()) - inner_) < 1.5 &&
          std::abs(DistanceOf(centre_, l->to()) - inner_) < 1.5) {
        found.push_back(l);
      }
    }
    return found;
  }
  QPoint AnchorOf(double lon) const {
    return PixelPoint(centre_.x() - inner_ * CosD(Norm360(-lon)),
                      centre_.y() - inner_ * SinD(Norm360(-lon)));
  }
  QString AspectGlyph(int kind) const { return GlyphText(AspectGlyphs[kind]); }

  std::unique_ptr<TAspectBlock> block_;
  TAstroChartA charts_;
  TAstroChartA drawn_;
  std::unique_ptr<RecordingCanvas> canvas_;
  QPoint centre_;
  double inner_ = 0;
};

TEST_F(AspectLinesTest, BetweenChartsFromTheOuterRingToTheInnerOne) {
  // An opposition in cell (Mercury, Jupiter) of the grid between the charts: Mercury of chart
  // 0 at 40 to Jupiter of chart 1 at 240.
  Set(2, obMercury, obJupiter, kOpposition);
  Set(2, obJupiter, obMercury, kSquare);  // the other order is a cell of its own
  Draw(charts_, 2);
  const auto lines = AspectLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(QLineF(lines[0]->from(), AnchorOf(40)).length(), 0, 1);
  EXPECT_NEAR(QLineF(lines[0]->to(), AnchorOf(240)).length(), 0, 1);
  EXPECT_NEAR(QLineF(lines[1]->from(), AnchorOf(220)).length(), 0, 1);  // Jupiter of chart 0
  EXPECT_NEAR(QLineF(lines[1]->to(), AnchorOf(60)).length(), 0, 1);     // Mercury of chart 1
  // The glyph in the middle of the line, its rectangle in the cell.
  const auto glyph = canvas_->textsEqual(AspectGlyph(kOpposition));
  ASSERT_EQ(glyph.size(), 1u);
  const QPointF mid = (QPointF(lines[0]->from()) + QPointF(lines[0]->to())) / 2;
  EXPECT_NEAR(CentreOf(glyph[0]->rect).x(), mid.x(), 1);
  EXPECT_NEAR(CentreOf(glyph[0]->rect).y(), mid.y(), 1);
  EXPECT_EQ(FromTRect(Grid(2).GlyphRect[obMercury][obJupiter]), glyph[0]->rect);
  EXPECT_EQ(glyph[0]->brush, (CanvasBrush{ColorFromTColor(ColorSets[1].Background), bsSolid}));
  EXPECT_FALSE(FromTRect(Grid(2).GlyphRect[obJupiter][obMercury]).isEmpty());
}

TEST_F(AspectLinesTest, AFarEndNotDrawnGetsNoLine) {
  // A heliocentric inner chart hides its Sun; chart 0 shows its own, so the grid between the
  // charts may hold an aspect to the inner Sun. Its anchor was never written: no line to the
  // canvas corner.
  charts_[1].Centre = obSun;
  Set(2, obMercury, obSun, kTrine);
  Set(2, obVenus, obMercury, kTrine);
  Draw(charts_, 2);
  const auto lines = AspectLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(QLineF(lines[0]->to(), AnchorOf(60)).length(), 0, 1);
  for (const CanvasCall* l : canvas_->lines()) {
    EXPECT_NE(l->to(), QPoint(0, 0));
    EXPECT_NE(l->from(), QPoint(0, 0));
  }
  EXPECT_EQ(Grid(2).GlyphRect[obMercury][obSun], TRect{});
}

TEST_F(AspectLinesTest, SwitchesFiltersAndColours) {
  const struct {
    const char* name;
    int kind;
    bool applying;
    uint8_t filter;
    bool colPatt;
    bool aspOn;
    bool line;
  } cases[] = {
      {"a square", kSquare, false, afAll, true, true, true},
      {"applying only, a separating square", kSquare, false, afApplying, true, true, false},
      {"applying only, an applying square", kSquare, true, afApplying, true, true, true},
      {"separating only, an applying square", kSquare, true, afSeparating, true, true, false},
      {"squares switched off", kSquare, false, afAll, true, false, false},
      {"without colours", kSquare, false, afAll, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Set(0, obSun, obVenus, c.kind, c.applying);
    Preferences.ColPatt = c.colPatt;
    AspOn.assign(kAspectCount, true);
    AspOn[c.kind] = c.aspOn;
    charts_[0].AspectFilter = c.filter;
    Draw({charts_[0]}, 0);
    const auto lines = AspectLines();
    ASSERT_EQ(lines.size(), c.line ? 1u : 0u);
    EXPECT_EQ(canvas_->textsEqual(AspectGlyph(c.kind)).size(), c.line ? 1u : 0u);
    if (!c.line) continue;
    const TColorSet& set = ColorSets[1];
    const QColor colour = ColorFromTColor(c.colPatt ? set.AspColor[c.kind] : set.Text);
    EXPECT_EQ(lines[0]->pen.color, colour);
    EXPECT_EQ(canvas_->textsEqual(AspectGlyph(c.kind))[0]->textColor, colour);
  }
}

TEST_F(AspectLinesTest, ConjunctionsHaveNoGlyphAndApplyingGlyphsAreBold) {
  Set(0, obSun, obMercury, 0);
  Grid(0).GlyphRect[obSun][obMercury] = {1, 2, 3, 4};
  Set(0, obSun, obJupiter, kTrine, true);
  Set(0, obMercury, obVenus, kTrine, false);
  Draw({charts_[0]}, 0);
  EXPECT_EQ(AspectLines().size(), 3u);
  EXPECT_TRUE(canvas_->textsEqual(AspectGlyph(0)).empty());
  EXPECT_EQ(Grid(0).GlyphRect[obSun][obMercury], (TRect{1, 2, 3, 4}));  // untouched
  const auto trines = canvas_->textsEqual(AspectGlyph(kTrine));
  ASSERT_EQ(trines.size(), 2u);
  EXPECT_TRUE(trines[0]->font.bold);
  EXPECT_FALSE(trines[1]->font.bold);
  // Every glyph comes after every line, so no line crosses a glyph's box.
  size_t lastLine = 0;
  for (size_t k = 0; k < canvas_->calls().size(); ++k) {
    if (canvas_->calls()[k].kind == ccLine) lastLine = k;
  }
  EXPECT_GT(static_cast<size_t>(trines[0] - canvas_->calls().data()), lastLine);

  Preferences.AspInWheel = false;
  Draw({charts_[0]}, 0);
  EXPECT_EQ(AspectLines().size(), 3u);
  EXPECT_TRUE(canvas_->textsEqual(AspectGlyph(kTrine)).empty());
}

TEST_F(AspectLinesTest, SetsOfOneChartAndSetsBeyondTwo) {
  Set(1, obSun, obJupiter, kTrine);
  Draw(charts_, 1);  // within the inner chart: Sun at 300, Jupiter at 240
  const auto lines = AspectLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(QLineF(lines[0]->from(), AnchorOf(300)).length(), 0, 1);
  // Only the upper triangle within one chart.
  ClearAspectGrid(Grid(1));
  Set(1, obJupiter, obSun, kTrine);
  Draw(charts_, 1);
  EXPECT_TRUE(AspectLines().empty());

  Set(3, obSun, obJupiter, kTrine);
  Draw(charts_, 3);
  EXPECT_TRUE(AspectLines().empty());

  EXPECT_THROW(Draw({charts_[0]}, 1), RangeError);
  // A filter beyond the three draws no line; the header has no name for it.
  charts_[0].AspectFilter = 3;
  Set(0, obSun, obJupiter, kTrine);
  EXPECT_THROW(Draw({charts_[0]}, 0), RangeError);
  EXPECT_TRUE(AspectLines().empty());
}

}  // namespace
}  // namespace kes::test

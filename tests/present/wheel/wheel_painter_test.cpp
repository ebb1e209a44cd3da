// DrawWheel on the recording canvas: the square and the circles of the classic wheel on screen
// and on a printer, the layout chosen by chart count and style, the size message, and bad
// input that stops the drawing with a clear error before anything is drawn.
#include "present/wheel/wheel_painter.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "platform/canvas/tcolor.h"
#include "present/wheel/wheel_context.h"
#include "tests/present/wheel/wheel_fixture.h"
#include "tests/present/wheel/wheel_recording.h"

namespace kes::test {
namespace {

constexpr TRect kUnchanged{-1, -2, -3, -4};

class WheelPainterTest : public WheelTest {
 protected:
  void SetUp() override {
    WheelTest::SetUp();
    block_ = std::make_unique<TAspectBlock>();
    ClearAllGrids(*block_);
  }
  TRect Draw(TAstroChartA& charts, TRect area, ICanvas& canvas, uint8_t aspectSet = 0,
             uint8_t options = 0) {
    TRect wheel = kUnchanged;
    DrawWheel(charts, block_->Grids[aspectSet], aspectSet, area, canvas, printer_, false, options,
              wheel);
    return wheel;
  }
  std::unique_ptr<TAspectBlock> block_;
};

TAstroChartA OneChart() {
  TAstroChart c = BareChart(10);
  Place(c, obSun, 40);
  Place(c, obMoon, 200, 13);
  return {c};
}

TEST_F(WheelPainterTest, ScreenSquareAndCirclesOfOneChart) {
  // Area (0, 0, 600, 500): margin 8, square side 484, diameter 476, radius 238.
  RecordingCanvas canvas;
  TAstroChartA charts = OneChart();
  EXPECT_EQ(Draw(charts, {0, 0, 600, 500}, canvas), (TRect{0, 0, 484, 484}));
  const auto circles = canvas.circles();
  ASSERT_EQ(circles.size(), 4u);
  EXPECT_EQ(circles[0]->rect, QRect(8, 8, 476, 476));
  for (const CanvasCall* c : circles) {
    EXPECT_EQ(c->pen.width, 1);
    EXPECT_EQ(c->brush.style, bsClear);
  }
  // The background of the area.
  EXPECT_EQ(canvas.fillColorAt({590, 490}), ColorFromTColor(ColorSets[1].Background));
}

TEST_F(WheelPainterTest, CircleCountsByChartsAndFirstChartHousesOnly) {
  const struct {
    const char* name;
    int charts;
    bool fchOnly;
    size_t circles;
  } cases[] = {{"one chart", 1, false, 4},
               {"one chart, first chart houses only", 1, true, 4},
               {"two charts", 2, false, 6},
               {"two charts, first chart houses only", 2, true, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FCHOnly = c.fchOnly;
    TAstroChartA charts = OneChart();
    if (c.charts == 2) charts.push_back(charts[0]);
    RecordingCanvas canvas;
    Draw(charts, {0, 0, 800, 800}, canvas);
    EXPECT_EQ(canvas.circles().size(), c.circles);
  }
}

TEST_F(WheelPainterTest, AnAreaAwayFromTheOriginKeepsItsSize) {
  // The event wheel passes its picture's bounds in window coordinates.
  RecordingCanvas canvas(ckScreen, 96, {1200, 800});
  TAstroChartA charts = OneChart();
  EXPECT_EQ(Draw(charts, {600, 0, 1200, 500}, canvas), (TRect{600, 0, 1084, 484}));
  EXPECT_EQ(canvas.circles()[0]->rect, QRect(608, 8, 476, 476));
}

TEST_F(WheelPainterTest, ANarrowAreaIsSizedByItsWidth) {
  RecordingCanvas canvas;
  TAstroChartA charts = OneChart();
  const TRect wheel = Draw(charts, {0, 0, 400, 700}, canvas);
  EXPECT_EQ(wheel, (TRect{0, 0, 384, 384}));
  for (const CanvasCall* c : canvas.circles()) EXPECT_LE(c->rect.right(), 400);
}

TEST_F(WheelPainterTest, LargeScreenWheelsKeepRoomForTheArrowHeads) {
  RecordingCanvas canvas(ckScreen, 96, {1000, 800});
  TAstroChartA charts = OneChart();
  Draw(charts, {0, 0, 1000, 800}, canvas);
  for (const CanvasCall* l : canvas.lines()) {
    for (const QPoint& p : l->points) {
      EXPECT_GE(p.x(), 0);
      EXPECT_GE(p.y(), 0);
    }
  }
}

TEST_F(WheelPainterTest, PrinterSquareStartsAtTheAreaCornerWithWidePens) {
  RecordingCanvas canvas(ckPrinter, 600, {5100, 6600});
  TAstroChartA charts = OneChart();
  const TRect area{300, 300, 4800, 6300};
  EXPECT_EQ(Draw(charts, area, canvas), (TRect{300, 300, 4800, 4800}));
  const auto circles = canvas.circles();
  ASSERT_EQ(circles.size(), 4u);
  EXPECT_EQ(circles[0]->rect, QRect(300, 300, 4500, 4500));
  EXPECT_EQ(circles[0]->pen.width, 4);  // 600 dpi div 150
  // Every line keeps the base width, twice it for the angles; none takes the symbol font's
  // diameter-based pen.
  for (const CanvasCall* l : canvas.lines()) EXPECT_TRUE(l->pen.width == 4 || l->pen.width == 8);
  // The paper's white under the wheel, not the screen palette's background.
  EXPECT_EQ(canvas.fillColorAt({2550, 2550}), QColor(Qt::white));
}

TEST_F(WheelPainterTest, ALandscapePageIsSizedByItsHeight) {
  RecordingCanvas canvas(ckPrinter, 600, {6600, 5100});
  TAstroChartA charts = OneChart();
  EXPECT_EQ(Draw(charts, {0, 0, 6600, 5100}, canvas), (TRect{0, 0, 5100, 5100}));
}

TEST_F(WheelPainterTest, AMonochromePrinterDrawsNoFillsAndTheSettingStays) {
  Preferences.ColPatt = 1;
  TAstroChartA charts = OneChart();
  {
    RecordingCanvas canvas(ckPrinter, 600, {5100, 6600});
    printer_.Colors = 2;
    Draw(charts, {0, 0, 5100, 6600}, canvas);
    // Only the wheel's disc in the paper's colour.
    ASSERT_EQ(canvas.ofKind(ccSector).size(), 1u);
    EXPECT_EQ(canvas.ofKind(ccSector)[0]->color, QColor(Qt::white));
  }
  EXPECT_EQ(Preferences.ColPatt, 1);
  RecordingCanvas colour(ckPrinter, 600, {5100, 6600});
  printer_.Colors = 16384;
  Draw(charts, {0, 0, 5100, 6600}, colour);
  EXPECT_EQ(colour.ofKind(ccSector).size(), 1u + 12 + 12);  // disc, houses, signs
}

TEST_F(WheelPainterTest, TooSmallAnAreaWritesOnlyTheSizes) {
  const struct {
    const char* name;
    TRect area;
    uint8_t style;
    int charts;
    const char* message;
  } cases[] = {
      {"below 100 pixels high", {0, 0, 100, 99}, 0, 1, "Chart size is too small: 100x99"},
      // 100 pixels and more, but the rings ("000" is 21 pixels here) leave no aspect circle.
      {"rings wider than the radius", {0, 0, 160, 160}, 0, 1, "Chart size is too small: 160x160"},
      {"style-1 wheel", {0, 0, 90, 90}, 1, 1, "Chart size is too small: 90x90"},
      {"style-1 bi-wheel", {0, 0, 200, 200}, 1, 2, "Chart size is too small: 200x200"},
      {"three rings", {0, 0, 250, 250}, 0, 3, "Chart size is too small: 250x250"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAstroChartA charts(c.charts, OneChart()[0]);
    charts[0].ChartStyle = c.style;
    RecordingCanvas canvas;
    EXPECT_EQ(Draw(charts, c.area, canvas), kUnchanged);
    ASSERT_EQ(canvas.texts().size(), 1u);
    EXPECT_EQ(canvas.texts()[0]->text, c.message);
    EXPECT_EQ(canvas.texts()[0]->rect.topLeft(), QPoint(0, 0));
    EXPECT_EQ(canvas.texts()[0]->font.families.value(0), "Arial");  // the text font
    EXPECT_TRUE(canvas.lines().empty());
    EXPECT_TRUE(canvas.circles().empty());
  }
}

TEST_F(WheelPainterTest, LayoutByChartCountAndStyle) {
  const struct {
    const char* name;
    int charts;
    uint8_t style;
    size_t circles;
  } cases[] = {
      {"classic", 1, 0, 4},          {"style 1", 1, 1, 3},
      {"style-1 bi-wheel", 2, 1, 4}, {"three charts, any style", 3, 2, 5},
      {"four charts", 4, 0, 5},      {"a Vedic style draws nothing", 1, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAstroChartA charts(c.charts, OneChart()[0]);
    charts[0].ChartStyle = c.style;
    RecordingCanvas canvas;
    const TRect wheel = Draw(charts, {0, 0, 800, 800}, canvas);
    EXPECT_EQ(canvas.circles().size(), c.circles);
    if (c.circles == 0) {
      EXPECT_EQ(wheel, kUnchanged);
      EXPECT_TRUE(canvas.calls().empty());
    }
  }
}

TEST_F(WheelPainterTest, BadInputStopsWithAClearErrorBeforeDrawing) {
  const auto bad = [](const char* what, auto change) {
    return std::pair<const char*, std::function<void(TAstroChartA&)>>(what, change);
  };
  const std::pair<const char*, std::function<void(TAstroChartA&)>> cases[] = {
      bad("0 charts", [](TAstroChartA& c) { c.clear(); }),
      bad("5 charts",
          [](TAstroChartA& c) {
            const TAstroChart first = c[0];
            c.assign(5, first);
          }),
      bad("colour set", [](TAstroChartA& c) { c[0].Palette = 4; }),
      bad("no position",
          [](TAstroChartA& c) {
            c[0].ObjShown[obMars] = 1;
            c[0].ObjLon[obMars] = std::numeric_limits<double>::quiet_NaN();
          }),
      bad("cusp", [](TAstroChartA& c) { c[0].Cusps[5] = std::numeric_limits<double>::infinity(); }),
      bad("house",
          [](TAstroChartA& c) {
            c[0].ChartStyle = 1;
            c[0].ObjHouse[obSun] = 13;
          }),
  };
  const char* messages[] = {"0 charts given",  "5 charts given", "Palette",
                            "has no position", "cusp 5",         "stands in house 13"};
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].first);
    TAstroChartA charts = OneChart();
    cases[k].second(charts);
    RecordingCanvas canvas;
    try {
      Draw(charts, {0, 0, 800, 800}, canvas);
      ADD_FAILURE() << "no error";
    } catch (const RangeError& e) {
      EXPECT_NE(std::string(e.what()).find(messages[k]), std::string::npos) << e.what();
    }
    EXPECT_TRUE(canvas.calls().empty());
  }
}

TEST_F(WheelPainterTest, RangeErrorsWhileDrawing) {
  TAstroChartA charts = OneChart();
  RecordingCanvas canvas;
  // Aspect set 1 needs the anchors of a second chart.
  EXPECT_THROW(Draw(charts, {0, 0, 800, 800}, canvas, 1), RangeError);
  // A printer whose pen would not fit 16 bits.
  RecordingCanvas printer(ckPrinter, 600, {5100, 6600});
  printer_.Dpi = 150 * 70000;
  EXPECT_THROW(Draw(charts, {0, 0, 5100, 6600}, printer), RangeError);
  // A grid kind byte beyond the 22 kinds.
  printer_.Dpi = 600;
  block_->Grids[0].Kind[obSun][obMoon] = 22;
  RecordingCanvas screen;
  EXPECT_THROW(Draw(charts, {0, 0, 800, 800}, screen), RangeError);
}

TEST_F(WheelPainterTest, AnotherDrawingWhileOneRunsIsRefused) {
  TWheelDrawing first;
  TAstroChartA charts = OneChart();
  RecordingCanvas canvas;
  EXPECT_THROW(Draw(charts, {0, 0, 800, 800}, canvas), std::logic_error);
}

TEST_F(WheelPainterTest, TheAspectTableOption) {
  TAstroChartA charts = OneChart();
  block_->Grids[0].Kind[obSun][obMars] = 2;  // a square: separation above, glyph below
  block_->Grids[0].Separation[obSun][obMars] = 91.5;
  RecordingCanvas canvas;
  const TRect area{0, 0, 800, 600};
  Draw(charts, area, canvas, 0, woAspectTable);
  // The positions box at the right edge of the area and the aspects box below it.
  const auto boxes = canvas.ofKind(ccRectangle);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->rect.right() + 1, 800);
  EXPECT_EQ(boxes[1]->rect, QRect(0, 601, 800, 200));
  EXPECT_EQ(canvas.textsEqual(QString::fromUtf8("91°30'")).size(), 1u);
}

}  // namespace
}  // namespace kes::test

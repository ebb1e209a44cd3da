// The graph plotting engine on the recording canvas (every character 7 x 12 pixels): the plot
// rectangle, the curves and their labels, the date axis, the Y labels, the overlays and the
// marks, and what it does with ranges it cannot scale.
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/sign_tables.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/text/symbol_glyph.h"
#include "finance/graphic_ephemeris/astro_graph.h"
#include "platform/canvas/pixel_round.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/canvas/tcolor.h"
#include "tests/finance/graphic_ephemeris/ge_fixture.h"

namespace kes::test {
namespace {

// The picture size of every recording canvas in these tests, and the size put on axes.X.Size and
// axes.Y.Size wherever a test calls InitGraph itself.
constexpr int kWidth = 800, kHeight = 600;
// With the recording canvas's metrics and no caption, columns or stars.
constexpr int kLeft = 56;  // "00000_W_"
constexpr int kTop = 13;   // round(1.1 x 12)
// 600 less the date axis of a month: a text height, then the day, month and year bands of
// 16 pixels sharing their lines, a pen and a margin of two.
constexpr int kBottom = 539;
// With no glyph columns and no star names, the plot reaches the picture's right edge. The cases
// below narrow it from here.
constexpr int kRight = 800;

// The text that a curve's label or wrap glyph carries for object obj, as a QString so it can match
// the recorded text calls.
QString Glyph(int obj) {
  return QString::fromStdString(SymbolGlyphText(ObjectGlyphs[obj]));
}

// Only the value ranges are set here. InitGraph fills in the pixel counts and the scales, as the
// plot-rectangle test checks.
TAxes Axes(double x0, double x1, double y0, double y1) {
  TAxes a;
  a.X.V0 = x0;
  a.X.VMax = x1;
  a.Y.V0 = y0;
  a.Y.VMax = y1;
  // Degrees as the Y unit. The latitude test clears it again.
  a.Y.Units = "°";
  return a;
}

// A transit curve of one object through the given values, a point per pixel column.
TPixs Curve(int obj, const std::vector<double>& values, double start = 2460310.5) {
  TPixs s;
  for (size_t i = 0; i < values.size(); ++i) {
    TPix p;
    p.Obj = obj;
    p.Kind = ckTransit;
    p.IsObject = 1;
    p.Value = values[i];
    // Each point is one Julian day after the one before it, starting at the range start that most
    // tests use.
    p.Time = start + i;
    // Every point carries the glyph text, so lookups by Glyph(obj) find the curve's labels.
    p.Text = SymbolGlyphText(ObjectGlyphs[obj]);
    s.push_back(p);
  }
  return s;
}

std::vector<const CanvasCall*> Polylines(const RecordingCanvas& c) {
  return c.ofKind(ccPolyline);
}

// True when at least one recorded text call drew exactly this string.
bool HasText(const RecordingCanvas& c, const QString& text) {
  return !c.textsEqual(text).empty();
}

// Every test starts from the fixture's default graph over a span of 30 days, and a fresh 800 x 600
// screen canvas at 96 dpi.
class AstroGraph : public GETest {
 protected:
  void SetUp() override {
    GETest::SetUp();
    ge_ = DefaultGE(JD(2024, 1, 1), 30);
  }

  RecordingCanvas canvas_{ckScreen, 96, {kWidth, kHeight}};
  TGraphicEphemeris ge_;
};

// Each case changes one thing that takes room from the plot. The left and bottom edges stay put,
// and the scales follow the new size, e.g. 30 days over 800 - 56 = 744 pixels.
TEST_F(AstroGraph, PlotRectangleFromTheCanvasMetrics) {
  struct TCase {
    const char* Name;
    std::string Caption;
    std::vector<bool> Columns;
    bool Stars;
    int Top, Right;
  };
  const std::vector<bool> natalProgressionTransit = {true,  true, false, false, false,
                                                     false, true, false, false};
  // A caption moves the top down by one 13-pixel text band, to 26. The two true non-transit
  // columns take 28 pixels from the right. Star names take 42 pixels, six character widths.
  const TCase cases[] = {
      {"plain", "", {}, false, kTop, kRight},
      {"caption: two text lines", "Caption", {}, false, 26, kRight},
      {"two glyph columns, transits take none", "", natalProgressionTransit, false, kTop, 772},
      {"room for star names", "", {}, true, kTop, 800 - 42},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The star list is emptied each time so that one case's star does not carry into the next
    // case.
    Stars.clear();
    if (c.Stars) Stars.push_back({});
    ge_.ShowStars = c.Stars;
    TAstroGraph g;
    g.GE = ge_;
    g.Caption = c.Caption;
    g.ChartColumns = c.Columns;
    TAxes axes = Axes(2460310.5, 2460340.5, 0, 360);
    g.InitGraph(canvas_, axes);
    EXPECT_EQ(g.PlotLeft, kLeft);
    EXPECT_EQ(g.PlotTop, c.Top);
    EXPECT_EQ(g.PlotRight, c.Right);
    EXPECT_EQ(g.PlotBottom, kBottom);
    EXPECT_EQ(axes.X.Pixels, c.Right - kLeft);
    EXPECT_EQ(axes.Y.Pixels, kBottom - c.Top);
    // X.Scale is days per pixel and Y.Scale is degrees per pixel, e.g. 360 / 526 in the plain
    // case.
    EXPECT_DOUBLE_EQ(axes.X.Scale, 30.0 / (c.Right - kLeft));
    EXPECT_DOUBLE_EQ(axes.Y.Scale, 360.0 / (kBottom - c.Top));
    EXPECT_TRUE(g.Ready);
    EXPECT_EQ(g.Messages(), "");
  }
}

// A symbol font that cannot be found is only reported in Messages. Draw still lays out and draws
// the frame.
TEST_F(AstroGraph, MissingSymbolFontIsReportedAndDrawingGoesOn) {
  Preferences.Fonts.AstroFontNameBMP = "No Such Symbol Font";
  TAxes axes = Axes(2460310.5, 2460340.5, 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  EXPECT_EQ(g->Messages(), "TAstroGraph.InitGraph error\r\nFont not found\r\n");
  g->Draw(canvas_);
  EXPECT_FALSE(canvas_.ofKind(ccRectangle).empty());
}

// A Draw clears Ready, so a second Draw without a new InitGraph records nothing and leaves a
// message instead.
TEST_F(AstroGraph, DrawNeedsInitGraphEveryTime) {
  TAxes axes = Axes(2460310.5, 2460340.5, 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  g->Draw(canvas_);
  EXPECT_FALSE(g->Ready);
  canvas_.clear();
  g->Draw(canvas_);
  EXPECT_TRUE(canvas_.calls().empty());
  EXPECT_EQ(g->Messages(), "TAstroGraph is not initialized. Call SetAxes(..) first.\r\n");
}

TEST_F(AstroGraph, CurveWrappingAroundTheRangeBreaksWithGlyphsAboveAndBelow) {
  TAxes axes = Axes(2460310.5, 2460340.5, 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  g->Curves.push_back(Curve(obSun, {357, 358.5, 359.5, 0.5, 1.5}));
  g->Draw(canvas_);
  const auto lines = Polylines(canvas_);
  // The jump from 359.5 to 0.5 splits the curve. Three points lie before the break, and the other
  // two start on the next column.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->points.size(), 3);
  EXPECT_EQ(lines[0]->points.last().x(), kLeft + 2);
  EXPECT_EQ(lines[1]->points.first().x(), kLeft + 3);
  // The transit curve's pen takes the object's colour from colour set 1.
  EXPECT_EQ(lines[0]->pen.color, ColorFromTColor(ColorSets[1].ObjColor[obSun]));
  // 0.5 degrees is round(0.5 / (360 / 539)) = 1 pixel above the bottom.
  EXPECT_EQ(lines[1]->points.first().y(), kBottom - 1);
  // The wrap glyph centred on the column before the break, above the plot and on its bottom
  // edge (the transit label at the left edge carries a blank after the glyph).
  std::vector<int> ys;
  for (const CanvasCall* t : canvas_.textsEqual(Glyph(obSun))) {
    // Each glyph is centred on the last column before the break. 7 / 2 is 3 in integer division,
    // half a character width.
    EXPECT_EQ(t->rect.left(), kLeft + 2 - 7 / 2);
    ys.push_back(t->rect.top());
  }
  std::sort(ys.begin(), ys.end());
  // One glyph sits 14 pixels above the plot's top, which is a text height plus two. The other has
  // its top on the plot's bottom edge.
  EXPECT_EQ(ys, (std::vector<int>{kTop - 14, kBottom}));
}

TEST_F(AstroGraph, TransitLabelsStackDownTheLeftEdge) {
  TAxes axes = Axes(2460310.5, 2460340.5, 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  g->Curves.push_back(Curve(obMars, {100, 100}));
  // Both labels end with a blank after the glyph, so the lookups below add " " to the glyph text.
  g->Curves.push_back(Curve(obSun, {101, 101}));  // 1.5 pixels higher: its label goes first
  g->Draw(canvas_);
  const auto sun = canvas_.textsEqual(Glyph(obSun) + " ");
  const auto mars = canvas_.textsEqual(Glyph(obMars) + " ");
  ASSERT_EQ(sun.size(), 1u);
  ASSERT_EQ(mars.size(), 1u);
  EXPECT_EQ(sun[0]->rect.right() + 1, kLeft);  // right-aligned to the plot
  // 101 degrees at 360 / 526 degrees a pixel is 147.6, so 148 pixels above the bottom. The label
  // is centred on that y, with its top half the 12-pixel text height above it.
  const int sunY = kBottom - static_cast<int>(std::nearbyint(101 / axes.Y.Scale));
  EXPECT_EQ(sun[0]->rect.top(), sunY - 6);
  // Mars at 100 degrees lies only 2 pixels lower, so its label would overlap. It moves one full
  // text height down instead.
  EXPECT_EQ(mars[0]->rect.top(), sun[0]->rect.top() + 12);
  EXPECT_EQ(mars[0]->textColor, ColorFromTColor(ColorSets[1].ObjColor[obMars]));
}

TEST_F(AstroGraph, GlyphColumnsOfNatalAndProgression) {
  TAstroGraph g;
  g.GE = ge_;
  g.ChartColumns = {true, true, false, false, false, false, true, false, false};
  TAxes axes = Axes(2460310.5, 2460340.5, 0, 360);
  // InitGraph is called directly here, so the picture size must go on the axes before it.
  axes.X.Size = kWidth;
  axes.Y.Size = kHeight;
  g.InitGraph(canvas_, axes);
  TPixs natal = Curve(obVenus, {200, 200});
  TPixs progressed = Curve(obVenus, {210, 210});
  // Chart numbers 0 and 1 choose the first and the second true column. Each glyph is drawn 2
  // pixels in from its column's left, one character width apart.
  for (TPix& p : natal) p.Kind = ckNatal, p.ChartNo = 0;
  for (TPix& p : progressed) p.Kind = ckProgDayYear, p.ChartNo = 1;
  g.Curves = {natal, progressed};
  g.Draw(canvas_);
  const auto venus = canvas_.textsEqual(Glyph(obVenus));
  ASSERT_EQ(venus.size(), 2u);
  std::vector<int> xs = {venus[0]->rect.left(), venus[1]->rect.left()};
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<int>{g.PlotRight + 2, g.PlotRight + 7 + 2}));
  // The chart types' letters head the columns.
  const auto n = canvas_.textsEqual("N");
  const auto p = canvas_.textsEqual("P");
  ASSERT_EQ(n.size(), 1u);
  ASSERT_EQ(p.size(), 1u);
  // Each header's top sits one text height above the plot's top, on the left of its column.
  EXPECT_EQ(n[0]->rect.topLeft(), QPoint(g.PlotRight, g.PlotTop - 12));
  EXPECT_EQ(p[0]->rect.topLeft(), QPoint(g.PlotRight + 7, g.PlotTop - 12));
}

TEST_F(AstroGraph, ExactlyTwoDaysDrawDayBandsAndShorterSpansHourTicks) {
  struct TCase {
    const char* Name;
    uint8_t Days, Hours;
    std::vector<QString> Present, Absent;
  };
  // The cases sit on either side of each change of tick step. Two whole days draw day bands. 47
  // hours ticks every 2 hours, 24 and 12 hours every hour, 11 and 8 every half hour, and 7 every
  // quarter hour.
  const TCase cases[] = {
      {"two days: day, month and year bands",
       2,
       0,
       {"1 Mon", "2 Tue", " JAN 2024", "2024"},
       {"0:00"}},
      {"one day and 23 hours: every 2 hours", 1, 23, {"0:00", "2:00", "22:00"}, {"1:00", "1 Mon"}},
      {"24 hours: every hour", 1, 0, {"1:00", "23:00"}, {"0:30"}},
      {"12 hours: every hour", 0, 12, {"11:00"}, {"0:30"}},
      {"11 hours: every 30 minutes", 0, 11, {"0:30", "10:30"}, {"0:15"}},
      {"8 hours: every 30 minutes", 0, 8, {"7:30"}, {"0:15"}},
      {"7 hours: every 15 minutes", 0, 7, {"0:15", "6:45"}, {"7:00"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    canvas_.clear();
    ge_.TimeRange.Days = c.Days;
    ge_.TimeRange.Hours = c.Hours;
    const double start = JD(2024, 1, 1);
    // The axis end must agree with TimeRange: the start plus Days, plus Hours as a fraction of a
    // day.
    TAxes axes = Axes(start, start + c.Days + c.Hours / 24.0, 0, 360);
    auto g = MakeGraph(canvas_, ge_, axes);
    g->Draw(canvas_);
    for (const QString& t : c.Present) EXPECT_TRUE(HasText(canvas_, t)) << t.toStdString();
    for (const QString& t : c.Absent) EXPECT_FALSE(HasText(canvas_, t)) << t.toStdString();
  }
}

// The span starts at noon, so its midnight tick falls inside the span and is labelled with the
// numbers of the days on both sides.
TEST_F(AstroGraph, MidnightTickShowsBothDays) {
  ge_.TimeRange.Days = 1;
  ge_.TimeRange.Hours = 12;
  const double start = JD(2024, 1, 14, 12);
  TAxes axes = Axes(start, start + 1.5, 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  g->Draw(canvas_);
  EXPECT_TRUE(HasText(canvas_, "14 | 15"));
}

TEST_F(AstroGraph, ThursdaysAndFridaysStandOut) {
  ge_.TimeRange.Days = 7;
  const double monday = JD(2024, 1, 1);
  // Days that are not picked out keep the colour set's label colour.
  const QColor label = ColorFromTColor(ColorSets[1].Label);
  {
    TAxes axes = Axes(monday, monday + 7, 0, 360);
    auto g = MakeGraph(canvas_, ge_, axes);
    g->Draw(canvas_);
    ASSERT_EQ(canvas_.textsEqual("4 Thu").size(), 1u);
    EXPECT_EQ(canvas_.textsEqual("4 Thu")[0]->textColor, QColor(Qt::red));
    EXPECT_EQ(canvas_.textsEqual("5 Fri")[0]->textColor, QColor(Qt::red));
    EXPECT_EQ(canvas_.textsEqual("6 Sat")[0]->textColor, label);
    EXPECT_EQ(canvas_.textsEqual("7 Sun")[0]->textColor, label);
  }
  // A printer of few colours prints them two points smaller instead.
  RecordingCanvas printer(ckPrinter, 96, {kWidth, kHeight});
  TAxes axes = Axes(monday, monday + 7, 0, 360);
  TAstroGraph g;
  g.GE = ge_;
  // Palette index 2 is the one every printed graph in these tests uses.
  g.GE.ColorPaletteIndex = 2;
  // With only two printer colours, red is not used. Thursday's label is 7 points against the 9 of
  // the other days.
  g.PrintPrefs.Colors = 2;
  axes.X.Size = kWidth;
  axes.Y.Size = kHeight;
  g.InitGraph(printer, axes);
  g.Draw(printer);
  const auto thursday = printer.textsEqual("4 Thu");
  ASSERT_EQ(thursday.size(), 1u);
  EXPECT_EQ(thursday[0]->font.points, 7);
  EXPECT_EQ(printer.textsEqual("3 Wed")[0]->font.points, 9);
  EXPECT_NE(thursday[0]->textColor, QColor(Qt::red));
}

// The x of every vertical grid line across the plot, but on its frame's edges: solid lines on
// paper, columns of dots on the screen.
std::vector<int> VerticalGridLines(const RecordingCanvas& c, const TAstroGraph& g) {
  std::vector<int> xs;
  const int height = g.PlotBottom - g.PlotTop;
  if (c.kind() == ckPrinter) {
    for (const CanvasCall* l : c.lines()) {
      // A printed grid line is vertical and spans the plot's height, less at most one pixel.
      if (l->from().x() == l->to().x() && std::abs(l->to().y() - l->from().y()) >= height - 1) {
        xs.push_back(l->from().x());
      }
    }
  } else {
    std::map<int, int> dots;
    for (const CanvasCall* p : c.ofKind(ccPixel)) {
      // Only dots strictly between the top and the bottom are counted, so the frame's horizontal
      // edges add nothing.
      if (p->from().y() > g.PlotTop && p->from().y() < g.PlotBottom) ++dots[p->from().x()];
    }
    for (const auto& [x, n] : dots) {
      // A column counts as a grid line only when over a quarter of the plot height is dotted,
      // which leaves out columns with a few stray pixels.
      if (n > height / 4) xs.push_back(x);
    }
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  // The frame's own left and right edges are not grid lines.
  std::erase_if(xs, [&](int x) { return x <= g.PlotLeft || x >= g.PlotRight; });
  return xs;
}

// The date axis follows the drawing's local clock: its day, five-day and month lines all stand
// on local midnights, whatever the hour the graph starts at, so no two grid lines stand a few
// pixels apart, and each day is named by its local date. The bands lie inside the picture, on
// the screen and on paper.
TEST_F(AstroGraph, GridLinesStandOnLocalMidnightsAndTheBandsFitThePicture) {
  struct TCase {
    const char* Name;
    CanvasKind Kind;
    double Start;  // UT
    uint8_t Days, Months;
    double Offset;  // the local clock, days
    QString FirstDay;
  } const cases[] = {
      {"a month from 11:00 in New York's summer, paper", ckPrinter, JD(2024, 7, 10, 15), 0, 1,
       -4.0 / 24, ""},
      {"a month from 11:00 in New York's summer, screen", ckScreen, JD(2024, 7, 10, 15), 0, 1,
       -4.0 / 24, ""},
      {"a week from local midnight in Berlin's winter", ckScreen, JD(2024, 1, 8, 23), 7, 0,
       1.0 / 24, "9 Tue"},
      {"a week from local midnight in New York", ckPrinter, JD(2024, 7, 10, 4), 7, 0, -4.0 / 24,
       "10 Wed"},
      {"five months from 11:00 local, the default span", ckPrinter, JD(2006, 8, 20, 15), 0, 5,
       -4.0 / 24, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingCanvas canvas(c.Kind, 96, {kWidth, kHeight});
    TGraphicEphemeris ge = ge_;
    ge.TimeRange.Days = c.Days;
    ge.TimeRange.Months = c.Months;
    ge.LocalOffset = c.Offset;
    // The end is the start moved on by the case's days and months.
    const double end = IncJD(0, c.Days, c.Months, c.Start, 0);
    TAxes axes = Axes(c.Start, end, 0, 360);
    axes.X.Size = kWidth;
    axes.Y.Size = kHeight;
    TAstroGraph g;
    g.GE = ge;
    g.InitGraph(canvas, axes);
    g.Draw(canvas);
    const std::vector<int> xs = VerticalGridLines(canvas, g);
    ASSERT_GE(xs.size(), 4u);
    const double perDay = 1 / axes.X.Scale;
    for (const int x : xs) {
      // The line's x is turned back into a Julian day in universal time, then moved onto the local
      // clock.
      const double local = c.Start + (x - g.PlotLeft) * axes.X.Scale + c.Offset;
      // Julian days begin at noon, so local midnight is where local - 0.5 is a whole number.
      // fromMidnight is the signed distance from the nearest one, in days.
      const double fromMidnight = local - 0.5 - std::nearbyint(local - 0.5);
      // Multiplying by pixels per day turns the distance into pixels. Each line must be within one
      // pixel of a local midnight.
      EXPECT_LE(std::fabs(fromMidnight) * perDay, 1.0) << "the line at " << x;
    }
    for (size_t i = 1; i < xs.size(); ++i) {
      // No two lines may be closer than a day's width in pixels, less one. Over a month of 31 days
      // on 744 pixels, a day is 24 pixels wide, so the limit is 23.
      EXPECT_GE(xs[i] - xs[i - 1], PixelRound(perDay) - 1)
          << "lines at " << xs[i - 1] << " and " << xs[i];
    }
    if (!c.FirstDay.isEmpty()) {
      ASSERT_EQ(canvas.textsEqual(c.FirstDay).size(), 1u);
      // The first local day's name starts within one day's width of the plot's left edge.
      EXPECT_LT(canvas.textsEqual(c.FirstDay)[0]->rect.left(), g.PlotLeft + perDay);
    }
    // Every band and label of the axis inside the picture.
    for (const CanvasCall* r : canvas.ofKind(ccRectangle)) {
      // The bottom of each rectangle, y plus height, must not pass the 600-pixel picture.
      EXPECT_LE(r->rect.y() + r->rect.height(), kHeight) << r->rect.y();
    }
    for (const CanvasCall* t : canvas.ofKind(ccText)) {
      EXPECT_LE(t->rect.bottom(), kHeight - 1) << t->text.toStdString();
    }
  }
}

TEST_F(AstroGraph, LatitudeAxesHaveBandsOfFiveDegrees) {
  struct TCase {
    const char* Name;
    uint8_t DataType;
    bool Contraparallel;
    double V0;
    std::vector<QString> Labels;
    bool ZeroLine;
  };
  // The labels are right-aligned to three characters. Only the signed ranges get the red zero
  // line. With V0 = 0 the middle of the plot is 15, not 0.
  const TCase cases[] = {
      {"signed latitudes", 0, false, -30, {"-30", "-25", " -5", "  0", "  5", " 30"}, true},
      {"absolute latitudes", 0, true, 0, {"  0", "  5", " 25", " 30"}, false},
      {"signed declinations", 5, false, -30, {"-30", " 10", " 30"}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    canvas_.clear();
    ge_.DataType = c.DataType;
    ge_.Contraparallel = c.Contraparallel;
    TAxes axes = Axes(JD(2024, 1, 1), JD(2024, 1, 31), c.V0, 30);
    axes.Y.Units.clear();
    auto g = MakeGraph(canvas_, ge_, axes);
    g->Draw(canvas_);
    for (const QString& l : c.Labels) EXPECT_TRUE(HasText(canvas_, l)) << l.toStdString();
    // A 60-degree range could also split into bands of 6 degrees. " 24" would be such a label, and
    // it must not appear.
    EXPECT_FALSE(HasText(canvas_, " 24"));  // no bands of 6 degrees
    bool zeroLine = false;
    // The middle of the plot is Y.Pixels / 2 = 263 pixels above the bottom, which is 0 in a
    // symmetric range.
    const int y = kBottom - axes.Y.Pixels / 2;
    for (const CanvasCall* l : canvas_.lines()) {
      zeroLine |= l->pen.color == QColor(Qt::red) && l->from().y() == y && l->to().y() == y;
    }
    EXPECT_EQ(zeroLine, c.ZeroLine);
  }
}

// The zero line of a symmetric range is the only red line: the frame, the date bands and
// their ticks and the day grid drawn after it keep the grid colour, in every data type. On the
// printer the grid is the thinnest pen, solid and black, and lies under the curves.
TEST_F(AstroGraph, OnlyTheZeroLineIsRedAndThePrintedGridLiesUnderTheCurves) {
  struct TCase {
    const char* Name;
    uint8_t DataType;
    double V0, VMax;
  };
  const TCase cases[] = {{"latitude", 0, -30, 30},
                         {"longitude", 1, 0, 360},
                         {"longitude speed", 3, -3, 3},
                         {"declination", 5, -30, 30},
                         {"right ascension", 4, 0, 360}};
  const QColor grid = ColorFromTColor(ColorSets[1].Grid);
  ASSERT_NE(grid, QColor(Qt::red));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    canvas_.clear();
    ge_.DataType = c.DataType;
    TAxes axes = Axes(JD(2024, 1, 1), JD(2024, 1, 31), c.V0, c.VMax);
    auto g = MakeGraph(canvas_, ge_, axes);
    g->Draw(canvas_);
    int red = 0, zero = 0;
    const int zeroY = kBottom - axes.Y.Pixels / 2;
    for (const CanvasCall* l : canvas_.lines()) {
      if (l->pen.color != QColor(Qt::red)) continue;
      ++red;
      zero += l->from().y() == zeroY && l->to().y() == zeroY;
    }
    // The only cases with a negative V0 here are symmetric, so exactly one red line is expected,
    // and it lies on the zero y.
    EXPECT_EQ(red, c.V0 < 0 ? 1 : 0);
    EXPECT_EQ(zero, c.V0 < 0 ? 1 : 0);
    const auto rectangles = canvas_.ofKind(ccRectangle);
    ASSERT_GE(rectangles.size(), 4u) << "the plot, the day, month and year bands";
    for (const CanvasCall* r : rectangles) EXPECT_EQ(r->pen.color, grid);
    // The day grid: the dotted column of the first day's end.
    const int x = kLeft + PixelRound(1.0 / axes.X.Scale);
    int dots = 0;
    for (const CanvasCall* p : canvas_.ofKind(ccPixel)) {
      if (p->from().x() != x) continue;
      ++dots;
      EXPECT_EQ(p->color, grid) << p->from().y();
    }
    // A real dotted column covers much of the 526-pixel height, which sets it apart from a few
    // stray pixels.
    EXPECT_GT(dots, 100);
  }

  RecordingCanvas printer(ckPrinter, 96, {kWidth, kHeight});
  ge_.DataType = 0;
  ge_.ColorPaletteIndex = 2;
  TAxes axes = Axes(JD(2024, 1, 1), JD(2024, 1, 31), -30, 30);
  TAstroGraph g;
  g.GE = ge_;
  // The printed grid is expected to use this width for its pen, and to be black and solid.
  g.PrintPrefs.ThinnestPen = 2;
  axes.X.Size = kWidth;
  axes.Y.Size = kHeight;
  g.InitGraph(printer, axes);
  g.Curves.push_back(Curve(obMoon, {-10, -9, -8}));
  g.Draw(printer);
  const auto& calls = printer.calls();
  // The first polyline is the Moon's curve. Every grid line must be recorded before it.
  const auto curve = std::find_if(calls.begin(), calls.end(),
                                  [](const CanvasCall& c) { return c.kind == ccPolyline; });
  ASSERT_NE(curve, calls.end());
  int gridLines = 0;
  for (auto it = calls.begin(); it != calls.end(); ++it) {
    if (it->kind != ccLine || it->pen.color == QColor(Qt::red)) continue;
    // A grid line either runs from the plot's left edge to its right edge, or from its top to its
    // bottom.
    const bool across = (it->from().x() == kLeft && it->to().x() == kRight) ||
                        (it->from().y() == kTop && it->to().y() == g.PlotBottom);
    if (!across) continue;
    ++gridLines;
    EXPECT_LT(it, curve) << "a grid line after the curves";
    EXPECT_EQ(it->pen.color, QColor(Qt::black));
    EXPECT_EQ(it->pen.width, 2);
    EXPECT_EQ(it->pen.style, psSolid);
  }
  EXPECT_GT(gridLines, 12 + 30) << "the Y grid and the day grid";
  EXPECT_EQ(printer.ofKind(ccPixel).size(), 0u) << "no dots on paper";
}

TEST_F(AstroGraph, FullCircleOfTwelveBandsNamesTheSigns) {
  // Twelve Y lines over 360 degrees make bands of 30 degrees, one per sign.
  ge_.YLinesNum[0] = 12;
  TAxes axes = Axes(JD(2024, 1, 1), JD(2024, 1, 31), 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  g->Draw(canvas_);
  for (int sign = 1; sign <= 12; ++sign) {
    const auto glyph =
        canvas_.textsEqual(QString::fromStdString(SymbolGlyphText(SignGlyphs[sign])));
    ASSERT_EQ(glyph.size(), 1u) << sign;
    EXPECT_EQ(glyph[0]->textColor, ColorFromTColor(ColorSets[1].SignColor[sign - 1]));
    // In the middle of its band: 15 degrees above the band's bottom line.
    const double mid = 30.0 * (sign - 1) + 15;
    // The text's centre is its top plus half of 12 pixels. It may miss the band's middle by up to
    // 1.5 pixels of rounding.
    EXPECT_NEAR(glyph[0]->rect.top() + 6, kBottom - mid / axes.Y.Scale, 1.5) << sign;
  }
  // The top band's lower line is labelled with its degree.
  EXPECT_TRUE(HasText(canvas_, "330°"));
}

TEST(PriceLabelStep, TableOfSteps) {
  struct TCase {
    double Raw;
    bool Yen;
    double Step;
  };
  // The raw step is mapped to a step from a fixed table, which can be below it: 0.012 gives 0.01.
  // A raw step past the table's end is kept as it is. The yen flag doubles the result, so 0.001
  // becomes 0.002 and 42 becomes 84.
  const TCase cases[] = {
      {0.0003, false, 0.0005},  {0.02 / 20, false, 0.001},
      {0.02 / 20, true, 0.002}, {0.003, false, 0.005},
      {0.012, false, 0.01},     {0.04, false, 0.05},
      {0.2, false, 0.25},       {3, false, 5},
      {7, false, 10},           {42, false, 42},
      {42, true, 84},
  };
  for (const TCase& c : cases) {
    EXPECT_DOUBLE_EQ(PriceLabelStep(c.Raw, c.Yen), c.Step) << c.Raw << (c.Yen ? " yen" : "");
  }
}

TEST_F(AstroGraph, PriceLabelsOverTheRangeOfThePriceGraph) {
  ge_.OtherGraphs[ogPrice] = true;
  // Price labels replace the degree labels, as the missing "  0°" shows.
  ge_.YAxisLabels = 1;
  // The labels run over this range rather than over the 0 to 360 of the axes.
  ge_.OtherGraphRanges[ogPrice] = {1.10, 1.12};
  TAxes axes = Axes(JD(2024, 1, 1), JD(2024, 1, 31), 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  g->Draw(canvas_);
  // 539 pixels at 18 a line: 29 lines, a raw step of 0.00069, labels every 0.001.
  EXPECT_TRUE(HasText(canvas_, "1.1000"));
  EXPECT_TRUE(HasText(canvas_, "1.1010"));
  EXPECT_TRUE(HasText(canvas_, "1.1200"));
  EXPECT_FALSE(HasText(canvas_, "  0°"));
}

TEST(SmoothSeries, TrailingMeanOfTheRawValues) {
  TPixs row;
  for (double v : {10.0, 20.0, 30.0, 40.0, 50.0}) {
    TPix p;
    p.Value = v;
    row.push_back(p);
  }
  // Newest first: each point takes the mean of itself and the two older ones; the two oldest
  // stay as they were.
  SmoothSeries(row, 3);
  std::vector<double> values;
  for (const TPix& p : row) values.push_back(p.Value);
  EXPECT_EQ(values, (std::vector<double>{20, 30, 40, 40, 50}));
  // A series shorter than the window keeps its values.
  TPixs short2(2);
  short2[0].Value = 1;
  SmoothSeries(short2, 3);
  EXPECT_EQ(short2[0].Value, 1);
}

TEST(RoundPriceRange, WidensToHalfThousandths) {
  // An empty range is widened outward to multiples of 0.0005. The minimum is floored and the
  // maximum raised.
  TValueRange r{1.2347, 1.2347};
  RoundPriceRange(r);
  EXPECT_DOUBLE_EQ(r.Min, 1.2345);
  EXPECT_DOUBLE_EQ(r.Max, 1.235);
  r = {1.2342, 1.2342};
  RoundPriceRange(r);
  EXPECT_DOUBLE_EQ(r.Min, 1.234);
  EXPECT_DOUBLE_EQ(r.Max, 1.2345);
}

// A flat bar whose four prices all equal close, timed at the given Julian day.
TPriceBar Bar(double jd, double close) {
  TPriceBar b;
  b.Time = JDToDateTime(jd);
  b.Open = b.High = b.Low = b.Close = close;
  return b;
}

TEST_F(AstroGraph, PriceSeriesTakesTheBarsInTheRangeNewestFirst) {
  const double start = JD(2024, 1, 1);
  TAxes axes = Axes(start, start + 30, 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  ge_.OtherGraphs[ogPrice] = true;
  // Newest first; one bar after the range, one repeated, one out of order.
  const TPriceBarA bars = {Bar(start + 40, 9), Bar(start + 20, 1.2010), Bar(start + 20, 5),
                           Bar(start + 25, 7), Bar(start + 10, 1.1990), Bar(start - 5, 3)};
  // Only the bars at start + 20 and start + 10 are kept. The bar after the range and the one
  // before it fall outside. Of the two bars at start + 20 only the first, 1.2010, is kept. The bar
  // at start + 25 comes after a newer one and is dropped.
  EXPECT_EQ(g->PlotPriceSeries(bars, ge_), "");
  ASSERT_EQ(g->PriceRows.size(), 1u);
  ASSERT_EQ(g->PriceRows[0].size(), 2u);
  EXPECT_DOUBLE_EQ(g->PriceRows[0][0].Time, start + 20);
  EXPECT_DOUBLE_EQ(g->PriceRows[0][1].Time, start + 10);
  // The first and last price dates cover every bar given, including those outside the time range.
  EXPECT_DOUBLE_EQ(ge_.FirstPriceDate, start - 5);
  EXPECT_DOUBLE_EQ(ge_.LastPriceDate, start + 40);
  // The range spans the kept closes, 1.1990 and 1.2010, widened to half thousandths.
  EXPECT_DOUBLE_EQ(ge_.OtherGraphRanges[ogPrice].Min, 1.199);
  EXPECT_DOUBLE_EQ(ge_.OtherGraphRanges[ogPrice].Max, 1.2015);
  EXPECT_TRUE(ge_.OtherGraphs[ogPrice]);
}

TEST_F(AstroGraph, PriceSeriesOutsideTheRangeSwitchesThePriceGraphOff) {
  const double start = JD(2024, 1, 1);
  TAxes axes = Axes(start, start + 30, 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  ge_.OtherGraphs[ogPrice] = true;
  ge_.Instrument.Code = "EURUSD";
  // Both bars lie a long way outside the 30-day range, so none can be plotted.
  const std::string err = g->PlotPriceSeries({Bar(start + 60, 1), Bar(start - 60, 1)}, ge_);
  EXPECT_EQ(err,
            "TAstroGraph.PlotPriceSeries() error. No bar of \"EURUSD\" lies in the time "
            "range\r\n");
  // With nothing in range, the price graph is switched off in the ge passed in.
  EXPECT_FALSE(ge_.OtherGraphs[ogPrice]);
}

TEST_F(AstroGraph, EconographNeedsThreeEntriesAndIsPlacedInUniversalTime) {
  const double start = JD(2024, 1, 1);
  ge_.LocalOffset = 0.25;  // six hours east
  ge_.OtherGraphRanges[ogEconograph] = {-10, 10};
  ge_.Econographs = {{start + 1.25, -10}, {start + 2.25, 10}};
  {
    TAxes axes = Axes(start, start + 30, 0, 360);
    auto g = MakeGraph(canvas_, ge_, axes);
    g->Draw(canvas_);
    // Two entries are too few, so no econograph line is drawn.
    EXPECT_TRUE(Polylines(canvas_).empty());
  }
  canvas_.clear();
  ge_.Econographs.push_back({start + 3.25, 0});
  TAxes axes = Axes(start, start + 30, 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  g->Draw(canvas_);
  const auto lines = Polylines(canvas_);
  ASSERT_EQ(lines.size(), 1u);
  const QPolygon& p = lines[0]->points;
  ASSERT_EQ(p.size(), 3);
  // An entry at start + 1.25 less the local offset of 0.25 lies one day in, about 25 pixels from
  // the left. -10 is the range's minimum, so it lies on the bottom edge, and 10 lies on the top.
  EXPECT_EQ(p[0], QPoint(kLeft + static_cast<int>(std::nearbyint(1 / axes.X.Scale)), kBottom));
  EXPECT_EQ(p[1], QPoint(kLeft + static_cast<int>(std::nearbyint(2 / axes.X.Scale)), kTop));
  EXPECT_EQ(lines[0]->pen.color,
            ColorFromTColor(ge_.OtherGraphStyles[ogEconograph].LineColorFor(1)));
}

TEST_F(AstroGraph, PrinterSkipsTheBackgroundAndDrawsThickerLines) {
  RecordingCanvas printer(ckPrinter, 96, {kWidth, kHeight});
  const double start = JD(2024, 1, 1);
  ge_.ColorPaletteIndex = 2;
  ge_.OtherGraphRanges[ogPrice] = {1, 2};
  TAxes axes = Axes(start, start + 30, 0, 360);
  TAstroGraph g;
  g.GE = ge_;
  axes.X.Size = kWidth;
  axes.Y.Size = kHeight;
  g.InitGraph(printer, axes);
  // The price row is stored newest first, like the rows PlotPriceSeries builds.
  g.Curves.push_back(Curve(obMoon, {10, 20}));
  TPixs prices(2);
  prices[0].Time = start + 2, prices[0].Value = 1.5;
  prices[1].Time = start + 1, prices[1].Value = 1.2;
  g.PriceRows.push_back(prices);
  g.Draw(printer);
  // On paper no background is filled.
  EXPECT_TRUE(printer.ofKind(ccFillRect).empty());
  const auto lines = Polylines(printer);
  ASSERT_EQ(lines.size(), 2u);
  // Printed curves are five times the chart type's line width, and the price line three times its
  // style's width. The Moon's curve is drawn before the price row.
  EXPECT_EQ(lines[0]->pen.width, 5 * ChartTypeAttributes[1][ckTransit].LineWidth);
  EXPECT_EQ(lines[1]->pen.width, 3 * ge_.OtherGraphStyles[ogPrice].LineWidth);
  // The screen fills the picture first.
  TAxes screenAxes = Axes(start, start + 30, 0, 360);
  auto screen = MakeGraph(canvas_, ge_, screenAxes);
  screen->Draw(canvas_);
  ASSERT_FALSE(canvas_.ofKind(ccFillRect).empty());
  // The screen fills the whole picture before anything else.
  EXPECT_EQ(canvas_.ofKind(ccFillRect)[0]->rect, QRect(0, 0, kWidth, kHeight));
}

TEST_F(AstroGraph, GraphMarksInvertOnTheScreenOnly) {
  const double start = JD(2024, 1, 1);
  ge_.GraphMarks = {{start + 15, "mark"}};
  TAxes axes = Axes(start, start + 30, 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  g->Draw(canvas_);
  // The mark's day, 15 days in, is 372 pixels from the plot's left edge.
  const int x = kLeft + static_cast<int>(std::nearbyint(15 / axes.X.Scale));
  const auto marks = canvas_.lines();
  const auto mark = std::find_if(marks.begin(), marks.end(), [&](const CanvasCall* l) {
    return l->from() == QPoint(x, kBottom) && l->to() == QPoint(x, kTop);
  });
  ASSERT_NE(mark, marks.end());
  // The mark is a dotted red vertical line across the whole plot, drawn in not-xor mode.
  EXPECT_EQ((*mark)->pen.mode, pmNotXor);
  EXPECT_EQ((*mark)->pen.style, psDot);
  EXPECT_EQ((*mark)->pen.color, QColor(Qt::red));
}

TEST_F(AstroGraph, AspectMarksSitOnTheFirstObjectsCurve) {
  const double start = JD(2024, 1, 1);
  ge_.ShowAspAs = 1;
  ge_.HarmInd = 1;
  ge_.LocalOffset = 1.0 / 24;
  ge_.AspGoodBad = true;
  TAxes axes = Axes(start, start + 30, 0, 180);
  auto g = MakeGraph(canvas_, ge_, axes);
  const double event = start + 10.5;
  // The first mark's time has the local offset added, and it is drawn 10.5 days in, so mark times
  // are read on the local clock.
  g->AspectMarks = {{obMars, obSaturn, 1, event + ge_.LocalOffset, 300.0},  // opposition
                    {obVenus, obMC, 0, event, 40.0}};  // a cusp: only in short spans
  g->Draw(canvas_);
  const QString opposition = QString::fromStdString(SymbolGlyphText(AspectGlyphs[1]));
  const auto glyph = canvas_.textsEqual(opposition);
  ASSERT_EQ(glyph.size(), 1u);
  const int x = kLeft + static_cast<int>(std::nearbyint(10.5 / axes.X.Scale));
  // 300 degrees modulo 180 is 120, i.e. (360 - 300) mod 180 = 60 below the top.
  const int y = kTop + static_cast<int>(std::nearbyint(60 / axes.Y.Scale));
  // The glyph is centred on the mark: half a character width, 3 pixels, to the left, and half a
  // text height, 6 pixels, above it.
  EXPECT_EQ(glyph[0]->rect.left(), x - 3);
  EXPECT_EQ(glyph[0]->rect.top(), y - 6);
  // A tense aspect in Mars's colour.
  EXPECT_EQ(glyph[0]->textColor, ColorFromTColor(ColorSets[1].ObjColor[obMars]));
  // The cusp's aspect glyph is not drawn in this span of 30 days.
  EXPECT_TRUE(canvas_.textsEqual(QString::fromStdString(SymbolGlyphText(AspectGlyphs[0]))).empty());
}

TEST_F(AstroGraph, NewAndFullMoonsAreDiscs) {
  const double start = JD(2024, 1, 1);
  ge_.ShowAspAs = 1;
  ge_.Lunations = true;
  TAxes axes = Axes(start, start + 30, 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  // The Sun-Moon aspect 0 becomes a new moon and aspect 1 a full moon, whichever object comes
  // first.
  g->AspectMarks = {{obSun, obMoon, 0, start + 10, 290.0}, {obMoon, obSun, 1, start + 25, 125.0}};
  g->Draw(canvas_);
  const auto discs = canvas_.circles();
  ASSERT_EQ(discs.size(), 2u);
  EXPECT_EQ(discs[0]->rect.width(), 2 * 7);  // radius round(0.6 x 12)
  EXPECT_EQ(discs[0]->brush.color, QColor(Qt::black));
  // The new moon is a black disc with a yellow "N" and the full moon a yellow disc with a black
  // "F", so each letter stands out on its disc.
  EXPECT_EQ(discs[1]->brush.color, QColor(Qt::yellow));
  ASSERT_EQ(canvas_.textsEqual("N").size(), 1u);
  EXPECT_EQ(canvas_.textsEqual("N")[0]->textColor, QColor(Qt::yellow));
  EXPECT_EQ(canvas_.textsEqual("F")[0]->textColor, QColor(Qt::black));
}

TEST_F(AstroGraph, StarLevelsAcrossThePlotWithTheirNames) {
  Stars.push_back({});
  ge_.ShowStars = true;
  TAxes axes = Axes(JD(2024, 1, 1), JD(2024, 1, 31), 0, 360);
  auto g = MakeGraph(canvas_, ge_, axes);
  g->Curves.push_back(Curve(obSun, {280, 281}));
  // The two star levels are 0.7 degrees apart, about one pixel at 526 pixels for 360 degrees.
  g->StarLines = {{69.8, "Aldeba"}, {70.5, "Elnath"}};
  g->Draw(canvas_);
  const auto first = canvas_.textsEqual("Aldeba");
  const auto second = canvas_.textsEqual("Elnath");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  // The names go in the column that the stars reserve to the right of the plot.
  EXPECT_EQ(first[0]->rect.left(), g->PlotRight + 2);
  // A name less than half a height from the one before moves a whole height below it.
  EXPECT_EQ(second[0]->rect.top(), first[0]->rect.top() + 12);
  int dotted = 0;
  for (const CanvasCall* l : canvas_.lines()) {
    dotted += l->pen.style == psDot && l->pen.color == ColorFromTColor(ColorSets[1].Star);
  }
  // Each star draws one dotted line across the plot in the colour set's star colour.
  EXPECT_EQ(dotted, 2);
}

TEST_F(AstroGraph, EmptyRangesDrawTheFrameAndSayWhy) {
  // Data types without a Y range, and an X range of no days.
  struct TCase {
    const char* Name;
    TAxes Axes;
  };
  const double start = JD(2024, 1, 1);
  // The Y case has no degree range to scale, and the X case spans no time at all.
  const TCase cases[] = {{"no Y range", Axes(start, start + 30, 0, 0)},
                         {"no X range", Axes(start, start, 0, 360)}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    canvas_.clear();
    TAxes axes = c.Axes;
    auto g = MakeGraph(canvas_, ge_, axes);
    g->Curves.push_back(Curve(obSun, {10, 20}));
    g->Draw(canvas_);
    // Nothing can be scaled, so no curve is drawn. The frame still is, and Messages says why.
    EXPECT_TRUE(Polylines(canvas_).empty());
    EXPECT_FALSE(canvas_.ofKind(ccRectangle).empty());
    EXPECT_NE(g->Messages().find("TAstroGraph.Draw error"), std::string::npos) << g->Messages();
  }
}

TEST(CalcXPosValue, SavedAxesMapJulianDays) {
  TGraphicEphemeris ge;
  ge.Axes.PlotLeft = 56;
  ge.Axes.PlotRight = 800;
  ge.Axes.XV0 = 2460310.5;
  ge.Axes.XVMax = 2460340.5;
  // The saved axes map 15 of the 30 days onto half of the 744 pixels between left and right, which
  // is 372.
  EXPECT_EQ(CalcXPosValue(ge, 2460325.5), 56 + 372);
  EXPECT_EQ(CalcXPosValue(ge, 2460310.5), 56);
  // A range of no width gives no position instead of dividing by zero.
  ge.Axes.XVMax = ge.Axes.XV0;
  EXPECT_FALSE(CalcXPosValue(ge, 2460325.5).has_value());
}

}  // namespace
}  // namespace kes::test

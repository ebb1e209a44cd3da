// The rings of the classic wheel on the recording canvas (every character 7 x 12 pixels): cusp
// lines at their chart angles with the marks of the angles, house numbers and cusp degrees,
// sector fills, and planet labels that stay inside their ring and never cover each other.
#include <QString>

#include <cmath>

#include <gtest/gtest.h>

#include "core/astro/math/angle_math.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/sign_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "platform/canvas/tcolor.h"
#include "present/wheel/wheel_context.h"
#include "present/wheel/wheel_painter.h"
#include "tests/present/wheel/wheel_fixture.h"
#include "tests/present/wheel/wheel_recording.h"

namespace kes::test {
namespace {

// Cusps of unequal houses, as a quadrant system gives them.
constexpr double kCusps[13] = {0, 10, 38, 65, 95, 128, 160, 190, 218, 245, 275, 308, 340};

TAstroChart QuadrantChart() {
  TAstroChart c = BareChart();
  for (int h = 1; h <= 12; ++h) c.Cusps[h] = kCusps[h];
  return c;
}

// Longitude that stands at chart angle a on a wheel whose first cusp is firstCusp.
double LonAt(double firstCusp, double a) {
  return Norm360(firstCusp - a);
}

class RingsTest : public WheelTest {
 protected:
  void SetUp() override {
    WheelTest::SetUp();
    block_ = std::make_unique<TAspectBlock>();
    ClearAllGrids(*block_);
  }
  void Draw(TAstroChartA& charts, int side = 800) {
    canvas_ = std::make_unique<RecordingCanvas>(ckScreen, 96, QSize(side, side));
    TRect wheel{};
    DrawWheel(charts, block_->Grids[0], 0, {0, 0, side, side}, *canvas_, printer_, false, 0, wheel);
    circles_ = CirclesOf(*canvas_);
    ASSERT_FALSE(circles_.empty());
    centre_ = circles_[0].Centre;
  }
  // Labels never cover each other and stay inside their ring. A label (glyph, retrograde
  // mark, degrees) is as wide as the ring, which is as wide as "0000": on a slanting ray the
  // corners of its cell, blank above and below the letters, may reach past the circle by a
  // pixel or two, so the test allows that much.
  void ExpectApartAndInside(const TAstroChart& c, double rInner, double rOuter) {
    std::vector<QRect> cells;
    for (int i = 0; i < kObjectCount; ++i) {
      if (!IsObjShown(c, i)) continue;
      const QRect label = FromTRect(c.LabelRect[i]);
      cells.push_back(label);
      EXPECT_TRUE(InsideRing(label, centre_, rInner, rOuter, 2.5)) << "object " << i;
      EXPECT_NEAR(DistanceOf(centre_, CentreOf(label)), (rInner + rOuter) / 2, 1.5);
    }
    for (size_t a = 0; a < cells.size(); ++a) {
      for (size_t b = a + 1; b < cells.size(); ++b) {
        EXPECT_FALSE(cells[a].intersects(cells[b])) << "labels " << a << " and " << b;
      }
    }
  }

  std::unique_ptr<TAspectBlock> block_;
  std::unique_ptr<RecordingCanvas> canvas_;
  std::vector<TCircle> circles_;
  QPoint centre_;
};

TEST_F(RingsTest, CuspLinesAtTheirChartAngles) {
  TAstroChartA charts{QuadrantChart()};
  Draw(charts);
  const double r0 = circles_[0].Radius;
  const double r1 = circles_[1].Radius;
  const double radius = r0;
  for (int i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    const double a = Norm360(kCusps[1] - kCusps[i]);
    const bool angle = i == 1 || i == 4 || i == 7 || i == 10;
    const auto lines = LinesAlong(*canvas_, centre_, a);
    ASSERT_EQ(lines.size(), 1u);
    const CanvasCall& l = *lines[0];
    EXPECT_EQ(l.pen.width, angle ? 2 : 1);
    // From the outer circle (or the arrow's tip outside it) into the next ring.
    const double start = (i == 1 || i == 10) ? 1.03 * radius : r0;
    EXPECT_NEAR(DistanceOf(centre_, l.from()), start, 1.0);
    EXPECT_NEAR(DistanceOf(centre_, l.to()), r1 - (angle ? 0.01 : 0.02) * radius, 1.0);
  }
  // The first cusp at the left end of the horizontal diameter.
  const auto asc = LinesAlong(*canvas_, centre_, 0);
  EXPECT_EQ(asc[0]->from().y(), centre_.y());
  EXPECT_LT(asc[0]->from().x(), centre_.x());
}

TEST_F(RingsTest, ArrowHeadsOnAscendantAndMidheavenForksOnTheOthers) {
  TAstroChartA charts{QuadrantChart()};
  Draw(charts);
  const double radius = circles_[0].Radius;
  const auto marks = [&](double a) {
    std::vector<const CanvasCall*> found;
    for (const CanvasCall* l : canvas_->lines()) {
      const double fa = AngleOf(centre_, l->from());
      const double ta = AngleOf(centre_, l->to());
      if (AngleGap(fa, a) < 2.5 && AngleGap(ta, a) < 2.5 && AngleGap(fa, ta) > 1) {
        found.push_back(l);
      }
    }
    return found;
  };
  for (const int i : {1, 4, 7, 10}) {
    SCOPED_TRACE(i);
    const auto m = marks(Norm360(kCusps[1] - kCusps[i]));
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0]->from(), m[1]->from());  // both from one point
    const double base = DistanceOf(centre_, m[0]->from());
    // Arrows start at the tip outside the circle, forks on the circle.
    EXPECT_NEAR(base, (i == 1 || i == 10) ? 1.03 * radius : radius, 1.0);
  }
  EXPECT_TRUE(marks(Norm360(kCusps[1] - kCusps[2])).empty());
}

TEST_F(RingsTest, HouseNumbersInTheMiddleOfTheirHouses) {
  Preferences.HouseNumStyle = 1;
  TAstroChartA charts{QuadrantChart()};
  Draw(charts);
  const double middle = (circles_[0].Radius + circles_[1].Radius) / 2.0;
  const char* roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  for (int i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    const auto found = canvas_->textsEqual(roman[i - 1]);
    ASSERT_EQ(found.size(), 1u);
    const double half = (Norm360(kCusps[i % 12 + 1] - kCusps[i])) / 2;
    const QPointF c = CentreOf(found[0]->rect);
    EXPECT_LT(AngleGap(AngleOf(centre_, c), Norm360(kCusps[1] - kCusps[i] - half)), 0.6);
    EXPECT_NEAR(DistanceOf(centre_, c), middle, 1.5);
    EXPECT_EQ(found[0]->font.bold, i == 1);
    EXPECT_EQ(FromTRect(charts[0].LabelRect[CuspObject(i)]), found[0]->rect);
  }
}

TEST_F(RingsTest, CuspDegreesOnOpaqueBoxesExceptForEqualHouses) {
  TAstroChartA charts{QuadrantChart()};
  Draw(charts);
  // Ceil of the degrees within the sign: 38 is 8, 95 is 5, 160 is 10.
  std::vector<QString> degrees;
  for (const CanvasCall* t : canvas_->texts()) {
    if (t->brush.style != bsSolid) continue;
    degrees.push_back(t->text);
    EXPECT_EQ(t->brush.color, ColorFromTColor(ColorSets[1].Circle));
    EXPECT_EQ(t->textColor, QColor(Qt::white));
  }
  ASSERT_EQ(degrees.size(), 12u);
  EXPECT_EQ(degrees[1], "8");
  EXPECT_EQ(degrees[3], "5");
  EXPECT_EQ(degrees[5], "10");

  charts[0].HouseSystem = hsEqualAsc;
  Draw(charts);
  for (const CanvasCall* t : canvas_->texts())
    EXPECT_EQ(t->brush.style, bsClear) << t->text.toStdString();
}

TEST_F(RingsTest, SectorFillsOfHousesAndSigns) {
  TAstroChartA charts{QuadrantChart()};
  Draw(charts);
  const auto sectors = canvas_->ofKind(ccSector);
  ASSERT_EQ(sectors.size(), 25u);  // the disc, 12 houses, 12 signs
  const TColorSet& set = ColorSets[1];
  for (int i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    const CanvasCall& s = *sectors[i];
    EXPECT_NEAR(s.angle, Norm360(kCusps[1] - kCusps[i]), 1e-9);
    EXPECT_NEAR(s.span, Norm360(kCusps[i % 12 + 1] - kCusps[i]), 1e-9);
    const bool angle = i == 1 || i == 4 || i == 7 || i == 10;
    EXPECT_EQ(s.color, ColorFromTColor(angle ? set.House : set.Background));
    EXPECT_EQ(s.rOuter, circles_[0].Radius);
    EXPECT_EQ(s.rInner, circles_[1].Radius);
  }
  for (int sign = 1; sign <= 12; ++sign) {
    SCOPED_TRACE(sign);
    const CanvasCall& s = *sectors[12 + sign];
    EXPECT_NEAR(s.angle, Norm360(kCusps[1] - 30 * (sign - 1)), 1e-9);
    EXPECT_NEAR(s.span, 30, 1e-9);
    EXPECT_EQ(s.color, ColorFromTColor(set.ElemColor[(sign - 1) % 4]));
  }
  // Fills come before every line and text.
  size_t lastFill = 0;
  size_t firstLine = canvas_->calls().size();
  for (size_t k = 0; k < canvas_->calls().size(); ++k) {
    const TCanvasCallKind kind = canvas_->calls()[k].kind;
    if (kind == ccSector) lastFill = k;
    if (kind == ccLine || kind == ccEllipse) firstLine = std::min(firstLine, k);
  }
  EXPECT_LT(lastFill, firstLine);

  Preferences.ColPatt = 0;
  Draw(charts);
  EXPECT_EQ(canvas_->ofKind(ccSector).size(), 1u);
  for (int sign = 1; sign <= 12; ++sign) {
    const auto glyph = canvas_->textsEqual(GlyphText(SignGlyphs[sign]));
    ASSERT_EQ(glyph.size(), 1u);
    EXPECT_EQ(glyph[0]->textColor, ColorFromTColor(set.Text));
  }
}

TEST_F(RingsTest, TicksAndAnchorsAtTheExactAngleGlyphsPushedByAngleShift) {
  // Two planets at chart angles 110.2 and 111.4 with AngleShift 7: glyphs at 110 and 117.
  TAstroChartA charts{QuadrantChart()};
  Place(charts[0], obVenus, LonAt(kCusps[1], 110.2));
  Place(charts[0], obMars, LonAt(kCusps[1], 111.4));
  Preferences.AngleShift = 7;
  Draw(charts);
  const double inner = circles_.back().Radius;
  for (const auto& [obj, a] : {std::pair{obVenus, 110.2}, std::pair{obMars, 111.4}}) {
    const auto ticks = LinesAlong(*canvas_, centre_, a, 0.3);
    ASSERT_EQ(ticks.size(), 1u) << obj;
    EXPECT_NEAR(DistanceOf(centre_, ticks[0]->from()), inner - 0.015 * circles_[0].Radius, 1);
    EXPECT_NEAR(DistanceOf(centre_, ticks[0]->to()), inner + 0.015 * circles_[0].Radius, 1);
  }
  // The label (glyph and degrees) is centred on the ring.
  const auto labelAngle = [&](int obj) {
    return AngleOf(centre_, CentreOf(FromTRect(charts[0].LabelRect[obj])));
  };
  EXPECT_LT(AngleGap(labelAngle(obVenus), 110), 0.5);
  EXPECT_LT(AngleGap(labelAngle(obMars), 117), 0.5);

  Preferences.AngleShift = 0;  // never moves a glyph
  Draw(charts);
  EXPECT_LT(AngleGap(labelAngle(obVenus), 110), 0.5);
  EXPECT_LT(AngleGap(labelAngle(obMars), 111), 0.5);
}

TEST_F(RingsTest, EightBodiesWithinTenDegreesNeitherOverlapNorLeaveTheRing) {
  const struct {
    const char* name;
    int side;
    double start;  // chart angle of the first body
  } cases[] = {{"800 pixels", 800, 120},
               {"400 pixels", 400, 120},
               {"across the Ascendant", 800, 355},
               {"just before 360", 600, 352}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAstroChartA charts{QuadrantChart()};
    for (int k = 0; k < 8; ++k) {
      Place(charts[0], obSun + k, LonAt(kCusps[1], c.start + 1.3 * k), k % 3 == 2 ? -0.2 : 1);
    }
    Draw(charts, c.side);
    ASSERT_EQ(circles_.size(), 4u);
    ExpectApartAndInside(charts[0], circles_[3].Radius, circles_[2].Radius);
  }
}

TEST_F(RingsTest, RealChartsLabelsApartAndInside) {
  TAstroChartA charts{CastChart(NatalSample()), CastChart(TransitSample())};
  for (const int n : {1, 2}) {
    SCOPED_TRACE(n);
    TAstroChartA drawn(charts.begin(), charts.begin() + n);
    Draw(drawn);
    const size_t k = n - 1;  // last house ring
    for (int j = 0; j < n; ++j) {
      ExpectApartAndInside(drawn[j], circles_[k + 3 + j].Radius, circles_[k + 2 + j].Radius);
    }
  }
}

TEST_F(RingsTest, RetrogradeMarksAndTheHiddenCentre) {
  TAstroChartA charts{QuadrantChart()};
  Place(charts[0], obSun, 50);
  Place(charts[0], obMoon, 150, -0.5);        // a retrograde Moon shows "r"
  Place(charts[0], obNorthNode, 250, -0.05);  // a retrograde node does not
  Draw(charts);
  EXPECT_EQ(canvas_->textsEqual(Glyph(obMoon) + "r").size(), 1u);
  EXPECT_EQ(canvas_->textsEqual(Glyph(obNorthNode)).size(), 1u);

  charts[0].Centre = obSun;  // heliocentric: the Sun is never drawn
  Draw(charts);
  EXPECT_TRUE(canvas_->textsEqual(Glyph(obSun)).empty());
  EXPECT_FALSE(IsObjShown(charts[0], obSun));
}

TEST_F(RingsTest, DegreeNumbersBesideTheGlyphs) {
  TAstroChartA charts{QuadrantChart()};
  Place(charts[0], obVenus, 133.25);  // 13.25 within Leo
  Draw(charts);
  EXPECT_EQ(canvas_->textsEqual("14").size(), 1u);  // ceil
  const auto glyph = canvas_->textsEqual(Glyph(obVenus));
  ASSERT_EQ(glyph.size(), 1u);
  const auto degrees = canvas_->textsEqual("14");
  EXPECT_EQ(degrees[0]->rect.left(), glyph[0]->rect.right() + 1);
  EXPECT_EQ(degrees[0]->font.points, glyph[0]->font.points - 1);

  Preferences.CeilPlanPos = false;
  Draw(charts);
  EXPECT_EQ(canvas_->textsEqual("13.2").size(), 1u);

  Preferences.PlanInWheel = false;  // all rings as wide as "000"
  Draw(charts);
  EXPECT_EQ(circles_[2].Radius - circles_[3].Radius, 21);
  EXPECT_EQ(FromTRect(charts[0].LabelRect[obVenus]).width(), 7);

  // Anonymous mode hides the positions while it is on; the user's own choice stays.
  Preferences.PlanInWheel = true;
  HideChartLegend = true;
  Draw(charts);
  EXPECT_TRUE(canvas_->textsEqual("13.2").empty());
  EXPECT_EQ(circles_[2].Radius - circles_[3].Radius, 21);
  EXPECT_TRUE(Preferences.PlanInWheel);
  HideChartLegend = false;
  Draw(charts);
  EXPECT_EQ(canvas_->textsEqual("13.2").size(), 1u);
}

TEST_F(RingsTest, TwoChartsAndFirstChartHousesOnly) {
  TAstroChart outer = QuadrantChart();
  Place(outer, obSun, 50);
  TAstroChart inner = BareChart(100);
  Place(inner, obSun, 200);
  TAstroChartA charts{outer, inner};
  Draw(charts);
  EXPECT_EQ(canvas_->textsEqual("1").size(), 2u);  // a house ring each
  // Chart 1's cusps are drawn from chart 0's first cusp: its cusp 1 at 100 stands at 270.
  EXPECT_FALSE(LinesAlong(*canvas_, centre_, Norm360(kCusps[1] - 100)).empty());
  const double sunOuter = DistanceOf(centre_, CentreOf(FromTRect(charts[0].LabelRect[obSun])));
  const double sunInner = DistanceOf(centre_, CentreOf(FromTRect(charts[1].LabelRect[obSun])));
  EXPECT_NEAR(sunOuter, (circles_[3].Radius + circles_[4].Radius) / 2.0, 2);
  EXPECT_NEAR(sunInner, (circles_[4].Radius + circles_[5].Radius) / 2.0, 2);

  FCHOnly = true;
  Draw(charts);
  EXPECT_EQ(canvas_->textsEqual("1").size(), 1u);
  // Both planet rings are wide enough for the degree numbers.
  EXPECT_EQ(circles_[2].Radius - circles_[3].Radius, 28);
  EXPECT_EQ(circles_[3].Radius - circles_[4].Radius, 28);
}

}  // namespace
}  // namespace kes::test

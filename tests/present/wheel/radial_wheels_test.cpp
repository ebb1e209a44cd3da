// The radial-label wheels on the recording canvas (every character 7 x 12 pixels): squares and
// circle radii, positions written out along rays, the cusp rule, cusp labels, and positions
// rounded to whole minutes before the sign is taken.
#include <QString>

#include <cmath>

#include <gtest/gtest.h>

#include "core/astro/math/angle_math.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/sign_tables.h"
#include "core/model/settings/preferences.h"
#include "platform/canvas/tcolor.h"
#include "present/wheel/radial_labels.h"
#include "present/wheel/wheel_painter.h"
#include "tests/present/wheel/wheel_fixture.h"
#include "tests/present/wheel/wheel_recording.h"

namespace kes::test {
namespace {

class RadialTest : public WheelTest {
 protected:
  void SetUp() override {
    WheelTest::SetUp();
    block_ = std::make_unique<TAspectBlock>();
    ClearAllGrids(*block_);
  }
  TRect Draw(TAstroChartA charts, TRect area, uint8_t style = 1, uint8_t aspectSet = 0) {
    charts[0].ChartStyle = style;
    canvas_ = std::make_unique<RecordingCanvas>(ckScreen, 96, QSize(1000, 1000));
    TRect wheel{};
    drawn_ = charts;
    DrawWheel(drawn_, block_->Grids[aspectSet], aspectSet, area, *canvas_, printer_, false, 0,
              wheel);
    return wheel;
  }
  std::vector<int> Radii() const {
    std::vector<int> r;
    for (const TCircle& c : CirclesOf(*canvas_)) r.push_back(c.Radius);
    return r;
  }
  // The four texts of the label that starts with the glyph of obj.
  std::vector<const CanvasCall*> Label(int obj) const {
    const auto& calls = canvas_->calls();
    for (size_t k = 0; k + 3 < calls.size(); ++k) {
      if (calls[k].kind == ccText && calls[k].text.startsWith(Glyph(obj))) {
        return {&calls[k], &calls[k + 1], &calls[k + 2], &calls[k + 3]};
      }
    }
    return {};
  }
  std::unique_ptr<TAspectBlock> block_;
  std::unique_ptr<RecordingCanvas> canvas_;
  TAstroChartA drawn_;
};

TEST_F(RadialTest, SquaresAndCircleRadii) {
  TAstroChart c = BareChart(0);
  Place(c, obSun, 100);
  // One chart on 500 x 400: D = 400, R = 200. R1 = R - " " = 193; "W_" is 14 x 12, so
  // d1 = 18, R3 = 175, R8 = 175 - 63 = 112.
  EXPECT_EQ(Draw({c}, {0, 0, 500, 400}), (TRect{0, 0, 400, 412}));
  EXPECT_EQ(Radii(), (std::vector<int>{193, 175, 112}));
  EXPECT_EQ(CirclesOf(*canvas_)[0].Centre, QPoint(200, 200));
  // An odd half side is made even.
  EXPECT_EQ(Draw({c}, {0, 0, 501, 501}), (TRect{0, 0, 501, 513}));
  EXPECT_EQ(Draw({c}, {0, 0, 502, 502}), (TRect{0, 0, 500, 512}));
  // Two charts: "80°" is 21 x 12, d = 24: r0 = 393, r1 = 369, r2 = 297, r3 = 225.
  EXPECT_EQ(Draw({c, c}, {0, 0, 800, 800}), (TRect{0, 0, 800, 812}));
  EXPECT_EQ(Radii(), (std::vector<int>{393, 369, 297, 225}));
  // Three charts, a fourth ignored: r4 = 153.
  TAstroChart fourth = c;
  Place(fourth, obPluto, 10);
  Draw({c, c, c, fourth}, {0, 0, 800, 800}, 0);
  EXPECT_EQ(Radii(), (std::vector<int>{393, 369, 297, 225, 153}));
  EXPECT_TRUE(Label(obPluto).empty());
  EXPECT_EQ(canvas_->textsEqual(Glyph(obSun)).size(), 3u);
}

// The two- and three-ring layouts draw in a square cut from the area; the rest of the area
// takes the background too, so that a grey colour set leaves no white strip.
TEST_F(RadialTest, TheWholeAreaTakesTheBackground) {
  TAstroChart c = BareChart(0);
  Place(c, obSun, 100);
  const QColor background = ColorFromTColor(ColorSets[1].Background);
  const struct {
    const char* name;
    int charts;
    TRect area;
    QPoint beside;  // a point of the area outside the wheel's square
  } cases[] = {
      {"bi-wheel, wide area", 2, {0, 0, 1000, 800}, {950, 400}},
      {"bi-wheel, tall area", 2, {0, 0, 800, 1000}, {400, 950}},
      {"three rings, wide area", 3, {0, 0, 1000, 800}, {950, 790}},
      {"three rings, offset area", 3, {100, 50, 1000, 800}, {990, 60}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Draw(TAstroChartA(k.charts, c), k.area);
    EXPECT_EQ(canvas_->fillColorAt(k.beside), background);
    EXPECT_FALSE(canvas_->fillColorAt({k.area.Left - 1, k.area.Top + 10}).has_value())
        << "nothing left of the area";
  }
}

TEST_F(RadialTest, PositionsAlongTheirRayFromTheOuterCircle) {
  TAstroChart c = BareChart(0);
  Place(c, obMars, 243.5, -0.3);  // 3°30' Sagittarius, retrograde
  Draw({c}, {0, 0, 800, 800});
  const auto label = Label(obMars);
  ASSERT_EQ(label.size(), 4u);
  EXPECT_EQ(label[0]->text, Glyph(obMars) + "r");
  EXPECT_EQ(label[1]->text, QString::fromUtf8("03°"));
  EXPECT_EQ(label[2]->text, GlyphText(SignGlyphs[9]));
  EXPECT_EQ(label[3]->text, "30'");
  const QPoint centre(400, 400);
  // Chart angle 116.5, rounded to 116 (ties to even).
  double last = 1e9;
  for (const CanvasCall* t : label) {
    EXPECT_LT(AngleGap(AngleOf(centre, CentreOf(t->rect)), 116), 1.0);
    const double d = DistanceOf(centre, CentreOf(t->rect));
    EXPECT_LT(d, last);  // from the outside in
    last = d;
  }
  // Colours by what each text shows.
  const TColorSet& set = ColorSets[1];
  EXPECT_EQ(label[0]->textColor, ColorFromTColor(set.ObjColor[obMars]));
  EXPECT_EQ(label[1]->textColor, ColorFromTColor(set.Label));
  EXPECT_EQ(label[2]->textColor, ColorFromTColor(set.SignColor[8]));
}

TEST_F(RadialTest, ACuspNearbyMovesAPlanetADegreeIntoItsHouse) {
  TAstroChart c = BareChart(0);  // cusp 4 at 90
  Place(c, obVenus, 92);         // 2 degrees after cusp 4
  Place(c, obMoon, 178.5);       // 1.5 degrees before cusp 7
  Place(c, obAsc, 0);            // the Ascendant stays where it is
  c.ObjHouse[obAsc] = 1;
  Draw({c}, {0, 0, 800, 800});
  const QPoint centre(400, 400);
  const auto angleOf = [&](int obj) { return AngleOf(centre, CentreOf(Label(obj)[0]->rect)); };
  EXPECT_LT(AngleGap(angleOf(obVenus), 268 - 1), 0.8);
  EXPECT_LT(AngleGap(angleOf(obMoon), 182 + 1), 0.8);  // Round(181.5) = 182
  EXPECT_LT(AngleGap(angleOf(obAsc), 0), 0.8);
}

TEST_F(RadialTest, CuspLabelsAndEqualHouses) {
  TAstroChart c = BareChart(15.5);
  Place(c, obSun, 100);
  c.HouseSystem = hsPlacidus;
  Draw({c}, {0, 0, 800, 800});
  // Sign glyph, degrees and minutes of each cusp, and the house numbers.
  EXPECT_EQ(canvas_->textsEqual(QString::fromUtf8("15°")).size(), 12u);
  EXPECT_EQ(canvas_->textsEqual("30'").size(), 12u);
  EXPECT_EQ(canvas_->textsEqual("12").size(), 1u);

  c.HouseSystem = hsWholeSign;
  Draw({c}, {0, 0, 800, 800});
  EXPECT_TRUE(canvas_->textsEqual(QString::fromUtf8("15°")).empty());
  EXPECT_TRUE(canvas_->textsEqual("12").empty());
}

TEST_F(RadialTest, CrowdedLabelsStayApart) {
  TAstroChart c = BareChart(0);
  for (int k = 0; k < 8; ++k) Place(c, obSun + k, 200 + 1.2 * k);
  for (const uint8_t style : {1, 0}) {
    SCOPED_TRACE(style);
    const int charts = style == 1 ? 1 : 3;
    Draw(TAstroChartA(charts, c), {0, 0, 800, 800}, style);
    std::vector<QRect> cells;
    for (int k = 0; k < 8; ++k) {
      for (const CanvasCall* t : Label(obSun + k)) cells.push_back(t->rect);
    }
    ASSERT_EQ(cells.size(), 32u);
    for (size_t a = 0; a < cells.size(); ++a) {
      for (size_t b = a / 4 * 4 + 4; b < cells.size(); ++b) {
        EXPECT_FALSE(cells[a].intersects(cells[b])) << a << " " << b;
      }
    }
  }
}

TEST_F(RadialTest, TextsOfALabelApartOnRaysNearTheHorizontal) {
  RecordingCanvas canvas;
  WheelContext ctx(canvas, ColorSets[1], WheelSettingsFromGlobals());
  ctx.Centre = {400, 400};
  const std::vector<TRadialText> texts = {{Glyph(obSun), lrObject},
                                          {QString::fromUtf8("12°"), lrNumber},
                                          {GlyphText(SignGlyphs[1]), lrSign},
                                          {"34'", lrNumber}};
  for (int a = -20; a <= 20; a += 4) {
    for (const int base : {0, 180}) {
      SCOPED_TRACE(base + a);
      const auto cells = RadialLabelCells(ctx, base + a, texts, 300);
      for (size_t k = 1; k < cells.size(); ++k) EXPECT_FALSE(cells[k - 1].intersects(cells[k]));
    }
  }
}

TEST(PositionText, MinutesRoundedBeforeDegreesAndSign) {
  const struct {
    const char* name;
    double lon;
    const char* degrees;
    int sign;
    const char* minutes;
  } cases[] = {
      {"12°59'40\" Aries", 12 + 59 / 60.0 + 40 / 3600.0, "13°", 1, "00'"},
      {"29°59'50\" Aries fills the sign", 29 + 59 / 60.0 + 50 / 3600.0, "00°", 2, "00'"},
      {"29°59'50\" Pisces fills the circle", 359 + 59 / 60.0 + 50 / 3600.0, "00°", 1, "00'"},
      {"3°30' Sagittarius", 243.5, "03°", 9, "30'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TPositionText t = PositionText(c.lon);
    EXPECT_EQ(t.Degrees, QString::fromUtf8(c.degrees));
    EXPECT_EQ(t.SignNo, c.sign);
    EXPECT_EQ(t.Sign, GlyphText(SignGlyphs[c.sign]));
    EXPECT_EQ(t.Minutes, c.minutes);
  }
}

}  // namespace
}  // namespace kes::test

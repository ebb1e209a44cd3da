#include "present/controls/float_wheel.h"

#include <QComboBox>
#include <QListWidget>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/model/base/errors.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "platform/canvas/recording_canvas.h"
#include "present/controls/trading_centres.h"
#include "present/controls/vo_edit.h"
#include "present/wheel/wheel_header.h"
#include "tests/present/controls/control_test_support.h"
#include "tests/present/wheel/wheel_fixture.h"

namespace kes {
namespace {

using test::TMessageRecorder;

double UT(int year, int month, int day, double hours) {
  return JulDayGregorian(day, month, year, hours);
}

TEST(TradingCentres, ByTheHoursOfTheMoment) {
  struct TCase {
    double Hours;
    const char* Place;
  } const cases[] = {
      {15, "New York"},  {8, "London"},      {22, "New York"}, {23.5, "Sydney"}, {13, "New York"},
      {12.99, "London"}, {17.5, "New York"}, {7.99, "Tokyo"},  {0, "Tokyo"},     {24, "Sydney"},
  };
  for (const TCase& c : cases) {
    const auto centre = TradingCentreOf(c.Hours);
    ASSERT_TRUE(centre) << c.Hours;
    EXPECT_EQ(centre->PlaceName, c.Place) << c.Hours;
  }
  const auto ny = TradingCentreOf(15);
  EXPECT_DOUBLE_EQ(ny->GeoLat, 40.7142);
  EXPECT_DOUBLE_EQ(ny->GeoLon, -74.0064);
  EXPECT_FALSE(TradingCentreOf(-0.5));
  EXPECT_FALSE(TradingCentreOf(24.5));
}

// The program state of a fresh installation, with the orb sets the preferences load gives.
class FloatWheel : public test::WheelTest {
 protected:
  void SetUp() override {
    WheelTest::SetUp();
    savedOrbs_ = AspOrbs;
    savedBounds_ = {WFormLeft, WFormTop, WFormWidth, WFormHeight, WFormAlpha};
    AspOrbs.assign(1, TFloatA(DefaultOrbs[0].begin(), DefaultOrbs[0].end()));
    Preferences.OrbSetUsed = 0;
    WFormLeft = WFormTop = WFormWidth = WFormHeight = WFormAlpha = 0;
    window_ = std::make_unique<TWForm>();
    window_->SetMessageSink(messages_.Sink());
  }
  void TearDown() override {
    window_.reset();
    AspOrbs = savedOrbs_;
    WFormLeft = savedBounds_[0];
    WFormTop = savedBounds_[1];
    WFormWidth = savedBounds_[2];
    WFormHeight = savedBounds_[3];
    WFormAlpha = savedBounds_[4];
    WheelTest::TearDown();
  }
  // The window with a cast chart (Berlin, zone +1 and daylight saving +1).
  void WithChart() { window_->SetChart(test::CastChart(test::NatalSample())); }

  TMessageRecorder messages_;
  std::unique_ptr<TWForm> window_;

 private:
  std::vector<TFloatA> savedOrbs_;
  std::array<int32_t, 5> savedBounds_{};
};

TEST_F(FloatWheel, WindowAsItsFormLaysItOut) {
  EXPECT_EQ(window_->windowTitle(), "Event wheel");
  EXPECT_EQ(window_->size(), QSize(454, 330));
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(window_->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(window_->Slider().minimum(), 128);
  EXPECT_EQ(window_->Slider().maximum(), 255);
  EXPECT_EQ(window_->Slider().value(), 128);
  EXPECT_EQ(window_->TimeStep().count(), 13);
  EXPECT_EQ(window_->ChartDateEdit().InputMode(), imDate);
  EXPECT_EQ(window_->ChartDateEdit().TimeZoneAbb(), "GMT");
  EXPECT_DOUBLE_EQ(window_->ChartDateEdit().Value(), 2415020.5);
  EXPECT_EQ(window_->BackButton().toolTip(), "Backward");
  EXPECT_EQ(window_->ForwardButton().toolTip(), "Forward");
}

TEST_F(FloatWheel, WithoutAChartOnlyTheErrorIsShown) {
  DrawFloatWheel(*window_, UT(2024, 3, 1, 15));
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Kind, mkError);
  EXPECT_EQ(messages_.Messages[0].Text, "DrawFloatWheel() error.\r\nCharts array uninitialized");
  EXPECT_TRUE(window_->Img().Image().isNull());
  EXPECT_DOUBLE_EQ(window_->ChartDateEdit().Value(), 2415020.5);
}

TEST_F(FloatWheel, TheMomentsHoursChooseThePlaceAndTheZoneStaysGMT) {
  WithChart();
  // Large enough for the moment's line to stand whole beside the circle: the recording canvas
  // writes every character 7 pixels wide, whatever the size the header takes.
  window_->Img().resize(1200, 900);
  struct TCase {
    double JD;
    const char* Place;
    double Lat, Lon;
  } const cases[] = {
      {UT(2024, 3, 1, 15), "New York", 40.7142, -74.0064},
      {UT(2024, 3, 1, 8), "London", 51.5, -0.1667},
      {UT(2024, 3, 1, 23.5), "Sydney", -33.8667, 151.2167},
      {UT(2024, 3, 2, 3), "Tokyo", 35.7, 139.7667},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Place);
    RecordingCanvas canvas;
    DrawFloatWheel(*window_, c.JD, canvas);
    const TAstroChart& chart = window_->Charts()[0];
    EXPECT_EQ(chart.JD, c.JD);
    EXPECT_EQ(chart.PlaceName, c.Place);
    EXPECT_DOUBLE_EQ(chart.GeoLat, c.Lat);
    EXPECT_DOUBLE_EQ(chart.GeoLon, c.Lon);
    EXPECT_EQ(chart.ZoneHours, 0);
    EXPECT_EQ(chart.DSTHours, 0);
    EXPECT_NEAR(window_->ChartDateEdit().Value(), c.JD, 0.5 / 86400);
    // The header's clock time is the moment itself, at every centre.
    EXPECT_EQ(canvas.textsEqual(QString::fromStdString(LocalTimeLine(chart))).size(), 1u);
    EXPECT_TRUE(LocalTimeLine(chart).starts_with(FormatJD("M dd, yyyy hh:mm", 0, false, c.JD)));
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(FloatWheel, MomentZeroKeepsTheChartsMoment) {
  WithChart();
  window_->Img().resize(400, 300);
  RecordingCanvas canvas;
  DrawFloatWheel(*window_, UT(2024, 3, 1, 15), canvas);
  DrawFloatWheel(*window_, 0, canvas);
  EXPECT_EQ(window_->Charts()[0].JD, UT(2024, 3, 1, 15));
  EXPECT_EQ(window_->Charts()[0].PlaceName, "New York");
}

TEST_F(FloatWheel, APictureOf129x97IsTooSmall) {
  WithChart();
  window_->Img().resize(129, 97);
  RecordingCanvas canvas;
  DrawFloatWheel(*window_, UT(2024, 3, 1, 15), canvas);
  EXPECT_EQ(window_->WheelRect(), (TRect{0, 0, 124, 92}));
  EXPECT_EQ(canvas.textsEqual("Chart size is too small: 124x92").size(), 1u);
  EXPECT_TRUE(canvas.circles().empty());
}

// Only the major aspects get lines, and the program-wide switches stay as they were.
TEST_F(FloatWheel, MajorAspectsOnlyAndTheProgramsSwitchesUntouched) {
  WithChart();
  window_->Img().resize(500, 500);
  AspOn.assign(kAspectCount, true);
  RecordingCanvas canvas;
  DrawFloatWheel(*window_, UT(2024, 3, 1, 15), canvas);
  EXPECT_EQ(AspOn, std::vector<bool>(kAspectCount, true));

  const TAspectGrid& grid = window_->Grid();
  int majors = 0, minors = 0;
  for (int i = 0; i <= obPluto; ++i) {
    for (int j = i + 1; j <= obPluto; ++j) {
      const int kind = grid.AspectKind(i, j);
      if (kind < 0) continue;
      const bool glyph = grid.GlyphRect[i][j] != TRect{};
      if (MajorAspects.Contains(kind)) {
        majors += glyph;
      } else {
        ++minors;
        EXPECT_FALSE(glyph) << i << " " << j << " kind " << kind;
      }
    }
  }
  EXPECT_GT(majors, 0);
  EXPECT_GT(minors, 0);  // the moment has minor aspects that could have been drawn
}

TEST_F(FloatWheel, AspectsAmongTheEarthToPluto) {
  TAstroChart chart;
  for (int i = 0; i < kObjectCount; ++i) chart.ObjLon[i] = 7 * i + 0.3;  // nothing close
  chart.ObjLon[obSun] = 0;
  chart.ObjLon[obMoon] = 92;     // a square with the orb exactly used up
  chart.ObjLon[obMercury] = 41;  // novile (40) and GR42 (42.5) both within orb
  chart.ObjLon[obVenus] = 180 + 2.5;
  chart.ObjLon[obChiron] = 0;  // conjunct the Sun, but beyond Pluto
  AspOrbs.assign(1, TFloatA(kAspectCount, 2.0));
  WithChart();
  CalcFloatWheelAspects(*window_, chart);
  const TAspectGrid& g = window_->Grid();
  EXPECT_EQ(g.AspectKind(obSun, obMoon), 2);
  EXPECT_DOUBLE_EQ(g.Separation[obSun][obMoon], 92);
  EXPECT_EQ(g.AspectKind(obSun, obMercury), 21);  // the last fitting kind
  EXPECT_EQ(g.AspectKind(obSun, obVenus), -1);
  EXPECT_DOUBLE_EQ(g.Separation[obSun][obVenus], 177.5);
  EXPECT_EQ(g.AspectKind(obSun, obChiron), -1);
  EXPECT_EQ(g.Separation[obSun][obChiron], kNoSeparation);
  EXPECT_EQ(g.AspectKind(obMoon, obSun), -1);  // the upper triangle only
  EXPECT_EQ(g.Applying[obSun][obMoon], 0);

  AspOrbs.assign(1, TFloatA(5, 2.0));
  EXPECT_THROW(CalcFloatWheelAspects(*window_, chart), RangeError);
  AspOrbs.clear();
  EXPECT_THROW(CalcFloatWheelAspects(*window_, chart), RangeError);
}

TEST_F(FloatWheel, DrawsIntoThePictureOfItsSize) {
  WithChart();
  window_->Img().resize(300, 250);
  DrawFloatWheel(*window_, UT(2024, 3, 1, 15));
  const QImage& image = window_->Img().Image();
  ASSERT_EQ(image.size(), QSize(300, 250));
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != image.pixel(299, 249);
  }
  EXPECT_GT(drawn, 300 * 250 / 20);
}

TEST_F(FloatWheel, ControlsOfTheWindow) {
  WithChart();
  window_->Img().resize(300, 250);
  const double start = UT(2024, 3, 1, 15);
  DrawFloatWheel(*window_, start);

  window_->TimeStep().setCurrentIndex(7);  // "01 day"
  QTest::mouseClick(&window_->ForwardButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(window_->Charts()[0].JD, start + 1);
  window_->TimeStep().setCurrentIndex(5);  // "01 hour"
  QTest::mouseClick(&window_->BackButton(), Qt::LeftButton);
  EXPECT_NEAR(window_->Charts()[0].JD, start + 1 - 1.0 / 24, 1e-9);

  window_->ChartDateEdit().SetValue(start + 10);
  QTest::keyClick(&window_->ChartDateEdit(), Qt::Key_Return);
  EXPECT_DOUBLE_EQ(window_->Charts()[0].JD, start + 10);

  QListWidget& planets = window_->Planets();
  ASSERT_EQ(planets.count(), 10);
  EXPECT_EQ(planets.item(0)->text(), "Sun");
  EXPECT_EQ(planets.item(0)->checkState(), Qt::Checked);
  planets.item(0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(IsObjShown(window_->Charts()[0], obSun));

  EXPECT_FALSE(planets.isVisibleTo(window_.get()));
  window_->PlanetsButton().click();
  EXPECT_TRUE(planets.isVisibleTo(window_.get()));

  window_->Slider().setValue(200);
  window_->move(30, 40);
  window_->close();
  EXPECT_EQ(WFormAlpha, 200);
  EXPECT_EQ(WFormWidth, 454);
  TWForm again;
  EXPECT_EQ(again.size(), QSize(454, 330));
  EXPECT_EQ(again.Slider().value(), 200);
  EXPECT_TRUE(messages_.Messages.empty());
}

}  // namespace
}  // namespace kes

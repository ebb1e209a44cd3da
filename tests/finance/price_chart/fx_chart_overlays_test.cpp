// The price chart's aspect marks from a transit table, the marks of coming events, the range
// of the table, the mouse hint; the shipped table against the Swiss Ephemeris; and sample
// charts drawn to PNG files under samples/ in the build tree.
#include <gtest/gtest.h>
#include <swephexp.h>
#include <unistd.h>
#include <QDate>
#include <QFontDatabase>
#include <QLocale>

#include <cmath>
#include <filesystem>

#include "core/astro/time/date_text.h"
#include "core/astro/time/date_time.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/settings/preferences.h"
#include "core/store/db_schema.h"
#include "core/store/ini_file.h"
#include "core/store/sqlite_db.h"
#include "core/ui/astro_fonts.h"
#include "finance/price_chart/fx_chart.h"
#include "platform/canvas/image_canvas.h"
#include "platform/canvas/recording_canvas.h"
#include "tests/finance/price_chart/chart_fixture.h"
#include "tests/finance/price_chart/finance_files.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

struct TEvent {
  double Time;
  int P0, P1, Typ;
};

void WriteTransitTable(const std::string& file, const std::vector<TEvent>& events) {
  ASSERT_EQ(BuildDatabaseFile(
                file,
                [&](TSqliteDb& db) {
                  if (std::string e = db.Exec(kTransitTableSchema, "test"); !e.empty()) return e;
                  TSqliteStatement insert(db, "INSERT INTO transit VALUES (?1,?2,?3,?4,?5,0)",
                                          "test");
                  for (const TEvent& e : events) {
                    const int64_t stamp =
                        std::stoll(FormatDateTimeYMD("%.4d%.2d%.2d%.2d%.2d%.2d", e.Time));
                    insert.Bind(1, stamp).Bind(2, e.Time).Bind(3, int64_t{e.P0});
                    insert.Bind(4, int64_t{e.P1}).Bind(5, int64_t{e.Typ});
                    if (std::string err = insert.Run(); !err.empty()) return err;
                    insert.Reset();
                  }
                  return std::string();
                },
                "test"),
            "");
}

void SelectAll(TTradingPlatform& tp, std::initializer_list<int> kinds) {
  tp.PVis.assign(100, false);
  for (int p = 1; p <= 10; ++p) tp.PVis[p] = true;
  tp.AVis.assign(kAspectCount, false);
  for (int k : kinds) tp.AVis[k] = true;
  tp.MoonPhases.assign(8, false);
}

class PriceOverlays : public ::testing::Test {
 protected:
  void SetUp() override {
    bars_ = test::DailyBars(200, 2024, 6, 28);
    test::SetUpChart(chart_, bars_);
    chart_.TransitFile = dir_.Dir() + "ksmt4.db";
    chart_.TradingPlatform.ShowGeo = true;
    chart_.TradingPlatform.ChartShift = true;  // a margin for the coming events
    SelectAll(chart_.TradingPlatform, {0, 1, 2, 3, 4});
  }
  test::TTempFolder dir_;
  TPriceBarA bars_;
  TFXChart chart_;
};

TEST_F(PriceOverlays, EventsMarkTheBarWhoseTimeTheyFallIn) {
  const std::vector<TEvent> events = {
      {bars_[10].Time, 3, 4, 0},        // at a bar's time: that bar alone
      {bars_[21].Time + 0.3, 1, 5, 2},  // between bars 21 and 20: bar 20
      {bars_[0].Time, 4, 6, 3},         // the newest bar gets no mark
      {bars_[40].Time - 0.1, 2, 9, 5},  // a kind that is not selected
      {bars_[30].Time - 0.2, 1, 2, 1},  // full Moon
      {bars_[0].Time + 1.5, 1, 4, 1},   // in the margin
  };
  WriteTransitTable(chart_.TransitFile, events);
  chart_.TradingPlatform.AVis[1] = false;  // the full Moon counts as a phase alone
  chart_.TradingPlatform.MoonPhases[4] = true;
  RecordingCanvas canvas(ckScreen, 96, {800, 400});
  int32_t signal = 0;
  ASSERT_EQ(chart_.Plot(canvas, nullptr, signal, 0), "");
  EXPECT_EQ(chart_.AspectsError, "");
  const TPriceBarA& B = chart_.Bars[0];
  auto kinds = [&](int m) {
    std::vector<std::tuple<int, int, int>> k;
    for (const TAspect& a : B[m].Aspects) k.emplace_back(a.P0, a.P1, a.Typ);
    return k;
  };
  using K = std::vector<std::tuple<int, int, int>>;
  EXPECT_EQ(kinds(10), (K{{3, 4, 0}}));
  EXPECT_EQ(kinds(11), K{});
  EXPECT_EQ(kinds(9), K{});
  EXPECT_EQ(kinds(20), (K{{1, 5, 2}}));
  EXPECT_EQ(kinds(0), K{});
  EXPECT_EQ(kinds(40), K{});
  EXPECT_EQ(kinds(30), (K{{1, 2, 1}}));
  EXPECT_DOUBLE_EQ(B[10].Aspects[0].Moment, bars_[10].Time);
  EXPECT_EQ(canvas.circles().size(), 1u) << "the full Moon's disc";
  EXPECT_EQ(canvas.textsEqual("F").size(), 1u);
  ASSERT_EQ(chart_.FutureBars.size(), 1u);
  // The margin's opposition: Sun and Venus are on, the kind is not (only its Moon phase).
  EXPECT_TRUE(chart_.FutureBars[0].Aspects.empty());
  chart_.TradingPlatform.AVis[1] = true;
  canvas.clear();
  ASSERT_EQ(chart_.Plot(canvas, nullptr, signal, 0), "");
  ASSERT_EQ(chart_.FutureBars.size(), 1u);
  ASSERT_EQ(chart_.FutureBars[0].Aspects.size(), 1u);
  EXPECT_EQ(chart_.FutureBars[0].Aspects[0].P1, 4);
  EXPECT_EQ(chart_.FutureBars[0].X, B[0].X + chart_.StepX);  // the slot of (t + 1, t + 2]
}

TEST_F(PriceOverlays, NothingSelectedOrNoTableDrawsNoMarksAndSaysWhy) {
  WriteTransitTable(chart_.TransitFile, {{bars_[10].Time, 3, 4, 0}});
  RecordingCanvas canvas(ckScreen, 96, {800, 400});
  int32_t signal = 0;
  SelectAll(chart_.TradingPlatform, {});  // the kind list is empty
  ASSERT_EQ(chart_.Plot(canvas, nullptr, signal, 0), "");
  EXPECT_EQ(chart_.AspectsError,
            "TFXChart.PlotAspects() error. No planets or aspects are selected");
  chart_.TradingPlatform.AVis[0] = true;
  chart_.TradingPlatform.PVis.assign(100, false);
  ASSERT_EQ(chart_.Plot(canvas, nullptr, signal, 0), "");
  EXPECT_EQ(chart_.AspectsError,
            "TFXChart.PlotAspects() error. No planets or aspects are selected");
  for (const TPriceBar& b : chart_.Bars[0]) EXPECT_TRUE(b.Aspects.empty());

  chart_.TransitFile = dir_.Dir() + "none.db";
  ASSERT_EQ(chart_.Plot(canvas, nullptr, signal, 0), "");
  EXPECT_EQ(chart_.AspectsError,
            "TFXChart.PlotAspects() error. File " + dir_.Dir() + "none.db not found");
  EXPECT_EQ(GetTransitListRange(dir_.Dir() + "none.db"),
            "GetTransitListRange(" + dir_.Dir() + "none.db). File not found");

  WriteTransitTable(dir_.Dir() + "empty.db", {});
  EXPECT_EQ(GetTransitListRange(dir_.Dir() + "empty.db"), "GetTransitListRange(), RecordCount=0");
  WriteTransitTable(dir_.Dir() + "two.db", {{45000.75, 1, 2, 0}, {45300.25, 1, 3, 0}});
  const QLocale locale;
  EXPECT_EQ(GetTransitListRange(dir_.Dir() + "two.db"),
            (locale.toString(QDate(2023, 3, 15), QLocale::ShortFormat) + "-" +
             locale.toString(QDate(2024, 1, 9), QLocale::ShortFormat))
                .toStdString());
}

TEST_F(PriceOverlays, TheHintShowsOneBoxAndPutsThePictureBack) {
  WriteTransitTable(chart_.TransitFile, {{bars_[50].Time - 0.5, 3, 4, 0}});
  ImageCanvas canvas(800, 400);
  int32_t signal = 0;
  ASSERT_EQ(chart_.Plot(canvas, nullptr, signal, 0), "");
  QImage picture = canvas.image().copy();
  const QImage before = picture.copy();
  const TPriceBar& bar = chart_.Bars[0][150];  // left: the box goes to its right
  const TRect& r = bar.ScreenRect;
  const double jd = chart_.GetBarHint(picture, (r.Top + r.Bottom) / 2, bar.X);
  EXPECT_DOUBLE_EQ(jd, DateTimeToJD(bar.Time));
  EXPECT_FALSE(chart_.HintBmp.isNull());
  EXPECT_NE(picture, before);
  EXPECT_EQ(chart_.HintRect.Left, r.Right + 2);
  // Another bar while the box shows: the first box stays.
  const QImage shown = picture.copy();
  const TPriceBar& other = chart_.Bars[0][152];
  chart_.GetBarHint(picture, (other.ScreenRect.Top + other.ScreenRect.Bottom) / 2, other.X);
  EXPECT_EQ(picture, shown);
  // The glyph of the event.
  const TAspect& mark = chart_.Bars[0][50].Aspects.at(0);
  chart_.GetBarHint(picture, 0, 0);  // nothing under the mouse: the box goes
  EXPECT_TRUE(chart_.HintBmp.isNull());
  EXPECT_EQ(picture, before);
  EXPECT_DOUBLE_EQ(chart_.GetBarHint(picture, mark.GlyphRect.Top + 1, mark.GlyphRect.Left + 1),
                   DateTimeToJD(bars_[50].Time - 0.5));
  // Near the right edge the box goes to the left of the bar.
  chart_.GetBarHint(picture, 0, 0);
  const TPriceBar& right = chart_.Bars[0][2];
  chart_.GetBarHint(picture, (right.ScreenRect.Top + right.ScreenRect.Bottom) / 2, right.X);
  EXPECT_EQ(chart_.HintRect.Right, right.ScreenRect.Left - 2);
}

// The shipped table: each event is an exact aspect of its kind by the Swiss Ephemeris.
TEST(TransitTable, EventsAreExactAspectsByTheSwissEphemeris) {
  TSqliteDb db;
  ASSERT_EQ(db.Open((test::BaseDir() / "SYS/ksmt4.db").string(), "transit", "test",
                    TSqliteDb::TAccess::readOnly),
            "");
  TSqliteStatement q(db, "SELECT datetime, jd, p0, p1, typ FROM transit WHERE rowid % 211 = 0",
                     "test");
  int checked = 0;
  std::set<int> kinds;
  for (auto step = q.Step(); step == TSqliteStatement::TStep::row; step = q.Step()) {
    const double dt = q.ColumnDouble(1);
    const int p0 = static_cast<int>(q.ColumnInt64(2)), p1 = static_cast<int>(q.ColumnInt64(3));
    const int typ = static_cast<int>(q.ColumnInt64(4));
    ASSERT_LT(p0, p1);
    EXPECT_EQ(q.ColumnInt64(0), std::stoll(FormatDateTimeYMD("%.4d%.2d%.2d%.2d%.2d%.2d", dt)));
    double x0[6], x1[6];
    char err[256];
    const double jd = DateTimeToJD(dt);
    ASSERT_GE(swe_calc_ut(jd, p0 - 1, SEFLG_SWIEPH, x0, err), 0) << err;  // Sun 1 is body 0
    ASSERT_GE(swe_calc_ut(jd, p1 - 1, SEFLG_SWIEPH, x1, err), 0) << err;
    const double diff = std::remainder(x1[0] - x0[0], 360.0);
    const double angle = AspectAngles[typ];
    EXPECT_NEAR(std::min(std::fabs(diff - angle), std::fabs(diff + angle)), 0, 1e-4)
        << "row at " << q.ColumnInt64(0) << " kind " << typ;
    kinds.insert(typ);
    ++checked;
  }
  EXPECT_GT(checked, 200);
  EXPECT_EQ(kinds.size(), static_cast<size_t>(kAspectCount));
}

// Samples: bars, candles, and candles with the marks of the shipped table.
TEST(PriceChartSamples, DrawnToPng) {
  const fs::path dir = KES_SAMPLES_DIR;
  fs::create_directories(dir);
  const std::string sys = (test::BaseDir() / "SYS").string() + "/";
  if (!QFontDatabase::families().contains("Kestrion")) {
    const TIniFile empty;
    ASSERT_TRUE(LoadAstroFonts(Preferences.Fonts, empty, sys).empty());
  }
  struct TSample {
    const char* file;
    int style;
    bool marks;
  };
  for (const TSample& s :
       {TSample{"price_chart_bars.png", 1, false}, TSample{"price_chart_candles.png", 2, false},
        TSample{"price_chart_aspects.png", 2, true}}) {
    SCOPED_TRACE(s.file);
    TFXChart chart;
    test::SetUpChart(chart, test::DailyBars(300, 2024, 6, 28));
    chart.TradingPlatform.ChartStyle = s.style;
    chart.TradingPlatform.ShowGeo = s.marks;
    chart.TradingPlatform.ChartShift = s.marks;
    chart.TransitFile = sys + "ksmt4.db";
    SelectAll(chart.TradingPlatform, {0, 1, 2, 3, 4});
    // The slow planets' aspects; the Moon's would crowd the picture.
    for (int p : {2, 3}) chart.TradingPlatform.PVis[p] = false;
    ImageCanvas canvas(1000, 500);
    int32_t signal = 0;
    ASSERT_EQ(chart.Plot(canvas, nullptr, signal, 0), "");
    EXPECT_EQ(chart.AspectsError, s.marks ? "" : "");
    const fs::path file = dir / s.file;
    ASSERT_TRUE(canvas.image().save(QString::fromStdString(file.string()), "PNG"));
    QImage back(QString::fromStdString(file.string()));
    EXPECT_EQ(back.size(), QSize(1000, 500));
  }
}

}  // namespace
}  // namespace kes

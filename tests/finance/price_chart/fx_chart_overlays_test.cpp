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
#include "core/model/text/language.h"
#include "core/store/db_schema.h"
#include "core/store/ini_file.h"
#include "core/store/sqlite_db.h"
#include "core/ui/astro_fonts.h"
#include "finance/price_chart/fx_chart.h"
#include "platform/canvas/image_canvas.h"
#include "platform/canvas/painter_canvas.h"
#include "platform/canvas/recording_canvas.h"
#include "tests/finance/price_chart/chart_fixture.h"
#include "tests/finance/price_chart/finance_files.h"
#include "tests/support/sample_pictures.h"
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
                  TSqliteTransaction all(db, "test");  // one write of the file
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
                  return all.Commit();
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
      {bars_[21].Time + 0.3, 1, 5, 2},  // later on the day of bar 21: bar 21
      {bars_[0].Time, 4, 6, 3},         // the newest bar: in the margin's first slot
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
  EXPECT_EQ(kinds(21), (K{{1, 5, 2}}));
  EXPECT_EQ(kinds(20), K{});
  EXPECT_EQ(kinds(0), K{});
  EXPECT_EQ(kinds(40), K{});
  EXPECT_EQ(kinds(30), (K{{1, 2, 1}}));
  EXPECT_DOUBLE_EQ(B[10].Aspects[0].Moment, bars_[10].Time);
  EXPECT_EQ(canvas.circles().size(), 1u) << "the full Moon's disc";
  EXPECT_EQ(canvas.textsEqual("F").size(), 1u);
  // The margin's slots: the newest bar's own day at its place, then a day later.
  ASSERT_EQ(chart_.FutureBars.size(), 2u);
  EXPECT_EQ(chart_.FutureBars[0].X, B[0].X);
  ASSERT_EQ(chart_.FutureBars[0].Aspects.size(), 1u);
  EXPECT_EQ(chart_.FutureBars[0].Aspects[0].P1, 6);
  // The margin's opposition: Sun and Venus are on, the kind is not (only its Moon phase).
  EXPECT_TRUE(chart_.FutureBars[1].Aspects.empty());
  chart_.TradingPlatform.AVis[1] = true;
  canvas.clear();
  ASSERT_EQ(chart_.Plot(canvas, nullptr, signal, 0), "");
  ASSERT_EQ(chart_.FutureBars.size(), 2u);
  ASSERT_EQ(chart_.FutureBars[1].Aspects.size(), 1u);
  EXPECT_EQ(chart_.FutureBars[1].Aspects[0].P1, 4);
  // The newest bar is a Friday: the event of Sunday 00:00 takes Sunday's slot, two on.
  EXPECT_EQ(chart_.FutureBars[1].X, B[0].X + 2 * chart_.StepX);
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
  // The short date of the locale, its year in four digits.
  WriteTransitTable(dir_.Dir() + "two.db", {{5480.75, 1, 2, 0}, {47483.25, 1, 3, 0}});
  const QLocale before;
  struct TCase {
    QLocale locale;
    const char* range;
  };
  const TCase cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "1/1/1915-12/31/2029"},
      {QLocale(QLocale::German, QLocale::Germany), "01.01.1915-31.12.2029"},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), "01/01/1915-31/12/2029"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.range);
    QLocale::setDefault(c.locale);
    EXPECT_EQ(GetTransitListRange(dir_.Dir() + "two.db"), c.range);
  }
  // A locale given (the interface language's) over the default one.
  EXPECT_EQ(GetTransitListRange(dir_.Dir() + "two.db", QLocale(QLocale::Russian, QLocale::Russia)),
            "01.01.1915-31.12.2029");
  QLocale::setDefault(before);
}

// Marks crowd where the bars reach the plot's foot or top: rising bars (every mark below the
// lows, the oldest at the foot), or a peak in the middle (marks above its highs, at the top),
// three events on every bar and in the margin's slots, a Moon phase on every tenth. Every mark
// of the bars and of the margin stays inside the plot, off the time axis' labels and the
// title, and inside its left and right edges (the oldest bars marked and the margin's last
// slots stand near them), where its hint finds it.
TEST_F(PriceOverlays, MarksStayInsideThePlotOffTheAxisLabels) {
  for (const int tf : {60, 240, 1440}) {
    for (const bool peak : {false, true}) {
      SCOPED_TRACE(testing::Message() << "M" << tf << (peak ? " peak" : " rising"));
      const double span = tf / 1440.0;
      double newest = 0;
      EncodeBarTime(2024, 6, 28, 0, 0, 0, newest);
      TPriceBarA bars(200);
      std::vector<TEvent> events;
      for (int i = 0; i < 200; ++i) {
        TPriceBar& b = bars[i];
        b.Time = newest - (i + 1) * span;
        const double level = peak ? 1.2 - 0.001 * std::abs(i - 100) : 1.2 - 0.001 * i;
        b.Open = level - 0.0002;
        b.Close = level + 0.0002;
        b.High = level + 0.0005;
        b.Low = level - 0.0005;
      }
      for (int k = -40; k < 200; ++k) {  // the bars', and 40 slots of the margin
        const double t = newest - (k + 1) * span;
        events.push_back({t + 0.1 * span, 1, 5, 0});
        events.push_back({t + 0.2 * span, 4, 6, 2});
        events.push_back({t + 0.3 * span, 3, 7, 3});
        if (k % 10 == 0) events.push_back({t + 0.4 * span, 1, 2, 1});
      }
      WriteTransitTable(chart_.TransitFile, events);
      test::SetUpChart(chart_, bars, "EURUSD", tf);
      TTradingPlatform& tp = chart_.TradingPlatform;
      tp.ShowGeo = true;
      tp.ChartShift = true;
      tp.MoonPhases[4] = true;
      RecordingCanvas canvas(ckScreen, 96, {800, 400});
      int32_t signal = 0;
      ASSERT_EQ(chart_.Plot(canvas, nullptr, signal, 0), "");
      ASSERT_EQ(chart_.AspectsError, "");
      const TRect& plot = chart_.PlotRect;
      const auto inside = [&](const QRect& r) {
        return r.top() >= plot.Top + 1 && r.top() + r.height() <= plot.Bottom - 1 &&
               r.left() >= plot.Left + 1 && r.left() + r.width() <= plot.Right - 1;
      };
      std::vector<const TAspect*> marks;
      for (int m = chart_.NewestVisible; m <= chart_.OldestVisible; ++m)
        for (const TAspect& a : chart_.Bars[0][m].Aspects) marks.push_back(&a);
      const size_t onBars = marks.size();
      for (const TPriceBar& b : chart_.FutureBars)
        for (const TAspect& a : b.Aspects) marks.push_back(&a);
      ASSERT_GT(onBars, 3u * 150);
      ASSERT_GT(marks.size() - onBars, 5u) << "the margin's";
      int outside = 0;
      for (const TAspect* a : marks) {
        const TRect& g = a->GlyphRect;
        if (inside(QRect(g.Left, g.Top, g.Right - g.Left, g.Bottom - g.Top))) continue;
        if (++outside <= 3)
          ADD_FAILURE() << "mark " << int{a->P0} << "-" << int{a->P1} << " at " << g.Left << ","
                        << g.Top << ".." << g.Right << "," << g.Bottom << " outside " << plot.Left
                        << "," << plot.Top << ".." << plot.Right << "," << plot.Bottom;
      }
      // What is drawn: the glyphs and the Moon's discs, each where a mark's rectangle is.
      int glyphs = 0;
      for (const CanvasCall* t : canvas.texts()) {
        if (t->text.isEmpty() || t->text.front().unicode() < 0xF000) continue;
        ++glyphs;
        if (!inside(t->rect) && ++outside <= 6)
          ADD_FAILURE() << "glyphs at " << t->rect.left() << "," << t->rect.top() << " size "
                        << t->rect.width() << "x" << t->rect.height();
        EXPECT_TRUE(
            std::any_of(marks.begin(), marks.end(),
                        [&](const TAspect* a) { return a->GlyphRect.Top == t->rect.top(); }))
            << "no mark's rectangle at the glyphs' row " << t->rect.top();
      }
      EXPECT_GT(glyphs, 3 * 150);
      for (const CanvasCall* disc : canvas.circles())
        if (!inside(disc->rect) && ++outside <= 9)
          ADD_FAILURE() << "a disc at " << disc->rect.left() << "," << disc->rect.top();
      EXPECT_GT(canvas.circles().size(), 10u);
      EXPECT_EQ(outside, 0);

      // In the symbol font's own widths, a size larger than the recording's: the marks of the
      // oldest bars marked reach no further left than the frame, and nothing is drawn left of
      // it beside the plot (the price labels stand right of the frame, the month below it).
      ImageCanvas image(800, 400);
      const int32_t fontSize = Preferences.Fonts.AstroFontSizeBMP;
      Preferences.Fonts.AstroFontSizeBMP = 12;
      const std::string drawnError = chart_.Plot(image, nullptr, signal, 0);
      Preferences.Fonts.AstroFontSizeBMP = fontSize;
      ASSERT_EQ(drawnError, "");
      const QImage& drawn = image.image();
      int outsideDrawn = 0;
      for (int m = chart_.NewestVisible; m <= chart_.OldestVisible; ++m) {
        for (const TAspect& a : chart_.Bars[0][m].Aspects) {
          const TRect& g = a.GlyphRect;
          if (!inside(QRect(g.Left, g.Top, g.Right - g.Left, g.Bottom - g.Top)) &&
              ++outsideDrawn <= 3)
            ADD_FAILURE() << "drawn: mark of bar " << m << " at " << g.Left << ".." << g.Right
                          << " outside " << plot.Left << ".." << plot.Right;
        }
      }
      for (const TPriceBar& b : chart_.FutureBars) {
        for (const TAspect& a : b.Aspects) {
          const TRect& g = a.GlyphRect;
          if (!inside(QRect(g.Left, g.Top, g.Right - g.Left, g.Bottom - g.Top)) &&
              ++outsideDrawn <= 6)
            ADD_FAILURE() << "drawn: mark of the margin at " << g.Left << ".." << g.Right
                          << " outside " << plot.Left << ".." << plot.Right;
        }
      }
      EXPECT_EQ(outsideDrawn, 0);
      int leftInk = 0;
      const QRgb ground = drawn.pixel(0, plot.Top);
      for (int y = plot.Top; y <= plot.Bottom; ++y)
        for (int x = 0; x < plot.Left; ++x) leftInk += drawn.pixel(x, y) != ground;
      EXPECT_EQ(leftInk, 0) << "pixels drawn left of the frame";
    }
  }
}

// The marks of one bar stand in a column, each clear of the others and of the frame: on a peak
// whose high is the top of the price scale (no room above it: the column goes below its
// lows), and on a bar whose range spans the whole scale (no room on either side: the column
// stands inside the frame from its top down).
TEST_F(PriceOverlays, TheMarksOfOneBarStackInsideTheFrame) {
  struct TCase {
    const char* name;
    bool spans;  // the bar's range spans the whole scale; else it is a peak reaching its top
    int marks;
  };
  const TCase cases[] = {
      {"a peak with three marks", false, 3},
      {"a peak with five marks", false, 5},
      {"a bar spanning the scale with one mark", true, 1},
      {"a bar spanning the scale with three marks", true, 3},
  };
  constexpr int kBar = 60;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPriceBarA bars = bars_;
    TPriceBar& bar = bars[kBar];
    if (c.spans) {
      bar.High = 2.0;
      bar.Low = 0.2;
    } else {
      bar.High = 1.3;
    }
    std::vector<TEvent> events;
    for (int k = 0; k < c.marks; ++k) events.push_back({bar.Time + 0.01 * (k + 1), 1, 3 + k, 0});
    WriteTransitTable(chart_.TransitFile, events);
    test::SetUpChart(chart_, bars);
    chart_.TradingPlatform.ShowGeo = true;
    SelectAll(chart_.TradingPlatform, {0});
    RecordingCanvas canvas(ckScreen, 96, {800, 400});
    int32_t signal = 0;
    ASSERT_EQ(chart_.Plot(canvas, nullptr, signal, 0), "");
    ASSERT_EQ(chart_.AspectsError, "");
    const TPriceBar& drawn = chart_.Bars[0][kBar];
    ASSERT_EQ(drawn.Aspects.size(), static_cast<size_t>(c.marks));
    const TRect& plot = chart_.PlotRect;
    if (c.spans) {
      ASSERT_LE(drawn.ScreenRect.Top, plot.Top + 1);
      ASSERT_GE(drawn.ScreenRect.Bottom, plot.Bottom - 1);
    } else {
      ASSERT_LE(drawn.ScreenRect.Top, plot.Top + 1) << "the peak at the scale's top";
    }
    for (size_t i = 0; i < drawn.Aspects.size(); ++i) {
      const TRect& g = drawn.Aspects[i].GlyphRect;
      SCOPED_TRACE(testing::Message() << "mark " << i << " at " << g.Left << "," << g.Top << ".."
                                      << g.Right << "," << g.Bottom);
      EXPECT_GE(g.Top, plot.Top + 1);
      EXPECT_LE(g.Bottom, plot.Bottom - 1);
      for (size_t j = 0; j < i; ++j) {
        const TRect& o = drawn.Aspects[j].GlyphRect;
        EXPECT_FALSE(g.Left < o.Right && o.Left < g.Right && g.Top < o.Bottom && o.Top < g.Bottom)
            << "over mark " << j << " at " << o.Left << "," << o.Top;
      }
    }
  }
}

// The box over a bar names its hour where the bars are shorter than a day, and only its day
// for daily and weekly bars (which carry a nominal time of day).
TEST(PriceChartHint, TheBoxNamesTheHourOfBarsShorterThanADay) {
  struct TCase {
    int tf;
    double sixth;      // the time of bar 5 (the sixth newest), a date-time
    const char* date;  // what the box begins with
  };
  double friday = 0, monday = 0;
  EncodeBarTime(2024, 3, 15, 18, 0, 0, friday);
  EncodeBarTime(2024, 2, 5, 0, 0, 0, monday);
  const TCase cases[] = {
      {15, friday + 4.5 / 24, "Mar 15 Fri 22:30"},
      {60, friday, "Mar 15 Fri 18:00"},
      {240, friday - 18.0 / 24, "Mar 15 Fri 00:00"},
      {1440, friday - 6 / 24.0 - 7, "Mar 08 Fri"},  // the weekdays' bars, stamped 12:00
      {10080, monday, "Feb 05 Mon"},
  };
  const int language = Lng;
  Lng = lngEnglish;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.date);
    TPriceBarA bars = test::DailyBars(300, 2024, 3, 15);
    if (c.tf != 1440) {
      for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].Time = c.sixth + (5.0 - static_cast<double>(i)) * c.tf / 1440;
      }
    }
    ASSERT_DOUBLE_EQ(bars[5].Time, c.sixth);
    TFXChart chart;
    test::SetUpChart(chart, bars, "EURUSD", c.tf);
    ImageCanvas canvas(800, 400);
    int32_t signal = 0;
    ASSERT_EQ(chart.Plot(canvas, nullptr, signal, 0), "");
    QImage picture = canvas.image().copy();
    const TPriceBar& bar = chart.Bars[0][5];
    chart.GetBarHint(picture, (bar.ScreenRect.Top + bar.ScreenRect.Bottom) / 2, bar.X);
    EXPECT_TRUE(chart.HintText().starts_with(std::string(c.date) + " \xE2\x80\xA2 O "))
        << chart.HintText();
  }
  Lng = language;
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
  // The same picture drawn by another chart, for the boxes each bar has alone.
  TFXChart fresh;
  test::SetUpChart(fresh, bars_);
  fresh.TradingPlatform = chart_.TradingPlatform;
  fresh.TransitFile = chart_.TransitFile;
  ImageCanvas freshCanvas(800, 400);
  ASSERT_EQ(fresh.Plot(freshCanvas, nullptr, signal, 0), "");
  ASSERT_EQ(freshCanvas.image(), before);
  // The same bar again: nothing is drawn.
  const QImage shown = picture.copy();
  chart_.GetBarHint(picture, (r.Top + r.Bottom) / 2 + 1, bar.X);
  EXPECT_EQ(picture, shown);
  // Straight onto the next bars while the box shows: each move names the bar under the mouse,
  // in one box, as the picture without a box would show it.
  for (const int next : {149, 148, 147, 140}) {
    SCOPED_TRACE(next);
    const TPriceBar& other = chart_.Bars[0][next];
    const int32_t y = (other.ScreenRect.Top + other.ScreenRect.Bottom) / 2;
    QImage alone = before.copy();
    fresh.HintBmp = QImage();
    EXPECT_DOUBLE_EQ(fresh.GetBarHint(alone, y, other.X), DateTimeToJD(other.Time));
    EXPECT_DOUBLE_EQ(chart_.GetBarHint(picture, y, other.X), DateTimeToJD(other.Time));
    EXPECT_EQ(chart_.HintRect.Left, other.ScreenRect.Right + 2);
    EXPECT_EQ(chart_.HintRect.Top, other.ScreenRect.Top);
    EXPECT_EQ(picture, alone) << "the box of the bar under the mouse, and no other";
  }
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

// After a zoom, a scroll or the margin taken away, the hint names what the last drawing put
// under the mouse: the same as a chart that drew only that picture, at every bar and mark
// drawn before or now.
TEST_F(PriceOverlays, TheHintNamesWhatTheLastDrawingPutUnderTheMouse) {
  WriteTransitTable(
      chart_.TransitFile,
      {{bars_[3].Time, 3, 4, 0}, {bars_[60].Time, 4, 6, 3}, {bars_[0].Time + 2, 1, 4, 1}});
  struct TStep {
    const char* name;
    int candleWidth;
    bool shift;
    bool fromSaved;  // from the first bar the drawing before showed
  };
  const TStep steps[] = {
      {"newest bars with the margin", 3, true, false},
      {"zoomed in from the first bar", 7, false, true},
      {"zoomed out again", 5, false, true},
      {"the margin taken away", 3, false, false},
  };
  ImageCanvas canvas(800, 400);
  int32_t signal = 0;
  std::vector<QPoint> visited;  // centres of every bar and mark drawn so far
  double start = 0;
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.name);
    chart_.ColorSet.CandleWidth = static_cast<uint8_t>(step.candleWidth);
    chart_.TradingPlatform.ChartShift = step.shift;
    const double from = step.fromSaved ? start : 0;
    ASSERT_EQ(chart_.Plot(canvas, nullptr, signal, from), "");
    start = chart_.FirstVisibleTime;
    // The reference: a chart that drew this picture alone.
    TFXChart fresh;
    test::SetUpChart(fresh, bars_);
    fresh.TradingPlatform = chart_.TradingPlatform;
    fresh.ColorSet = chart_.ColorSet;
    fresh.TransitFile = chart_.TransitFile;
    ImageCanvas other(800, 400);
    ASSERT_EQ(fresh.Plot(other, nullptr, signal, from), "");
    ASSERT_EQ(other.image(), canvas.image());
    for (const TPriceBar& b : chart_.Bars[0]) {
      if (b.ScreenRect.Right <= b.ScreenRect.Left) continue;
      visited.emplace_back(b.X, (b.ScreenRect.Top + b.ScreenRect.Bottom) / 2);
      for (const TAspect& a : b.Aspects)
        visited.emplace_back(a.GlyphRect.Left + 1, a.GlyphRect.Top + 1);
    }
    for (const TPriceBar& b : chart_.FutureBars)
      for (const TAspect& a : b.Aspects)
        visited.emplace_back(a.GlyphRect.Left + 1, a.GlyphRect.Top + 1);
    // Every point starts from this drawing without a box: the boxes of a point are taken away
    // again (the mouse on nothing, the newest box first), which is cheaper than a copy of the
    // whole picture for each point.
    QImage picture = canvas.image().copy();
    int differing = 0;
    for (const QPoint& p : visited) {
      chart_.HintBmp = fresh.HintBmp = QImage();
      const double named = chart_.GetBarHint(picture, p.y(), p.x());
      const double shown = fresh.GetBarHint(picture, p.y(), p.x());
      fresh.GetBarHint(picture, -1, -1);
      chart_.GetBarHint(picture, -1, -1);
      if (named != shown) ++differing;
      EXPECT_EQ(named, shown) << "at " << p.x() << "," << p.y() << ": "
                              << FormatJD("dd/MM/yyyy", 0, false, named) << " for "
                              << FormatJD("dd/MM/yyyy", 0, false, shown);
      if (differing > 3) break;
    }
    EXPECT_TRUE(picture == canvas.image()) << "every box taken away again";
  }
}

// The moment (Julian day UT) in [jd0, jd1] at which the longitude of body b1 less that of b0
// (Swiss Ephemeris numbers) passes angle, by bisection on the library's positions.
double ExactAspectJD(int b0, int b1, double angle, double jd0, double jd1) {
  const auto gap = [&](double jd) {
    double x0[6], x1[6];
    char err[256];
    EXPECT_GE(swe_calc_ut(jd, b0, SEFLG_SWIEPH, x0, err), 0) << err;
    EXPECT_GE(swe_calc_ut(jd, b1, SEFLG_SWIEPH, x1, err), 0) << err;
    return std::remainder(x1[0] - x0[0] - angle, 360.0);
  };
  EXPECT_LT(gap(jd0) * gap(jd1), 0) << "no passage in the interval";
  for (int i = 0; i < 60; ++i) {
    const double mid = (jd0 + jd1) / 2;
    (gap(jd0) * gap(mid) <= 0 ? jd1 : jd0) = mid;
  }
  return (jd0 + jd1) / 2;
}

// The mean column of the black pixels (the mark's glyphs) in the rectangle; -1 without any.
double InkCentre(const QImage& image, const QRect& area) {
  double sum = 0;
  int n = 0;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == 0) {
        sum += x;
        ++n;
      }
    }
  }
  return n > 0 ? sum / n : -1;
}

// Hourly bars over the shipped table, the Moon-Mars conjunction and the new Moon of January
// 2024 timed by the Swiss Ephemeris: each mark stands on the bar whose hour holds its moment,
// and only the planets chosen are marked (the new Moon as a phase, with the Moon unticked).
TEST(PriceChartMarks, EachEventStandsOnTheBarThatHoldsItsMomentAmongTheChosenPlanets) {
  const std::string sys = (test::BaseDir() / "SYS").string() + "/";
  if (!QFontDatabase::families().contains("Kestrion")) {
    const TIniFile empty;
    ASSERT_TRUE(LoadAstroFonts(Preferences.Fonts, empty, sys).empty());
  }
  // 2024-01-10 08:45:36 UT and 2024-01-11 11:57:xx UT.
  const double conjunction =
      ExactAspectJD(SE_MARS, SE_MOON, 0, 2460319.5 + 8.0 / 24, 2460319.5 + 9.0 / 24);
  const double newMoon = ExactAspectJD(SE_SUN, SE_MOON, 0, 2460320.5 + 11.0 / 24, 2460320.5 + 0.5);
  TPriceBarA bars;
  for (int h = 0; h < 400; ++h) {  // newest first: 2024-01-12 23:00 back by the hour
    TPriceBar b;
    b.Time = JDToDateTime(2460321.5) + (23 - h) / 24.0;
    const double mid = 1.1 + 0.01 * std::sin(h / 7.0);
    b.Open = mid - 0.001;
    b.Close = mid + 0.001;
    b.High = mid + 0.002;
    b.Low = mid - 0.002;
    bars.push_back(b);
  }
  TFXChart chart;
  test::SetUpChart(chart, bars, "EURUSD", 60);
  chart.TransitFile = sys + "ksmt4.db";
  TTradingPlatform& tp = chart.TradingPlatform;
  tp.ShowGeo = true;
  tp.AspTransp = true;
  tp.PVis.assign(100, false);
  tp.PVis[1] = tp.PVis[2] = tp.PVis[5] = true;  // Sun, Moon, Mars
  tp.AVis.assign(kAspectCount, false);
  tp.AVis[0] = tp.AVis[1] = true;  // conjunction, opposition
  tp.MoonPhases.assign(8, false);
  tp.MoonPhases[0] = true;  // the new Moon
  // The hour bar holding an event: the whole hours of its moment.
  const auto barOf = [&](double jd) {
    const double start = std::floor((jd - 2460321.5) * 24 + 1e-9);
    return static_cast<int>(23 - start);
  };
  struct TCase {
    const char* name;
    double moment;
    int p0, p1;
    bool moonTicked;
    bool drawn;
  };
  const TCase cases[] = {
      {"Moon-Mars conjunction", conjunction, 2, 5, true, true},
      {"new Moon", newMoon, 1, 2, true, true},
      {"Moon-Mars conjunction, Moon unticked", conjunction, 2, 5, false, false},
      {"new Moon, Moon unticked", newMoon, 1, 2, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    tp.PVis[2] = c.moonTicked;
    ImageCanvas canvas(1000, 500);
    int32_t signal = 0;
    // The window starts two days before the events.
    ASSERT_EQ(chart.Plot(canvas, nullptr, signal, JDToDateTime(2460317.5)), "");
    ASSERT_EQ(chart.AspectsError, "");
    const TPriceBarA& B = chart.Bars[0];
    const int expected = barOf(c.moment);
    ASSERT_GE(expected, chart.NewestVisible + 1);
    ASSERT_LT(expected, chart.OldestVisible - 2);
    // Where the event's mark is among the bars.
    int at = -1;
    const TAspect* mark = nullptr;
    for (int m = chart.NewestVisible; m <= chart.OldestVisible; ++m) {
      for (const TAspect& a : B[m].Aspects) {
        if (a.P0 == c.p0 && a.P1 == c.p1 && a.Typ == 0 &&
            std::abs(DateTimeToJD(a.Moment) - c.moment) < 1.0 / 1440) {
          at = m;
          mark = &a;
        }
      }
    }
    if (!c.drawn) {
      EXPECT_EQ(at, -1) << "marked on bar " << at;
      continue;
    }
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(at, expected) << "the bar of " << FormatJD("dd.mm.yyyy hh:mm", 0, false, c.moment);
    EXPECT_EQ((mark->GlyphRect.Left + mark->GlyphRect.Right) / 2, B[expected].X);
    // The drawn glyphs (black) centre on that bar's slot.
    const QRect area(mark->GlyphRect.Left - 30, mark->GlyphRect.Top,
                     mark->GlyphRect.Right - mark->GlyphRect.Left + 60,
                     mark->GlyphRect.Bottom - mark->GlyphRect.Top);
    EXPECT_NEAR(InkCentre(canvas.image(), area), B[expected].X, chart.HalfCandle + 1.0);
    canvas.image().save(test::SampleFile("price_marks_" + std::to_string(&c - cases) + ".png"));
  }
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
  const fs::path dir = test::SamplesDir();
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
  // Four-hour bars at the narrowest width: the time axis thinned to labels that stand apart.
  TFXChart chart;
  TPriceBarA bars = test::DailyBars(300, 2024, 6, 28);
  for (size_t i = 0; i < bars.size(); ++i) bars[i].Time = 45471.0 - (i + 1) / 6.0;
  test::SetUpChart(chart, bars, "EURUSD", 240);
  ImageCanvas canvas(1000, 500);
  int32_t signal = 0;
  ASSERT_EQ(chart.Plot(canvas, nullptr, signal, 0), "");
  ASSERT_TRUE(canvas.image().save(QString::fromStdString((dir / "price_chart_h4.png").string())));
}

// The bitmap canvas with the one-by-one path for dots: what the chart drew before grid lines
// went to the canvas in one call each.
class PixelByPixelCanvas final : public PainterCanvas {
 public:
  PixelByPixelCanvas(int width, int height)
      : image_(width, height, QImage::Format_RGB32), painter_((image_.fill(Qt::white), &image_)) {
    attachPainter(&painter_);
  }
  ~PixelByPixelCanvas() override {
    attachPainter(nullptr);
    painter_.end();
  }
  CanvasKind kind() const override { return ckScreen; }
  bool monochrome() const override { return false; }
  int dpi() const override { return kScreenDpi; }
  const QImage& image() const { return image_; }

 protected:
  const QPaintDevice& device() const override { return image_; }
  void doSetPixels(const QPolygon& points, const QColor& color) override {
    for (const QPoint& p : points) doSetPixel(p, color);
  }

 private:
  QImage image_;
  QPainter painter_;
};

// The same pictures, pixel for pixel, as drawn with a dot at a time: zoomed in and out,
// scrolled, as bars and as candles, with the trading overlays and their pane.
TEST(PriceChartPicture, SameAsDrawnADotAtATime) {
  struct Case {
    int candleWidth, style, tradingSystem, startBar, width;
  };
  const Case cases[] = {
      {1, 2, 2, 0, 900}, {3, 2, 2, 250, 900}, {6, 1, 2, 100, 700},
      {3, 2, 0, 0, 900}, {1, 2, 0, 300, 900}, {5, 1, 0, 40, 640},
  };
  const TPriceBarA bars = test::DailyBars(900, 2024, 6, 28);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "candles " << c.candleWidth << ", style " << c.style << ", system "
                 << c.tradingSystem << ", from bar " << c.startBar << ", " << c.width << " px");
    TFXChart chart;
    test::SetUpChart(chart, bars);
    chart.ColorSet.CandleWidth = static_cast<uint8_t>(c.candleWidth);
    chart.TradingPlatform.ChartStyle = c.style;
    chart.TradingPlatform.TradingSystem = c.tradingSystem;
    if (c.tradingSystem == 0) {
      chart.OverlaysOff = false;
      chart.TradingPlatform.ShowTradeSignals = true;
      chart.TradingPlatform.ShowDemark = true;
      TFXObject average;
      average.Kind = 1;
      average.Period = 10;
      chart.FXObjects = {average};
    }
    const double start = c.startBar ? bars[static_cast<size_t>(c.startBar)].Time : 0;
    ImageCanvas canvas(c.width, 400), pane(c.width, 120);
    PixelByPixelCanvas reference(c.width, 400), referencePane(c.width, 120);
    int32_t signal = 0;
    ASSERT_EQ(chart.Plot(canvas, &pane, signal, start), "");
    ASSERT_EQ(chart.Plot(reference, &referencePane, signal, start), "");
    EXPECT_GT(chart.GridX.size(), 3u);
    EXPECT_EQ(canvas.image(), reference.image());
    EXPECT_EQ(pane.image(), referencePane.image());
  }
}

}  // namespace
}  // namespace kes

// The header texts around the wheel, read back from the recording canvas (every line 12
// pixels high): which lines are written, where, in which font, and the credit line's place.
#include "present/wheel/wheel_header.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/time/calendar.h"
#include "core/astro/work_list/stored_chart.h"
#include "core/model/chart/record_routines.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/credit_line.h"
#include "core/model/state/display_switches.h"
#include "core/model/text/language.h"
#include "platform/canvas/image_canvas.h"
#include "platform/canvas/tcolor.h"
#include "present/wheel/wheel_painter.h"
#include "tests/present/wheel/wheel_fixture.h"
#include "tests/present/wheel/wheel_recording.h"
#include "tests/support/stored_entry.h"

namespace kes::test {
namespace {

constexpr int kLine = 12;           // text height on the recording canvas
constexpr int kHeaderSquare = 776;  // the square of an 800 x 800 area: 800 - 2 x 12 of margin

TAstroChart HeaderChart(const char* name, uint8_t kind) {
  TAstroChart c = BareChart(0);
  Place(c, obSun, 84);
  c.ChartName = std::string("  ") + name + " ";
  c.PlaceName = "Berlin";
  c.GeoLat = 52.52;
  c.GeoLon = 13.405;
  c.ZoneHours = 1;
  c.DSTHours = 1;
  c.JD = JulDayGregorian(15, 6, 1990, 12.5);  // 14:30 local
  c.TargetJD = JulDayGregorian(15, 6, 2020, 12);
  c.ChartKind = kind;
  return c;
}

class HeaderTest : public WheelTest {
 protected:
  void SetUp() override {
    WheelTest::SetUp();
    block_ = std::make_unique<TAspectBlock>();
    ClearAllGrids(*block_);
  }
  // side: of the square area; every recorded character is 7 pixels wide whatever its size, so
  // the longest moment lines need a large square to stand unwrapped beside the circle.
  void Draw(TAstroChartA charts, bool compact = false, CanvasKind kind = ckScreen, int side = 800) {
    canvas_ = std::make_unique<RecordingCanvas>(kind, 96, QSize(side, side));
    TRect wheel{};
    DrawWheel(charts, block_->Grids[0], 0, {0, 0, side, side}, *canvas_, printer_, compact, 0,
              wheel);
  }
  // The header texts: every text in the text font.
  QStringList Texts() const {
    QStringList t;
    for (const CanvasCall* c : canvas_->texts()) {
      if (c->font.families.value(0) == "Arial") t << c->text;
    }
    return t;
  }
  const CanvasCall* Text(const QString& text) const {
    const auto found = canvas_->textsEqual(text);
    return found.size() == 1 ? found[0] : nullptr;
  }
  std::unique_ptr<TAspectBlock> block_;
  std::unique_ptr<RecordingCanvas> canvas_;
};

TEST_F(HeaderTest, NatalChartAlone) {
  Draw({HeaderChart("Anna", ckNatal)});
  const QStringList expected = {"Anna",
                                "Jun 15, 1990 14:30 (+01:00 +01:00)",
                                "Berlin",
                                "52N31 13E24 DST",
                                "kestrion.org",
                                "Orb 100% default",
                                "Applying+Separating",
                                "Placidus",
                                "Eph: external"};
  EXPECT_EQ(Texts(), expected);

  // Top right along the circle: line L at x = HugX(L x h), y = (L - 1) x h.
  const TRect square{0, 0, kHeaderSquare, kHeaderSquare};
  ASSERT_TRUE(Text("Anna"));
  EXPECT_EQ(Text("Anna")->rect.topLeft(), QPoint(HugX(square, kLine), 0));
  EXPECT_TRUE(Text("Anna")->font.bold);
  EXPECT_EQ(Text("Anna")->font.points, 8);  // the text font's size less 1
  EXPECT_EQ(Text(expected[1])->rect.topLeft(), QPoint(HugX(square, 2 * kLine), kLine));
  EXPECT_FALSE(Text(expected[1])->font.bold);
  // Top left and bottom left from the square's corners.
  EXPECT_EQ(Text("Berlin")->rect.topLeft(), QPoint(1, 0));
  EXPECT_EQ(Text("52N31 13E24 DST")->rect.topLeft(), QPoint(1, kLine));
  EXPECT_EQ(Text("kestrion.org")->rect.topLeft(), QPoint(1, kHeaderSquare - kLine));
  EXPECT_EQ(Text("Eph: external")->rect.topLeft(), QPoint(1, kHeaderSquare - 5 * kLine));
  // The credit line: underlined in Neptune's colour, its place kept for the mouse.
  const CanvasCall* credit = Text("kestrion.org");
  EXPECT_TRUE(credit->font.underline);
  EXPECT_EQ(credit->textColor, ColorFromTColor(ColorSets[1].ObjColor[obNeptune]));
  EXPECT_EQ(FromTRect(CreditRect), credit->rect);
  EXPECT_FALSE(Text("Orb 100% default")->font.underline);
}

TEST_F(HeaderTest, LinesByChartKindAndSettings) {
  const struct {
    const char* name;
    uint8_t kind;
    std::function<void(TAstroChart&)> change;
    QStringList contains;
    QStringList lacks;
  } cases[] = {
      {"a secondary progression",
       ckProgDayYear,
       [](TAstroChart&) {},
       {"Forecast for Jun 15, 2020 12:00", "Positions for Jun 15, 1990 12:30:00",
        "Pgs.method: Time"},
       {"Jun 15, 1990 14:30 (+01:00 +01:00)"}},
      {"a direction",
       ckDirSolarArc,
       [](TAstroChart&) {},
       {"Forecast for Jun 15, 2020 12:00"},
       {"Positions for Jun 15, 1990 12:30:00", "Pgs.method: Time"}},
      {"a planet return: the moment of the return, as a natal chart's",
       ckReturn,
       [](TAstroChart&) {},
       {"Anna", "Jun 15, 1990 14:30 (+01:00 +01:00)"},
       {"Forecast for Jun 15, 2020 12:00"}},
      {"a zero zone without daylight saving",
       ckNatal,
       [](TAstroChart& c) { c.ZoneHours = c.DSTHours = 0; },
       {"Jun 15, 1990 12:30 (+00:00 +00:00)"},
       {}},
      {"orbs at 75 % of a named set",
       ckNatal,
       [](TAstroChart& c) { c.OrbScale = 0.75; },
       {"Orb 75% wide"},
       {}},
      {"heliocentric, Koch, separating",
       ckNatal,
       [](TAstroChart& c) {
         c.Centre = obSun;
         c.HouseSystem = hsKoch;
         c.AspectFilter = afSeparating;
       },
       {"Sun-center", "Koch", "Separating"},
       {"Placidus"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences.OrbsName = "wide";
    TAstroChart chart = HeaderChart("Anna", c.kind);
    c.change(chart);
    Draw({chart}, false, ckScreen, 1200);
    for (const QString& t : c.contains) EXPECT_TRUE(Texts().contains(t)) << t.toStdString();
    for (const QString& t : c.lacks) EXPECT_FALSE(Texts().contains(t)) << t.toStdString();
  }
}

TEST_F(HeaderTest, HiddenLegendAndCompactHeader) {
  HideChartLegend = true;
  Draw({HeaderChart("Anna", ckNatal)});
  EXPECT_EQ(Texts(), (QStringList{"kestrion.org", "Orb 100% default", "Applying+Separating",
                                  "Placidus", "Eph: external"}));

  HideChartLegend = false;
  Draw({HeaderChart("Anna", ckNatal)}, true);
  EXPECT_EQ(Texts(), (QStringList{"Anna", "kestrion.org", "Orb 100% default", "Applying+Separating",
                                  "Placidus", "Eph: external"}));
  EXPECT_EQ(Text("Anna")->font.points, 9);
}

TEST_F(HeaderTest, TwoChartsCountTheInnerMomentEvenWhenNotWritten) {
  TAstroChart outer = HeaderChart("Anna", ckNatal);
  SetChartAyanamsa(outer, 3);  // Lahiri
  TAstroChart inner = HeaderChart("Transits", ckTransit);
  SetChartAyanamsa(inner, 3);  // the same zodiac: one line for both
  inner.PlaceName = "London";
  Draw({outer, inner}, true);  // compact: no moment lines
  ASSERT_TRUE(Text("Anna (outer)"));
  ASSERT_TRUE(Text("Transits (inner)"));
  EXPECT_EQ(Text("Transits (inner)")->rect.top(), kLine);
  // The sidereal line is line 4: the inner chart's moment counts as line 3.
  const auto texts = canvas_->texts();
  const auto ayan = std::find_if(texts.begin(), texts.end(),
                                 [](const CanvasCall* t) { return t->text.startsWith("Ayan. "); });
  ASSERT_NE(ayan, texts.end());
  EXPECT_EQ((*ayan)->rect.top(), 3 * kLine);

  Draw({outer, inner});
  EXPECT_TRUE(Texts().contains("London"));
  EXPECT_EQ(Text("London")->rect.top(), 2 * kLine);
}

// A bi-wheel of a tropical and a sidereal ring says which zodiac each ring is in, under
// the ring's own name and moment; the same zodiac twice is said once, after both.
TEST_F(HeaderTest, ABiWheelOfTwoZodiacsNamesEachRingsZodiac) {
  TAstroChart outer = HeaderChart("Anna", ckNatal);
  TAstroChart inner = HeaderChart("Transits", ckTransit);
  SetChartAyanamsa(inner, 3);  // Lahiri
  Draw({outer, inner}, false, ckScreen, 1200);
  const auto lineOf = [this](const QString& start) {
    for (const CanvasCall* t : canvas_->texts()) {
      if (t->text.startsWith(start)) return t->rect.top() / kLine;
    }
    return -1;
  };
  EXPECT_EQ(lineOf("Anna (outer)"), 0);
  EXPECT_EQ(lineOf("Ayan: NONE"), 2) << "under the outer ring's name and moment";
  EXPECT_EQ(lineOf("Transits (inner)"), 3);
  EXPECT_EQ(lineOf("Ayan. Lahiri, "), 5) << "under the inner ring's name and moment";

  SetChartAyanamsa(outer, 3);
  Draw({outer, inner}, false, ckScreen, 1200);
  EXPECT_EQ(lineOf("Ayan: NONE"), -1);
  EXPECT_EQ(lineOf("Transits (inner)"), 2);
  EXPECT_EQ(lineOf("Ayan. Lahiri, "), 4) << "once, after both rings";
  const auto texts = canvas_->texts();
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const CanvasCall* t) { return t->text.startsWith("Ayan"); }),
            1);
}

// Each ring of a bi-wheel is named with what sets it apart: a return's moment as a natal
// chart's, each ring's ayanamsa where two sidereal rings differ, each ring's house system in
// the legend where the rings differ.
TEST_F(HeaderTest, EachRingOfABiWheelIsNamedWithItsOwnMomentZodiacAndHouses) {
  const auto lineOf = [this](const QString& start) {
    for (const CanvasCall* t : canvas_->texts()) {
      if (t->text.startsWith(start)) return t->rect.top() / kLine;
    }
    return -1;
  };
  TAstroChart outer = HeaderChart("Anna", ckNatal);
  SetChartAyanamsa(outer, 3);  // Lahiri
  TAstroChart inner = HeaderChart("Anna: Sun return", ckReturn);
  inner.JD = JulDayGregorian(15, 6, 2020, 1.25);  // 03:15 local
  SetChartAyanamsa(inner, 2);                     // Fagan/Bradley
  inner.HouseSystem = hsKoch;
  Draw({outer, inner}, false, ckScreen, 1200);
  EXPECT_EQ(lineOf("Anna (outer)"), 0);
  EXPECT_EQ(lineOf("Ayan. Lahiri, "), 2) << "under the outer ring";
  EXPECT_EQ(lineOf("Anna: Sun return (inner)"), 3);
  EXPECT_EQ(lineOf("Jun 15, 2020 03:15 (+01:00 +01:00)"), 4) << "the return's moment";
  EXPECT_EQ(lineOf("Ayan. Fagan/Bradley, "), 5) << "under the inner ring";
  EXPECT_TRUE(Texts().contains("Placidus (outer), Koch (inner)"))
      << Texts().join('|').toStdString();

  // One house system: named once, as for one chart.
  inner.HouseSystem = hsPlacidus;
  Draw({outer, inner}, false, ckScreen, 1200);
  EXPECT_TRUE(Texts().contains("Placidus"));
  EXPECT_EQ(lineOf("Placidus ("), -1);
}

// The three rings' moments say what time they are in: a local moment with its zone, any other
// moment (a progression's date) as UT.
TEST_F(HeaderTest, EachMomentOfTheThreeRingsSaysItsTime) {
  TAstroChart transit = HeaderChart("Transits", ckTransit);
  TAstroChart progression = HeaderChart("Progressed", ckProgDayYear);
  TAstroChart natal = HeaderChart("Anna", ckNatal);
  Draw({transit, progression, natal});
  const QStringList t = Texts();
  EXPECT_TRUE(t.contains("Jun 15, 1990 14:30 (+01:00 +01:00)")) << t.join('|').toStdString();
  EXPECT_TRUE(t.contains("Jun 15, 2020 12:00 GMT")) << t.join('|').toStdString();
}

// libswe's Lahiri offset at jd as DD°MM'SS", rounded to whole seconds.
QString SweLahiriText(double jd) {
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  const long seconds = std::lround(swe_get_ayanamsa(jd) * 3600);
  return QString::asprintf("%02ld\u00B0%02ld'%02ld\"", seconds / 3600, seconds / 60 % 60,
                           seconds % 60);
}

// The sidereal line gives the offset at the chart's own moment, also for a chart the wheel
// view reads back from its work-list entry, whose sidereal record keeps only the mode.
TEST_F(HeaderTest, TheSiderealLineIsTheOffsetAtTheChartsMoment) {
  const struct {
    const char* name;
    double jd;
    const char* known;  // the offset as the user reads it elsewhere
  } cases[] = {{"Paris, 1990-06-15 08:00 CEST", JulDayGregorian(15, 6, 1990, 6), "23\u00B043'25\""},
               {"2000-01-01 12:00 UT", 2451545.0, "23\u00B051'"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAstroChartStatic stored = StoredEntry("Paris", c.jd);
    stored.Ayanamsa.Mode = 3;  // Lahiri
    TAstroChart chart;
    StaticToChart(stored, chart);
    Draw({chart});
    const QString expected = "Ayan. Lahiri, " + SweLahiriText(c.jd);
    EXPECT_TRUE(Texts().contains(expected)) << Texts().join(" | ").toStdString();
    EXPECT_TRUE(expected.contains(QString::fromUtf8(c.known)));
  }
}

// In Russian every line of the header is Russian: its words, and its dates written day
// first; only the chart's and place's names, the orb set's name and codes stay as they are.
TEST_F(HeaderTest, InRussianTheHeaderSpeaksRussianAndWritesTheDayFirst) {
  Lng = lngRussian;
  Preferences.OrbsName = "wide";
  TAstroChart progression = HeaderChart("Anna", ckProgDayYear);
  progression.Centre = obSun;
  TAstroChart ben = HeaderChart("Ben", ckNatal);
  ben.HouseSystem = hsKoch;
  Draw({progression, ben}, false, ckScreen, 1200);
  const QStringList texts = Texts();
  for (const char* line :
       {"Прогноз на 15 Июн 2020 12:00", "Положения на 15 Июн 1990 12:30:00", "Метод прогр.: Время",
        "Орбис 100% wide", "Эфем.: Внешние", "Солнце-центр", "Anna (внешняя)", "Ben (внутренняя)",
        "15 Июн 1990 14:30 (+01:00 +01:00)", "Плацидус (внешняя), Кох (внутренняя)"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(line))) << line << "\n"
                                                         << texts.join("|").toStdString();
  }
  const QRegularExpression latin(QStringLiteral("[A-Za-z]*[a-z][A-Za-z]*"));
  for (const QString& t : texts) {
    QRegularExpressionMatchIterator words = latin.globalMatch(t);
    while (words.hasNext()) {
      const QString word = words.next().captured();
      EXPECT_TRUE(QStringList({"Anna", "Ben", "Berlin", "wide", "kestrion", "org"}).contains(word))
          << t.toStdString();
    }
  }
  Lng = lngEnglish;
}

TEST_F(HeaderTest, RussianNamesAndThePrinterLeavesTheCreditPlace) {
  Lng = lngRussian;
  Draw({HeaderChart("Anna", ckNatal)});
  EXPECT_TRUE(Texts().contains(QString::fromUtf8("сход+расход")));
  Lng = lngEnglish;

  CreditRect = {1, 2, 3, 4};
  Draw({HeaderChart("Anna", ckNatal)}, false, ckPrinter);
  EXPECT_EQ(CreditRect, (TRect{1, 2, 3, 4}));
}

TEST_F(HeaderTest, ThreeRingHeaderBlocks) {
  TAstroChart a = HeaderChart("Anna", ckNatal);
  TAstroChart b = HeaderChart("Transits", ckTransit);
  TAstroChart c = HeaderChart("Progressed", ckProgDayYear);
  TAstroChart d = HeaderChart("Fourth", ckNatal);
  Draw({a, b, c, d});
  const QStringList t = Texts();
  for (const char* name : {"Anna (outer)", "Transits (middle)", "Progressed (inner)"}) {
    EXPECT_TRUE(t.contains(name)) << name;
    EXPECT_TRUE(Text(name)->font.bold);
  }
  for (const QString& s : t) EXPECT_FALSE(s.startsWith("Fourth"));
  EXPECT_TRUE(t.contains("Berlin 52N31 13E24"));
  EXPECT_TRUE(t.contains("Pgs.method: Time"));  // one of the three is a progression
  EXPECT_EQ(Text("Anna (outer)")->rect.topLeft(), QPoint(3, 0));
  EXPECT_EQ(Text("Anna (outer)")->font.points, 9);  // the text font's own size
  // The inner chart's block at the bottom right, its name at the bottom.
  const int bottom = 800;  // the three-ring square is the whole 800 x 800 area
  const CanvasCall* inner = Text("Progressed (inner)");
  EXPECT_EQ(inner->rect.top(), bottom - kLine);
  EXPECT_EQ(inner->rect.left(), HugX({0, 0, 800, 800}, kLine));
}

// Records the texts with the extents the screen bitmap gives them in the program's fonts, and
// the ellipses; draws nothing. Where a header line ends depends on the real glyph widths.
class MeasuredCanvas final : public ICanvas {
 public:
  MeasuredCanvas(int width, int height) : fonts_(1, 1), size_(width, height) {}

  CanvasKind kind() const override { return ckScreen; }
  int dpi() const override { return kScreenDpi; }
  bool monochrome() const override { return false; }
  QSize size() const override { return size_; }
  QSize textExtent(const QString& text) const override {
    fonts_.setFont(font());
    return fonts_.textExtent(text);
  }
  int fontAscent() const override {
    fonts_.setFont(font());
    return fonts_.fontAscent();
  }

  struct TText {
    QRect Rect;
    QString Text;
    CanvasFont Font;
  };
  std::vector<TText> Texts;
  std::vector<QRect> Ellipses;

 protected:
  void doTextOut(QPoint topLeft, const QString& text, double) override {
    Texts.push_back({QRect(topLeft, textExtent(text)), text, font()});
  }
  int doDrawText(QRect& rect, uint32_t, const QString&) override { return rect.height(); }
  void doLine(QPoint, QPoint) override {}
  void doPolyline(const QPolygon&, bool) override {}
  void doShape(TShape shape, const QRect& box) override {
    if (shape == shEllipse) Ellipses.push_back(box);
  }
  void doArc(TArcKind, const QRect&, double, double) override {}
  void doFillRect(const QRect&, const QColor&) override {}
  void doFillAnnularSector(QPoint, int, int, double, double, const QColor&) override {}
  void doSetPixel(QPoint, const QColor&) override {}

 private:
  mutable ImageCanvas fonts_;
  QSize size_;
};

// True when the rectangle and the disc inscribed in box share a pixel.
bool MeetsDisc(const QRect& r, const QRect& box) {
  const double cx = box.left() + box.width() / 2.0, cy = box.top() + box.height() / 2.0;
  const double radius = box.width() / 2.0;
  const double x = std::clamp(cx, double(r.left()), double(r.left() + r.width()));
  const double y = std::clamp(cy, double(r.top()), double(r.top() + r.height()));
  return std::hypot(x - cx, y - cy) < radius;
}

// On a small wheel the header's corner blocks stay beside the wheel and within the picture,
// whole, in every layout: a block too wide for its corner is written smaller, and wrapped at
// its blanks where even the smallest size leaves it too wide (the three rings in the 426 x 426
// picture of a 1024 x 768 window).
TEST_F(HeaderTest, NoHeaderLineRunsIntoASmallWheel) {
  // A picture taller than wide has no room right of the square: the lines stay within it.
  const std::vector<QSize> small = {QSize(500, 400), QSize(400, 400), QSize(1000, 800),
                                    QSize(500, 650)};
  const struct {
    const char* name;
    int charts;
    uint8_t style;
    std::vector<QSize> areas;
  } layouts[] = {
      {"classic wheel", 1, 0, small},
      {"classic bi-wheel", 2, 0, small},
      {"style-1 wheel", 1, 1, small},
      {"style-1 bi-wheel", 2, 1, small},
      {"three-ring wheel", 3, 0, {QSize(426, 426), QSize(600, 500), QSize(1000, 800)}},
  };
  const TSampleChart samples[] = {NatalSample(), TransitSample(), ThirdSample()};
  for (const auto& l : layouts) {
    for (const QSize area : l.areas) {
      SCOPED_TRACE(std::string(l.name) + " on " + std::to_string(area.width()) + " x " +
                   std::to_string(area.height()));
      TAstroChartA charts;
      for (int j = 0; j < l.charts; ++j) charts.push_back(CastChart(samples[j]));
      charts[0].ChartStyle = l.style;
      MeasuredCanvas cv(area.width(), area.height());
      TRect wheel{};
      DrawWheel(charts, block_->Grids[0], 0, {0, 0, area.width(), area.height()}, cv, printer_,
                false, 0, wheel);
      ASSERT_FALSE(cv.Ellipses.empty());
      const QRect outer =
          *std::max_element(cv.Ellipses.begin(), cv.Ellipses.end(),
                            [](const QRect& a, const QRect& b) { return a.width() < b.width(); });
      int header = 0;
      QString all;
      for (const auto& t : cv.Texts) {
        if (t.Font.families.value(0) != "Arial") continue;
        ++header;
        all += t.Text + " ";
        EXPECT_FALSE(MeetsDisc(t.Rect, outer))
            << t.Text.toStdString() << " at " << t.Rect.x() << "," << t.Rect.y() << " "
            << t.Rect.width() << "x" << t.Rect.height() << " in " << t.Font.points << " points";
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(t.Rect))
            << t.Text.toStdString() << " cut at the picture's edge: " << t.Rect.x() << "+"
            << t.Rect.width();
        EXPECT_FALSE(t.Text.contains(QChar(0x2026))) << t.Text.toStdString() << " shortened";
      }
      EXPECT_GE(header, 7) << "the header was written";
      // Every chart's name and place, whole (wrapped lines read on in the next).
      for (int j = 0; j < l.charts; ++j) {
        for (const std::string& word : {charts[j].ChartName, charts[j].PlaceName}) {
          EXPECT_TRUE(all.simplified().contains(QString::fromStdString(word).simplified()))
              << word << " in " << all.toStdString();
        }
      }
    }
  }
}

TEST(HugX, FollowsTheCircleAndStaysFinite) {
  // A square 400 pixels wide with lines 13 pixels high: line 1 starts at Right - 129.
  EXPECT_EQ(HugX({100, 0, 500, 400}, 13), 500 - 129);
  EXPECT_EQ(HugX({0, 0, 400, 400}, 200), 400);  // the widest point
  // A depth beyond the circle (a large font on a small square) stays at its edge.
  EXPECT_EQ(HugX({0, 0, 40, 40}, 100), 20);
  EXPECT_EQ(HugX({0, 0, 40, 40}, -5), 20);
}

}  // namespace
}  // namespace kes::test

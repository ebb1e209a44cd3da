// The graphic-ephemeris view: the economic calendar read with bound values, the news labels'
// span rule and their places on the drawing's axes, and the view in the program in this
// process: drawn without quote files, the labels of a calendar, the print read back from
// PDF, the Bradley window's weights, profiles saved, refused and loaded, and the boxes of a
// build shown once after it rather than from inside each rebuild.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/bradley_window.h"
#include "app/ge_readout.h"
#include "app/news_labels.h"
#include "app/pdf_printer.h"
#include "app/picture_box.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/trading_platform.h"
#include "core/model/state/trading_state.h"
#include "core/store/econ_calendar.h"
#include "core/ui/printer_setup.h"
#include "finance/graphic_ephemeris/astro_graph.h"
#include "tests/app/program_fixture.h"
#include "tests/support/pdf_read.h"
#include "tests/support/sample_pictures.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using test::TUser;
using test::WriteAll;

// A calendar file with the events given (date-times; NaN stands for NULL).
void WriteCalendar(const std::string& file, const std::vector<double>& events) {
  fs::remove(file);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::string sql = "CREATE TABLE events (id INTEGER PRIMARY KEY, datetime REAL);";
  for (const double dt : events) {
    sql += "INSERT INTO events (datetime) VALUES (" +
           (std::isnan(dt) ? std::string("NULL") : QString::number(dt, 'g', 17).toStdString()) +
           ");";
  }
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST(EconCalendar, RowsWithinTheBoundsBothIncludedOldestFirst) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("econcal.mdb").toStdString();
  WriteCalendar(file, {45391.25, 45390.5, std::nan(""), 45392.0, 45389.99});
  std::vector<double> events;
  EXPECT_EQ(ReadEconEvents(file, 45390.5, 45392.0, events), "");
  EXPECT_EQ(events, (std::vector<double>{45390.5, 45391.25, 45392.0}));

  // A file that is no calendar and a missing file: an error and no events.
  events = {1};
  WriteAll(file, "not a database at all, long enough to be looked at by sqlite.........");
  EXPECT_NE(ReadEconEvents(file, 0, 1e6, events), "");
  EXPECT_TRUE(events.empty());
  EXPECT_NE(ReadEconEvents(file + ".none", 0, 1e6, events), "");
}

TEST(NewsLabels, OnlyGraphsOfUnderTwoDaysGetThem) {
  struct TCase {
    const char* name;
    TTimeRange range;
    bool fit;
  };
  const double start = 2460409.0;
  const TCase cases[] = {
      {"a day", {0, 1, 0, 0, start, 0}, true},
      {"a day and a half", {12, 1, 0, 0, start, 0}, true},
      {"two days", {0, 2, 0, 0, start, 0}, false},
      {"five months", {0, 0, 5, 0, start, 0}, false},
      {"an end one and a half days on", {0, 0, 5, 0, start, start + 1.5}, true},
      {"an end two days on", {0, 0, 0, 0, start, start + 2}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGraphicEphemeris ge;
    ge.TimeRange = c.range;
    EXPECT_EQ(NewsLabelsFit(ge), c.fit);
  }
}

TEST(NewsLabels, CentredOnTheBottomLineAtTheEventsMoment) {
  TGraphicEphemeris ge;
  ge.Axes.XV0 = 2460409.0;
  ge.Axes.XVMax = 2460410.0;
  ge.Axes.PlotLeft = 100;
  ge.Axes.PlotRight = 1100;
  ge.Axes.PlotBottom = 500;
  const double z = -4.0 / 24;  // local time four hours behind UT
  // Noon UT is 08:00 local: a quarter of the way in is 18:00 UT, 14:00 local.
  const double at = JDToDateTime(2460409.25) + z;
  const TChartLabelA labels = PlaceNewsLabels({at}, ge, z, QSize(20, 10));
  ASSERT_EQ(labels.size(), 1u);
  const std::optional<int32_t> x = CalcXPosValue(ge, 2460409.25);
  ASSERT_TRUE(x.has_value());
  EXPECT_NEAR(*x, 350, 1);
  EXPECT_EQ(labels[0].Rect, (TRect{*x - 10, 495, *x + 10, 505}));
  EXPECT_EQ(labels[0].Text, " N");
  EXPECT_DOUBLE_EQ(labels[0].DateTime, at);
}

TEST(GEReadout, PointsOfThePlotMapToTheAxesAndNothingElseDoes) {
  TGraphicEphemeris ge;
  ge.Axes = {100, 100, 1100, 500, 2460409.0, 2460410.0, -30, 30};
  struct TCase {
    QPoint point;
    std::optional<double> jd, value;
  };
  const TCase cases[] = {
      {{600, 300}, 2460409.5, 0.0},
      {{100, 500}, 2460409.0, -30.0},
      {{1100, 100}, 2460410.0, 30.0},
      {{350, 200}, 2460409.25, 15.0},
      {{99, 300}, {}, {}},
      {{600, 501}, {}, {}},
      {{1101, 99}, {}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
    const std::optional<TGEPoint> p = GEPixelValue(ge, c.point);
    ASSERT_EQ(p.has_value(), c.jd.has_value());
    if (!p) continue;
    EXPECT_DOUBLE_EQ(p->JD, *c.jd);
    EXPECT_DOUBLE_EQ(p->Value, *c.value);
  }
  EXPECT_TRUE(GEReadoutTexts(ge, {99, 300}, 0).Date.isEmpty());
  ge.Axes = {};  // no drawing yet
  EXPECT_FALSE(GEPixelValue(ge, {0, 0}));
}

using test::PdfPicture;
using test::PdfText;

// Pixels that are not the background's colour.
int Inked(const QImage& image) {
  const QRgb background = image.pixel(0, 0);
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != background;
  }
  return n;
}

// The start of the drawings: 2024-04-08 12:00 UT.
constexpr double kStartJD = 2460409.0;

class GraphicEphemerisTest : public test::TProgramFixture {
 protected:
  // A session in the graphic-ephemeris view of one day of transits from kStartJD; extra:
  // further [GE] keys, which come first (the first of two equal keys counts).
  void SaveSession(const std::string& extra = "") {
    SaveSessionFiles();
    std::string transits(kObjectCount, '0');
    for (int p = obSun; p <= obPluto; ++p) transits[p] = '1';
    WriteAll(base_ + "kesper.ini",
             "[System]\nActRep=2\nWorkChartListIndex=0\nShowPrinterSetup=0\nGraphSaveFmt=1\n"
             "FixedGraphSize=1\nFixedGraphWidth=900\nFixedGraphHeight=500\n[GE]\n" +
                 extra + "TimeRange=0;1;0;0;" + std::to_string(kStartJD) +
                 ";0\nChartTypeOn=0000001000\nTransitPlanetVis_1=" + transits +
                 "\nDataType=0\nShowNewsRelease=1\nHZoom=1\n");
  }
  std::string Calendar() const { return base_ + "SYS/econcal.mdb"; }
  std::string Tpl(const std::string& name) const { return base_ + "TPL/" + name; }
  const QImage& Picture() { return Window().Img()->Picture(); }
};

TEST_F(GraphicEphemerisTest, DrawnWithoutQuoteFilesWithTheCalendarsLabelsAndPrinted) {
  SaveSession();
  // 14:00 and 20:00 New York time on the day, and one a week later (New York is at UT-4).
  const double local = JDToDateTime(kStartJD) - 4.0 / 24;
  WriteCalendar(Calendar(), {local + 0.25, local + 0.5, local + 7});
  TUser user;
  const TPdfFilePrinter pdf(QString::fromStdString(base_ + "ge.pdf"));
  const TScopedPrinterList printers(pdf);
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(ActRep, vmGraphicEphemeris);
  EXPECT_FALSE(w.Action("mnGEphem")->isEnabled()) << "no entry into the view already shown";
  EXPECT_EQ(Picture().size(), QSize(900, 500));
  EXPECT_GT(Inked(Picture()), 5000) << "the transits, without any quote file";

  const TChartLabelA& labels = TradingPlatform.Labels;
  ASSERT_EQ(labels.size(), 2u);
  const TPlace& place = Preferences.Place;
  EXPECT_DOUBLE_EQ(place.ZoneHours + place.DSTHours, -4) << "EDT on the day";
  const TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  for (int i = 0; i < 2; ++i) {
    const std::optional<int32_t> x = CalcXPosValue(ge, kStartJD + 0.25 * (i + 1));
    ASSERT_TRUE(x);
    EXPECT_EQ((labels[i].Rect.Left + labels[i].Rect.Right) / 2, *x) << i;
    EXPECT_EQ((labels[i].Rect.Top + labels[i].Rect.Bottom) / 2, ge.Axes.PlotBottom) << i;
  }
  // The news labels: white boxes on the bottom line.
  const TRect& r = labels[0].Rect;
  EXPECT_EQ(Picture().pixel(r.Left + 1, r.Top + 1) & 0xFFFFFF, 0xFFFFFFu);

  // The status bar reads the point under the mouse.
  w.GEMouseMove(QPoint(*CalcXPosValue(ge, kStartJD + 0.5), ge.Axes.PlotBottom - 50));
  EXPECT_TRUE(w.StatusPanel(2)->text().contains("2024")) << w.StatusPanel(2)->text().toStdString();
  EXPECT_FALSE(w.StatusPanel(3)->text().isEmpty());

  // Save Graphics: the picture as it is shown.
  ASSERT_TRUE(test::SaveGraphicsThroughTheDialog(w));
  QTest::qWait(20);
  user.messages.clear();
  bool saved = false;
  for (const auto& entry : fs::directory_iterator(RepDir)) {
    const QImage file(QString::fromStdString(entry.path().string()));
    saved = saved || (entry.path().stem() == "picture" && file.size() == QSize(900, 500) &&
                      file.convertToFormat(QImage::Format_RGB32) ==
                          Picture().convertToFormat(QImage::Format_RGB32));
  }
  EXPECT_TRUE(saved) << "the picture in " << RepDir;

  w.miPrintGraphicsClick();
  QTest::qWait(50);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  const QImage page = PdfPicture(QString::fromStdString(base_ + "ge.pdf"),
                                 QString::fromStdString(base_ + "ge"), 100);
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height()) << "landscape";
  EXPECT_GT(Inked(page), 5000) << "the printed drawing";
  page.save(test::SampleFile("graphic_ephemeris_print.png"));
  Picture().save(test::SampleFile("graphic_ephemeris_view.png"));
  const QString text = PdfText(QString::fromStdString(base_ + "ge.pdf"));
  EXPECT_TRUE(text.contains("Geo-Latitude") && text.contains("New York")) << text.toStdString();
  // The drawing's clock is New York's of the day drawn (EDT), whatever today's season: its
  // axis starts at 8:00.
  EXPECT_DOUBLE_EQ(ge.LocalOffset * 24, -4);
  EXPECT_TRUE(text.contains("GMT-04:00 (New York")) << text.toStdString();
  const QRegularExpression hour(QStringLiteral("(^|\\s)(\\d+):00(\\s|$)"));
  const QRegularExpressionMatch first = hour.match(text);
  ASSERT_TRUE(first.hasMatch()) << text.toStdString();
  EXPECT_EQ(first.captured(2), "8") << text.toStdString();
}

// A new base folder's graphic ephemeris: the defaults switch no chart type and no other graph
// on, and the status line says what is missing, and where to switch it on, instead of leaving
// a bare grid unexplained: planets ticked without their chart type's lines, a chart type's
// lines without planets. Once something is drawn, the line is free again.
TEST_F(GraphicEphemerisTest, WhatIsMissingToDrawIsSaidInTheStatusLine) {
  SaveSessionFiles();
  WriteAll(base_ + "kesper.ini", "[System]\nActRep=2\nWorkChartListIndex=0\n");
  TUser user;
  ASSERT_TRUE(Start());
  QTest::qWait(20);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  TfrmMain& w = Window();
  ASSERT_EQ(ActRep, vmGraphicEphemeris);
  EXPECT_EQ(w.StatusPanel(0)->text().toStdString(), "Tick planets and a chart type (G.Eph 1)");
  Picture().save(test::SampleFile("graphic_ephemeris_nothing_on.png"));

  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  TChartTypeAttributesA& types = ChartTypeAttributes[1];
  const struct {
    const char* name;
    std::function<void()> change;
    const char* status;
  } steps[] = {
      {"the Sun and the Moon ticked for the natal chart",
       [&] { types[ckNatal].PlanetVis[obSun] = types[ckNatal].PlanetVis[obMoon] = true; },
       "Tick «Natal» lines (G.Eph 1)"},
      {"the natal chart's lines on", [&] { ge.ChartTypeOn[ckNatal] = true; }, ""},
      {"the progression's lines on without planets", [&] { ge.ChartTypeOn[ckProgDayYear] = true; },
       "No planets for «P.day/year» (G.Eph 1)"},
      {"a planet for the progression", [&] { types[ckProgDayYear].PlanetVis[obSun] = true; }, ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    w.RefreshMode(TViewTarget::Screen, &w, false);
    QTest::qWait(20);
    EXPECT_EQ(w.StatusPanel(0)->text().toStdString(), step.status);
  }
}

// The period controls show the span drawn, and a step moves by it: the defaults of a new base
// folder draw five months, and the controls say "5" and "M"; every step moves five months. A
// span the controls cannot show is made of what they show.
TEST_F(GraphicEphemerisTest, ThePeriodControlsShowTheSpanDrawnFromTheFirstGraphOn) {
  SaveSessionFiles();
  WriteAll(base_ + "kesper.ini", "[System]\nActRep=2\nWorkChartListIndex=0\n");
  TUser user;
  ASSERT_TRUE(Start());
  QTest::qWait(20);
  TfrmMain& w = Window();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_EQ(ActRep, vmGraphicEphemeris);
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  auto* count = static_cast<QDoubleSpinBox*>(w.Control("spiPeriod"));
  auto* months =
      static_cast<QRadioButton*>(w.Control("rgPeriod")->findChildren<QRadioButton*>()[1]);
  const double start = ge.TimeRange.StartJD;
  EXPECT_EQ(ge.TimeRange.Months, 5) << "the span of a new base folder";
  EXPECT_EQ(count->value(), 5);
  EXPECT_TRUE(months->isChecked());
  EXPECT_EQ(ge.Periods, 5) << "what the edit shows is what is kept";
  EXPECT_NEAR(ge.Axes.XVMax - ge.Axes.XV0, IncJD(0, 0, 5, start, 0) - start, 1e-6);
  w.Action("tbForw")->trigger();
  EXPECT_NEAR(ge.TimeRange.StartJD, IncJD(0, 0, 5, start, 0), 1e-6) << "the first step";
  w.Action("tbForw")->trigger();
  EXPECT_NEAR(ge.TimeRange.StartJD, IncJD(0, 0, 10, start, 0), 1e-6) << "the second";
  EXPECT_EQ(count->value(), 5);

  // Days and months at once: the span becomes what the controls show.
  ge.TimeRange.Days = 3;
  ge.TimeRange.Months = 1;
  w.RefreshMode(TViewTarget::Screen, &w, false);
  EXPECT_EQ(ge.TimeRange.Days, 0);
  EXPECT_EQ(ge.TimeRange.Months, 5);
  // Ten days and twelve hours show as 10.5 days.
  ge.TimeRange.Days = 10;
  ge.TimeRange.Hours = 12;
  ge.TimeRange.Months = 0;
  w.RefreshMode(TViewTarget::Screen, &w, false);
  EXPECT_EQ(count->value(), 10.5);
  EXPECT_EQ(ge.PeriodIndex, 0);
  EXPECT_TRUE(w.Control("rgPeriod")->findChildren<QRadioButton*>()[0]->isChecked());
  EXPECT_EQ(ge.TimeRange.Days, 10);
  EXPECT_EQ(ge.TimeRange.Hours, 12);

  // A count typed: a comma is the decimal point, never dropped ("2,5" is not 25 days); a
  // count beyond the range is refused with one box naming the field, and nothing is redrawn.
  const auto type = [&](const char* text) {
    user.messages.clear();
    count->setFocus(Qt::MouseFocusReason);
    count->selectAll();
    if (!*text) QTest::keyClick(count, Qt::Key_Backspace);
    QTest::keyClicks(count, QString::fromLatin1(text));
    QTest::keyClick(count, Qt::Key_Return);
  };
  type("2,5");
  EXPECT_EQ(count->value(), 2.5);
  EXPECT_EQ(ge.Periods, 2.5);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  const double drawnStart = ge.Axes.XV0;
  const double drawnEnd = ge.Axes.XVMax;
  for (const char* refused : {"148", "1.2.3", ""}) {
    SCOPED_TRACE(refused);
    type(refused);
    EXPECT_EQ(count->value(), 2.5);
    EXPECT_EQ(ge.Periods, 2.5);
    EXPECT_EQ(ge.Axes.XV0, drawnStart);
    EXPECT_EQ(ge.Axes.XVMax, drawnEnd);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].startsWith("Number of periods (Graphic ephemeris)"))
        << user.messages[0].toStdString();
  }
  Exit();
}

TEST_F(GraphicEphemerisTest, ABrokenCalendarSwitchesTheLabelsOffWithOneWarning) {
  SaveSession();
  WriteAll(Calendar(), std::string(4096, 'x'));
  TUser user;
  ASSERT_TRUE(Start());
  QTest::qWait(50);
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(user.messages[0].startsWith("AddNewsLabels error."));
  EXPECT_TRUE(user.messages[0].contains("will be disabled in Preferences."));
  EXPECT_FALSE(Preferences.GraphicEphemeris.ShowNewsRelease);
  EXPECT_GT(Inked(Picture()), 5000);
  // The rebuilds after it say nothing more.
  Window().RefreshMode(TViewTarget::Screen, &Window(), false);
  QTest::qWait(50);
  EXPECT_EQ(user.messages.size(), 1);
}

TEST_F(GraphicEphemerisTest, APriceOverlayWithoutBarsIsOneBoxAndTheGraphStillDrawn) {
  SaveSession("OtherGraphs=100000000\n");
  TUser user;
  ASSERT_TRUE(Start());
  QTest::qWait(50);
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(user.messages[0].contains("No price bars for")) << user.messages[0].toStdString();
  EXPECT_GT(Inked(Picture()), 5000) << "the transits are drawn all the same";
  // Resizes and rebuilds keep the same text to themselves.
  for (int i = 0; i < 3; ++i) {
    Window().resize(Window().width() + 10, Window().height());
    Window().RefreshMode(TViewTarget::Screen, &Window(), false);
    QTest::qWait(20);
  }
  EXPECT_EQ(user.messages.size(), 1);
  EXPECT_TRUE(Window().StatusPanel(0)->text().contains("No price bars for"));
}

// The Bradley window follows the view: the financial view's rebuild hides it, and the
// graphic ephemeris' button shows it again, at its place but whole on the screen (a place
// remembered low on the screen, or a window grown by its profiles panel, leaves no part of
// it below the screen's edge). It is a window of its own: minimizing it leaves the main
// window alone.
TEST_F(GraphicEphemerisTest, TheBradleyWindowFollowsTheViewAndStaysOnTheScreen) {
  SaveSession("OtherGraphs=010000000\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  TBradleyWindow& brad = *w.BradWin();
  EXPECT_EQ(brad.windowType(), Qt::Window) << "no tool window of the main one";
  QAction* button = w.Action("tbBradleyPrefs");
  ASSERT_TRUE(button->isVisible());
  button->trigger();
  ASSERT_TRUE(brad.isVisible());
  QTest::qWait(20);

  const QRect screen = brad.screen()->availableGeometry();
  brad.move(screen.left() + 40, screen.bottom() - 100);
  QTest::qWait(20);
  button->trigger();
  EXPECT_FALSE(brad.isVisible());
  button->trigger();
  ASSERT_TRUE(brad.isVisible());
  QTest::qWait(20);
  EXPECT_TRUE(screen.contains(brad.frameGeometry()))
      << brad.frameGeometry().y() << " + " << brad.frameGeometry().height() << " in "
      << screen.height();
  EXPECT_EQ(brad.frameGeometry().left(), screen.left() + 40) << "at its place as far as it fits";

  // The financial view has no Bradley window.
  ActRep = vmFinancial;
  w.RefreshMode(TViewTarget::Screen, &w, false);
  QTest::qWait(20);
  EXPECT_FALSE(button->isVisible());
  EXPECT_FALSE(brad.isVisible());
  ActRep = vmGraphicEphemeris;
  w.RefreshMode(TViewTarget::Screen, &w, false);
  QTest::qWait(20);
  ASSERT_TRUE(button->isVisible());
  EXPECT_FALSE(brad.isVisible()) << "until its button is pressed";
  button->trigger();
  EXPECT_TRUE(brad.isVisible());
}

TEST_F(GraphicEphemerisTest, TheBradleyWindowEditsSavesRefusesAndLoadsProfiles) {
  SaveSession("OtherGraphs=010000000\n");
  fs::create_directories(base_ + "TPL");
  WriteAll(Tpl("default.brd"),
           "[Bradley]\nPlanWeight=0 10 10 10 10 10 10 10 10 10 10\nAspOn=1001\n");
  WriteAll(Tpl("Broken.brd"), "[Bradley]\nPlanWeight=0 99 x\nDayOffset=1000\nInvert=1\nAspOn=1\n");
  TUser user({mbYes});
  ASSERT_TRUE(Start());
  QTest::qWait(20);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  TfrmMain& w = Window();
  TBradleyWindow& brad = *w.BradWin();
  QAction* button = w.Action("tbBradleyPrefs");
  ASSERT_TRUE(button->isVisible());
  button->trigger();
  ASSERT_TRUE(brad.isVisible());
  EXPECT_EQ(brad.windowTitle(), "Bradley index: default");
  EXPECT_EQ(brad.ProfilesList()->count(), 2);
  EXPECT_EQ(brad.ProfilesList()->currentText(), "default");
  EXPECT_EQ(brad.AspectList()->count(), kAspectCount);

  // A weight set on a slider is in the settings; with fewer than two weights left, Mars and
  // Venus come back at 5, with one warning.
  brad.Slider(obMars)->setValue(3);
  EXPECT_EQ(Preferences.Bradley.PlanWeight[obMars], 3);
  for (QSlider* s :
       {brad.Slider(obSun), brad.Slider(obMoon), brad.Slider(obMercury), brad.Slider(obVenus),
        brad.Slider(obJupiter), brad.Slider(obSaturn), brad.Slider(obUranus),
        brad.Slider(obNeptune), brad.Slider(obPluto), brad.Slider(obNorthNode)}) {
    const QSignalBlocker quiet(s);
    s->setValue(0);
  }
  user.messages.clear();
  brad.Slider(obMars)->setValue(0);
  QTest::qWait(20);
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(user.messages[0].contains("At least two planet"));
  EXPECT_EQ(brad.Slider(obMars)->value(), 5);
  EXPECT_EQ(brad.Slider(obVenus)->value(), 5);
  EXPECT_EQ(Preferences.Bradley.PlanWeight[obVenus], 5);

  // A day offset typed beyond its range is refused with one box naming the field; one within
  // it is taken as typed.
  QSpinBox* offset = brad.findChild<QSpinBox*>(QStringLiteral("spiBradDayOffset"));
  for (const auto& [typed, kept] : {std::pair{"300", 0}, {"30", 30}, {"-300", 30}}) {
    SCOPED_TRACE(typed);
    user.messages.clear();
    offset->setFocus(Qt::MouseFocusReason);
    offset->selectAll();
    QTest::keyClicks(offset, QString::fromLatin1(typed));
    QTest::keyClick(offset, Qt::Key_Return);
    EXPECT_EQ(offset->value(), kept);
    EXPECT_EQ(Preferences.Bradley.DayOffset, kept);
    EXPECT_EQ(user.messages.size(), kept == 30 && std::string_view(typed) == "30" ? 0 : 1)
        << user.messages.join(" | ").toStdString();
  }
  EXPECT_TRUE(user.messages[0].startsWith("Day offset (Bradley index: default): «-300»"))
      << user.messages[0].toStdString();

  // Names that would leave the templates folder or hide the file are refused; nothing is
  // written for them.
  user.messages.clear();
  for (const char* bad : {"../escape", "a/b", ".hidden", "ab"}) {
    SCOPED_TRACE(bad);
    brad.ProfilesList()->setEditText(QString::fromLatin1(bad));
    brad.btSaveAsClick();
    QTest::qWait(10);
  }
  EXPECT_EQ(user.messages.size(), 4) << user.messages.join(" | ").toStdString();
  EXPECT_FALSE(fs::exists(base_ + "escape.brd"));
  EXPECT_FALSE(fs::exists(Tpl(".hidden.brd")));
  EXPECT_EQ(Preferences.BradleyProfileName, "default");

  brad.ProfilesList()->setEditText("Mars and Venus");
  brad.btSaveAsClick();
  EXPECT_EQ(brad.StatusBar()->text(), "«Mars and Venus» saved");
  EXPECT_EQ(brad.windowTitle(), "Bradley index: Mars and Venus") << "the profile in use";
  const std::string saved = test::ReadAll(Tpl("Mars and Venus.brd"));
  EXPECT_NE(saved.find("PlanWeight=0 0 0 0 5 5 0"), std::string::npos) << saved;
  EXPECT_EQ(Preferences.BradleyProfileName, "Mars and Venus");
  EXPECT_EQ(brad.ProfilesList()->count(), 3);

  // Loading a profile with garbage: the current one is saved first, the bad values keep
  // their defaults and say so once, the rest is read.
  user.messages.clear();
  const int broken = brad.ProfilesList()->findText("Broken");
  ASSERT_GE(broken, 0);
  brad.ProfilesList()->setCurrentIndex(broken);
  emit brad.ProfilesList()->activated(broken);
  QTest::qWait(20);
  EXPECT_EQ(Preferences.BradleyProfileName, "Broken");
  EXPECT_TRUE(Preferences.Bradley.Invert);
  EXPECT_EQ(Preferences.Bradley.DayOffset, 0);
  EXPECT_EQ(Preferences.Bradley.PlanWeight[obSun], 10) << "the key's default";
  // The confirmation, the north node its default weight needs, the values not read.
  ASSERT_EQ(user.messages.size(), 3) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(user.messages[0].contains("«Broken» Bradley profile?"));
  EXPECT_TRUE(user.messages[1].endsWith("N.Node")) << user.messages[1].toStdString();
  EXPECT_TRUE(user.messages[2].contains("PlanWeight=0 99 x") &&
              user.messages[2].contains("DayOffset=1000"))
      << user.messages[2].toStdString();
  EXPECT_TRUE(brad.StatusBar()->text().startsWith("«Broken» loaded"));
  EXPECT_EQ(brad.windowTitle(), "Bradley index: Broken");

  // The profile in use is written at exit.
  Exit();
  EXPECT_NE(test::ReadAll(Tpl("Broken.brd")).find("DayOffset=0"), std::string::npos);
  EXPECT_NE(test::ReadAll(base_ + "kesper.ini").find("BradleyProfileName=Broken"),
            std::string::npos);
}

// Picking a profile loads what it holds: the profile in use picked again after an edit comes
// back as saved, with a question that says the edit is lost, and its file keeps what was
// saved. Picking another one asks where the edit goes: Yes keeps it in the profile in use,
// No drops it, Cancel loads nothing. Escape closes the window.
TEST_F(GraphicEphemerisTest, APickedProfileComesBackAsSavedAndTheEditGoesWhereTheUserSays) {
  SaveSession("OtherGraphs=010000000\n");
  fs::create_directories(base_ + "TPL");
  WriteAll(Tpl("default.brd"), "[Bradley]\nAspOn=1111100000000000000000\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  TBradleyWindow& brad = *w.BradWin();
  w.Action("tbBradleyPrefs")->trigger();
  ASSERT_TRUE(brad.isVisible());
  auto* invert = brad.findChild<QCheckBox*>("cbBradleyInvert");
  ASSERT_NE(invert, nullptr);
  constexpr int kQuincunx = 5;  // 150 degrees
  const auto setEdit = [&](bool on) {
    if (invert->isChecked() != on) invert->click();
    brad.AspectList()->item(kQuincunx)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    ASSERT_EQ(Preferences.Bradley.Invert, on);
    ASSERT_EQ(Preferences.Bradley.AspOn[kQuincunx], on);
  };
  const auto pick = [&](const QString& name) {
    const int i = brad.ProfilesList()->findText(name);
    ASSERT_GE(i, 0) << name.toStdString();
    brad.ProfilesList()->setCurrentIndex(i);
    emit brad.ProfilesList()->activated(i);
    QTest::qWait(20);
  };
  const auto savedInvert = [&](const std::string& name) {
    return test::ReadAll(Tpl(name + ".brd")).find("Invert=1") != std::string::npos;
  };

  setEdit(true);
  brad.ProfilesList()->setEditText("test1");
  brad.btSaveAsClick();
  ASSERT_TRUE(savedInvert("test1"));
  setEdit(false);
  user.messages.clear();
  user.Answer({mbYes, mbYes});
  pick("test1");
  ASSERT_GE(user.messages.size(), 1) << "the question";
  EXPECT_TRUE(user.messages[0].contains("will be lost")) << user.messages[0].toStdString();
  EXPECT_FALSE(user.Said("save them")) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(savedInvert("test1")) << "the file keeps what was saved";
  EXPECT_TRUE(Preferences.Bradley.Invert) << "and brings it back";
  EXPECT_TRUE(invert->isChecked());
  EXPECT_EQ(brad.AspectList()->item(kQuincunx)->checkState(), Qt::Checked);
  EXPECT_EQ(brad.StatusBar()->text(), "«test1» loaded");

  // Another profile after an edit.
  struct TCase {
    const char* Name;
    TMsgDlgBtn Answer;
    bool KeptInTest1;
    const char* InUse;
  } const cases[] = {
      {"No drops the edit", mbNo, true, "default"},
      {"Cancel loads nothing", mbCancel, true, "test1"},
      {"Yes keeps it in the profile in use", mbYes, false, "default"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (Preferences.BradleyProfileName != "test1") {
      user.Answer({mbYes});
      pick("test1");
    }
    setEdit(true);
    brad.ProfilesList()->setEditText("test1");
    brad.btSaveAsClick();
    setEdit(false);
    user.messages.clear();
    user.Answer({mbYes, c.Answer});
    pick("default");
    ASSERT_EQ(user.messages.size(), 2) << user.messages.join(" | ").toStdString();
    EXPECT_FALSE(user.messages[0].contains("lost"));
    EXPECT_TRUE(user.messages[1].contains("differ from the «test1» Bradley profile"))
        << user.messages[1].toStdString();
    EXPECT_EQ(savedInvert("test1"), c.KeptInTest1);
    EXPECT_EQ(Preferences.BradleyProfileName, c.InUse);
    EXPECT_EQ(brad.ProfilesList()->currentText().toStdString(), c.InUse);
  }

  // A name of blanks is refused, and nothing written.
  user.messages.clear();
  brad.ProfilesList()->setEditText("     ");
  brad.btSaveAsClick();
  QTest::qWait(10);
  EXPECT_TRUE(user.Said("at least 3 characters")) << user.messages.join(" | ").toStdString();
  EXPECT_FALSE(fs::exists(Tpl("     .brd")));

  // Escape closes the window.
  brad.activateWindow();
  QTest::keyClick(&brad, Qt::Key_Escape);
  EXPECT_FALSE(brad.isVisible());
  Exit();
}

}  // namespace
}  // namespace kes

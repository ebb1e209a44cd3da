// The wheel view and the table report views of the program, in this process on the
// offscreen platform: the positions against libswe, the aspect grid, the chart note, hiding
// and showing an object, printing the wheel and the reports to PDF (read back with
// pdftotext and pdfinfo), saving the text and the picture, and bad input: a polar chart, a
// missing phenomena database, no printer, a report folder that cannot be written.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImageReader>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "app/pdf_printer.h"
#include "app/picture_box.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/model/names/interface_tables.h"
#include "core/model/names/sign_tables.h"
#include "core/model/state/display_switches.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "core/store/chart_notes.h"
#include "core/store/sqlite_db.h"
#include "core/ui/printer_setup.h"
#include "platform/map/map_widget.h"
#include "present/controls/vo_date_edit.h"
#include "present/grids/cell_markup.h"
#include "present/grids/vo_string_grid.h"
#include "present/reports/report_view.h"
#include "present/reports/rtf_reader.h"
#include "tests/app/program_fixture.h"
#include "tests/support/pdf_read.h"
#include "tests/support/sample_pictures.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::Shown;
using test::TChartsManagerDriver;
using test::TUser;
using test::WriteAll;

// The text of each page (pdftotext ends every page with a form feed).
QStringList PdfPages(const QString& file) {
  QProcess p;
  p.start("pdftotext", {"-layout", file, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// One word of a PDF page as pdftotext -bbox places it, points from the top left corner.
struct TPdfWord {
  QString Text;
  QRectF Box;
};
struct TPdfPage {
  QSizeF Size;
  std::vector<TPdfWord> Words;
};

std::vector<TPdfPage> PdfWords(const QString& file) {
  QProcess p;
  p.start("pdftotext", {"-bbox", file, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  std::vector<TPdfPage> pages;
  const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
  const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>)re");
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
    if (const auto m = page.match(line); m.hasMatch()) {
      pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
    } else if (const auto w = word.match(line); w.hasMatch() && !pages.empty()) {
      pages.back().Words.push_back(
          {w.captured(5), QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                 QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
    }
  }
  return pages;
}

// The first word of the page with the text, if any.
const TPdfWord* FindWord(const TPdfPage& page, const QString& text) {
  for (const TPdfWord& w : page.Words) {
    if (w.Text == text) return &w;
  }
  return nullptr;
}

// pdfinfo's value of a key ("Pages", "Page size").
QString PdfInfo(const QString& file, const QString& key) {
  QProcess p;
  p.start("pdfinfo", {file});
  EXPECT_TRUE(p.waitForFinished(30000));
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
    if (line.startsWith(key + ":")) return line.mid(key.size() + 1).trimmed();
  }
  return {};
}

// Width greater than height in pdfinfo's "w x h pts".
bool Landscape(const QString& pageSize) {
  const QStringList parts = pageSize.split(' ');
  return parts.size() >= 3 && parts[0].toDouble() > parts[2].toDouble();
}

// The longitude (degrees) in a positions cell "dd <sign glyph> mm", -1 when it is none.
double CellLongitude(const QString& cell) {
  const QString plain = StripTags(cell).trimmed();
  const QRegularExpressionMatch m = QRegularExpression(R"((\d+)\s*(\S)\s*(\d+))").match(plain);
  if (!m.hasMatch()) return -1;
  for (int sign = 1; sign <= 12; ++sign) {
    if (QString::fromStdString(SymbolGlyphText(SignGlyphs[sign])) == m.captured(2)) {
      return (sign - 1) * 30 + m.captured(1).toInt() + m.captured(3).toInt() / 60.0;
    }
  }
  return -1;
}

double ArcMinutes(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d) * 60;
}

class WheelReportsTest : public test::TProgramFixture {
 protected:
  // A work list of sample charts (ordinary places, one polar), each with a record of its
  // own in the chart database; the ini names the first.
  // With group, a fourth entry: the three charts as one three-ring wheel.
  // With manyPoints, Chiron .. the East Point and Lilith are shown as well: 33 points.
  void SaveSampleList(const std::string& ini = "[System]\nActRep=1\nWorkChartListIndex=0\n",
                      bool group = false, bool manyPoints = false) {
    SaveOrbSet();
    struct TSample {
      const char* name;
      double jd;
      double lat, lon;
    };
    const TSample samples[] = {{"Ann", 2451545.0, 51.5, -0.12},
                               {"Ben", 2448000.25, 40.7, -74.0},
                               {"Polar", 2455000.5, 78.2, 15.6}};
    TSqliteDb db;
    ASSERT_EQ(db.Open(base_ + "DAT/events.mdb", "main", "test"), "");
    std::string charts;
    int64_t mid = 0;
    for (const TSample& s : samples) {
      TSqliteStatement insert(db, "INSERT INTO main (name, jd, notes) VALUES (?1, ?2, ?3)", "test");
      insert.Bind(1, TDbValue(std::string(s.name)))
          .Bind(2, TDbValue(s.jd))
          .Bind(3, TDbValue(std::string(s.name) + " note"));
      ASSERT_EQ(insert.Run(), "");
      TAstroChartStatic e = test::StoredEntry(s.name, s.jd);
      e.GeoLat = s.lat;
      e.GeoLon = s.lon;
      e.ChartKey = static_cast<uint16_t>(++mid);
      for (int i = obSun; i <= obPluto; ++i) e.ObjOn[i] = e.ObjShown[i] = 1;
      for (int i = obCusp1; i <= obCusp12; ++i) e.ObjOn[i] = e.ObjShown[i] = 1;
      if (manyPoints) {
        for (int i = obChiron; i <= obEastPoint; ++i) e.ObjOn[i] = e.ObjShown[i] = 1;
        e.ObjOn[obLilith] = e.ObjShown[obLilith] = 1;
      }
      e.Calculated = 0;
      if (group) e.MemberOfGroup = 3;
      charts.append(reinterpret_cast<const char*>(&e), sizeof e);
    }
    if (group) {
      TAstroChartStatic g = test::StoredEntry("Three rings", samples[0].jd);
      g.GroupFlag = 1;
      g.RingCount = 3;
      g.RingMembers[0] = 0;
      g.RingMembers[1] = 1;
      g.RingMembers[2] = 2;
      charts.append(reinterpret_cast<const char*>(&g), sizeof g);
    }
    WriteAll(base_ + "DAT/charts.dat", charts);
    TAspectBlock block{};
    ClearAllGrids(block);
    std::string aspects;
    for (size_t i = 0; i < std::size(samples) + (group ? 1 : 0); ++i) {
      aspects.append(StoredBytes(block));
    }
    WriteAll(base_ + "DAT/aspects.dat", aspects);
    WriteAll(base_ + "kesper.ini", ini);
  }

  void Select(int index) {
    QComboBox* list = Window().WorkChartList();
    list->setCurrentIndex(index);
    Window().cmbWorkChartListClick();
  }

  QString Pdf(const char* name) const {
    return QString::fromStdString(base_) + QString::fromLatin1(name);
  }

  // The printer set-up dialog, answered as acceptDialogs_ says.
  int dialogs_ = 0;
  bool acceptDialogs_ = true;
  TScopedPrintDialogRunner dialog_{[this](QPrinter&) {
    ++dialogs_;
    return acceptDialogs_;
  }};
};

TEST_F(WheelReportsTest, ThePositionsOfEverySampleChartAgreeWithLibswe) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE(index);
    Select(index);
    ASSERT_EQ(ViewCharts.size(), 1u);
    const double jd = WorkList[index].JD;
    const TVOStringGrid& grid = *w.SGrid();
    for (int body = obSun; body <= obPluto; ++body) {
      SCOPED_TRACE(body);
      const int swe = body == obSun ? SE_SUN : body == obMoon ? SE_MOON : SE_MERCURY + body - 3;
      double x[6];
      char err[256];
      ASSERT_GE(swe_calc_ut(jd, swe, SEFLG_SWIEPH, x, err), 0) << err;
      const double shown = CellLongitude(grid.Cells(1, body));
      ASSERT_GE(shown, 0) << grid.Cells(1, body).toStdString();
      // Rounded to whole minutes.
      EXPECT_LE(ArcMinutes(shown, x[0]), 0.5 + 1e-6) << shown << " " << x[0];
    }
    // The Ascendant of the chart's place, from libswe's houses.
    double cusps[13], ascmc[10];
    ASSERT_GE(swe_houses(jd, WorkList[index].GeoLat, WorkList[index].GeoLon, 'P', cusps, ascmc), 0);
    // numeron computes the houses itself: within two arc-seconds of libswe beyond rounding.
    EXPECT_LE(ArcMinutes(CellLongitude(grid.Cells(1, obAsc)), ascmc[0]), 0.5 + 2.0 / 60);

    EXPECT_GT(w.AspGrid()->RowCount(), 2) << "the aspect grid of the shown points";
    QCoreApplication::processEvents();  // the summary follows the wheel's paint
    EXPECT_TRUE(w.WP()->toPlainText().contains("chart", Qt::CaseInsensitive));
    EXPECT_TRUE(w.WP()->toPlainText().startsWith(index == 0 ? "Ann" : "Ben"));
    EXPECT_FALSE(w.Img()->Picture().isNull());
  }
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// libswe's geocentric longitude of a body at a Julian day UT, degrees.
double SweLongitude(double jd, int body) {
  double x[6];
  char err[256];
  EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH, x, err), 0) << err;
  return x[0];
}

TEST_F(WheelReportsTest, ATransitIsCastAtItsDateAloneAndAsTheOuterRingOfABiWheel) {
  SaveSampleList();
  TUser user({mbYes});
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  constexpr double kTransit = 2460676.75;  // 1 January 2025 06:00 UT
  // Ann's record: a natal and a transit entry, then the two ticked as one bi-wheel.
  TChartsManagerDriver manager([&](QWidget& form) {
    auto* type = form.findChild<QComboBox*>(QStringLiteral("cmbChartType"));
    auto* add = form.findChild<QPushButton*>(QStringLiteral("btAddToWorkList"));
    type->setCurrentIndex(ckNatal);
    add->click();
    type->setCurrentIndex(ckTransit);
    auto* date = form.findChild<TvoDateEdit*>(QStringLiteral("deDefPgsDate"));
    date->SetValue(kTransit - date->StartJD());
    add->click();
    auto* list = form.findChild<QListWidget*>(QStringLiteral("WorkList"));
    list->item(3)->setCheckState(Qt::Checked);
    list->item(4)->setCheckState(Qt::Checked);
    form.findChild<QAction*>(QStringLiteral("miExit"))->trigger();
  });
  w.miEditCurChartClick();
  ASSERT_EQ(manager.openings, 1);
  ASSERT_EQ(WorkList.size(), 6u) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(StaticText(WorkList[4].ChartName), "Ann: Transit");
  EXPECT_EQ(StaticText(WorkList[5].ChartName), "Ann: Natal + Ann: Transit");

  // The bi-wheel: the natal ring at the birth, the transit ring at its date.
  EXPECT_EQ(Preferences.WorkChartListIndex, 5);
  ASSERT_EQ(ViewCharts.size(), 2u);
  for (const auto& [ring, jd] : {std::pair{0, 2451545.0}, std::pair{1, kTransit}}) {
    SCOPED_TRACE(ring);
    for (const int body : {obSun, obMoon, obMars}) {
      const int swe = body == obSun ? SE_SUN : body == obMoon ? SE_MOON : SE_MARS;
      EXPECT_LE(ArcMinutes(ViewCharts[ring].ObjLon[body], SweLongitude(jd, swe)), 0.1) << body;
    }
  }

  // The transit alone: the same sky, and its date in the date edit (zone 0, no summer time).
  Select(4);
  ASSERT_EQ(ViewCharts.size(), 1u);
  EXPECT_LE(ArcMinutes(ViewCharts[0].ObjLon[obMoon], SweLongitude(kTransit, SE_MOON)), 0.1);
  auto* dateEdit = static_cast<TvoDateEdit*>(w.Control("NatDateEdit"));
  EXPECT_NEAR(dateEdit->Value() + dateEdit->StartJD(), kTransit, 1.0 / 86400);
  Select(3);
  EXPECT_NEAR(dateEdit->Value() + dateEdit->StartJD(), 2451545.0, 1.0 / 86400);
}

TEST_F(WheelReportsTest, TheNoteFollowsTheSelectionAndAnEmptiedNoteIsStored) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  EXPECT_EQ(w.NoteMemo()->toPlainText(), "Ann note");
  EXPECT_FALSE(w.NoteChanged());
  w.NoteMemo()->setPlainText("Ann's new note");
  EXPECT_TRUE(w.NoteChanged());
  Select(1);
  EXPECT_EQ(w.NoteMemo()->toPlainText(), "Ben note");
  std::string note;
  ASSERT_EQ(LoadChartNote(ChartDbFile, 1, note), "");
  EXPECT_EQ(note, "Ann's new note");

  w.NoteMemo()->clear();  // the user empties Ben's note
  Select(0);
  ASSERT_EQ(LoadChartNote(ChartDbFile, 2, note), "");
  EXPECT_EQ(note, "") << "an emptied note is stored, not brought back";
  EXPECT_EQ(w.NoteMemo()->toPlainText(), "Ann's new note");

  // The close stores an edited note of the wheel view.
  w.NoteMemo()->setPlainText("at close");
  Exit();
  TSqliteDb db;
  ASSERT_EQ(db.Open(base_ + "DAT/events.mdb", "main", "test"), "");
  TSqliteStatement q(db, "SELECT notes FROM main WHERE MID=1", "test");
  ASSERT_EQ(q.Step(), TSqliteStatement::TStep::row);
  EXPECT_EQ(q.ColumnText(0), "at close");
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// "Save chart data" stores the note; edited again afterwards, the close stores the new text.
TEST_F(WheelReportsTest, ANoteEditedAfterItWasSavedIsStoredAtTheClose) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.NoteMemo()->setPlainText("first");
  w.tbSaveChartDataClick();
  std::string note;
  ASSERT_EQ(LoadChartNote(ChartDbFile, 1, note), "");
  EXPECT_EQ(note, "first");
  EXPECT_FALSE(w.NoteChanged());
  w.NoteMemo()->setPlainText("second");
  EXPECT_TRUE(w.NoteChanged());
  Exit();
  TSqliteDb db;
  ASSERT_EQ(db.Open(base_ + "DAT/events.mdb", "main", "test"), "");
  TSqliteStatement q(db, "SELECT notes FROM main WHERE MID=1", "test");
  ASSERT_EQ(q.Step(), TSqliteStatement::TStep::row);
  EXPECT_EQ(q.ColumnText(0), "second");
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// The wheel shows the Preferences' visible planets (here the Sun to Pluto and the cusps): a
// click hides or shows the object in that list, and in the entry.
TEST_F(WheelReportsTest, AClickOnAPositionHidesItAndAnObjectThatWasOffIsCast) {
  SaveSampleList("[System]\nActRep=1\nWorkChartListIndex=0\nNatalPlanetVis_0=0" +
                 std::string(10, '1') + std::string(10, '0') + std::string(12, '1') + "\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(WorkList[0].ObjShown[obMars], 1);
  const TObjectArray<bool>& visible = ChartTypeAttributes[0][ckNatal].PlanetVis;
  w.ToggleObjectShown(obMars);
  EXPECT_EQ(WorkList[0].ObjShown[obMars], 0);
  EXPECT_FALSE(visible[obMars]);
  EXPECT_EQ(ViewCharts[0].ObjShown[obMars], 0) << "the wheel drawn without it";
  EXPECT_EQ(WorkList[0].ObjOn[obMars], 1) << "hidden, still computed";
  w.ToggleObjectShown(obMars);
  EXPECT_EQ(WorkList[0].ObjShown[obMars], 1);
  EXPECT_TRUE(visible[obMars]);
  EXPECT_EQ(ViewCharts[0].ObjShown[obMars], 1);

  // Chiron is off in the samples: shown, it is switched on and the chart cast again.
  ASSERT_EQ(WorkList[0].ObjOn[obChiron], 0);
  w.ToggleObjectShown(obChiron);
  EXPECT_EQ(WorkList[0].ObjOn[obChiron], 1);
  EXPECT_EQ(WorkList[0].Calculated, 1);
  double x[6];
  char err[256];
  ASSERT_GE(swe_calc_ut(WorkList[0].JD, SE_CHIRON, SEFLG_SWIEPH, x, err), 0) << err;
  EXPECT_LE(ArcMinutes(CellLongitude(w.SGrid()->Cells(1, obChiron)), x[0]), 0.5 + 1e-6);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// libswe's Sun at the maximum of the last solar eclipse before jd (UT), degrees.
double SweSunAtLastEclipse(double jd) {
  double tret[10];
  char err[256];
  EXPECT_GE(swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, 1, err), 0) << err;
  return SweLongitude(tret[0], SE_SUN);
}

// The prenatal eclipse switched on from the tool bar ("Ecl") shows in the wheel as object 71
// at the Sun of the last solar eclipse before the chart (libswe's), with its aspects in the
// entry's grids and in the aspect table; switched off, it is gone again.
TEST_F(WheelReportsTest, ThePrenatalEclipseSwitchedOnIsInTheWheelAndItsAspects) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_FALSE(ShowPrenatEcl);
  const int columns = w.AspGrid()->ColCount();
  w.Action("tbEclipse")->trigger();
  ASSERT_TRUE(ShowPrenatEcl);
  ASSERT_EQ(ViewCharts.size(), 1u);
  const TAstroChart& chart = ViewCharts[0];
  EXPECT_TRUE(IsObjOn(chart, obMeanLilith));
  EXPECT_TRUE(IsObjShown(chart, obMeanLilith));
  const double eclipseSun = SweSunAtLastEclipse(WorkList[0].JD);
  EXPECT_NEAR(chart.ObjLon[obMeanLilith], eclipseSun, 1e-6);
  EXPECT_EQ(chart.ObjSign[obMeanLilith], static_cast<int>(eclipseSun / 30) + 1);
  // The Sun and the eclipse in the entry's grid, one chart: the pair is held once.
  const TAspectGrid& grid = WorkAspectBlock(0).Grids[0];
  const double separation =
      std::max(grid.Separation[obSun][obMeanLilith], grid.Separation[obMeanLilith][obSun]);
  const double arc = std::fabs(std::remainder(chart.ObjLon[obSun] - eclipseSun, 360.0));
  EXPECT_NEAR(separation, arc, 1e-9);
  EXPECT_EQ(w.AspGrid()->ColCount(), columns + 1) << "one more shown point";

  w.Action("tbEclipse")->trigger();
  EXPECT_FALSE(IsObjShown(ViewCharts[0], obMeanLilith));
  EXPECT_EQ(w.AspGrid()->ColCount(), columns);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

TEST_F(WheelReportsTest, TheWheelPrintsWithItsTablesAndTheSettingsComeBack) {
  SaveSampleList();
  TUser user;
  const TPdfFilePrinter pdf(Pdf("wheel.pdf"), /*grey=*/true);
  const TScopedPrinterList printers(pdf);
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  EXPECT_TRUE(w.Action("tbPrint")->isEnabled());
  EXPECT_TRUE(w.Action("miPrintGraphics")->isEnabled());
  Preferences.ColPatt = 1;
  WheelPrintOptions = 7;
  Preferences.ShowPrinterSetup = true;
  acceptDialogs_ = false;
  w.miPrintGraphicsClick();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_FALSE(fs::exists(Pdf("wheel.pdf").toStdString())) << "a cancelled set-up prints nothing";
  acceptDialogs_ = true;
  w.miPrintGraphicsClick();
  EXPECT_EQ(dialogs_, 2);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(PdfInfo(Pdf("wheel.pdf"), "Pages"), "1");
  const QStringList pages = PdfPages(Pdf("wheel.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("Positions")) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains("Aspects")) << pages[0].toStdString();
  EXPECT_EQ(Preferences.ColPatt, 1) << "a grey printer prints without colours, for that print";
  EXPECT_EQ(WheelPrintOptions, 7);
  EXPECT_GE(w.PrintGap(), 10);
  EXPECT_FALSE(w.WP()->toPlainText().isEmpty());
}

TEST_F(WheelReportsTest, ThePrintOptionsChooseTheBlocksAndThreeRingsPrintTheWheelAlone) {
  SaveSampleList("[System]\nActRep=1\nWorkChartListIndex=0\nShowPrinterSetup=0\n", true);
  TUser user;
  const TPdfFilePrinter pdf(Pdf("blocks.pdf"), false);
  const TScopedPrinterList printers(pdf);
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  const struct {
    int entry;
    uint16_t options;
    bool wheel, positions, aspects;
  } cases[] = {{0, 1, true, false, false}, {0, 2, false, true, false}, {0, 3, true, true, false},
               {0, 4, false, false, true}, {0, 0, true, true, true},   {0, 7, true, true, true},
               {3, 7, true, false, false}, {3, 2, true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + " " + std::to_string(c.options));
    Select(c.entry);
    ASSERT_EQ(ViewCharts.size(), c.entry == 3 ? 3u : 1u);
    WheelPrintOptions = c.options;
    fs::remove(Pdf("blocks.pdf").toStdString());
    w.miPrintGraphicsClick();
    const QStringList pages = PdfPages(Pdf("blocks.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].contains("Positions"), c.positions) << pages[0].toStdString();
    EXPECT_EQ(pages[0].contains("Aspects"), c.aspects) << pages[0].toStdString();
    // The wheel's header names its chart.
    EXPECT_EQ(pages[0].contains(c.entry == 3 ? "Ben" : "Ann"), c.wheel) << pages[0].toStdString();
    EXPECT_EQ(WheelPrintOptions, c.options) << "the setting stays";
  }
}

// Each block of the printed wheel page holds what its title says, and every word lies
// within the printable rectangle the printer settings give.
TEST_F(WheelReportsTest, EachPrintedBlockHoldsWhatItsTitleSaysWithinTheMargins) {
  SaveSampleList("[System]\nActRep=1\nWorkChartListIndex=0\nShowPrinterSetup=0\n");
  TUser user;
  const TPdfFilePrinter pdf(Pdf("blocks.pdf"), false);
  const TScopedPrinterList printers(pdf);
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  const QRegularExpression decimal(R"(^\d+\.\d$)");  // an orb or a separation of the aspects
  const struct {
    uint16_t options;
    bool positions, aspects;
  } cases[] = {{1, false, false}, {2, true, false}, {3, true, false},
               {4, false, true},  {7, true, true},  {0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    WheelPrintOptions = c.options;
    fs::remove(Pdf("blocks.pdf").toStdString());
    w.miPrintGraphicsClick();
    const std::vector<TPdfPage> pages = PdfWords(Pdf("blocks.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    const TPdfPage& page = pages[0];
    // The printable rectangle counts from the physical offsets, printer pixels.
    const double toPoints = 72.0 / PrinterPrefs.Dpi;
    const TRect& r = PrinterPrefs.PrintableRect;
    const QRectF printable(QPointF((r.Left + PrinterPrefs.PhysOffsetX) * toPoints,
                                   (r.Top + PrinterPrefs.PhysOffsetY) * toPoints),
                           QPointF((r.Right + PrinterPrefs.PhysOffsetX) * toPoints,
                                   (r.Bottom + PrinterPrefs.PhysOffsetY) * toPoints));
    ASSERT_TRUE(QRectF(QPointF(), page.Size).contains(printable));
    for (const TPdfWord& word : page.Words) {
      EXPECT_TRUE(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.Box))
          << word.Text.toStdString() << " at " << word.Box.left() << "," << word.Box.top() << " - "
          << word.Box.right() << "," << word.Box.bottom();
    }

    const TPdfWord* positions = FindWord(page, "Positions");
    const TPdfWord* aspects = FindWord(page, "Aspects");
    ASSERT_EQ(positions != nullptr, c.positions);
    ASSERT_EQ(aspects != nullptr, c.aspects);
    if (positions) {
      // The column headings right under the title.
      const TPdfWord* lon = FindWord(page, "Lon");
      ASSERT_NE(lon, nullptr);
      EXPECT_GT(lon->Box.top(), positions->Box.bottom() - 1);
      EXPECT_LT(lon->Box.top(), positions->Box.bottom() + positions->Box.height());
    }
    if (aspects) {
      int numbers = 0;
      for (const TPdfWord& word : page.Words) {
        if (word.Box.top() < aspects->Box.bottom()) continue;
        EXPECT_NE(word.Text, "Lon") << "no positions under \"Aspects\"";
        EXPECT_NE(word.Text, "Lat");
        if (decimal.match(word.Text).hasMatch()) ++numbers;
      }
      EXPECT_GT(numbers, 20) << "the orbs and separations of the aspects";
    }
  }
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// The rightmost column of a page's picture that holds ink (anything darker than light grey),
// -1 for a blank page.
int RightmostInk(const QImage& page) {
  for (int x = page.width() - 1; x >= 0; --x) {
    for (int y = 0; y < page.height(); ++y) {
      if (qGray(page.pixel(x, y)) < 200) return x;
    }
  }
  return -1;
}

// Tables with 33 shown points on one page: the aspect table, alone and under the wheel, and
// the chart summary of the text view with seconds in its largest font: every word and every
// stroke of the printed tables stays within the printable area (no cut last columns).
TEST_F(WheelReportsTest, WideTablesOfManyPointsPrintWholeWithinThePage) {
  // The 33 points are the wheel's visible planets: the Sun to the cusps, and Lilith.
  std::string visible(kObjectCount, '0');
  for (int i = obSun; i <= obCusp12; ++i) visible[static_cast<size_t>(i)] = '1';
  visible[obLilith] = '1';
  SaveSampleList("[System]\nActRep=1\nWorkChartListIndex=0\nShowPrinterSetup=0\nNatalPlanetVis_0=" +
                     visible + "\n",
                 false, /*manyPoints=*/true);
  TUser user;
  const TPdfFilePrinter pdf(Pdf("wide.pdf"), false);
  const TScopedPrinterList printers(pdf);
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  const QRegularExpression decimal(R"(^\d+\.\d$)");  // an orb or a separation
  const int dpi = 72;                                // one picture pixel a PDF point
  for (const uint16_t options : {4, 7}) {
    SCOPED_TRACE(options);
    WheelPrintOptions = options;
    fs::remove(Pdf("wide.pdf").toStdString());
    w.miPrintGraphicsClick();
    const std::vector<TPdfPage> pages = PdfWords(Pdf("wide.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    const double toPoints = 72.0 / PrinterPrefs.Dpi;
    const TRect& r = PrinterPrefs.PrintableRect;
    const double printableRight = (r.Right + PrinterPrefs.PhysOffsetX) * toPoints;
    int numbers = 0;
    double rightmostWord = 0;
    for (const TPdfWord& word : pages[0].Words) {
      EXPECT_LE(word.Box.right(), printableRight + 0.5) << word.Text.toStdString();
      if (decimal.match(word.Text).hasMatch()) ++numbers;
      rightmostWord = std::max(rightmostWord, word.Box.right());
    }
    // 33 points: 528 pairs, each an aspect's orb or a separation.
    EXPECT_GT(numbers, 400);
    const QImage picture =
        test::PdfPicture(Pdf("wide.pdf"), Pdf(options == 4 ? "wide_aspects" : "wide_all"), dpi);
    ASSERT_FALSE(picture.isNull());
    picture.save(test::SampleFile(options == 4 ? "wheel_print_wide_aspects.png"
                                               : "wheel_print_wide_all.png"));
    const int ink = RightmostInk(picture);
    EXPECT_GT(ink, 0);
    EXPECT_LE(ink, printableRight + 1) << "the table's frame within the printable area";
    EXPECT_GE(ink, rightmostWord - 1) << "the last column's words inside the frame";
  }

  // The chart summary in the largest table font, with seconds and a retrograde planet.
  Preferences.WheelTablesFontSize = 4;
  Preferences.WheelTablesShowSeconds = true;
  ActRep = vmWheel;
  w.RefreshMode(TViewTarget::Screen, nullptr, true);
  fs::remove(Pdf("wide.pdf").toStdString());
  w.miPrintTextClick();
  const std::vector<TPdfPage> pages = PdfWords(Pdf("wide.pdf"));
  ASSERT_FALSE(pages.empty());
  const TReportPage& page = w.WP()->Page();
  const double bodyRight = pages[0].Size.width() - page.RightMargin / 20.0;
  const TPdfWord* sum = FindWord(pages[0], "Sum");
  ASSERT_NE(sum, nullptr) << "the summary's last heading";
  for (const TPdfWord& word : pages[0].Words) {
    EXPECT_LE(word.Box.right(), bodyRight + 0.5) << word.Text.toStdString();
  }
  const QImage picture = test::PdfPicture(Pdf("wide.pdf"), Pdf("wide_text"), dpi);
  ASSERT_FALSE(picture.isNull());
  picture.save(test::SampleFile("wheel_print_wide_summary.png"));
  EXPECT_LE(RightmostInk(picture), bodyRight + 1) << "the summary's frame within the margins";
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// What the screen shows of a string grid: its cells, shape and scroll bars.
QStringList GridState(const TVOStringGrid& grid) {
  QStringList state = {QString("%1x%2 fixed %3,%4 scroll %5")
                           .arg(grid.ColCount())
                           .arg(grid.RowCount())
                           .arg(grid.FixedCols())
                           .arg(grid.FixedRows())
                           .arg(grid.ScrollBars())};
  for (int r = 0; r < grid.RowCount(); ++r) {
    for (int c = 0; c < grid.ColCount(); ++c) {
      state << QString("%1,%2 %3 w%4").arg(c).arg(r).arg(grid.Cells(c, r)).arg(grid.ColWidths(c));
    }
  }
  return state;
}

// The print builds its tables from the view's charts: the screen's grids are neither borrowed
// nor built again (a mark put into each stays), and the view's charts keep their colour set
// and style, whatever the printer's are.
TEST_F(WheelReportsTest, PrintingLeavesTheScreensGridsAndChartsAsTheyWere) {
  SaveSampleList("[System]\nActRep=1\nWorkChartListIndex=0\nShowPrinterSetup=0\n");
  TUser user;
  const TPdfFilePrinter pdf(Pdf("screen.pdf"), /*grey=*/true);
  const TScopedPrinterList printers(pdf);
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(ViewCharts.size(), 1u);
  const uint8_t palette = ViewCharts[0].Palette;
  const uint8_t style = ViewCharts[0].ChartStyle;
  Preferences.ChartStyle = style == 1 ? 0 : 1;  // the printed style, not the chart's
  w.SGrid()->SetCells(0, 0, "<b>mark");
  w.AspGrid()->SetCells(0, 0, "<b>mark");
  const QStringList positions = GridState(*w.SGrid());
  const QStringList aspects = GridState(*w.AspGrid());
  const QString text = w.WP()->toPlainText();
  for (const uint16_t options : {7, 4, 2}) {
    SCOPED_TRACE(options);
    WheelPrintOptions = options;
    fs::remove(Pdf("screen.pdf").toStdString());
    w.miPrintGraphicsClick();
    ASSERT_EQ(PdfPages(Pdf("screen.pdf")).size(), 1);
    EXPECT_EQ(GridState(*w.SGrid()), positions);
    EXPECT_EQ(GridState(*w.AspGrid()), aspects);
    EXPECT_EQ(ViewCharts[0].Palette, palette);
    EXPECT_EQ(ViewCharts[0].ChartStyle, style);
    EXPECT_EQ(w.WP()->toPlainText(), text);
  }
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// The text view prints on the printer's paper, as the wheel does, with every word within the
// page's margins; saved as RTF, its tables are no wider than the page between the margins.
TEST_F(WheelReportsTest, TheTextPrintsAndSavesWithinThePrintersPaperAndMargins) {
  SaveSampleList("[System]\nActRep=1\nWorkChartListIndex=0\nShowPrinterSetup=0\n");
  TUser user;
  const TPdfFilePrinter pdf(Pdf("text.pdf"), false);
  const TScopedPrinterList printers(pdf);
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  for (const uint8_t mode : {vmWheel, vmVoidMoon}) {
    SCOPED_TRACE(int{mode});
    ActRep = mode;
    w.RefreshMode(TViewTarget::Screen, nullptr, true);
    fs::remove(Pdf("text.pdf").toStdString());
    w.miPrintTextClick();
    const std::vector<TPdfPage> pages = PdfWords(Pdf("text.pdf"));
    ASSERT_FALSE(pages.empty());
    const TReportPage& page = w.WP()->Page();
    for (const TPdfPage& p : pages) {
      EXPECT_NEAR(p.Size.width(), 595, 1) << "A4, the printer's paper";
      EXPECT_NEAR(p.Size.height(), 842, 1);
      const QRectF body(QPointF(page.LeftMargin / 20.0, 0),
                        QPointF(p.Size.width() - page.RightMargin / 20.0, p.Size.height()));
      for (const TPdfWord& word : p.Words) {
        EXPECT_TRUE(body.adjusted(-0.5, 0, 0.5, 0).contains(word.Box))
            << word.Text.toStdString() << " at " << word.Box.left() << " - " << word.Box.right();
      }
    }
    if (mode == vmWheel) {
      EXPECT_NE(FindWord(pages[0], "Sum"), nullptr);
    }

    // Saved: every table's right edge (\cellx, twips from the left margin) within the page.
    w.tbSaveTextClick();
    const std::string rtf = ReadAll(RepDir + std::string(ViewModeFileNames[mode]) + ".rtf");
    const QRegularExpression cellx(R"(\\cellx(\d+))");
    int widest = 0;
    for (auto it = cellx.globalMatch(QString::fromStdString(rtf)); it.hasNext();) {
      widest = std::max(widest, it.next().captured(1).toInt());
    }
    EXPECT_GT(widest, 0);
    EXPECT_LE(widest, page.PageWidth - page.LeftMargin - page.RightMargin);
  }
}

TEST_F(WheelReportsTest, EveryReportPrintsItsPagesWithHeaderAndFooter) {
  SaveSampleList(
      "[System]\nActRep=1\nWorkChartListIndex=0\n[Tables]\nMTHYea=2024\nMTHMon=3\n"
      "MTHNumPer=2\nVOCYea=2024\nVOCMon=3\nVOCNumPer=2\nPheYea=2024\nPheMon=3\n"
      "PheNumPer=2\n");
  TUser user;
  const struct {
    uint8_t mode;
    const char* file;
    const char* text;
    bool landscape;
  } cases[] = {{vmVoidMoon, "voc.pdf", "Void", false},
               {vmMoonHouses, "mth.pdf", "House", false},
               {vmFertility, "fert.pdf", "Mon", true},
               {vmPhenomena, "phe.pdf", "Sun", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const TPdfFilePrinter pdf(Pdf(c.file), false);
    const TScopedPrinterList printers(pdf);
    if (!program_) {
      ASSERT_TRUE(Start());
    }
    TfrmMain& w = Window();
    ActRep = c.mode;
    w.RefreshMode(TViewTarget::Screen, nullptr, true);
    ASSERT_EQ(ActRep, c.mode);
    EXPECT_TRUE(w.PrintTextTarget());
    EXPECT_FALSE(w.Action("miPrintGraphics")->isEnabled()) << "no picture in this view";
    EXPECT_EQ(w.ReportFrame().Landscape, c.landscape);
    w.tbPrintClick();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
    const QStringList pages = PdfPages(Pdf(c.file));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(PdfInfo(Pdf(c.file), "Pages").toInt(), pages.size());
    EXPECT_EQ(Landscape(PdfInfo(Pdf(c.file), "Page size")), c.landscape);
    for (int n = 1; n <= pages.size(); ++n) {
      const QString& page = pages[n - 1];
      EXPECT_TRUE(page.contains(QRegularExpression("Page " + QString::number(n) + "\\b")))
          << n << page.toStdString();
      EXPECT_TRUE(page.contains("Produced by")) << n;
    }
    EXPECT_TRUE(pages.join("").contains(c.text)) << pages.join("").left(2000).toStdString();
  }
}

// In each view every print, save and palette command that is enabled acts: Save graphics
// saves the picture shown through its dialog, a print puts text beyond the page frame or a
// picture on paper, the palette changes what the view shows. One with nothing to act on in
// the view is disabled there (the wedding planner and the monthly forecast show an empty
// framed page; a saved mode 0 shows nothing). No view opens with a word selected.
TEST_F(WheelReportsTest, EveryEnabledPrintSaveOrPaletteCommandActsInItsView) {
  SaveSampleList(
      "[System]\nActRep=1\nWorkChartListIndex=0\nShowPrinterSetup=0\nGraphSaveFmt=1\n"
      "ShowFileSaved=0\n[Tables]\nMTHYea=2024\nMTHMon=3\nMTHNumPer=1\nVOCYea=2024\n"
      "VOCMon=3\nVOCNumPer=1\nPheYea=2024\nPheMon=3\nPheNumPer=1\n[Eclipses]\nYS=2024\n"
      "YE=2024\n");
  TUser user;
  const TPdfFilePrinter pdf(Pdf("acts.pdf"));
  const TScopedPrinterList printers(pdf);
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  SavedRepPath = base_ + "pictures/";
  SavedRepName = "view";
  fs::create_directories(SavedRepPath);
  const std::string picture = SavedRepPath + "view.bmp";

  // A text print (framed by the page number and the credit line) with text of its own, or a
  // picture with ink on its first page.
  const auto printed = [&](const char* command) {
    fs::remove(Pdf("acts.pdf").toStdString());
    w.Action(command)->trigger();
    QString text = PdfPages(Pdf("acts.pdf")).join("\n");
    if (text.contains("Produced by")) {
      text.remove(QRegularExpression("Page \\d+")).remove(QRegularExpression("Produced by[^\n]*"));
      return !text.trimmed().isEmpty();
    }
    const QImage page = test::PdfPicture(Pdf("acts.pdf"), Pdf("acts"), 30);
    int ink = 0;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) ink += page.pixel(x, y) != qRgb(255, 255, 255);
    }
    return ink > 100;
  };
  const auto usable = [&w](const char* name) {
    const QAction* a = w.Action(name);
    return a->isEnabled() && a->isVisible();
  };
  const struct {
    uint8_t mode;
    std::vector<const char*> enabled;  // what the view surely offers
  } views[] = {
      {vmWheel, {"tbSaveGraph", "tbPrint", "miPrintGraphics", "miPrintText", "tbPalette"}},
      {vmGraphicEphemeris, {"tbSaveGraph", "tbPrint", "miPrintGraphics", "tbPalette"}},
      {vmVoidMoon, {"tbPrint", "miPrintText"}},
      {vmEclipse, {"tbSaveGraph", "tbPrint", "miPrintGraphics", "miPrintText"}},
      {vmMoonHouses, {"tbPrint", "miPrintText"}},
      {vmWeddingPlanner, {}},
      {vmMonthlyForecast, {}},
      {vmFertility, {"tbPrint", "miPrintText"}},
      {vmPhenomena, {"tbPrint", "miPrintText"}},
      {vmNone, {}},
  };
  for (const auto& v : views) {
    SCOPED_TRACE(testing::Message() << "mode " << int(v.mode));
    ActRep = v.mode;
    w.RefreshMode(TViewTarget::Screen, nullptr, true);
    QCoreApplication::processEvents();
    for (const char* name : v.enabled) EXPECT_TRUE(usable(name)) << name;
    EXPECT_FALSE(w.WP()->textCursor().hasSelection()) << "the view opens with nothing selected";
    if (usable("tbSaveGraph")) {
      fs::remove(picture);
      EXPECT_TRUE(w.Img()->isVisible() || w.Glb()->isVisible()) << "Save graphics: a picture shown";
      EXPECT_TRUE(test::SaveGraphicsThroughTheDialog(w)) << "Save graphics: its dialog";
      EXPECT_FALSE(QImage(QString::fromStdString(picture)).isNull()) << "Save graphics: a picture";
    }
    for (const char* print : {"miPrintGraphics", "miPrintText", "tbPrint"}) {
      if (usable(print)) {
        EXPECT_TRUE(printed(print)) << print << " prints something";
      }
    }
    if (usable("tbPalette")) {
      const QImage before = w.grab().toImage();
      w.Action("tbPalette")->trigger();
      QCoreApplication::processEvents();
      EXPECT_NE(w.grab().toImage(), before) << "the palette changes the view";
      for (int i = 0; i < 2; ++i) w.Action("tbPalette")->trigger();  // back to the first
    }
  }
}

TEST_F(WheelReportsTest, TheTextIsSavedAsRtfAndAFailedSaveSaysSo) {
  SaveSampleList("[System]\nActRep=9\nWorkChartListIndex=1\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(ActRep, vmMoonHouses);
  w.tbSaveTextClick();
  const std::string file = base_ + "rep/Moon in houses.rtf";
  ASSERT_EQ(user.messages, QStringList{QString::fromStdString("Text saved as " + file)});
  QTextDocument back;
  EXPECT_EQ(ReadRTF(ReadAll(file), back), "");
  EXPECT_EQ(back.toPlainText().simplified(), w.WP()->toPlainText().simplified());

  // With "File saved" unticked the text is saved without a box, as a picture is.
  fs::remove(file);
  user.messages.clear();
  ShowFileSaved = false;
  w.tbSaveTextClick();
  ShowFileSaved = true;
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(fs::is_regular_file(file));

  // A folder in the file's place: the old state stays and the user is told.
  fs::remove(file);
  fs::create_directories(file + "/x");
  user.messages.clear();
  w.tbSaveTextClick();
  ASSERT_EQ(user.messages.size(), 1);
  EXPECT_TRUE(user.messages[0].startsWith("The text could not be saved as"))
      << user.messages[0].toStdString();
  EXPECT_TRUE(fs::is_directory(file + "/x"));
}

TEST_F(WheelReportsTest, ThePictureIsSavedAsTheFormatSettingSays) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  SavedRepPath = base_ + "pictures/";
  fs::create_directories(SavedRepPath);
  for (const auto& [format, ext] : {std::pair{0, ".gif"}, std::pair{1, ".bmp"}}) {
    SavedRepName = "wheel.gif";
    Preferences.GraphSaveFmt = format;
    ASSERT_TRUE(test::SaveGraphicsThroughTheDialog(w));
    QImageReader reader(QString::fromStdString(SavedRepPath + "wheel" + ext));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << ext << " " << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), w.Img()->Picture().size());
  }
}

TEST_F(WheelReportsTest, BadInputGivesAClearMessageAndAUsableWindow) {
  SaveSampleList();
  fs::remove(base_ + "SYS/transit.mdb");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  EXPECT_FALSE(w.Action("tbPrint")->isEnabled()) << "no printer on this system";

  // The polar chart: the wheel is drawn; the Moon through the houses says why there is no
  // report.
  Select(2);
  EXPECT_FALSE(w.Img()->Picture().isNull());
  user.messages.clear();
  w.SetViewMode(vmMoonHouses, nullptr);
  EXPECT_EQ(ActRep, vmMoonHouses);
  ASSERT_EQ(user.messages.size(), 1);
  EXPECT_TRUE(user.messages[0].contains("polar circle")) << user.messages[0].toStdString();

  // The phenomena without their database: one line that says so.
  ActRep = vmPhenomena;
  w.RefreshMode(TViewTarget::Screen, nullptr, true);
  EXPECT_TRUE(w.WP()->toPlainText().contains("transit.mdb")) << w.WP()->toPlainText().toStdString();

  // Print without a printer: said, nothing else happens.
  user.messages.clear();
  w.tbPrintClick();
  ASSERT_EQ(user.messages.size(), 1);
  EXPECT_TRUE(user.messages[0].contains("printer")) << user.messages[0].toStdString();

  w.Action("mnWheel")->trigger();
  EXPECT_EQ(ActRep, vmWheel);
  EXPECT_FALSE(w.Img()->Picture().isNull());
}

TEST_F(WheelReportsTest, ATableViewCastsTheEntrySelectedLastWithItsOwnPlace) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.SetViewMode(vmMoonHouses, nullptr);
  ASSERT_EQ(ViewCharts.size(), 1u);
  EXPECT_EQ(ViewCharts[0].GeoLat, double{WorkList[0].GeoLat});  // packed: by value
  w.Action("mnWheel")->trigger();
  Select(1);
  w.SetViewMode(vmMoonHouses, nullptr);
  ASSERT_EQ(ViewCharts.size(), 1u);
  EXPECT_EQ(ViewCharts[0].JD, double{WorkList[1].JD});
  EXPECT_EQ(ViewCharts[0].GeoLat, double{WorkList[1].GeoLat})
      << "the new entry's place, not the old";
  EXPECT_TRUE(w.WP()->toPlainText().contains("Ben"));
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();

  // A progression's own cusps are the houses listed, and the title names them so.
  w.Action("mnWheel")->trigger();
  WorkList[1].ChartKind = ckProgDayYear;
  WorkList[1].MCMethod = mmTime;
  WorkList[1].TargetJD = 2460400.5;
  WorkList[1].Calculated = 0;
  w.SetViewMode(vmMoonHouses, nullptr);
  ASSERT_EQ(ViewCharts.size(), 1u);
  EXPECT_EQ(ViewCharts[0].ChartKind, ckProgDayYear);
  EXPECT_TRUE(w.WP()->toPlainText().contains(
      "Moon transits through Ben progressed chart houses (P.day/year-Time), tropical zodiac"))
      << w.WP()->toPlainText().left(200).toStdString();
}

TEST_F(WheelReportsTest, ThePaletteTurnsOverTheThreeScreenSets) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  Palette = 3;
  w.tbPaletteClick();
  EXPECT_EQ(Palette, 1) << "(3 + 1) mod 3";
  EXPECT_EQ(WorkList[0].Palette, 1);
  w.tbPaletteClick();
  w.tbPaletteClick();
  w.tbPaletteClick();
  EXPECT_EQ(Palette, 1);
  const uint8_t style = WorkList[0].ChartStyle;
  w.tbChartStyleClick();
  EXPECT_NE(WorkList[0].ChartStyle, style);
  w.tbChartStyleClick();
  EXPECT_EQ(WorkList[0].ChartStyle, style);
}

// Selecting another chart paints nothing before the view is built: the caption takes the
// build time and the window is painted from the message loop, the new wheel with it.
TEST_F(WheelReportsTest, AChartSwitchLeavesThePaintToTheMessageLoop) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QCoreApplication::processEvents();

  class TPaintCount : public QObject {
   public:
    int window = 0, wheel = 0;
    QWidget* img = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        ++window;
        if (watched == img) ++wheel;
      }
      return false;
    }
  } paints;
  paints.img = w.Img();
  qApp->installEventFilter(&paints);
  Select(1);
  EXPECT_EQ(paints.window, 0) << "no widget painted within the switch";
  EXPECT_TRUE(QRegularExpression(R"( T= \d+\.\d{3} sec$)").match(w.windowTitle()).hasMatch())
      << w.windowTitle().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return paints.wheel > 0; }, 5000))
      << "the new wheel is painted once the message loop runs";
  qApp->removeEventFilter(&paints);
  EXPECT_EQ(Preferences.WorkChartListIndex, 1);
}

// A chart switch paints what it changed: the new wheel, the positions, the date and the text
// view with the new summary; the menus, the tool bars' buttons, the splitter and the scroll bars
// of the picture and the positions stay as they were painted.
TEST_F(WheelReportsTest, AChartSwitchPaintsOnlyWhatItChanged) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

  class TPainted : public QObject {
   public:
    QList<const QWidget*> widgets;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) widgets << static_cast<const QWidget*>(watched);
      return false;
    }
    // Runs the message loop until a pass paints nothing more.
    void Settle() {
      for (int pass = 0; pass < 20; ++pass) {
        const qsizetype before = widgets.size();
        QCoreApplication::processEvents();
        if (widgets.size() == before) return;
      }
    }
  } painted;
  qApp->installEventFilter(&painted);
  Select(1);  // the first switch after the start may lay the side bar out anew
  for (const int index : {0, 1}) {
    SCOPED_TRACE(index);
    painted.Settle();
    painted.widgets.clear();
    Select(index);
    painted.Settle();
    EXPECT_TRUE(painted.widgets.contains(w.Img()));
    EXPECT_TRUE(painted.widgets.contains(w.SGrid()->viewport()));
    EXPECT_TRUE(painted.widgets.contains(w.WP()->viewport()));
    for (const QWidget* widget : painted.widgets) {
      const bool unchanged = widget->inherits("QMenuBar") || widget->inherits("QToolButton") ||
                             widget->inherits("QSplitterHandle") ||
                             (widget->inherits("QScrollBar") && !w.WP()->isAncestorOf(widget));
      EXPECT_FALSE(unchanged) << widget->metaObject()->className() << " of "
                              << widget->parentWidget()->objectName().toStdString();
    }
  }
  qApp->removeEventFilter(&painted);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// The aspect table in its closed panel is the selected chart's once the panel opens, as it is
// when the panel is open through the switch, and so is its height.
TEST_F(WheelReportsTest, TheAspectPanelOpensOnTheSelectedChartsTable) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  TVOStringGrid* const grid = w.AspGrid();
  auto* const panel = w.Control(QStringLiteral("AspPanel"))->findChild<QToolButton*>();
  ASSERT_NE(panel, nullptr);
  const auto open = [&](bool on) {
    if (panel->isChecked() != on) panel->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->isVisible(), on);
  };

  // Each chart's table and height, the panel open through the switch.
  open(true);
  QList<QStringList> tables;
  QList<int> heights;
  for (const int index : {0, 1, 2}) {
    Select(index);
    QCoreApplication::processEvents();
    tables << GridState(*grid);
    heights << grid->height();
  }
  ASSERT_NE(tables[0], tables[1]);
  ASSERT_NE(tables[1], tables[2]);

  // Switched with the panel closed, opened afterwards.
  for (const int index : {1, 0, 2, 1}) {
    SCOPED_TRACE(index);
    open(false);
    Select(index);
    QCoreApplication::processEvents();
    open(true);
    EXPECT_EQ(GridState(*grid), tables[index]);
    EXPECT_EQ(grid->height(), heights[index]);
  }
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// The summary beside the wheel is written after the new wheel is painted; a view chosen
// meanwhile drops it, and a save or print right after the switch carries the new summary.
TEST_F(WheelReportsTest, TheSummaryFollowsTheWheelsPaintAndIsThereForASaveAtOnce) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QCoreApplication::processEvents();
  ASSERT_TRUE(w.WP()->toPlainText().startsWith("Ann"));

  class TWheelPaint : public QObject {
   public:
    QWidget* img = nullptr;
    QTextEdit* text = nullptr;
    QStringList summaries;  // the summary's first line at each paint of the wheel
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (watched == img && event->type() == QEvent::Paint) {
        summaries << text->toPlainText().section('\n', 0, 0);
      }
      return false;
    }
  } paints;
  paints.img = w.Img();
  paints.text = w.WP();
  qApp->installEventFilter(&paints);
  Select(1);
  EXPECT_TRUE(w.WP()->toPlainText().isEmpty())
      << "the view is cleared, the summary not yet written";
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.WP()->toPlainText().startsWith("Ben"); }, 5000));
  qApp->removeEventFilter(&paints);
  ASSERT_FALSE(paints.summaries.isEmpty());
  EXPECT_EQ(paints.summaries.front(), "") << "the wheel of Ben was painted first";
  // The summary opens at its top, nothing selected, in every language: also a chart named in
  // Cyrillic in the Russian interface, whose summary holds no English word to go to.
  const auto expectAtTop = [&w] {
    EXPECT_FALSE(w.WP()->textCursor().hasSelection());
    EXPECT_EQ(w.WP()->textCursor().position(), 0);
    EXPECT_EQ(w.WP()->verticalScrollBar()->value(), w.WP()->verticalScrollBar()->minimum());
  };
  expectAtTop();
  const uint8_t lng = Lng;
  Lng = lngRussian;
  SetStaticText(WorkList[2].ChartName, "Анна Тестова");
  w.FillWorkChartList();
  Select(2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.WP()->toPlainText().startsWith("Анна"); }, 5000));
  ASSERT_GT(w.WP()->verticalScrollBar()->maximum(), 0) << "a summary longer than its view";
  expectAtTop();
  Lng = lng;
  Select(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.WP()->toPlainText().startsWith("Ben"); }, 5000));

  // Another view chosen before the message loop ran: its report stays.
  Select(2);
  ActRep = vmVoidMoon;
  w.RefreshMode(TViewTarget::Screen, nullptr, true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.WP()->toPlainText().contains("Void of course Moon for"));
  EXPECT_FALSE(w.WP()->toPlainText().contains("Polar"));

  // Saved at once after a switch: the saved text is the new chart's summary.
  ActRep = vmWheel;
  w.RefreshMode(TViewTarget::Screen, nullptr, true);
  QCoreApplication::processEvents();
  Select(0);
  w.tbSaveTextClick();
  const std::string file = RepDir + std::string(ViewModeFileNames[vmWheel]) + ".rtf";
  QTextDocument back;
  EXPECT_EQ(ReadRTF(ReadAll(file), back), "");
  EXPECT_TRUE(back.toPlainText().startsWith("Ann")) << back.toPlainText().left(40).toStdString();
  EXPECT_TRUE(back.toPlainText().contains("Chart summary"));
}

}  // namespace
}  // namespace kes

namespace kes {
namespace {

// A table view lays its year out once, at the width it is shown at: the view is in its final
// place before the report is written, so no resize reaches it while it holds the report, from
// the wheel view or from the same view again, not even once the message loop has run.
TEST_F(WheelReportsTest, ATableViewLaysItsYearOutOnceAtTheWidthItIsShownAt) {
  SaveSampleList(
      "[System]\nActRep=1\nWorkChartListIndex=0\n[Tables]\nMTHYea=2024\nMTHMon=1\n"
      "MTHNumPer=12\nVOCYea=2024\nVOCMon=1\nVOCNumPer=12\nPheYea=2024\nPheMon=1\n"
      "PheNumPer=12\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  TReportView& view = *w.WP();

  class TResizeCount : public QObject {
   public:
    explicit TResizeCount(TReportView& view) : view_(view) {}
    int withReport = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      // An empty view is laid out in no time: only a resize with the report in it counts.
      if (event->type() == QEvent::Resize && view_.document()->characterCount() > 1) ++withReport;
      return false;
    }

   private:
    TReportView& view_;
  } resizes(view);
  view.viewport()->installEventFilter(&resizes);

  const struct {
    uint8_t mode;
    const char* name;
  } cases[] = {{vmVoidMoon, "void of course"},
               {vmMoonHouses, "Moon through the houses"},
               {vmPhenomena, "phenomena"}};
  for (const auto& c : cases) {
    for (const uint8_t from : {uint8_t{vmWheel}, c.mode}) {
      SCOPED_TRACE(std::string(c.name) + (from == vmWheel ? " from the wheel" : " again"));
      ActRep = from;
      w.RefreshMode(TViewTarget::Screen, nullptr, true);
      QCoreApplication::processEvents();
      resizes.withReport = 0;
      ActRep = c.mode;
      w.RefreshMode(TViewTarget::Screen, nullptr, true);
      QCoreApplication::processEvents();
      EXPECT_EQ(resizes.withReport, 0);
      EXPECT_GT(view.document()->characterCount(), 5000) << "a year's report";
      EXPECT_TRUE(view.verticalScrollBar()->isVisibleTo(&view));
      EXPECT_EQ(view.document()->pageSize().width(), view.viewport()->width())
          << "laid out for the width shown";
    }
  }
  view.viewport()->removeEventFilter(&resizes);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

}  // namespace
}  // namespace kes

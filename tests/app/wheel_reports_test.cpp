// The wheel view and the table report views of the program, in this process on the
// offscreen platform: the positions against libswe, the aspect grid, the chart note, hiding
// and showing an object, printing the wheel and the reports to PDF (read back with
// pdftotext and pdfinfo), saving the text and the picture, and bad input: a polar chart, a
// missing phenomena database, no printer, a report folder that cannot be written.
#include <QAction>
#include <QComboBox>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <cmath>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "app/pdf_printer.h"
#include "app/picture_box.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/model/names/sign_tables.h"
#include "core/model/text/symbol_glyph.h"
#include "core/store/chart_notes.h"
#include "core/store/sqlite_db.h"
#include "core/ui/printer_setup.h"
#include "present/grids/cell_markup.h"
#include "present/grids/vo_string_grid.h"
#include "present/reports/report_view.h"
#include "present/reports/rtf_reader.h"
#include "tests/app/program_fixture.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::Shown;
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
  void SaveSampleList(const std::string& ini = "[System]\nActRep=1\nWorkChartListIndex=0\n",
                      bool group = false) {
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
      aspects.append(reinterpret_cast<const char*>(&block), sizeof block);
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
    EXPECT_TRUE(w.WP()->toPlainText().contains("chart", Qt::CaseInsensitive));
    EXPECT_FALSE(w.Img()->Picture().isNull());
  }
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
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

TEST_F(WheelReportsTest, AClickOnAPositionHidesItAndAnObjectThatWasOffIsCast) {
  SaveSampleList();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(WorkList[0].ObjShown[obMars], 1);
  w.ToggleObjectShown(obMars);
  EXPECT_EQ(WorkList[0].ObjShown[obMars], 0);
  EXPECT_EQ(WorkList[0].ObjOn[obMars], 1) << "hidden, still computed";
  w.ToggleObjectShown(obMars);
  EXPECT_EQ(WorkList[0].ObjShown[obMars], 1);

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
  // The screen is built again after the print: its positions in the entry's colours.
  EXPECT_EQ(ViewCharts[0].Palette, 2 + 1) << "the grey printer's set on the printed chart";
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
    w.tbSaveGraphClick();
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

}  // namespace
}  // namespace kes

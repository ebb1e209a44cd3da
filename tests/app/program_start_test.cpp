// The program as the user meets it, in this process on the offscreen platform: the program
// block, the main window's creation and deferred start-up, the views, and the close that
// saves the state; with the boxes answered as a user would, on private base folders.
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "app/charts_manager/charts_manager.h"
#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/preferences/prefs_services.h"
#include "app/program_block.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/chart/objects.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/folders.h"
#include "core/model/state/main_window_state.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/model/state/window_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/language.h"
#include "core/store/chart_table.h"
#include "core/ui/file_dialogs.h"
#include "core/ui/message_form.h"
#include "core/ui/screen_fit.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "numeron.h"
#include "present/reports/report_view.h"
#include "tests/app/program_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/stored_entry.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

using test::kAspectBytes;
using test::kChartBytes;
using test::Shown;
using test::TLog;
using test::TUser;

// Answers the Charts Manager whenever it opens: the record it shows goes to the work list
// and the form closes with the Exit command, as a user adding one chart would.
class TChartsManagerUser {
 public:
  TChartsManagerUser() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* form = QApplication::activeModalWidget();
      if (form == nullptr || form->objectName() != QLatin1String("DBForm") || form == last_) return;
      last_ = form;
      ++openings;
      mode = ManagerOpenMode;
      mid = ManagerLocateMID;
      form->findChild<QPushButton*>(QStringLiteral("btAddToWorkList"))->click();
      form->findChild<QAction*>(QStringLiteral("miExit"))->trigger();
    });
    timer_.start();
  }

  int openings = 0;
  int mode = -1;  // the open mode and record the form was given
  int32_t mid = -1;

 private:
  QTimer timer_;
  QPointer<QWidget> last_;
};

class ProgramStartTest : public test::TProgramFixture {};

TEST_F(ProgramStartTest, TheFirstStartShowsADefaultChartWithoutABox) {
  TUser user;
  TLog log;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  TfrmMain& w = Window();
  EXPECT_TRUE(w.Started());
  ASSERT_EQ(WorkList.size(), 1u);
  EXPECT_EQ(StaticText(WorkList[0].ChartName), "Chart");
  EXPECT_EQ(ActRep, vmWheel);
  EXPECT_EQ(w.WorkChartList()->count(), 1);
  EXPECT_EQ(w.WorkChartList()->currentText(), "Chart");
  EXPECT_FALSE(w.Img()->Picture().isNull()) << "the wheel is drawn";
  QCoreApplication::processEvents();  // the summary follows the wheel's paint
  EXPECT_FALSE(w.WP()->toPlainText().isEmpty()) << "the chart summary is written";
  EXPECT_TRUE(w.WP()->isVisible());
  // The text view opens at its left edge, whatever word the summary selects.
  EXPECT_EQ(w.WP()->horizontalScrollBar()->value(), w.WP()->horizontalScrollBar()->minimum());
  EXPECT_EQ(double{WorkList[0].DSTHours}, 0) << "no summer time at the default place";
  EXPECT_TRUE(QRegularExpression(R"(^Kestrion .+ \. Eph: external T= \d+\.\d{3} sec$)")
                  .match(w.windowTitle())
                  .hasMatch())
      << w.windowTitle().toStdString();
  EXPECT_EQ(w.StatusPanel(0)->text(), "events.mdb");
  EXPECT_TRUE(log.Lines().contains("The work list was empty: a default chart was added to it."));
  EXPECT_EQ(fs::file_size(base_ + "SYS/orbs/default.orb"), 1'824'768u) << "the default orb set";

  Exit();
  const std::string ini = ReadAll(base_ + "kesper.ini");
  EXPECT_NE(ini.find("\nActRep=1\n"), std::string::npos);
  EXPECT_NE(ini.find("[FormPlacement]\nGeometry="), std::string::npos);
  EXPECT_EQ(fs::file_size(base_ + "DAT/charts.dat"), kChartBytes);
  EXPECT_EQ(fs::file_size(base_ + "DAT/aspects.dat"), kAspectBytes);
}

// A note typed on the default chart, which has no record, is not dropped without a word when
// the chart is left (here by the exit): the user is offered a record for the chart and its
// note.
TEST_F(ProgramStartTest, ANoteOnTheDefaultChartIsOfferedARecordWhenTheChartIsLeft) {
  TUser user;
  ASSERT_TRUE(Start());
  QPlainTextEdit* note = Window().NoteMemo();
  note->setFocus();
  QTest::keyClicks(note, QStringLiteral("Twins?"));
  const std::string db = ChartDbFile;
  user.Answer({mbYes});
  Exit();
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(user.messages[0].contains(QStringLiteral("the note typed on it is kept only")))
      << user.messages[0].toStdString();
  TChartTable table;
  ASSERT_EQ(table.Open(db), "");
  std::vector<TChartListRow> rows;
  ASSERT_EQ(table.List("", rows), "");
  ASSERT_EQ(rows.size(), 1u);
  TChartRecord stored;
  ASSERT_EQ(table.Read(rows[0].MID, stored), "");
  EXPECT_EQ(stored.Name, "Chart");
  EXPECT_EQ(stored.Notes, "Twins?");
}

// The default chart of a first start has no record in the chart database: "Edit current
// chart" on it says so and offers to store it (No leaves everything as it was); stored, with
// the note typed on it, it is the record the Charts Manager opens, and the entry keeps to it.
TEST_F(ProgramStartTest, TheDefaultChartIsOfferedARecordForItselfAndItsNote) {
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(WorkList.size(), 1u);
  ASSERT_EQ(WorkList[0].ChartKey, 0);
  const double moment = WorkList[0].JD;
  QPlainTextEdit* note = w.NoteMemo();
  note->setFocus();
  QTest::keyClicks(note, QStringLiteral("Born at dawn"));
  TChartTable table;
  ASSERT_EQ(table.Open(ChartDbFile), "");
  const int64_t records = table.Count();
  TChartsManagerUser manager;
  user.Answer({mbNo});
  w.Action(QStringLiteral("miEditCurChart"))->trigger();
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(user.messages[0].contains(QStringLiteral("«Chart» has no record")))
      << user.messages[0].toStdString();
  EXPECT_EQ(manager.openings, 0) << "No opens no other record";
  EXPECT_EQ(table.Count(), records);

  user.Answer({mbYes});
  w.Action(QStringLiteral("miEditCurChart"))->trigger();
  ASSERT_EQ(manager.openings, 1);
  EXPECT_EQ(manager.mode, moEditChart);
  EXPECT_EQ(table.Count(), records + 1);
  TChartRecord stored;
  ASSERT_EQ(table.Read(manager.mid, stored), "") << manager.mid;
  EXPECT_EQ(stored.Name, "Chart");
  EXPECT_EQ(stored.Notes, "Born at dawn");
  EXPECT_EQ(stored.JD, moment);
  EXPECT_EQ(+WorkList[0].ChartKey, manager.mid);
  table.Close();
  Exit();
  EXPECT_EQ(user.messages.size(), 2) << user.messages.join(" | ").toStdString();
}
TEST_F(ProgramStartTest, ASessionComesBackAsItWasLeft) {
  SaveSessionFiles();
  const std::string charts = ReadAll(base_ + "DAT/charts.dat");
  {
    TUser user;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
    TfrmMain& w = Window();
    EXPECT_EQ(w.WorkChartList()->currentText(), "Ben") << "the saved work chart";
    EXPECT_EQ(Preferences.WorkChartListIndex, 1);
    // The other chart's aspect table, left in its file at the start, is read once the first
    // picture stands (the list's charts were cast into theirs).
    EXPECT_TRUE(QTest::qWaitFor([] { return !WorkAspectsDeferred(); }, 5000));
    ASSERT_EQ(WorkAspects.size(), 2u);
    EXPECT_EQ(WorkList[0].Calculated, 1);
    w.SetViewMode(vmVoidMoon, nullptr);
    EXPECT_EQ(ActRep, vmVoidMoon);
    EXPECT_TRUE(w.WP()->toPlainText().contains("Void of course Moon for"));
    // The view opens at its first "Void", nothing selected.
    EXPECT_FALSE(w.WP()->textCursor().hasSelection());
    EXPECT_EQ(w.WP()->textCursor().position(), w.WP()->document()->find("Void").selectionStart());
    EXPECT_EQ(w.ReportFrame().Frame.Header, R"(\f0\b0\qr\fs14 Page {\field{\*\fldinst{PAGE}}})");
    EXPECT_EQ(w.ReportFrame().Frame.Footer.rfind(R"(\f0\b0\qc\fs14 Produced by Kestrion v.)", 0),
              0u)
        << w.ReportFrame().Frame.Footer;
    EXPECT_FALSE(w.ReportFrame().Landscape);
    EXPECT_FALSE(w.Control("ImgScrBox")->isVisible());
    w.resize(800, 677);  // within the test screen of 800 x 800
    Exit();
  }
  EXPECT_NE(ReadAll(base_ + "kesper.ini").find("\nActRep=4\n"), std::string::npos);
  EXPECT_EQ(ReadAll(base_ + "DAT/charts.dat").size(), charts.size());

  TUser user;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(ActRep, vmVoidMoon);
  EXPECT_EQ(Window().size(), QSize(800, 677));
  EXPECT_EQ(Window().WorkChartList()->currentText(), "Ben");
  EXPECT_EQ(WorkList.size(), 2u) << "no default chart over a saved list";
}

// A start reads the aspect tables its views need and no more: with a saved list of cast
// charts the other chart's table stays in its file once the first picture stands (a long list
// costs the start nothing), the view that shows that chart reads it, and an exit after nothing
// changed rewrites neither work-list file.
TEST_F(ProgramStartTest, TheStartReadsTheTablesItShowsAndAnUnchangedListIsNotRewritten) {
  SaveSessionFiles();
  ASSERT_TRUE(Start());  // casts the list, whose wheels switch on their visible planets
  for (const int shown : {0, 1}) {
    Window().WorkChartList()->setCurrentIndex(shown);
    Window().cmbWorkChartListClick();
  }
  Exit();  // which saves it so
  const auto inode = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  const std::string charts = base_ + "DAT/charts.dat";
  const std::string aspects = base_ + "DAT/aspects.dat";
  const ino_t chartsNode = inode(charts);
  const ino_t aspectsNode = inode(aspects);
  const std::string chartBytes = ReadAll(charts);

  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(ActRep, vmWheel);
  ASSERT_EQ(w.WorkChartList()->currentText(), "Ben");
  w.Img()->repaint();
  QCoreApplication::processEvents();
  EXPECT_TRUE(WorkAspectsDeferred()) << "Ann's table waits in its file";
  w.WorkChartList()->setCurrentIndex(0);
  w.cmbWorkChartListClick();
  EXPECT_FALSE(WorkAspectsDeferred()) << "the wheel of Ann read it";
  EXPECT_FALSE(w.Img()->Picture().isNull());
  w.WorkChartList()->setCurrentIndex(1);
  w.cmbWorkChartListClick();
  Exit();
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(inode(charts), chartsNode) << "not written again";
  EXPECT_EQ(inode(aspects), aspectsNode) << "not written again";
  EXPECT_TRUE(ReadAll(charts) == chartBytes);
}

// The deferred start-up waits for the window's first expose (the window manager has placed
// the window by then) and the window paints nothing before it.
TEST_F(ProgramStartTest, TheDeferredStartWaitsForTheWindowsFirstExpose) {
  SaveSessionFiles();
  disclaimer_ = std::make_unique<test::TDisclaimerUser>(acceptDisclaimer_);
  program_ = std::make_unique<TProgramBlock>(places_, std::nullopt);
  ASSERT_TRUE(program_->Start());
  TfrmMain& w = Window();
  ASSERT_NE(w.windowHandle(), nullptr);
  EXPECT_FALSE(w.Started());
  EXPECT_FALSE(w.updatesEnabled()) << "nothing is painted before the start";
  // What the window is when the platform exposes it first.
  struct TAtExpose : QObject {
    TfrmMain* window = nullptr;
    int exposes = 0;
    bool startedThen = true;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Expose && exposes++ == 0) startedThen = window->Started();
      return false;
    }
  } atExpose;
  atExpose.window = &w;
  w.windowHandle()->installEventFilter(&atExpose);
  ASSERT_TRUE(QTest::qWaitFor([&w] { return w.Started(); }, 20000));
  w.windowHandle()->removeEventFilter(&atExpose);
  EXPECT_GE(atExpose.exposes, 1);
  EXPECT_FALSE(atExpose.startedThen) << "the start came after the first expose";
  EXPECT_TRUE(w.windowHandle()->isExposed());
  EXPECT_TRUE(w.updatesEnabled());
  EXPECT_FALSE(w.Img()->Picture().isNull()) << "the wheel is drawn";
}

TEST_F(ProgramStartTest, TheMenusFollowTheViewAndMissingFormsStayDisabled) {
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  const auto enabled = [&w](const char* name) { return w.Action(name)->isEnabled(); };
  EXPECT_FALSE(enabled("mnWheel"));
  EXPECT_TRUE(enabled("miRecalculateAllWorkCharts"));
  EXPECT_TRUE(enabled("miVoidMoon"));
  EXPECT_TRUE(enabled("miMoonTransitsHouses"));
  EXPECT_TRUE(enabled("miChartEdit"));
  EXPECT_TRUE(enabled("tbNewChart"));
  for (const char* absent : {"miWeddingPlanner", "miPrintText"}) {
    EXPECT_FALSE(enabled(absent)) << absent;
  }
  for (const char* present : {"mnGEphem", "mnEclipse", "mnPrefs", "miColorSelector", "miAbout"}) {
    EXPECT_TRUE(enabled(present)) << present;
  }
  EXPECT_TRUE(enabled("miCheckUpdates")) << "on once the start-up has run";
  EXPECT_TRUE(w.Action("mnFE")->isVisible());
  EXPECT_TRUE(enabled("miFinancialInstruments"));
  EXPECT_TRUE(w.Action("miFinancialInstruments")->isVisible());

  w.Action("miVoidMoon")->trigger();
  EXPECT_EQ(ActRep, vmVoidMoon);
  EXPECT_TRUE(enabled("mnWheel"));
  EXPECT_FALSE(enabled("miRecalculateAllWorkCharts"));
  EXPECT_TRUE(enabled("mnFE")) << "the financial view is offered from the table views";
  EXPECT_FALSE(w.Action("cmbWorkChartList")->isVisible());
  EXPECT_TRUE(w.Action("TrsDateEdit")->isVisible());

  w.Action("mnWheel")->trigger();
  EXPECT_EQ(ActRep, vmWheel);
  EXPECT_TRUE(w.Action("cmbWorkChartList")->isVisible());
  EXPECT_EQ(qobject_cast<QComboBox*>(w.Control("cmb_1"))->count(), 13) << "the time steps";
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// Commands whose handler does nothing (Tools, Analyzer; NN; the live mode and order buttons
// that need a trading terminal; the time frames M10 and H2, which no handler switches) stay
// disabled in every view, shown where the window shows them; the time frames M10 and H2 still
// show the instrument's frame when it is theirs.
TEST_F(ProgramStartTest, CommandsThatDoNothingStayDisabledInEveryView) {
  SaveSessionFiles();
  WriteAll(base_ + "SYS/symbols.my", "Euro=EURUSD=1~60~1~4\r\nGold=$XAUUSD=12~120~1~2\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=1\nFinDataSource=0\nInstrumentIndex=0\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  EXPECT_TRUE(w.Action("mnAnalyzer")->isVisible()) << "the Tools menu shows it";
  const char* const idle[] = {"mnAnalyzer", "mnNN",      "tbStartLiveMode", "tbStopLiveMode",
                              "tbOrdBuy",   "tbOrdSell", "tbOrdModify",     "tbOrdClose",
                              "tbM10",      "tbH2"};
  for (const uint8_t mode :
       {vmWheel, vmGraphicEphemeris, vmVoidMoon, vmFinancial, vmEclipse, vmMoonHouses}) {
    SCOPED_TRACE(testing::Message() << "mode " << int(mode));
    w.SetViewMode(mode, &w);
    ASSERT_EQ(ActRep, mode);
    for (const char* name : idle) EXPECT_FALSE(w.Action(name)->isEnabled()) << name;
  }
  // The numbered instrument is offered M1, M10, H1 and D1; the dealer's H2 among others.
  w.SetViewMode(vmFinancial, &w);
  for (const int index : {0, 1}) {
    SCOPED_TRACE(index);
    w.SymbolList()->setCurrentIndex(index);
    emit w.SymbolList()->activated(index);
    QTest::qWait(20);
    EXPECT_FALSE(w.Action("tbM10")->isEnabled());
    EXPECT_FALSE(w.Action("tbH2")->isEnabled());
    EXPECT_TRUE(w.Action("tbH1")->isEnabled());
    EXPECT_TRUE(w.Action("tbD1")->isEnabled());
    EXPECT_EQ(w.Action("tbH2")->isChecked(), index == 1) << "the dealer's instrument is on H2";
    EXPECT_EQ(w.Action("tbH1")->isChecked(), index == 0);
  }
}

TEST_F(ProgramStartTest, ASavedViewThatIsNotThereStartsInTheWheelWithALogLine) {
  SaveSessionFiles();
  WriteAll(base_ + "kesper.ini", "[System]\nActRep=16\n");
  TUser user;
  TLog log;
  ASSERT_TRUE(Start());
  EXPECT_EQ(ActRep, vmWheel);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(log.Lines(), QStringList{"The saved view mode 16 (\"Muhurta\") is not available in "
                                     "this version; the wheel view is shown instead."});
}

// The wedding planner and the monthly forecast write no text of their own: the planner casts
// the view's charts and frames the text view on a landscape page, the forecast frames the
// view as it is. A saved mode of either starts there; their commands stay disabled and hidden.
TEST_F(ProgramStartTest, TheWeddingPlannerAndTheMonthlyForecastStartAsSavedAndFrameTheView) {
  SaveSessionFiles();
  for (const int mode : {vmWeddingPlanner, vmMonthlyForecast}) {
    SCOPED_TRACE(mode);
    WriteAll(base_ + "kesper.ini", "[System]\nActRep=" + std::to_string(mode) +
                                       "\nWorkChartListIndex=1\n[Tables]\nWedYea=2024\n"
                                       "WedMon=6\n");
    TUser user;
    TLog log;
    ASSERT_TRUE(Start());
    TfrmMain& w = Window();
    EXPECT_EQ(ActRep, mode);
    EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join(" | ").toStdString();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
    EXPECT_FALSE(w.Action("miWeddingPlanner")->isEnabled());
    EXPECT_FALSE(w.Action("mnReports")->isVisible()) << "the forecast's menu";
    EXPECT_FALSE(w.Action("miPrintGraphics")->isEnabled()) << "no picture in these views";
    EXPECT_FALSE(w.Control("ImgScrBox")->isVisible());
    EXPECT_TRUE(w.WP()->isVisible());
    EXPECT_TRUE(w.WP()->toPlainText().isEmpty()) << "no text of their own";
    EXPECT_EQ(w.WP()->Frame().Header, "\\f0\\b0\\qr\\fs14 Page {\\field{\\*\\fldinst{PAGE}}}");
    EXPECT_NE(w.WP()->Frame().Footer.find("Produced by Kestrion"), std::string::npos)
        << w.WP()->Frame().Footer;
    if (mode == vmWeddingPlanner) {
      const TReportPage& page = w.WP()->Page();
      EXPECT_GT(page.PageWidth, page.PageHeight) << "a landscape page";
      // The view's chart is the selected entry (Ben, JD 2448000.25), cast.
      ASSERT_EQ(ViewCharts.size(), 1u);
      double xx[6] = {};
      char err[256] = {};
      ASSERT_GE(swe_calc_ut(2448000.25, SE_SUN, SEFLG_SWIEPH, xx, err), 0) << err;
      EXPECT_NEAR(ViewCharts[0].ObjLon[obSun], xx[0], 1.0 / 3600);
    }
    Exit();
    EXPECT_NE(ReadAll(base_ + "kesper.ini").find("\nActRep=" + std::to_string(mode) + "\n"),
              std::string::npos);
  }
}

TEST_F(ProgramStartTest, ADamagedChartDatabaseEndsTheStartAndKeepsEveryFile) {
  SaveSessionFiles();
  WriteAll(base_ + "DAT/events.mdb", std::string(4096, 'x'));
  const std::string charts = ReadAll(base_ + "DAT/charts.dat");
  const std::string ini = ReadAll(base_ + "kesper.ini");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  EXPECT_TRUE(w.Terminated());
  EXPECT_FALSE(w.Started());
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(user.messages[0].startsWith("Kestrion cannot run because\n\n"))
      << user.messages[0].toStdString();
  EXPECT_TRUE(w.Img()->Picture().isNull()) << "no view is built";
  w.close();  // the program ends without the close's save
  program_.reset();
  EXPECT_EQ(ReadAll(base_ + "DAT/charts.dat"), charts);
  EXPECT_EQ(ReadAll(base_ + "kesper.ini"), ini);
  EXPECT_EQ(ReadAll(base_ + "DAT/events.mdb"), std::string(4096, 'x'));
}

TEST_F(ProgramStartTest, AMissingChartDatabaseIsAskedForAndARefusalEndsTheProgram) {
  SaveSessionFiles();
  fs::remove(base_ + "DAT/events.mdb");
  const std::string charts = ReadAll(base_ + "DAT/charts.dat");
  TUser user({mbNo});
  program_ = std::make_unique<TProgramBlock>(places_, std::nullopt);
  EXPECT_FALSE(program_->Start());
  ASSERT_EQ(user.messages.size(), 1);
  EXPECT_EQ(user.messages[0], Shown("«" + base_ +
                                    "DAT/events.mdb» not found \r\nClick YES to "
                                    "find it manually\r\n\r\nOtherwise program will not work "
                                    "properly."));
  program_.reset();
  EXPECT_EQ(ReadAll(base_ + "DAT/charts.dat"), charts);
}

TEST_F(ProgramStartTest, AGarbageIniIsReportedKeptAndTheProgramRunsOnDefaults) {
  SaveSessionFiles();
  const std::string garbage = std::string("\x01\x02\xff garbage\n\0\0\0", 16) + "===\n";
  WriteAll(base_ + "kesper.ini", garbage);
  const std::string charts = ReadAll(base_ + "DAT/charts.dat");
  TUser user;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Window().Started());
  ASSERT_FALSE(user.messages.isEmpty());
  EXPECT_TRUE(user.messages[0].contains("kesper.ini")) << user.messages[0].toStdString();
  EXPECT_EQ(WorkList.size(), 2u);
  user.messages.clear();
  Exit();
  EXPECT_EQ(ReadAll(base_ + "kesper.ini"), garbage) << "a file that is no ini is kept";
  ASSERT_EQ(user.messages.size(), 1);
  EXPECT_TRUE(user.messages[0].contains("the file is not overwritten"))
      << user.messages[0].toStdString();
  EXPECT_EQ(ReadAll(base_ + "DAT/charts.dat").size(), charts.size()) << "the list is saved";
}

TEST_F(ProgramStartTest, GarbageValuesAreNamedAndReplacedByDefaults) {
  SaveSessionFiles();
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=zz\nFormRect=a b c d\nWorkChartListIndex=99\nLng=9\n");
  TUser user;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Window().Started());
  ASSERT_FALSE(user.messages.isEmpty());
  const QString said = user.messages.join("\n");
  for (const char* key : {"ActRep", "FormRect", "Lng"}) {
    EXPECT_TRUE(said.contains(key)) << key << ": " << said.toStdString();
  }
  EXPECT_EQ(Lng, lngEnglish);
  EXPECT_EQ(Window().WorkChartList()->currentIndex(), 1) << "an index beyond the list: the last";
}

TEST_F(ProgramStartTest, MissingSystemFilesAreSaidAndTheProgramRuns) {
  SaveSessionFiles();
  fs::remove(base_ + "SYS/rtf_color.ini");
  fs::remove(base_ + "SYS/kesper.ttf");
  TUser user;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Window().Started());
  const QString said = user.messages.join("\n");
  EXPECT_TRUE(said.contains(QString::fromStdString(base_ + "SYS/kesper.ttf")))
      << said.toStdString();
  EXPECT_TRUE(said.contains(QString::fromStdString(base_ + "SYS/rtf_color.ini was not found")))
      << said.toStdString();
  EXPECT_FALSE(Window().Img()->Picture().isNull());
}

// A folder where no work list was ever saved (its ini written beforehand, as a user who sets
// the language first does): the empty list and the default orb set are made without a word,
// and the Charts Manager opens on the empty list. A list that lost its charts file is said
// once; the views still have a chart.
TEST_F(ProgramStartTest, AMissingWorkListIsSaidOnceAndTheViewsStillHaveAChart) {
  for (const bool neverSaved : {true, false}) {
    SCOPED_TRACE(neverSaved ? "no list saved yet" : "the charts file lost");
    fs::remove_all(base_ + "DAT/charts.dat");
    fs::remove_all(base_ + "DAT/aspects.dat");
    fs::remove_all(base_ + "SYS/orbs");
    WriteAll(base_ + "kesper.ini", "[System]\nActRep=1\n");
    if (!neverSaved) {
      SaveOrbSet();
      WriteAll(base_ + "DAT/aspects.dat", "");
    }
    TUser user;
    TChartsManagerUser manager;
    ASSERT_TRUE(Start());
    if (neverSaved) {
      EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
      EXPECT_EQ(fs::file_size(base_ + "SYS/orbs/default.orb"), 1'824'768u) << "the default orb set";
    } else {
      EXPECT_EQ(user.messages,
                QStringList{Shown("Charts file \"" + base_ + "DAT/charts.dat\" not found")});
    }
    EXPECT_EQ(manager.openings, 1) << "the Charts Manager opens on the empty list";
    EXPECT_EQ(WorkList.size(), 1u);
    EXPECT_TRUE(Window().Started());
    Exit();
  }
}

// Another copy of the program saved its work list after this one read the files: the close
// says so and the user chooses; the list that gives way is kept beside.
TEST_F(ProgramStartTest, AListAnotherCopySavedMeanwhileStaysUnlessTheUserReplacesIt) {
  TAstroChartStatic other = test::StoredEntry("Other copy's chart", 2455000.5);
  const std::string theirCharts(reinterpret_cast<const char*>(&other), sizeof other);
  const std::string theirAspects(kAspectBytes, '\0');
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replaced" : "kept");
    SaveSessionFiles();
    fs::remove(base_ + "DAT/charts.dat.replaced");
    TUser user({replace ? mbYes : mbNo});
    ASSERT_TRUE(Start());
    ASSERT_EQ(WorkList.size(), 2u);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
    // The other copy's save, as a save writes: whole new files put in place by a rename.
    for (const auto& [file, bytes] : {std::pair{base_ + "DAT/charts.dat", theirCharts},
                                      {base_ + "DAT/aspects.dat", theirAspects}}) {
      WriteAll(file + ".new", bytes);
      fs::rename(file + ".new", file);
    }
    Exit();
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].startsWith("The work list in " + QString::fromStdString(base_) +
                                            "DAT/ was changed by another copy of the program"))
        << user.messages[0].toStdString();
    const std::string charts = ReadAll(base_ + "DAT/charts.dat");
    if (replace) {
      ASSERT_EQ(charts.size(), 2 * kChartBytes) << "this copy's two charts";
      EXPECT_EQ(ReadAll(base_ + "DAT/charts.dat.replaced"), theirCharts);
      EXPECT_EQ(ReadAll(base_ + "DAT/aspects.dat.replaced"), theirAspects);
    } else {
      EXPECT_EQ(charts, theirCharts);
      EXPECT_EQ(ReadAll(base_ + "DAT/aspects.dat"), theirAspects);
      EXPECT_FALSE(fs::exists(base_ + "DAT/charts.dat.replaced"));
    }
  }
}

// The exit's save cut short after the old aspect tables stepped aside (a kill): the next
// start finds them beside the charts they belong to and takes them back without a word.
TEST_F(ProgramStartTest, AnExitSaveCutShortComesBackWholeWithoutABox) {
  SaveSessionFiles();
  {
    TUser user;
    ASSERT_TRUE(Start());
    Exit();
  }
  const std::string dat = base_ + "DAT/";
  const std::string aspects = ReadAll(dat + "aspects.dat");
  fs::create_hard_link(dat + "charts.dat", dat + ".charts.dat.prev");
  fs::rename(dat + "aspects.dat", dat + ".aspects.dat.prev");

  TUser user;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(ReadAll(dat + "aspects.dat"), aspects);
  EXPECT_FALSE(fs::exists(dat + ".aspects.dat.prev"));
  EXPECT_FALSE(fs::exists(dat + ".charts.dat.prev"));
}

// Without a keyring (these starts reach no session bus) the dealer password an older ini
// holds in the clear goes into the private 0600 file of secrets beside the private settings
// file, which holds its placeholder; the program ini keeps no trace of it. The next start
// has the password back without a word about the keyring.
TEST_F(ProgramStartTest, ADealerPasswordWithoutAKeyringIsKeptInThePrivateFileOfSecrets) {
  SaveSessionFiles();
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=1\nGCILogin=trader2\nGCIPass=abc123xyz\n");
  {
    TUser user;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
    EXPECT_EQ(GCI.Password, "abc123xyz");
    Exit();
  }
  const std::string ini = ReadAll(base_ + "kesper.ini");
  EXPECT_EQ(ini.find("abc123xyz"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("GCIPass"), std::string::npos) << ini;
  const std::string pvt = ReadAll(base_ + "secure_data.pvt");
  EXPECT_NE(pvt.find("GCILogin=trader2"), std::string::npos) << pvt;
  EXPECT_NE(pvt.find("GCIPass=%KEYRING%"), std::string::npos) << pvt;
  EXPECT_EQ(pvt.find("abc123xyz"), std::string::npos) << pvt;
  const std::string secrets = base_ + "keyring.pvt";
  EXPECT_NE(ReadAll(secrets).find("abc123xyz"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(secrets.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  for (int start = 2; start <= 3; ++start) {
    SCOPED_TRACE(start);
    TUser user;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
    EXPECT_EQ(GCI.Login, "trader2");
    EXPECT_EQ(GCI.Password, "abc123xyz");
    Exit();
  }
}

// The store's own file cannot be written (a folder stands in its place; no keyring is reached
// here): the exit says the dealer password could not be moved, and keeps it in the private
// settings file rather than behind a placeholder; the next start has it back.
TEST_F(ProgramStartTest, APasswordTheStoreCannotTakeStaysInThePrivateFile) {
  SaveSessionFiles();
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=1\nGCILogin=trader2\nGCIPass=abc123xyz\n");
  fs::create_directory(base_ + "keyring.pvt");
  {
    TUser user;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
    Exit();
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    EXPECT_TRUE(user.messages[0].contains(
        QString::fromStdString("The dealer password could not be moved into the credential "
                               "store (Credentials: cannot read the private file \"" +
                               base_ + "keyring.pvt\"")))
        << user.messages[0].toStdString();
  }
  const std::string pvt = ReadAll(base_ + "secure_data.pvt");
  EXPECT_NE(pvt.find("GCIPass=abc123xyz"), std::string::npos) << pvt;
  EXPECT_EQ(ReadAll(base_ + "kesper.ini").find("abc123xyz"), std::string::npos);
  TUser user;
  ASSERT_TRUE(Start());
  EXPECT_EQ(GCI.Password, "abc123xyz");
}

// A folder an earlier version left with passwords it had lost (placeholders in the private
// settings file, nothing in any store, no keyring reached), with the Russian interface: one
// box in Russian names each password and where to type it again; the next start says nothing.
TEST_F(ProgramStartTest, LostPasswordsAreToldOnceInTheInterfaceLanguage) {
  SaveSessionFiles();
  WriteAll(base_ + "kesper.ini", "[System]\nActRep=1\nWorkChartListIndex=1\nLng=1\n");
  WriteAll(base_ + "secure_data.pvt",
           "[Servers]\nS0=cnpjg, %KEYRING%, 1.3.3.6, 326, LwdMH, 1, ZmEkmrya, 0, 1\n"
           "S1=ann, %KEYRING%, 5.6.7.8, 80, , , Other, 0, 0\n"
           "[System]\nGCILogin=me\nGCIPass=%KEYRING%\n");
  {
    TUser user;
    ASSERT_TRUE(Start());
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    const QString said = user.messages[0];
    for (const QString& part :
         {QStringLiteral("Пароль дилера"), QStringLiteral("Пароль сервера «Other»"),
          QStringLiteral("GCIPass"), QString::fromStdString(base_ + "secure_data.pvt"),
          QStringLiteral("ZmEkmrya")}) {
      EXPECT_TRUE(said.contains(part)) << part.toStdString() << "\n" << said.toStdString();
    }
    for (const char* english : {"could not be read", "type it again", "default password"}) {
      EXPECT_FALSE(said.contains(QLatin1String(english))) << english;
    }
    Exit();
  }
  TUser user;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

TEST_F(ProgramStartTest, TheReportCheckMendsTheIndexAndFillsAnEmptyList) {
  SaveSessionFiles();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  user.messages.clear();
  Preferences.WorkChartListIndex = 5;
  w.RefreshMode(TViewTarget::Screen, nullptr, false);
  EXPECT_EQ(user.messages, QStringList{Shown("InitReport() error.\r\npf.wci=5 out of bounds "
                                             "(0...1)\r\nA default value will be used.")});
  EXPECT_EQ(Preferences.WorkChartListIndex, 0);

  user.messages.clear();
  WorkList.clear();
  WorkAspects.clear();
  TChartsManagerUser manager;
  w.RefreshMode(TViewTarget::Screen, nullptr, false);
  EXPECT_EQ(user.messages, QStringList{Shown("Work charts list does not exist or empty.\r\nYou "
                                             "will be directed to Charts Manager now.")});
  EXPECT_EQ(manager.openings, 1);
  EXPECT_EQ(WorkList.size(), 1u) << "the chart the user added in the Charts Manager";
  EXPECT_FALSE(w.Terminated());
  EXPECT_TRUE(w.Started());
}

TEST_F(ProgramStartTest, TheChartCommandsOpenTheChartsManagerInTheirModes) {
  SaveSessionFiles();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  WorkList[1].ChartKey = 7;
  const struct {
    const char* action;
    int mode;
    int32_t mid;
  } cases[] = {{"miEditCurChart", 2, 7}, {"miChartEdit", 2, 0}, {"tbNewChart", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    ManagerLocateMID = 0;
    TChartsManagerUser manager;
    w.Action(c.action)->trigger();
    EXPECT_EQ(manager.openings, 1) << user.messages.join(" | ").toStdString();
    EXPECT_EQ(manager.mode, c.mode);
    EXPECT_EQ(manager.mid, c.mid);
    EXPECT_EQ(ManagerOpenMode, 0) << "back to browsing once the form closes";
    EXPECT_EQ(w.WorkChartList()->count(), static_cast<int>(WorkList.size()));
    EXPECT_FALSE(w.Terminated());
  }
}

TEST_F(ProgramStartTest, RecalculatingTheListSaysSoUntilTheUserTicksTheBox) {
  SaveSessionFiles();
  {
    TUser user;
    ASSERT_TRUE(Start());
  }
  ShowRecalcMsg = true;
  {
    TUser user({}, {}, /*tick=*/true);
    Window().Action("miRecalculateAllWorkCharts")->trigger();
    EXPECT_EQ(user.messages,
              QStringList{Shown("2 charts have been recalculated\r\nand saved to file.")});
  }
  EXPECT_FALSE(ShowRecalcMsg);
  EXPECT_EQ(WorkList[0].Calculated, 1);
  {
    TUser user;
    Window().miRecalculateAllWorkChartsClick();
    EXPECT_TRUE(user.messages.isEmpty()) << "the user asked not to be told again";
  }
  WorkList.clear();
  WorkAspects.clear();
  TUser user;
  Window().miRecalculateAllWorkChartsClick();
  EXPECT_EQ(user.messages, QStringList{"No chart to recalculate"});
  EXPECT_FALSE(ShowRecalcMsg) << "unchanged";
}

// The box counts the charts in words that fit the number, and says the list was saved only
// when it was: a save that fails (a full disk) is said, and nothing claims otherwise.
TEST_F(ProgramStartTest, TheRecalculationSaysSavedOnlyWhenTheListWasSaved) {
  SaveSessionFiles();
  {
    TUser user;
    ASSERT_TRUE(Start());
  }
  ShowRecalcMsg = true;
  const std::string charts = base_ + "DAT/charts.dat";
  {
    SCOPED_TRACE("a full disk");
    const std::string before = ReadAll(charts);
    TUser user;
    {
      test::TFileSizeLimit limit(0);
      ASSERT_TRUE(limit.Ok());
      Window().miRecalculateAllWorkChartsClick();
    }
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    EXPECT_TRUE(user.messages[0].startsWith("SaveChartsFile: nothing can be written in "))
        << user.messages[0].toStdString();
    EXPECT_TRUE(user.messages[0].endsWith("the work list was not saved"));
    EXPECT_EQ(ReadAll(charts), before);
    EXPECT_TRUE(ShowRecalcMsg) << "no box was shown for the user to tick";
  }
  struct {
    size_t charts;
    const char* says;
  } const cases[] = {
      {2, "2 charts have been recalculated\r\nand saved to file."},
      {1, "1 chart has been recalculated\r\nand saved to file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charts);
    if (WorkList.size() > c.charts) {
      ASSERT_TRUE(DeleteWorkChart(0).Changed);
    }
    TUser user;
    Window().miRecalculateAllWorkChartsClick();
    EXPECT_EQ(user.messages.join(" | ").toStdString(), Shown(c.says).toStdString());
    EXPECT_EQ(ReadAll(charts).size(), c.charts * sizeof(TAstroChartStatic));
  }
}

TEST_F(ProgramStartTest, TheLanguageSwitchesTheMenusAndTheCaption) {
  SaveSessionFiles();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.SwitchLanguage(lngGerman);
  EXPECT_EQ(Lng, lngEnglish) << "not an interface language";
  w.SwitchLanguage(lngRussian);
  EXPECT_EQ(Lng, lngRussian);
  EXPECT_TRUE(w.Action("miRussian")->isChecked());
  EXPECT_FALSE(w.Action("miEnglish")->isChecked());
  EXPECT_EQ(w.Action("mnCharts")->text(), "&Карты");
  EXPECT_TRUE(w.windowTitle().contains(". Эфемериды: Внешние T= "))
      << w.windowTitle().toStdString();
  EXPECT_EQ(w.Action("tbPrint")->text().toStdString(), "Печать");
  EXPECT_EQ(w.Action("tbChartShift")->toolTip().toStdString(), "Сдвиг графика");
  w.SwitchLanguage(lngEnglish);
  EXPECT_EQ(w.Action("mnCharts")->text(), "Ch&arts");  // Alt+C is the colour selector
  EXPECT_EQ(w.Action("tbPrint")->text(), "Print");
  EXPECT_EQ(w.Action("tbChartShift")->toolTip(), "Chart shift");
}

// The texts a user reads in a widget and its children (captions, hints, list items),
// one a line with where they stand; the lines that hold an English word of three or more
// letters and no Cyrillic letter.
QStringList EnglishTexts(QWidget& top, const QStringList& names) {
  static const QRegularExpression english(R"(\b[A-Za-z]{3,}\b)");
  static const QRegularExpression cyrillic(R"(\p{Cyrillic})");
  QStringList found;
  const auto check = [&](const QString& where, QString text) {
    text.remove('&');
    if (text.isEmpty() || names.contains(text) || cyrillic.match(text).hasMatch()) return;
    if (english.match(text).hasMatch()) found << where + ": " + text;
  };
  const auto widget = [&](QWidget& w) {
    // A tool button of an action shows the action's texts.
    if (auto* b = qobject_cast<QToolButton*>(&w); b && b->defaultAction()) return;
    const QString where =
        w.objectName().isEmpty() ? QString(w.metaObject()->className()) : w.objectName();
    check(where + " hint", w.toolTip());
    if (auto* label = qobject_cast<QLabel*>(&w)) check(where, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) check(where, button->text());
    if (auto* combo = qobject_cast<QComboBox*>(&w)) {
      for (int i = 0; i < combo->count(); ++i) check(where + " item", combo->itemText(i));
    }
    if (w.isWindow() || qobject_cast<QToolBar*>(&w)) check(where + " title", w.windowTitle());
    for (QAction* a : w.actions()) {
      if (a->isSeparator() || a->menu()) continue;
      check(where + "/" + a->objectName(), a->text());
      if (a->toolTip() != a->text()) check(where + "/" + a->objectName() + " hint", a->toolTip());
    }
  };
  widget(top);
  for (QWidget* w : top.findChildren<QWidget*>()) widget(*w);
  return found;
}

// With the Russian interface the tool bars (main, financial, time frames, live mode), the
// financial view's controls and the instrument selector speak Russian, as the menus do. Proper
// names (instruments, charts, house systems, the data sources' products) stay as they are.
TEST_F(ProgramStartTest, TheRussianInterfaceReachesTheToolBarsAndTheInstrumentSelector) {
  SaveSessionFiles();
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=1\nLng=1\nFinDataSource=0\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(Lng, lngRussian);
  QCoreApplication::processEvents();
  QStringList names = {"Kestrion", "MetaStock", "GCI Trading", "Metatrader 4"};
  for (const char* combo :
       {"cmbWorkChartList", "cmbHouseSys", "cmbAyanamsa", "cmbSymbols", "cmbFinDataSource"}) {
    auto* c = qobject_cast<QComboBox*>(w.Control(combo));
    ASSERT_NE(c, nullptr) << combo;
    for (int i = 0; i < c->count(); ++i) names << c->itemText(i);
  }
  QStringList english;
  for (QToolBar* bar : w.findChildren<QToolBar*>()) english << EnglishTexts(*bar, names);
  EXPECT_TRUE(english.isEmpty()) << english.join("\n").toStdString();

  // Known answers.
  EXPECT_EQ(w.Action("tbPrint")->text().toStdString(), "Печать");
  EXPECT_EQ(w.Action("tbCandles")->text().toStdString(), "Свечи");
  EXPECT_EQ(w.Action("tbConnect")->text().toStdString(), "Соединить");
  EXPECT_EQ(w.Action("tbAutoScroll")->toolTip().toStdString(), "Автопрокрутка");

  QStringList selector;
  QString title;
  QTimer::singleShot(0, [&] {
    QWidget* form = QApplication::activeModalWidget();
    ASSERT_NE(form, nullptr);
    title = form->windowTitle();
    selector = EnglishTexts(*form, names);
    qobject_cast<QDialog*>(form)->reject();
  });
  w.miFinancialInstrumentsClick();
  EXPECT_EQ(title.toStdString(), "Выбор инструментов");
  EXPECT_TRUE(selector.isEmpty()) << selector.join("\n").toStdString();
}

TEST_F(ProgramStartTest, ResizingRebuildsTheViewOnceItSettles) {
  SaveSessionFiles();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  Preferences.VSplitPos = 700;  // a picture wider than the wheel is high
  w.resize(1200, 900);
  QTest::qWait(2 * TfrmMain::kResizeSettleMs);
  const QSize tall = w.Img()->Picture().size();
  // Lower windows give a smaller wheel: its side is the height left in the picture's box.
  for (int height = 880; height >= 620; height -= 20) w.resize(1200, height);
  EXPECT_EQ(w.Img()->Picture().size(), tall) << "no rebuild while the size changes";
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.Img()->Picture().height() < tall.height(); }, 3000))
      << tall.width() << "x" << tall.height() << " " << w.Img()->Picture().width() << "x"
      << w.Img()->Picture().height() << " window " << w.height();
}

// A larger window gives a larger wheel: the picture's side widens as far as its height lets
// the wheel grow, the text view keeping its share.
TEST_F(ProgramStartTest, TheWheelGrowsWithTheWindow) {
  SaveSessionFiles();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  const auto wheelSide = [&w] {
    const QSize picture = w.Img()->Picture().size();
    return std::min(picture.width(), picture.height());
  };
  w.resize(1024, 768);
  QTest::qWait(2 * TfrmMain::kResizeSettleMs);
  const int small = wheelSide();
  w.resize(1590, 970);
  EXPECT_TRUE(QTest::qWaitFor([&] { return wheelSide() > small + 150; }, 3000))
      << small << " then " << wheelSide();
  EXPECT_GE(w.WP()->width(), 300) << "the text view keeps its share";
}

// In a window of the default size (1024 x 768) the chart summary beside the wheel shows its
// names and longitudes whole, without a scroll; the wheel keeps the room it needs.
TEST_F(ProgramStartTest, AtTheDefaultSizeTheSummaryShowsItsLongitudesWhole) {
  SaveSessionFiles();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.resize(1024, 768);
  QTest::qWait(2 * TfrmMain::kResizeSettleMs);
  ASSERT_TRUE(QTest::qWaitFor([&w] { return w.WP()->toPlainText().contains("Chart summary"); }));
  QCoreApplication::processEvents();
  QTextDocument& doc = *w.WP()->document();
  QTextTable* table = nullptr;
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    if ((table = qobject_cast<QTextTable*>(frame)) != nullptr) break;
  }
  ASSERT_NE(table, nullptr) << "the summary's table";
  ASSERT_GE(table->columns(), 2);
  EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().text(), "Longitude");
  const int scrolled = w.WP()->horizontalScrollBar()->value();
  const int visible = w.WP()->viewport()->width();
  for (int row = 0; row < table->rows(); ++row) {
    const QTextBlock block = table->cellAt(row, 1).firstCursorPosition().block();
    const QRectF cell = doc.documentLayout()->blockBoundingRect(block);
    EXPECT_LE(cell.right() - scrolled, visible) << block.text().toStdString();
  }
  EXPECT_GE(std::min(w.Img()->Picture().width(), w.Img()->Picture().height()), MinWheelSize);
  const fs::path samples = test::SamplesDir();
  EXPECT_TRUE(
      w.grab().save(QString::fromStdString((samples / "main_window_default_size.png").string())));
}

// "Text saved as" names the file in a box wide enough for its title and for the path on one
// line, unbroken.
TEST_F(ProgramStartTest, TheSavedTextBoxShowsItsTitleAndThePathWhole) {
  SaveSessionFiles();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  QCoreApplication::processEvents();
  QString title;
  QString text;
  int labelWidth = 0;
  int formWidth = 0;
  QFont font;
  const TScopedMessageFormRunner box([&](TMessageForm& form) {
    title = form.windowTitle();
    form.layout()->activate();
    labelWidth = form.Message()->contentsRect().width();
    text = form.Message()->text();
    formWidth = form.width();
    font = form.Message()->font();
    return ButtonResult(mbOK);
  });
  // A report folder as deep as a user's may be.
  RepDir = base_ + "reports_of_the_year/kestrion_session_2026/rep/";
  w.tbSaveTextClick();
  const QString file = QString::fromStdString(RepDir) + "Natal_data.rtf";
  EXPECT_EQ(title, "Information");
  EXPECT_EQ(text.toStdString(), ("Text saved as " + file).toStdString());
  const QFontMetrics metrics(font);
  EXPECT_GE(labelWidth, metrics.horizontalAdvance(file)) << "the path on one line";
  EXPECT_GE(formWidth, metrics.horizontalAdvance(title) + 120) << "room for the title";
}

// A placement saved on a larger screen, or one partly off it, brings the window back onto
// the screen's available area.
TEST_F(ProgramStartTest, AWindowPlacementBeyondTheScreenIsBroughtOntoIt) {
  SaveSessionFiles();
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=1\nFormRect=-300 -200 2700 1800\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  const QRect area = w.screen()->availableGeometry();
  const QRect frame = WindowFrame(w);
  // Within the area, down to the window's least size (the test screen is 800 x 800).
  EXPECT_EQ(frame.topLeft(), area.topLeft());
  EXPECT_LE(frame.height(), area.height());
  EXPECT_LE(w.width(), std::max(area.width() - (frame.width() - w.width()), w.minimumWidth()))
      << frame.width() << "x" << frame.height() << " on " << area.width() << "x" << area.height();
  // The bounds saved are the inside's, within the frame at the area's corner.
  const QPoint inside = w.mapToGlobal(QPoint(0, 0));
  Exit();
  const std::string ini = ReadAll(base_ + "kesper.ini");
  EXPECT_NE(
      ini.find("\nFormRect=" + std::to_string(inside.x()) + " " + std::to_string(inside.y()) + " "),
      std::string::npos)
      << ini.substr(ini.find("FormRect"), 40);
}

TEST_F(ProgramStartTest, TheStartDeletesOldPicturesOfTheTemporaryFolderOnly) {
  SaveSessionFiles();
  fs::create_directories(base_ + "tmp/folder.bmp");
  WriteAll(base_ + "tmp/old.bmp", "BM");
  WriteAll(base_ + "tmp/reply.xml", "<r/>");
  TUser user;
  ASSERT_TRUE(Start());
  EXPECT_FALSE(fs::exists(base_ + "tmp/old.bmp"));
  EXPECT_TRUE(fs::exists(base_ + "tmp/reply.xml"));
  EXPECT_TRUE(fs::is_directory(base_ + "tmp/folder.bmp"));
}

TEST_F(ProgramStartTest, TheCreditLineCarriesTheYear) {
  EXPECT_EQ(CreditText(2026), "(C) 2026 Kestrion");
}

}  // namespace
}  // namespace kes

// The price chart and its instrument list.
namespace kes {
namespace {

TEST_F(ProgramStartTest, TheStartLoadsTheInstrumentListAndAMissingOneEndsTheProgram) {
  SaveSessionFiles();
  {
    TUser user;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Window().Started());
    ASSERT_NE(Window().FinancialChart(), nullptr);
    const TInstrumentA& inst = Window().FinancialChart()->inst;
    ASSERT_FALSE(inst.empty());
    EXPECT_EQ(inst[0].Code, "EURUSD");
    EXPECT_EQ(Preferences.GraphicEphemeris.Instrument.Code,
              Window().FinancialChart()->CurInst.Code);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
    Exit();
  }
  fs::remove(base_ + "SYS/symbols.my");
  TUser user;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Window().Terminated());
  ASSERT_FALSE(user.messages.isEmpty());
  EXPECT_EQ(user.messages[0],
            Shown("TFXChart.LoadInstruments error\r\nFile " + base_ + "SYS/symbols.my not found"));
}

// With the terminal as the data source the list comes from the terminal's symbol file when
// the program has not made its own list of it yet.
TEST_F(ProgramStartTest, TheTerminalsSymbolFileGivesTheListWhenThereIsNoneYet) {
  SaveSessionFiles();
  const std::string hist = base_ + "terminal/history/";
  fs::create_directories(hist);
  std::string record(1936, '\0');
  record.replace(0, 6, "GBPUSD");
  record[104] = 5;
  WriteAll(hist + "symbols.raw", record);
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=1\nFinDataSource=3\n"
           "[TradingPlatform]\nMT4HistPath=" +
               hist + "\n");
  TUser user;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Window().Started()) << user.messages.join(" | ").toStdString();
  const TFXAstroChart& chart = *Window().FinancialChart();
  ASSERT_EQ(chart.inst.size(), 1u);
  EXPECT_EQ(chart.inst[0].Code, "GBPUSD");
  EXPECT_EQ(chart.inst[0].TF, 60);
  EXPECT_EQ(chart.inst[0].SourceKind, skTerminal);
  EXPECT_EQ(ReadAll(base_ + "SYS/symbols.mt4"), "GBPUSD=GBPUSD~60~1~5\r\n");
}

// The Preferences list a MetaStock folder's instruments with the program's index reader.
TEST(ProgramServicesTest, ThePreferencesReadTheMetaStockIndex) {
  PlugProgramServices();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::string bytes(2 * 53, '\0');
  bytes.replace(53 + 7, 8, "  Gold  ");
  bytes.replace(53 + 36, 3, "XAU");
  const std::string file = dir.filePath(QStringLiteral("MASTER")).toStdString();
  WriteAll(file, bytes);
  std::vector<std::string> lines;
  ASSERT_TRUE(PrefsServices.ReadMetastockMaster);
  EXPECT_EQ(PrefsServices.ReadMetastockMaster(file, lines), "");
  EXPECT_EQ(lines, std::vector<std::string>{"Gold=XAU"});
}

}  // namespace
}  // namespace kes

// The financial view: the time frames each source kind offers, the download's start, and the
// view in the program in this process, reading the terminal's history files (built here byte
// by byte in the terminal's newer layout): drawn, zoomed to its limits, another instrument
// chosen whose file is missing (one box, whatever the rebuilds), and the instrument combo
// filled without running its handler; over the program's own quote files, the hint under the
// mouse and the download command (a reload, or the dealer's bars from a server on loopback).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <cstring>

#include <gtest/gtest.h>

#include "app/financial_view.h"
#include "app/pdf_printer.h"
#include "app/picture_box.h"
#include "app/progress_form.h"
#include "core/astro/time/date_time.h"
#include "core/model/settings/file_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/ui/printer_setup.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "finance/price_chart/quote_file.h"
#include "platform/net/transfer.h"
#include "present/controls/vo_date_edit.h"
#include "tests/app/program_fixture.h"
#include "tests/support/loopback_server.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using test::TUser;
using test::WriteAll;

TEST(FinancialView, EachSourceKindOffersItsTimeFrames) {
  struct TCase {
    int32_t kind;
    std::optional<std::vector<int32_t>> frames;
  };
  const TCase cases[] = {
      {skTicker, std::vector<int32_t>{1440}},
      {skNumbered, std::vector<int32_t>{1, 10, 60, 1440}},
      {skTerminal, std::vector<int32_t>{1, 5, 15, 30, 60, 240, 1440, 10080, 43200}},
      {skDealer, std::vector<int32_t>{1, 5, 15, 30, 60, 120, 240, 1440, 10080}},
      {5, std::nullopt},
      {0, std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(EnabledTimeFrames(c.kind), c.frames);
  }
}

TEST(FinancialView, DownloadsReachBackAsFarAsTheBarsAreKept) {
  const double now = 2461000.5;
  struct TCase {
    int32_t tf;
    double start, expected;
  };
  const TCase cases[] = {
      {60, now - 5000, now - 1000},  // a start 5000 days back asks from 1000 days back
      {1, now - 5000, now - 320},    // minute bars from 320 days back
      {1, now - 300, now - 300},    {1440, now - 999, now - 999}, {1440, 0, now},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tf << " " << now - c.start);
    EXPECT_DOUBLE_EQ(DownloadStartJD(c.tf, c.start, now), c.expected);
  }
}

template <typename T>
void Put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// A history file of the newer layout (version 401, 60-byte records) with count hourly bars
// from 2024-01-01 00:00 UT, oldest first, rising by 0.001 a bar.
std::string Hst401(const char* symbol, int count) {
  std::string out;
  Put<int32_t>(out, 401);
  out.append(64, '\0');  // copyright
  std::string sym(symbol);
  sym.resize(12, '\0');
  out += sym;
  Put<int32_t>(out, 60);  // period
  Put<int32_t>(out, 5);   // digits
  Put<int32_t>(out, 0);   // time sign
  Put<int32_t>(out, 0);   // last sync
  out.append(52, '\0');
  const int64_t start = 1704067200;
  for (int i = 0; i < count; ++i) {
    const double open = 1.1 + i * 0.001;
    Put<int64_t>(out, start + i * 3600);
    Put<double>(out, open);
    Put<double>(out, open + 0.002);  // high
    Put<double>(out, open - 0.002);  // low
    Put<double>(out, open + 0.001);  // close
    Put<int64_t>(out, 100);
    Put<int32_t>(out, 2);
    Put<int64_t>(out, 0);
  }
  return out;
}

int InkedOnWhite(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  return n;
}

class FinancialViewTest : public test::TProgramFixture {
 protected:
  // A session in the financial view over the terminal's history folder with two instruments,
  // of which only the first has a file (its name in the terminal's own case).
  void SaveSession(int instrumentIndex = 0, int bars = 400) {
    SaveSessionFiles();
    const std::string hist = base_ + "mt4/history/";
    fs::create_directories(hist);
    WriteAll(hist + "eurusd60.HST", Hst401("EURUSD", bars));
    WriteAll(base_ + "SYS/symbols.mt4", "Euro=EURUSD~60~1~5\r\nPound=GBPUSD~60~1~5\r\n");
    WriteAll(base_ + "kesper.ini",
             "[System]\nActRep=6\nWorkChartListIndex=0\nShowPrinterSetup=0\nFinDataSource=3\n"
             "ListMy=symbols.mt4\n"
             "InstrumentIndex=" +
                 std::to_string(instrumentIndex) + "\n[TradingPlatform]\nMT4HistPath=" + hist +
                 "\n");
  }
  const QImage& Picture() { return Window().Img()->Picture(); }
};

TEST_F(FinancialViewTest, TheTerminalsBarsDrawnZoomedAndAMissingFileSaidOnce) {
  SaveSession();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(ActRep, vmFinancial);
  // The window settles its size once shown; the view is rebuilt then.
  (void)QTest::qWaitFor([&w] { return w.StatusPanel(1)->text() == "MT4"; }, 2000);
  EXPECT_EQ(w.StatusPanel(1)->text(), "MT4") << Picture().width() << "x" << Picture().height();
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  TFXAstroChart& chart = *w.FinancialChart();
  ASSERT_EQ(chart.inst.size(), 2u);
  ASSERT_EQ(chart.Bars[0].size(), 400u);
  EXPECT_NEAR(chart.Bars[0].front().Close, 1.1 + 399 * 0.001 + 0.001, 1e-9) << "newest first";
  EXPECT_GT(InkedOnWhite(Picture()), 2000);
  fs::create_directories(KES_SAMPLES_DIR);
  Picture().save(KES_SAMPLES_DIR "/financial_view.png");
  EXPECT_TRUE(w.StatusPanel(0)->text().contains("; MT4:2024-01-01 00:00-2024-01-17 15:00"))
      << w.StatusPanel(0)->text().toStdString();
  EXPECT_EQ(w.SymbolList()->count(), 2);

  // Print Graphics: the chart as shown, on a landscape page.
  {
    const TPdfFilePrinter pdf(QString::fromStdString(base_ + "fe.pdf"));
    const TScopedPrinterList printers(pdf);
    w.miPrintGraphicsClick();
    QProcess ppm;
    ppm.start("pdftoppm",
              {"-png", "-r", "50", "-f", "1", "-l", "1", QString::fromStdString(base_ + "fe.pdf"),
               QString::fromStdString(base_ + "fe")});
    ASSERT_TRUE(ppm.waitForFinished(30000));
    const QImage page(QString::fromStdString(base_ + "fe-1.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height()) << "landscape";
    // The chart's grey background (scaled to the page: within a few levels) covers most of it.
    int grey = 0;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const QRgb p = page.pixel(x, y);
        grey += std::abs(qRed(p) - 0xC0) < 4 && std::abs(qGreen(p) - 0xC0) < 4 &&
                std::abs(qBlue(p) - 0xC0) < 4;
      }
    }
    EXPECT_GT(grey, page.width() * page.height() / 3) << "the chart's background";
    page.save(KES_SAMPLES_DIR "/financial_view_print.png");
  }

  // The terminal's time frames (WK and MN hidden), H1 pressed.
  for (const TTimeFrameButton& b : TimeFrameButtons()) {
    SCOPED_TRACE(b.Name);
    QAction* a = w.Action(QString::fromLatin1(b.Name));
    ASSERT_NE(a, nullptr);
    if (b.Minutes < 10080) {
      EXPECT_EQ(a->isEnabled(), b.Minutes != 10 && b.Minutes != 120);
    }
    EXPECT_EQ(a->isChecked(), b.Minutes == 60);
  }

  // Zoom in to 9 pixels; one more step only disables the button.
  for (int i = 0; i < 3; ++i) w.tbZoomInClick();
  EXPECT_EQ(w.CandleWidth(), 9);
  EXPECT_TRUE(w.Action("tbZoomIn")->isEnabled());
  w.tbZoomInClick();
  EXPECT_EQ(w.CandleWidth(), 9);
  EXPECT_FALSE(w.Action("tbZoomIn")->isEnabled());
  for (int i = 0; i < 3; ++i) w.tbZoomOutClick();
  EXPECT_EQ(w.CandleWidth(), 3);
  w.tbZoomOutClick();
  EXPECT_FALSE(w.Action("tbZoomOut")->isEnabled());
  EXPECT_TRUE(w.Action("tbZoomIn")->isEnabled());

  // Setting the combo from code does not run its handler; the user's choice does.
  w.SymbolList()->setCurrentIndex(1);
  EXPECT_EQ(Preferences.InstrumentIndex, 0);
  emit w.SymbolList()->activated(1);
  EXPECT_EQ(Preferences.InstrumentIndex, 1);
  EXPECT_EQ(chart.CurInst.Code, "GBPUSD");
  for (int i = 0; i < 3; ++i) {
    w.resize(w.width() + 10, w.height());
    w.RefreshMode(TViewTarget::Screen, &w, false);
    QTest::qWait(20);
  }
  QTest::qWait(50);
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(user.messages[0].startsWith("Cannot load bars from\n"))
      << user.messages[0].toStdString();
  EXPECT_TRUE(user.messages[0].contains("GBPUSD60.hst"));
}

// The newest of the hourly bars from 2024-01-01 00:00 UT (count of them) that is not after
// the date-time dt; the oldest bar for a dt before them all.
double HourBarAtOrBefore(double dt, int count) {
  const double first = 45292.0;  // 2024-01-01 as a date-time
  const double hours = std::floor((dt - first) * 24 + 1e-7);
  return first + std::clamp(hours, 0.0, count - 1.0) / 24;
}

// A step moves the window by 99 % of its span, back or forward, takes the chart shift and
// auto scroll off, and shows the new first bar in the transit date edit; at the newest bars a
// forward step leaves the window there. A typed date starts the window at the bar at or
// before it; the date already shown changes nothing.
TEST_F(FinancialViewTest, StepsMoveTheWindowByNearlyItsSpanAndATypedDateStartsIt) {
  constexpr int kBars = 3000;
  SaveSession(0, kBars);
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  (void)QTest::qWaitFor([&w] { return w.StatusPanel(1)->text() == "MT4"; }, 2000);
  auto& edit = *static_cast<TvoDateEdit*>(w.Control(QStringLiteral("TrsDateEdit")));
  EXPECT_FALSE(edit.isReadOnly());
  EXPECT_TRUE(w.Action("tbBack")->isEnabled());
  EXPECT_TRUE(w.Action("tbForw")->isEnabled());
  const TPriceBarA& bars = w.FinancialChart()->Bars.at(0);
  ASSERT_EQ(bars.size(), static_cast<size_t>(kBars));
  const double newestStart = TradingPlatform.SDate;
  ASSERT_GT(TradingPlatform.EDate, newestStart);
  ASSERT_LT(TradingPlatform.EDate - newestStart, 2000.0 / 24) << "the window holds a part";

  TradingPlatform.ChartShift = TradingPlatform.AutoScroll = true;
  w.Action("tbChartShift")->setChecked(true);
  w.Action("tbAutoScroll")->setChecked(true);
  for (const int direction : {-1, -1, 1, -1, 1, 1, 1}) {
    SCOPED_TRACE(direction);
    const double start = TradingPlatform.SDate, end = TradingPlatform.EDate;
    const QImage before = Picture();
    if (direction < 0) {
      w.tbBackClick();
    } else {
      w.tbForwClick();
    }
    EXPECT_FALSE(TradingPlatform.ChartShift);
    EXPECT_FALSE(TradingPlatform.AutoScroll);
    EXPECT_FALSE(w.Action("tbChartShift")->isChecked());
    EXPECT_FALSE(w.Action("tbAutoScroll")->isChecked());
    // The window begins at the bar at or before the moved start; the newest bars end a
    // forward step.
    const double target = start + direction * 0.99 * (end - start);
    const double expected = std::min(HourBarAtOrBefore(target, kBars), newestStart);
    EXPECT_NEAR(TradingPlatform.SDate, expected, 1e-6);
    EXPECT_NEAR(DateTimeToJD(TradingPlatform.SDate), edit.Value() + edit.StartJD(), 1e-6)
        << "the edit shows the first bar drawn";
    EXPECT_NEAR(TradingPlatform.EDate - TradingPlatform.SDate, end - start, 1e-6);
    EXPECT_NE(Picture(), before) << "drawn again";
  }
  w.tbForwClick();
  EXPECT_NEAR(TradingPlatform.SDate, newestStart, 1e-6) << "nothing newer to show";

  // A typed date, 2024-02-10 15:40 UT: the window starts at 15:00 that day.
  const double typed = DateTimeToJD(45332.0 + (15 + 40.0 / 60) / 24);
  edit.SetValue(typed - edit.StartJD());
  edit.setModified(true);
  w.TrsDateEditExit();
  EXPECT_NEAR(TradingPlatform.SDate, 45332.0 + 15.0 / 24, 1e-6);
  EXPECT_NEAR(edit.Value() + edit.StartJD(), DateTimeToJD(45332.0 + 15.0 / 24), 1e-6);
  // The same date again: nothing is drawn.
  const QImage shown = Picture();
  const double shownStart = TradingPlatform.SDate;
  edit.SetValue(edit.Value());
  edit.setModified(true);
  TradingPlatform.SDate = shownStart;
  w.Img()->SetPicture(QImage());
  w.TrsDateEditExit();
  EXPECT_TRUE(Picture().isNull()) << "no rebuild for the date already shown";
  w.Img()->SetPicture(shown);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

TEST_F(FinancialViewTest, ASavedInstrumentPastTheListSelectsTheFirst) {
  SaveSession(40);
  TUser user;
  ASSERT_TRUE(Start());
  EXPECT_EQ(Preferences.InstrumentIndex, 0);
  EXPECT_EQ(Window().SymbolList()->currentIndex(), 0);
  EXPECT_EQ(Window().FinancialChart()->CurInst.Code, "EURUSD");
}

TEST_F(FinancialViewTest, ASourceWithoutItsListKeepsThePreviousSourceAndTheProgram) {
  SaveSessionFiles();
  WriteAll(base_ + "kesper.ini", "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  const size_t count = w.FinancialChart()->inst.size();
  ASSERT_GT(count, 0u);
  QTest::qWait(50);
  user.messages.clear();
  // "Metatrader 4" without symbols.mt4 and without a terminal folder.
  w.FinDataSourceList()->setCurrentIndex(3);
  emit w.FinDataSourceList()->activated(3);
  QTest::qWait(50);
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  EXPECT_FALSE(w.Terminated());
  EXPECT_EQ(Preferences.FinDataSource, 0);
  EXPECT_EQ(ListMy, "symbols.my");
  EXPECT_EQ(w.FinDataSourceList()->currentIndex(), 0);
  EXPECT_EQ(w.FinancialChart()->inst.size(), count);
  EXPECT_EQ(w.SymbolList()->count(), static_cast<int>(count));
}

TEST_F(FinancialViewTest, ADownloadShowsItsProgressLocksTheChoicesAndItsCancelEndsIt) {
  SaveSession();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  // A server that keeps sending: the download runs until it is cancelled.
  test::TLoopbackServer server("trickle_server.py");
  ASSERT_TRUE(server.Started());
  Preferences.QuoteHistoryHost = server.Url("");
  TInstrument ticker;
  ticker.Name = "Dow";
  ticker.Code = "^DJI";
  ticker.TF = 1440;
  ticker.SourceKind = skTicker;

  bool lockedWhileRunning = false;
  bool shown = false;
  QTimer cancel;
  cancel.setInterval(100);
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    TfrmPgs* progress = w.ProgressWindow();
    if (!progress || !progress->isVisible()) return;
    shown = progress->StatusBar()->currentMessage() == "Downloading ^DJI" &&
            progress->windowModality() == Qt::ApplicationModal &&
            progress->CancelButton()->isVisible();
    lockedWhileRunning = w.Downloading() && !w.SymbolList()->isEnabled() &&
                         !w.FinDataSourceList()->isEnabled() && !w.Action("tbConnect")->isEnabled();
    progress->CancelButton()->click();
    cancel.stop();
  });
  cancel.start();
  QElapsedTimer clock;
  clock.start();
  const std::string err = w.DownloadOnlineData(ticker, 0);
  EXPECT_LT(clock.elapsed(), 20000) << "the cancel ended the transfer";
  EXPECT_FALSE(err.empty());
  EXPECT_TRUE(shown);
  EXPECT_TRUE(lockedWhileRunning);
  EXPECT_FALSE(w.Downloading());
  EXPECT_TRUE(w.SymbolList()->isEnabled());
  EXPECT_TRUE(w.FinDataSourceList()->isEnabled());
  ASSERT_NE(w.ProgressWindow(), nullptr);
  EXPECT_FALSE(w.ProgressWindow()->isVisible());
  EXPECT_FALSE(w.ProgressWindow()->CancelButton()->isVisible());
  EXPECT_EQ(w.StatusPanel(4)->text(), "^DJI download error");
  EXPECT_FALSE(fs::exists(FinPath + "^DJI_1440.csv")) << "nothing kept of a cancelled reply";
  // The failure's box, once (a busy machine may bring it late).
  EXPECT_TRUE(QTest::qWaitFor([&user] { return !user.messages.isEmpty(); }, 20000));
  QTest::qWait(50);
  EXPECT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();

  // A close while a transfer runs: the window stays until the transfer, which the close
  // cancels, has ended; then it closes.
  bool stayed = false;
  QTimer closer;
  closer.setInterval(100);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (!w.ProgressWindow()->isVisible()) return;
    w.close();
    stayed = w.isVisible() && w.Downloading();
    closer.stop();
  });
  closer.start();
  clock.restart();
  EXPECT_FALSE(w.DownloadOnlineData(ticker, 0).empty());
  EXPECT_LT(clock.elapsed(), 20000) << "the close ended the transfer";
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }, 20000)) << "closed once it ended";
}

// count daily bars from 2 January 2024, rising by 1 a day (newest first, as charts hold them).
TPriceBarA DailyBars(int count) {
  TPriceBarA bars;
  for (int i = count - 1; i >= 0; --i) {
    TPriceBar b;
    b.Time = 45293 + i;
    b.Open = 100 + i;
    b.High = b.Open + 3;
    b.Low = b.Open - 2;
    b.Close = b.Open + 1;
    bars.push_back(b);
  }
  return bars;
}

void MoveMouse(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// The own quote files: a numbered instrument with its file and a dealer instrument without,
// the dealer's interface on loopback serving 300 daily candles.
TEST_F(FinancialViewTest, TheHintFollowsTheMouseAndConnectReloadsOrFetchesTheDealersBars) {
  SaveSessionFiles();
  WriteAll(base_ + "SYS/symbols.my", "Euro=EURUSD=1~1440~1~4\r\nGold=$XAUUSD=12~1440~1~2\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\nInstrumentIndex=0\n");
  const std::string www = base_ + "www/";
  fs::create_directories(www + "chart");
  WriteAll(www + "logon", "<logon session=\"S-7\"/>");
  WriteAll(www + "logoff", "<logoff/>");
  WriteAll(www + "pair", "<pairs><pair instrmt_id=\"12\" buy_rate=\"2100.5\"/></pairs>");
  std::string candles = "<candles>";
  for (int day = 0; day < 300; ++day) {
    candles += "<candle dt=\"" + QDate(2023, 3, 1).addDays(day).toString("yyyyMMdd").toStdString() +
               "000000\" open=\"2000\" close=\"2010\" low=\"1990\" high=\"2020\"/>";
  }
  WriteAll(www + "chart/candles", candles + "</candles>");
  test::TLoopbackServer server("http_test_server.py", {www});
  ASSERT_TRUE(server.Started());

  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  TFXAstroChart& chart = *w.FinancialChart();
  ASSERT_EQ(chart.inst.size(), 2u);
  const std::string euroFile = InstrumentFileName(FinPath, chart.inst[0]);
  ASSERT_EQ(SaveBarsCsv(DailyBars(300), euroFile, 3), "");
  KSSrvOn = true;
  GCISrvOn = true;
  GCI.URL = server.Url("/");
  GCI.Login = "trader";
  chart.Bars.clear();
  w.RefreshMode(TViewTarget::Screen, &w, true);
  ASSERT_EQ(chart.Bars.at(0).size(), 300u);

  // The live-mode controls need a terminal link: shown, disabled; the four that keep a
  // setting stay enabled.
  for (const char* name : {"tbOrdBuy", "tbOrdSell", "tbStartLiveMode", "tbStopLiveMode"}) {
    EXPECT_FALSE(w.Action(name)->isEnabled()) << name;
  }
  for (const char* name : {"cmbSymList", "cbBid", "cbAsk", "cmbInterval"}) {
    EXPECT_TRUE(w.Control(name)->isEnabled()) << name;
  }
  EXPECT_EQ(qobject_cast<QComboBox*>(w.Control("cmbInterval"))->currentIndex(), IntIndex);

  // The hint over a bar names its day; away from the bars the picture is as drawn.
  const QImage drawn = Picture();
  const TPriceBar& bar = chart.Bars[0][5];
  ASSERT_GT(bar.ScreenRect.Right, bar.ScreenRect.Left)
      << drawn.width() << "x" << drawn.height() << " " << chart.Bars[0][0].ScreenRect.Right << " "

      << w.StatusPanel(0)->text().toStdString() << " " << user.messages.join("|").toStdString();
  MoveMouse(w.Img(), QPoint(bar.ScreenRect.Left, (bar.ScreenRect.Top + bar.ScreenRect.Bottom) / 2));
  EXPECT_DOUBLE_EQ(w.FEHint(), DateTimeToJD(bar.Time));
  EXPECT_NE(Picture(), drawn) << "the hint box is shown";
  MoveMouse(w.Img(), QPoint(2, 2));
  EXPECT_EQ(Picture(), drawn) << "the hint box is taken away";

  // Connect on an instrument of the price server reads its quote file again.
  ASSERT_EQ(SaveBarsCsv(DailyBars(310), euroFile, 3), "");
  w.tbConnectClick();
  EXPECT_EQ(chart.Bars[0].size(), 310u);

  // The dealer's instrument: no bars yet (said in the picture), then Connect fetches them into the
  // chart and its quote file.
  w.SymbolList()->setCurrentIndex(1);
  emit w.SymbolList()->activated(1);
  ASSERT_EQ(chart.CurInst.Code, "$XAUUSD");
  w.tbConnectClick();
  QTest::qWait(50);
  ASSERT_EQ(chart.Bars.at(1).size(), 300u) << user.messages.join(" | ").toStdString();
  EXPECT_DOUBLE_EQ(chart.Bars[1].front().Close, 2100.5) << "the newest close is the buy rate";
  EXPECT_TRUE(fs::exists(InstrumentFileName(FinPath, chart.CurInst)));
  EXPECT_EQ(w.StatusPanel(1)->text(), "GAIN") << "drawn";
  EXPECT_FALSE(w.Downloading());
  EXPECT_TRUE(w.SymbolList()->isEnabled());
  QTest::qWait(50);
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  // The first load said once which other instrument lacks its file.
  EXPECT_TRUE(user.messages[0].contains("_XAUUSD_1440.csv not found"))
      << user.messages[0].toStdString();
}

}  // namespace
}  // namespace kes

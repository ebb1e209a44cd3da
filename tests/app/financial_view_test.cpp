// The financial view: the time frames each source kind offers, the download's start, and the
// view in the program in this process, reading the terminal's history files (built here byte
// by byte in the terminal's newer layout): drawn, zoomed to its limits, another instrument
// chosen whose file is missing (one box, whatever the rebuilds), and the instrument combo
// filled without running its handler; over the program's own quote files, the hint under the
// mouse and the download command (a price server that is not set said, or the dealer's bars
// from a server on loopback).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <cstring>

#include <gtest/gtest.h>

#include "app/financial_view.h"
#include "app/pdf_printer.h"
#include "app/picture_box.h"
#include "app/preferences/pref_widgets.h"
#include "app/preferences/prefs_form.h"
#include "app/progress_form.h"
#include "core/astro/time/date_text.h"
#include "core/astro/time/date_time.h"
#include "core/model/settings/file_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/ui/application_title.h"
#include "core/ui/message_dlg.h"
#include "core/ui/printer_setup.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "finance/price_chart/quote_file.h"
#include "finance/trading/metastock_master.h"
#include "platform/canvas/tcolor.h"
#include "platform/net/transfer.h"
#include "present/controls/vo_date_edit.h"
#include "tests/app/program_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sample_pictures.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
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
  Picture().save(test::SampleFile("financial_view.png"));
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
    page.save(test::SampleFile("financial_view_print.png"));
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
  // The zoom serves the eclipse map too, whose zoom the candles' limits do not bind; back in
  // this view, the candles are still at their narrowest.
  w.SetViewMode(vmEclipse, &w);
  ASSERT_EQ(ActRep, vmEclipse);
  EXPECT_TRUE(w.Action("tbZoomOut")->isEnabled()) << "the map's zoom out";
  EXPECT_TRUE(w.Action("tbZoomIn")->isEnabled());
  w.SetViewMode(vmFinancial, &w);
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
  EXPECT_EQ(w.StatusPanel(4)->text().toStdString(), "No bars from GBPUSD60.hst")
      << "the status line names the file";
}

// The newest of the hourly bars from 2024-01-01 00:00 UT (count of them) that is not after
// the date-time dt; the oldest bar for a dt before them all.
double HourBarAtOrBefore(double dt, int count) {
  const double first = 45292.0;  // 2024-01-01 as a date-time
  const double hours = std::floor((dt - first) * 24 + 1e-7);
  return first + std::clamp(hours, 0.0, count - 1.0) / 24;
}

// A step moves the window by 99 % of its bars (rounded up), back or forward, takes the chart
// shift and auto scroll off, and shows the new first bar in the transit date edit; at the
// newest bars a forward step leaves the window there, and at the oldest bar a back step,
// each saying why in the status line. A typed date starts the window at the bar at or before
// it; the date already shown changes nothing.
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
  for (const int direction : {-1, -1, 1, -1, 1, 1}) {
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
    // The window of n + 1 hours begins ceil(0.99 n) hours earlier or later; the newest bars
    // end a forward step.
    const double hours = std::round((end - start) * 24);
    const double target = start + direction * std::ceil(0.99 * hours) / 24;
    const double expected = std::min(HourBarAtOrBefore(target, kBars), newestStart);
    EXPECT_NEAR(TradingPlatform.SDate, expected, 1e-6);
    EXPECT_NEAR(DateTimeToJD(TradingPlatform.SDate), edit.Value() + edit.StartJD(), 1e-6)
        << "the edit shows the first bar drawn";
    EXPECT_NEAR(TradingPlatform.EDate - TradingPlatform.SDate, end - start, 1e-6);
    EXPECT_NE(Picture(), before) << "drawn again";
  }
  const QImage atNewest = Picture();
  EXPECT_EQ(w.StatusPanel(4)->text().toStdString(), "");
  w.tbForwClick();
  EXPECT_NEAR(TradingPlatform.SDate, newestStart, 1e-6) << "nothing newer to show";
  EXPECT_EQ(Picture(), atNewest);
  EXPECT_EQ(w.StatusPanel(4)->text().toStdString(), "No newer bars: the newest are shown");
  // Back to the oldest bar: one step more says so; a step forward moves again.
  double oldest = 0;
  for (int i = 0; i < 100 && TradingPlatform.SDate != oldest; ++i) {
    oldest = TradingPlatform.SDate;
    w.tbBackClick();
  }
  EXPECT_NEAR(TradingPlatform.SDate, 45292.0, 1e-6) << "the oldest bar first";
  EXPECT_EQ(w.StatusPanel(4)->text().toStdString(), "No older bars: the oldest is shown");
  w.tbForwClick();
  EXPECT_GT(TradingPlatform.SDate, 45292.0);
  EXPECT_EQ(w.StatusPanel(4)->text().toStdString(), "") << "a step that moved says nothing";

  // A typed date, 2024-02-10 15:40 UT: the window starts at 15:00 that day.
  const double typed = DateTimeToJD(45332.0 + (15 + 40.0 / 60) / 24);
  edit.SetValue(typed - edit.StartJD());
  edit.setModified(true);
  w.TrsDateEditExit();
  EXPECT_NEAR(TradingPlatform.SDate, 45332.0 + 15.0 / 24, 1e-6);
  EXPECT_NEAR(edit.Value() + edit.StartJD(), DateTimeToJD(45332.0 + 15.0 / 24), 1e-6);
  // Dates typed before the first bar and after the last: the oldest bars and the newest are
  // shown, and the status line says why the window does not start at the date typed.
  struct TOutside {
    double typed;  // date-time
    double start;  // the window's first bar
    const char* said;
  };
  const TOutside outside[] = {
      {45292.0 - 10.5, 45292.0, "No bars before 2024-01-01 00:00: the oldest are shown"},
      {45292.0 + (kBars + 30) / 24.0, newestStart,
       "No bars after 2024-05-04 23:00: the newest are shown"},
  };
  for (const TOutside& o : outside) {
    SCOPED_TRACE(o.said);
    edit.SetValue(DateTimeToJD(o.typed) - edit.StartJD());
    edit.setModified(true);
    w.TrsDateEditExit();
    EXPECT_NEAR(TradingPlatform.SDate, o.start, 1e-6);
    EXPECT_EQ(w.StatusPanel(4)->text().toStdString(), o.said);
  }
  edit.SetValue(typed - edit.StartJD());
  edit.setModified(true);
  w.TrsDateEditExit();
  EXPECT_NEAR(TradingPlatform.SDate, 45332.0 + 15.0 / 24, 1e-6);
  EXPECT_EQ(w.StatusPanel(4)->text().toStdString(), "") << "a date among the bars says nothing";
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

// A history file of the terminal in either layout (400: 44-byte records, 401: 60-byte
// records): count bars of tf minutes, oldest first, the weekends left out as the markets
// leave them, the newest at or before 2024-04-26 20:00 UT (a Friday); each rising a little.
std::string HstOfFrame(const char* symbol, int32_t tf, int count, int32_t version) {
  std::vector<int64_t> times;  // newest first
  for (int64_t t = 1714161600; static_cast<int>(times.size()) < count; t -= int64_t{tf} * 60) {
    const int weekday = static_cast<int>((t / 86400 + 4) % 7);  // 0 Sunday .. 6 Saturday
    if (weekday != 0 && weekday != 6) times.push_back(t);
  }
  std::string out;
  Put<int32_t>(out, version);
  out.append(64, '\0');
  std::string sym(symbol);
  sym.resize(12, '\0');
  out += sym;
  Put<int32_t>(out, tf);
  Put<int32_t>(out, 5);
  out.append(60, '\0');
  for (size_t k = times.size(); k-- > 0;) {
    const double open = 1.1 + 0.01 * std::sin(static_cast<double>(k) / 7);
    if (version == 400) {
      Put<int32_t>(out, static_cast<int32_t>(times[k]));
      for (const double v : {open, open - 0.002, open + 0.002, open + 0.001, 100.0}) Put(out, v);
    } else {
      Put<int64_t>(out, times[k]);
      for (const double v : {open, open + 0.002, open - 0.002, open + 0.001}) Put(out, v);
      Put<int64_t>(out, 100);
      Put<int32_t>(out, 2);
      Put<int64_t>(out, 0);
    }
  }
  return out;
}

// In every time frame of the terminal, over the weekends' gaps: stepping back N times and
// forward N times shows the window the steps began from again, from the newest bars and from
// older ones; forward N and back N the same from older bars.
TEST_F(FinancialViewTest, StepsBackAndForwardAsManyReturnToTheStartInEveryTimeFrame) {
  SaveSessionFiles();
  const std::string hist = base_ + "mt4/history/";
  fs::create_directories(hist);
  const int32_t frames[] = {1, 5, 15, 30, 60, 240, 1440};
  for (const int32_t tf : frames) {
    WriteAll(hist + "EURUSD" + std::to_string(tf) + ".hst",
             HstOfFrame("EURUSD", tf, 3000, tf >= 240 ? 400 : 401));
  }
  WriteAll(base_ + "SYS/symbols.mt4", "Euro=EURUSD~1~1~5\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=3\nListMy=symbols.mt4\n"
           "[TradingPlatform]\nMT4HistPath=" +
               hist + "\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.activateWindow();  // the steps move the window of the active window only
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  (void)QTest::qWaitFor([&w] { return w.StatusPanel(1)->text() == "MT4"; }, 2000);
  for (const int32_t tf : frames) {
    SCOPED_TRACE(testing::Message() << "M" << tf);
    w.ChangeTF(tf);
    const TFXAstroChart& chart = *w.FinancialChart();
    ASSERT_EQ(chart.CurInst.TF, tf);
    ASSERT_EQ(chart.Bars.at(0).size(), 3000u);
    const double newest = TradingPlatform.SDate;
    ASSERT_GT(TradingPlatform.EDate, newest);
    const auto step = [&w](int direction, int times) {
      for (int i = 0; i < times; ++i) {
        if (direction < 0) {
          w.tbBackClick();
        } else {
          w.tbForwClick();
        }
      }
    };
    struct TTrip {
      const char* name;
      int first, count;  // the first direction and how many steps each way
      int before;        // steps back taken first, to start from older bars
    };
    const TTrip trips[] = {
        {"back and forward from the newest bars", -1, 1, 0},
        {"twice back and twice forward from the newest", -1, 2, 0},
        {"three times each way from older bars", -1, 3, 2},
        {"forward and back from older bars", 1, 2, 3},
    };
    for (const TTrip& t : trips) {
      SCOPED_TRACE(t.name);
      step(-1, t.before);
      const double start = TradingPlatform.SDate, end = TradingPlatform.EDate;
      const QImage shown = Picture();
      step(t.first, t.count);
      EXPECT_NE(TradingPlatform.SDate, start);
      step(-t.first, t.count);
      EXPECT_EQ(TradingPlatform.SDate, start)
          << FormatJD("dd/MM/yyyy hh:mm", 0, false, DateTimeToJD(TradingPlatform.SDate)) << " for "
          << FormatJD("dd/MM/yyyy hh:mm", 0, false, DateTimeToJD(start));
      EXPECT_EQ(TradingPlatform.EDate, end);
      EXPECT_EQ(Picture(), shown);
      w.tbAutoScrollClick();  // the newest bars again
      w.tbAutoScrollClick();
      ASSERT_EQ(TradingPlatform.SDate, newest);
    }
  }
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

// The saved instrument of a list of two: the last index is kept, the list's size and beyond
// select the first.
TEST_F(FinancialViewTest, ASavedInstrumentIndexOfTheListsSizeSelectsTheFirst) {
  struct TCase {
    int saved, selected;
    const char* code;
  };
  for (const TCase& c : {TCase{1, 1, "GBPUSD"}, TCase{2, 0, "EURUSD"}, TCase{-1, 0, "EURUSD"}}) {
    SCOPED_TRACE(c.saved);
    SaveSession(c.saved);
    TUser user;
    ASSERT_TRUE(Start());
    EXPECT_EQ(Preferences.InstrumentIndex, c.selected);
    EXPECT_EQ(Window().SymbolList()->currentIndex(), c.selected);
    EXPECT_EQ(Window().FinancialChart()->CurInst.Code, c.code);
    EXPECT_EQ(Window().FinancialChart()->CurInstIndex, c.selected);
    Exit();
  }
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
    // The window names the download, not an update.
    shown = progress->WaitLabel()->text() == "Quotes of ^DJI" &&
            progress->StatusBar()->currentMessage() == "Downloading ^DJI" &&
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
  EXPECT_EQ(w.StatusPanel(4)->text().toStdString(), "^DJI download error");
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

// The own quote files: a numbered instrument with its file, a dealer instrument and a ticker
// without, the dealer's interface on loopback serving 300 daily candles. What says a quote file
// is missing says how to get it: Connect downloads the instrument shown, so another one is
// chosen first.
TEST_F(FinancialViewTest,
       TheHintFollowsTheMouseAndConnectSaysAMissingServerOrFetchesTheDealersBars) {
  SaveSessionFiles();
  WriteAll(base_ + "SYS/symbols.my",
           "Euro=EURUSD=1~1440~1~4\r\nGold=$XAUUSD=12~1440~1~2\r\nDow=^DJI~1440~1~2\r\n");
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
  ASSERT_EQ(chart.inst.size(), 3u);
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
  // The box is drawn into the picture shown, not into a copy of the whole picture.
  const uchar* const pixels = Picture().constBits();
  MoveMouse(w.Img(), QPoint(bar.ScreenRect.Left, (bar.ScreenRect.Top + bar.ScreenRect.Bottom) / 2));
  EXPECT_NE(Picture(), drawn);
  EXPECT_EQ(Picture().constBits(), pixels);
  MoveMouse(w.Img(), QPoint(2, 2));
  EXPECT_EQ(Picture(), drawn);

  // Connect on an instrument of the price server whose address is not set says so; the bars
  // shown stay.
  ASSERT_EQ(SaveBarsCsv(DailyBars(310), euroFile, 3), "");
  w.tbConnectClick();
  QTest::qWait(50);
  EXPECT_EQ(chart.Bars[0].size(), 300u);
  ASSERT_EQ(user.messages.size(), 2) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(user.messages[1].toStdString(), "pf.PrcServerName is empty");
  user.messages.removeLast();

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
  // The first load said once which other instruments lack their files, and that Connect gets
  // an instrument's quotes once it is chosen (it downloads the instrument shown).
  EXPECT_TRUE(user.messages[0].contains("_XAUUSD_1440.csv not found"))
      << user.messages[0].toStdString();
  EXPECT_TRUE(user.messages[0].contains("_DJI_1440.csv not found"))
      << user.messages[0].toStdString();
  EXPECT_TRUE(user.messages[0].endsWith(
      "To download the quotes of another instrument, choose it and click \"Connect\"."))
      << user.messages[0].toStdString();
  EXPECT_FALSE(user.messages[0].contains("Try to click")) << user.messages[0].toStdString();
  // The ticker chosen: its missing file is drawn in the picture, with what Connect does for it.
  w.SymbolList()->setCurrentIndex(2);
  emit w.SymbolList()->activated(2);
  ASSERT_EQ(chart.CurInst.Code, "^DJI");
  const std::string missing = w.LoadBars(0, "");
  EXPECT_TRUE(missing.find("_DJI_1440.csv not found.\r\n") != std::string::npos) << missing;
  EXPECT_TRUE(missing.ends_with("Click \"Connect\" to download the quotes of «^DJI».")) << missing;
}

// Presses OK in the Preferences dialog whenever it opens, after the work given.
class TPrefsOK {
 public:
  explicit TPrefsOK(std::function<void(TPrefsForm&)> work = {}) : work_(std::move(work)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* form = qobject_cast<TPrefsForm*>(QApplication::activeModalWidget())) {
        ++openings;
        if (work_) work_(*form);
        form->btOKClick();
      }
    });
    timer_.start();
  }
  int openings = 0;

 private:
  std::function<void(TPrefsForm&)> work_;

  QTimer timer_;
};

// A daily history reply of the quote service: count days to 31 December 2024, newest first.
std::string DailyHistoryReply(int count) {
  std::string text = "Date,Open,High,Low,Close,Volume,Adj Close\n";
  for (int d = 0; d < count; ++d) {
    text += QDate(2024, 12, 31).addDays(-d).toString("yyyy-MM-dd").toStdString() +
            ",100,103,98,101,1000,101\n";
  }
  return text;
}

// Connect where no quote server is set (a new install): the box names the fields of the
// Network page that the instrument's download needs, as the page labels them, and the page
// opens with the first of them taking the keyboard; what is typed there is kept on OK, and
// Connect then downloads (the daily history, from a server on loopback) and draws the bars. A
// dealer's instrument while the dealer's server is not set: the box says where its settings
// are kept, as no page of the Preferences holds them, and no page opens.
TEST_F(FinancialViewTest, ConnectNamesTheFieldsItsDownloadNeedsAndOpensThePageOnThem) {
  SaveSessionFiles();
  WriteAll(base_ + "SYS/symbols.my",
           "Dow=^DJI~1440~1~2\r\nEuro=EURUSD=1~1440~1~4\r\nGold=$XAUUSD=12~1440~1~2\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\nInstrumentIndex=0\n");
  const std::string www = base_ + "www/";
  fs::create_directories(www);
  WriteAll(www + "table.csv", DailyHistoryReply(400));
  test::TLoopbackServer server("http_test_server.py", {www});
  ASSERT_TRUE(server.Started());
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  TFXAstroChart& chart = *w.FinancialChart();
  ASSERT_EQ(chart.inst.size(), 3u);
  ASSERT_EQ(chart.CurInst.Code, "^DJI");
  ASSERT_FALSE(KSSrvOn || GCISrvOn);
  ASSERT_EQ(Preferences.QuoteHistoryHost + Preferences.BarExportHost + Preferences.PrcServerName,
            "");
  user.messages.clear();  // the first load's word on the missing quote files

  const QString notSet =
      "You have requested the data from Kesper\nserver but it was not configured yet.\n\n"
      "You will be redirected to network setting page.\n";
  struct TCase {
    int index;
    QString said;
    const char* focused;  // the field that has the keyboard when the page opens; none: no page
  };
  const TCase cases[] = {
      {0, notSet + "Fill in \"Daily quote history server\" there.", "edQuoteHistoryHost"},
      {1, notSet + "Fill in \"Data feed server path\" and \"Hourly bar export server\" there.",
       "edPrcServerName"},
      {2,
       "You have requested the data from GCI\nserver but it was not configured yet.\n\nNo page "
       "of the Preferences holds the dealer's settings. With the program closed, set them in " +
           QString::fromStdString(IniFileName) +
           ": in the section [System] GCIURL (the dealer's address), in the section [Servers] "
           "GCISrvOn=1; the login and the password as GCILogin and GCIPass in the section "
           "[System] of " +
           QString::fromStdString(IniFileName) + ".",
       nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.index);
    w.SymbolList()->setCurrentIndex(c.index);
    emit w.SymbolList()->activated(c.index);
    user.messages.clear();
    QString focused;
    int page = -1;
    TPrefsOK ok([&](TPrefsForm& form) {
      page = form.findChild<QTabWidget*>("PageControl")->currentIndex();
      if (QWidget* f = form.focusWidget()) focused = f->objectName();
    });
    w.tbConnectClick();
    QTest::qWait(50);
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    EXPECT_EQ(user.messages[0].toStdString(), c.said.toStdString());
    EXPECT_EQ(ok.openings, c.focused ? 1 : 0);
    if (c.focused) {
      EXPECT_EQ(page, piNetwork);
      EXPECT_EQ(focused.toStdString(), c.focused);
    }
  }

  // The ticker again: the address typed into the field that has the keyboard is kept, and
  // Connect downloads.
  w.SymbolList()->setCurrentIndex(0);
  emit w.SymbolList()->activated(0);
  const QString host = QString::fromStdString(server.Url(""));
  {
    TPrefsOK ok([&](TPrefsForm& form) {
      ASSERT_NE(form.focusWidget(), nullptr);
      QTest::keyClicks(form.focusWidget(), host);
    });
    w.tbConnectClick();
    QTest::qWait(50);
    ASSERT_EQ(ok.openings, 1);
  }
  EXPECT_EQ(Preferences.QuoteHistoryHost, host.toStdString());
  user.messages.clear();
  w.tbConnectClick();
  QTest::qWait(50);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  ASSERT_EQ(chart.Bars.at(0).size(), 400u);
  EXPECT_EQ(w.StatusPanel(1)->text(), "YAHOO") << "drawn";
}

// Preferences OK in the graphic ephemeris and the financial view, over the terminal's
// history and over the own quote files: the instrument chosen before (the second of the
// list), its time frame and its bars stay, the time-frame bar shows it, and no box comes.
TEST_F(FinancialViewTest, PreferencesOKKeepsTheInstrumentItsTimeFrameAndItsBars) {
  struct TCase {
    int mode;
    int source;
  };
  for (const TCase& c : {TCase{vmFinancial, 3}, TCase{vmGraphicEphemeris, 3}, TCase{vmFinancial, 0},
                         TCase{vmGraphicEphemeris, 0}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", source " << c.source);
    SaveSession(1);
    WriteAll(base_ + "mt4/history/GBPUSD240.hst", Hst401("GBPUSD", 300));
    WriteAll(base_ + "SYS/symbols.mt4", "Euro=EURUSD~60~1~5\r\nPound=GBPUSD~240~1~5\r\n");
    WriteAll(base_ + "SYS/symbols.my", "Euro=EURUSD=1~1440~1~4\r\nPound=GBPUSD=2~60~1~4\r\n");
    WriteAll(base_ + "kesper.ini",
             "[System]\nActRep=" + std::to_string(c.mode) +
                 "\nWorkChartListIndex=0\nShowPrinterSetup=0\nFinDataSource=" +
                 std::to_string(c.source) +
                 "\nListMy=" + (c.source == 3 ? "symbols.mt4" : "symbols.my") +
                 "\nInstrumentIndex=1\n[TradingPlatform]\nMT4HistPath=" + base_ + "mt4/history/\n");
    TUser user;
    ASSERT_TRUE(Start());
    TfrmMain& w = Window();
    TFXAstroChart& chart = *w.FinancialChart();
    if (c.source == 0) {
      TPriceBarA hourly = DailyBars(300);
      for (TPriceBar& b : hourly) b.Time = 45293 + (b.Time - 45293) / 24;
      ASSERT_EQ(SaveBarsCsv(hourly, InstrumentFileName(FinPath, chart.inst.at(1)), 3), "");
      ASSERT_EQ(SaveBarsCsv(DailyBars(300), InstrumentFileName(FinPath, chart.inst.at(0)), 3), "");
      chart.Bars.clear();
    }
    w.RefreshMode(TViewTarget::Screen, &w, true);
    QTest::qWait(20);
    ASSERT_EQ(chart.CurInst.Code, "GBPUSD");
    const int32_t tf = chart.CurInst.TF;
    // The graphic ephemeris without its price overlay reads no bars.
    const size_t count = chart.Bars.size() > 1 ? chart.Bars[1].size() : 0;
    const double newest = count > 0 ? chart.Bars[1].front().Time : 0;
    ASSERT_TRUE(c.mode == vmGraphicEphemeris || count > 0);
    const TPriceBar* before = count > 0 ? chart.Bars[1].data() : nullptr;

    TPrefsOK ok;
    w.mnPrefsClick();
    QTest::qWait(50);
    EXPECT_EQ(ok.openings, 1);
    EXPECT_EQ(ActRep, c.mode);
    const TFXAstroChart& now = *w.FinancialChart();
    EXPECT_EQ(now.CurInstIndex, 1);
    EXPECT_EQ(now.CurInst.Code, "GBPUSD");
    EXPECT_EQ(now.CurInst.TF, tf);
    EXPECT_EQ(now.CurInst.SourceKind, c.source == 3 ? skTerminal : skNumbered);
    EXPECT_EQ(Preferences.GraphicEphemeris.Instrument.Code, "GBPUSD");
    EXPECT_EQ(w.SymbolList()->currentIndex(), 1);
    EXPECT_EQ(w.SymbolList()->count(), 2);
    ASSERT_EQ(now.Bars.size(), 2u);
    ASSERT_EQ(now.Bars[1].size(), count);
    if (count > 0) {
      EXPECT_EQ(now.Bars[1].front().Time, newest);
    }
    if (c.source == 0 && count > 0) {
      EXPECT_EQ(now.Bars[1].data(), before) << "not read again";
    }
    EXPECT_TRUE(w.Control("TFBar")->isVisible());
    for (const TTimeFrameButton& b : TimeFrameButtons())
      EXPECT_EQ(w.Action(QString::fromLatin1(b.Name))->isChecked(), b.Minutes == tf) << b.Name;
    if (c.mode == vmFinancial) {
      EXPECT_EQ(w.StatusPanel(1)->text(), c.source == 3 ? "MT4" : "DKS");
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
    Exit();
  }
}

// Preferences OK after the own list was written anew, its instruments in another order and
// the instrument shown moved to another time frame: the view keeps that instrument, at its
// new place in the list, with the bars of its new time frame; every other instrument shows
// its own bars when picked. Known answers: each quote file holds its own number of bars.
TEST_F(FinancialViewTest, PreferencesOKOverAReorderedListKeepsEachInstrumentsOwnBars) {
  SaveSessionFiles();
  WriteAll(base_ + "SYS/symbols.my",
           "Euro=EURUSD=1~60~1~4\r\nPound=GBPUSD=2~60~1~4\r\nYen=USDJPY=3~1440~1~2\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nShowPrinterSetup=0\nFinDataSource=0\n"
           "InstrumentIndex=1\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  TFXAstroChart& chart = *w.FinancialChart();
  // Hourly and four-hourly bars as the daily ones, a day standing for an hour or four.
  const auto bars = [](int count, double hours) {
    TPriceBarA b = DailyBars(count);
    for (TPriceBar& bar : b) bar.Time = 45293 + (bar.Time - 45293) * hours / 24;
    return b;
  };
  struct TFile {
    const char* code;
    int32_t tf;
    int32_t dukas;
    TPriceBarA bars;
  };
  const TFile files[] = {{"EURUSD", 60, 1, bars(250, 1)},
                         {"GBPUSD", 60, 2, bars(300, 1)},
                         {"GBPUSD", 240, 2, bars(280, 4)},
                         {"USDJPY", 1440, 3, DailyBars(260)}};
  for (const TFile& f : files) {
    TInstrument i;
    i.Code = f.code;
    i.TF = f.tf;
    ASSERT_EQ(SaveBarsCsv(f.bars, InstrumentFileName(FinPath, i), 3), "");
  }
  chart.Bars.clear();
  w.RefreshMode(TViewTarget::Screen, &w, true);
  QTest::qWait(20);
  ASSERT_EQ(chart.CurInst.Code, "GBPUSD");
  ASSERT_EQ(chart.Bars.size(), 3u);
  ASSERT_EQ(chart.Bars[1].size(), 300u);

  // Preferences OK after each change of the list: first the instruments in another order,
  // then the instrument shown moved to four-hourly bars. The one shown stays, at its place.
  const struct {
    const char* list;
    int32_t tf;
    const TFile& file;
    const char* range;  // of the bars drawn from, in the status bar
  } changes[] = {
      {"Yen=USDJPY=3~1440~1~2\r\nEuro=EURUSD=1~60~1~4\r\nPound=GBPUSD=2~60~1~4\r\n", 60, files[1],
       "; Kestrion:2024-01-02 00:00-2024-01-14 11:00"},
      {"Yen=USDJPY=3~1440~1~2\r\nEuro=EURUSD=1~60~1~4\r\nPound=GBPUSD=2~240~1~4\r\n", 240, files[2],
       "; Kestrion:2024-01-02 00:00-2024-02-17 12:00"},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.list);
    WriteAll(base_ + "SYS/symbols.my", c.list);
    TPrefsOK ok;
    w.mnPrefsClick();
    QTest::qWait(50);
    EXPECT_EQ(ok.openings, 1);
    EXPECT_EQ(chart.CurInstIndex, 2);
    EXPECT_EQ(chart.CurInst.Code, "GBPUSD");
    EXPECT_EQ(chart.CurInst.TF, c.tf);
    EXPECT_EQ(w.SymbolList()->currentIndex(), 2);
    EXPECT_EQ(w.SymbolList()->itemText(0), "Yen");
    EXPECT_TRUE(w.Action(c.tf == 60 ? "tbH1" : "tbH4")->isChecked());
    ASSERT_EQ(chart.Bars.size(), 3u);
    ASSERT_EQ(chart.Bars[2].size(), c.file.bars.size());
    EXPECT_NEAR(chart.Bars[2].front().Time, c.file.bars.front().Time, 1e-6);
    // Kept with its window; the status bar gives the range of the bars drawn from, named by
    // their source, the program's own quote files.
    EXPECT_TRUE(w.StatusPanel(0)->text().endsWith(c.range))
        << w.StatusPanel(0)->text().toStdString();
  }
  // Each other instrument picked: its own file's bars, the newest drawn.
  for (const auto& [index, file] : {std::pair<int, const TFile&>{0, files[3]}, {1, files[0]}}) {
    SCOPED_TRACE(file.code);
    w.SymbolList()->setCurrentIndex(index);
    emit w.SymbolList()->activated(index);
    QTest::qWait(20);
    ASSERT_EQ(chart.CurInst.Code, file.code);
    const TPriceBarA& now = chart.Bars.at(index);
    ASSERT_EQ(now.size(), file.bars.size());
    EXPECT_NEAR(now.front().Time, file.bars.front().Time, 1e-6);
    EXPECT_NEAR(TradingPlatform.EDate, file.bars.front().Time, 1e-6) << "the newest drawn";
  }
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// The terminal's history chosen while the program runs, with the combo and in Preferences:
// the instrument combo holds the terminal's list at once, an instrument of it can be picked
// and is drawn, and a file that is missing is named in full.
TEST_F(FinancialViewTest, ChoosingTheTerminalsHistoryRefillsTheListAtOnce) {
  const auto rawRecord = [](const char* symbol) {
    std::string r(1936, '\0');
    std::memcpy(r.data(), symbol, std::strlen(symbol));
    const int32_t digits = 5;
    std::memcpy(r.data() + 104, &digits, 4);
    const double point = 0.00001;
    std::memcpy(r.data() + 1776, &point, 8);
    return r;
  };
  for (const bool byPreferences : {false, true}) {
    SCOPED_TRACE(byPreferences ? "Preferences" : "the source combo");
    SaveSessionFiles();
    const std::string hist = base_ + "mt4/history/";
    fs::create_directories(hist);
    WriteAll(hist + "symbols.raw", rawRecord("EURUSD") + rawRecord("GBPUSD"));
    WriteAll(hist + "GBPUSD60.hst", Hst401("GBPUSD", 300));
    WriteAll(base_ + "SYS/symbols.my",
             "Euro=EURUSD=1~1440~1~4\r\nPound=GBPUSD=2~1440~1~4\r\nGold=$XAUUSD=12~1440~1~2\r\n");
    WriteAll(base_ + "kesper.ini",
             "[System]\nActRep=6\nWorkChartListIndex=0\nShowPrinterSetup=0\nFinDataSource=0\n"
             "InstrumentIndex=2\n[TradingPlatform]\nMT4HistPath=" +
                 hist + "\n");
    TUser user;
    ASSERT_TRUE(Start());
    TfrmMain& w = Window();
    TFXAstroChart& chart = *w.FinancialChart();
    ASSERT_EQ(w.SymbolList()->count(), 3);
    QTest::qWait(50);
    user.messages.clear();
    if (byPreferences) {
      // Fin.data: "Metatrader 4".
      TPrefsOK ok([](TPrefsForm& form) {
        form.findChild<TRadioGroup*>(QStringLiteral("rgFinDataSource"))->Button(3)->click();
      });
      w.mnPrefsClick();
      EXPECT_EQ(ok.openings, 1);
    } else {
      w.FinDataSourceList()->setCurrentIndex(3);
      emit w.FinDataSourceList()->activated(3);
    }
    QTest::qWait(50);
    EXPECT_EQ(Preferences.FinDataSource, 3);
    EXPECT_EQ(ListMy, "symbols.mt4");
    EXPECT_EQ(w.FinDataSourceList()->currentIndex(), 3);
    ASSERT_EQ(chart.inst.size(), 2u);
    ASSERT_EQ(w.SymbolList()->count(), 2);
    EXPECT_EQ(w.SymbolList()->itemText(0), "EURUSD");
    EXPECT_EQ(w.SymbolList()->itemText(1), "GBPUSD");
    // The saved third instrument is past the new list: the first is shown. Its history file
    // is missing, and the message names it in full.
    EXPECT_EQ(chart.CurInst.Code, "EURUSD");
    EXPECT_EQ(chart.CurInst.SourceKind, skTerminal);
    EXPECT_EQ(chart.CurInst.TF, 60);
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    EXPECT_TRUE(user.messages[0].startsWith(
        QString::fromStdString("Cannot load bars from\n" + hist + "EURUSD60.hst")))
        << user.messages[0].toStdString();
    user.messages.clear();
    w.SymbolList()->setCurrentIndex(1);
    emit w.SymbolList()->activated(1);
    QTest::qWait(50);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
    EXPECT_EQ(chart.CurInst.Code, "GBPUSD");
    ASSERT_EQ(chart.Bars.size(), 2u);
    EXPECT_EQ(chart.Bars[1].size(), 300u);
    EXPECT_EQ(w.StatusPanel(1)->text(), "MT4");
    Exit();
  }
}

// The terminal's files from the quote folder setting when the history folder is not set:
// the list from its symbols.raw and the bars from its history files, by one rule.
TEST_F(FinancialViewTest, TheTerminalsListAndBarsComeFromOneFolder) {
  SaveSessionFiles();
  const std::string folder = base_ + "terminal/";
  fs::create_directories(folder);
  std::string raw(1936, '\0');
  std::memcpy(raw.data(), "GBPUSD", 6);
  WriteAll(folder + "symbols.raw", raw);
  WriteAll(folder + "GBPUSD60.hst", Hst401("GBPUSD", 300));
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=3\nListMy=symbols.mt4\n"
           "MTFinPath=" +
               folder + "\n[TradingPlatform]\nMT4HistPath=\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  EXPECT_EQ(TerminalHistoryFolder(), folder);
  ASSERT_EQ(w.FinancialChart()->inst.size(), 1u);
  EXPECT_EQ(w.FinancialChart()->CurInst.Code, "GBPUSD");
  EXPECT_EQ(w.FinancialChart()->Bars.at(0).size(), 300u);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();

  // Which folder is looked in: the history folder when set, else the quote folder setting.
  struct TCase {
    std::string history, quotes, expected;
  };
  const TCase cases[] = {
      {"/h/", "/q/", "/h/"},
      {"", "/q/", "/q/"},
      {"/h", "/q", "/h/"},
      {"", "/q", "/q/"},
  };
  for (const TCase& c : cases) {
    TradingPlatform.MT4HistPath = c.history;
    MTFinPath = c.quotes;
    EXPECT_EQ(TerminalHistoryFolder(), c.expected) << c.history << " " << c.quotes;
  }
}

// Switching the time frame of an instrument of the own quote files shows the bars of the
// new frame, not those of the old one.
TEST_F(FinancialViewTest, AnotherTimeFrameOfTheOwnQuoteFilesShowsItsOwnBars) {
  SaveSessionFiles();
  WriteAll(base_ + "SYS/symbols.my", "Euro=EURUSD=1~1440~1~4\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\nInstrumentIndex=0\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  TFXAstroChart& chart = *w.FinancialChart();
  ASSERT_EQ(SaveBarsCsv(DailyBars(300), InstrumentFileName(FinPath, chart.inst[0]), 3), "");
  TInstrument hourly = chart.inst[0];
  hourly.TF = 60;
  TPriceBarA hours = DailyBars(220);
  for (TPriceBar& b : hours) b.Time = 45293 + (b.Time - 45293) / 24;
  ASSERT_EQ(SaveBarsCsv(hours, InstrumentFileName(FinPath, hourly), 3), "");
  chart.Bars.clear();
  w.RefreshMode(TViewTarget::Screen, &w, true);
  ASSERT_EQ(chart.Bars.at(0).size(), 300u);
  w.ChangeTF(60);
  EXPECT_EQ(chart.CurInst.TF, 60);
  ASSERT_EQ(chart.Bars.at(0).size(), 220u);
  EXPECT_DOUBLE_EQ(chart.Bars[0].front().Time, hours.front().Time);
  EXPECT_DOUBLE_EQ(TradingPlatform.EDate, hours.front().Time) << "the newest hour drawn";
  // A frame without a quote file: the picture says how to get it, the status line that there
  // is no file (the date edit still shows the last chart's first bar).
  w.ChangeTF(1);
  EXPECT_EQ(chart.CurInst.TF, 1);
  EXPECT_TRUE(chart.Bars.at(0).empty());
  EXPECT_EQ(w.StatusPanel(4)->text().toStdString(), "No quote file EURUSD_1.csv");
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// Auto scroll switched on after a step back shows the newest bars again.
TEST_F(FinancialViewTest, AutoScrollAfterAStepBackShowsTheNewestBars) {
  SaveSession(0, 1000);
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.activateWindow();  // the steps move the window of the active window only
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  (void)QTest::qWaitFor([&w] { return w.StatusPanel(1)->text() == "MT4"; }, 2000);
  const TPriceBarA& bars = w.FinancialChart()->Bars.at(0);
  ASSERT_EQ(bars.size(), 1000u);
  TradingPlatform.AutoScroll = false;
  w.tbBackClick();
  ASSERT_LT(TradingPlatform.EDate, bars.front().Time);
  w.tbAutoScrollClick();
  EXPECT_TRUE(TradingPlatform.AutoScroll);
  EXPECT_DOUBLE_EQ(TradingPlatform.EDate, 45292 + 999.0 / 24)
      << "the newest hour, 2024-02-11 15:00";
  EXPECT_EQ(w.FinancialChart()->NewestVisible, 0);
}

// Pointing at the bars after zooming in and out and stepping back: the readout names the bar
// drawn under the mouse, at the top and the foot of every candle, from the first drawn to
// the last (the k-th candle from the left is the k-th hour of the window).
TEST_F(FinancialViewTest, TheReadoutNamesTheBarDrawnUnderTheMouse) {
  SaveSessionFiles();
  WriteAll(base_ + "SYS/symbols.my", "Pound=GBPUSD=2~60~1~4\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\nInstrumentIndex=0\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.activateWindow();  // the steps move the window of the active window only
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  TFXAstroChart& chart = *w.FinancialChart();
  // 700 hours from 2024-01-01 00:00, each rising, their level waving.
  TPriceBarA hours = DailyBars(700);
  for (size_t i = 0; i < hours.size(); ++i) {
    TPriceBar& b = hours[i];
    b.Time = 45292 + (699 - static_cast<double>(i)) / 24;
    b.Open = 100 + 10 * std::sin(static_cast<double>(i) / 9);
    b.Close = b.Open + 1;
    b.High = b.Close + 0.5;
    b.Low = b.Open - 0.5;
  }
  ASSERT_EQ(SaveBarsCsv(hours, InstrumentFileName(FinPath, chart.inst.at(0)), 3), "");
  chart.Bars.clear();
  w.RefreshMode(TViewTarget::Screen, &w, true);
  ASSERT_EQ(chart.Bars.at(0).size(), 700u);
  const auto hourOf = [](double dt) { return static_cast<int>(std::lround((dt - 45292) * 24)); };
  for (const char* step : {"start", "in", "in", "out", "back", "in", "out", "out"}) {
    SCOPED_TRACE(step);
    if (std::string(step) == "in") w.tbZoomInClick();
    if (std::string(step) == "out") w.tbZoomOutClick();
    if (std::string(step) == "back") w.tbBackClick();
    // The candles drawn, from the picture (all rise: their outlines and bodies in the up
    // colours; the grid's dots, drawn after them, may take a body's whole top and foot):
    // runs of columns of the plot's rows, left to right.
    const QImage picture = Picture();
    const QRgb up = ColorFromTColor(chart.ColorSet.OutlineUp).rgb() | 0xFF000000;
    const QRgb body = ColorFromTColor(chart.ColorSet.BodyUp).rgb() | 0xFF000000;
    const auto inked = [&](int x, int y) {
      const QRgb p = picture.pixel(x, y) | 0xFF000000;
      return p == up || p == body;
    };
    const int plotTop = chart.PlotRect.Top, plotBottom = chart.PlotRect.Bottom;
    std::vector<std::pair<int, int>> candles;  // first and last column
    for (int x = 0; x < picture.width(); ++x) {
      bool any = false;
      for (int y = plotTop; y < plotBottom && !any; ++y) any = inked(x, y);
      if (!any) continue;
      if (!candles.empty() && candles.back().second == x - 1) {
        candles.back().second = x;
      } else {
        candles.emplace_back(x, x);
      }
    }
    ASSERT_GT(candles.size(), 50u);
    const int first = hourOf(TradingPlatform.SDate);
    EXPECT_EQ(hourOf(TradingPlatform.EDate), first + static_cast<int>(candles.size()) - 1);
    // Every pixel of every candle.
    int wrong = 0;
    for (size_t k = 0; k < candles.size() && wrong < 3; ++k) {
      for (int x = candles[k].first; x <= candles[k].second && wrong < 3; ++x) {
        for (int y = plotTop; y < plotBottom && wrong < 3; ++y) {
          if (!inked(x, y)) continue;
          MoveMouse(w.Img(), QPoint(x, y));
          const int named = hourOf(JDToDateTime(w.FEHint()));
          if (named == first + static_cast<int>(k)) continue;
          ++wrong;
          ADD_FAILURE() << "candle " << k << " at " << x << "," << y << ": hour " << named
                        << " named for " << first + static_cast<int>(k);
          MoveMouse(w.Img(), QPoint(1, 1));
        }
      }
    }
  }
}

// Picking an instrument in the financial view: the window's caption names it while the
// view shows it; the program's title, which every box carries, stays; another view's caption
// does not name it.
TEST_F(FinancialViewTest, AnInstrumentPickedNamesTheCaptionOfItsViewOnly) {
  SaveSession(0);
  WriteAll(base_ + "mt4/history/GBPUSD60.hst", Hst401("GBPUSD", 300));
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.SymbolList()->setCurrentIndex(1);
  emit w.SymbolList()->activated(1);
  EXPECT_EQ(ApplicationTitle(), "Kestrion");
  EXPECT_TRUE(w.windowTitle().startsWith("Kestrion GBPUSD ")) << w.windowTitle().toStdString();
  MessageDlg(QStringLiteral("A box"), mtCustom, {mbOK});  // titled by the program
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, "Kestrion");
  w.SetViewMode(vmWheel, &w);
  EXPECT_EQ(ActRep, vmWheel);
  EXPECT_FALSE(w.windowTitle().contains("GBPUSD")) << w.windowTitle().toStdString();
  EXPECT_TRUE(w.windowTitle().startsWith("Kestrion ")) << w.windowTitle().toStdString();
}

// The status bar's ranges at a window's widths: panel 0 never runs under the source's panel;
// where it is too narrow for its text, the text is cut and its tool tip holds it whole.
TEST_F(FinancialViewTest, TheRangesPanelStaysLeftOfTheSourcePanel) {
  SaveSession(0);
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  (void)QTest::qWaitFor([&w] { return w.StatusPanel(1)->text() == "MT4"; }, 2000);
  const QString ranges = w.StatusPanel(0)->text();
  ASSERT_TRUE(ranges.startsWith("Trs:")) << ranges.toStdString();
  EXPECT_TRUE(ranges.contains("; MT4:2024-01-01 00:00-2024-01-17 15:00"));
  EXPECT_EQ(w.StatusPanel(0)->toolTip(), ranges);
  const int whole = w.StatusPanel(0)->fontMetrics().horizontalAdvance(ranges);
  for (const int width : {1300, 1000, 900, 820}) {
    SCOPED_TRACE(width);
    w.resize(width, w.height());
    w.RefreshMode(TViewTarget::Screen, &w, false);
    QTest::qWait(20);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect panel = w.StatusPanel(0)->geometry();
    EXPECT_LE(panel.right(), w.StatusPanel(1)->geometry().left()) << "width " << w.width();
    EXPECT_GE(panel.width(), std::min(whole, 300));
    EXPECT_EQ(w.StatusPanel(0)->toolTip(), ranges);
  }
}

// In Russian at the window's default size, 1024 x 768, with long instrument names: the
// commands the view's messages name stay on the tool bar, none behind its extension arrow
// (Connect, the zoom, the steps), and the status line shows whole why a step does not move
// and why a typed date is not the window's start.
TEST_F(FinancialViewTest, InRussianAtTheDefaultSizeTheNamedCommandsAndTheReasonsShowWhole) {
  SaveSessionFiles();
  WriteAll(base_ + "SYS/symbols.my",
           "Dow Jones Industrial Average=EURUSD=1~1440~1~4\r\n"
           "British Pound / US Dollar=GBPUSD=2~1440~1~4\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\nInstrumentIndex=0\n"
           "Lng=1\nAgreement=1\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.resize(1024, 768);
  w.activateWindow();  // the steps move the window of the active window only
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  TFXAstroChart& chart = *w.FinancialChart();
  for (const TInstrument& i : chart.inst) {
    ASSERT_EQ(SaveBarsCsv(DailyBars(300), InstrumentFileName(FinPath, i), 3), "");
  }
  chart.Bars.clear();
  w.RefreshMode(TViewTarget::Screen, &w, true);
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::processEvents();
  ASSERT_EQ(chart.Bars.at(0).size(), 300u);
  auto* bar = qobject_cast<QToolBar*>(w.Control("ToolBar"));
  ASSERT_NE(bar, nullptr);
  for (const char* name : {"tbConnect", "tbZoomIn", "tbZoomOut", "tbBack", "tbForw"}) {
    SCOPED_TRACE(name);
    const QWidget* button = bar->widgetForAction(w.Action(name));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible()) << "behind the extension arrow";
    EXPECT_LE(button->geometry().right(), bar->width()) << w.Action(name)->text().toStdString();
  }
  w.grab().save(test::SampleFile("financial_view_russian_1024.png"));

  // Why a step does not move, and why a typed date is not where the window starts.
  QLabel* reason = w.StatusPanel(4);
  const auto whole = [&] {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return reason->width() >= reason->fontMetrics().horizontalAdvance(reason->text());
  };
  w.tbForwClick();
  EXPECT_EQ(reason->text(), QStringLiteral("Более новых баров нет: показаны самые новые"));
  EXPECT_TRUE(whole()) << reason->width();
  auto& edit = *static_cast<TvoDateEdit*>(w.Control(QStringLiteral("TrsDateEdit")));
  edit.SetValue(DateTimeToJD(45000.0) - edit.StartJD());
  edit.setModified(true);
  w.TrsDateEditExit();
  EXPECT_TRUE(reason->text().startsWith(QStringLiteral("Нет баров до ")))
      << reason->text().toStdString();
  EXPECT_TRUE(whole()) << reason->width();
  EXPECT_LE(w.StatusPanel(0)->geometry().right(), w.StatusPanel(1)->geometry().left());
  EXPECT_EQ(w.StatusPanel(0)->toolTip(), w.StatusPanel(0)->text())
      << "the ranges whole in the hint";
  w.grab().save(test::SampleFile("financial_view_russian_reason.png"));
}

// The graphic ephemeris' price overlay over the terminal's history: the current instrument's
// bars from its history file, without a detour to the program's own quote files.
TEST_F(FinancialViewTest, ThePriceOverlayReadsTheTerminalsHistory) {
  SaveSession(1);
  WriteAll(base_ + "mt4/history/GBPUSD60.hst", Hst401("GBPUSD", 300));
  std::string ini = ReadAll(base_ + "kesper.ini");
  ini.replace(ini.find("ActRep=6"), 8, "ActRep=2");
  WriteAll(base_ + "kesper.ini",
           ini + "[GE]\nOtherGraphs=100000000\nTimeRange=0;1;0;0;2460311.0;0\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(ActRep, vmGraphicEphemeris);
  QTest::qWait(50);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  EXPECT_FALSE(w.StatusPanel(0)->text().contains("No price bars"))
      << w.StatusPanel(0)->text().toStdString();
  std::string errors;
  const TPriceBarA bars = w.CurrentInstrumentBars(errors);
  EXPECT_EQ(errors, "");
  ASSERT_EQ(bars.size(), 300u);
  EXPECT_DOUBLE_EQ(bars.front().Time, 45292 + 299.0 / 24) << "GBPUSD60.hst's newest hour";
  // A history file that is missing is named in full.
  fs::remove(base_ + "mt4/history/GBPUSD60.hst");
  errors.clear();
  EXPECT_TRUE(w.CurrentInstrumentBars(errors).empty());
  EXPECT_EQ(errors, "No price bars for GBPUSD: " + base_ + "mt4/history/GBPUSD60.hst not found");
}

// The MetaStock folder chosen as the data source in the financial view: the view names the
// instruments its index holds (sorted, names in the Windows code page decoded) and says that
// their prices are not shown; nothing sends the user to Connect, which is disabled there. A
// folder whose index cannot be read is said with the reader's words.
TEST_F(FinancialViewTest, TheMetaStockSourceNamesTheFoldersInstrumentsAndSendsNowhere) {
  SaveSessionFiles();
  const std::string stock = base_ + "metastock/";
  fs::create_directories(stock);
  std::string master(kMasterRecordSize, '\0');
  for (const auto& [name, symbol] : {std::pair<std::string, std::string>{"IBM", "IBM"},
                                     {"Gold", "GC"},
                                     {"Soci\xe9t\xe9 G\xe9n\xe9rale", "GLE"}}) {
    std::string record(kMasterRecordSize, '\0');
    record.replace(kMasterNameOffset, name.size(), name);
    record.replace(kMasterSymbolOffset, symbol.size(), symbol);
    master += record;
  }
  WriteAll(stock + "MASTER", master);
  WriteAll(base_ + "SYS/symbols.my", "Euro=EURUSD=1~1440~1~4\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\nInstrumentIndex=0\n"
           "MStockPath=" +
               stock + "\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  TFXAstroChart& chart = *w.FinancialChart();
  ASSERT_EQ(SaveBarsCsv(DailyBars(300), InstrumentFileName(FinPath, chart.inst.at(0)), 3), "");
  chart.Bars.clear();
  w.RefreshMode(TViewTarget::Screen, &w, true);
  QTest::qWait(20);
  user.messages.clear();
  const QImage bars = Picture();

  EXPECT_EQ(MetaStockFolderNotice(stock).toStdString(),
            "The MetaStock folder\r\n" + stock +
                "\r\nholds 3 instruments:\r\nGold (GC)\r\nIBM (IBM)\r\n"
                "Soci\u00e9t\u00e9 G\u00e9n\u00e9rale (GLE)\r\n\r\n"
                "Their prices are not shown: the program does not read MetaStock price files.");
  w.FinDataSourceList()->setCurrentIndex(1);
  emit w.FinDataSourceList()->activated(1);
  QTest::qWait(50);
  ASSERT_EQ(Preferences.FinDataSource, 1);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  EXPECT_NE(Picture(), bars);
  EXPECT_GT(InkedOnWhite(Picture()), 500) << "the notice is drawn";
  EXPECT_FALSE(w.Action("tbConnect")->isEnabled());
  // No instrument is shown: the caption names none.
  EXPECT_FALSE(w.windowTitle().contains("EURUSD")) << w.windowTitle().toStdString();
  EXPECT_TRUE(w.windowTitle().startsWith("Kestrion ")) << w.windowTitle().toStdString();
  const fs::path samples = test::SamplesDir();
  fs::create_directories(samples);
  EXPECT_TRUE(
      Picture().save(QString::fromStdString((samples / "financial_metastock.png").string())));

  // A folder without its index: the reader's words.
  const std::string empty = base_ + "no index/";
  fs::create_directories(empty);
  EXPECT_EQ(MetaStockFolderNotice(empty).toStdString(),
            "Cannot read Metastock instruments list.\r\nFile " + empty +
                "MASTER not found\r\n\r\n"
                "The program does not read MetaStock price files.");
}

}  // namespace
}  // namespace kes

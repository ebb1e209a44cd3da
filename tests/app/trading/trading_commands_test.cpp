// The financial commands of the program in this process, against servers on loopback: the
// dealer's error reply said with its code and message (never the password), in one line of
// the status bar, and the dealer still asked at the next Connect; the program's own quote
// server configured from the page Connect sends the user to, then a download from it; Connect
// in the financial view downloading the bars or saying why not, and disabled with the sources
// that have nothing to download; the live bar's four controls that keep a state, beside the
// buttons that need a trading terminal.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

#include "app/financial_download.h"
#include "app/picture_box.h"
#include "app/preferences/prefs_form.h"
#include "app/preferences/prefs_rules.h"
#include "app/view_modes.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "finance/trading/connection_state.h"
#include "finance/trading/metastock_master.h"
#include "platform/net/transfer.h"
#include "tests/app/program_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/server_requests.h"
#include "tests/support/test_paths.h"

namespace kes::test {
namespace {

using TradingCommands = TProgramFixture;

TEST(KesperServer, ConfiguredByTheSwitchOrTheAddressesItsDownloadAsks) {
  const TQuoteHosts none{};
  const TQuoteHosts daily{"http://quotes.example.org", "", ""};
  const TQuoteHosts bars{"", "http://bars.example.org", ""};
  const TQuoteHosts feed{"", "", "http://feed.example.org/cgi-bin/df.asp"};
  const TQuoteHosts numbered{"", "http://bars.example.org", "http://feed.example.org/df.asp"};
  const TQuoteHosts blanks{"  ", "  ", "  "};
  struct TCase {
    const char* name;
    int32_t kind;
    TQuoteHosts hosts;
    bool srvOn;
    bool configured;
  };
  const TCase cases[] = {
      {"ticker, nothing set", skTicker, none, false, false},
      {"ticker, the history server", skTicker, daily, false, true},
      {"ticker, another server only", skTicker, numbered, false, false},
      {"ticker, blanks", skTicker, blanks, false, false},
      {"ticker, the switch", skTicker, none, true, true},
      {"numbered, nothing set", skNumbered, none, false, false},
      {"numbered, the bar export only", skNumbered, bars, false, false},
      {"numbered, the price server only", skNumbered, feed, false, false},
      {"numbered, both", skNumbered, numbered, false, true},
      {"numbered, the switch", skNumbered, none, true, true},
      {"dealer", skDealer, none, false, true},
      {"terminal", skTerminal, none, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TInstrument instrument;
    instrument.SourceKind = c.kind;
    EXPECT_EQ(KesperServerConfigured(instrument, c.hosts, c.srvOn), c.configured);
  }
}

TEST_F(TradingCommands, TheDealersErrorIsSaidAndTheNextConnectAsksAgain) {
  SaveSessionFiles();
  const std::string www = base_ + "www/";
  fs::create_directories(www);
  WriteAll(www + "logon", "<response><error code=\"12\" message=\"bad\"/></response>");
  TLoopbackServer server("http_test_server.py", {www});
  ASSERT_TRUE(server.Started());
  WriteAll(base_ + "SYS/symbols.my", "Gold=$XAUUSD=12~1440~1~2\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=1\nFinDataSource=0\n"
           "GCIURL=" +
               server.Url("/") + "\n[Servers]\nGCISrvOn=1\n");
  const TScopedConnectionProbe online([] { return kConnectedLan; });
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  GCI.Login = "trader";
  GCI.Password = "pa55-w0rd";
  ASSERT_EQ(w.FinancialChart()->CurInst.Code, "$XAUUSD");

  // A Preferences dialog that comes up is counted and cancelled, so that a redirection
  // ends the test with a failure instead of waiting.
  int prefsOpened = 0;
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&prefsOpened] {
    if (auto* form = qobject_cast<TPrefsForm*>(QApplication::activeModalWidget())) {
      ++prefsOpened;
      form->btCancelClick();
    }
  });
  watch.start();

  QTest::qWait(50);
  const int statusHeight = w.statusBar()->height();
  for (size_t attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    user.messages.clear();
    w.tbConnectClick();
    QTest::qWait(50);  // the view's messages come once the command is over
    EXPECT_EQ(Logons(server), attempt) << "the dealer is asked every time";
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    const QString said = user.messages[0];
    EXPECT_TRUE(said.contains("GCIOpenSession error #12\nbad")) << said.toStdString();
    EXPECT_TRUE(said.contains("Login: trader")) << said.toStdString();
    EXPECT_FALSE(said.contains("pa55")) << said.toStdString();
    EXPECT_FALSE(said.contains("not configured")) << said.toStdString();
    EXPECT_TRUE(GCISrvOn) << "the server's configuration is as it was";
    EXPECT_EQ(prefsOpened, 0) << "no redirection to the Preferences";
    // The status bar says it in one line; the whole text is its tool tip.
    const QLabel* panel = w.StatusPanel(4);
    EXPECT_FALSE(panel->text().contains('\n')) << panel->text().toStdString();
    EXPECT_TRUE(panel->text().startsWith("GCIOpenSession error #12 bad "))
        << panel->text().toStdString();
    EXPECT_TRUE(panel->toolTip().contains("GCIOpenSession error #12\r\nbad\r\n"))
        << panel->toolTip().toStdString();
    EXPECT_EQ(w.statusBar()->height(), statusHeight);
  }
}

// Daily quotes in the layout of the history service, newest first.
std::string DailyHistory() {
  std::string text = "Date,Open,High,Low,Close,Volume,Adj Close\n";
  for (int day = 20; day >= 1; --day) {
    char line[128];
    std::snprintf(line, sizeof line, "2024-01-%02d,100.5,102,99.25,101,%d,101\n", day, 1000 + day);
    text += line;
  }
  return text;
}

TEST_F(TradingCommands, TheQuoteServerIsConfiguredWhereConnectSendsTheUserThenDownloads) {
  SaveSessionFiles();
  const std::string www = base_ + "www/";
  fs::create_directories(www);
  WriteAll(www + "table.csv", DailyHistory());
  TLoopbackServer server("http_test_server.py", {www});
  ASSERT_TRUE(server.Started());
  WriteAll(base_ + "SYS/symbols.my", "IBM=IBM~1440~1~2\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=2\nWorkChartListIndex=1\nFinDataSource=0\n[Servers]\nKSSrvOn=0\n");
  const TScopedConnectionProbe online([] { return kConnectedLan; });
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(ActRep, vmGraphicEphemeris);
  Preferences.GraphicEphemeris.Instrument = w.FinancialChart()->inst.at(0);
  ASSERT_EQ(Preferences.GraphicEphemeris.Instrument.SourceKind, skTicker);
  const std::string quoteFile = FinPath + "IBM_1440.csv";
  ASSERT_FALSE(fs::exists(quoteFile));

  // Not configured: said, and the Network page opens, where the address is typed.
  int page = -1;
  QTimer::singleShot(0, [&page, &server] {
    auto* form = qobject_cast<TPrefsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    page = form->Pages()->currentIndex();
    auto* host = form->findChild<QLineEdit*>("edQuoteHistoryHost");
    host->setText(QString::fromStdString(server.Url("")));
    form->btOKClick();
  });
  w.tbConnectClick();
  EXPECT_EQ(page, piNetwork);
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
  EXPECT_TRUE(user.messages[0].contains("You have requested the data from Kesper"));
  EXPECT_EQ(Preferences.QuoteHistoryHost, server.Url(""));
  EXPECT_TRUE(ServerRequests(server).empty()) << "nothing asked before it was configured";

  // Configured: Connect downloads (the instrument picked again, as a user does when the
  // rebuild after the Preferences lost it).
  QTest::qWait(50);
  w.SymbolList()->setCurrentIndex(0);
  emit w.SymbolList()->activated(0);
  QTest::qWait(50);
  user.messages.clear();
  w.tbConnectClick();
  QTest::qWait(50);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  std::vector<std::string> asked = ServerRequests(server);
  asked.erase(std::remove(asked.begin(), asked.end(), "/requests"), asked.end());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("/table.csv?", 0), 0u) << asked[0];
  EXPECT_NE(asked[0].find("&s=IBM&"), std::string::npos) << asked[0];
  EXPECT_EQ(ReadAll(quoteFile), DailyHistory());
}

// Daily lines of the program's own quote layout from 2024-01-02 on, oldest first: the day of
// line i opens at 1.1 + i / 1000.
std::string OwnDailyLines(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i) {
    const QDate day = QDate(2024, 1, 2).addDays(i);
    const double open = 1.1 + i / 1000.0;
    char line[128];
    std::snprintf(line, sizeof line, "%s,00:00:00,0,%.4f,%.4f,%.4f,%.4f\r\n",
                  day.toString("yyyyMMdd").toStdString().c_str(), open, open + 0.0005, open - 0.001,
                  open + 0.0015);
    text += line;
  }
  return text;
}

// Connect in the financial view on a numbered instrument of the own quote files: a reply the
// program cannot use is said and leaves the quote file and the bars shown as they were; a
// usable one is merged into the file and the view shows the new bars: with Scroll pressed
// the window goes on to the newest, released it stays where it was.
TEST_F(TradingCommands, ConnectInTheFinancialViewDownloadsTheBarsOrSaysWhyNot) {
  SaveSessionFiles();
  const std::string www = base_ + "www/";
  fs::create_directories(www + "exp");
  TLoopbackServer server("http_test_server.py", {www});
  ASSERT_TRUE(server.Started());
  WriteAll(base_ + "SYS/symbols.my", "Euro=EURUSD=1~1440~1~4\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=1\nFinDataSource=0\n[Servers]\nKSSrvOn=0\n");
  const std::string header = "DATE,TIME,VOLUME,OPEN,CLOSE,MIN,MAX\r\n";
  const std::string held = header + OwnDailyLines(0, 300);  // 2024-01-02 .. 2024-10-27
  fs::create_directories(base_ + "Fin");
  WriteAll(base_ + "Fin/EURUSD_1440.csv", held);
  const TScopedConnectionProbe online([] { return kConnectedLan; });
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  Preferences.BarExportHost = server.Url("");
  Preferences.PrcServerName = server.Url("/cgi-bin/df.asp");  // not there: no day's bar
  TFXAstroChart& chart = *w.FinancialChart();
  ASSERT_EQ(chart.CurInst.Code, "EURUSD");
  ASSERT_EQ(chart.Bars.at(0).size(), 300u);
  QTest::qWait(50);
  user.messages.clear();

  const auto exportsAsked = [&server] {
    size_t n = 0;
    for (const std::string& r : ServerRequests(server)) {
      n += r.rfind("/exp/exp.php?", 0) == 0 && r.find("&Stock=1&") != std::string::npos;
    }
    return n;
  };
  const struct {
    const char* name;
    std::string reply;
    const char* said;
  } refused[] = {
      {"the service's apology", "Sorry, no data for this stock\r\n", "SORRY, NO DATA"},
      {"a web page", "<html><body>Maintenance</body></html>\r\n", "holds no bars"},
  };
  size_t asked = 0;
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    WriteAll(www + "exp/exp.php", r.reply);
    w.tbConnectClick();
    QTest::qWait(50);
    EXPECT_EQ(exportsAsked(), ++asked) << "the bar export is asked";
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    EXPECT_TRUE(user.messages[0].contains(r.said)) << user.messages[0].toStdString();
    EXPECT_EQ(ReadAll(base_ + "Fin/EURUSD_1440.csv"), held) << "the quote file as it was";
    EXPECT_EQ(chart.Bars.at(0).size(), 300u);
    EXPECT_FALSE(w.Downloading());
    user.messages.clear();
  }

  // Two days the file holds and three new ones: the new ones are added, and shown.
  WriteAll(www + "exp/exp.php", header + OwnDailyLines(298, 5));
  w.tbConnectClick();
  QTest::qWait(50);
  EXPECT_EQ(exportsAsked(), asked + 1);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  EXPECT_EQ(ReadAll(base_ + "Fin/EURUSD_1440.csv"), held + OwnDailyLines(300, 3));
  ASSERT_EQ(chart.Bars.at(0).size(), 303u);
  EXPECT_DOUBLE_EQ(chart.Bars[0].front().Time, 45595.0) << "2024-10-30, the newest";
  EXPECT_DOUBLE_EQ(chart.Bars[0].front().Open, 1.402);
  EXPECT_TRUE(w.StatusPanel(0)->text().endsWith("-2024-10-30 00:00"))
      << "drawn: " << w.StatusPanel(0)->text().toStdString();
  // Scroll is pressed (the setting's default): the window goes on to the newest bar.
  ASSERT_TRUE(TradingPlatform.AutoScroll);
  EXPECT_DOUBLE_EQ(TradingPlatform.EDate, 45595.0) << "the newest bar at the right edge";
  EXPECT_EQ(chart.NewestVisible, 0);

  // Scroll released: the window the user had stays where it was.
  w.tbAutoScrollClick();
  ASSERT_FALSE(TradingPlatform.AutoScroll);
  const double start = TradingPlatform.SDate;
  WriteAll(www + "exp/exp.php", header + OwnDailyLines(302, 3));
  w.tbConnectClick();
  QTest::qWait(50);
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  ASSERT_EQ(chart.Bars.at(0).size(), 305u);
  EXPECT_DOUBLE_EQ(TradingPlatform.SDate, start);
  EXPECT_DOUBLE_EQ(TradingPlatform.EDate, 45595.0) << "the window kept";
}

// MASTER bytes of a MetaStock folder: the header and one record per name and symbol.
std::string MasterOf(const std::vector<std::pair<std::string, std::string>>& records) {
  std::string bytes(kMasterRecordSize, '\0');
  for (const auto& [name, symbol] : records) {
    std::string record(kMasterRecordSize, '\0');
    record.replace(kMasterNameOffset, name.size(), name);
    record.replace(kMasterSymbolOffset, symbol.size(), symbol);
    bytes += record;
  }
  return bytes;
}

// Connect acts only where the data source has something to download (the own quote files):
// with the MetaStock folder, the dealer's source and the terminal's history it is disabled,
// its tool tip says why in plain words, and a click that reaches it says the same, in the
// financial view and in the graphic ephemeris. In the financial view the instrument choice of
// a source without bars is disabled too, and so are the commands that act on the bars drawn
// (zoom, bar style, shift, scroll, the steps and the date of the window).
TEST_F(TradingCommands, ConnectActsOnlyWhereTheSourceHasSomethingToDownload) {
  SaveSessionFiles();
  const std::string stock = base_ + "metastock/";
  fs::create_directories(stock);
  WriteAll(stock + "MASTER", MasterOf({{"Gold", "GC"}}));
  WriteAll(base_ + "SYS/symbols.my", "Euro=EURUSD=1~1440~1~4\r\n");
  WriteAll(base_ + "SYS/symbols.mt4", "EURUSD=EURUSD~60~1~5\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=1\nFinDataSource=0\nMStockPath=" + stock +
               "\n[Servers]\nKSSrvOn=1\n");
  const TScopedConnectionProbe online([] { return kConnectedLan; });
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  QAction* connect = w.Action("tbConnect");
  ASSERT_NE(connect, nullptr);
  const struct {
    uint8_t source;
    const char* why;  // empty: Connect downloads
  } cases[] = {
      {1, "no MetaStock prices"},
      {2, "the dealer's instruments"},
      {3, "read from its folder"},
      {0, ""},
  };
  for (const uint8_t mode : {vmFinancial, vmGraphicEphemeris}) {
    w.SetViewMode(mode, &w);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << int(mode) << ", source " << int(c.source));
      if (Preferences.FinDataSource != c.source) {
        w.FinDataSourceList()->setCurrentIndex(c.source);
        emit w.FinDataSourceList()->activated(c.source);
      }
      QTest::qWait(20);
      ASSERT_EQ(Preferences.FinDataSource, c.source);
      user.messages.clear();
      const bool downloads = std::string(c.why).empty();
      EXPECT_EQ(connect->isEnabled(), downloads);
      const bool noBars = mode == vmFinancial && (c.source == 1 || c.source == 2);
      for (const char* name : {"tbBack", "tbForw"}) {
        EXPECT_EQ(w.Action(name)->isEnabled(), !noBars) << name;
      }
      if (mode == vmFinancial) {
        for (const char* name :
             {"tbZoomIn", "tbZoomOut", "tbBars", "tbCandles", "tbChartShift", "tbAutoScroll"}) {
          EXPECT_EQ(w.Action(name)->isEnabled(), !noBars) << name;
        }
        const auto* date = qobject_cast<QLineEdit*>(w.Control("TrsDateEdit"));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->isReadOnly(), noBars) << "the window's date";
      }
      EXPECT_EQ(w.SymbolList()->isEnabled(),
                mode == vmGraphicEphemeris || c.source == 0 || c.source == 3);
      if (downloads) {
        EXPECT_EQ(connect->toolTip(), "Download/Refresh financial data");
        continue;
      }
      EXPECT_TRUE(connect->toolTip().contains(c.why)) << connect->toolTip().toStdString();
      if (mode == vmFinancial && c.source == 2) {
        const fs::path samples = test::SamplesDir();
        fs::create_directories(samples);
        EXPECT_TRUE(w.Img()->Picture().save(
            QString::fromStdString((samples / "financial_dealer_source.png").string())));
      }
      w.tbConnectClick();
      QTest::qWait(20);
      ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
      EXPECT_TRUE(user.messages[0].contains(c.why)) << user.messages[0].toStdString();
      EXPECT_FALSE(user.messages[0].contains("Invalid")) << user.messages[0].toStdString();
      EXPECT_EQ(ActRep, mode) << "the view stays";
    }
  }
}

TEST_F(TradingCommands, TheLiveBarsSettingsKeepTheirStateAndTheTerminalsButtonsStayDisabled) {
  SaveSessionFiles();
  WriteAll(base_ + "SYS/symbols.my", "Euro=EURUSD=1~1440~1~4\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=1\n[Trade]\nIntIndex=4\n"
           "[TradingPlatform]\nShowBid=0\nShowAsk=1\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  for (const char* name : {"tbOrdBuy", "tbOrdSell", "tbOrdModify", "tbOrdClose", "tbStartLiveMode",
                           "tbStopLiveMode"}) {
    EXPECT_FALSE(w.Action(name)->isEnabled()) << name;
  }
  auto* bid = qobject_cast<QCheckBox*>(w.Control("cbBid"));
  auto* ask = qobject_cast<QCheckBox*>(w.Control("cbAsk"));
  auto* interval = qobject_cast<QComboBox*>(w.Control("cmbInterval"));
  auto* symbols = qobject_cast<QComboBox*>(w.Control("cmbSymList"));
  ASSERT_TRUE(bid && ask && interval && symbols);
  for (QWidget* c : {static_cast<QWidget*>(bid), static_cast<QWidget*>(ask),
                     static_cast<QWidget*>(interval), static_cast<QWidget*>(symbols)}) {
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  }
  EXPECT_FALSE(bid->isChecked());
  EXPECT_TRUE(ask->isChecked());
  EXPECT_EQ(interval->currentIndex(), 4);
  EXPECT_EQ(interval->currentText(), "M15");

  bid->click();
  ask->click();
  EXPECT_TRUE(TradingPlatform.ShowBid);
  EXPECT_FALSE(TradingPlatform.ShowAsk);
  interval->setCurrentIndex(8);
  emit interval->activated(8);
  EXPECT_EQ(IntIndex, 8);
  ASSERT_EQ(symbols->currentText(), "off-line");
  const std::string overlayName = Preferences.GraphicEphemeris.Instrument.Name;
  emit symbols->activated(0);
  EXPECT_EQ(LiveInstrument.Name, "off-line");
  EXPECT_EQ(Preferences.GraphicEphemeris.Instrument.Name, overlayName) << "the overlay's stays";

  // Kept over a rebuild, and in the program ini at the close.
  w.RefreshMode(TViewTarget::Screen, &w, true);
  EXPECT_TRUE(bid->isChecked());
  EXPECT_EQ(interval->currentIndex(), 8);
  Exit();
  const std::string ini = ReadAll(base_ + "kesper.ini");
  EXPECT_NE(ini.find("IntIndex=8"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ShowBid=1"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ShowAsk=0"), std::string::npos) << ini;
}

}  // namespace
}  // namespace kes::test

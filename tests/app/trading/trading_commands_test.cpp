// The financial commands of the program in this process, against servers on loopback: the
// dealer's error reply said with its code and message (never the password) and the dealer
// still asked at the next Connect; the program's own quote server configured from the page
// Connect sends the user to, then a download from it; the live bar's four controls that keep
// a state, beside the buttons that need a trading terminal.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "app/financial_download.h"
#include "app/preferences/prefs_form.h"
#include "app/preferences/prefs_rules.h"
#include "app/view_modes.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "finance/trading/connection_state.h"
#include "platform/net/transfer.h"
#include "tests/app/program_fixture.h"
#include "tests/support/loopback_server.h"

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

// The request lines a loopback test server has received so far.
std::vector<std::string> ServerRequests(const TLoopbackServer& server) {
  TTransferRequest request;
  request.url = server.Url("/requests");
  std::string body;
  EXPECT_TRUE(FetchToMemory(request, body).Ok());
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = body.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(body.substr(at, end - at));
  }
  return lines;
}

size_t Logons(const TLoopbackServer& server) {
  size_t n = 0;
  for (const std::string& r : ServerRequests(server)) n += r.rfind("/logon?", 0) == 0;
  return n;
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

// The trading side of the real program on a virtual display with a window manager: the
// dealer's error over a server on loopback, the program's own quote server configured on the
// page Connect sends the user to, the live bar's settings, and the Fin.data page with a torn
// MetaStock index.
#include <QDate>

#include "tests/app/kesper_e2e_fixture.h"
#include "tests/support/server_requests.h"

namespace kes::test {
namespace {

// Places in a window of 1200 x 800: Connect on the main bar (as the trader's tests have it,
// with an instrument named "Euro"), the bid box on the live bar at the bottom.
constexpr std::pair<int, int> kTradingConnect{692, 33};
constexpr std::pair<int, int> kTradingBidBox{198, 762};
constexpr std::pair<int, int> kTradingInstrument{515, 33};
// Inside the Preferences: the "MetaStock" choice of the Fin.data page.
constexpr std::pair<int, int> kMetaStockChoice{41, 111};

// Daily bars in the program's own quote layout, oldest first: the header, then days from..to-1
// after 2 January 2023.
std::string OwnQuoteFile(int to, int from = 0) {
  std::string text = "DATE,TIME,VOLUME,OPEN,CLOSE,MIN,MAX\r\n";
  const QDate first(2023, 1, 2);
  for (int d = from; d < to; ++d) {
    const double open = 1.1 + 0.0001 * (d % 50);
    const auto price = [](double p) { return QString::number(p, 'f', 4).toStdString(); };
    text += first.addDays(d).toString("yyyyMMdd").toStdString() + ",00:00:00,0," + price(open) +
            "," + price(open + 0.0005) + "," + price(open - 0.001) + "," + price(open + 0.0015) +
            "\r\n";
  }
  return text;
}

// MASTER bytes: the header, two whole records and the start of a third.
std::string TornMasterFile() {
  std::string bytes(53, '\0');
  for (const char* name : {"Crude Oil", "Gold"}) {
    std::string record(53, '\0');
    record.replace(7, std::strlen(name), name);
    record.replace(36, 2, "XX");
    bytes += record;
  }
  return bytes + std::string(20, 'x');
}

class KesperE2ETrading : public KesperE2ETest {
 protected:
  // The program's windows other than the main window.
  std::vector<unsigned long> Others(TChild& program, unsigned long window) const {
    std::vector<unsigned long> all = x_->Windows(".*", program.Pid());
    all.erase(std::remove(all.begin(), all.end(), window), all.end());
    return all;
  }

  // Waits for a window of the program named by the expression; 0 when none came.
  unsigned long WaitFor(TChild& program, const std::string& name,
                        std::chrono::milliseconds timeout = 15s) const {
    const auto found = x_->WaitForWindows(name, program.Pid(), 1, timeout);
    return found.empty() ? 0 : found[0];
  }

  // Closes the box with Return and waits until it is gone.
  void Dismiss(TChild& program, unsigned long box) {
    ASSERT_TRUE(x_->SendKeys(box, "Return"));
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until) {
      const auto left = x_->Windows(".*", program.Pid());
      if (std::find(left.begin(), left.end(), box) == left.end()) return;
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "the box stays";
  }

  // Closes whatever boxes come within the time; their names.
  std::vector<std::string> DismissAny(TChild& program, unsigned long window,
                                      std::chrono::milliseconds within) {
    std::vector<std::string> names;
    const auto until = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < until) {
      for (unsigned long box : Others(program, window)) {
        names.push_back(x_->WindowName(box));
        Dismiss(program, box);
      }
      std::this_thread::sleep_for(100ms);
    }
    return names;
  }

  // Types the text into the window's focused field.
  bool TypeText(unsigned long window, const std::string& text) {
    return x_->XDoTool("windowactivate --sync " + std::to_string(window)) == 0 &&
           x_->XDoTool("type --delay 5 '" + text + "'") == 0;
  }

  // Opens the instrument combo and takes its second entry.
  void PickSecondInstrument(TChild& program, unsigned long window) {
    Click(window, kTradingInstrument);
    ASSERT_GE(x_->WaitForWindows(".*", program.Pid(), 2, 10s).size(), 2u) << "the list opens";
    ASSERT_EQ(x_->XDoTool("key Home Down Return"), 0);
    std::this_thread::sleep_for(1000ms);  // the rebuild
  }

  void Click(unsigned long window, std::pair<int, int> at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
  }

  // The window's picture once two grabs a moment apart agree and ready(image) holds.
  QImage SettledGrab(unsigned long window, const std::function<bool(const QImage&)>& ready) {
    const std::string file = (root_ / "settled.png").string();
    QImage last;
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(300ms);
      if (!x_->Grab(window, file)) continue;
      QImage now(QString::fromStdString(file));
      if (!now.isNull() && now == last && ready(now)) return now;
      last = std::move(now);
    }
    ADD_FAILURE() << "the window did not settle" << Log();
    return last;
  }

  std::string Grab(unsigned long window, const std::string& name) {
    const fs::path samples = SamplesDir();
    const std::string file = (samples / name).string();
    EXPECT_TRUE(x_->Grab(window, file)) << name;
    return file;
  }
};

// The rows just above the status bar of a window of 1200 x 800 (the live bar's): they stay
// where they are while the status bar keeps one line.
QImage AboveTheStatusBar(const QImage& window) {
  return window.copy(0, window.height() - 58, window.width(), 32);
}

// The darkest grey of the caption of Connect: about 0 while it is enabled, 100 and more while
// it is drawn grey.
int ConnectInk(const QImage& window) {
  int darkest = 255;
  for (int y = 27; y <= 40; ++y)
    for (int x = 670; x <= 715; ++x) darkest = std::min(darkest, qGray(window.pixel(x, y)));
  return darkest;
}

// The captions of the price chart's commands on the main bar (columns, rows 27..40) with the
// instruments named "Euro": the steps, zoom, shift, scroll and the bar styles.
const std::pair<const char*, std::pair<int, int>> kPriceChartCommands[] = {
    {"Step back", {175, 232}}, {"Step forward", {251, 326}}, {"+", {734, 744}},
    {"-", {759, 769}},         {"Shift", {801, 826}},        {"Scroll", {846, 877}},
    {"Candles", {896, 941}},   {"Bars", {961, 986}}};

// One session: the dealer's error said twice, each Connect asking the dealer again, the status
// bar one line high; then the numbered instrument, whose server is not configured: Connect
// says so and opens the Preferences on the Network page, where the addresses are typed and OK
// keeps them; then Connect downloads the newer bars. The live bar's bid box is ticked; the
// Fin.data page shows a torn MetaStock index (its name not in capitals) without growing, and
// after OK the view names the index's instruments without advice that leads nowhere. The close
// keeps the settings and no password in the ini; without a keyring the password goes to the private
// file of secrets, and the next start logs on with it without a box.
TEST_F(KesperE2ETrading, DealerErrorsQuoteServerSetUpLiveBarAndATornMetaStockIndex) {
  SaveSampleList(1);
  const std::string www = (root_ / "www").string();
  fs::create_directories(www);
  WriteAll(fs::path(www) / "logon", "<response><error code=\"12\" message=\"bad\"/></response>");
  // The bar export's reply: two days the quote file holds and five after them.
  fs::create_directories(fs::path(www) / "exp");
  WriteAll(fs::path(www) / "exp/exp.php", OwnQuoteFile(405, 398));
  TLoopbackServer server("http_test_server.py", {www});
  ASSERT_TRUE(server.Started());
  const fs::path master = root_ / "MetaStock data of the trading desk" / "daily quotes";
  fs::create_directories(master);
  // Its index named as a folder copied from Windows may have it.
  WriteAll(master / "Master", TornMasterFile());
  fs::create_directories(base_ / "Fin");
  WriteAll(base_ / "Fin/_EURUSD_1440.csv", OwnQuoteFile(400));
  WriteAll(base_ / "Fin/EURUSD_1440.csv", OwnQuoteFile(400));
  WriteAll(base_ / "SYS/symbols.my", "Euro=$EURUSD=12~1440~1~4\r\nEuro=EURUSD=1~1440~1~4\r\n");
  WriteAll(
      base_ / "kesper.ini",
      "[System]\nAgreement=1\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\nInstrumentIndex=0\n"
      "RightClickMenu=1\nPrefTabIndex=10\nMStockPath=" +
          master.string() + "/\nGCIURL=" + server.Url("/") +
          "\nGCILogin=trader\nGCIPass=pa55-w0rd\n[Servers]\nGCISrvOn=1\nKSSrvOn=0\n");
  TChild& program = StartKesper({});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  std::this_thread::sleep_for(1500ms);  // the rebuild after the resize
  for (unsigned long box : Others(program, window)) {
    ADD_FAILURE() << "a box at the start: " << x_->WindowName(box) << Log();
    Grab(box, "kesper_trading_start_box" + std::to_string(box) + ".png");
  }
  const QImage start(QString::fromStdString(Grab(window, "kesper_trading_start.png")));

  // The dealer's answer, twice: the box says it each time, the dealer is asked each time.
  // The status bar says it in one line: the rows above it stay where they were.
  for (size_t attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    Click(window, kTradingConnect);
    const unsigned long box = WaitFor(program, "^Warning( |$)");
    ASSERT_NE(box, 0u) << Log();
    if (attempt == 1) Grab(box, "kesper_dealer_error.png");
    EXPECT_TRUE(x_->Windows("^Preferences", program.Pid()).empty()) << "no redirection";
    Dismiss(program, box);
    EXPECT_EQ(Logons(server), attempt);
  }
  // A logon the dealer refused leaves no copy of its reply.
  EXPECT_FALSE(fs::exists(base_ / "tmp/GCI_Session_Open.xml"));
  const QImage said = SettledGrab(window, [](const QImage&) { return true; });
  said.save(QString::fromStdString((SamplesDir() / "kesper_dealer_error_status.png").string()));
  EXPECT_EQ(AboveTheStatusBar(said), AboveTheStatusBar(start)) << "the status bar grew";

  // The numbered instrument.
  PickSecondInstrument(program, window);
  Click(window, kTradingConnect);
  const unsigned long notice = WaitFor(program, "^Warning( |$)");
  ASSERT_NE(notice, 0u) << Log();
  Grab(notice, "kesper_quote_server_not_configured.png");
  Dismiss(program, notice);
  const unsigned long prefs = WaitFor(program, "^Preferences");
  ASSERT_NE(prefs, 0u) << Log();
  std::this_thread::sleep_for(300ms);  // the page painted
  Grab(prefs, "kesper_prefs_network_redirect.png");
  // The Network page has the keyboard in its first field, the data feed server; the bar
  // export server is six fields on.
  const std::string feed = server.Url("/cgi-bin/df.asp");
  const std::string bars = server.Url("");
  ASSERT_TRUE(TypeText(prefs, feed));
  ASSERT_TRUE(x_->SendKeys(prefs, "Tab Tab Tab Tab Tab Tab"));
  ASSERT_TRUE(TypeText(prefs, bars));
  const auto size = x_->WindowSize(prefs);
  ASSERT_TRUE(size);
  Click(prefs, {size->first - 40, size->second - 20});  // OK
  const auto until = std::chrono::steady_clock::now() + 15s;
  while (!x_->Windows("^Preferences", program.Pid()).empty() &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(x_->Windows("^Preferences", program.Pid()).empty()) << "OK closes" << Log();
  // OK saved the settings: what was typed is where the Network page keeps it.
  EXPECT_EQ(IniValue(Ini(), "PrcServerName"), feed);
  EXPECT_EQ(IniValue(Ini(), "BarExportHost"), bars);
  // Whatever the rebuild after OK says is answered; the instrument is picked again.
  DismissAny(program, window, 1500ms);
  PickSecondInstrument(program, window);
  DismissAny(program, window, 500ms);
  // Configured now: Connect neither warns nor opens the Preferences; it downloads the newer
  // bars into the quote file, the old file kept beside it, and the view is built again from
  // them, showing them (the status bar names the newest bar's day and the download).
  const QImage shownBefore = SettledGrab(window, [](const QImage&) { return true; });
  const auto statusBar = [](const QImage& i) { return i.copy(0, i.height() - 22, i.width(), 22); };
  Click(window, kTradingConnect);
  const QImage downloaded = SettledGrab(
      window, [&](const QImage& now) { return statusBar(now) != statusBar(shownBefore); });
  downloaded.save(
      QString::fromStdString((SamplesDir() / "kesper_connect_downloaded.png").string()));
  EXPECT_TRUE(DismissAny(program, window, 500ms).empty()) << Log();
  size_t exports = 0;
  for (const std::string& r : ServerRequests(server)) exports += r.rfind("/exp/exp.php?", 0) == 0;
  EXPECT_EQ(exports, 1u);
  EXPECT_EQ(ReadAll(base_ / "Fin/EURUSD_1440.csv"), OwnQuoteFile(405));
  EXPECT_EQ(ReadAll(base_ / "Fin/EURUSD_1440.old"), OwnQuoteFile(400));
  // Scroll is pressed (the setting's default): the window has gone on to the new bars.
  const auto plot = [](const QImage& i) { return i.copy(0, 100, i.width(), 600); };
  EXPECT_TRUE(plot(downloaded) != plot(shownBefore)) << "the new bars shown";

  // The live bar's bid box is ticked by a click.
  Grab(window, "kesper_live_bar.png");
  Click(window, kTradingBidBox);
  std::this_thread::sleep_for(300ms);

  // The Fin.data page (two pages on from the Network page where the last OK left it):
  // choosing MetaStock shows what the torn index reader says, the dialog as wide as before.
  ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
  const unsigned long again = WaitFor(program, "^Preferences");
  ASSERT_NE(again, 0u) << Log();
  ASSERT_TRUE(x_->SendKeys(again, "ctrl+Tab ctrl+Tab"));
  std::this_thread::sleep_for(300ms);
  const auto before = x_->WindowSize(again);
  ASSERT_TRUE(before);
  Click(again, kMetaStockChoice);
  std::this_thread::sleep_for(500ms);
  const auto after = x_->WindowSize(again);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->first, before->first) << "the dialog keeps its width";
  EXPECT_LT(after->first, 1280) << "within the screen";
  Grab(again, "kesper_prefs_fin_data_torn_master.png");
  // OK: the financial view names the folder's instruments it could read, says what keeps the
  // rest from being read, and sends the user nowhere: no box, Connect drawn grey.
  Click(again, {after->first - 40, after->second - 20});
  const QImage metaStock = SettledGrab(
      window, [&](const QImage&) { return x_->Windows("^Preferences", program.Pid()).empty(); });
  metaStock.save(
      QString::fromStdString((SamplesDir() / "kesper_financial_metastock.png").string()));
  EXPECT_TRUE(DismissAny(program, window, 500ms).empty()) << Log();
  EXPECT_EQ(x_->WindowName(window).find("EURUSD"), std::string::npos)
      << "the caption names no instrument: " << x_->WindowName(window);
  EXPECT_GT(ConnectInk(metaStock), 100) << "Connect drawn grey";
  EXPECT_LT(ConnectInk(downloaded), 60) << "Connect as it is drawn enabled";
  // Nor do the commands that act on bars drawn: they are grey there, as they are not with the
  // own quote files.
  for (const auto& [caption, columns] : kPriceChartCommands) {
    EXPECT_GT(CaptionInk(metaStock, columns), 100) << caption << " drawn grey";
    EXPECT_LT(CaptionInk(downloaded, columns), 60) << caption << " as it is drawn enabled";
  }
  Exit(program, window);

  const std::string ini = Ini();
  EXPECT_EQ(ini.find("pa55-w0rd"), std::string::npos) << "no password in the program ini";
  EXPECT_EQ(IniValue(ini, "GCILogin"), "demo") << "the real login is kept privately";
  EXPECT_EQ(IniValue(ini, "ShowBid"), "1");
  EXPECT_EQ(IniValue(ini, "GCISrvOn"), "1") << "still configured";
  const std::string pvt = ReadAll(base_ / "secure_data.pvt");
  EXPECT_EQ(IniValue(pvt, "GCILogin"), "trader");
  EXPECT_EQ(IniValue(pvt, "GCIPass"), "%KEYRING%");
  EXPECT_EQ(pvt.find("pa55-w0rd"), std::string::npos);
  // No keyring is reachable from this session (no D-Bus): the password is in the store's own
  // file, which only the user can read.
  const fs::path secrets = base_ / "keyring.pvt";
  EXPECT_NE(ReadAll(secrets).find("pa55-w0rd"), std::string::npos);
  std::error_code ec;
  EXPECT_EQ(fs::status(secrets, ec).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // The next start has the password back without a box, and the dealer is asked with it.
  std::string settings = Ini();
  for (const auto& [key, value] : {std::pair{"InstrumentIndex", "0"}, {"FinDataSource", "0"}}) {
    const size_t at = settings.find("\n" + std::string(key) + "=");
    ASSERT_NE(at, std::string::npos) << key;
    settings.replace(at, settings.find('\n', at + 1) - at, "\n" + std::string(key) + "=" + value);
  }
  WriteAll(base_ / "kesper.ini", settings);  // the dealer's instrument of the own files again
  TChild& next = StartKesper({});
  const unsigned long restarted = MainWindowOf(next);
  ASSERT_NE(restarted, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(restarted) + " 1200 800"), 0);
  x_->SettledPicture(restarted, kStartTimeout);  // the start done: a box would have come
  for (unsigned long box : Others(next, restarted)) {
    ADD_FAILURE() << "a box at the second start: " << x_->WindowName(box) << Log();
    Grab(box, "kesper_trading_second_start_box.png");
  }
  Grab(restarted, "kesper_trading_second_start.png");
  Click(restarted, kTradingConnect);
  const unsigned long refused = WaitFor(next, "^Warning( |$)");
  ASSERT_NE(refused, 0u) << Log();
  Grab(refused, "kesper_dealer_error_second_start.png");
  Dismiss(next, refused);
  const std::vector<std::string> asked = ServerRequests(server);
  ASSERT_EQ(Logons(server), 3u);
  const auto last = std::find_if(asked.rbegin(), asked.rend(),
                                 [](const std::string& r) { return r.rfind("/logon?", 0) == 0; });
  EXPECT_NE(last->find("&login=trader&password=pa55-w0rd"), std::string::npos) << *last;
  Exit(next, restarted);
}

}  // namespace
}  // namespace kes::test

// Downloads into quote files against a loopback HTTP server serving files of a folder.
#include "finance/price_chart/quote_download.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/astro/time/date_time.h"
#include "core/model/base/clock.h"
#include "finance/price_chart/bar_time.h"
#include "tests/finance/price_chart/finance_files.h"
#include "tests/support/loopback_server.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

class QuoteDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_.Path());
    server_ = std::make_unique<test::TLoopbackServer>("http_test_server.py",
                                                      std::vector<std::string>{root_.Dir()});
    ASSERT_TRUE(server_->Started());
  }
  // A file the server answers for path.
  void Serve(const std::string& path, const std::string& body) {
    fs::create_directories((root_.Path() / path.substr(1)).parent_path());
    test::WriteFile(root_.Path() / path.substr(1), body);
  }
  std::string Requests() {
    std::string body;
    TTransferRequest r;
    r.url = server_->Url("/requests");
    FetchToMemory(r, body);
    return body;
  }
  TDownloadContext Context(const std::string& prefix = "") {
    TDownloadContext ctx;
    ctx.hosts = {server_->Url(prefix), server_->Url(prefix), server_->Url(prefix + "/prc.php")};
    ctx.progress = [this](const std::string& text) { progress_.push_back(text); };
    return ctx;
  }

  test::TTempFolder root_, quotes_;
  std::unique_ptr<test::TLoopbackServer> server_;
  std::vector<std::string> progress_;
};

std::string DailyList(int lines) {
  std::string text = "Date,Open,High,Low,Close,Volume,Adj Close\n";
  for (int d = lines; d >= 1; --d)
    text +=
        "2024-02-" + std::string(d < 10 ? "0" : "") + std::to_string(d) + ",10,12,9,11,1000,11\n";
  return text;
}

TEST_F(QuoteDownloadTest, DailyHistoryReplacesTheFileAndEscapesTheCode) {
  Serve("/table.csv", DailyList(12));
  const std::string file = quotes_.Dir() + "_DJI_1440.csv";
  test::WriteFile(file, "old");
  test::WriteFile(quotes_.Dir() + "_DJI_1440.old", "older");
  EXPECT_EQ(DownloadDailyHistory(Context(), "^DJI", quotes_.Dir()), "");
  EXPECT_EQ(test::ReadFile(file), DailyList(12));
  EXPECT_FALSE(fs::exists(quotes_.Dir() + "_DJI_1440.old"));
  EXPECT_NE(Requests().find("/table.csv?a=1&b=1&c=1900&d=1&e=1&f="), std::string::npos);
  EXPECT_NE(Requests().find("&s=%5EDJI&y=0&g=d&ignore=.csv"), std::string::npos) << Requests();
}

TEST_F(QuoteDownloadTest, AFailedDailyDownloadKeepsTheOldFileAndSaysWhy) {
  Serve("/html/table.csv", "<html><body>Please log in</body></html>\n" + std::string(20, '\n'));
  Serve("/sorry/table.csv", DailyList(12) + "Sorry, the page you requested was not found.\n");
  Serve("/short/table.csv", DailyList(5));
  Serve("/table.csv", DailyList(12));
  struct Case {
    const char* name;
    std::string prefix;
    std::string code;
    const char* why;
  };
  const Case cases[] = {
      {"404", "/missing", "IBM", "404"},
      {"stopped half-way", "/drop", "IBM", "before the end"},
      {"an HTML page", "/html", "IBM", "not a daily quote list"},
      {"sorry", "/sorry", "IBM", "sorry"},
      {"too short", "/short", "IBM", "not a daily quote list"},
      {"a code with a slash", "", "../IBM", "Instrument code"},
  };
  const std::string file = quotes_.Dir() + "IBM_1440.csv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(file, "old quotes");
    const std::string err = DownloadDailyHistory(Context(c.prefix), c.code, quotes_.Dir());
    EXPECT_EQ(err.rfind("Cannot get data for " + c.code, 0), 0u) << err;
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
    EXPECT_EQ(test::ReadFile(file), "old quotes");
  }
  TDownloadContext unset = Context();
  unset.hosts.dailyHistory.clear();
  EXPECT_EQ(DownloadDailyHistory(unset, "IBM", quotes_.Dir()),
            "Cannot get data for IBM: the quote history service is not configured");
  // Nothing was written outside the quote folder.
  EXPECT_FALSE(fs::exists(quotes_.Path().parent_path() / "IBM_1440.csv"));
}

TEST_F(QuoteDownloadTest, ExportRepliesAreCheckedBeforeAnythingIsWritten) {
  struct Case {
    const char* reply;
    const char* error;
  };
  const Case cases[] = {
      {"  error: no such stock ", "AppendDukasData() error. ERROR: NO SUCH STOCK"},
      {"Sorry", "AppendDukasData() error. SORRY"},
      {" \r\n ", "AppendDukasData() error. Server returned a void response."},
      {"DATE,TIME\n20240101,00:00:00,1,2,3,1,4\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckDukasReply(c.reply), c.error) << c.reply;

  TInstrument inst;
  inst.Code = "EURUSD";
  inst.DukasNum = 12;
  inst.TF = 5;
  EXPECT_EQ(AppendDukasData(Context(), inst, quotes_.Dir(), 2460000),
            "AppendDukasData() error. Incorrect time frame= 5 minutes");
  inst.TF = 1440;
  inst.DukasNum = -1;
  EXPECT_EQ(AppendDukasData(Context(), inst, quotes_.Dir(), 2460000),
            "AppendDukasData() error. DukasNum< 0");
  inst.DukasNum = 12;
  TDownloadContext noPriceServer = Context();
  noPriceServer.hosts.priceServer = "  ";
  EXPECT_EQ(AppendDukasData(noPriceServer, inst, quotes_.Dir(), 2460000),
            "pf.PrcServerName is empty");
  EXPECT_EQ(Requests(), "") << "no request was made";

  const std::string file = quotes_.Dir() + "EURUSD_1440.csv";
  test::WriteFile(file, "DATE,TIME,VOLUME,OPEN,CLOSE,MIN,MAX\r\n20240105,00:00:00,0,1,1,1,1\r\n");
  const std::string old = test::ReadFile(file);
  for (const char* reply : {"ERROR 17", "<html>Login</html>\n<p>1,2,3</p>"}) {
    SCOPED_TRACE(reply);
    Serve("/exp/exp.php", reply);
    EXPECT_NE(AppendDukasData(Context(), inst, quotes_.Dir(), 2460000), "");
    EXPECT_EQ(test::ReadFile(file), old);
  }
}

TEST_F(QuoteDownloadTest, ExportBarsMergeAfterTheLastLineAndTodaysBarIsAdded) {
  // Monday 8 January 2024, 15:00 on this computer's clock.
  const TFixedClock clock(TClockTime(std::chrono::seconds(1704726000)));
  const TBarMoment now = DecodeBarTime(NowDateTimeLocal());
  char today[16];
  std::snprintf(today, sizeof today, "%04d%02d%02d", now.Year, now.Month, now.Day);

  const std::string file = quotes_.Dir() + "EURUSD_1440.csv";
  const std::string header = "DATE,TIME,VOLUME,OPEN,CLOSE,MIN,MAX";
  test::WriteFile(file,
                  header + "\r\n20240104,00:00:00,0,1,1,1,1\r\n20240105,00:00:00,0,2,2,2,2\r\n");
  Serve("/exp/exp.php", header +
                            "\n20240104,00:00:00,9,1,1,1,1\n20240105,00:00:00,9,2,2,2,2\n"
                            "20240105,00:00:01,9,3,3,3,3\n20240106,00:00:00,9,4,4,4,4\n");
  Serve("/prc.php", header + "\n" + today + ",01:00:00,10,1.5,1.6,1.4,1.7\n" + today +
                        ",00:00:00,5,1.45,1.5,1.3,1.55\n" + today +
                        ",02:00:00,20,1.6,1.65,1.5,1.8\n");
  TInstrument inst;
  inst.Code = "EURUSD";
  inst.DukasNum = 12;
  inst.TF = 1440;
  ASSERT_EQ(AppendDukasData(Context(), inst, quotes_.Dir(), 0), "");
  EXPECT_EQ(test::ReadFile(file),
            header +
                "\r\n20240104,00:00:00,0,1,1,1,1\r\n20240105,00:00:00,0,2,2,2,2\r\n"
                "20240105,00:00:01,9,3,3,3,3\r\n20240106,00:00:00,9,4,4,4,4\r\n" +
                today + ",00:00:01,35,1.4500,1.6500,1.3000,1.8000\r\n");
  EXPECT_EQ(test::ReadFile(quotes_.Dir() + "EURUSD_1440.old"),
            header + "\r\n20240104,00:00:00,0,1,1,1,1\r\n20240105,00:00:00,0,2,2,2,2\r\n");
  const auto has = [this](const std::string& text) {
    return std::find(progress_.begin(), progress_.end(), text) != progress_.end();
  };
  EXPECT_TRUE(has("Loading EURUSD 1440"));
  EXPECT_TRUE(has("Converting EURUSD3"));
  EXPECT_TRUE(has("Finished EURUSD1440"));
  const std::string asked = Requests();
  EXPECT_NE(asked.find("/exp/exp.php?fromD=01.08.2024&np=100&interval=1D&DF=Ymd&Stock=12"
                       "&endSym=win&split=coma"),
            std::string::npos)
      << asked;
  EXPECT_NE(asked.find("/prc.php?fromD=01.08.2024&np=250&interval=3600"), std::string::npos);
}

}  // namespace
}  // namespace kes

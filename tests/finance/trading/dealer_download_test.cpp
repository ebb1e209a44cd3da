// The download of a dealer instrument against a dealer interface on 127.0.0.1: the requests
// in order, the bars and the quote file they give, the pair list's buy rate, and the session
// closed whatever went wrong.
#include <fstream>
#include <iterator>

#include "core/model/settings/file_names.h"
#include "finance/price_chart/quote_file.h"
#include "finance/price_chart/text_file_lines.h"
#include "finance/trading/dealer_download.h"
#include "tests/finance/trading/dealer_fixture.h"

namespace kes::test {
namespace {

const char* const kCandles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><candles>"
    "<candle dt=\"20240102000000\" open=\"2060.5\" close=\"2070.25\" low=\"2050\" high=\"2080\"/>"
    "<status text=\"delayed\"/>"
    "<candle dt=\"20240103000000\" open=\"2070.25\" close=\"2040\" low=\"2030.5\" high=\"2075\"/>"
    "<candle dt=\"20240104000000\" open=\"2040\" close=\"2045.5\" low=\"2035\" high=\"2050\"/>"
    "</candles>";

class DealerDownloadTest : public DealerTest {
 protected:
  void SetUp() override {
    DealerTest::SetUp();
    inst_.Name = "Gold";
    inst_.Code = "$XAUUSD";
    inst_.DukasNum = 12;
    inst_.TF = 1440;
    inst_.SourceKind = skDealer;
    inst_.Digits = 2;
    quoteDir_ = (root_ / "fin").string() + "/";
    ServeSession("S-9");
    Serve("chart/candles", kCandles);
    Serve("pair",
          "<pairs><pair instrmt_id=\"3\" buy_rate=\"1.1\"/>"
          "<pair instrmt_id=\"12\" buy_rate=\"2046.75\"/></pairs>");
  }

  std::string Download(TPriceBarA& bars, bool online = true) {
    progress_.clear();
    return GetGCIData(link_, gci_, inst_, bars, online, quoteDir_,
                      [this](const std::string& text) { progress_.push_back(text); });
  }
  std::string QuoteFile() const { return InstrumentFileName(quoteDir_, inst_); }
  // The quote file's text (the chart's reader wants more lines than these fixtures give).
  std::string ReadBack() const {
    std::ifstream in(QuoteFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TInstrument inst_;
  std::string quoteDir_;
  std::vector<std::string> progress_;
};

TEST_F(DealerDownloadTest, BarsNewestFirstWithTheBuyRate) {
  TPriceBarA bars;
  EXPECT_EQ(Download(bars), "");
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/logon", "/chart/candles", "/pair", "/logoff"}));
  EXPECT_EQ(
      Requests()[1],
      "/chart/candles?instrmt_id=12&interval_id=5&count=365&schema%24=edforex36&session$=S-9");
  ASSERT_EQ(bars.size(), 3u) << "candles only, nothing for the other element";
  EXPECT_DOUBLE_EQ(bars[2].Open, 2060.5);
  EXPECT_DOUBLE_EQ(bars[1].Close, 2040);
  EXPECT_DOUBLE_EQ(bars[0].Open, 2040);
  EXPECT_DOUBLE_EQ(bars[0].Close, 2046.75) << "the newest close is the buy rate";
  EXPECT_EQ(gci_.Session, "") << "logged off";

  // The quote file as the program writes it, oldest first.
  TPriceBarA expected = bars;
  const std::string saved = (root_ / "expected.csv").string();
  ASSERT_EQ(SaveBarsCsv(expected, saved, 3), "");
  std::ifstream in(saved, std::ios::binary);
  const std::string want{std::istreambuf_iterator<char>(in), {}};
  const std::string back = ReadBack();
  EXPECT_EQ(back, want);
  const std::vector<std::string> lines = SplitTextLines(back);
  ASSERT_EQ(lines.size(), 4u) << back;
  EXPECT_NE(lines[1].find("2060.5"), std::string::npos) << lines[1];
  EXPECT_NE(lines[3].find("2046.75"), std::string::npos) << lines[3];
  EXPECT_TRUE(std::filesystem::exists(root_ / "fin" / kGCIPairsFile));
  EXPECT_TRUE(std::filesystem::exists(root_ / "tmp" / "_XAUUSD_1440.xml"));
  EXPECT_EQ(progress_.front().rfind("Opening GCI session", 0), 0u);
  for (const char* step :
       {"GCI session opened", "Requesting $XAUUSD data", "Loading $XAUUSD to stream", "Bar 0",
        "Bar 2", "Requesting $XAUUSD price", "Closing GCI session", "Saving bars"}) {
    EXPECT_NE(std::find(progress_.begin(), progress_.end(), step), progress_.end()) << step;
  }
}

TEST_F(DealerDownloadTest, PairListWithoutTheInstrumentKeepsTheCloses) {
  Serve("pair",
        "<pairs><pair instrmt_id=\"3\" buy_rate=\"1.1\"/>"
        "<pair instrmt_id=\"12\" buy_rate=\"n/a\"/></pairs>");
  TPriceBarA bars;
  EXPECT_EQ(Download(bars), "");
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_DOUBLE_EQ(bars[0].Close, 2045.5);
}

TEST_F(DealerDownloadTest, OfflineReadsTheCachedPairList) {
  std::ofstream(root_ / "fin" / kGCIPairsFile)
      << "<pairs><pair instrmt_id=\"12\" buy_rate=\"2000\"/></pairs>";
  TPriceBarA bars;
  EXPECT_EQ(Download(bars, false), "");
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/logon", "/chart/candles", "/logoff"}));
  EXPECT_DOUBLE_EQ(bars[0].Close, 2000);
}

TEST_F(DealerDownloadTest, FailuresCloseTheSessionAndKeepWhatWasThere) {
  struct TCase {
    const char* name;
    const char* candles;  // nullptr: no reply file (404)
    const char* says;
    bool fileKept;  // the earlier quote file stays as it was
  };
  const TCase cases[] = {
      {"no candle", "<candles><error code=\"4\"/></candles>", "holds no \"candle\" element", false},
      {"unreadable candle",
       "<candles><candle dt=\"20240102000000\" open=\"1,5,0\" low=\"1\" high=\"2\"/></candles>",
       "cannot be read", true},
      {"not XML", "<candles><candle", "no XML", true},
      {"request refused", nullptr, "The candle request for $XAUUSD failed", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(root_ / "www" / "chart" / "candles");
    if (c.candles) Serve("chart/candles", c.candles);
    TPriceBarA old(2);
    old[0] = {.Time = 45000, .Open = 1, .Low = 1, .High = 1, .Close = 1, .Aspects = {}};
    old[1] = {.Time = 44999, .Open = 1, .Low = 1, .High = 1, .Close = 1, .Aspects = {}};
    ASSERT_EQ(SaveBarsCsv(old, QuoteFile(), 3), "");
    const std::string oldFile = ReadBack();
    const size_t before = Requests().size();
    TPriceBarA bars = old;
    const std::string err = Download(bars);
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(progress_.back(), err);
    EXPECT_EQ(bars.size(), 2u) << "the bars stay as they were";
    EXPECT_EQ(bars[0].Close, 1);
    EXPECT_EQ(Paths().back(), "/logoff");
    EXPECT_GT(Requests().size(), before);
    if (c.fileKept) {
      EXPECT_EQ(ReadBack(), oldFile);
    }
  }
}

TEST_F(DealerDownloadTest, FailedLogonAsksNothingMore) {
  Serve("logon", "<error code=\"9\" message=\"Account locked\"/>");
  TPriceBarA bars;
  const std::string err = Download(bars);
  EXPECT_NE(err.find("GCIOpenSession error #9"), std::string::npos) << err;
  EXPECT_EQ(Paths(), std::vector<std::string>{"/logon"});
  EXPECT_FALSE(std::filesystem::exists(QuoteFile()));
}

}  // namespace
}  // namespace kes::test

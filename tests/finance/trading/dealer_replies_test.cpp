// The dealer's XML replies read from bytes: the documents the interface sends, and replies
// that are no XML, declare a document type (entity expansion, outside entities) or carry
// numbers that cannot be read.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "core/astro/time/date_text.h"
#include "finance/trading/dealer_replies.h"

namespace kes {
namespace {

// The two refused ways of a document type: an entity bomb and an outside entity.
const std::string kEntityBomb =
    "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
    "<logon session=\"&c;\"/>";
const std::string kOutsideEntity =
    "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
    "<logon session=\"&x;\"/>";

TEST(DealerReplies, Logon) {
  struct TCase {
    const char* name;
    std::string xml;
    bool error, logon;
    std::string code, message, session;
  };
  const TCase cases[] = {
      {"session", "<?xml version=\"1.0\"?><logon session=\"S-42\" user=\"x\"/>", false, true, "",
       "", "S-42"},
      {"error", "<error code=\"17\" message=\"Wrong password &amp; login\"/>", true, false, "17",
       "Wrong password & login", ""},
      // The interface wraps its answer in a document element of its own.
      {"error inside the reply", "<response><error code=\"12\" message=\"bad\"/></response>", true,
       false, "12", "bad", ""},
      {"session inside the reply", "<response><logon session=\"S-5\"/></response>", false, true, "",
       "", "S-5"},
      {"neither", "<response><welcome/></response>", false, false, "", "", ""},
      {"deeper than the reply's children",
       "<reply><body><logon session=\"deeper\"/></body></reply>", false, false, "", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGCILogonReply reply;
    EXPECT_EQ(ReadLogonReply(c.xml, reply), "");
    EXPECT_EQ(reply.IsError, c.error);
    EXPECT_EQ(reply.IsLogon, c.logon);
    EXPECT_EQ(reply.Code, c.code);
    EXPECT_EQ(reply.Message, c.message);
    EXPECT_EQ(reply.Session, c.session);
  }
}

TEST(DealerReplies, BadDocumentsRefused) {
  struct TCase {
    const char* name;
    std::string xml;
    const char* says;
  };
  const TCase cases[] = {
      {"entity bomb", kEntityBomb, "document type"},
      {"outside entity", kOutsideEntity, "document type"},
      {"undeclared entity", "<logon session=\"&x;\"/>", "no XML"},
      {"HTML error page", "<html><body>Bad gateway<br></body></html>", "no XML"},
      {"cut short", "<candles><candle dt=\"2024", "no XML"},
      {"plain text", "Service unavailable", "no XML"},
      {"empty", "", "no XML"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGCILogonReply reply;
    const std::string err = ReadLogonReply(c.xml, reply);
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_TRUE(reply.Session.empty());
    TPriceBarA bars(1);
    size_t candles = 0;
    EXPECT_NE(ReadCandleReply(c.xml, bars, candles), "");
    EXPECT_EQ(bars.size(), 1u);
    std::vector<TGCIPair> pairs{{"1", "2"}};
    EXPECT_NE(ReadPairReply(c.xml, pairs), "");
    EXPECT_EQ(pairs.size(), 1u);
  }
}

TEST(DealerReplies, CandlesNewestFirst) {
  // Three candles, oldest first, with a child that is no candle among them: the array holds
  // the candles only, the last candle at index 0.
  const std::string xml =
      "<candles>"
      "<candle dt=\"20240102000000\" open=\"1.1000\" close=\"1.1050\" low=\"1.0990\" "
      "high=\"1.1060\"/>"
      "<note text=\"maintenance\"/>"
      "<candle dt=\"20240103000000\" open=\"1.1050\" close=\"\" low=\"1.1000\" high=\"1.1100\"/>"
      "<candle dt=\"20240104153000\" open=\"1.2\" close=\"1.25\" low=\"1.19\" high=\"1.3\">"
      "<candle dt=\"nested, not a child\"/></candle>"
      "</candles>";
  TPriceBarA bars(7);
  size_t candles = 0;
  ASSERT_EQ(ReadCandleReply(xml, bars, candles), "");
  EXPECT_EQ(candles, 3u);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_DOUBLE_EQ(bars[2].Time, DateTime14ToDateTime("20240102000000"));
  EXPECT_DOUBLE_EQ(bars[2].Open, 1.1);
  EXPECT_DOUBLE_EQ(bars[2].Close, 1.105);
  EXPECT_DOUBLE_EQ(bars[2].Low, 1.099);
  EXPECT_DOUBLE_EQ(bars[2].High, 1.106);
  EXPECT_DOUBLE_EQ(bars[1].Close, 1.105) << "a close that is no number takes the open";
  EXPECT_DOUBLE_EQ(bars[0].Time, DateTime14ToDateTime("20240104153000"));
  EXPECT_DOUBLE_EQ(bars[0].High, 1.3);
  for (const TPriceBar& b : bars) EXPECT_EQ(b.Volume, 0);
}

TEST(DealerReplies, UnreadableCandleLeavesBarsAlone) {
  struct TCase {
    const char* name;
    const char* candle;
  };
  const TCase cases[] = {
      {"date", "dt=\"2024-01-02\" open=\"1\" low=\"1\" high=\"1\""},
      {"no date", "open=\"1\" low=\"1\" high=\"1\""},
      {"open", "dt=\"20240102000000\" open=\"x\" low=\"1\" high=\"1\""},
      {"low missing", "dt=\"20240102000000\" open=\"1\" high=\"1\""},
      {"high", "dt=\"20240102000000\" open=\"1\" low=\"1\" high=\"nan\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string xml =
        "<candles><candle dt=\"20240101000000\" open=\"1\" low=\"1\" high=\"1\"/>"
        "<candle " +
        std::string(c.candle) + "/></candles>";
    TPriceBarA bars(5);
    bars[0].Close = 9;
    size_t candles = 0;
    const std::string err = ReadCandleReply(xml, bars, candles);
    EXPECT_NE(err.find("Candle 2 cannot be read"), std::string::npos) << err;
    EXPECT_EQ(bars.size(), 5u);
    EXPECT_EQ(bars[0].Close, 9);
  }
  // No candle at all: no error here (the caller names it), nothing changed.
  TPriceBarA bars(2);
  size_t candles = 9;
  EXPECT_EQ(ReadCandleReply("<candles><error code=\"5\"/></candles>", bars, candles), "");
  EXPECT_EQ(candles, 0u);
  EXPECT_EQ(bars.size(), 2u);
}

TEST(DealerReplies, NumbersWhateverTheLocale) {
  // Under a locale with a decimal comma the C library would read "1.25" as 1.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "ru_RU.utf8")) {
    GTEST_SKIP() << "no Russian locale";
  }
  TPriceBarA bars;
  size_t candles = 0;
  const std::string err = ReadCandleReply(
      "<c><candle dt=\"20240102000000\" open=\"1.25\" close=\"1.5\" low=\"1.125\" "
      "high=\"1.75\"/></c>",
      bars, candles);
  std::vector<TGCIPair> pairs;
  double rate = 0;
  const bool read = ReplyNumber("1.0625", rate);
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_EQ(err, "");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].Open, 1.25);
  EXPECT_EQ(bars[0].Close, 1.5);
  EXPECT_EQ(bars[0].Low, 1.125);
  EXPECT_EQ(bars[0].High, 1.75);
  EXPECT_TRUE(read);
  EXPECT_EQ(rate, 1.0625);
}

TEST(DealerReplies, Pairs) {
  std::vector<TGCIPair> pairs;
  ASSERT_EQ(ReadPairReply("<pairs><pair instrmt_id=\"12\" buy_rate=\"1.0850\"/><other/>"
                          "<pair instrmt_id=\"x\"/></pairs>",
                          pairs),
            "");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].InstrumentId, "12");
  EXPECT_EQ(pairs[0].BuyRate, "1.0850");
  EXPECT_EQ(pairs[1].InstrumentId, "x");
  EXPECT_EQ(pairs[1].BuyRate, "");
}

TEST(DealerReplies, ReplyNumbers) {
  struct TCase {
    const char* text;
    bool ok;
    double value;
  };
  const TCase cases[] = {{"1.5", true, 1.5}, {" 2 ", true, 2},   {"1,25", true, 1.25},
                         {"", false, 0},     {"  ", false, 0},   {"abc", false, 0},
                         {"inf", false, 0},  {"1.2.3", false, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    double v = -7;
    EXPECT_EQ(ReplyNumber(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
}

}  // namespace
}  // namespace kes

// Sessions and the pair list against a dealer interface on 127.0.0.1: what is sent, what is
// kept, and the failures a user meets (an error reply, no server, a server that never
// answers, a reply far too large, a reply that is no XML). No message holds the password.
#include <sys/stat.h>

#include "finance/trading/connection_state.h"
#include "tests/finance/trading/dealer_fixture.h"

namespace kes::test {
namespace {

TEST(DealerInterval, Table) {
  const std::pair<int32_t, int32_t> cases[] = {{1, 1},    {5, 2},     {15, 3},  {30, 6},
                                               {60, 4},   {120, 7},   {240, 8}, {10080, 9},
                                               {1440, 5}, {43200, 5}, {0, 5},   {10, 5}};
  for (const auto& [tf, id] : cases) EXPECT_EQ(GCIIntervalID(tf), id) << tf;
}

TEST(DealerAddress, WarningForPlainHttp) {
  EXPECT_EQ(DealerAddressWarning("https://dealer.example/xml/"), "");
  EXPECT_NE(DealerAddressWarning("http://dealer.example/xml/"), "");
  EXPECT_NE(DealerAddressWarning(""), "");
}

TEST_F(DealerTest, OpenSessionSendsTheLoginEncoded) {
  ServeSession("S-42");
  GCISrvOn = false;
  gci_.Session = "stale";
  EXPECT_EQ(GCIOpenSession(link_, gci_), "");
  EXPECT_EQ(gci_.Session, "S-42");
  EXPECT_TRUE(GCISrvOn);
  EXPECT_EQ(Requests(), std::vector<std::string>{"/logon?lang=en_US&schema%24=edforex36&"
                                                 "login=trader%26co&password=p%26ss%3Dw%20rd"});
  // The reply is kept for the user, readable by the user only: it holds the session.
  const std::string kept = link_.TmpDir + kGCISessionFile;
  struct stat st {};
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  EXPECT_EQ(GCICloseSession(link_, gci_), "");
  EXPECT_EQ(gci_.Session, "");
  EXPECT_EQ(Requests().back(), "/logoff?lang=en_US&schema%24=edforex36&session%24=S-42");
  // No session: nothing is sent.
  const size_t sent = Requests().size();
  EXPECT_EQ(GCICloseSession(link_, gci_), "");
  EXPECT_EQ(Requests().size(), sent + 1) << "only the count request itself";
}

TEST_F(DealerTest, OpenSessionFailures) {
  struct TCase {
    const char* name;
    const char* reply;  // nullptr: no reply file (404)
    std::vector<std::string> says;
  };
  const TCase cases[] = {
      {"error reply",
       "<error code=\"17\" message=\"Invalid login\"/>",
       {"GCIOpenSession error #17\r\nInvalid login\r\nURL:http://127.0.0.1:", "Login: trader&co"}},
      {"no logon node", "<welcome/>", {"GCIOpenSession error: \"logon\" node not found"}},
      {"logon without session", "<logon session=\"\"/>", {"holds no session"}},
      {"not XML", "<html><body>Gateway<br></body></html>", {"no XML", "Login: trader&co"}},
      {"not found", nullptr, {"Cannot open session. URL: http://127.0.0.1:", "404"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(root_ / "www" / "logon");
    if (c.reply) Serve("logon", c.reply);
    GCISrvOn = true;
    gci_.Session = "old";
    const std::string err = GCIOpenSession(link_, gci_);
    for (const std::string& part : c.says) EXPECT_TRUE(Contains(err, part)) << err;
    EXPECT_FALSE(Contains(err, "p&ss")) << err;
    EXPECT_FALSE(Contains(err, "p%26ss")) << err;
    EXPECT_EQ(gci_.Session, "");
    EXPECT_FALSE(GCISrvOn);
  }
}

TEST_F(DealerTest, ServerThatCannotBeReachedOrNeverAnswers) {
  // A port nobody listens on.
  TGCI nobody = gci_;
  nobody.URL = "http://127.0.0.1:1/";
  std::string err = GCIOpenSession(link_, nobody);
  EXPECT_TRUE(Contains(err, "Cannot open session. URL: http://127.0.0.1:1/")) << err;

  // A server that takes the request and never answers: the reply time-out ends the wait.
  TGCI silent = gci_;
  silent.URL = server_->Url("/hang?");
  link_.ReplyTimeout = std::chrono::seconds(1);
  err = GCIOpenSession(link_, silent);
  EXPECT_TRUE(Contains(err, "Cannot open session.")) << err;
  EXPECT_TRUE(Contains(err, "The logon failed")) << err;
  EXPECT_FALSE(Contains(err, "p&ss")) << err;
}

TEST_F(DealerTest, ReplyFarTooLargeIsRefused) {
  // The cap stands in for a reply of 100 MB: the transfer stops at the cap.
  link_.MaxReplyBytes = 64 * 1024;
  Serve("logon", "<logon session=\"S\" pad=\"" + std::string(200 * 1024, 'x') + "\"/>");
  const std::string err = GCIOpenSession(link_, gci_);
  EXPECT_TRUE(Contains(err, "larger than 65536 bytes")) << err;
  EXPECT_EQ(gci_.Session, "");
}

TEST_F(DealerTest, PairListOfflineFromTheCache) {
  const std::string cache = (root_ / "fin" / kGCIPairsFile).string();
  std::ofstream(cache) << "<pairs><pair instrmt_id=\"3\" buy_rate=\"1.5\"/></pairs>";
  std::vector<TGCIPair> pairs;
  EXPECT_EQ(GCIGetPairList(link_, gci_, false, cache, pairs), "");
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].BuyRate, "1.5");
  EXPECT_TRUE(Requests().empty()) << "nothing was asked of the dealer";
}

TEST_F(DealerTest, PairListOpensAndClosesASessionOfItsOwn) {
  ServeSession("OWN");
  Serve("pair", "<pairs><pair instrmt_id=\"7\" buy_rate=\"99.5\"/></pairs>");
  const std::string cache = (root_ / "fin" / kGCIPairsFile).string();
  std::vector<TGCIPair> pairs;
  EXPECT_EQ(GCIGetPairList(link_, gci_, true, cache, pairs), "");
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/logon", "/pair", "/logoff"}));
  EXPECT_EQ(Requests()[1], "/pair?schema%24=edforex36&session$=OWN");
  EXPECT_EQ(gci_.Session, "") << "the caller's settings are not touched";

  // With the caller's session no other is opened, and it stays open.
  gci_.Session = "MINE";
  EXPECT_EQ(GCIGetPairList(link_, gci_, true, cache, pairs), "");
  EXPECT_EQ(Requests().back(), "/pair?schema%24=edforex36&session$=MINE");
}

TEST_F(DealerTest, PairListFailures) {
  const std::string cache = (root_ / "fin" / kGCIPairsFile).string();
  const std::string good = "<pairs><pair instrmt_id=\"1\" buy_rate=\"2\"/></pairs>";
  std::vector<TGCIPair> pairs{{"kept", ""}};
  {
    TScopedConnectionProbe offline([] { return kNotConnected; });
    EXPECT_EQ(GCIGetPairList(link_, gci_, false, cache, pairs),
              "GCIGetPairList() error. GCI session not open and Internet connection "
              "unavailable.");
  }
  TScopedConnectionProbe online([] { return kConnectedLan; });
  Serve("logon", "<error code=\"3\" message=\"Locked\"/>");
  std::string err = GCIGetPairList(link_, gci_, true, cache, pairs);
  EXPECT_TRUE(Contains(err,
                       "GCIGetPairList() error. Cannot open GCI session\r\n"
                       "GCIOpenSession error #3"))
      << err;

  // A pair list that is no XML leaves the cache as it was, and the session is closed.
  std::ofstream(cache) << good;
  ServeSession("S2");
  Serve("pair", "<pairs><pair instrmt_id=\"1\"");
  err = GCIGetPairList(link_, gci_, true, cache, pairs);
  EXPECT_TRUE(Contains(err, "no XML")) << err;
  EXPECT_EQ(pairs[0].InstrumentId, "kept");
  std::ifstream in(cache);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good);
  EXPECT_EQ(Paths().back(), "/logoff");
}

}  // namespace
}  // namespace kes::test

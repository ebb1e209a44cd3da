// Sessions and the pair list against a dealer interface on 127.0.0.1: what is sent, what is
// kept, and the failures a user meets (an error reply, no server, a server that never
// answers, a reply far too large, a reply that is no XML). No message holds the password.
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "core/store/server_credentials.h"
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
      {"error inside the reply's element",
       "<response><error code=\"12\" message=\"bad\"/></response>",
       {"GCIOpenSession error #12\r\nbad\r\nURL:http://127.0.0.1:", "Login: trader&co"}},
      {"error message that repeats the password",
       "<error code=\"5\" message=\"p&amp;ss=w rd is wrong\"/>",
       {"GCIOpenSession error #5\r\n*** is wrong"}},
      {"no logon node", "<welcome/>", {"GCIOpenSession error: \"logon\" node not found"}},
      {"logon without session", "<logon session=\"\"/>", {"holds no session"}},
      {"not XML", "<html><body>Gateway<br></body></html>", {"no XML", "Login: trader&co"}},
      {"not found", nullptr, {"Cannot open session. URL: http://127.0.0.1:", "404"}},
  };
  for (const TCase& c : cases) {
    for (const bool configured : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (configured ? ", configured" : ", not configured"));
      std::filesystem::remove(root_ / "www" / "logon");
      if (c.reply) Serve("logon", c.reply);
      GCISrvOn = configured;
      gci_.Session = "old";
      const std::string err = GCIOpenSession(link_, gci_);
      for (const std::string& part : c.says) EXPECT_TRUE(Contains(err, part)) << err;
      EXPECT_FALSE(Contains(err, "p&ss")) << err;
      EXPECT_FALSE(Contains(err, "p%26ss")) << err;
      EXPECT_EQ(gci_.Session, "");
      // A failed logon leaves the server's configuration as it was: the next download
      // tries again and says what the server answered.
      EXPECT_EQ(GCISrvOn, configured);
    }
  }
}

// The server's error message may repeat the password in any form a request or a form
// carries it: as typed, percent-escaped in either case of its hex digits, a blank as "+",
// escaped twice; and far into a message longer than a message quotes. None of it shows, and
// nothing of the message is lost but the password.
TEST_F(DealerTest, TheServersMessageShowsThePasswordInNoForm) {
  gci_.Password = "dl/SECRET+9 x";
  const std::string filler(190, '.');
  const struct {
    const char* name;
    std::string message;
  } cases[] = {
      {"as typed", "dl/SECRET+9 x is wrong"},
      {"escaped", "dl%2FSECRET%2B9%20x is wrong"},
      {"escaped in lower case", "dl%2fSECRET%2b9%20x is wrong"},
      {"letters escaped too", "%64%6C%2f%53ECRET%2B9+x is wrong"},
      {"a blank as plus", "dl%2FSECRET%2B9+x is wrong"},
      {"escaped twice", "dl%252FSECRET%252B9%2520x is wrong"},
      {"past the cut", filler + "dl/SECRET+9 x is wrong"},
      {"escaped, past the cut", filler + "dl%2fSECRET%2b9+x is wrong"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Serve("logon", "<error code=\"5\" message=\"" + c.message + "\"/>");
    const std::string err = GCIOpenSession(link_, gci_);
    EXPECT_TRUE(Contains(err, "GCIOpenSession error #5")) << err;
    for (const char* part : {"SECRET", "ECRE", "dl/", "dl%"}) {
      EXPECT_FALSE(Contains(err, part)) << part << " in " << err;
    }
    if (c.message.size() < 100) {
      EXPECT_TRUE(Contains(err, "*** is wrong")) << err;
    }
    EXPECT_TRUE(Contains(err, "Login: trader&co")) << err;
  }
}

// The reply of a logon that gave no session is kept nowhere: it may repeat the password, or
// be a refused id of megabytes. Only a logon that opened a session leaves its reply, and a
// failed one takes away what an earlier one left.
TEST_F(DealerTest, OnlyALogonThatOpenedASessionKeepsItsReply) {
  const std::string kept = link_.TmpDir + kGCISessionFile;
  link_.MaxReplyBytes = 8 * 1024 * 1024;
  const struct {
    const char* name;
    std::string reply;
    bool session;
  } cases[] = {
      {"a session", "<logon session=\"S-1\"/>", true},
      {"an error that repeats the password",
       "<error code=\"5\" message=\"p&amp;ss=w rd is wrong\"/>", false},
      {"a session again", "<logon session=\"S-2\"/>", true},
      {"a refused id of five megabytes",
       "<logon session=\"" + std::string(5 * 1024 * 1024, 'k') + "\"/>", false},
      {"no logon node", "<welcome/>", false},
      {"no XML", "p&ss=w rd", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Serve("logon", c.reply);
    GCIOpenSession(link_, gci_);
    EXPECT_EQ(!gci_.Session.empty(), c.session);
    EXPECT_EQ(std::filesystem::exists(kept), c.session);
    gci_.Session.clear();
  }
}

// A logon the server accepts may echo the password: the reply kept for the user holds it in
// no form (as sent, escaped for XML or for a query), and keeps the rest.
TEST_F(DealerTest, AnAcceptedLogonThatEchoesThePasswordIsKeptMasked) {
  Serve("logoff", "<logoff/>");
  Serve("logon",
        "<logon session=\"S-3\" login=\"trader&amp;co\" password=\"p&amp;ss=w rd\">"
        "sent p%26ss%3Dw+rd, p&#38;ss=w&#x20;rd and p%2526ss%253Dw%2520rd</logon>");
  EXPECT_EQ(GCIOpenSession(link_, gci_), "");
  EXPECT_EQ(gci_.Session, "S-3");
  std::ifstream in(link_.TmpDir + kGCISessionFile, std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(in)), {});
  for (const char* part : {"ss=w", "ss%3D", "ss&#", "rd\""}) {
    EXPECT_FALSE(Contains(kept, part)) << part << " in " << kept;
  }
  EXPECT_TRUE(Contains(kept, "<logon session=\"S-3\" login=\"trader&amp;co\" password=\"***\">"))
      << kept;
  EXPECT_TRUE(Contains(kept, "sent ***, *** and ***</logon>")) << kept;
}

// The first answer of the reply counts: a logon followed by an error opens the session, an
// error followed by a logon does not.
TEST_F(DealerTest, TheFirstAnswerOfTheLogonReplyCounts) {
  Serve("logoff", "<logoff/>");
  Serve("logon",
        "<response><logon session=\"S-7\"/><error code=\"9\" message=\"late\"/>"
        "</response>");
  EXPECT_EQ(GCIOpenSession(link_, gci_), "");
  EXPECT_EQ(gci_.Session, "S-7");
  gci_.Session.clear();
  Serve("logon",
        "<response><error code=\"9\" message=\"first\"/><logon session=\"S-8\"/>"
        "</response>");
  const std::string err = GCIOpenSession(link_, gci_);
  EXPECT_TRUE(Contains(err, "GCIOpenSession error #9\r\nfirst")) << err;
  EXPECT_EQ(gci_.Session, "");
}

// A password the start could not read (kept in a keyring out of reach) is unknown: it is
// never sent as the password; the logon says why it does not go ahead and where to type it.
// A password that only reads like the files' placeholder is a password like any other.
TEST_F(DealerTest, AnUnreadPasswordIsNotSent) {
  ServeSession();
  gci_.Password = std::string(kUnknownSecret);
  const std::string err = GCIOpenSession(link_, gci_);
  EXPECT_TRUE(Contains(err, "dealer password could not be read")) << err;
  EXPECT_TRUE(Contains(err, "GCIPass in section [System]")) << err;
  const std::vector<std::string> paths = Paths();
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/logon"), 0) << "nothing was sent";
  EXPECT_EQ(gci_.Session, "");

  gci_.Password = "%KEYRING%";
  EXPECT_EQ(GCIOpenSession(link_, gci_), "");
  EXPECT_EQ(gci_.Session, "S-1");
  const std::vector<std::string> requests = Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_TRUE(Contains(requests.back(), "&password=%25KEYRING%25")) << requests.back();
}

TEST_F(DealerTest, SessionIdMustBeAShortToken) {
  struct TCase {
    const char* name;
    std::string session;
    bool taken;
  };
  const TCase cases[] = {
      {"letters, digits and dashes", "S-42", true},
      {"every character of a token", "aZ09-_.~", true},
      {"the longest", std::string(kMaxSessionIdLength, 'k'), true},
      {"one too long", std::string(kMaxSessionIdLength + 1, 'k'), false},
      {"five megabytes", std::string(5 * 1024 * 1024, 'k'), false},
      {"a line break", "S1\nHost: evil", false},
      {"a path", "../../etc/passwd", false},
      {"a blank", "S 1", false},
      {"a query of its own", "S1&amp;login=x", false},
      {"an escape", "S%2F1", false},
  };
  link_.MaxReplyBytes = 8 * 1024 * 1024;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Serve("logon", "<logon session=\"" + c.session + "\"/>");
    GCISrvOn = false;
    gci_.Session = "old";
    const std::string err = GCIOpenSession(link_, gci_);
    if (c.taken) {
      EXPECT_EQ(err, "");
      EXPECT_TRUE(gci_.Session == c.session) << gci_.Session.substr(0, 300);
      EXPECT_TRUE(GCISrvOn);
    } else {
      EXPECT_TRUE(Contains(err,
                           "GCIOpenSession error: the session id of the reply is not a "
                           "short token"))
          << err.substr(0, 300);
      EXPECT_LT(err.size(), 400u) << "the id is not quoted";
      EXPECT_TRUE(gci_.Session.empty()) << gci_.Session.substr(0, 300);
      EXPECT_FALSE(GCISrvOn);
    }
  }
}

// A server whose status line repeats the request: the error texts hold what was asked, but
// neither the password (as sent or decoded) nor the session id.
TEST_F(DealerTest, AnEchoedRequestLosesThePasswordAndTheSession) {
  const auto script = SupportDir().parent_path() / "finance/trading/echo_status_server.py";
  for (const char* form : {"encoded", "decoded"}) {
    SCOPED_TRACE(form);
    TLoopbackServer echo(script, {form});
    ASSERT_TRUE(echo.Started());
    gci_.URL = echo.Url("/");
    gci_.Session.clear();
    std::string err = GCIOpenSession(link_, gci_);
    EXPECT_TRUE(Contains(err, "The server answered")) << err;
    EXPECT_TRUE(Contains(err, "/logon?lang=en_US")) << "the request is echoed: " << err;
    EXPECT_TRUE(Contains(err, "password=***")) << err;
    for (const char* secret : {"p&ss", "p%26ss", "w rd", "w%20rd"}) {
      EXPECT_FALSE(Contains(err, secret)) << secret << " in " << err;
    }

    gci_.Session = "SESSION-77";
    std::vector<TGCIPair> pairs;
    err = GCIGetPairList(link_, gci_, true, (root_ / "fin" / kGCIPairsFile).string(), pairs);
    EXPECT_TRUE(Contains(err, "/pair?schema")) << err;
    EXPECT_TRUE(Contains(err, "session$=***")) << err;
    EXPECT_FALSE(Contains(err, "SESSION-77")) << err;
  }
}

// The pair list at the size cap is read, from the cache and from the dealer; a byte more is
// refused and changes nothing.
TEST_F(DealerTest, APairListOfExactlyTheCapIsRead) {
  constexpr int64_t kCap = 4096;
  link_.MaxReplyBytes = kCap;
  const auto sized = [](int64_t size) {
    const std::string head = "<pairs><pair instrmt_id=\"7\" buy_rate=\"1.25\"/>";
    const std::string tail = "</pairs>";
    return head + std::string(size - head.size() - tail.size(), ' ') + tail;
  };
  ASSERT_EQ(sized(kCap).size(), static_cast<size_t>(kCap));
  const std::string cache = (root_ / "fin" / kGCIPairsFile).string();
  ServeSession("S-3");

  std::ofstream(cache, std::ios::binary) << sized(kCap);
  std::vector<TGCIPair> pairs;
  EXPECT_EQ(GCIGetPairList(link_, gci_, false, cache, pairs), "");
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].BuyRate, "1.25");
  EXPECT_TRUE(Requests().empty()) << "off-line: from the cache";

  std::ofstream(cache, std::ios::binary) << sized(kCap + 1);
  pairs = {{"kept", ""}};
  std::string err = GCIGetPairList(link_, gci_, false, cache, pairs);
  EXPECT_TRUE(Contains(err, "larger than 4096 bytes")) << err;
  EXPECT_EQ(pairs[0].InstrumentId, "kept");

  Serve("pair", sized(kCap));
  pairs.clear();
  EXPECT_EQ(GCIGetPairList(link_, gci_, true, cache, pairs), "");
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(cache), static_cast<uintmax_t>(kCap)) << "cached";

  Serve("pair", sized(kCap + 1));
  pairs = {{"kept", ""}};
  err = GCIGetPairList(link_, gci_, true, cache, pairs);
  EXPECT_TRUE(Contains(err, "larger than 4096 bytes")) << err;
  EXPECT_EQ(pairs[0].InstrumentId, "kept");
  EXPECT_EQ(std::filesystem::file_size(cache), static_cast<uintmax_t>(kCap)) << "kept";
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

// Transfers against a real HTTP server on 127.0.0.1: replies, failures that must leave the
// old file whole, resumed transfers, the size cap and cancelling.
#include "platform/net/transfer.h"

#include <gtest/gtest.h>

#include "platform/net/curl_library.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/loopback_server.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

std::string Pattern(int from, int to) {
  std::string s;
  for (int i = from; i < to; ++i) s.push_back(static_cast<char>((i * 7 + 3) % 251));
  return s;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const fs::path& p, const std::string& data) {
  std::ofstream(p, std::ios::binary) << data;
}

class TransferTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new test::TLoopbackServer("http_test_server.py"); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server_->Started());
    dir_ = fs::temp_directory_path() /
           ("kes_transfer_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  TTransferRequest Request(const std::string& path) const {
    TTransferRequest r;
    r.url = server_->Url(path);
    r.connectTimeout = std::chrono::seconds(5);
    r.lowSpeedTime = std::chrono::seconds(5);
    return r;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  static test::TLoopbackServer* server_;
  fs::path dir_;
};
test::TLoopbackServer* TransferTest::server_ = nullptr;

TEST_F(TransferTest, ReceivesIntoMemoryAndFileAndFollowsHttpRedirects) {
  std::string body;
  TTransferResult r = FetchToMemory(Request("/file?size=70000"), body);
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.bytes, 70000);
  EXPECT_EQ(body, Pattern(0, 70000));

  const std::string target = server_->Url("/chunked?size=9000");
  r = FetchToMemory(Request("/redirect?to=" + UrlEscape(target)), body);
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(body, Pattern(0, 9000));

  const fs::path file = dir_ / "quotes.csv";
  WriteAll(file, "old");
  int64_t lastReceived = 0, lastTotal = 0;
  TTransferRequest req = Request("/file?size=300000");
  req.progress = [&](int64_t received, int64_t total) {
    EXPECT_GE(received, lastReceived);
    lastReceived = received;
    lastTotal = total;
    return true;
  };
  r = FetchToFile(req, file.string());
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(ReadAll(file), Pattern(0, 300000));
  EXPECT_EQ(lastReceived, 300000);
  EXPECT_EQ(lastTotal, 300000);
  EXPECT_EQ(Names(), std::vector<std::string>{"quotes.csv"});
}

// Every failure leaves the old file as it was and nothing beside it, and says why.
TEST_F(TransferTest, FailuresLeaveTheOldFileWhole) {
  struct Case {
    const char* name;
    std::string path;
    int64_t maxBytes;
    bool cancel;
    const char* why;  // a piece of the error text
  };
  const Case cases[] = {
      {"not found", "/status?code=404", 0, false, "404"},
      {"server error", "/status?code=500", 0, false, "500"},
      {"redirect to ftp", "/redirect?to=" + UrlEscape("ftp://127.0.0.1:1/x"), 0, false, "redirect"},
      {"redirect to a local file", "/redirect?to=" + UrlEscape("file:///etc/passwd"), 0, false,
       "redirect"},
      {"dropped half-way", "/file?size=100000&drop=30000", 0, false, "before the end"},
      {"stated length exceeds the cap", "/file?size=200000", 100000, false, "larger than 100000"},
      {"chunked body exceeds the cap", "/chunked?size=200000", 100000, false, "larger than 100000"},
      {"cancelled", "/slow?size=2000000", 0, true, "cancelled"},
  };
  const fs::path file = dir_ / "EURUSD_1440.csv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(file, "2024-01-02,1,2,0.5,1.5,100\n");
    TTransferRequest req = Request(c.path);
    req.maxBytes = c.maxBytes;
    if (c.cancel) req.progress = [](int64_t received, int64_t) { return received < 50000; };
    const TTransferResult r = FetchToFile(req, file.string());
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    EXPECT_EQ(r.cancelled, c.cancel);
    EXPECT_EQ(ReadAll(file), "2024-01-02,1,2,0.5,1.5,100\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"EURUSD_1440.csv"});

    std::string body = "stale";
    EXPECT_FALSE(FetchToMemory(req, body).Ok());
    EXPECT_EQ(body, "");
  }
}

TEST_F(TransferTest, RefusedConnectionAndWrongSchemeFail) {
  std::string body;
  TTransferRequest req = Request("/file?size=10");
  req.url = "http://127.0.0.1:1/file";
  TTransferResult r = FetchToMemory(req, body);
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());

  req = Request("/file?size=10");
  req.protocols = "ftp,ftps";
  r = FetchToMemory(req, body);
  EXPECT_FALSE(r.Ok());
  EXPECT_NE(r.error.find("Refused address"), std::string::npos) << r.error;
}

// A body longer than its stated length: only the stated bytes are taken.
TEST_F(TransferTest, ExcessBytesBeyondTheStatedLengthAreNotTaken) {
  std::string body;
  const TTransferResult r = FetchToMemory(Request("/excess?stated=10&sent=5000"), body);
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(body, Pattern(0, 10));
}

TEST_F(TransferTest, ResumedTransferGoesOnFromThePartialFile) {
  const fs::path file = dir_ / "kesper.zip";
  const std::string part = PartialFileName(file.string());
  WriteAll(file, "old version");

  TTransferResult r =
      FetchToFile(Request("/file?size=100000&drop=40000"), file.string(), TPartialFile::pfResume);
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(ReadAll(file), "old version");
  EXPECT_EQ(ReadAll(part), Pattern(0, 40000));

  // The server now sends the rest from byte 40000 on.
  TTransferRequest req = Request("/file?size=100000");
  int64_t firstReceived = -1;
  req.progress = [&](int64_t received, int64_t total) {
    if (firstReceived < 0 && total > 0) {
      firstReceived = received;
      EXPECT_EQ(total, 100000);
    }
    return true;
  };
  r = FetchToFile(req, file.string(), TPartialFile::pfResume);
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.status, 206);
  EXPECT_EQ(r.bytes, 60000);
  EXPECT_GE(firstReceived, 40000);
  EXPECT_EQ(ReadAll(file), Pattern(0, 100000));
  EXPECT_FALSE(fs::exists(part));
}

// A server without ranges, or a part longer than the file: the transfer starts over.
TEST_F(TransferTest, ResumeStartsOverWhenTheServerCannotGoOn) {
  const fs::path file = dir_ / "kesper.zip";
  const std::string part = PartialFileName(file.string());
  const std::pair<const char*, std::string> cases[] = {
      {"/file?size=5000&ranges=0", Pattern(0, 1000)},  // no ranges: the whole file again
      {"/file?size=5000", std::string(7000, 'x')},     // 416: the part is past the end
  };
  for (const auto& [path, partBytes] : cases) {
    SCOPED_TRACE(path);
    WriteAll(part, partBytes);
    const TTransferResult r = FetchToFile(Request(path), file.string(), TPartialFile::pfResume);
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(ReadAll(file), Pattern(0, 5000));
    EXPECT_FALSE(fs::exists(part));
  }
}

TEST(TransferText, EscapesQueryValuesAndHidesPasswords) {
  EXPECT_EQ(UrlEscape("^DJI"), "%5EDJI");
  EXPECT_EQ(UrlEscape("A&B=C D"), "A%26B%3DC%20D");
  EXPECT_EQ(UrlEscape("EURUSD"), "EURUSD");
  EXPECT_EQ(RedactUrl("ftp://user:secret@example.org/pub/"), "ftp://user@example.org/pub/");
  EXPECT_EQ(RedactUrl("http://example.org/a?b=c"), "http://example.org/a?b=c");
  EXPECT_EQ(RedactUrl("not a url: user:secret@host"), "");
}

// libcurl is loaded at the first transfer: a library that is missing, or is not libcurl,
// is refused with a text that says what cannot be done and why.
TEST(TransferLibrary, LoadsLibcurlAndRefusesWhatIsNotThere) {
  const struct {
    const char* name;
    bool loads;
    std::vector<std::string> errorHolds;
  } cases[] = {
      {kCurlLibraryName, true, {}},
      {"libcurl-absent.so.4",
       false,
       {"The transfer library libcurl-absent.so.4 cannot be loaded", "nothing can be downloaded",
        "libcurl-absent.so.4: cannot open"}},
      {"libz.so.1", false, {"libz.so.1 lacks the function curl_global_init"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TCurlLoad load = LoadCurlLibrary(c.name);
    EXPECT_EQ(load.library != nullptr, c.loads);
    EXPECT_EQ(load.error.empty(), c.loads) << load.error;
    for (const std::string& part : c.errorHolds)
      EXPECT_NE(load.error.find(part), std::string::npos) << load.error;
  }
  // The program's own load: the system's libcurl, the same answer at each call.
  ASSERT_NE(Curl().library, nullptr) << Curl().error;
  EXPECT_EQ(&Curl(), &Curl());
}

}  // namespace
}  // namespace kes

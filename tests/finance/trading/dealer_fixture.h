// A dealer interface of the test's own: the loopback HTTP server serving reply files from a
// temporary folder ("logon", "logoff", "pair", "chart/candles" below the address), and a
// link whose folders lie in a temporary folder too.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/model/state/trading_state.h"
#include "finance/trading/dealer_session.h"
#include "platform/net/transfer.h"
#include "tests/support/loopback_server.h"

namespace kes::test {

class DealerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = std::filesystem::path(dir_.path().toStdString());
    std::filesystem::create_directories(root_ / "www" / "chart");
    std::filesystem::create_directories(root_ / "tmp");
    std::filesystem::create_directories(root_ / "fin");
    server_ = std::make_unique<TLoopbackServer>("http_test_server.py",
                                                std::vector<std::string>{(root_ / "www").string()});
    ASSERT_TRUE(server_->Started());
    link_.TmpDir = (root_ / "tmp").string() + "/";
    link_.ConnectTimeout = std::chrono::seconds(5);
    link_.ReplyTimeout = std::chrono::seconds(2);
    gci_.URL = server_->Url("/");
    gci_.Login = "trader&co";
    gci_.Password = "p&ss=w rd";
    savedSrvOn_ = GCISrvOn;
  }
  void TearDown() override { GCISrvOn = savedSrvOn_; }

  // The reply the server gives to a request path.
  void Serve(const std::string& path, const std::string& body) {
    std::ofstream(root_ / "www" / path, std::ios::binary) << body;
  }
  void ServeSession(const std::string& session = "S-1") {
    Serve("logon", "<logon session=\"" + session + "\"/>");
    Serve("logoff", "<logoff/>");
  }

  // The request lines the server has received so far (the paths with their queries).
  std::vector<std::string> Requests() const {
    TTransferRequest request;
    request.url = server_->Url("/requests");
    std::string body;
    EXPECT_TRUE(FetchToMemory(request, body).Ok());
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = body.find('\n', at)) != std::string::npos; at = end + 1) {
      lines.push_back(body.substr(at, end - at));
    }
    return lines;
  }
  // The request paths without their queries, in order.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const std::string& r : Requests()) paths.push_back(r.substr(0, r.find('?')));
    return paths;
  }

  static bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }

  QTemporaryDir dir_;
  std::filesystem::path root_;
  std::unique_ptr<TLoopbackServer> server_;
  TDealerLink link_;
  TGCI gci_;
  bool savedSrvOn_ = false;
};

}  // namespace kes::test

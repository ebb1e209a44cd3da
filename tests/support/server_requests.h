// What a loopback test server (tests/support/http_test_server.py) has been asked: its
// "/requests" page, read with the program's own transfer code (no outside tool needed).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/transfer.h"
#include "tests/support/loopback_server.h"

namespace kes::test {

// The request lines the server has received so far, oldest first.
inline std::vector<std::string> ServerRequests(const TLoopbackServer& server) {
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

// How many logons the server has answered ("/logon?..." requests).
inline size_t Logons(const TLoopbackServer& server) {
  size_t n = 0;
  for (const std::string& r : ServerRequests(server)) n += r.rfind("/logon?", 0) == 0;
  return n;
}

}  // namespace kes::test

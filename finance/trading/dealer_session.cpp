#include "finance/trading/dealer_session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/model/state/trading_state.h"
#include "core/model/text/problem_list.h"
#include "core/store/atomic_file.h"
#include "finance/trading/connection_state.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema = "schema%24=edforex36";
constexpr auto kPrivateMode = fs::perms::owner_read | fs::perms::owner_write;

bool IsHttps(const std::string& url) {
  return url.size() >= 8 &&
         (url.compare(0, 8, "https://") == 0 || url.compare(0, 8, "HTTPS://") == 0);
}

void Redact(std::string& text, const std::string& secret) {
  if (secret.empty()) return;
  for (size_t at; (at = text.find(secret)) != std::string::npos;)
    text.replace(at, secret.size(), "***");
}

// The file's bytes, at most cap of them; error text.
std::string ReadCapped(const std::string& file, int64_t cap, std::string& bytes) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return "Cannot read " + file + ": " + ec.message();
  if (static_cast<int64_t>(size) > cap) {
    return file + " is larger than " + std::to_string(cap) + " bytes";
  }
  std::ifstream in(file, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return "Cannot read " + file;
  return {};
}

std::string WhereAndWho(const TGCI& gci) {
  return "URL: " + RedactUrl(gci.URL) + "\r\nLogin: " + gci.Login;
}

}  // namespace

int32_t GCIIntervalID(int32_t timeFrame) {
  switch (timeFrame) {
    case 1:
      return 1;
    case 5:
      return 2;
    case 15:
      return 3;
    case 30:
      return 6;
    case 60:
      return 4;
    case 120:
      return 7;
    case 240:
      return 8;
    case 10080:
      return 9;
    default:
      return 5;
  }
}

std::string DealerAddressWarning(const std::string& url) {
  if (IsHttps(url)) return {};
  return "The dealer's address is not https: the login and the password travel unencrypted";
}

std::string DealerRequest(const TDealerLink& link, const TGCI& gci, const std::string& path,
                          const std::string& what, std::string& body) {
  TTransferRequest request;
  request.url = gci.URL + path;
  request.protocols = "http,https";
  // A secure address never gives the login away to a plain one.
  request.redirectProtocols = IsHttps(gci.URL) ? "https" : "http,https";
  request.connectTimeout = link.ConnectTimeout;
  request.lowSpeedTime = link.ReplyTimeout;
  request.maxBytes = link.MaxReplyBytes;
  request.progress = link.Progress;
  const TTransferResult result = FetchToMemory(request, body);
  if (result.Ok()) return {};
  std::string error = what + " failed: " + result.error;
  for (const std::string& secret : {gci.Password, UrlEscape(gci.Password), gci.Session}) {
    Redact(error, secret);
  }
  return error;
}

bool IsSessionToken(std::string_view id) {
  if (id.empty() || id.size() > kMaxSessionIdLength) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
  });
}

std::string GCIOpenSession(const TDealerLink& link, TGCI& gci) {
  // A failed logon leaves GCISrvOn as it was: the server stays configured, and the next
  // download asks it again and says what it answered.
  gci.Session.clear();
  std::string body;
  const std::string path = "logon?lang=en_US&" + std::string(kSchema) +
                           "&login=" + UrlEscape(gci.Login) +
                           "&password=" + UrlEscape(gci.Password);
  if (std::string err = DealerRequest(link, gci, path, "The logon", body); !err.empty()) {
    return "Cannot open session. " + WhereAndWho(gci) + "\r\n" + err;
  }
  // A copy of the reply for the user to look at; the program does not need it.
  WriteFileAtomic(link.TmpDir + kGCISessionFile, body, kPrivateMode);

  TGCILogonReply reply;
  if (std::string err = ReadLogonReply(body, reply); !err.empty()) {
    return "GCIOpenSession error: " + err + "\r\n" + WhereAndWho(gci);
  }
  if (reply.IsError) {
    // The server's own words may repeat what it was sent.
    std::string err = "GCIOpenSession error #" + QuoteCut(reply.Code) + "\r\n" +
                      QuoteCut(reply.Message) + "\r\nURL:" + RedactUrl(gci.URL) +
                      "\r\nLogin: " + gci.Login;
    for (const std::string& secret : {gci.Password, UrlEscape(gci.Password)}) {
      Redact(err, secret);
    }
    return err;
  }
  if (!reply.IsLogon) return "GCIOpenSession error: \"logon\" node not found";
  if (reply.Session.empty()) return "GCIOpenSession error: the \"logon\" node holds no session";
  // The id goes into the query of every later request.
  if (!IsSessionToken(reply.Session)) {
    return "GCIOpenSession error: the session id of the reply is not a short token (at most " +
           std::to_string(kMaxSessionIdLength) +
           " letters, digits, \"-\", \"_\", \".\" or \"~\"); no session is taken";
  }
  gci.Session = reply.Session;
  GCISrvOn = true;
  return {};
}

std::string GCICloseSession(const TDealerLink& link, TGCI& gci) {
  if (gci.Session.empty()) return {};
  std::string body;
  DealerRequest(
      link, gci,
      "logoff?lang=en_US&" + std::string(kSchema) + "&session%24=" + UrlEscape(gci.Session),
      "The logoff", body);
  gci.Session.clear();
  return {};
}

std::string GCIGetPairList(const TDealerLink& link, TGCI gci, bool online,
                           const std::string& cacheFile, std::vector<TGCIPair>& pairs) {
  const std::string where = "GCIGetPairList() error. ";
  std::error_code ec;
  if (!online && fs::exists(cacheFile, ec)) {
    std::string bytes;
    std::string err = ReadCapped(cacheFile, link.MaxReplyBytes, bytes);
    if (err.empty()) err = ReadPairReply(bytes, pairs);
    return err.empty() ? err : where + cacheFile + ": " + err;
  }

  std::string openError;
  std::optional<TGCISessionGuard> own;  // a session of its own is closed again
  if (gci.Session.empty()) {
    if (GetConnectionState() == kNotConnected) {
      return where + "GCI session not open and Internet connection unavailable.";
    }
    openError = GCIOpenSession(link, gci);
    own.emplace(link, gci);
  }
  if (gci.Session.empty()) {
    return where + "Cannot open GCI session" + (openError.empty() ? "" : "\r\n" + openError);
  }
  std::string body;
  std::string err = DealerRequest(
      link, gci, "pair?" + std::string(kSchema) + "&session$=" + UrlEscape(gci.Session),
      "The pair list request", body);
  if (err.empty()) err = ReadPairReply(body, pairs);
  if (!err.empty()) return where + err;
  // The cache follows a reply that was read; one that cannot be written stays as it was.
  WriteFileAtomic(cacheFile, body);
  return {};
}

}  // namespace kes

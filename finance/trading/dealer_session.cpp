#include "finance/trading/dealer_session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/model/text/problem_list.h"
#include "core/store/atomic_file.h"
#include "core/store/server_credentials.h"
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

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether text at `at` holds the hex digits (either case) of the byte b.
bool HexAt(std::string_view text, size_t at, unsigned char b) {
  return at + 2 <= text.size() && HexValue(text[at]) == b / 16 && HexValue(text[at + 1]) == b % 16;
}

// Whether text at `at` holds "%XX" for the byte b.
bool EscapeAt(std::string_view text, size_t at, unsigned char b) {
  return at < text.size() && text[at] == '%' && HexAt(text, at + 1, b);
}

// Where the byte b written as an XML reference ("&amp;", "&#38;", "&#x26;") ends when it
// starts at `at` in text; npos when none stands there.
size_t XmlReferenceEndAt(std::string_view text, size_t at, unsigned char b) {
  if (at >= text.size() || text[at] != '&') return std::string::npos;
  const size_t semicolon = text.find(';', at);
  if (semicolon == std::string::npos || semicolon - at > 8) return std::string::npos;
  const std::string_view name = text.substr(at + 1, semicolon - at - 1);
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [entity, c] : kNamed) {
    if (name == entity)
      return static_cast<unsigned char>(c) == b ? semicolon + 1 : std::string::npos;
  }
  if (name.size() < 2 || name[0] != '#') return std::string::npos;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return std::string::npos;
  unsigned value = 0;
  for (const char c : digits) {
    const int d = hex ? HexValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (d < 0) return std::string::npos;
    value = value * (hex ? 16 : 10) + static_cast<unsigned>(d);
  }
  return value == b ? semicolon + 1 : std::string::npos;
}

// Where the secret written in one of the forms a query, a form or an XML reply carries it
// ends when it starts at `at` in text: each byte as itself, percent-escaped (either case),
// escaped twice ("%25XX"), a blank as "+", an XML reference. npos when it does not stand there.
size_t SecretEndAt(std::string_view text, size_t at, std::string_view secret) {
  if (secret.empty()) return at;
  const auto b = static_cast<unsigned char>(secret[0]);
  const std::string_view rest = secret.substr(1);
  size_t next[5];
  size_t n = 0;
  if (const size_t end = XmlReferenceEndAt(text, at, b); end != std::string::npos) next[n++] = end;
  if (EscapeAt(text, at, '%') && HexAt(text, at + 3, b)) next[n++] = at + 5;
  if (EscapeAt(text, at, b)) next[n++] = at + 3;
  if (at < text.size() && text[at] == '+' && b == ' ') next[n++] = at + 1;
  if (at < text.size() && static_cast<unsigned char>(text[at]) == b) next[n++] = at + 1;
  for (size_t i = 0; i < n; ++i) {
    if (const size_t end = SecretEndAt(text, next[i], rest); end != std::string::npos) return end;
  }
  return std::string::npos;
}

// Every form of the secret in text (SecretEndAt) becomes "***".
std::string MaskSecret(std::string text, std::string_view secret) {
  if (secret.empty()) return text;
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const size_t end = SecretEndAt(text, at, secret);
    if (end != std::string::npos && end > at) {
      out += "***";
      at = end;
    } else {
      out += text[at++];
    }
  }
  return out;
}

// The text without the login's password and the session id, in any form.
std::string WithoutSecrets(std::string text, const TGCI& gci) {
  return MaskSecret(MaskSecret(std::move(text), gci.Password), gci.Session);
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
  return WithoutSecrets(what + " failed: " + result.error, gci);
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
  // The reply of the last logon that opened a session, and only that: a failed logon's may
  // repeat the password, a refused one hold megabytes.
  const std::string kept = link.TmpDir + kGCISessionFile;
  std::error_code ec;
  fs::remove(kept, ec);
  if (IsUnknownSecret(gci.Password)) {
    // No form edits the dealer's login: its password is typed into the private settings file,
    // which the exit moves into the credential store.
    return "Cannot open session. " + WhereAndWho(gci) +
           "\r\nThe dealer password could not be read at the start (it is kept in a keyring "
           "that was out of reach); type it again as GCIPass in section [System] of \"" +
           PrivateFileName + "\"";
  }
  std::string body;
  const std::string path = "logon?lang=en_US&" + std::string(kSchema) +
                           "&login=" + UrlEscape(gci.Login) +
                           "&password=" + UrlEscape(gci.Password);
  if (std::string err = DealerRequest(link, gci, path, "The logon", body); !err.empty()) {
    return "Cannot open session. " + WhereAndWho(gci) + "\r\n" + err;
  }

  TGCILogonReply reply;
  if (std::string err = ReadLogonReply(body, reply); !err.empty()) {
    return "GCIOpenSession error: " + WithoutSecrets(err, gci) + "\r\n" + WhereAndWho(gci);
  }
  if (reply.IsError) {
    // The server's own words may repeat what it was sent: masked whole before they are cut.
    return "GCIOpenSession error #" + QuoteCut(WithoutSecrets(reply.Code, gci)) + "\r\n" +
           QuoteCut(WithoutSecrets(reply.Message, gci)) + "\r\nURL:" + RedactUrl(gci.URL) +
           "\r\nLogin: " + gci.Login;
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
  // A copy of the reply for the user to look at; the program does not need it. A server may
  // echo the password even in a reply it accepts: it is masked before the copy is kept.
  WriteFileAtomic(kept, MaskSecret(body, gci.Password), kPrivateMode);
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

// File transfers over HTTP, HTTPS, FTP and FTPS through libcurl: one request, one reply,
// received into memory (up to a size cap) or into a file.
//
// Every transfer has a connect time-out and a low-speed limit, verifies TLS certificates,
// follows redirects only to the schemes the request allows for them, and checks the reply:
// an HTTP status outside 200..299 is a failure, whatever the body says. A file target is
// written beside its destination under a temporary name and renamed over the destination
// only when the whole reply arrived, so a failed transfer leaves the old file whole.
//
// Error texts never hold the password, nor a password written into the URL.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kes {

// Called while bytes arrive: bytes received so far and the size of the whole file (0 while
// unknown), both counted from the file's start when a transfer resumes. Returning false
// cancels the transfer.
using TTransferProgress = std::function<bool(int64_t received, int64_t total)>;

struct TTransferRequest {
  std::string url;
  // The schemes the URL may have, and those a redirect may lead to, as libcurl spells lists
  // ("http,https", "ftp,ftps").
  std::string protocols = "http,https";
  std::string redirectProtocols = "http,https";
  long maxRedirects = 5;
  std::chrono::seconds connectTimeout{20};
  // The transfer fails when fewer than lowSpeedLimit bytes per second arrive for
  // lowSpeedTime.
  long lowSpeedLimit = 1;
  std::chrono::seconds lowSpeedTime{60};
  std::string user;             // empty: no login (FTP: anonymous)
  std::string password;         // never logged, never in an error text
  int64_t resumeFrom = 0;       // ask for the file from this byte on (memory targets)
  bool listOnly = false;        // FTP: the names of a folder only (NLST)
  bool tlsWhenOffered = false;  // FTP: use TLS when the server offers it, else go on plain
  int64_t maxBytes = 0;         // a reply larger than this fails (0: no limit for files)
  TTransferProgress progress;
  std::string userAgent = "Mozilla/5.0 (compatible)";
};

struct TTransferResult {
  std::string error;       // empty on success
  long status = 0;         // the HTTP status, or the last FTP reply code; 0 without a reply
  int64_t bytes = 0;       // bytes received by this transfer
  bool cancelled = false;  // the progress callback stopped it
  bool Ok() const { return error.empty(); }
};

// The reply into body (replaced, empty after a failure). maxBytes of the request caps it; a
// request without a cap gets kDefaultMemoryCap.
inline constexpr int64_t kDefaultMemoryCap = 64 * 1024 * 1024;
TTransferResult FetchToMemory(const TTransferRequest& request, std::string& body);

// How a file target treats an earlier, interrupted transfer of the same file.
enum class TPartialFile {
  pfDiscard,  // every transfer starts anew; nothing is left behind after a failure
  pfResume,   // the received part stays as "<file>.part" and the next transfer goes on
              // from its end (the request's resumeFrom is taken from it)
};

// The reply into the file at path (UTF-8). The old file is replaced only on success.
TTransferResult FetchToFile(const TTransferRequest& request, const std::string& path,
                            TPartialFile partial = TPartialFile::pfDiscard);

// The name of the partial file of a resumable transfer into path.
std::string PartialFileName(const std::string& path);

// A text percent-encoded for a URL's path segment or query value ("^DJI" -> "%5EDJI").
std::string UrlEscape(std::string_view text);

// The URL without a password written into it ("ftp://user:secret@host/" ->
// "ftp://user@host/"), for messages. A text that is no URL comes back unchanged only when it
// holds no "@".
std::string RedactUrl(const std::string& url);

}  // namespace kes

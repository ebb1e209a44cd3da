#include "platform/net/transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/store/atomic_file.h"
#include "platform/net/curl_library.h"

namespace kes {
namespace {

struct TEasyDeleter {
  const TCurlLibrary* curl = nullptr;
  void operator()(CURL* h) const { curl->easy_cleanup(h); }
};
using TEasy = std::unique_ptr<CURL, TEasyDeleter>;

// Where the bytes of one transfer go; returns an error text to stop the transfer.
using TSink = std::function<std::string(const char* data, size_t size)>;

struct TTransferState {
  const TCurlLibrary* curl = nullptr;
  CURL* easy = nullptr;
  const TTransferRequest* request = nullptr;
  TSink sink;
  int64_t cap = 0;
  int64_t received = 0;
  std::string statusLine;  // the last HTTP status line, without the version
  std::string stopReason;  // why a callback stopped the transfer
  bool cancelled = false;
  bool badStatus = false;
};

bool EqualNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if ((*a | 0x20) != (*b | 0x20)) return false;
  return *a == *b;
}

bool IsHttp(const TCurlLibrary& curl, CURL* easy) {
  const char* scheme = nullptr;
  if (curl.easy_getinfo(easy, CURLINFO_SCHEME, &scheme) != CURLE_OK || !scheme) return false;
  return EqualNoCase(scheme, "http") || EqualNoCase(scheme, "https");
}

long ResponseCode(const TCurlLibrary& curl, CURL* easy) {
  long code = 0;
  curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
  return code;
}

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
  auto* st = static_cast<TTransferState*>(user);
  const size_t n = size * count;
  // An error page is not the file asked for: stop at its first byte.
  if (IsHttp(*st->curl, st->easy)) {
    const long code = ResponseCode(*st->curl, st->easy);
    if (code < 200 || code > 299) {
      st->badStatus = true;
      return 0;
    }
  }
  if (st->cap > 0 && st->received + static_cast<int64_t>(n) > st->cap) {
    st->stopReason = "The reply is larger than " + std::to_string(st->cap) + " bytes";
    return 0;
  }
  if (std::string error = st->sink(data, n); !error.empty()) {
    st->stopReason = std::move(error);
    return 0;
  }
  st->received += static_cast<int64_t>(n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* st = static_cast<TTransferState*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  if (line.substr(0, 5) == "HTTP/") {
    const size_t blank = line.find(' ');
    std::string_view rest = blank == std::string_view::npos ? "" : line.substr(blank + 1);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
    st->statusLine.assign(rest.substr(0, 200));
  }
  return n;
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
  auto* st = static_cast<TTransferState*>(user);
  if (!st->request->progress) return 0;
  const int64_t offset = st->request->resumeFrom;
  const int64_t total = dlTotal > 0 ? dlTotal + offset : 0;
  if (!st->request->progress(dlNow + offset, total)) {
    st->cancelled = true;
    return 1;
  }
  return 0;
}

// Runs one transfer into sink. resumeFrom: the byte to start from (overrides the request's).
TTransferResult Run(const TTransferRequest& request, int64_t resumeFrom, int64_t cap, TSink sink,
                    CURLcode* codeOut = nullptr) {
  TTransferResult result;
  const TCurlLoad& load = Curl();
  if (!load.library) {
    result.error = load.error;
    return result;
  }
  const TCurlLibrary& c = *load.library;
  TEasy easy(c.easy_init(), TEasyDeleter{&c});
  if (!easy) {
    result.error = "The transfer library could not start";
    return result;
  }
  TTransferRequest effective = request;
  effective.resumeFrom = resumeFrom;
  TTransferState st;
  st.curl = &c;
  st.easy = easy.get();
  st.request = &effective;
  st.sink = std::move(sink);
  st.cap = cap;

  char errorBuffer[CURL_ERROR_SIZE] = {};
  CURL* h = easy.get();
  c.easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  c.easy_setopt(h, CURLOPT_URL, request.url.c_str());
  c.easy_setopt(h, CURLOPT_PROTOCOLS_STR, request.protocols.c_str());
  c.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, request.redirectProtocols.c_str());
  c.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  c.easy_setopt(h, CURLOPT_MAXREDIRS, request.maxRedirects);
  c.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  c.easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout.count()));
  c.easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, request.lowSpeedLimit);
  c.easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.lowSpeedTime.count()));
  c.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  c.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  c.easy_setopt(h, CURLOPT_USERAGENT, request.userAgent.c_str());
  if (!request.user.empty()) {
    c.easy_setopt(h, CURLOPT_USERNAME, request.user.c_str());
    c.easy_setopt(h, CURLOPT_PASSWORD, request.password.c_str());
  }
  if (resumeFrom > 0) c.easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, curl_off_t{resumeFrom});
  if (request.listOnly) c.easy_setopt(h, CURLOPT_DIRLISTONLY, 1L);
  if (request.tlsWhenOffered) c.easy_setopt(h, CURLOPT_USE_SSL, long{CURLUSESSL_TRY});
  if (cap > 0) c.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t{cap});
  c.easy_setopt(h, CURLOPT_WRITEFUNCTION, OnWrite);
  c.easy_setopt(h, CURLOPT_WRITEDATA, &st);
  c.easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
  c.easy_setopt(h, CURLOPT_HEADERDATA, &st);
  c.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
  c.easy_setopt(h, CURLOPT_XFERINFODATA, &st);
  c.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

  const CURLcode code = c.easy_perform(h);
  if (codeOut) *codeOut = code;
  result.status = ResponseCode(c, h);
  result.bytes = st.received;
  result.cancelled = st.cancelled;
  const bool http = IsHttp(c, h);
  if (code == CURLE_OK && http && (result.status < 200 || result.status > 299)) st.badStatus = true;
  if (st.badStatus) {
    result.error = "The server answered \"" +
                   (st.statusLine.empty() ? std::to_string(result.status) : st.statusLine) + "\"";
  } else if (st.cancelled) {
    result.error = "The transfer was cancelled";
  } else if (!st.stopReason.empty()) {
    result.error = st.stopReason;
  } else if (code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "The reply is larger than " + std::to_string(cap) + " bytes";
  } else if (code != CURLE_OK) {
    result.error = errorBuffer[0] ? std::string(errorBuffer) : c.easy_strerror(code);
    while (!result.error.empty() && result.error.back() == '\n') result.error.pop_back();
    if (code == CURLE_UNSUPPORTED_PROTOCOL) {
      const char* finalUrl = nullptr;
      c.easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &finalUrl);
      const bool redirected = finalUrl && request.url != finalUrl;
      result.error =
          (redirected ? "Refused to follow a redirect: " : "Refused address: ") + result.error;
    } else if (code == CURLE_PARTIAL_FILE) {
      result.error = "The transfer stopped before the end: " + result.error;
    }
  }
  // A password may reach an error text only through a URL that holds it.
  if (!request.password.empty()) {
    for (size_t at; (at = result.error.find(request.password)) != std::string::npos;)
      result.error.replace(at, request.password.size(), "***");
  }
  return result;
}

std::string ErrnoText(const char* action, const std::string& path) {
  return std::string("Cannot ") + action + " " + path + ": " + std::strerror(errno);
}

TTransferResult FetchResumable(const TTransferRequest& request, const std::string& path) {
  const std::string part = PartialFileName(path);
  TTransferResult result;
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    result.error = ErrnoText("open", part);
    return result;
  }
  auto sink = [fd, &part](const char* data, size_t size) -> std::string {
    while (size > 0) {
      const ssize_t n = ::write(fd, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return ErrnoText("write", part);
      data += n;
      size -= static_cast<size_t>(n);
    }
    return {};
  };
  for (int attempt = 0; attempt < 2; ++attempt) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
      result.error = ErrnoText("read the size of", part);
      break;
    }
    CURLcode code = CURLE_OK;
    result = Run(request, info.st_size, request.maxBytes, sink, &code);
    // A server that cannot go on from where the part ends (HTTP 416; an FTP file shorter
    // than the part): start over once.
    const bool restart = info.st_size > 0 && (result.status == 416 || code == CURLE_RANGE_ERROR ||
                                              code == CURLE_BAD_DOWNLOAD_RESUME);
    if (!restart) break;
    if (::ftruncate(fd, 0) != 0) {
      result.error = ErrnoText("empty", part);
      break;
    }
  }
  if (result.Ok() && ::fsync(fd) != 0) result.error = ErrnoText("write", part);
  ::close(fd);
  if (result.Ok() && std::rename(part.c_str(), path.c_str()) != 0)
    result.error = ErrnoText("replace", path);
  return result;
}

}  // namespace

TTransferResult FetchToMemory(const TTransferRequest& request, std::string& body) {
  body.clear();
  const int64_t cap = request.maxBytes > 0 ? request.maxBytes : kDefaultMemoryCap;
  TTransferResult result =
      Run(request, request.resumeFrom, cap, [&body](const char* data, size_t size) {
        body.append(data, size);
        return std::string();
      });
  if (!result.Ok()) body.clear();
  return result;
}

TTransferResult FetchToFile(const TTransferRequest& request, const std::string& path,
                            TPartialFile partial) {
  if (partial == TPartialFile::pfResume) return FetchResumable(request, path);
  TAtomicFile file(path);
  TTransferResult result;
  if (std::string error = file.Open(); !error.empty()) {
    result.error = std::move(error);
    return result;
  }
  result = Run(
      request, request.resumeFrom, request.maxBytes,
      [&file](const char* data, size_t size) { return file.Write(std::string_view(data, size)); });
  if (result.Ok()) result.error = file.Commit();
  return result;  // the destructor discards an uncommitted file
}

std::string PartialFileName(const std::string& path) {
  return path + ".part";
}

std::string UrlEscape(std::string_view text) {
  const TCurlLibrary* c = Curl().library.get();
  if (!c) return {};
  char* escaped = c->easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) return {};
  std::string out(escaped);
  c->free(escaped);
  return out;
}

std::string RedactUrl(const std::string& url) {
  const TCurlLibrary* c = Curl().library.get();
  CURLU* u = c ? c->url() : nullptr;
  std::string out;
  if (u && c->url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    c->url_set(u, CURLUPART_PASSWORD, nullptr, 0);
    char* text = nullptr;
    if (c->url_get(u, CURLUPART_URL, &text, 0) == CURLUE_OK && text) {
      out = text;
      c->free(text);
    }
  } else if (url.find('@') == std::string::npos) {
    out = url;
  }
  if (u) c->url_cleanup(u);
  return out;
}

}  // namespace kes

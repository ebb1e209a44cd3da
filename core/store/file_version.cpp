#include "core/store/file_version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace kes {
namespace {

constexpr size_t kMaxValue = 64;
constexpr std::string_view kEnd = "@@";
// Our binaries carry their markers in their first pages: the first read is small, the later
// ones large.
constexpr size_t kFirstChunk = 1 << 16;
constexpr size_t kChunk = 1 << 20;

struct TMarker {
  std::string_view prefix;
  std::optional<std::string> value;
};

// The marker's value when a valid one starts at pos: 1..kMaxValue printable characters
// without "@", then "@@". The prefix text also stands alone in the binary that holds this
// code (followed by a zero byte); that occurrence is no marker.
std::optional<std::string> ValueAt(std::string_view buffer, size_t pos) {
  size_t i = pos;
  while (i < buffer.size() && i - pos <= kMaxValue) {
    const char c = buffer[i];
    if (c == '@') break;
    if (c < '!' || c > '~') return std::nullopt;
    ++i;
  }
  if (i == pos || i - pos > kMaxValue || buffer.substr(i, kEnd.size()) != kEnd) {
    return std::nullopt;
  }
  return std::string(buffer.substr(pos, i - pos));
}

class TFd {
 public:
  // Non-blocking, so that opening a FIFO returns at once (and is then refused).
  explicit TFd(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Scans the file for both markers; the errno of a failed open or read, else 0. Only a
// regular file is read, and only as far as its size when opened: a device such as /dev/zero
// never ends, a FIFO blocks, a file that grows meanwhile would keep the scan going.
int ScanFile(const std::string& fileName, std::array<TMarker, 2>& markers) {
  const TFd fd(fileName);
  if (fd.get() < 0) return errno;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  uint64_t left = static_cast<uint64_t>(st.st_size);

  size_t longestPrefix = 0;
  for (const auto& m : markers) longestPrefix = std::max(longestPrefix, m.prefix.size());
  // A marker that starts this close to the end of the buffer may go on in the next chunk.
  const size_t keep = longestPrefix + kMaxValue + kEnd.size();

  std::string buffer;
  // No larger than the file: a small file needs no megabyte of buffer.
  std::string chunk(static_cast<size_t>(std::clamp<uint64_t>(left, 1, kChunk)), '\0');
  size_t wanted = kFirstChunk;
  for (bool eof = false; !eof;) {
    const ssize_t n =
        ::read(fd.get(), chunk.data(), std::min<uint64_t>({chunk.size(), left, wanted}));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    left -= static_cast<uint64_t>(n);
    eof = n == 0 || left == 0;
    wanted = kChunk;
    buffer.append(chunk.data(), static_cast<size_t>(n));

    const size_t limit = eof ? buffer.size() : (buffer.size() > keep ? buffer.size() - keep : 0);
    for (auto& m : markers) {
      for (size_t at = buffer.find(m.prefix); !m.value && at != std::string::npos && at < limit;
           at = buffer.find(m.prefix, at + 1)) {
        m.value = ValueAt(buffer, at + m.prefix.size());
      }
    }
    if (markers[0].value && markers[1].value) break;
    buffer.erase(0, limit);
  }
  return 0;
}

}  // namespace

std::string GetFileVersion(const std::string& fileName, bool appendProduct) {
  std::error_code ec;
  if (!std::filesystem::exists(fileName, ec)) return fileName + " not found";

  std::array<TMarker, 2> markers{{{"@@KS-FILEVERSION=", {}}, {"@@KS-PRODUCTVERSION=", {}}}};
  const int error = ScanFile(fileName, markers);
  const auto& [fileVersion, productVersion] = markers;

  std::string text;
  if (fileVersion.value) {
    text = *fileVersion.value;
  } else if (productVersion.value) {
    text = "n/a";
  } else {
    text = "GetLastError=" + std::to_string(error);
  }
  if (appendProduct && productVersion.value) text += *productVersion.value;
  return text;
}

}  // namespace kes

#include "finance/price_chart/hst_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QtEndian>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "core/astro/time/date_time.h"
#include "core/model/text/utf8.h"
#include "finance/price_chart/instrument_code.h"
#include "finance/price_chart/text_file_lines.h"

namespace kes {
namespace {

constexpr int kV400Record = 44;
constexpr int kV401Record = 60;

template <typename T>
T Le(const char* p) {
  return qFromLittleEndian<T>(p);
}

// Exactly size bytes at offset; false at the end of the file or on an error.
bool ReadAt(int fd, char* data, size_t size, size_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<size_t>(n);
  }
  return true;
}

TPriceBar DecodeBar(const char* r, int32_t version) {
  TPriceBar bar;
  if (version == 400) {
    bar.Time = UnixToDateTime(Le<qint32>(r));
    bar.Open = Le<double>(r + 4);
    bar.Low = Le<double>(r + 12);
    bar.High = Le<double>(r + 20);
    bar.Close = Le<double>(r + 28);
    bar.Volume = Le<double>(r + 36);
  } else {
    bar.Time = UnixToDateTime(Le<qint64>(r));
    bar.Open = Le<double>(r + 8);
    bar.High = Le<double>(r + 16);
    bar.Low = Le<double>(r + 24);
    bar.Close = Le<double>(r + 32);
    bar.Volume = static_cast<double>(Le<qint64>(r + 40));
  }
  return bar;
}

}  // namespace

bool LoadBarsHstMT4(const std::string& name, TPriceBarA& bars, int32_t count, TInstrument* header,
                    std::string& message) {
  bars.clear();
  message.clear();
  const std::string prefix = "LoadBarsHstMT4() error.\r\nFile " + name;
  std::error_code ec;
  std::string file = name;
  if (!std::filesystem::is_regular_file(file, ec)) {
    // The terminal runs under Wine: its history files may differ in case from the code.
    const std::filesystem::path p(name);
    file = FindFileNoCase(p.parent_path().string(), p.filename().string());
  }
  if (file.empty()) {
    message = prefix + " not found";
    return false;
  }
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    if (fd >= 0) ::close(fd);
    message = prefix + " cannot be read";
    return false;
  }
  const auto fail = [&](const std::string& why) {
    ::close(fd);
    bars.clear();
    message = prefix + why;
    return false;
  };
  char head[kHstHeaderSize];
  if (!ReadAt(fd, head, sizeof head, 0)) return fail(" is shorter than its header");
  const int32_t version = Le<qint32>(head);
  if (version != 400 && version != 401)
    return fail(" has the unknown version " + std::to_string(version));
  if (header) {
    size_t n = 0;
    while (n < 12 && head[68 + n] != '\0') ++n;
    const std::string symbol = Utf8OrWindows1252(std::string_view(head + 68, n));
    if (std::string why = InstrumentCodeProblem(symbol); !why.empty()) return fail(": " + why);
    header->Code = symbol;
    header->Name = symbol;
    header->TF = Le<qint32>(head + 80);
    header->Digits = Le<qint32>(head + 84);
  }
  // Whole records only: a record the terminal is still appending is not a bar yet.
  const size_t recordSize = version == 400 ? kV400Record : kV401Record;
  const size_t size = static_cast<size_t>(info.st_size);
  const size_t whole = size > kHstHeaderSize ? (size - kHstHeaderSize) / recordSize : 0;
  const size_t take = count > 0 ? std::min<size_t>(whole, static_cast<size_t>(count)) : whole;
  // From the end of the file backwards, a block at a time, so that the bars come newest first
  // and each is written once.
  bars.reserve(take);
  constexpr size_t kBlockRecords = 4096;
  std::vector<char> block(kBlockRecords * recordSize);
  size_t left = take;  // records still to read, counted back from the last
  while (left > 0) {
    const size_t n = std::min(left, kBlockRecords);
    const size_t firstRecord = whole - (take - left) - n;
    if (!ReadAt(fd, block.data(), n * recordSize, kHstHeaderSize + firstRecord * recordSize))
      return fail(" cannot be read");
    for (size_t k = n; k-- > 0;) bars.push_back(DecodeBar(block.data() + k * recordSize, version));
    left -= n;
  }
  ::close(fd);
  if (bars.empty()) {
    message = prefix + " holds no bars";
    return false;
  }
  return true;
}

}  // namespace kes

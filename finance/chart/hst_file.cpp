#include "finance/chart/hst_file.h"

#include <QtEndian>
#include <filesystem>

#include "core/astro/date_time.h"
#include "core/model/utf8.h"
#include "finance/chart/instrument_code.h"
#include "finance/chart/text_file_lines.h"

namespace kes {
namespace {

constexpr int kV400Record = 44;
constexpr int kV401Record = 60;

template <typename T>
T Le(const char* p) {
  return qFromLittleEndian<T>(p);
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

bool LoadBarsHstMT4(const std::string& file, TPriceBarA& bars, int32_t count, TInstrument* header,
                    std::string& message) {
  bars.clear();
  message.clear();
  const std::string prefix = "LoadBarsHstMT4() error.\r\nFile " + file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    message = prefix + " not found";
    return false;
  }
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) {
    message = prefix + " cannot be read";
    return false;
  }
  if (bytes.size() < static_cast<size_t>(kHstHeaderSize)) {
    message = prefix + " is shorter than its header";
    return false;
  }
  const int32_t version = Le<qint32>(bytes.data());
  if (version != 400 && version != 401) {
    message = prefix + " has the unknown version " + std::to_string(version);
    return false;
  }
  if (header) {
    size_t n = 0;
    while (n < 12 && bytes[68 + n] != '\0') ++n;
    const std::string symbol = Utf8OrWindows1252(std::string_view(bytes.data() + 68, n));
    if (std::string why = InstrumentCodeProblem(symbol); !why.empty()) {
      message = prefix + ": " + why;
      return false;
    }
    header->Code = symbol;
    header->Name = symbol;
    header->TF = Le<qint32>(bytes.data() + 80);
    header->Digits = Le<qint32>(bytes.data() + 84);
  }
  const size_t recordSize = version == 400 ? kV400Record : kV401Record;
  const size_t whole = (bytes.size() - kHstHeaderSize) / recordSize;
  const size_t take = count > 0 ? std::min<size_t>(whole, static_cast<size_t>(count)) : whole;
  bars.resize(take);
  // Record k of the file's last `take` records goes to index take - 1 - k: newest first.
  const char* first = bytes.data() + kHstHeaderSize + (whole - take) * recordSize;
  for (size_t k = 0; k < take; ++k) bars[take - 1 - k] = DecodeBar(first + k * recordSize, version);
  if (bars.empty()) {
    message = prefix + " holds no bars";
    return false;
  }
  return true;
}

}  // namespace kes

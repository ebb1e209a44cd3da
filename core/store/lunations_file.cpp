#include "core/store/lunations_file.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/model/base/errors.h"
#include "core/model/text/number_text.h"
#include "core/model/text/utf8.h"

namespace kes {

std::vector<TLunationItem> ParseLunations(std::string_view bytes) {
  std::vector<TLunationItem> items;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string text = Utf8OrWindows1252(line);
    const size_t eq = text.find('=');
    TLunationItem item;
    if (eq != std::string::npos) {
      item.Label = text.substr(0, eq);
      item.Value = text.substr(eq + 1);
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::string ReadLunationsFile(const std::string& file, std::vector<TLunationItem>& items) {
  items.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return file + " not found";
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return "ReadLunationsFile error. File " + file + ": " + ec.message();
  if (size > kLunationsFileMaxBytes) {
    return "ReadLunationsFile error. File " + file + " is larger than " +
           std::to_string(kLunationsFileMaxBytes) + " bytes";
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    return "ReadLunationsFile error. File " + file + " cannot be read";
  }
  items = ParseLunations(bytes);
  return {};
}

bool IsLunationEntry(const TLunationItem& item) {
  return !item.Label.empty() && item.Label.front() >= '0' && item.Label.front() <= '9';
}

std::optional<double> LunationJD(const TLunationItem& item) {
  if (item.Value.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
  try {
    const double jd = StrToFloatDot(item.Value);
    if (std::isfinite(jd)) return jd;
  } catch (const ConvertError&) {
  }
  return std::nullopt;
}

std::string LunationLine(std::string_view label, double jd) {
  return std::string(label) + "=" + FormatDot("%.6f", jd);
}

}  // namespace kes

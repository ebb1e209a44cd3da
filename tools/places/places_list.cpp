#include "tools/places/places_list.h"

#include "core/model/base/errors.h"
#include "core/model/text/number_text.h"
#include "core/model/text/utf8.h"
#include "core/store/chart_table.h"

namespace kes::tools {
namespace {

constexpr size_t kCountryWidth = 3;

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> out;
  size_t at = 0;
  while (true) {
    const size_t tab = line.find('\t', at);
    out.emplace_back(line.substr(at, tab == std::string_view::npos ? line.npos : tab - at));
    if (tab == std::string_view::npos) return out;
    at = tab + 1;
  }
}

// Why the line is no place, empty when it is one.
std::string ParseLine(std::string_view line, size_t zoneCount, TPlaceLine& p) {
  const std::vector<std::string> f = Fields(line);
  if (f.size() != 5 && f.size() != 7) return "not five or seven fields";
  p.Name = f[0];
  p.Country = f[4];
  p.NameRu = f.size() == 7 ? f[5] : std::string();
  if (f.size() == 7) {
    if (f[6].empty() || f[6].size() > 12 || f[6].find_first_not_of("0123456789") != f[6].npos) {
      return "the population is no whole number";
    }
    p.Population = std::stoll(f[6]);
  }
  if (p.Name.empty() || !IsValidUtf8(p.Name) || CodePointCount(p.Name) > kChartPlaceWidth) {
    return "the name is empty, not UTF-8 or wider than a chart's place";
  }
  if (!IsValidUtf8(p.NameRu) || CodePointCount(p.NameRu) > kChartPlaceWidth) {
    return "the Russian name is not UTF-8 or wider than a chart's place";
  }
  if (p.Country.empty() || p.Country.size() > kCountryWidth) return "no country code";
  try {
    p.Lat = StrToFloatDot(f[1]);
    p.Lon = StrToFloatDot(f[2]);
    p.Zone = static_cast<int64_t>(StrToFloatDot(f[3]));
  } catch (const ConvertError&) {
    return "a number is malformed";
  }
  if (f[1].empty() || f[2].empty() || !(p.Lat >= -90 && p.Lat <= 90) ||
      !(p.Lon >= -180 && p.Lon <= 180)) {
    return "coordinates beyond the globe";
  }
  if (std::to_string(p.Zone) != f[3] || p.Zone < 1 || static_cast<size_t>(p.Zone) > zoneCount) {
    return "zone number " + f[3] + " is not one of the 1.." + std::to_string(zoneCount);
  }
  return {};
}

}  // namespace

std::string ReadPlacesList(std::string_view text, size_t zoneCount, std::vector<TPlaceLine>& out) {
  size_t lineNo = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    TPlaceLine p;
    if (const std::string why = ParseLine(line, zoneCount, p); !why.empty()) {
      return "line " + std::to_string(lineNo) + ": " + why;
    }
    out.push_back(std::move(p));
  }
  return {};
}

}  // namespace kes::tools

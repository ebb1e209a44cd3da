#include "core/model/settings/place_text.h"

#include <vector>

#include "core/model/base/errors.h"
#include "core/model/settings/settings_text.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_edit.h"
#include "core/model/text/utf8.h"

namespace kes {
namespace {

constexpr size_t kMaxNameChars = 255;

std::string CutToChars(std::string_view text, size_t count) {
  size_t pos = 0;
  for (size_t n = 0; n < count && pos < text.size(); ++n) NextCodePoint(text, pos);
  return std::string(text.substr(0, pos));
}

// The place read with the name made of the first nameFields fields and the numbers from the
// fields after it; a missing field reads as empty.
TPlace ReadFields(const std::vector<std::string_view>& fields, size_t nameFields) {
  const auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
  std::string name;
  for (size_t i = 0; i < nameFields; ++i) {
    if (i > 0) name += ';';
    name += fields[i];
  }
  TPlace p;
  p.Name = CutToChars(name, kMaxNameChars);
  p.Lat = StrToFloatDot(field(nameFields));
  // Longitudes and zone hours are finite (StrToFloatDot refuses the rest); a latitude beyond
  // the poles is no place.
  if (p.Lat < -90 || p.Lat > 90) {
    throw RangeError("'" + std::string(field(nameFields)) + "' is not a latitude (-90..90)");
  }
  p.Lon = StrToFloatDot(field(nameFields + 1));
  p.ZoneNo = StrToInt32(field(nameFields + 2));
  p.ZoneHours = StrToFloatDot(field(nameFields + 3));
  p.DSTHours = StrToFloatDot(field(nameFields + 4));
  return p;
}

}  // namespace

std::string PlaceToText(const TPlace& place) {
  // The name is joined, not formatted: "%s" would stop at a NUL and lose the rest.
  return std::string(Trim(place.Name)) + FormatDot(";%.5f;%.5f;%d;%.5f;%.5f", place.Lat, place.Lon,
                                                   place.ZoneNo, place.ZoneHours, place.DSTHours);
}

void TextToPlace(std::string_view text, TPlace& place) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t at = text.find(';', start);
    fields.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }

  // The five numbers from the right, so that a ";" in the name cannot shift them. A text
  // without the daylight-saving hours (five fields or fewer) has the name first.
  const size_t n = fields.size();
  TPlace read = ReadFields(fields, n > 5 ? n - 5 : 1);
  place.Name = std::move(read.Name);
  place.Lat = read.Lat;
  place.Lon = read.Lon;
  place.ZoneNo = read.ZoneNo;
  place.ZoneHours = read.ZoneHours;
  place.DSTHours = read.DSTHours;
}

}  // namespace kes

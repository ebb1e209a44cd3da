#include "core/model/settings/time_range.h"

#include <array>
#include <limits>
#include <stdexcept>

#include "core/model/settings/settings_text.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_edit.h"

namespace kes {
namespace {

template <class Int>
Int IntOrZero(std::string_view field) {
  try {
    const int32_t v = StrToInt32(field);
    if (v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max()) {
      return static_cast<Int>(v);
    }
  } catch (const std::logic_error&) {
  }
  return 0;
}

double NumberOrZero(std::string_view field) {
  if (field.empty()) return 0;
  try {
    return StrToFloatDot(field);
  } catch (const std::logic_error&) {
    return 0;
  }
}

}  // namespace

std::string TimeRangeToText(const TTimeRange& range) {
  return std::to_string(range.Hours) + ';' + std::to_string(range.Days) + ';' +
         std::to_string(range.Months) + ';' + std::to_string(range.Years) + ';' +
         FloatToStrDot(range.StartJD) + ';' + FloatToStrDot(range.EndJD);
}

TTimeRange TextToTimeRange(std::string_view text) {
  const std::string packed = RemoveSpaces(text);
  std::array<std::string_view, 6> fields{};
  std::string_view rest = packed;
  for (size_t i = 0; i < fields.size(); ++i) {
    const size_t at = rest.find(';');
    fields[i] = rest.substr(0, at);
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  TTimeRange range;
  range.Hours = IntOrZero<uint8_t>(fields[0]);
  range.Days = IntOrZero<uint8_t>(fields[1]);
  range.Months = IntOrZero<uint8_t>(fields[2]);
  range.Years = IntOrZero<int32_t>(fields[3]);
  range.StartJD = NumberOrZero(fields[4]);
  range.EndJD = NumberOrZero(fields[5]);
  return range;
}

}  // namespace kes

// TTimeRange: the span of a graphic-ephemeris drawing, and its text form in the settings:
// "hours;days;months;years;start;end", the start and end as Julian days.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kes {

struct TTimeRange {
  uint8_t Hours = 0;
  uint8_t Days = 0;
  uint8_t Months = 0;
  int32_t Years = 0;
  double StartJD = 0;
  double EndJD = 0;  // 0: start plus the span

  bool operator==(const TTimeRange&) const = default;
};

// The four integers, then the two numbers with up to 15 significant digits.
std::string TimeRangeToText(const TTimeRange& range);

// Blanks are removed, then six ";"-separated fields are read; a field that is missing, not a
// number or outside its field's range reads as 0 (so "TimeRange=0" in the first field is 0).
// Never raises.
TTimeRange TextToTimeRange(std::string_view text);

}  // namespace kes

#include "core/model/state/time_zone_info.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/model/base/clock.h"

namespace kes {
namespace {

// Seconds east of UTC that the system zone applies at the given instant.
long OffsetAt(std::time_t t) {
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

// Noon UTC of the 15th of a month (0..11): far from every zone's change-over days.
std::time_t MidMonthUTC(int year, int month) {
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month;
  utc.tm_mday = 15;
  utc.tm_hour = 12;
  return timegm(&utc);
}

}  // namespace

TTimeZoneInformation TimeZoneInfo;

TTimeZoneInformation ReadTimeZoneInformation(int year) {
  tzset();  // localtime_r need not look at TZ again by itself
  const long january = OffsetAt(MidMonthUTC(year, 0));
  const long july = OffsetAt(MidMonthUTC(year, 6));
  const long standard = std::min(january, july);
  const long extra = std::max(january, july) - standard;
  return {static_cast<int32_t>(-standard / 60), static_cast<int32_t>(-extra / 60)};
}

void LoadTimeZoneInfo() {
  const std::time_t now = std::chrono::system_clock::to_time_t(ClockNow());
  std::tm local{};
  tzset();
  const int year = localtime_r(&now, &local) ? local.tm_year + 1900 : 2000;
  TimeZoneInfo = ReadTimeZoneInformation(year);
}

}  // namespace kes

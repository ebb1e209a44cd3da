#include "core/astro/time/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "core/model/base/checked.h"
#include "core/model/base/clock.h"
#include "core/model/base/errors.h"
#include "core/model/state/time_zone_info.h"

namespace kes {
namespace {

constexpr int64_t kWholeSecondsPerDay = 86400;
constexpr double kMaxDateTimeUnix = 4294967295.0;

double ClockUnixSeconds() {
  const auto since = ClockNow().time_since_epoch();
  return std::chrono::duration<double>(since).count();
}

}  // namespace

double UnixToDateTime(int64_t seconds) {
  return static_cast<double>(seconds / kWholeSecondsPerDay) + kUnixEpochDateTime +
         static_cast<double>(seconds % kWholeSecondsPerDay) / kSecondsPerDay;
}

int64_t DateTimeToUnix(double dt) {
  const double seconds = std::nearbyint((dt - kUnixEpochDateTime) * kSecondsPerDay);
  if (!(seconds >= 0 && seconds <= kMaxDateTimeUnix)) {
    throw RangeError("DateTimeToUnix: " + std::to_string(dt) +
                     " is outside 1 January 1970 .. 7 February 2106");
  }
  return static_cast<int64_t>(seconds);
}

int64_t JDToUnix(double jd) {
  return RoundChecked<int64_t>((JDToDateTime(jd) - kUnixEpochDateTime) * kSecondsPerDay,
                               "JDToUnix");
}

int64_t NowUnix() {
  return DateTimeToUnix(NowDateTimeUTC());
}

double NowDateTimeUTC() {
  return kUnixEpochDateTime + ClockUnixSeconds() / kSecondsPerDay;
}

double NowDateTimeLocal() {
  const std::time_t now = std::chrono::system_clock::to_time_t(ClockNow());
  std::tm local{};
  tzset();
  const long offset = localtime_r(&now, &local) ? local.tm_gmtoff : 0;
  return NowDateTimeUTC() + static_cast<double>(offset) / kSecondsPerDay;
}

double LocalToUTC(double dt, double extraHours) {
  return dt - (extraHours - TimeZoneInfo.Bias / 60.0) / 24;
}

double ChartLocalJD(const TAstroChart& chart) {
  return chart.JD + (chart.ZoneHours + chart.DSTHours) / 24;
}

}  // namespace kes

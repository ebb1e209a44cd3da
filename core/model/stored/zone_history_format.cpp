#include "core/model/stored/zone_history_format.h"

#include <cstdlib>

#include "core/model/base/errors.h"

namespace kes {

std::string TimeZonePassPhrase{kTimeZonePassPhraseDefault};

namespace {

constexpr int kNeutralHoursCode = 100;
constexpr int kNegativeMinutesFrom = 100;  // minutes codes above this count down from 256
constexpr int kMaxHours = 99;
constexpr int kMaxMinutes = 59;

}  // namespace

bool IsChainEnd(const TDSTRecord& r) {
  return r.Year == 255 && r.Month == kChainEndMonth && r.Day == kChainEndDay &&
         r.Hour == kChainEndHour && r.Minute == kChainEndMinute;
}

std::string CheckDSTRecord(const TDSTRecord& r) {
  if (IsLinkRecord(r)) return {};
  if (r.Month < 1 || r.Month > 12) return "month " + std::to_string(r.Month);
  if (r.Day > 31) return "day " + std::to_string(r.Day);
  if (r.Hour > 23) return "hour " + std::to_string(r.Hour);
  if (r.Minute > 59) return "minute " + std::to_string(r.Minute);
  if (r.DSTType > kDSTNoData) return "daylight-saving type " + std::to_string(r.DSTType);
  // Only what EncodeZoneMinutes writes: under 100 hours, under 60 minutes in either form.
  if (std::abs(r.ZoneHoursCode - kNeutralHoursCode) > kMaxHours) {
    return "zone hours code " + std::to_string(r.ZoneHoursCode);
  }
  const int m =
      r.ZoneMinutesCode > kNegativeMinutesFrom ? 256 - r.ZoneMinutesCode : r.ZoneMinutesCode;
  if (m > kMaxMinutes) return "zone minutes code " + std::to_string(r.ZoneMinutesCode);
  return {};
}

int DecodeZoneMinutes(uint8_t hoursCode, uint8_t minutesCode) {
  int m = minutesCode;
  const bool countsDown = m > kNegativeMinutesFrom;
  if (countsDown) m = 256 - m;
  const int d = hoursCode - kNeutralHoursCode;
  if (d == 0 && countsDown) return m;  // the extension: under one hour east
  const int minutes = std::abs(d) * 60 + m;
  return d < 0 ? minutes : -minutes;
}

double DecodeZoneHours(uint8_t hoursCode, uint8_t minutesCode) {
  return DecodeZoneMinutes(hoursCode, minutesCode) / 60.0;
}

TZoneCodes EncodeZoneMinutes(int minutesEast) {
  const int a = std::abs(minutesEast);
  const int h = a / 60;
  const int m = a % 60;
  if (h > kMaxHours) {
    throw RangeError("EncodeZoneMinutes: offset of " + std::to_string(minutesEast) +
                     " minutes is out of range");
  }
  if (minutesEast >= 0 && h == 0 && m > 0) {
    return {static_cast<uint8_t>(kNeutralHoursCode), static_cast<uint8_t>(256 - m)};
  }
  const int hours = minutesEast > 0 ? kNeutralHoursCode - h : kNeutralHoursCode + h;
  return {static_cast<uint8_t>(hours), static_cast<uint8_t>(m)};
}

}  // namespace kes

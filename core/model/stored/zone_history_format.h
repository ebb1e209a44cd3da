// The time-zone history tables: SYS/timezone.dat (plain), SYS/timezone.bsh (the same bytes
// enciphered) and the zone index SYS/timezone.idx beside them. Shared by the table
// generator in tools/ and the reader in core/store.
//
// A table is a run of 8-byte records with no header; record n starts at byte 8n. Each zone
// has a chain of records in time order, each saying which zone offset and daylight-saving
// type hold from its moment (local wall-clock time) on. The index holds one unsigned 16-bit
// little-endian record number per zone number: entry n-1 is where zone n's chain begins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kes {

struct TDSTRecord {
  uint8_t Year;             // years since kZoneTableBaseYear
  uint8_t Month;            // 1..12
  uint8_t Day;              // 1..31; 0 marks a link record
  uint8_t Hour;             // 0..23
  uint8_t Minute;           // 0..59
  uint8_t ZoneHoursCode;    // see DecodeZoneMinutes
  uint8_t ZoneMinutesCode;  //
  uint8_t DSTType;          // 0..3, or kDSTNoData
};
static_assert(sizeof(TDSTRecord) == 8);
static_assert(offsetof(TDSTRecord, Year) == 0);
static_assert(offsetof(TDSTRecord, Month) == 1);
static_assert(offsetof(TDSTRecord, Day) == 2);
static_assert(offsetof(TDSTRecord, Hour) == 3);
static_assert(offsetof(TDSTRecord, Minute) == 4);
static_assert(offsetof(TDSTRecord, ZoneHoursCode) == 5);
static_assert(offsetof(TDSTRecord, ZoneMinutesCode) == 6);
static_assert(offsetof(TDSTRecord, DSTType) == 7);

inline constexpr size_t kDSTRecordSize = sizeof(TDSTRecord);

// The year byte counts from 1850, so the tables span 1850..2105. Before 1850 practically
// every place kept local mean time, which the "no data" answer (longitude / 15) gives.
inline constexpr int kZoneTableBaseYear = 1850;
inline constexpr int kZoneTableLastYear = kZoneTableBaseYear + 255;

// The daylight-saving type of a stretch the table has no data for (local mean time).
inline constexpr uint8_t kDSTNoData = 4;

// Every chain ends with a record at the last minute of the table (31 December 2105, 23:59)
// that repeats the chain's last codes; a walk never goes past it.
inline constexpr uint8_t kChainEndMonth = 12;
inline constexpr uint8_t kChainEndDay = 31;
inline constexpr uint8_t kChainEndHour = 23;
inline constexpr uint8_t kChainEndMinute = 59;
bool IsChainEnd(const TDSTRecord& r);

// A link record continues its chain at another record: bytes 0 and 1 are the record number,
// little-endian.
inline bool IsLinkRecord(const TDSTRecord& r) {
  return r.Day == 0;
}
inline uint16_t LinkTarget(const TDSTRecord& r) {
  return static_cast<uint16_t>(r.Year | (r.Month << 8));
}

// What is wrong with a record read from a file (a month outside 1..12, a day above 31, an
// hour above 23, a minute above 59, a type above 4, zone codes EncodeZoneMinutes never
// writes: an hours code 100 or more away from 100, a minutes code of 60 minutes or more in
// either form), or empty. A link record is checked only by its target, which its reader
// checks against the table's length.
std::string CheckDSTRecord(const TDSTRecord& r);

struct TZoneCodes {
  uint8_t Hours;
  uint8_t Minutes;
  bool operator==(const TZoneCodes&) const = default;
};

// The zone offset of a pair of codes, in minutes east of Greenwich. With h the hours code
// and m the minutes code (256 - m when m is above 100), d = h - 100: the offset is
// |d| hours and m minutes, east when d is negative and west otherwise; 95/30 is +5:30,
// 105/30 and 105/226 are -5:30, 100/44 is -0:44.
// One extension: hours code 100 with a minutes code above 100 is (256 - m) minutes EAST,
// the only way to write an offset east of Greenwich under one hour (Amsterdam's +0:20).
// The generator never writes that pair for a west offset.
int DecodeZoneMinutes(uint8_t hoursCode, uint8_t minutesCode);
double DecodeZoneHours(uint8_t hoursCode, uint8_t minutesCode);

// The codes of an offset in whole minutes east of Greenwich: west as (100 + h, m) with
// m <= 59, east from one hour as (100 - h, m), east under one hour as (100, 256 - m).
// RangeError for offsets of 100 hours or more.
TZoneCodes EncodeZoneMinutes(int minutesEast);

// The pass phrase the enciphered table is keyed with, and the setting that holds it
// (System/TimeZonePassPhrase, read-only: never written to the ini). The key only hides the
// table's bytes; it protects nothing, and nothing else is keyed with it. Never shown or
// logged.
inline constexpr std::string_view kTimeZonePassPhraseDefault = "mQ7rTk2_Lw9NcXhd$Y#u";
extern std::string TimeZonePassPhrase;

}  // namespace kes

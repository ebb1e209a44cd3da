// Looking up the zone offset and daylight-saving type of a place and moment in the
// time-zone history tables (record layout in core/model/stored/zone_history_format.h): the plain
// table timezone.dat, the enciphered timezone.bsh, and the zone index timezone.idx that
// both share, found beside the table file.
//
// Every record read from a file is checked before it is used, links and chains are followed
// only within the file and at most once per record of the file, and a zone number outside
// the index is refused: a damaged table gives an error text, never a read outside the file.
#pragma once

#include <QFile>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/settings/place.h"
#include "core/model/stored/zone_history_format.h"
#include "core/store/zone_cipher.h"

namespace kes {

// The time scale of the moment given to a lookup: the local wall-clock time of the place
// (what a user types) or universal time. In local time a repeated hour is read as its
// second, standard occurrence and a skipped time takes the new offset; in universal time
// every moment has exactly one answer.
enum TZoneTimeScale : uint8_t { tsLocal, tsUniversal };

// The answer of the walk: the zone offset (hours east of Greenwich) and the daylight-saving
// type, kDSTNoData when the table holds nothing for the moment (before 1850, or before the
// zone's first standard time: the place's local mean time).
struct TZoneAnswer {
  double ZoneHours = 0;
  uint8_t DSTType = kDSTNoData;
  // Beyond the table's last year the zone keeps the rules of its last years: the year whose
  // rules answered; 0 for a moment within the table.
  int RulesYear = 0;

  bool operator==(const TZoneAnswer&) const = default;
};

// The hours a clock of the place is ahead of UT under the answer: zone and daylight saving,
// or the local mean time of the longitude (degrees east) where the table has no data.
double ClockOffsetHours(const TZoneAnswer& answer, double lon);

// The index file of a table: the table's name with its extension replaced by ".idx".
std::string ZoneIndexFileName(const std::string& tableFile);

// A table opened for lookups: Open checks the file's length and reads the index; a walk
// reads (and in the enciphered form deciphers) only the records it passes.
class TZoneTable {
 public:
  // Opens the table and reads its index; the enciphered form when passPhrase is given.
  // Error text, empty on success: the file or its index is missing, unreadable, not a
  // whole number of records, or an index entry points outside the table.
  std::string Open(const std::string& file, const std::string* passPhrase);

  uint32_t RecordCount() const { return recordCount_; }
  uint32_t ZoneCount() const { return static_cast<uint32_t>(index_.size()); }

  // The answer for zone number zone (its sign is ignored) at the Julian day jd in the given
  // time scale. Moments before the table's first year (1850) have no data; a moment after its
  // last (2105) is read at the same date and time of the latest year of the table that has
  // the same calendar (leap year and weekday of 1 January), so that rules such as "the last
  // Sunday of March" keep their days; RulesYear names that year. Error text, empty on
  // success: "Incorrect DST pointer <n>" for a zone the index does not hold, or what is
  // wrong with the file.
  std::string Lookup(int32_t zone, double jd, TZoneTimeScale scale, TZoneAnswer& answer);

 private:
  std::string ReadRecord(uint32_t index, TDSTRecord& record);
  std::string ReadFollowingLinks(uint32_t& index, TDSTRecord& record, uint32_t& steps);
  std::string FormatError(const std::string& problem) const;

  std::string file_;
  uint32_t recordCount_ = 0;
  std::unique_ptr<QFile> table_;
  std::shared_ptr<const TZoneCipher> cipher_;  // none for the plain form
  std::vector<uint8_t> chunk_;                 // the records last read, from chunkStart_
  uint32_t chunkStart_ = 0;
  std::vector<uint16_t> index_;
};

// How a reading of a place's clock (a local date and time) meets its zone's history.
enum TClockReading : uint8_t {
  crSingle,    // the clock read it once
  crSkipped,   // the clocks were put forward over it: it was never read
  crRepeated,  // the clocks were put back over it: it was read twice
};

// A local moment of a place resolved against its zone's history.
struct TLocalMoment {
  TClockReading Reading = crSingle;
  // The answer taken and the moment in UT. A skipped time is taken as the moment the clock
  // would have shown had it not been put forward (02:30 in a gap from 02:00 to 03:00 is read
  // 03:30 of the new time), the common reading of time-zone libraries; a repeated time as
  // its second, later reading, as a lookup in local time answers.
  TZoneAnswer Taken;
  double UT = 0;
  double LocalJD = 0;  // the clock's reading at UT: the moment typed, or later in a gap
  // crRepeated: the first reading. crSkipped: the clock's reading just before the gap.
  TZoneAnswer Other;
  double OtherUT = 0;
  double GapHours = 0;  // crSkipped: how far the clocks were put forward
};

// Resolves the local Julian day localJD of a place at longitude lon (degrees east, for local
// mean time) in zone number zone of the opened table. Error text as Lookup's.
std::string ResolveLocalMoment(TZoneTable& table, int32_t zone, double lon, double localJD,
                               TLocalMoment& moment);

// The zone offset in hours from the plain table file for zone number zone (sign ignored)
// at jd; dstType receives the daylight-saving type, kDSTNoData when the table holds no data
// for the moment (the offset is then 0 and the caller uses longitude / 15). A missing or
// damaged file, or a zone the index does not hold, also answers no data, with the reason in
// error (empty on success).
double ReadTimeZoneDat(const std::string& file, int32_t zone, uint8_t& dstType, double jd,
                       TZoneTimeScale scale, std::string& error);

// Fills the place's zone hours, daylight-saving hours and type for its moment from the plain
// table of the system folder (SysDir + "timezone.dat"). Where the table holds no data, or
// cannot be read, the place keeps local mean time: zone = longitude / 15, type 0, no
// daylight saving. Returns the error text, empty on success.
std::string CalcZoneDST(TPlace& place, TZoneTimeScale scale);

// The same from the enciphered table file keyed by passPhrase (the program passes
// SysDir + "timezone.bsh" and TimeZonePassPhrase). Zone number 0 ("Incorrect DST pointer
// 0"), a missing file ("File <name> not found") or a damaged one leave the place as it was
// and return the error text. Otherwise the place takes the answer, or local mean time
// (type 0, zone = longitude / 15) where the table holds no data.
std::string ReadDST(const std::string& file, const std::string& passPhrase, TPlace& place,
                    TZoneTimeScale scale);

}  // namespace kes

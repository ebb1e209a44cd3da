#include "core/store/zone_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>

#include "core/astro/time/calendar.h"
#include "core/model/names/zone_tables.h"
#include "core/model/state/folders.h"
#include "core/store/zone_cipher.h"

namespace kes {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// A clock shows its new reading from the instant of a change on, where the walk gives a
// moment equal to a record's the record before: readings are resolved half a second on.
constexpr double kJustAfter = 0.5 / kSecondsPerDay;
constexpr uint32_t kRecordsPerRead = 512;  // 4 KB: the longest chain holds 380

QString ToQt(const std::string& s) {
  return QString::fromStdString(s);
}

std::string NotFound(const std::string& file) {
  return "File " + file + " not found";
}

// Julian day -> whole seconds: comparing whole seconds keeps the rule "a moment equal to a
// record's moment takes the record before" free of the noise of Julian-day doubles.
int64_t JDSeconds(double jd) {
  return static_cast<int64_t>(std::llround(jd * kSecondsPerDay));
}

// The record's local moment in whole seconds of Julian day.
int64_t MomentSeconds(const TDSTRecord& r) {
  const double jd = JulDay(r.Day, r.Month, kZoneTableBaseYear + r.Year, r.Hour + r.Minute / 60.0);
  return JDSeconds(jd);
}

int TotalMinutes(const TDSTRecord& r) {
  const int save = r.DSTType < kDSTNoData ? static_cast<int>(DSTHours[r.DSTType]) * 60 : 0;
  return DecodeZoneMinutes(r.ZoneHoursCode, r.ZoneMinutesCode) + save;
}

// From the table's first year on: later years than its last are read in a year of the table.
bool InTableYears(double jd) {
  if (!std::isfinite(jd) || std::fabs(jd) > 1e9) return false;
  return YearOfJD(jd) >= kZoneTableBaseYear;
}

double NewYearJD(int year) {
  return JulDayGregorian(1, 1, year, 0);
}

// 0 Monday .. 6 Sunday.
int NewYearWeekday(int year) {
  return DayOfWeekJD(1, NewYearJD(year));
}

// The latest year of the table with the calendar of year: leap or not, and 1 January on the
// same weekday. Every kind of year comes round within the table's last 40 years.
int RulesYearOf(int year) {
  for (int y = kZoneTableLastYear; y > kZoneTableLastYear - 40; --y) {
    if (IsLeapYear(y) == IsLeapYear(year) && NewYearWeekday(y) == NewYearWeekday(year)) return y;
  }
  return kZoneTableLastYear;
}

int64_t Seconds(double hours) {
  return std::llround(hours * 3600);
}

uint32_t ZoneNumber(int32_t zone) {
  return static_cast<uint32_t>(std::llabs(static_cast<long long>(zone)));
}

std::string IncorrectPointer(int32_t zone) {
  return "Incorrect DST pointer " + std::to_string(zone);
}

void KeepLocalMeanTime(TPlace& place) {
  place.ZoneHours = place.Lon / 15;
  place.DSTType = 0;
  place.DSTHours = 0;
}

void TakeAnswer(TPlace& place, const TZoneAnswer& answer) {
  if (answer.DSTType >= kDSTNoData) {
    KeepLocalMeanTime(place);
    return;
  }
  place.ZoneHours = answer.ZoneHours;
  place.DSTType = answer.DSTType;
  place.DSTHours = DSTHours[answer.DSTType];
}

// Blowfish spends far longer on its key schedule than on a walk: the schedule of the last
// key is kept for the next table (the key, not the pass phrase, identifies it).
std::shared_ptr<const TZoneCipher> CipherOf(const std::string& passPhrase) {
  static std::mutex mutex;
  static std::array<uint8_t, kZoneCipherKeySize> lastKey{};
  static std::shared_ptr<const TZoneCipher> last;
  const auto key = ZoneTableKey(passPhrase);
  const std::lock_guard lock(mutex);
  if (!last || key != lastKey) {
    last = std::make_shared<const TZoneCipher>(key);
    lastKey = key;
  }
  return last;
}

}  // namespace

double ClockOffsetHours(const TZoneAnswer& answer, double lon) {
  if (answer.DSTType >= kDSTNoData) return lon / 15;
  return answer.ZoneHours + DSTHours[answer.DSTType];
}

std::string ZoneIndexFileName(const std::string& tableFile) {
  const QFileInfo info(ToQt(tableFile));
  return (info.dir().filePath(info.completeBaseName() + QStringLiteral(".idx"))).toStdString();
}

std::string TZoneTable::FormatError(const std::string& problem) const {
  return "Invalid file format: " + file_ + ": " + problem;
}

std::string TZoneTable::Open(const std::string& file, const std::string* passPhrase) {
  file_ = file;
  recordCount_ = 0;
  index_.clear();
  table_.reset();
  cipher_.reset();
  chunk_.clear();
  chunkStart_ = 0;

  auto table = std::make_unique<QFile>(ToQt(file));
  if (!table->exists()) return NotFound(file);
  if (!table->open(QIODevice::ReadOnly)) {
    return "Cannot read " + file + ": " + table->errorString().toStdString();
  }
  const qint64 size = table->size();
  // Whole blocks only: the cipher works on 8-byte blocks, and a record is one block.
  if (size % static_cast<qint64>(kDSTRecordSize) != 0) {
    return FormatError(std::to_string(size) + " bytes are not a whole number of 8-byte records");
  }
  if (size == 0) return FormatError("the table holds no records");
  if (static_cast<uint64_t>(size) / kDSTRecordSize >
      std::numeric_limits<uint16_t>::max() + uint64_t{1}) {
    return FormatError("more records than a 16-bit index can reach");
  }
  recordCount_ = static_cast<uint32_t>(size / static_cast<qint64>(kDSTRecordSize));

  const std::string indexFile = ZoneIndexFileName(file);
  QFile idx(ToQt(indexFile));
  if (!idx.exists()) return NotFound(indexFile);
  if (!idx.open(QIODevice::ReadOnly)) {
    return "Cannot read " + indexFile + ": " + idx.errorString().toStdString();
  }
  const QByteArray entries = idx.readAll();
  if (entries.size() % 2 != 0 || entries.isEmpty()) {
    return "Invalid file format: " + indexFile + ": " + std::to_string(entries.size()) +
           " bytes are not a whole number of 16-bit entries";
  }
  index_.resize(static_cast<size_t>(entries.size() / 2));
  for (size_t i = 0; i < index_.size(); ++i) {
    const auto lo = static_cast<uint8_t>(entries[static_cast<qsizetype>(2 * i)]);
    const auto hi = static_cast<uint8_t>(entries[static_cast<qsizetype>(2 * i + 1)]);
    index_[i] = static_cast<uint16_t>(lo | (hi << 8));
    if (index_[i] >= recordCount_) {
      const std::string problem = "entry " + std::to_string(i + 1) + " points at record " +
                                  std::to_string(index_[i]) + " of " + std::to_string(recordCount_);
      index_.clear();
      return "Invalid file format: " + indexFile + ": " + problem;
    }
  }
  if (passPhrase != nullptr) {
    cipher_ = CipherOf(*passPhrase);
    if (!cipher_->Problem().empty()) return "Cannot read " + file + ": " + cipher_->Problem();
  }
  table_ = std::move(table);
  return {};
}

std::string TZoneTable::ReadRecord(uint32_t index, TDSTRecord& record) {
  if (index >= recordCount_) {
    return FormatError("record " + std::to_string(index) + " lies past the end of the table");
  }
  if (!table_) return "Cannot read " + file_ + ": the table is not open";
  // Records are read as the walk needs them, a run of them at a time; one record is one
  // cipher block, deciphered alone.
  if (index < chunkStart_ || index - chunkStart_ >= chunk_.size() / kDSTRecordSize) {
    const uint32_t count = std::min(kRecordsPerRead, recordCount_ - index);
    chunk_.resize(size_t{count} * kDSTRecordSize);
    const qint64 at = static_cast<qint64>(index) * static_cast<qint64>(kDSTRecordSize);
    if (!table_->seek(at) ||
        table_->read(reinterpret_cast<char*>(chunk_.data()), static_cast<qint64>(chunk_.size())) !=
            static_cast<qint64>(chunk_.size())) {
      chunk_.clear();
      return "Cannot read " + file_ + ": record " + std::to_string(index) + ": " +
             table_->errorString().toStdString();
    }
    chunkStart_ = index;
  }
  std::array<uint8_t, kDSTRecordSize> block;
  std::memcpy(block.data(), chunk_.data() + size_t{index - chunkStart_} * kDSTRecordSize,
              kDSTRecordSize);
  if (cipher_) cipher_->Decipher(block);
  std::memcpy(&record, block.data(), kDSTRecordSize);
  const std::string problem = CheckDSTRecord(record);
  if (!problem.empty()) return FormatError("record " + std::to_string(index) + ": " + problem);
  return {};
}

// Reads record `index`; a link record is followed to the record it names, which is read in
// its place (and index moves there). Every record read counts one step, so that links that
// form a loop end once the walk has read as many records as the table holds.
std::string TZoneTable::ReadFollowingLinks(uint32_t& index, TDSTRecord& record, uint32_t& steps) {
  for (;;) {
    std::string error = ReadRecord(index, record);
    if (!error.empty()) return error;
    if (++steps > recordCount_) return FormatError("the chain does not end");
    if (!IsLinkRecord(record)) return {};
    index = LinkTarget(record);
  }
}

std::string TZoneTable::Lookup(int32_t zone, double jd, TZoneTimeScale scale, TZoneAnswer& answer) {
  answer = TZoneAnswer{};
  const uint32_t z = ZoneNumber(zone);
  if (z == 0 || z > index_.size()) return IncorrectPointer(zone);
  if (!InTableYears(jd)) return {};
  int rulesYear = 0;
  if (const int year = YearOfJD(jd); year > kZoneTableLastYear) {
    rulesYear = RulesYearOf(year);
    jd -= NewYearJD(year) - NewYearJD(rulesYear);  // whole days: the same date and time
  }

  const int64_t t = JDSeconds(jd);
  uint32_t at = index_[z - 1];
  uint32_t steps = 0;
  TDSTRecord record{};
  std::string error = ReadFollowingLinks(at, record, steps);
  if (!error.empty()) return error;

  std::optional<TDSTRecord> remembered;
  for (;;) {
    int64_t moment = MomentSeconds(record);
    if (scale == tsUniversal) {
      // The instant of the change: the record's local moment was written as the earlier of
      // the two wall-clock readings, in the smaller of the offsets before and after.
      const int before = remembered ? TotalMinutes(*remembered) : TotalMinutes(record);
      moment -= int64_t{std::min(before, TotalMinutes(record))} * 60;
    }
    if (t <= moment) break;
    remembered = record;
    if (IsChainEnd(record)) break;
    ++at;
    error = ReadFollowingLinks(at, record, steps);
    if (!error.empty()) return error;
  }
  if (remembered && remembered->DSTType < kDSTNoData) {
    answer.DSTType = remembered->DSTType;
    answer.ZoneHours = DecodeZoneHours(remembered->ZoneHoursCode, remembered->ZoneMinutesCode);
  }
  answer.RulesYear = rulesYear;
  return {};
}

std::string ResolveLocalMoment(TZoneTable& table, int32_t zone, double lon, double localJD,
                               TLocalMoment& moment) {
  moment = TLocalMoment{};
  // The answers a day either side: a clock is put forward or back at most once in two days,
  // and no zone is more than 14 hours from UT, so these are the answers before and after
  // any change the reading may meet.
  TZoneAnswer before;
  TZoneAnswer after;
  if (std::string err = table.Lookup(zone, localJD - 1, tsUniversal, before); !err.empty()) {
    return err;
  }
  if (std::string err = table.Lookup(zone, localJD + 1, tsUniversal, after); !err.empty()) {
    return err;
  }
  // A reading under an answer is one the clock showed when the moment in UT it gives has that
  // offset itself.
  struct TCandidate {
    TZoneAnswer Answer;
    double UT = 0;
    bool Shown = false;
  };
  const auto candidate = [&](const TZoneAnswer& guess, TCandidate& c) {
    const double offset = ClockOffsetHours(guess, lon);
    c.UT = localJD - offset / 24;
    std::string err = table.Lookup(zone, c.UT + kJustAfter, tsUniversal, c.Answer);
    c.Shown = err.empty() && Seconds(ClockOffsetHours(c.Answer, lon)) == Seconds(offset);
    return err;
  };
  TCandidate first;
  TCandidate second;
  if (std::string err = candidate(before, first); !err.empty()) return err;
  if (std::string err = candidate(after, second); !err.empty()) return err;
  const auto take = [&](const TCandidate& c) {
    moment.Taken = c.Answer;
    moment.UT = c.UT;
    moment.LocalJD = localJD;
  };
  if (first.Shown && second.Shown && JDSeconds(first.UT) != JDSeconds(second.UT)) {
    const bool firstEarlier = first.UT < second.UT;
    take(firstEarlier ? second : first);
    moment.Reading = crRepeated;
    moment.Other = (firstEarlier ? first : second).Answer;
    moment.OtherUT = (firstEarlier ? first : second).UT;
    return {};
  }
  if (second.Shown || first.Shown) {
    take(second.Shown ? second : first);
    return {};
  }
  const double offsetBefore = ClockOffsetHours(before, lon);
  const double offsetAfter = ClockOffsetHours(after, lon);
  if (Seconds(offsetAfter) > Seconds(offsetBefore)) {
    // Put forward over the reading: the moment at the offset before the change, which the
    // clock, put forward, shows later by the gap.
    moment.Reading = crSkipped;
    moment.UT = localJD - offsetBefore / 24;
    if (std::string err = table.Lookup(zone, moment.UT + kJustAfter, tsUniversal, moment.Taken);
        !err.empty()) {
      return err;
    }
    moment.LocalJD = moment.UT + ClockOffsetHours(moment.Taken, lon) / 24;
    moment.Other = before;
    moment.OtherUT = moment.UT;
    moment.GapHours = ClockOffsetHours(moment.Taken, lon) - offsetBefore;
    return {};
  }
  // Two changes within the two days: the reading of the lookup in local time.
  TZoneAnswer local;
  if (std::string err = table.Lookup(zone, localJD, tsLocal, local); !err.empty()) return err;
  moment.Taken = local;
  moment.UT = localJD - ClockOffsetHours(local, lon) / 24;
  moment.LocalJD = localJD;
  return {};
}

double ReadTimeZoneDat(const std::string& file, int32_t zone, uint8_t& dstType, double jd,
                       TZoneTimeScale scale, std::string& error) {
  TZoneAnswer answer;
  TZoneTable table;
  error = table.Open(file, nullptr);
  if (error.empty()) error = table.Lookup(zone, jd, scale, answer);
  if (!error.empty()) answer = TZoneAnswer{};
  dstType = answer.DSTType;
  return answer.ZoneHours;
}

std::string CalcZoneDST(TPlace& place, TZoneTimeScale scale) {
  std::string error;
  TZoneAnswer answer;
  answer.ZoneHours = ReadTimeZoneDat(SysDir + "timezone.dat", place.ZoneNo, answer.DSTType,
                                     place.JD, scale, error);
  TakeAnswer(place, answer);
  return error;
}

std::string ReadDST(const std::string& file, const std::string& passPhrase, TPlace& place,
                    TZoneTimeScale scale) {
  if (place.ZoneNo == 0) return IncorrectPointer(0);
  if (!QFileInfo::exists(ToQt(file))) return NotFound(file);
  TZoneAnswer answer;
  if (InTableYears(place.JD)) {
    TZoneTable table;
    std::string error = table.Open(file, &passPhrase);
    if (error.empty()) error = table.Lookup(place.ZoneNo, place.JD, scale, answer);
    if (!error.empty()) return error;
  }
  TakeAnswer(place, answer);
  return {};
}

}  // namespace kes

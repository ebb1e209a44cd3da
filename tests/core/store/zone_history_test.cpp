// Lookups in the time-zone history tables, on small tables built record by record, in the
// plain and the enciphered form; the cipher against published test vectors.
#include "core/store/zone_history.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <array>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/model/base/errors.h"
#include "core/model/state/folders.h"
#include "core/store/zone_cipher.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

using kes::test::WriteAll;

// A record at a local date and time (years from 1850) with its codes.
TDSTRecord At(int year, int month, int day, int hour, int minute, uint8_t hoursCode,
              uint8_t minutesCode, uint8_t type) {
  return {static_cast<uint8_t>(year - kZoneTableBaseYear),
          static_cast<uint8_t>(month),
          static_cast<uint8_t>(day),
          static_cast<uint8_t>(hour),
          static_cast<uint8_t>(minute),
          hoursCode,
          minutesCode,
          type};
}

TDSTRecord End(uint8_t hoursCode, uint8_t minutesCode, uint8_t type) {
  return {255, 12, 31, 23, 59, hoursCode, minutesCode, type};
}

TDSTRecord Link(uint16_t target) {
  return {static_cast<uint8_t>(target & 0xFF), static_cast<uint8_t>(target >> 8), 0, 0, 0, 0, 0, 0};
}

std::string Bytes(const std::vector<TDSTRecord>& records) {
  return std::string(reinterpret_cast<const char*>(records.data()),
                     records.size() * kDSTRecordSize);
}

std::string Index(const std::vector<uint16_t>& entries) {
  std::string out;
  for (uint16_t e : entries) {
    out += static_cast<char>(e & 0xFF);
    out += static_cast<char>(e >> 8);
  }
  return out;
}

// The whole blocks enciphered, a broken last block as it is.
std::string Enciphered(std::string bytes, const std::string& passPhrase) {
  const size_t whole = bytes.size() / kZoneCipherBlockSize * kZoneCipherBlockSize;
  TZoneCipher(passPhrase).Encipher({reinterpret_cast<uint8_t*>(bytes.data()), whole});
  return bytes;
}

// Zone 1: a New York-like chain with United States rules of 2024 and 2025. Zone 2: an
// Indian-like chain whose war time lies behind a link record; the record the link skips
// must never be read.
std::vector<TDSTRecord> SampleRecords() {
  return {
      At(1883, 11, 18, 12, 0, 105, 0, 0),  // 0
      At(2024, 3, 10, 2, 0, 105, 0, 1),    // 1
      At(2024, 11, 3, 1, 0, 105, 0, 0),    // 2
      At(2025, 3, 9, 2, 0, 105, 0, 1),     // 3
      End(105, 0, 1),                      // 4
      At(1900, 1, 1, 0, 0, 95, 30, 0),     // 5: zone 2 begins
      Link(8),                             // 6
      At(1920, 1, 1, 0, 0, 80, 0, 0),      // 7: skipped by the link
      At(1942, 9, 1, 0, 0, 95, 30, 2),     // 8
      At(1945, 10, 15, 0, 0, 95, 30, 0),   // 9
      End(95, 30, 0),                      // 10
  };
}
const std::vector<uint16_t> kSampleIndex = {0, 5};

double Local(int year, int month, int day, int hour, int minute, int second = 0) {
  return JulDay(day, month, year, hour + minute / 60.0 + second / 3600.0);
}

class ZoneHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    dir_ = tmp_.path().toStdString() + "/";
    Write(SampleRecords(), kSampleIndex);
  }

  void Write(const std::vector<TDSTRecord>& records, const std::vector<uint16_t>& index) {
    WriteTables(Bytes(records), Index(index));
  }
  void WriteTables(const std::string& plain, const std::string& index) {
    WriteAll(Plain(), plain);
    WriteAll(dir_ + "timezone.idx", index);
    WriteAll(Bsh(), Enciphered(plain, std::string(kTimeZonePassPhraseDefault)));
  }

  std::string Plain() const { return dir_ + "timezone.dat"; }
  std::string Bsh() const { return dir_ + "timezone.bsh"; }

  // The answer of the plain table, with the error text checked empty.
  TZoneAnswer Lookup(int32_t zone, double jd, TZoneTimeScale scale = tsLocal) {
    TZoneTable table;
    EXPECT_EQ(table.Open(Plain(), nullptr), "");
    TZoneAnswer answer;
    EXPECT_EQ(table.Lookup(zone, jd, scale, answer), "");
    return answer;
  }
  std::string LookupError(int32_t zone, double jd) {
    TZoneTable table;
    std::string error = table.Open(Plain(), nullptr);
    if (!error.empty()) return error;
    TZoneAnswer answer;
    return table.Lookup(zone, jd, tsLocal, answer);
  }

  QTemporaryDir tmp_;
  std::string dir_;
};

struct TLookupCase {
  const char* name;
  int32_t zone;
  double jd;
  TZoneTimeScale scale;
  uint8_t type;
  double zoneHours;
};

TEST_F(ZoneHistory, WalksTheChainInLocalTime) {
  const TLookupCase cases[] = {
      {"before the first record", 1, Local(1883, 11, 18, 11, 59), tsLocal, kDSTNoData, 0},
      {"at the first record's moment", 1, Local(1883, 11, 18, 12, 0), tsLocal, kDSTNoData, 0},
      {"a second after it", 1, Local(1883, 11, 18, 12, 0, 1), tsLocal, 0, -5},
      {"summer 2024", 1, Local(2024, 7, 1, 12, 0), tsLocal, 1, -5},
      {"exactly at the autumn change: the record before", 1, Local(2024, 11, 3, 1, 0), tsLocal, 1,
       -5},
      {"the repeated hour: its second, standard occurrence", 1, Local(2024, 11, 3, 1, 30), tsLocal,
       0, -5},
      {"the skipped hour takes the new offset", 1, Local(2025, 3, 9, 2, 30), tsLocal, 1, -5},
      {"2025 and later have data", 1, Local(2025, 7, 4, 12, 0), tsLocal, 1, -5},
      {"the last year of the table", 1, Local(2105, 12, 31, 23, 59, 30), tsLocal, 1, -5},
      {"after the table: the rules of its last years", 1, Local(2106, 1, 1, 0, 0, 1), tsLocal, 1,
       -5},
      {"before the table's years", 1, Local(1849, 12, 31, 23, 0), tsLocal, kDSTNoData, 0},
      {"east with minutes", 2, Local(1930, 6, 1, 0, 0), tsLocal, 0, 5.5},
      {"the record behind the link", 2, Local(1943, 6, 1, 0, 0), tsLocal, 2, 5.5},
      {"after the link's chain goes on", 2, Local(1950, 6, 1, 0, 0), tsLocal, 0, 5.5},
      {"the sign of the zone number is ignored", -2, Local(1943, 6, 1, 0, 0), tsLocal, 2, 5.5},
  };
  for (const TLookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TZoneAnswer a = Lookup(c.zone, c.jd, c.scale);
    EXPECT_EQ(a.DSTType, c.type);
    EXPECT_DOUBLE_EQ(a.ZoneHours, c.zoneHours);
  }
}

// In universal time a record's instant is its local moment less the smaller of the total
// offsets before and after it: the changes of 2024 fell at 07:00 and 06:00 UT.
TEST_F(ZoneHistory, WalksTheChainInUniversalTime) {
  const TLookupCase cases[] = {
      {"before the first change", 1, Local(1883, 11, 18, 16, 59), tsUniversal, kDSTNoData, 0},
      {"after the first change", 1, Local(1883, 11, 18, 17, 1), tsUniversal, 0, -5},
      {"a minute before spring", 1, Local(2024, 3, 10, 6, 59), tsUniversal, 0, -5},
      {"at spring's instant: the record before", 1, Local(2024, 3, 10, 7, 0), tsUniversal, 0, -5},
      {"a minute after spring", 1, Local(2024, 3, 10, 7, 1), tsUniversal, 1, -5},
      {"a minute before autumn", 1, Local(2024, 11, 3, 5, 59), tsUniversal, 1, -5},
      {"a minute after autumn", 1, Local(2024, 11, 3, 6, 1), tsUniversal, 0, -5},
      // Local time would read 01:30 twice that night; universal time is never ambiguous.
      {"01:30 EDT", 1, Local(2024, 11, 3, 5, 30), tsUniversal, 1, -5},
      {"01:30 EST", 1, Local(2024, 11, 3, 6, 30), tsUniversal, 0, -5},
  };
  for (const TLookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TZoneAnswer a = Lookup(c.zone, c.jd, c.scale);
    EXPECT_EQ(a.DSTType, c.type);
    EXPECT_DOUBLE_EQ(a.ZoneHours, c.zoneHours);
  }
}

TEST_F(ZoneHistory, DamagedTablesGiveAnErrorAndNeverReadOutsideTheFile) {
  const double summer = Local(2024, 7, 1, 12, 0);
  const std::string all = Bytes(SampleRecords());
  const std::string index = Index(kSampleIndex);
  struct TCase {
    const char* name;
    std::string table;
    std::string index;
    int32_t zone;
    double jd;
    std::string error;  // its beginning
  };
  std::vector<TDSTRecord> linkOutside = SampleRecords();
  linkOutside[6] = Link(500);
  std::vector<TDSTRecord> linkLoop = SampleRecords();
  linkLoop[6] = Link(6);
  std::vector<TDSTRecord> badMonth = SampleRecords();
  badMonth[2].Month = 13;
  // 101:40 east, which the writer cannot write: never an offset read out of range.
  std::vector<TDSTRecord> farEast = SampleRecords();
  farEast[1].ZoneHoursCode = 0;
  farEast[1].ZoneMinutesCode = 100;
  std::vector<TDSTRecord> noEnd = SampleRecords();
  noEnd.resize(4);  // zone 1 only, its closing record cut off
  const TCase cases[] = {
      {"truncated table", all.substr(0, all.size() - 3), index, 1, summer,
       "Invalid file format: " + Plain() + ": 85 bytes are not a whole number of 8-byte records"},
      {"empty table", "", index, 1, summer,
       "Invalid file format: " + Plain() + ": the table holds no records"},
      {"link record outside the file", Bytes(linkOutside), index, 2, Local(1943, 6, 1, 0, 0),
       "Invalid file format: " + Plain() + ": record 500 lies past the end of the table"},
      {"links in a loop", Bytes(linkLoop), index, 2, Local(1943, 6, 1, 0, 0),
       "Invalid file format: " + Plain() + ": the chain does not end"},
      {"a record with month 13", Bytes(badMonth), index, 1, Local(2024, 12, 1, 0, 0),
       "Invalid file format: " + Plain() + ": record 2: month 13"},
      {"a zone offset beyond 99 hours", Bytes(farEast), index, 1, summer,
       "Invalid file format: " + Plain() + ": record 1: zone hours code 0"},
      {"a chain running off the end", Bytes(noEnd), Index({0}), 1, Local(2030, 1, 1, 0, 0),
       "Invalid file format: " + Plain() + ": record 4 lies past the end of the table"},
      {"zone number above the index", all, index, 3, summer, "Incorrect DST pointer 3"},
      {"negative zone number above the index", all, index, -3, summer, "Incorrect DST pointer -3"},
      {"zone number 0", all, index, 0, summer, "Incorrect DST pointer 0"},
      {"index entry outside the table", all, Index({0, 11}), 1, summer,
       "Invalid file format: " + dir_ + "timezone.idx: entry 2 points at record 11 of 11"},
      {"index of an odd length", all, index.substr(0, 3), 1, summer,
       "Invalid file format: " + dir_ + "timezone.idx: 3 bytes"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTables(c.table, c.index);
    EXPECT_EQ(LookupError(c.zone, c.jd).substr(0, c.error.size()), c.error);
  }
}

TEST_F(ZoneHistory, MissingFilesAreNamed) {
  TZoneTable table;
  EXPECT_EQ(table.Open(dir_ + "none.dat", nullptr), "File " + dir_ + "none.dat not found");
  std::filesystem::remove(dir_ + "timezone.idx");
  EXPECT_EQ(table.Open(Plain(), nullptr), "File " + dir_ + "timezone.idx not found");
}

TEST_F(ZoneHistory, ReadTimeZoneDatAnswersNoDataAsTypeFour) {
  std::string error;
  uint8_t type = 77;
  EXPECT_DOUBLE_EQ(ReadTimeZoneDat(Plain(), 1, type, Local(2025, 7, 4, 12, 0), tsLocal, error), -5);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(error, "");
  EXPECT_DOUBLE_EQ(ReadTimeZoneDat(Plain(), 1, type, Local(1880, 1, 1, 0, 0), tsLocal, error), 0);
  EXPECT_EQ(type, kDSTNoData);
  EXPECT_EQ(error, "");
  // A missing file is no data too, never the 255 hours that no zone has.
  EXPECT_DOUBLE_EQ(
      ReadTimeZoneDat(dir_ + "none.dat", 1, type, Local(2025, 7, 4, 12, 0), tsLocal, error), 0);
  EXPECT_EQ(type, kDSTNoData);
  EXPECT_EQ(error, "File " + dir_ + "none.dat not found");
}

TEST_F(ZoneHistory, CalcZoneDSTKeepsLocalMeanTimeWhereTheTableHasNoData) {
  const std::string oldSysDir = SysDir;
  SysDir = dir_;
  struct TCase {
    const char* name;
    std::string sysDir;
    double jd;
    double zoneHours;
    uint8_t type;
    double dstHours;
    std::string error;
  } const cases[] = {
      {"summer of 2025", dir_, Local(2025, 7, 4, 12, 0), -5, 1, 1, ""},
      {"winter", dir_, Local(2025, 1, 4, 12, 0), -5, 0, 0, ""},
      {"before the zone's first record", dir_, Local(1880, 1, 1, 0, 0), -74.0 / 15, 0, 0, ""},
      {"before 1850", dir_, Local(1800, 1, 1, 0, 0), -74.0 / 15, 0, 0, ""},
      {"no table", dir_ + "missing/", Local(2025, 7, 4, 12, 0), -74.0 / 15, 0, 0,
       "File " + dir_ + "missing/timezone.dat not found"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SysDir = c.sysDir;
    TPlace place;
    place.Lon = -74;
    place.ZoneNo = 1;
    place.JD = c.jd;
    place.ZoneHours = 255;
    place.DSTType = 9;
    EXPECT_EQ(CalcZoneDST(place, tsLocal), c.error);
    EXPECT_DOUBLE_EQ(place.ZoneHours, c.zoneHours);
    EXPECT_EQ(place.DSTType, c.type);
    EXPECT_DOUBLE_EQ(place.DSTHours, c.dstHours);
  }
  SysDir = oldSysDir;
}

TEST_F(ZoneHistory, TheEncipheredTableAnswersAsThePlainOne) {
  const std::string phrase(kTimeZonePassPhraseDefault);
  TZoneTable plain;
  TZoneTable bsh;
  ASSERT_EQ(plain.Open(Plain(), nullptr), "");
  ASSERT_EQ(bsh.Open(Bsh(), &phrase), "");
  for (int32_t zone : {1, 2}) {
    for (int year = 1849; year <= 2106; year += 3) {
      for (TZoneTimeScale scale : {tsLocal, tsUniversal}) {
        const double jd = Local(year, 1 + year % 12, 1 + year % 28, year % 24, 0);
        TZoneAnswer a;
        TZoneAnswer b;
        ASSERT_EQ(plain.Lookup(zone, jd, scale, a), "");
        ASSERT_EQ(bsh.Lookup(zone, jd, scale, b), "");
        EXPECT_EQ(a.DSTType, b.DSTType) << zone << " " << year;
        EXPECT_EQ(a.ZoneHours, b.ZoneHours) << zone << " " << year;
      }
    }
  }
  // The same bytes unenciphered are not the table.
  TZoneTable wrong;
  ASSERT_EQ(wrong.Open(Bsh(), nullptr), "");
  TZoneAnswer a;
  EXPECT_NE(wrong.Lookup(1, Local(2024, 7, 1, 12, 0), tsLocal, a), "");
}

TEST_F(ZoneHistory, ReadDSTFillsThePlaceOrSaysWhyNot) {
  const std::string phrase(kTimeZonePassPhraseDefault);
  TPlace before;
  before.Name = "New York";
  before.Lon = -74;
  before.ZoneNo = 1;
  before.ZoneHours = 3;
  before.DSTHours = 2;
  before.DSTType = 3;

  TPlace place = before;
  place.JD = Local(2025, 7, 4, 12, 0);
  EXPECT_EQ(ReadDST(Bsh(), phrase, place, tsLocal), "");
  EXPECT_DOUBLE_EQ(place.ZoneHours, -5);
  EXPECT_EQ(place.DSTType, 1);
  EXPECT_DOUBLE_EQ(place.DSTHours, 1);

  place = before;
  place.JD = Local(1900, 1, 1, 0, 0);
  place.ZoneNo = -12;  // sign ignored: zone 12 is outside this index
  EXPECT_EQ(ReadDST(Bsh(), phrase, place, tsLocal), "Incorrect DST pointer -12");

  place = before;
  place.JD = Local(1849, 6, 1, 0, 0);
  EXPECT_EQ(ReadDST(Bsh(), phrase, place, tsLocal), "");
  EXPECT_DOUBLE_EQ(place.ZoneHours, -74.0 / 15) << "before the table: local mean time";
  EXPECT_EQ(place.DSTType, 0);
  EXPECT_DOUBLE_EQ(place.DSTHours, 0);
  place = before;
  place.JD = Local(2106, 6, 1, 0, 0);
  EXPECT_EQ(ReadDST(Bsh(), phrase, place, tsLocal), "");
  EXPECT_DOUBLE_EQ(place.ZoneHours, -5) << "after the table: its last rules";
  EXPECT_EQ(place.DSTType, 1);

  struct TCase {
    const char* name;
    int32_t zone;
    std::string file;
    std::string phrase;
    std::string error;
  } const failures[] = {
      {"zone number 0", 0, Bsh(), phrase, "Incorrect DST pointer 0"},
      {"no file", 1, dir_ + "none.bsh", phrase, "File " + dir_ + "none.bsh not found"},
      {"another pass phrase", 1, Bsh(), "another phrase", "Invalid file format: " + Bsh()},
  };
  for (const TCase& c : failures) {
    SCOPED_TRACE(c.name);
    place = before;
    place.ZoneNo = c.zone;
    place.JD = Local(2024, 7, 1, 12, 0);
    const TPlace asGiven = place;
    EXPECT_EQ(ReadDST(c.file, c.phrase, place, tsLocal).substr(0, c.error.size()), c.error);
    EXPECT_EQ(place, asGiven) << "the place is left as it was";
  }
  place = before;
  place.JD = Local(2024, 7, 1, 12, 0);
  EXPECT_EQ(ReadDST(Bsh(), phrase, place, tsLocal), "") << "the right key again";
  EXPECT_EQ(place.DSTType, 1);
}

// A chain far longer than any real one (a change every month for 75 years) is read through
// to its end, in both forms.
TEST_F(ZoneHistory, LongChainsAreReadToTheirEnd) {
  std::vector<TDSTRecord> records;
  for (int m = 0; m < 900; ++m) {
    records.push_back(At(1900 + m / 12, 1 + m % 12, 1, 0, 0, 105, 0, m % 2 ? 1 : 0));
  }
  records.push_back(End(105, 0, 1));
  Write(records, {0});
  const std::string phrase(kTimeZonePassPhraseDefault);
  TZoneTable plain;
  TZoneTable bsh;
  ASSERT_EQ(plain.Open(Plain(), nullptr), "");
  ASSERT_EQ(bsh.Open(Bsh(), &phrase), "");
  for (const auto& [name, jd, type] : {std::tuple{"early", Local(1900, 2, 15, 0, 0), 1},
                                       std::tuple{"late", Local(1974, 11, 15, 0, 0), 0},
                                       std::tuple{"last", Local(1974, 12, 15, 0, 0), 1},
                                       std::tuple{"after", Local(2000, 1, 1, 0, 0), 1},
                                       std::tuple{"early again", Local(1900, 3, 15, 0, 0), 0}}) {
    SCOPED_TRACE(name);
    for (TZoneTable* table : {&plain, &bsh}) {
      TZoneAnswer a;
      ASSERT_EQ(table->Lookup(1, jd, tsLocal, a), "");
      EXPECT_EQ(a.DSTType, type);
      EXPECT_DOUBLE_EQ(a.ZoneHours, -5);
    }
  }
}

std::string Hex(std::span<const uint8_t> bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// A clock reading resolved against the chain: read once, skipped when the clocks were put
// forward over it (taken as the clock would read had it not been put forward), read twice
// when they were put back (the second reading taken, the first offered); before the zone's
// first record the place's local mean time.
TEST_F(ZoneHistory, ClockReadingsAreResolvedOnceSkippedOrRepeated) {
  struct TCase {
    const char* name;
    double local;
    TClockReading reading;
    double ut;       // the moment taken
    double shown;    // the clock's reading of it
    uint8_t type;    // of the answer taken
    double otherUT;  // crRepeated: the first reading; crSkipped: the same moment
    double gapHours;
  } const cases[] = {
      {"summer", Local(2024, 7, 1, 12, 0), crSingle, Local(2024, 7, 1, 16, 0),
       Local(2024, 7, 1, 12, 0), 1, 0, 0},
      {"the hour put back is read twice", Local(2024, 11, 3, 1, 30), crRepeated,
       Local(2024, 11, 3, 6, 30), Local(2024, 11, 3, 1, 30), 0, Local(2024, 11, 3, 5, 30), 0},
      {"the hour put forward over", Local(2025, 3, 9, 2, 30), crSkipped, Local(2025, 3, 9, 7, 30),
       Local(2025, 3, 9, 3, 30), 1, Local(2025, 3, 9, 7, 30), 1},
      {"just after the gap", Local(2025, 3, 9, 3, 0), crSingle, Local(2025, 3, 9, 7, 0),
       Local(2025, 3, 9, 3, 0), 1, 0, 0},
      {"before the first record: local mean time", Local(1883, 11, 17, 12, 0), crSingle,
       Local(1883, 11, 17, 16, 56), Local(1883, 11, 17, 12, 0), kDSTNoData, 0, 0},
  };
  TZoneTable table;
  ASSERT_EQ(table.Open(Plain(), nullptr), "");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TLocalMoment m;
    ASSERT_EQ(ResolveLocalMoment(table, 1, -74, c.local, m), "");
    EXPECT_EQ(m.Reading, c.reading);
    EXPECT_NEAR(m.UT, c.ut, 1e-9);
    EXPECT_NEAR(m.LocalJD, c.shown, 1e-9);
    EXPECT_EQ(m.Taken.DSTType, c.type);
    if (c.reading != crSingle) {
      EXPECT_NEAR(m.OtherUT, c.otherUT, 1e-9);
    }
    EXPECT_DOUBLE_EQ(m.GapHours, c.gapHours);
  }
  TLocalMoment m;
  EXPECT_EQ(ResolveLocalMoment(table, 9, -74, Local(2024, 7, 1, 12, 0), m),
            "Incorrect DST pointer 9");
}

// The tables of the base folder made from the system's IANA data, read as a birth moment is
// entered, against Qt's reading of the same data: clocks put forward and back, zones that
// moved by a quarter of an hour or a whole day, both hemispheres, and the years after the
// table, whose rules carry on those of its last years.
TEST(ZoneHistoryOfTheBaseFolder, ClockReadingsAgreeWithTheIanaData) {
  const std::string phrase(kTimeZonePassPhraseDefault);
  TZoneTable table;
  ASSERT_EQ(table.Open((test::BaseDir() / "SYS" / "timezone.bsh").string(), &phrase), "");
  struct TCase {
    const char* iana;
    int32_t zone;  // of data/tz/zone-numbers.txt
    QDateTime local;
    TClockReading reading;
  };
  const auto at = [](int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
  };
  const TCase cases[] = {
      {"Europe/Paris", 371, at(1990, 12, 15, 8, 0), crSingle},
      {"Europe/Paris", 371, at(1990, 3, 25, 2, 30), crSkipped},
      {"Europe/Paris", 371, at(1990, 9, 30, 2, 30), crRepeated},
      {"Europe/London", 363, at(1941, 6, 15, 12, 0), crSingle},  // double summer time
      {"Asia/Kathmandu", 240, at(1985, 6, 1, 12, 0), crSingle},
      {"Asia/Kathmandu", 240, at(1986, 6, 1, 12, 0), crSingle},
      {"Pacific/Apia", 409, at(2011, 12, 30, 12, 0), crSkipped},  // a day left out
      {"Australia/Sydney", 306, at(2000, 1, 15, 12, 0), crSingle},
      {"America/Sao_Paulo", 175, at(2018, 2, 17, 23, 30), crRepeated},
      {"America/New_York", 68, at(2150, 7, 4, 12, 0), crSingle},
      {"America/New_York", 68, at(2150, 3, 8, 2, 30), crSkipped},
      {"America/New_York", 68, at(2150, 11, 1, 1, 30), crRepeated},
      {"Australia/Sydney", 306, at(2431, 1, 15, 12, 0), crSingle},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.iana) + " " + c.local.toString(Qt::ISODate).toStdString());
    const QTimeZone iana(QByteArray(c.iana));
    ASSERT_TRUE(iana.isValid());
    const QDate d = c.local.date();
    const QTime t = c.local.time();
    const double local = JulDay(d.day(), d.month(), d.year(), t.hour() + t.minute() / 60.0);
    TLocalMoment m;
    ASSERT_EQ(ResolveLocalMoment(table, c.zone, 0, local, m), "");
    EXPECT_EQ(m.Reading, c.reading);
    if (d.year() > kZoneTableLastYear) {
      // The rules of a year of the table with the same calendar.
      const QDate rules(m.Taken.RulesYear, 1, 1);
      EXPECT_GE(m.Taken.RulesYear, kZoneTableBaseYear);
      EXPECT_LE(m.Taken.RulesYear, kZoneTableLastYear);
      EXPECT_EQ(QDate::isLeapYear(m.Taken.RulesYear), QDate::isLeapYear(d.year()));
      EXPECT_EQ(rules.dayOfWeek(), QDate(d.year(), 1, 1).dayOfWeek());
    } else {
      EXPECT_EQ(m.Taken.RulesYear, 0);
    }
    // Qt's offset at the moment taken, and the clock's reading of it.
    const auto utc =
        QDateTime::fromSecsSinceEpoch(std::llround((m.UT - 2440587.5) * 86400), Qt::UTC);
    const int offset = iana.offsetFromUtc(utc);
    EXPECT_EQ(std::llround(ClockOffsetHours(m.Taken, 0) * 3600), offset);
    EXPECT_NEAR(m.LocalJD, m.UT + offset / 86400.0, 1e-6);
    if (c.reading == crSingle) {
      EXPECT_NEAR(m.LocalJD, local, 1e-9);
    } else if (c.reading == crRepeated) {
      const auto first =
          QDateTime::fromSecsSinceEpoch(std::llround((m.OtherUT - 2440587.5) * 86400), Qt::UTC);
      EXPECT_EQ(first.toTimeZone(iana).time(), t) << "the first reading is the same time";
      EXPECT_EQ(utc.toTimeZone(iana).time(), t) << "and so is the second";
      EXPECT_LT(m.OtherUT, m.UT);
    } else {
      EXPECT_GT(m.LocalJD, local) << "taken later, by the gap";
      EXPECT_EQ(iana.offsetFromUtc(utc.addSecs(-std::llround(m.GapHours * 3600) - 1)),
                offset - std::llround(m.GapHours * 3600))
          << "the offset before the gap";
    }
  }
}

TEST(ZoneCipher, KeyIsTheStartOfTheSha256OfThePassPhrase) {
  // FIPS 180-2, appendix B.1: SHA-256("abc") = ba7816bf8f01cfea414140de5dae2223b003...
  EXPECT_EQ(Hex(ZoneTableKey("abc")), "ba7816bf8f01cfea414140de5dae2223");
  // sha256sum of the table's pass phrase.
  EXPECT_EQ(Hex(ZoneTableKey(kTimeZonePassPhraseDefault)), "ce7708372559c6177f82795a8996101d");
}

TEST(ZoneCipher, BlowfishAgreesWithThePublishedVectors) {
  // Eric Young's Blowfish "set_key" test data, the 16-byte key.
  const std::array<uint8_t, 16> key = {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87,
                                       0x78, 0x69, 0x5A, 0x4B, 0x3C, 0x2D, 0x1E, 0x0F};
  std::array<uint8_t, 16> block = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10,
                                   0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
  const TZoneCipher cipher(key);
  ASSERT_EQ(cipher.Problem(), "");
  cipher.Encipher(block);
  // Code book mode: equal blocks give equal blocks.
  EXPECT_EQ(Hex(block), "93142887ee3be15c93142887ee3be15c");
  cipher.Decipher(block);
  EXPECT_EQ(Hex(block), "fedcba9876543210fedcba9876543210");

  std::array<uint8_t, 12> partial{};
  EXPECT_THROW(cipher.Encipher(partial), RangeError);
  EXPECT_THROW(cipher.Decipher(partial), RangeError);
}

}  // namespace
}  // namespace kes

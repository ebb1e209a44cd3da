// The generated time-zone history tables of the base folder, checked against the IANA
// database as Qt reads it (QTimeZone, an implementation independent of the generator's):
// every zone at the middle of every period and a minute either side of every change,
// 1850..2105, in universal and in local time, in both forms of the table; and known
// answers for the splits into zone offset and daylight-saving type, which Qt does not give
// as the database means them.
#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/model/names/zone_tables.h"
#include "core/store/zone_history.h"
#include "tests/support/test_paths.h"
#include "tools/zone_tables/civil_time.h"
#include "tools/zone_tables/zone_numbers.h"

namespace kes {
namespace {

using zones::SecondsFromCivil;

// Offsets are rounded to the minute in the table (Amsterdam's +0:19:32 is +0:20).
constexpr int kToleranceSeconds = 59;

// 1970-01-01 00:00 as a Julian day.
constexpr double kUnixEpochJD = 2440587.5;

int64_t FloorMinute(int64_t s) {
  return (s >= 0 ? s / 60 : -((-s + 59) / 60)) * 60;
}

double JDOfSeconds(int64_t seconds) {
  return kUnixEpochJD + static_cast<double>(seconds) / 86400.0;
}

std::string SysFile(const char* name) {
  return (test::BaseDir() / "SYS" / name).string();
}

zones::TZoneNumbers ZoneNumbers() {
  std::ifstream in(test::SourceDir() / "data/tz/zone-numbers.txt");
  std::ostringstream s;
  s << in.rdbuf();
  zones::TZoneNumbers n;
  EXPECT_EQ(zones::ParseZoneNumbers(s.str(), n), "");
  return n;
}

int NumberOf(const zones::TZoneNumbers& n, const std::string& name) {
  for (size_t i = 0; i < n.Names.size(); ++i) {
    if (n.Names[i] == name) return static_cast<int>(i + 1);
  }
  return 0;
}

class ZoneTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Qt and the generator both read the system's zoneinfo folder.
    unsetenv("TZDIR");
  }
  void SetUp() override {
    numbers_ = ZoneNumbers();
    ASSERT_EQ(plain_.Open(SysFile("timezone.dat"), nullptr), "");
    ASSERT_EQ(enciphered_.Open(SysFile("timezone.bsh"), &phrase_), "");
  }

  // The plain table's answer: total offset in seconds, or none. With bothForms, the
  // enciphered table must give the same.
  std::optional<int> Total(int zone, int64_t seconds, TZoneTimeScale scale,
                           bool bothForms = false) {
    TZoneAnswer a;
    const double jd = JDOfSeconds(seconds);
    EXPECT_EQ(plain_.Lookup(zone, jd, scale, a), "");
    if (bothForms) {
      TZoneAnswer b;
      EXPECT_EQ(enciphered_.Lookup(zone, jd, scale, b), "");
      EXPECT_EQ(a.DSTType, b.DSTType);
      EXPECT_EQ(a.ZoneHours, b.ZoneHours);
    }
    if (a.DSTType == kDSTNoData) return std::nullopt;
    return static_cast<int>(std::lround((a.ZoneHours + DSTHours[a.DSTType]) * 3600));
  }

  zones::TZoneNumbers numbers_;
  std::string phrase_{kTimeZonePassPhraseDefault};
  TZoneTable plain_;
  TZoneTable enciphered_;
};

TEST_F(ZoneTables, TheIndexCoversEveryNumberAndNewYorkIs68) {
  EXPECT_EQ(plain_.ZoneCount(), numbers_.Names.size());
  EXPECT_EQ(NumberOf(numbers_, "America/New_York"), 68);
  // The same record count and zone count in both forms.
  EXPECT_EQ(plain_.RecordCount(), enciphered_.RecordCount());
  EXPECT_EQ(plain_.ZoneCount(), enciphered_.ZoneCount());
}

// Known answers: the zone offset and type as the database's own lines split them.
TEST_F(ZoneTables, SplitsIntoZoneOffsetAndDaylightSavingType) {
  struct TCase {
    const char* name;
    const char* zone;
    int year, month, day;  // noon local time
    uint8_t type;
    double zoneHours;
  } const cases[] = {
      {"New York, summer 2025 (the tables once ended in 2024)", "America/New_York", 2025, 7, 4, 1,
       -5},
      {"New York in the year 2105", "America/New_York", 2105, 7, 4, 1, -5},
      {"New York, war time", "America/New_York", 1943, 6, 1, 2, -5},
      {"New York, peace time of 1945 is war time's type", "America/New_York", 1945, 9, 1, 2, -5},
      {"London, double summer time", "Europe/London", 1941, 6, 1, 3, 0},
      {"London, British Standard Time all year", "Europe/London", 1970, 1, 15, 0, 1},
      {"Dublin winter: GMT as standard, not a negative saving", "Europe/Dublin", 2024, 1, 15, 0, 0},
      {"Dublin summer", "Europe/Dublin", 2024, 7, 15, 1, 0},
      {"Casablanca: +01 with its Ramadan hour as the standard", "Africa/Casablanca", 2024, 1, 15, 1,
       0},
      {"Casablanca in Ramadan", "Africa/Casablanca", 2024, 3, 20, 0, 0},
      {"Moscow 1919: two hours over Moscow mean time", "Europe/Moscow", 1919, 6, 15, 3, 151.0 / 60},
      {"Troll: a saving of two hours", "Antarctica/Troll", 2024, 7, 1, 3, 0},
      {"Lord Howe: the half hour folded in", "Australia/Lord_Howe", 2024, 1, 15, 0, 11},
      {"Lord Howe in winter", "Australia/Lord_Howe", 2024, 7, 15, 0, 10.5},
      {"Amsterdam: east under one hour", "Europe/Amsterdam", 1930, 1, 15, 0, 20.0 / 60},
      {"Amsterdam summer time", "Europe/Amsterdam", 1930, 7, 15, 1, 20.0 / 60},
      {"Juneau before 1867 keeps its offset across the date line", "America/Juneau", 1860, 1, 1, 0,
       902.0 / 60},
      {"Juneau on local mean time after the purchase", "America/Juneau", 1880, 1, 1, kDSTNoData, 0},
      {"Lagos back on local mean time", "Africa/Lagos", 1910, 1, 1, kDSTNoData, 0},
      {"Kolkata", "Asia/Kolkata", 2000, 1, 1, 0, 5.5},
      {"Apia after it crossed the date line", "Pacific/Apia", 2012, 1, 15, 1, 13},
      {"before 1850", "Europe/Paris", 1849, 12, 31, kDSTNoData, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int zone = NumberOf(numbers_, c.zone);
    ASSERT_GT(zone, 0);
    std::string error;
    uint8_t type = 99;
    const double hours = ReadTimeZoneDat(SysFile("timezone.dat"), zone, type,
                                         JulDay(c.day, c.month, c.year, 12), tsLocal, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(type, c.type);
    EXPECT_NEAR(hours, c.zoneHours, 1e-12);
  }
}

struct TTally {
  int checks = 0;
  int changes = 0;
  std::vector<std::string> failures;
  void Fail(const std::string& what) {
    if (failures.size() < 30) {
      failures.push_back(what);
    } else {
      failures.back() = "... and more";
    }
  }
};

std::string Describe(const std::string& zone, const char* what, int64_t seconds,
                     std::optional<int> ours, int iana, const QString& abbreviation) {
  const zones::TCivilTime t = zones::CivilFromSeconds(seconds);
  char text[200];
  std::snprintf(text, sizeof text, "%s %s %04d-%02d-%02d %02d:%02d:%02d: ours %s, IANA %d %s",
                zone.c_str(), what, t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second,
                ours ? std::to_string(*ours).c_str() : "no data", iana,
                abbreviation.toStdString().c_str());
  return text;
}

// The changes of a zone as Qt enumerates them. Qt 6.4 stops at the end of the changes the
// zone file lists (2037) and reports an empty one there; the changes its TZ rule gives
// later are found again from the following day on.
std::vector<int64_t> IanaChanges(const QTimeZone& tz, int64_t first, int64_t last) {
  const int64_t resume = SecondsFromCivil({2038, 1, 20, 0, 0, 0});
  std::vector<int64_t> out;
  int64_t at = first;
  for (;;) {
    const QTimeZone::OffsetData t = tz.nextTransition(QDateTime::fromSecsSinceEpoch(at, Qt::UTC));
    const bool valid = t.atUtc.isValid() && t.atUtc.toSecsSinceEpoch() > at;
    if (!valid || t.atUtc.toSecsSinceEpoch() >= last) {
      if (at < resume) {
        at = resume;
        continue;
      }
      return out;
    }
    at = t.atUtc.toSecsSinceEpoch();
    out.push_back(at);
  }
}

// The changes the table holds for a zone: each record's universal time, read from the plain
// file's bytes.
std::vector<int64_t> TableChanges(const std::string& table, const std::string& index, int zone) {
  const auto u8 = [](char c) { return static_cast<uint8_t>(c); };
  size_t at = u8(index[2 * (zone - 1)]) | (u8(index[2 * (zone - 1) + 1]) << 8);
  std::vector<int64_t> out;
  std::optional<int> before;
  for (; at * kDSTRecordSize < table.size(); ++at) {
    TDSTRecord r;
    std::memcpy(&r, table.data() + at * kDSTRecordSize, kDSTRecordSize);
    if (IsChainEnd(r)) break;
    const int total = DecodeZoneMinutes(r.ZoneHoursCode, r.ZoneMinutesCode) +
                      (r.DSTType < kDSTNoData ? static_cast<int>(DSTHours[r.DSTType]) * 60 : 0);
    const int64_t local =
        SecondsFromCivil({kZoneTableBaseYear + r.Year, r.Month, r.Day, r.Hour, r.Minute, 0});
    out.push_back(local - int64_t{std::min(before.value_or(total), total)} * 60);
    before = total;
  }
  return out;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(ZoneTables, AgreeWithTheIanaDatabaseAtEveryChangeAndInEveryPeriod) {
  const int64_t first = SecondsFromCivil({1850, 1, 2, 0, 0, 0});
  const int64_t last = SecondsFromCivil({2105, 12, 30, 0, 0, 0});
  const std::string table = ReadBytes(SysFile("timezone.dat"));
  const std::string index = ReadBytes(SysFile("timezone.idx"));
  TTally tally;
  for (size_t n = 0; n < numbers_.Names.size(); ++n) {
    const std::string& name = numbers_.Names[n];
    const int zone = static_cast<int>(n + 1);
    const QTimeZone tz(QByteArray::fromStdString(name));
    if (!tz.isValid()) {
      tally.Fail(name + " is unknown to Qt");
      continue;
    }
    const auto iana = [&tz](int64_t s) {
      return tz.offsetFromUtc(QDateTime::fromSecsSinceEpoch(s, Qt::UTC));
    };
    const auto abbreviation = [&tz](int64_t s) {
      return tz.abbreviation(QDateTime::fromSecsSinceEpoch(s, Qt::UTC));
    };
    // Universal time: the table holds the offset in force, or no data on local mean time.
    // Returns the database's offset.
    const auto checkUt = [&](int64_t s, const char* what, bool bothForms = false) {
      ++tally.checks;
      const std::optional<int> ours = Total(zone, s, tsUniversal, bothForms);
      const int theirs = iana(s);
      const bool ok = ours ? std::abs(*ours - theirs) <= kToleranceSeconds
                           : abbreviation(s) == QStringLiteral("LMT");
      if (!ok) tally.Fail(Describe(name, what, s, ours, theirs, abbreviation(s)));
      return theirs;
    };
    // Local time: a reading that occurs once maps, with the table's offset, to an instant
    // at which the database has that offset.
    const auto checkLocal = [&](int64_t local, int expected, const char* what) {
      ++tally.checks;
      const std::optional<int> ours = Total(zone, local, tsLocal);
      const int64_t instant = local - expected;
      const bool ok = ours ? std::abs(*ours - expected) <= kToleranceSeconds &&
                                 std::abs(iana(instant) - expected) <= kToleranceSeconds
                           : abbreviation(instant) == QStringLiteral("LMT");
      if (!ok) tally.Fail(Describe(name, what, local, ours, expected, abbreviation(instant)));
    };

    // The changes of both sources, so that a change missing from either side shows.
    std::vector<int64_t> changes = IanaChanges(tz, first, last);
    for (int64_t t : TableChanges(table, index, zone)) {
      if (t > first && t < last) changes.push_back(t);
    }
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end(),
                              [](int64_t a, int64_t b) { return b - a < 120; }),
                  changes.end());
    tally.changes += static_cast<int>(changes.size());

    // Every period is asked of both forms of the table at its middle.
    int64_t prev = first;
    for (int64_t t : changes) {
      checkUt((prev + t) / 2, "middle", true);
      prev = t;
      const int before = checkUt(FloorMinute(t) - 60, "minute before the change");
      const int after = checkUt(FloorMinute(t) + 120, "minute after the change");
      // A minute before the earlier wall-clock reading of the change, and a minute after
      // the later one: the readings of the stretch skipped or repeated are left out.
      checkLocal(FloorMinute(t + std::min(before, after)) - 60, before,
                 "local minute before the change");
      checkLocal(FloorMinute(t + std::max(before, after)) + 120, after,
                 "local minute after the change");
    }
    checkUt((prev + last) / 2, "middle of the last period", true);
  }
  for (const std::string& f : tally.failures) ADD_FAILURE() << f;
  std::printf("%zu zones, %d changes, %d checks\n", numbers_.Names.size(), tally.changes,
              tally.checks);
}

}  // namespace
}  // namespace kes

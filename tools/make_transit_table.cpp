// Builds the transit table of the price chart (ksmt4.db) with the Swiss Ephemeris: every
// exact aspect of the 22 kinds between two of the Sun, the Moon and the planets (geocentric,
// apparent, tropical longitudes) from 1 January of the first year to 1 January after the
// last, in UT.
//
// Usage: make_transit_table <ephemeris folder> <ksmt4.db> <first year> <last year>
#include <cstdio>
#include <string>
#include <vector>

#include <swephexp.h>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/model/base/errors.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/text/number_text.h"
#include "core/store/db_schema.h"
#include "core/store/sqlite_db.h"
#include "tools/phenomena/phenomena_search.h"

namespace {

constexpr const char* kRoutine = "make_transit_table";
constexpr double kDateTimeEpochJD = 2415018.5;  // 30 December 1899 0h UT

// Both sides of every kind; conjunction and opposition have one.
std::vector<kes::TPhenomenonTarget> AllKinds() {
  std::vector<kes::TPhenomenonTarget> targets;
  for (int k = 0; k < kes::kAspectCount; ++k) {
    const double a = kes::AspectAngles[k];
    targets.push_back({a, k});
    if (a != 0 && a != 180) targets.push_back({-a, k});
  }
  return targets;
}

std::string WriteRows(kes::TSqliteDb& db, const std::vector<kes::TPhenomenonRow>& rows) {
  kes::TSqliteStatement insert(
      db, "INSERT INTO transit (datetime,jd,p0,p1,typ,ocen) VALUES (?1,?2,?3,?4,?5,0)", kRoutine);
  for (const kes::TPhenomenonRow& r : rows) {
    const double dt = r.JD - kDateTimeEpochJD;
    const int64_t stamp = std::stoll(kes::FormatDateTimeYMD("%.4d%.2d%.2d%.2d%.2d%.2d", dt));
    insert.Bind(1, stamp)
        .Bind(2, dt)
        .Bind(3, int64_t{r.P0})
        .Bind(4, int64_t{r.P1})
        .Bind(5, int64_t{r.Kind});
    if (std::string e = insert.Run(); !e.empty()) return e;
    insert.Reset();
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <ephemeris folder> <ksmt4.db> <first year> <last year>\n",
                 argv[0]);
    return 2;
  }
  int first = 0, last = 0;
  try {
    first = static_cast<int>(kes::StrToFloatDot(argv[3]));
    last = static_cast<int>(kes::StrToFloatDot(argv[4]));
  } catch (const kes::ConvertError& e) {
    std::fprintf(stderr, "%s: %s\n", kRoutine, e.what());
    return 2;
  }
  if (last < first) {
    std::fprintf(stderr, "%s: the last year is before the first\n", kRoutine);
    return 2;
  }
  std::string folder = argv[1];
  swe_set_ephe_path(folder.data());
  const std::vector<kes::TPhenomenonTarget> targets = AllKinds();
  size_t count = 0;
  const std::string err = kes::BuildDatabaseFile(
      argv[2],
      [&](kes::TSqliteDb& db) {
        if (std::string e = db.Exec(kes::kTransitTableSchema, kRoutine); !e.empty()) return e;
        kes::TSqliteTransaction transaction(db, kRoutine);
        if (!transaction.Error().empty()) return transaction.Error();
        for (int year = first; year <= last; ++year) {
          std::vector<kes::TPhenomenonRow> rows;
          const double from = kes::JulDayGregorian(1, 1, year, 0);
          const double to = kes::JulDayGregorian(1, 1, year + 1, 0);
          if (std::string e = kes::FindPhenomena(from, to, targets, rows); !e.empty()) return e;
          if (std::string e = WriteRows(db, rows); !e.empty()) return e;
          count += rows.size();
        }
        return transaction.Commit();
      },
      kRoutine);
  swe_close();
  if (!err.empty()) {
    std::fprintf(stderr, "%s: %s\n", kRoutine, err.c_str());
    return 1;
  }
  std::printf("%s: %zu events\n", argv[2], count);
  return 0;
}

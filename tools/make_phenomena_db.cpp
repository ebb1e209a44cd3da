// Builds the phenomena database (transit.mdb) with the Swiss Ephemeris: every exact
// conjunction, opposition, square, trine and sextile between the Sun, the Moon and the
// planets from 1 January of the first year to 1 January after the last (UT).
//
// Usage: make_phenomena_db <ephemeris folder> <transit.mdb> <first year> <last year>
//
// The folder must hold the planet and Moon files of the years (Debian's swe-basic-data
// covers 1800 to 2399). The build runs it for the years the program ships.
#include <cstdio>
#include <string>
#include <vector>

#include <swephexp.h>

#include "core/astro/time/calendar.h"
#include "core/model/base/errors.h"
#include "core/model/text/number_text.h"
#include "core/store/db_schema.h"
#include "core/store/sqlite_db.h"
#include "tools/phenomena/phenomena_search.h"

namespace {

constexpr const char* kRoutine = "make_phenomena_db";
constexpr double kDateTimeEpochJD = 2415018.5;  // 30 December 1899 0h UT

std::string WriteRows(kes::TSqliteDb& db, const std::vector<kes::TPhenomenonRow>& rows) {
  kes::TSqliteStatement insert(
      db, "INSERT INTO transit (JD,datetime,typ,p0,p1,ocen) VALUES (?1,?1,?2,?3,?4,0)", kRoutine);
  for (const kes::TPhenomenonRow& r : rows) {
    insert.Bind(1, r.JD - kDateTimeEpochJD)
        .Bind(2, int64_t{r.Kind})
        .Bind(3, int64_t{r.P0})
        .Bind(4, int64_t{r.P1});
    if (std::string e = insert.Run(); !e.empty()) return e;
    insert.Reset();
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <ephemeris folder> <transit.mdb> <first year> <last year>\n",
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
  size_t count = 0;
  const std::string err = kes::BuildDatabaseFile(
      argv[2],
      [&](kes::TSqliteDb& db) {
        if (std::string e = db.Exec(kes::kPhenomenaDbSchema, kRoutine); !e.empty()) return e;
        kes::TSqliteTransaction transaction(db, kRoutine);
        if (!transaction.Error().empty()) return transaction.Error();
        // A year at a time keeps the rows in memory small.
        for (int year = first; year <= last; ++year) {
          std::vector<kes::TPhenomenonRow> rows;
          const double from = kes::JulDayGregorian(1, 1, year, 0);
          const double to = kes::JulDayGregorian(1, 1, year + 1, 0);
          if (std::string e = kes::FindPhenomena(from, to, rows); !e.empty()) return e;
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
  std::printf("%s: %zu phenomena\n", argv[2], count);
  return 0;
}

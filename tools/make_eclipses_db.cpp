// Builds the eclipse database (eclipses.mdb) with the Swiss Ephemeris: every solar and lunar
// eclipse whose maximum lies in a range of Julian days, by default the program's whole range.
//
// Usage: make_eclipses_db <ephemeris folder> <eclipses.mdb> [<first JD> <last JD>]
//
// The folder must hold the planet and Moon files of the whole range (Debian's
// swe-standard-data for the default range). The file is committed in data/sys/; run this
// again and commit its output when the Swiss Ephemeris files or the table layout change. The
// whole range takes about 40 seconds.
#include <cstdio>
#include <string>
#include <string_view>

#include <swephexp.h>

#include "core/model/base/date_range.h"
#include "core/model/base/errors.h"
#include "core/model/text/number_text.h"
#include "core/store/db_schema.h"
#include "core/store/sqlite_db.h"

namespace {

constexpr const char* kRoutine = "make_eclipses_db";

// Days from one maximum to the start of the next search: past the eclipse just found, short
// of the next one (eclipses of one kind are at least a lunar month apart).
constexpr double kSearchStep = 20;

// A search this close to the end of the range may need ephemeris beyond the last file; it
// ends the table instead of failing.
constexpr double kEndMargin = 40;

struct TEclipseRow {
  int year = 0;
  double max = 0, begin = 0, end = 0, centralBegin = 0, centralEnd = 0;
  const char* type = "";
};

const char* SolarType(int32_t bits) {
  if (bits & SE_ECL_ANNULAR_TOTAL) return "Hybrid";
  if (bits & SE_ECL_TOTAL) return "Total";
  if (bits & SE_ECL_ANNULAR) return "Annular";
  return "Partial";
}

const char* LunarType(int32_t bits) {
  if (bits & SE_ECL_TOTAL) return "Total";
  if (bits & SE_ECL_PARTIAL) return "Partial";
  return "Penumbral";
}

int GregorianYear(double jd) {
  int year = 0, month = 0, day = 0;
  double hours = 0;
  swe_revjul(jd, SE_GREG_CAL, &year, &month, &day, &hours);
  return year;
}

// The next eclipse after t; false at the end of the ephemeris near last (err empty) or on a
// failure (err set).
bool NextEclipse(bool solar, double t, double last, TEclipseRow& row, std::string& err) {
  double tret[10] = {};
  char serr[AS_MAXCH] = "";
  const int32_t bits = solar ? swe_sol_eclipse_when_glob(t, SEFLG_SWIEPH, 0, tret, 0, serr)
                             : swe_lun_eclipse_when(t, SEFLG_SWIEPH, 0, tret, 0, serr);
  if (bits < 0) {
    if (t < last - kEndMargin) {
      err = std::string(solar ? "solar" : "lunar") + " search from JD " + kes::FloatToStrDot(t) +
            ": " + serr;
    }
    return false;
  }
  row.max = tret[0];
  row.year = GregorianYear(tret[0]);
  if (solar) {
    row.begin = tret[2];
    row.end = tret[3];
    row.centralBegin = tret[6];
    row.centralEnd = tret[7];
    row.type = SolarType(bits);
  } else {
    row.begin = tret[6];
    row.end = tret[7];
    row.centralBegin = tret[4];
    row.centralEnd = tret[5];
    row.type = LunarType(bits);
  }
  return true;
}

std::string WriteTable(kes::TSqliteDb& db, bool solar, double first, double last, int& count) {
  const char* sql = solar ? "INSERT INTO solar VALUES (?1,?2,?3,?4,?5,?6,?7)"
                          : "INSERT INTO lunar VALUES (?1,?2,?3,?4,?5,?6,?7)";
  kes::TSqliteStatement insert(db, sql, kRoutine);
  count = 0;
  std::string err;
  TEclipseRow row;
  for (double t = first; NextEclipse(solar, t, last, row, err) && row.max <= last;
       t = row.max + kSearchStep) {
    insert.Bind(1, int64_t{row.year})
        .Bind(2, row.max)
        .Bind(3, row.begin)
        .Bind(4, row.end)
        .Bind(5, row.centralBegin)
        .Bind(6, row.centralEnd)
        .Bind(7, std::string_view(row.type));
    if (std::string e = insert.Run(); !e.empty()) return e;
    insert.Reset();
    ++count;
  }
  return err;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: %s <ephemeris folder> <eclipses.mdb> [<first JD> <last JD>]\n",
                 argv[0]);
    return 2;
  }
  double first = kes::kProgramFirstJD, last = kes::kProgramLastJD;
  if (argc == 5) {
    try {
      first = kes::StrToFloatDot(argv[3]);
      last = kes::StrToFloatDot(argv[4]);
    } catch (const kes::ConvertError& e) {
      std::fprintf(stderr, "%s: %s\n", kRoutine, e.what());
      return 2;
    }
  }
  std::string folder = argv[1];
  swe_set_ephe_path(folder.data());
  int solar = 0, lunar = 0;
  const std::string err = kes::BuildDatabaseFile(
      argv[2],
      [&](kes::TSqliteDb& db) {
        if (std::string e = db.Exec(kes::kEclipsesDbSchema, kRoutine); !e.empty()) return e;
        kes::TSqliteTransaction transaction(db, kRoutine);
        if (!transaction.Error().empty()) return transaction.Error();
        if (std::string e = WriteTable(db, true, first, last, solar); !e.empty()) return e;
        if (std::string e = WriteTable(db, false, first, last, lunar); !e.empty()) return e;
        return transaction.Commit();
      },
      kRoutine);
  swe_close();
  if (!err.empty()) {
    std::fprintf(stderr, "%s: %s\n", kRoutine, err.c_str());
    return 1;
  }
  std::printf("%s: %d solar and %d lunar eclipses\n", argv[2], solar, lunar);
  return 0;
}

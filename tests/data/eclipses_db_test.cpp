// The eclipse database of the base folder (committed, made by tools/make_eclipses_db): published
// eclipses, the whole range of the program without gaps, and sampled rows made again with the
// Swiss Ephemeris.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/model/base/date_range.h"
#include "core/store/sqlite_db.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

constexpr double kSecond = 1.0 / 86400;
// The canon's times to the second against the Swiss Ephemeris (measured within 0.6 s);
// room for small changes of the library's delta T.
constexpr double kCanonTolerance = 10 * kSecond;
// Rows made again by the library in this run: only the search's own convergence differs.
constexpr double kRemadeTolerance = 1 * kSecond;
// The longest gap between two eclipses of a kind is an eclipse season, about 177 days.
constexpr double kLongestGap = 200;

struct TEclipse {
  int year = 0;
  double max = 0, begin = 0, end = 0, centralBegin = 0, centralEnd = 0;
  std::string type;
};

std::vector<TEclipse> ReadTable(const char* table) {
  TSqliteDb db;
  const std::string file = (test::BaseDir() / "SYS" / "eclipses.mdb").string();
  EXPECT_EQ(db.Open(file, table, "Test", TSqliteDb::TAccess::readOnly), "");
  const std::string sql = std::string("SELECT year,TIMECLMAX,TIMECLBEG,TIMECLEND,TIMCLINBEG,") +
                          "TIMCLINEND,ECL_TYPE FROM " + table + " ORDER BY TIMECLMAX";
  TSqliteStatement q(db, sql.c_str(), "Test");
  std::vector<TEclipse> rows;
  while (q.Step() == TSqliteStatement::TStep::row) {
    rows.push_back({static_cast<int>(q.ColumnInt64(0)), q.ColumnDouble(1), q.ColumnDouble(2),
                    q.ColumnDouble(3), q.ColumnDouble(4), q.ColumnDouble(5), q.ColumnText(6)});
  }
  EXPECT_EQ(q.Error(), "");
  return rows;
}

const TEclipse* Near(const std::vector<TEclipse>& rows, double jd) {
  for (const TEclipse& e : rows) {
    if (std::fabs(e.max - jd) < 1) return &e;
  }
  return nullptr;
}

TEST(EclipsesDb, PublishedSolarEclipses) {
  // Greatest eclipse in dynamical time, NASA's Five Millennium Canon of Solar Eclipses.
  struct Case {
    int year, month, day, h, m, s;
    const char* type;
  } const cases[] = {
      {1900, 5, 28, 14, 53, 56, "Total"},  {1999, 8, 11, 11, 4, 9, "Total"},
      {2006, 3, 29, 10, 12, 23, "Total"},  {2012, 11, 13, 22, 12, 55, "Total"},
      {2013, 11, 3, 12, 47, 36, "Hybrid"}, {2017, 8, 21, 18, 26, 40, "Total"},
      {2020, 6, 21, 6, 41, 15, "Annular"}, {2023, 4, 20, 4, 17, 56, "Hybrid"},
  };
  const std::vector<TEclipse> solar = ReadTable("solar");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    const double td =
        swe_julday(c.year, c.month, c.day, c.h + c.m / 60.0 + c.s / 3600.0, SE_GREG_CAL);
    const TEclipse* e = Near(solar, td);
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->max + swe_deltat(e->max), td, kCanonTolerance);
    EXPECT_EQ(e->type, c.type);
    EXPECT_EQ(e->year, c.year);
  }
}

TEST(EclipsesDb, PublishedLunarEclipses) {
  // Greatest eclipse to the minute, UT.
  struct Case {
    int year, month, day, h, m;
    const char* type;
  } const cases[] = {
      {2000, 1, 21, 4, 43, "Total"},    {2018, 7, 27, 20, 21, "Total"},
      {2019, 7, 16, 21, 30, "Partial"}, {2020, 1, 10, 19, 10, "Penumbral"},
      {2022, 11, 8, 10, 59, "Total"},
  };
  const std::vector<TEclipse> lunar = ReadTable("lunar");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    const double ut = swe_julday(c.year, c.month, c.day, c.h + c.m / 60.0, SE_GREG_CAL);
    const TEclipse* e = Near(lunar, ut);
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->max, ut, 61 * kSecond);
    EXPECT_EQ(e->type, c.type);
  }
}

TEST(EclipsesDb, TheProgramsWholeRangeWithoutGaps) {
  for (const char* table : {"solar", "lunar"}) {
    SCOPED_TRACE(table);
    const std::vector<TEclipse> rows = ReadTable(table);
    ASSERT_GT(rows.size(), 20000u);
    EXPECT_LT(rows.front().max, kProgramFirstJD + kLongestGap);
    EXPECT_GT(rows.front().max, kProgramFirstJD);
    EXPECT_GT(rows.back().max, kProgramLastJD - kLongestGap);
    EXPECT_LE(rows.back().max, kProgramLastJD);
    const bool solar = std::string(table) == "solar";
    size_t withoutContacts = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      const TEclipse& e = rows[i];
      if (i > 0) {
        ASSERT_LT(e.max - rows[i - 1].max, kLongestGap) << e.max;
      }
      // For a few grazing partial eclipses (32 of about 24,000) the library finds no first
      // and last contact: 0, as for any phase that does not exist.
      if (e.begin == 0 && e.end == 0) {
        ASSERT_EQ(e.type, "Partial") << e.max;
        ++withoutContacts;
      } else {
        ASSERT_TRUE(e.begin < e.max && e.max < e.end) << e.max;
      }
      // A central line, or totality, lies within the eclipse; 0 where there is none.
      ASSERT_EQ(e.centralBegin == 0, e.centralEnd == 0) << e.max;
      if (e.centralBegin != 0) {
        ASSERT_TRUE(e.begin <= e.centralBegin && e.centralEnd <= e.end) << e.max;
      }
      if (solar) {
        ASSERT_TRUE(e.type == "Total" || e.type == "Annular" || e.type == "Hybrid" ||
                    e.type == "Partial")
            << e.type;
        if (e.type == "Partial") {
          ASSERT_EQ(e.centralBegin, 0) << e.max;
        }
      } else {
        ASSERT_TRUE(e.type == "Total" || e.type == "Partial" || e.type == "Penumbral") << e.type;
        ASSERT_EQ(e.centralBegin != 0, e.type == "Total") << e.max;
      }
      int year = 0, month = 0, day = 0;
      double hours = 0;
      swe_revjul(e.max, SE_GREG_CAL, &year, &month, &day, &hours);
      ASSERT_EQ(e.year, year) << e.max;
    }
    EXPECT_LT(withoutContacts, rows.size() / 500);
  }
}

TEST(EclipsesDb, SampledRowsAreWhatTheLibraryFinds) {
  for (const bool solar : {true, false}) {
    SCOPED_TRACE(solar ? "solar" : "lunar");
    const std::vector<TEclipse> rows = ReadTable(solar ? "solar" : "lunar");
    for (size_t i = 0; i < rows.size(); i += 997) {
      const TEclipse& e = rows[i];
      double tret[10] = {};
      char serr[AS_MAXCH] = "";
      const int32_t bits =
          solar ? swe_sol_eclipse_when_glob(e.max - 20, SEFLG_SWIEPH, 0, tret, 0, serr)
                : swe_lun_eclipse_when(e.max - 20, SEFLG_SWIEPH, 0, tret, 0, serr);
      ASSERT_GT(bits, 0) << serr;
      EXPECT_NEAR(e.max, tret[0], kRemadeTolerance);
      EXPECT_NEAR(e.begin, solar ? tret[2] : tret[6], kRemadeTolerance);
      EXPECT_NEAR(e.end, solar ? tret[3] : tret[7], kRemadeTolerance);
      EXPECT_NEAR(e.centralBegin, solar ? tret[6] : tret[4], kRemadeTolerance);
      EXPECT_NEAR(e.centralEnd, solar ? tret[7] : tret[5], kRemadeTolerance);
      if (solar && (bits & SE_ECL_ANNULAR_TOTAL)) {
        EXPECT_EQ(e.type, "Hybrid");
      }
      if (bits & SE_ECL_PENUMBRAL) {
        EXPECT_EQ(e.type, "Penumbral");
      }
    }
  }
}

}  // namespace
}  // namespace kes

// The phenomena search and the phenomena database of the base folder: published new moons
// and great conjunctions, the triple conjunction of Jupiter and Saturn around their
// stations, every row exact against libswe, and the shipped table's layout and span.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/search/time_search.h"
#include "core/store/sqlite_db.h"
#include "tests/support/test_paths.h"
#include "tools/phenomena/phenomena_search.h"

namespace kes {
namespace {

constexpr double kMinute = 1.0 / 1440;
constexpr double kEpoch = 2415018.5;  // 30 December 1899 0h UT

double Jd(int y, int m, int d, int h = 0, int min = 0) {
  return swe_julday(y, m, d, h + min / 60.0, SE_GREG_CAL);
}

std::vector<TPhenomenonRow> Find(double from, double to) {
  std::vector<TPhenomenonRow> rows;
  EXPECT_EQ(FindPhenomena(from, to, rows), "");
  return rows;
}

std::vector<double> Moments(const std::vector<TPhenomenonRow>& rows, int p0, int p1, int kind) {
  std::vector<double> out;
  for (const TPhenomenonRow& r : rows) {
    if (r.P0 == p0 && r.P1 == p1 && r.Kind == kind) out.push_back(r.JD);
  }
  return out;
}

TEST(PhenomenaSearch, TheNewMoonsOf2024) {
  // Published times of the new moons, UT, to the minute.
  const double published[] = {
      Jd(2024, 1, 11, 11, 57), Jd(2024, 2, 9, 22, 59),  Jd(2024, 3, 10, 9, 0),
      Jd(2024, 4, 8, 18, 21),  Jd(2024, 5, 8, 3, 22),   Jd(2024, 6, 6, 12, 38),
      Jd(2024, 7, 5, 22, 57),  Jd(2024, 8, 4, 11, 13),  Jd(2024, 9, 3, 1, 55),
      Jd(2024, 10, 2, 18, 49), Jd(2024, 11, 1, 12, 47), Jd(2024, 12, 1, 6, 21),
      Jd(2024, 12, 30, 22, 27)};
  const auto rows = Find(Jd(2024, 1, 1), Jd(2025, 1, 1));
  EXPECT_EQ(rows.size(), 1117u);
  const std::vector<double> newMoons = Moments(rows, 1, 2, 0);
  ASSERT_EQ(newMoons.size(), std::size(published));
  for (size_t i = 0; i < newMoons.size(); ++i) {
    EXPECT_NEAR(newMoons[i], published[i], kMinute) << i;
  }
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].JD, rows[i].JD);
}

// Jupiter and Saturn met three times as both turned: 31 December 1980, 4 March and 24 July
// 1981; and once on 21 December 2020 at about 18:20 UT.
TEST(PhenomenaSearch, ConjunctionsOfJupiterAndSaturn) {
  const auto triple = Moments(Find(Jd(1980, 11, 1), Jd(1981, 10, 1)), 6, 7, 0);
  ASSERT_EQ(triple.size(), 3u);
  EXPECT_NEAR(triple[0], Jd(1980, 12, 31, 12), 1.0);
  EXPECT_NEAR(triple[1], Jd(1981, 3, 4, 12), 1.0);
  EXPECT_NEAR(triple[2], Jd(1981, 7, 24, 12), 1.0);
  const auto great = Moments(Find(Jd(2020, 12, 1), Jd(2021, 1, 1)), 6, 7, 0);
  ASSERT_EQ(great.size(), 1u);
  EXPECT_NEAR(great[0], Jd(2020, 12, 21, 18, 20), 10 * kMinute);
}

TEST(PhenomenaSearch, EveryRowIsExactToASecond) {
  static const double kAngles[] = {0, 180, 90, 120, 60};
  const auto rows = Find(Jd(2023, 6, 1), Jd(2023, 9, 1));
  ASSERT_GT(rows.size(), 200u);
  for (const TPhenomenonRow& r : rows) {
    ASSERT_LT(r.P0, r.P1);
    double a[6] = {}, b[6] = {};
    char err[AS_MAXCH] = "";
    ASSERT_GE(swe_calc_ut(r.JD, r.P0 - 1, SEFLG_SWIEPH | SEFLG_SPEED, a, err), 0) << err;
    ASSERT_GE(swe_calc_ut(r.JD, r.P1 - 1, SEFLG_SWIEPH | SEFLG_SPEED, b, err), 0) << err;
    const double separation = std::fabs(Wrap180(b[0] - a[0]));
    const double off = std::fabs(separation - kAngles[r.Kind]);
    const double rate = std::fabs(b[3] - a[3]);
    EXPECT_LT(off, rate / 86400) << r.P0 << "-" << r.P1 << " kind " << r.Kind << " at " << r.JD;
  }
}

TEST(PhenomenaDb, TheShippedTable) {
  TSqliteDb db;
  const std::string file = (test::BaseDir() / "SYS" / "transit.mdb").string();
  ASSERT_EQ(db.Open(file, "transit", "Test", TSqliteDb::TAccess::readOnly), "");
  {
    TSqliteStatement q(db,
                       "SELECT MIN(JD),MAX(JD),COUNT(*),SUM(JD<>datetime),SUM(ocen<>0),"
                       "MIN(typ),MAX(typ),SUM(p0>=p1),MIN(p0),MAX(p1) FROM transit",
                       "Test");
    ASSERT_EQ(q.Step(), TSqliteStatement::TStep::row);
    EXPECT_LT(q.ColumnDouble(0) + kEpoch, Jd(1950, 1, 2));
    EXPECT_GT(q.ColumnDouble(1) + kEpoch, Jd(2100, 12, 30));
    EXPECT_GT(q.ColumnInt64(2), 150000);
    EXPECT_EQ(q.ColumnInt64(3), 0) << "JD and datetime hold the same moment";
    EXPECT_EQ(q.ColumnInt64(4), 0);
    EXPECT_EQ(q.ColumnInt64(5), 0);
    EXPECT_EQ(q.ColumnInt64(6), 4);
    EXPECT_EQ(q.ColumnInt64(7), 0);
    EXPECT_EQ(q.ColumnInt64(8), 1);
    EXPECT_EQ(q.ColumnInt64(9), 10);
  }
  // The new moon of 5 July 2024, 22:57 UT, as days since 30 December 1899.
  TSqliteStatement q(
      db, "SELECT JD FROM transit WHERE p0=1 AND p1=2 AND typ=0 AND JD>=?1 AND JD<?2", "Test");
  q.Bind(1, Jd(2024, 7, 5) - kEpoch).Bind(2, Jd(2024, 7, 6) - kEpoch);
  ASSERT_EQ(q.Step(), TSqliteStatement::TStep::row);
  EXPECT_NEAR(q.ColumnDouble(0), Jd(2024, 7, 5, 22, 57) - kEpoch, kMinute);
  // No month of the span is without the Moon's phases.
  TSqliteStatement gaps(db,
                        "SELECT COUNT(*) FROM (SELECT JD, LEAD(JD) OVER (ORDER BY JD) AS nx "
                        "FROM transit WHERE p0=1 AND p1=2) WHERE nx - JD > 8",
                        "Test");
  ASSERT_EQ(gaps.Step(), TSqliteStatement::TStep::row);
  EXPECT_EQ(gaps.ColumnInt64(0), 0) << "a quarter of the Moon is never more than 8 days away";
}

}  // namespace
}  // namespace kes

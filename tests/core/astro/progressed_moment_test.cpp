// The progressed moment of each chart kind.
#include "core/astro/chart/progressed_moment.h"

#include <gtest/gtest.h>

#include "core/model/chart/chart_codes.h"

namespace kes {
namespace {

TEST(ProgressedJD, EachKindsRate) {
  constexpr double natal = 2440000.25;
  constexpr double year = 365.242199074074, month = 27.321582;
  struct Case {
    const char* name;
    uint8_t kind;
    double target, expected;
  } const cases[] = {
      {"a day for a year: 30 years", ckProgDayYear, natal + 30 * year, natal + 30},
      {"solar arc: the same day for a year", ckDirSolarArc, natal + 30 * year, natal + 30},
      {"a day for a year, backwards", ckProgDayYear, natal - year, natal - 1},
      {"a day for a sidereal month", ckProgDayMonth, natal + 10 * month, natal + 10},
      {"a month for a year", ckProgMonthYear, natal + year, natal + month},
      {"a day for an hour", ckProgDayHour, natal + 1, natal + 24},
      {"natal", ckNatal, natal + 1000, natal},
      {"degree a year: no progressed moment", ckDirDegYear, natal + 1000, natal},
      {"transit", ckTransit, natal + 1000, natal},
      {"return", ckReturn, natal + 1000, natal},
      {"a kind beyond the table", 200, natal + 1000, natal},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ProgressedJD(c.kind, c.target, natal), c.expected, 1e-8) << c.name;
  }
}

}  // namespace
}  // namespace kes

// The prenatal eclipse: the shipped eclipse database with published eclipses, the year's
// window by small databases of its own, the chart's zodiac, and missing or broken files.
#include "core/store/prenatal_eclipse.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/chart_steps.h"
#include "core/astro/math/angle_math.h"
#include "core/model/chart/objects.h"
#include "core/model/state/folders.h"
#include "core/store/db_schema.h"
#include "core/store/sqlite_db.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {
namespace fs = std::filesystem;

using test::Eclipse2017UT;
using test::NewChart;
using test::SweSunLon;

constexpr double kSecond = 1.0 / 86400;
constexpr double kSunTolerance = 1e-6;  // degrees: the same library call

std::unique_ptr<TAstroChart> EclipseChart(double jd) {
  auto c = NewChart(jd, 40.7, -74);
  c->ObjOn[obMeanLilith] = 1;
  c->PrenatalEclipse = 1;
  return c;
}

class PrenatalEclipse : public test::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    savedSysDir_ = SysDir;
    SysDir = (test::BaseDir() / "SYS").string() + "/";
    ASSERT_TRUE(tmp_.isValid());
  }
  void TearDown() override {
    SysDir = savedSysDir_;
    ChartTest::TearDown();
  }

  // A folder of its own holding an eclipse database of the given solar maxima.
  void UseOwnDatabase(std::initializer_list<double> maxima) {
    SysDir = tmp_.path().toStdString() + "/";
    ASSERT_EQ(BuildDatabaseFile(
                  EclipsesFileName(),
                  [&](TSqliteDb& db) {
                    if (std::string e = db.Exec(kEclipsesDbSchema, "Test"); !e.empty()) return e;
                    TSqliteStatement insert(
                        db, "INSERT INTO solar VALUES (2000,?1,?1-0.1,?1+0.1,0,0,'Partial')",
                        "Test");
                    for (const double max : maxima) {
                      insert.Bind(1, max);
                      if (std::string e = insert.Run(); !e.empty()) return e;
                      insert.Reset();
                    }
                    return std::string();
                  },
                  "Test"),
              "");
  }

  QTemporaryDir tmp_;

 private:
  std::string savedSysDir_;
};

TEST_F(PrenatalEclipse, TheLastSolarEclipseOfTheYearBefore) {
  const double eclipse = Eclipse2017UT();
  for (const double after : {0.0, 10.0, 120.0}) {
    SCOPED_TRACE(after);
    auto chart = EclipseChart(eclipse + after + 1 * kSecond);
    std::string message = "old";
    CalcPrenatalEclipses(*chart, message);
    EXPECT_EQ(message, "");
    // The shipped maximum lies within seconds of the canon's, where the Sun moves 0.00001 degrees.
    EXPECT_NEAR(chart->ObjLon[obMeanLilith], SweSunLon(eclipse), 1e-4);
    EXPECT_NEAR(chart->ObjLon[obMeanLilith], 148.87, 0.01);  // 28 52' Leo
  }
  // Half a year later the eclipse of 2018-02-15 is the latest.
  auto later = EclipseChart(eclipse + 200);
  std::string message;
  CalcPrenatalEclipses(*later, message);
  EXPECT_EQ(message, "");
  EXPECT_NEAR(later->ObjLon[obMeanLilith], SweSunLon(swe_julday(2018, 2, 15, 20.9, SE_GREG_CAL)),
              0.01);
}

TEST_F(PrenatalEclipse, SiderealChartsGetTheEclipseInTheirOwnZodiac) {
  const double eclipse = Eclipse2017UT();
  auto chart = EclipseChart(eclipse + 10);
  chart->Ayanamsa.Mode = 3;  // Lahiri
  PlugPrenatalEclipseStep();
  EXPECT_EQ(CalcChart(*chart), "");
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  const double lahiri = swe_get_ayanamsa_ut(chart->JD);
  EXPECT_NEAR(chart->ObjLon[obMeanLilith], Norm360(SweSunLon(eclipse) - lahiri), 1e-4);
  // 24 degrees apart from the tropical Sun of the eclipse.
  EXPECT_GT(test::Distance(chart->ObjLon[obMeanLilith], SweSunLon(eclipse)), 24);
}

TEST_F(PrenatalEclipse, TheYearsWindow) {
  constexpr double kMax = 2451600.25;
  UseOwnDatabase({kMax});
  struct Case {
    const char* name;
    double jd;
    bool found;
  } const cases[] = {
      {"at the maximum", kMax, true},           {"10 days after", kMax + 10, true},
      {"364.9 days after", kMax + 364.9, true}, {"365 days after", kMax + 365, false},
      {"400 days after", kMax + 400, false},    {"a day before", kMax - 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = EclipseChart(c.jd);
    chart->ObjLon[obMeanLilith] = 7;
    std::string message;
    CalcPrenatalEclipses(*chart, message);
    if (c.found) {
      EXPECT_EQ(message, "");
      EXPECT_NEAR(chart->ObjLon[obMeanLilith], SweSunLon(kMax), kSunTolerance);
    } else {
      EXPECT_EQ(message.rfind("Eclipses not found in ", 0), 0u) << message;
      EXPECT_EQ(chart->ObjLon[obMeanLilith], 7);
    }
  }
  auto chart = EclipseChart(kMax + 400);  // 2001-03-31 18:00 UT
  std::string message;
  CalcPrenatalEclipses(*chart, message);
  EXPECT_EQ(message, "Eclipses not found in 2000-03-31-2001-03-31 range\r\n");
}

TEST_F(PrenatalEclipse, TheLatestOfSeveral) {
  UseOwnDatabase({2451500.5, 2451600.5, 2451700.5});
  auto chart = EclipseChart(2451650.5);
  std::string message;
  CalcPrenatalEclipses(*chart, message);
  EXPECT_EQ(message, "");
  EXPECT_NEAR(chart->ObjLon[obMeanLilith], SweSunLon(2451600.5), kSunTolerance);
}

TEST_F(PrenatalEclipse, BeforeTheFirstEclipseOfTheTable) {
  auto chart = EclipseChart(4000.5);  // 4702 BC
  std::string message;
  CalcPrenatalEclipses(*chart, message);
  EXPECT_EQ(message.rfind("Eclipses not found in ", 0), 0u) << message;
  EXPECT_EQ(chart->ObjLon[obMeanLilith], 0);
}

TEST_F(PrenatalEclipse, ObjectSwitchedOffLooksNothingUp) {
  auto chart = EclipseChart(Eclipse2017UT() + 10);
  chart->ObjOn[obMeanLilith] = 0;
  std::string message;
  CalcPrenatalEclipses(*chart, message);
  EXPECT_EQ(message, "");
  EXPECT_EQ(chart->ObjLon[obMeanLilith], 0);
}

TEST_F(PrenatalEclipse, MissingOrBrokenDatabase) {
  SysDir = tmp_.path().toStdString() + "/";
  const std::string file = EclipsesFileName();
  auto chart = EclipseChart(Eclipse2017UT() + 10);
  chart->ObjOn[obMeanLilith] = 0;  // said even when the point is off
  std::string message;
  CalcPrenatalEclipses(*chart, message);
  EXPECT_EQ(message, "File " + file + " not found.\r\nEclipses will not be available.\r\n");
  EXPECT_FALSE(fs::exists(file));

  chart->ObjOn[obMeanLilith] = 1;
  chart->ObjLon[obMeanLilith] = 7;
  struct Case {
    const char* name;
    std::string bytes;
  } const cases[] = {
      {"not a database", "this is no database at all, just text\n"},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary) << c.bytes;
    CalcPrenatalEclipses(*chart, message);
    EXPECT_EQ(message.rfind("CalcPrenatalEclipses() error. File " + file, 0), 0u) << message;
    EXPECT_EQ(chart->ObjLon[obMeanLilith], 7);
  }
  // A database without the solar table.
  fs::remove(file);
  ASSERT_EQ(
      BuildDatabaseFile(
          file, [](TSqliteDb& db) { return db.Exec("CREATE TABLE lunar (x);", "Test"); }, "Test"),
      "");
  CalcPrenatalEclipses(*chart, message);
  EXPECT_NE(message.find("no table"), std::string::npos) << message;
  EXPECT_EQ(chart->ObjLon[obMeanLilith], 7);
}

TEST_F(PrenatalEclipse, TheChartCalculationAddsTheMessage) {
  PlugPrenatalEclipseStep();
  SysDir = tmp_.path().toStdString() + "/";
  auto chart = EclipseChart(Eclipse2017UT() + 10);
  const std::string m = CalcChart(*chart);
  EXPECT_NE(m.find("Eclipses will not be available."), std::string::npos) << m;
  chart->PrenatalEclipse = 0;
  EXPECT_EQ(CalcChart(*chart), "");
}

}  // namespace
}  // namespace kes

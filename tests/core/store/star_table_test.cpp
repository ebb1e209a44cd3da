// The generated star database of the base folder, and ReadStars over it and over small
// tables of its own.
#include "core/store/star_table.h"

#include <swephexp.h>

#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/store/chart_database.h"
#include "core/store/db_schema.h"
#include "core/store/sqlite_db.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {
namespace fs = std::filesystem;

const std::string kStarsDb = (test::BaseDir() / "SYS/stars.mdb").string();

// Values written out from a sefstars.txt line: RA = 15 (h + m/60 + s/3600), Dec = sign of
// the degree text times (d + m/60 + s/3600), mot_ra = pmRA 0.1 / cos(Dec), mot_decl =
// pmDec 0.1.
constexpr double kDegTolerance = 1e-9;
constexpr double kMotionTolerance = 1e-9;  // arcseconds per century

struct TStarRow {
  bool found = false;
  bool nullName = false;
  std::string name, constel;
  double magn = 0, ra = 0, decl = 0, motRA = 0, motDecl = 0;
  int64_t rowid = 0;
};

TStarRow Row(TSqliteDb& db, const char* sysName) {
  TSqliteStatement q(db,
                     "SELECT COMM_NAME,magn,RA,decl,mot_ra,mot_decl,constel,rowid FROM stars "
                     "WHERE SYS_NAME=?1",
                     "Test");
  q.Bind(1, std::string_view(sysName));
  TStarRow r;
  if (q.Step() != TSqliteStatement::TStep::row) return r;
  r.found = true;
  r.nullName = q.IsNull(0);
  r.name = q.ColumnText(0);
  r.magn = q.ColumnDouble(1);
  r.ra = q.ColumnDouble(2);
  r.decl = q.ColumnDouble(3);
  r.motRA = q.ColumnDouble(4);
  r.motDecl = q.ColumnDouble(5);
  r.constel = q.ColumnText(6);
  r.rowid = q.ColumnInt64(7);
  return r;
}

int64_t Count(TSqliteDb& db, const char* where) {
  TSqliteStatement q(db, (std::string("SELECT count(*) FROM stars WHERE ") + where).c_str(),
                     "Test");
  EXPECT_EQ(q.Step(), TSqliteStatement::TStep::row) << q.Error();
  return q.ColumnInt64(0);
}

class GeneratedStarsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(db_.Open(kStarsDb, "stars", "Test"), ""); }
  TSqliteDb db_;
};

TEST_F(GeneratedStarsTest, OneRowPerStarWithoutTheNonStellarPoints) {
  EXPECT_EQ(Count(db_, "1"), 1099);
  EXPECT_EQ(Count(db_, "COMM_NAME IS NULL"), 586);
  EXPECT_EQ(Count(db_, "constel = ''"), 18);  // M31, NGC869, HD149026, ...
  EXPECT_EQ(Count(db_,
                  "typeof(magn) <> 'real' OR typeof(RA) <> 'real' OR "
                  "typeof(decl) <> 'real' OR typeof(mot_ra) <> 'real' OR "
                  "typeof(mot_decl) <> 'real'"),
            0);
  EXPECT_EQ(Count(db_, "magn = 999.99 OR magn = 0"), 0);
  for (const char* gone : {"SgrA*", "GA", "VC", "ACO3558", "Apex", "GPol", "AA11", "GCRS00",
                           "SunPole", "Test", "NGC4194"}) {
    EXPECT_FALSE(Row(db_, gone).found) << gone;
  }
}

TEST_F(GeneratedStarsTest, KnownStarsFromTheirCatalogueLines) {
  struct Case {
    const char* sysName;
    const char* name;  // the first record's name; "" for NULL
    const char* constel;
    double magn, ra, decl, motRA, motDecl;
  } const cases[] = {
      // Aldebaran,alTau,ICRS,04,35,55.23907,+16,30,33.4885,63.45,-188.94,...,0.86 (first
      // of Aldebaran/Rohini)
      {"alTau", "Aldebaran", "Tau", 0.86, 68.98016279166667, 16.50930236111111, 6.617829205113950,
       -18.894},
      // Sirius,alCMa,ICRS,06,45,08.91728,-16,42,58.0171,-546.01,-1223.07,...,-1.46 (the
      // commented line above it is skipped)
      {"alCMa", "Sirius", "CMa", -1.46, 101.2871553333333, -16.71611586111111, -57.01015629718730,
       -122.307},
      // Mintaka,deOri,ICRS,05,32,00.40009,-00,17,56.7424,0.64,-0.69,...,2.41: south
      {"deOri", "Mintaka", "Ori", 2.41, 83.00166704166667, -0.2990951111111111, 0.06400087202366950,
       -0.069},
      // Polaris,alUMi,ICRS,02,31,49.09456,+89,15,50.7923,44.48,-11.85,...,2.02: cos(Dec) 0.013
      {"alUMi", "Polaris", "UMi", 2.02, 37.95456066666667, 89.26410897222222, 346.3265953241120,
       -1.185},
      // ,61CygA,ICRS,21,06,53.95249,+38,44,57.9854,4168.31,3269.2,...,5.21: component letter
      {"61CygA", "", "Cyg", 5.21, 316.7248020416667, 38.74944038888889, 534.4736837171530, 326.92},
      // Alc0,80Uma,...: constellation in other case
      {"80Uma", "Alc0", "UMa", 4.01, 201.3064079166667, 54.98795777777778, 20.97608640267260,
       -1.694},
      // Andromeda Galaxy,M31,ICRS,00,42,44.330,+41,16,07.50,-35.99,-12.92,...,3.44
      {"M31", "Andromeda Galaxy", "", 3.44, 10.68470833333333, 41.26875, -4.788298424834940,
       -1.292},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sysName);
    const TStarRow r = Row(db_, c.sysName);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.nullName, *c.name == 0);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.constel, c.constel);
    EXPECT_EQ(r.magn, c.magn);
    EXPECT_NEAR(r.ra, c.ra, kDegTolerance);
    EXPECT_NEAR(r.decl, c.decl, kDegTolerance);
    EXPECT_NEAR(r.motRA, c.motRA, kMotionTolerance);
    EXPECT_NEAR(r.motDecl, c.motDecl, kMotionTolerance);
  }
  // Eleven stars have a "-00" degree text; all of them are south.
  for (const char* south : {"thAql", "alAqr", "ze-1Aqr", "etAqr", "upLeo", "deMon", "deOri",
                            "alSex", "beSex", "zeVir", "etVir"}) {
    const TStarRow r = Row(db_, south);
    EXPECT_TRUE(r.found && r.decl < 0 && r.decl > -1) << south;
  }
  EXPECT_EQ(Row(db_, "V645 Cen").constel, "Cen");
}

// The catalogue position carried by the stored proper motion agrees with libswe's own
// fixed-star positions (astrometric, heliocentric, ICRS) from the same file.
TEST_F(GeneratedStarsTest, ProperMotionsAgreeWithLibswe) {
  // Linear motion in RA and Dec against libswe's space motion: the difference grows with
  // the square of the time and stays below this for these stars within a century.
  constexpr double kArcsecTolerance = 0.05;
  const double jds[] = {2451545.0, 2451545.0 + 36525, 2451545.0 - 36525};
  for (const char* sysName : {"alTau", "alCMa", "alUMi", "deOri", "bePer", "alSco"}) {
    const TStarRow r = Row(db_, sysName);
    ASSERT_TRUE(r.found) << sysName;
    for (const double jd : jds) {
      SCOPED_TRACE(std::string(sysName) + " at JD " + std::to_string(jd));
      char star[SE_MAX_STNAME * 2 + 1] = ",";
      std::strncat(star, sysName, sizeof star - 2);
      double xx[6];
      char serr[AS_MAXCH] = "";
      const int flags = SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_J2000 | SEFLG_ICRS | SEFLG_NOABERR |
                        SEFLG_NOGDEFL | SEFLG_HELCTR;
      ASSERT_GE(swe_fixstar2(star, jd, flags, xx, serr), 0) << serr;
      const double t = (jd - 2451545.0) / 36525;
      const double ra = r.ra + r.motRA * t / 3600;
      const double decl = r.decl + r.motDecl * t / 3600;
      EXPECT_NEAR((xx[0] - ra) * 3600 * std::cos(decl * std::numbers::pi / 180), 0,
                  kArcsecTolerance);
      EXPECT_NEAR((xx[1] - decl) * 3600, 0, kArcsecTolerance);
    }
  }
}

TEST(ReadStars, TheBrightStarsInAStableOrder) {
  TStars stars;
  std::string err;
  ReadStars(kStarsDb, stars, err, 2);
  ASSERT_EQ(err, "");
  ASSERT_FALSE(stars.empty());
  EXPECT_EQ(stars.front().SysName, "alCMa");
  EXPECT_EQ(stars.front().CommName, "Sirius");

  TSqliteDb db;
  ASSERT_EQ(db.Open(kStarsDb, "stars", "Test"), "");
  EXPECT_EQ(static_cast<int64_t>(stars.size()), Count(db, "magn < 2"));
  // Equal magnitudes keep the table's (file) order.
  int ties = 0;
  for (size_t i = 1; i < stars.size(); ++i) {
    ASSERT_LE(stars[i - 1].Magn, stars[i].Magn);
    if (stars[i - 1].Magn == stars[i].Magn) {
      ++ties;
      EXPECT_LT(Row(db, stars[i - 1].SysName.c_str()).rowid,
                Row(db, stars[i].SysName.c_str()).rowid)
          << stars[i - 1].SysName << " / " << stars[i].SysName;
    }
  }
  EXPECT_GT(ties, 0) << "the table has tied magnitudes below 2";
  for (const auto& s : stars) {
    EXPECT_EQ(s.CatRA, s.RA);
    EXPECT_EQ(s.CatDecl, s.Decl);
    EXPECT_EQ(s.Shown, 0);
  }

  ReadStars(kStarsDb, stars, err, 12);
  ASSERT_EQ(err, "");
  EXPECT_EQ(static_cast<int64_t>(stars.size()), Count(db, "magn < 12"));
  EXPECT_TRUE(std::any_of(stars.begin(), stars.end(), [](const TStar& s) {
    return s.SysName == "V645Cen";
  })) << "blanks are removed from system names";
}

class ReadStarsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    file_ = (fs::path(tmp_.path().toStdString()) / "stars.mdb").string();
  }
  // A star table of the given rows (name may be null).
  void Build(std::initializer_list<std::tuple<const char*, const char*, double>> rows) {
    ASSERT_EQ(BuildDatabaseFile(
                  file_,
                  [&](TSqliteDb& db) {
                    std::string err = db.Exec(kStarsDbSchema, "Test");
                    for (const auto& [name, sys, magn] : rows) {
                      TSqliteStatement q(
                          db, "INSERT INTO stars VALUES (?1,?2,?3,10,20,1,2,' Tau ')", "Test");
                      if (name) {
                        q.Bind(1, std::string_view(name));
                      } else {
                        q.BindNull(1);
                      }
                      q.Bind(2, std::string_view(sys)).Bind(3, magn);
                      if (err.empty()) err = q.Run();
                    }
                    return err;
                  },
                  "Test"),
              "");
  }
  QTemporaryDir tmp_;
  std::string file_;
};

TEST_F(ReadStarsFileTest, LimitOrderNamesAndTrimming) {
  Build({{" Bright ", "al Tau", 0.5}, {nullptr, "be Tau", 1.5}, {"Faint", "ga Tau", 2.5}});
  TStars stars;
  std::string err;
  ReadStars(file_, stars, err, 2);
  ASSERT_EQ(err, "");
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0].CommName, "Bright");
  EXPECT_EQ(stars[0].SysName, "alTau");
  EXPECT_EQ(stars[0].Constel, "Tau");
  EXPECT_EQ(stars[0].Magn, 0.5);
  EXPECT_EQ(stars[1].CommName, "");
  EXPECT_EQ(stars[1].SysName, "beTau");
  EXPECT_EQ(stars[1].RA, 10);
  EXPECT_EQ(stars[1].Decl, 20);
  EXPECT_EQ(stars[1].MotRA, 1);
  EXPECT_EQ(stars[1].MotDecl, 2);
}

TEST_F(ReadStarsFileTest, MagnitudesCompareAsNumbersWhateverTheColumnType) {
  ASSERT_EQ(BuildDatabaseFile(
                file_,
                [&](TSqliteDb& db) {
                  std::string err = db.Exec(
                      "CREATE TABLE stars (COMM_NAME TEXT, SYS_NAME TEXT, magn TEXT, RA REAL, "
                      "decl REAL, mot_ra REAL, mot_decl REAL, constel TEXT)",
                      "Test");
                  for (const char* magn : {"10.5", "9", "1.5", "-1.46"}) {
                    TSqliteStatement q(db, "INSERT INTO stars VALUES (?1,'x',?1,1,2,0,0,'Ori')",
                                       "Test");
                    q.Bind(1, std::string_view(magn));
                    if (err.empty()) err = q.Run();
                  }
                  return err;
                },
                "Test"),
            "");
  TStars stars;
  std::string err;
  ReadStars(file_, stars, err, 2);
  ASSERT_EQ(err, "");
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0].Magn, -1.46);
  EXPECT_EQ(stars[1].Magn, 1.5);
  ReadStars(file_, stars, err, 12);
  ASSERT_EQ(stars.size(), 4u);
  EXPECT_EQ(stars[2].CommName, "9");
  EXPECT_EQ(stars[3].CommName, "10.5");
}

TEST_F(ReadStarsFileTest, ErrorsLeaveTheListAsItWas) {
  TStars before(1);
  before[0].CommName = "kept";
  struct Case {
    const char* name;
    std::function<void()> setUp;
    double limit;
    std::string errStart;
  } const cases[] = {
      {"missing file", [] {}, 2, "ReadStars error. File " + file_ + " not found"},
      {"a folder", [&] { fs::create_directory(file_); }, 2,
       "ReadStars error. File " + file_ + " is a folder"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0); }, 2,
       "ReadStars error. File " + file_ + " is a FIFO"},
      {"a device", [&] { fs::create_symlink("/dev/null", file_); }, 2,
       "ReadStars error. File " + file_ + " is a device"},
      {"not a database", [&] { std::ofstream(file_, std::ios::binary) << std::string(4096, 'x'); },
       2, "ReadStars error. File " + file_ + ": file is not a database"},
      {"no stars table", [&] { ASSERT_EQ(CreateChartDatabase(file_), ""); }, 2,
       "ReadStars error. File " + file_ + ": no table \u00ABstars\u00BB"},
      {"nothing below the limit",
       [&] {
         Build({{"Faint", "ga Tau", 2.5}});
       },
       2, "ReadStars error. Q.RecordCount< 1"},
      {"no limit",
       [&] {
         Build({{"Faint", "ga Tau", 2.5}});
       },
       std::nan(""), "ReadStars error. Q.RecordCount< 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file_);
    c.setUp();
    TStars stars = before;
    std::string err;
    ReadStars(file_, stars, err, c.limit);
    EXPECT_EQ(err, c.errStart);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].CommName, "kept");
  }
}

}  // namespace
}  // namespace kes

// The star database generator stops the build when the star file changes in a way that
// would change the rows without anyone looking.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace {

using kes::test::ReadAll;
namespace fs = std::filesystem;

struct TStarsRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

TStarsRun MakeStarsDb(const fs::path& starFile, const fs::path& db) {
  QProcess p;
  p.start(QString::fromStdString(kes::test::TargetFile("make_stars_db").string()),
          {QString::fromStdString(starFile.string()), QString::fromStdString(db.string())});
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

TEST(MakeStarsDb, ChangesThatNeedALookStopTheBuild) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const fs::path dir = tmp.path().toStdString();
  const std::string original = ReadAll(kes::test::SweDataDir() / "sefstars.txt");
  ASSERT_FALSE(original.empty());

  std::string withoutTest = original;
  const std::string testLine =
      "Test,Test,ICRS,21,11,47.25986, 48,17,20.5855,0.0,0.0,0.0,0.0,0.0,0,0";
  const size_t at = withoutTest.find(testLine);
  ASSERT_NE(at, std::string::npos);
  withoutTest.erase(at, testLine.size());

  struct Case {
    const char* name;
    std::string text;
    const char* message;
  } const cases[] = {
      {"a new non-stellar entry",
       original + "Nowhere,XX1,ICRS,01,00,00,+10,00,00,0,0,0,0,999.99,0,0\n", "new XX1"},
      {"a non-stellar entry gone", withoutTest, "gone Test"},
      {"a star for equinox 1950",
       original + "Old star,XX2,1950,01,00,00,+10,00,00,0,0,0,0,3.5,0,0\n", "equinox 1950"},
      {"a record cut short", original + "Broken,XX3,ICRS,01,00\n", "expected at least 14 fields"},
      {"a field that is no number", original + "Bad,XX4,ICRS,01,00,zz,+10,00,00,0,0,0,0,3,0,0\n",
       "'zz' is not a valid number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path starFile = dir / "sefstars.txt";
    const fs::path db = dir / "stars.mdb";
    std::ofstream(starFile, std::ios::binary) << c.text;
    const TStarsRun run = MakeStarsDb(starFile, db);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(db));
  }

  // The file as shipped builds, and a trailing comment on a record line is no field.
  std::ofstream(dir / "sefstars.txt", std::ios::binary)
      << original << "Extra,XX5,ICRS,01,00,00,+10,00,00,0,0,0,0,4.5, 0, 0 # from Simbad, 2020\n";
  const TStarsRun run = MakeStarsDb(dir / "sefstars.txt", dir / "stars.mdb");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("1100 stars"), std::string::npos) << run.out;
}

}  // namespace

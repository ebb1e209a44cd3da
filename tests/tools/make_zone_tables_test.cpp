// The zone-table generator as the build runs it, on a small zoneinfo folder made of two real
// zones under other names, and its mode that numbers new zones.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/model/stored/zone_history_format.h"
#include "core/store/zone_history.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

using test::ReadAll;
using test::WriteAll;

struct TZoneRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

TZoneRun MakeZoneTables(const QStringList& args) {
  QProcess p;
  p.start(QString::fromStdString(test::TargetFile("make_zone_tables").string()), args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// The zone lines of a zone of the installed database, under another name.
std::string ZoneLines(const std::string& zone, const std::string& newName) {
  std::istringstream in(ReadAll("/usr/share/zoneinfo/tzdata.zi"));
  std::string line;
  std::string out;
  bool inZone = false;
  while (std::getline(in, line)) {
    if (line.rfind("Z ", 0) == 0) inZone = line.rfind("Z " + zone + " ", 0) == 0;
    if (line.rfind("R ", 0) == 0 || line.rfind("L ", 0) == 0) inZone = false;
    if (!inZone) continue;
    if (line.rfind("Z ", 0) == 0) line = "Z " + newName + line.substr(2 + zone.size());
    out += line + "\n";
  }
  return out;
}

class MakeZoneTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    zoneinfo_ = Dir() + "zoneinfo";
    std::filesystem::create_directories(zoneinfo_ + "/Test");
    std::filesystem::copy_file("/usr/share/zoneinfo/America/New_York", zoneinfo_ + "/Test/West");
    std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Kolkata", zoneinfo_ + "/Test/East");
    WriteAll(zoneinfo_ + "/tzdata.zi",
             "# version 2099z\n" + ZoneLines("America/New_York", "Test/West") +
                 ZoneLines("Asia/Kolkata", "Test/East") + "L Test/East Test/Link\n");
  }
  std::string Dir() const { return tmp_.path().toStdString() + "/"; }

  QTemporaryDir tmp_;
  std::string zoneinfo_;
};

TEST_F(MakeZoneTablesTest, BuildsTheTablesForTheNumberedZones) {
  WriteAll(Dir() + "numbers.txt", "# test\n1\tTest/West\n2\tTest/Link\n");
  const TZoneRun run = MakeZoneTables({QString::fromStdString(zoneinfo_),
                                       QString::fromStdString(Dir() + "numbers.txt"), tmp_.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("tzdata 2099z: 2 zone numbers, 2 chains"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("warning: zone Test/East has no number"), std::string::npos) << run.out;

  const std::string dat = ReadAll(Dir() + "timezone.dat");
  const std::string bsh = ReadAll(Dir() + "timezone.bsh");
  EXPECT_EQ(dat.size(), bsh.size());
  EXPECT_NE(dat, bsh);
  EXPECT_EQ(dat.size() % kDSTRecordSize, 0u);
  EXPECT_EQ(ReadAll(Dir() + "timezone.idx").size(), 4u);

  // 1 July 2024, noon local time: New York's summer time, and India's standard time through
  // the link.
  const double jd = 2460493.0;
  const std::string phraseText(kTimeZonePassPhraseDefault);
  for (const std::string* phrase : {static_cast<const std::string*>(nullptr), &phraseText}) {
    TZoneTable table;
    ASSERT_EQ(table.Open(Dir() + (phrase ? "timezone.bsh" : "timezone.dat"), phrase), "");
    TZoneAnswer a;
    ASSERT_EQ(table.Lookup(1, jd, tsLocal, a), "");
    EXPECT_EQ(a.DSTType, 1);
    EXPECT_DOUBLE_EQ(a.ZoneHours, -5);
    ASSERT_EQ(table.Lookup(2, jd, tsLocal, a), "");
    EXPECT_EQ(a.DSTType, 0);
    EXPECT_DOUBLE_EQ(a.ZoneHours, 5.5);
  }
}

TEST_F(MakeZoneTablesTest, ANumberedZoneTheDatabaseLacksStopsTheBuild) {
  WriteAll(Dir() + "numbers.txt", "1\tTest/West\n2\tTest/Gone\n");
  const TZoneRun run = MakeZoneTables({QString::fromStdString(zoneinfo_),
                                       QString::fromStdString(Dir() + "numbers.txt"), tmp_.path()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("zone Test/Gone of the zone numbers is not in tzdata"), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(Dir() + "timezone.dat"));
}

TEST_F(MakeZoneTablesTest, NewZonesAreAppendedAndNoNumberChanges) {
  const std::string numbers = Dir() + "numbers.txt";
  WriteAll(numbers, "# kept\n1\tTest/West\n2\tOld/Renamed\n");
  const QStringList args = {QStringLiteral("--append-new-zones"), QString::fromStdString(zoneinfo_),
                            QString::fromStdString(numbers)};
  TZoneRun run = MakeZoneTables(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadAll(numbers), "# kept\n1\tTest/West\n2\tOld/Renamed\n3\tTest/East\n");
  run = MakeZoneTables(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "every zone of tzdata 2099z has a number\n");
  EXPECT_EQ(ReadAll(numbers), "# kept\n1\tTest/West\n2\tOld/Renamed\n3\tTest/East\n");
}

}  // namespace
}  // namespace kes

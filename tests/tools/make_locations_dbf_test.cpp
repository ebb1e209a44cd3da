// The locations editor's table made from the places list: every place with its name in each
// language, its coordinates, zone and country; a list it cannot hold whole fails the build.
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/dbase/dbf_table.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;

struct TTableRun {
  int Status;
  std::string Errors;
};

TTableRun MakeTable(const fs::path& list, const fs::path& table) {
  QProcess p;
  p.start(QString::fromStdString(TargetFile("make_locations_dbf").string()),
          {QString::fromStdString(list.string()),
           QString::fromStdString((SourceDir() / "data/tz/zone-numbers.txt").string()),
           QString::fromStdString(table.string())});
  p.waitForFinished(120000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          p.readAllStandardError().toStdString()};
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(MakeLocationsDbf, EveryPlaceWithItsNameInEachLanguage) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const fs::path dir = tmp.path().toStdString();
  WriteAll(dir / "cities.tsv",
           "# a comment\nZürich, Switzerland\t47.36667\t8.55\t391\tCH\n"
           "Москва, Россия\t55.75222\t37.61556\t280\tRU\n"
           "Köln, Germany\t50.93333\t6.95\t200\tDE\tКёльн, Германия\t963395\n"
           // 33 Cyrillic letters: 66 bytes, more than the field holds.
           "Longname, Russia\t55\t37\t280\tRU\t" +
               Repeat("Щ", 33) + "\t1000\n");
  ASSERT_EQ(MakeTable(dir / "cities.tsv", dir / "cities_bas.dbf").Status, 0);
  EXPECT_EQ(ReadAll(dir / "cities_bas.cpg"), "UTF-8");
  EXPECT_FALSE(fs::exists(dir / "cities_bas.tmp.dbf"));

  std::string error;
  auto table = TDbfTable::Open((dir / "cities_bas.dbf").string(), error);
  ASSERT_TRUE(table) << error;
  ASSERT_EQ(table->RecordCount(), 4);
  for (int language = 0; language < 5; ++language) {
    EXPECT_EQ(table->Text(1, language), "Москва, Россия") << language;
    // The Russian column takes the list's Russian name; one too long keeps the English.
    EXPECT_EQ(table->Text(2, language), language == 1 ? "Кёльн, Германия" : "Köln, Germany")
        << language;
    EXPECT_EQ(table->Text(3, language), "Longname, Russia") << language;
  }
  EXPECT_EQ(table->Text(0, 0), "Zürich, Switzerland");
  EXPECT_DOUBLE_EQ(table->Number(1, table->FieldIndex("lat")), 55.75222);
  EXPECT_DOUBLE_EQ(table->Number(1, table->FieldIndex("lon")), 37.61556);
  EXPECT_EQ(table->Number(1, table->FieldIndex("dstptr")), 280);
  EXPECT_EQ(table->Text(1, table->FieldIndex("cntrystate")), "RU");
}

TEST(MakeLocationsDbf, AListItCannotHoldWholeFailsNamingTheLine) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const fs::path dir = tmp.path().toStdString();
  struct Case {
    const char* name;
    std::string list;
    const char* names;
  } const cases[] = {
      {"a line that is no place", "Nowhere\t1\t2\n", "line 1"},
      // 50 characters, as a chart's place holds, but 70 bytes.
      {"a name wider than the field", Repeat("Щ", 20) + std::string(30, 'Y') + "\t1\t2\t1\tXX\n",
       "place 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(dir / "bad.tsv", c.list);
    const TTableRun run = MakeTable(dir / "bad.tsv", dir / "bad.dbf");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Errors.find(c.names), std::string::npos) << run.Errors;
    EXPECT_FALSE(fs::exists(dir / "bad.dbf"));
    EXPECT_FALSE(fs::exists(dir / "bad.tmp.dbf"));
  }
}

TEST(MakeLocationsDbf, TheShippedTableHoldsTheWholeList) {
  const std::string list = ReadAll(SourceDir() / "data/places/cities.tsv");
  int places = 0;
  for (size_t at = 0; at < list.size(); at = list.find('\n', at) + 1) {
    if (list[at] != '#' && list[at] != '\n') ++places;
    if (list.find('\n', at) == std::string::npos) break;
  }
  std::string error;
  auto table = TDbfTable::Open((BaseDir() / "SYS/cities_bas.dbf").string(), error);
  ASSERT_TRUE(table) << error;
  EXPECT_TRUE(table->Utf8());
  EXPECT_EQ(table->RecordCount(), places);
}

}  // namespace
}  // namespace kes::test

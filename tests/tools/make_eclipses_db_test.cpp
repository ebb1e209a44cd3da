// The eclipse database generator: a short range made again equals the committed database's
// rows, and bad arguments or an unusable ephemeris folder leave no file.
#include <filesystem>
#include <string>
#include <vector>

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/store/sqlite_db.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

struct TEclipsesRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

TEclipsesRun MakeEclipsesDb(const QStringList& args) {
  QProcess p;
  p.start(QString::fromStdString(kes::test::TargetFile("make_eclipses_db").string()), args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// Every field of the rows of a table whose maximum lies in [first, last], in time order.
std::vector<std::string> Rows(const std::string& file, const char* table, double first,
                              double last) {
  kes::TSqliteDb db;
  EXPECT_EQ(db.Open(file, table, "Test", kes::TSqliteDb::TAccess::readOnly), "");
  const std::string sql = std::string("SELECT * FROM ") + table +
                          " WHERE TIMECLMAX BETWEEN ?1 AND ?2 ORDER BY TIMECLMAX";
  kes::TSqliteStatement q(db, sql.c_str(), "Test");
  q.Bind(1, first).Bind(2, last);
  std::vector<std::string> rows;
  while (q.Step() == kes::TSqliteStatement::TStep::row) {
    std::string row;
    for (int i = 0; i < 7; ++i) row += q.ColumnText(i) + "|";
    rows.push_back(row);
  }
  return rows;
}

TEST(MakeEclipsesDb, ARangeMadeAgainEqualsTheCommittedRows) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::string made = tmp.path().toStdString() + "/eclipses.mdb";
  const double first = 2451179.5, last = 2452275.5;  // 1999-01-01 to 2002-01-01
  const TEclipsesRun run = MakeEclipsesDb(
      {QString::fromStdString(kes::test::EphemerisDir().string()), QString::fromStdString(made),
       QString::number(first, 'f', 1), QString::number(last, 'f', 1)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Solar: 1999 February and August, 2000 February, July (two) and December, 2001 June and
  // December; lunar: 1999 January and July, 2000 January and July, 2001 January, July and
  // December.
  EXPECT_NE(run.out.find("8 solar and 7 lunar eclipses"), std::string::npos) << run.out;
  const std::string committed = (kes::test::BaseDir() / "SYS" / "eclipses.mdb").string();
  for (const char* table : {"solar", "lunar"}) {
    const auto ours = Rows(made, table, first, last);
    EXPECT_FALSE(ours.empty());
    EXPECT_EQ(ours, Rows(committed, table, first, last)) << table;
  }
}

TEST(MakeEclipsesDb, FailuresLeaveNoFile) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString db = tmp.path() + "/eclipses.mdb";
  const QString eph = QString::fromStdString(kes::test::EphemerisDir().string());
  EXPECT_EQ(MakeEclipsesDb({eph}).exitCode, 2);
  EXPECT_EQ(MakeEclipsesDb({eph, db, "2451179.5", "two thousand"}).exitCode, 2);
  // Ancient dates without their ephemeris files.
  const TEclipsesRun run = MakeEclipsesDb({tmp.path(), db, "100000.5", "101000.5"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("search from JD"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(db.toStdString()));
}

}  // namespace

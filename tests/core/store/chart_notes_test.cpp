// Chart notes and ModifyField on a real chart database in a temporary folder.
#include "core/store/chart_notes.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/store/chart_database.h"
#include "core/store/db_com.h"
#include "core/store/sqlite_db.h"

namespace kes {
namespace {
namespace fs = std::filesystem;

// Text that would change the statement if it were spliced into the SQL.
const std::string kSqlLike = "x'); DROP TABLE main; -- \"quoted\" ?1 %";

class ChartNotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    file_ = (fs::path(tmp_.path().toStdString()) / "events.mdb").string();
    ASSERT_EQ(CreateChartDatabase(file_), "");
  }

  int64_t AddChart(const char* name, const char* notes) {
    TSqliteDb db;
    EXPECT_EQ(db.Open(file_, "main", "Test"), "");
    TSqliteStatement q(db, "INSERT INTO main (name, notes) VALUES (?1, ?2)", "Test");
    q.Bind(1, std::string_view(name)).Bind(2, std::string_view(notes));
    EXPECT_EQ(q.Run(), "");
    return LastRowId(db);
  }

  std::string NoteInDb(int64_t mid) {
    TSqliteDb db;
    EXPECT_EQ(db.Open(file_, "main", "Test"), "");
    TSqliteStatement q(db, "SELECT notes FROM main WHERE MID=?1", "Test");
    q.Bind(1, mid);
    EXPECT_EQ(q.Step(), TSqliteStatement::TStep::row);
    return q.ColumnText(0);
  }

  static int64_t LastRowId(TSqliteDb& db) {
    TSqliteStatement q(db, "SELECT last_insert_rowid()", "Test");
    q.Step();
    return q.ColumnInt64(0);
  }

  QTemporaryDir tmp_;
  std::string file_;
};

TEST_F(ChartNotesTest, NotesAreReadAndWrittenByMid) {
  const int64_t first = AddChart("First", "first note");
  const int64_t second = AddChart("Second", "");
  std::string note = "stale";
  EXPECT_EQ(LoadChartNote(file_, first, note), "");
  EXPECT_EQ(note, "first note");

  EXPECT_EQ(SaveChartNote(file_, second, "  line 1\r\nстрока 2  "), "");
  EXPECT_EQ(NoteInDb(second), "  line 1\r\nстрока 2  ") << "stored untrimmed";
  EXPECT_EQ(NoteInDb(first), "first note");

  EXPECT_EQ(SaveChartNote(file_, second, kSqlLike), "");
  EXPECT_EQ(LoadChartNote(file_, second, note), "");
  EXPECT_EQ(note, kSqlLike);
  EXPECT_EQ(ConnectJetChecked(file_, "main"), "");
}

TEST_F(ChartNotesTest, AnUnknownMidNeverReachesAnotherChartsNote) {
  const int64_t mid = AddChart("Only", "the only note");
  std::string note = "stale";
  EXPECT_EQ(LoadChartNote(file_, mid + 1, note),
            "LoadChartNote error.Record with MID= " + std::to_string(mid + 1) + " not found");
  EXPECT_EQ(note, "");

  EXPECT_EQ(SaveChartNote(file_, mid + 1, "lost?"),
            "SaveChartNote error.Record with MID= " + std::to_string(mid + 1) + " not found");
  EXPECT_EQ(NoteInDb(mid), "the only note");

  // No record has a key of 0 or less: nothing to read or write, and nothing to report.
  note = "stale";
  EXPECT_EQ(LoadChartNote(file_, 0, note), "");
  EXPECT_EQ(note, "");
  EXPECT_EQ(SaveChartNote(file_, 0, "x"), "");
  EXPECT_EQ(NoteInDb(mid), "the only note");
}

TEST_F(ChartNotesTest, BlankNotesEmptyTablesAndMissingFiles) {
  std::string note;
  EXPECT_EQ(LoadChartNote(file_, 1, note), "Database " + file_ + " is empty");
  EXPECT_EQ(SaveChartNote(file_, 1, "x"), "Database " + file_ + " is empty");

  const int64_t mid = AddChart("Chart", "kept");
  EXPECT_EQ(SaveChartNote(file_, mid, " \t\r\n "), "");
  EXPECT_EQ(NoteInDb(mid), "kept");

  const std::string missing = file_ + ".gone";
  EXPECT_EQ(LoadChartNote(missing, mid, note)
                .rfind("LoadChartNote error.DB_COM.ConnectADOT errorFile", 0),
            0u);
  EXPECT_EQ(
      SaveChartNote(missing, mid, "x").rfind("SaveChartNote error.DB_COM.ConnectADOT errorFile", 0),
      0u);
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ChartNotesTest, ModifyFieldSwapsTheValueAndReturnsTheOldOne) {
  const int64_t mid = AddChart("Chart", "old note");
  TDbValue value = kSqlLike;
  EXPECT_EQ(ModifyField(mid, 0, file_, "notes", value), "");
  EXPECT_EQ(value, TDbValue(std::string("old note")));
  EXPECT_EQ(NoteInDb(mid), kSqlLike);

  value = std::string("third");
  EXPECT_EQ(ModifyField(mid, 0, file_, "NOTES", value), "") << "field names ignore case";
  EXPECT_EQ(value, TDbValue(kSqlLike));

  value = std::string("x");
  EXPECT_EQ(ModifyField(mid + 5, 0, file_, "notes", value),
            "ModifyField error. \r\nRecord with MID= " + std::to_string(mid + 5) + " not found");
  EXPECT_EQ(ModifyField(0, 0, file_, "notes", value), "");
  EXPECT_EQ(ModifyField(-3, 0, file_, "name", value), "");
  EXPECT_EQ(value, TDbValue(std::string("x")));
  EXPECT_EQ(NoteInDb(mid), "third");

  const std::string missing = file_ + ".gone";
  EXPECT_EQ(ModifyField(mid, 0, missing, "notes", value)
                .rfind("ModifyField error. \r\nCannot connect to \"" + missing + "\"", 0),
            0u);
}

TEST_F(ChartNotesTest, ModifyFieldRefusesFieldsOutsideItsList) {
  const int64_t mid = AddChart("Chart", "note");
  for (const char* field : {"name", "MID", "notes=notes", "notes; DROP TABLE main", ""}) {
    TDbValue value = std::string("changed");
    const std::string err = ModifyField(mid, 0, file_, field, value);
    EXPECT_EQ(err, std::string("ModifyField error. \r\nField \u00AB") + field +
                       "\u00BB of table \u00ABmain\u00BB cannot be changed");
    EXPECT_EQ(value, TDbValue(std::string("changed")));
  }
  // Table "linked" holds only its key pair.
  TDbValue value = std::string("changed");
  EXPECT_NE(ModifyField(mid, 2, file_, "notes", value), "");
  EXPECT_EQ(NoteInDb(mid), "note");
  EXPECT_EQ(ConnectJetChecked(file_, "main"), "");
}

// Two running copies of the program may share the chart database: a short lock held by the
// other one is waited for, not reported as an error.
TEST_F(ChartNotesTest, WaitsForAnotherProgramHoldingTheDatabase) {
  const int64_t mid = AddChart("Chart", "old");
  std::promise<void> locked;
  std::thread other([&] {
    TSqliteDb db;
    ASSERT_EQ(db.Open(file_, "main", "Other"), "");
    ASSERT_EQ(db.Exec("BEGIN EXCLUSIVE", "Other"), "");
    locked.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(db.Exec("COMMIT", "Other"), "");
  });
  locked.get_future().wait();
  EXPECT_EQ(SaveChartNote(file_, mid, "new"), "");
  other.join();
  EXPECT_EQ(NoteInDb(mid), "new");
}

}  // namespace
}  // namespace kes

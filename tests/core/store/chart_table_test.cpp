// The records of the chart database as the Charts Manager keeps them, on real SQLite files
// in a temporary folder: texts that would change a spliced statement, long notes, values
// that do not fit, the sort orders, and files that cannot be written or are no database.
#include "core/store/chart_table.h"

#include <unistd.h>
#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/model/text/language.h"
#include "core/store/chart_database.h"
#include "core/store/unicode_text.h"
#include "tests/support/file_bytes.h"

namespace kes {
namespace {
namespace fs = std::filesystem;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TChartRecord Record(const std::string& name) {
  TChartRecord r;
  r.Name = name;
  r.JD = 2451545.0;
  r.TZ = -5;
  r.DSTCode = 1;
  r.Place = "New York, New York";
  r.Lat = 40.71417;
  r.Lon = -74;
  r.HSys = 3;
  r.Ayan = 1;
  r.TZAbb = "LOC";
  r.ZoneNo = 68;  // America/New_York
  r.ZoneByHand = 1;
  return r;
}

class ChartTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    file_ = (fs::path(tmp_.path().toStdString()) / "events.mdb").string();
    ASSERT_EQ(CreateChartDatabase(file_), "");
    ASSERT_EQ(table_.Open(file_), "");
  }

  int64_t Add(const TChartRecord& r) {
    int64_t mid = 0;
    EXPECT_EQ(table_.Append(r, mid), "");
    return mid;
  }

  std::vector<std::string> Names(std::string_view sort) {
    std::vector<TChartListRow> rows;
    EXPECT_EQ(table_.List(sort, rows), "");
    std::vector<std::string> names;
    for (const TChartListRow& r : rows) names.push_back(r.Name);
    return names;
  }

  QTemporaryDir tmp_;
  std::string file_;
  TChartTable table_;
};

TEST_F(ChartTableTest, TextsThatWouldChangeASplicedStatementAreStoredAsTheyStand) {
  const std::string names[] = {
      "O'Brien \"Bob\"",          "x'); DROP TABLE main; --", "{\\rtf1\\ansi \\par}\\'e9 }}",
      "tab\tnew\r\nline\x01\x1f", "100% _under_ \\back",      "Ёлка Straße 東京",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    TChartRecord r = Record(name);
    r.Notes = name + name;
    r.Place = name.substr(0, 20);
    const int64_t mid = Add(r);
    TChartRecord back;
    ASSERT_EQ(table_.Read(mid, back), "");
    r.MID = mid;
    EXPECT_EQ(back, r);
  }
  EXPECT_EQ(table_.Count(), static_cast<int64_t>(std::size(names)));
}

TEST_F(ChartTableTest, LongNotesAreStoredWhole) {
  TChartRecord r = Record("notes");
  r.Notes = std::string(10'000, 'n') + "\r\n" + std::string(5'000, 'x');
  const int64_t mid = Add(r);
  std::string longer(20'000, 'z');
  ASSERT_EQ(table_.Update(mid, std::vector<TFieldValue>{{rfNotes, longer}}), "");
  TChartRecord back;
  ASSERT_EQ(table_.Read(mid, back), "");
  EXPECT_EQ(back.Notes, longer);
}

// Each row is refused with a message naming the field as the form labels it, and nothing of
// the change is stored, not even the good values beside it.
TEST_F(ChartTableTest, ValuesThatDoNotFitAreRefusedAndNothingIsStoredHalf) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct TCase {
    const char* name;
    TFieldValue bad;
    const char* field;  // as the Charts Manager labels it, never the column's name
  };
  const TCase cases[] = {
      {"name of 51 characters", {rfName, std::string(51, 'a')}, "Name"},
      {"name of 51 Cyrillic letters", {rfName, Repeat("ж", 51)}, "Name"},
      {"place that is no UTF-8", {rfPlace, std::string("Z\xfcrich")}, "Place"},
      {"latitude beyond the pole", {rfLat, 90.000001}, "Latitude"},
      {"latitude not a number", {rfLat, nan}, "Latitude"},
      {"longitude beyond 180", {rfLon, -180.5}, "Longitude"},
      {"moment before the program's days", {rfJD, 4000.0}, "Date and time"},
      {"moment infinite", {rfJD, std::numeric_limits<double>::infinity()}, "Date and time"},
      {"zone beyond 14 hours", {rfTZ, 14.5}, "Time zone"},
      {"daylight-saving type 5", {rfDSTCode, int64_t{5}}, "DST"},
      {"house system 14", {rfHSys, int64_t{14}}, "House system"},
      {"house system as a fraction", {rfHSys, 2.5}, "House system"},
      {"mark of 8 characters", {rfMark, std::string("12345678")}, "Mark"},
      {"zone abbreviation of 5", {rfTZAbb, std::string("CEST!")}, "Zone abbreviation"},
      {"zone history beyond 16 bits", {rfZoneNo, int64_t{65536}}, "Zone history"},
      {"set by hand neither 0 nor 1", {rfZoneByHand, int64_t{2}}, "Zone set by hand"},
      {"a number for a text", {rfWWW, 3.0}, "Web address"},
  };
  const TChartRecord original = Record("kept");
  const int64_t mid = Add(original);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TFieldValue> change{{rfName, std::string("changed")}, c.bad};
    const std::string err = table_.Update(mid, change);
    EXPECT_NE(err.find(std::string("\r\n") + c.field + ": "), std::string::npos) << err;
    EXPECT_EQ(err.find('('), std::string::npos) << err;
    TChartRecord back;
    ASSERT_EQ(table_.Read(mid, back), "");
    EXPECT_EQ(back.Name, "kept");

    TChartRecord whole = Record("appended");
    std::vector<TFieldValue> one{c.bad};
    int64_t newMid = 0;
    // The same value in a new record is refused as well.
    if (c.bad.Field == rfLat) whole.Lat = std::get<double>(c.bad.Value);
    if (c.bad.Field == rfJD) whole.JD = std::get<double>(c.bad.Value);
    if (c.bad.Field == rfName) whole.Name = std::get<std::string>(c.bad.Value);
    if (c.bad.Field == rfLat || c.bad.Field == rfJD || c.bad.Field == rfName) {
      EXPECT_NE(table_.Append(whole, newMid), "");
      EXPECT_EQ(newMid, 0);
    }
  }
  EXPECT_EQ(table_.Count(), 1);
}

TEST_F(ChartTableTest, WidthsCountCharactersNotBytes) {
  const int64_t mid = Add(Record("width"));
  EXPECT_EQ(table_.Update(mid, std::vector<TFieldValue>{{rfName, Repeat("ж", 50)},
                                                        {rfPlace, Repeat("東", 50)},
                                                        {rfTZAbb, std::string("МСК+")}}),
            "");
  TChartRecord back;
  ASSERT_EQ(table_.Read(mid, back), "");
  EXPECT_EQ(back.Name, Repeat("ж", 50));
}

TEST_F(ChartTableTest, ZonesOfTheWholeWorldFit) {
  const int64_t mid = Add(Record("Kiritimati"));
  // Pacific/Kiritimati keeps +14; Apia kept 13 hours and one of daylight saving.
  EXPECT_EQ(table_.Update(mid, std::vector<TFieldValue>{{rfTZ, 14.0}}), "");
  EXPECT_EQ(table_.Update(mid, std::vector<TFieldValue>{{rfTZ, -14.0}}), "");
  EXPECT_EQ(table_.Update(mid, std::vector<TFieldValue>{{rfTZ, 13.0}, {rfDSTCode, int64_t{1}}}),
            "");
}

TEST_F(ChartTableTest, AnUnknownKeyIsAnErrorAndChangesNothing) {
  Add(Record("only"));
  EXPECT_NE(table_.Update(999, std::vector<TFieldValue>{{rfName, std::string("x")}}), "");
  TChartRecord r;
  EXPECT_NE(table_.Read(999, r), "");
}

TEST_F(ChartTableTest, SortOrdersIgnoreCaseInEveryScript) {
  for (const char* name : {"beta", "Alpha", "ёж", "Zulu", "Ёлка", "alpha", "ÉCOLE", "Ecole"}) {
    TChartRecord r = Record(name);
    r.Mark = std::string(name).substr(0, 1) == "Z" ? "A" : "B";
    Add(r);
  }
  const std::vector<std::string> added{"beta", "Alpha", "ёж",    "Zulu",
                                       "Ёлка", "alpha", "ÉCOLE", "Ecole"};
  EXPECT_EQ(Names(""), added);
  // Case-insensitive by the language's collation, ties by the exact text; Cyrillic after
  // Latin; "ё" sorts with "е" in English collation.
  const std::vector<std::string> byName{"Alpha", "alpha", "beta", "Ecole",
                                        "ÉCOLE", "Zulu",  "ёж",   "Ёлка"};
  EXPECT_EQ(Names("name"), byName);
  EXPECT_EQ(Names("NAME"), byName);
  std::vector<std::string> byMark{"Zulu"};
  for (const std::string& n : byName) {
    if (n != "Zulu") byMark.push_back(n);
  }
  EXPECT_EQ(Names("MARK"), byMark);
  // A setting's text never reaches the statement.
  EXPECT_EQ(Names("name; DROP TABLE main"), added);
  EXPECT_EQ(ChartOrderBy("MID DESC"), "MID");
}

// The list's orders are those of the collation in SQL ("ORDER BY name COLLATE KES_NOCASE,
// MID"), whatever the table holds: equal names in the order they were added, names that
// differ in case or accents only, empty and missing names, numbers and bytes that other
// programs may have stored, in English and in Russian.
TEST_F(ChartTableTest, SortOrdersAreThoseOfTheCollationInSql) {
  const std::vector<std::string> names{
      "beta", "Alpha", "ёж", "Zulu", "Ёлка", "alpha", "ÉCOLE", "Ecole", "école", "Alpha", "",
      "ß",    "SS",    "ss", "Ω",    "ω",    "10",    "9",     "a b",   "ab",    "a-b",   "Ǆ",
      "ǆ",    "ǅ",     "Ä",  "A",    "á",    "Alpha", "zz",    "ZZ",    "Яков",  "яков"};
  for (size_t i = 0; i < names.size(); ++i) {
    TChartRecord r = Record(names[i]);
    r.Mark = std::to_string(i % 3) + (i % 2 ? "x" : "X");
    Add(r);
  }
  // What other programs may leave: no name, a number, bytes.
  TSqliteStatement odd(table_.Db(),
                       "INSERT INTO main (name, mark) VALUES (NULL, 'b'), (12, NULL), (3.5, 'B'), "
                       "(x'414243', 'a'), ('abc', 12)",
                       "test");
  ASSERT_EQ(odd.Run(), "");
  const uint8_t language = Lng;
  for (const uint8_t lng : {uint8_t{lngEnglish}, uint8_t{lngRussian}}) {
    Lng = lng;
    TChartTable table;
    ASSERT_EQ(table.Open(file_), "");  // the collation is the language's at the opening
    for (const char* sort : {"", "name", "NAME", "MARK"}) {
      SCOPED_TRACE(std::string(sort) + " in language " + std::to_string(lng));
      TSqliteStatement q(
          table.Db(), ("SELECT MID FROM main ORDER BY " + std::string(ChartOrderBy(sort))).c_str(),
          "test");
      std::vector<int64_t> want;
      while (q.Step() == TSqliteStatement::TStep::row) want.push_back(q.ColumnInt64(0));
      std::vector<TChartListRow> rows;
      ASSERT_EQ(table.List(sort, rows), "");
      std::vector<int64_t> got;
      for (const TChartListRow& r : rows) got.push_back(r.MID);
      EXPECT_EQ(got, want);
    }
  }
  Lng = language;
}

TEST(UpperKey, FoldsEveryScriptAsQtUpperCasesTheTypedText) {
  const struct {
    const char* text;
    const char* key;
  } cases[] = {
      {"straße", "STRASSE"},  // one letter becomes two
      {"ёлка", "ЁЛКА"},           {"İzmir", "İZMIR"}, {"istanbul", "ISTANBUL"},
      {"são paulo", "SÃO PAULO"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperKey(c.text), c.key) << c.text;
}

TEST(ChartTableFiles, AMissingFileIsNeverCreated) {
  QTemporaryDir tmp;
  const std::string file = tmp.path().toStdString() + "/none.mdb";
  TChartTable t;
  EXPECT_NE(t.Open(file), "");
  EXPECT_FALSE(t.IsOpen());
  EXPECT_FALSE(fs::exists(file));
}

TEST(ChartTableFiles, DamagedFilesAreNamedNotRead) {
  QTemporaryDir tmp;
  const std::string good = tmp.path().toStdString() + "/good.mdb";
  ASSERT_EQ(CreateChartDatabase(good), "");
  {
    TChartTable t;
    ASSERT_EQ(t.Open(good), "");
    int64_t mid = 0;
    TSqliteTransaction transaction(t.Db(), "Test");  // one write of the file, not 200
    for (int i = 0; i < 200; ++i) ASSERT_EQ(t.Append(Record(std::to_string(i)), mid), "");
    ASSERT_EQ(transaction.Commit(), "");
  }
  const std::string bytes = test::ReadAll(good);
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"text file", "this is no database\n"},
      {"an old Access file", std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(4000, 'x')},
      {"cut after the header", bytes.substr(0, 100)},
      {"a database without table main", bytes.substr(0, 16) + std::string(bytes.size() - 16, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = tmp.path().toStdString() + "/damaged.mdb";
    test::WriteAll(file, c.content);
    TChartTable t;
    const std::string err = t.Open(file);
    if (err.empty()) {
      std::vector<TChartListRow> rows;
      EXPECT_NE(t.List("", rows), "");
    } else {
      EXPECT_NE(err.find(file), std::string::npos) << err;
      EXPECT_FALSE(t.IsOpen());
    }
  }
}

TEST(ChartTableFiles, AFileThatCannotBeWrittenLosesNothing) {
  QTemporaryDir tmp;
  const std::string file = tmp.path().toStdString() + "/events.mdb";
  ASSERT_EQ(CreateChartDatabase(file), "");
  int64_t mid = 0;
  {
    TChartTable t;
    ASSERT_EQ(t.Open(file), "");
    ASSERT_EQ(t.Append(Record("stored"), mid), "");
  }
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  TChartTable t;
  ASSERT_EQ(t.Open(file), "");
  if (geteuid() == 0) {
    // The superuser writes any file: the connection is made one that may not write.
    ASSERT_EQ(t.Db().Exec("PRAGMA query_only = 1", "Test"), "");
  } else {
    EXPECT_TRUE(t.ReadOnly());
  }
  int64_t other = 0;
  const std::string appendErr = t.Append(Record("new"), other);
  EXPECT_NE(appendErr.find("readonly"), std::string::npos) << appendErr;
  EXPECT_NE(t.Update(mid, std::vector<TFieldValue>{{rfName, std::string("renamed")}}), "");
  EXPECT_NE(t.Delete(mid), "");
  TChartRecord back;
  ASSERT_EQ(t.Read(mid, back), "");
  EXPECT_EQ(back.Name, "stored");
  EXPECT_EQ(t.Count(), 1);
}

// A chart database of an older layout: table "main" without the fields added since (mark,
// e-mail, web address, zone abbreviation, the zone history and its hand flag). It opens and
// its records read what it holds; the columns are added only after a copy of the file as it
// was is kept beside it, and a file that cannot be changed keeps being read as it is.
TEST(ChartTableFiles, AnOlderLayoutIsReadAndBroughtUpToDateAfterACopyIsKept) {
  QTemporaryDir tmp;
  const std::string file = tmp.path().toStdString() + "/events.mdb";
  {
    TSqliteDb db;
    test::WriteAll(file, "");
    ASSERT_EQ(db.Open(file, "", "Test"), "");
    ASSERT_EQ(db.Exec("CREATE TABLE main (MID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
                      "jd REAL, tz REAL, dstcode INTEGER, place TEXT, lat REAL, lon REAL, "
                      "ayan INTEGER, hsys INTEGER, gender INTEGER, notes TEXT);"
                      "INSERT INTO main (name, jd, tz, dstcode, place, lat, lon, notes) VALUES "
                      "('Bob', 2447892.75, 3, 0, 'Moscow', 55.75, 37.6, 'old note'), "
                      "('Ann', 2451545.0, 1, 1, 'Paris', 48.85, 2.35, NULL);",
                      "Test"),
              "");
  }
  const std::string original = test::ReadAll(file);
  const std::vector<std::string> missing{"email", "mark", "www", "tz_abb", "zone_no", "zone_hand"};

  TChartTable t;
  ASSERT_EQ(t.Open(file), "");
  EXPECT_EQ(t.MissingColumns(), missing);
  std::vector<TChartListRow> rows;
  ASSERT_EQ(t.List("MARK", rows), "") << "the records are reachable";
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name, "Ann");
  std::vector<int64_t> keys;
  ASSERT_EQ(t.Keys(keys), "");
  EXPECT_EQ(keys, (std::vector<int64_t>{1, 2}));
  std::vector<TChartListRow> page;
  ASSERT_EQ(t.ListKeys(2, 9, page), "") << "a page of rows, the mark it lacks empty";
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].Name, "Ann");
  EXPECT_EQ(page[0].Mark, "");
  TChartRecord bob;
  ASSERT_EQ(t.Read(rows[1].MID, bob), "");
  EXPECT_EQ(bob.Name, "Bob");
  EXPECT_EQ(bob.Notes, "old note");
  EXPECT_EQ(bob.TZ, 3);
  EXPECT_EQ(bob.Mark, "");
  EXPECT_EQ(bob.ZoneNo, 0) << "kept as entered until its place is taken again";
  const std::string refused = t.Update(
      bob.MID, std::vector<TFieldValue>{{rfName, std::string("B")}, {rfMark, std::string("x")}});
  EXPECT_NE(refused.find("Mark: the chart database has no such field"), std::string::npos)
      << refused;
  int64_t mid = 0;
  ASSERT_EQ(t.Append(Record("Cid"), mid), "") << "the fields it holds are stored";
  ASSERT_EQ(t.Read(mid, bob), "");
  EXPECT_EQ(bob.Place, "New York, New York");
  EXPECT_EQ(bob.ZoneNo, 0);
  const std::string withCid = test::ReadAll(file);

  // A file that may not be changed: nothing is added, no copy is left, and it reads on.
  std::string copy = "unchanged";
  ASSERT_EQ(t.Db().Exec("PRAGMA query_only = 1", "Test"), "");
  EXPECT_NE(t.AddMissingColumns(copy), "");
  EXPECT_EQ(copy, "");
  EXPECT_EQ(t.MissingColumns(), missing);
  EXPECT_EQ(test::ReadAll(file), withCid);
  EXPECT_FALSE(fs::exists(tmp.path().toStdString() + "/events-old-layout.mdb"));
  ASSERT_EQ(t.List("", rows), "");
  EXPECT_EQ(rows.size(), 3u);
  ASSERT_EQ(t.Db().Exec("PRAGMA query_only = 0", "Test"), "");

  // The copy first, byte for byte; a name already taken is not overwritten.
  test::WriteAll(tmp.path().toStdString() + "/events-old-layout.mdb", "someone's file");
  ASSERT_EQ(t.AddMissingColumns(copy), "");
  EXPECT_EQ(copy, tmp.path().toStdString() + "/events-old-layout-2.mdb");
  EXPECT_EQ(test::ReadAll(copy), withCid);
  EXPECT_EQ(test::ReadAll(tmp.path().toStdString() + "/events-old-layout.mdb"), "someone's file");
  EXPECT_TRUE(t.MissingColumns().empty());
  ASSERT_EQ(
      t.Update(mid, std::vector<TFieldValue>{{rfMark, std::string("x")}, {rfZoneNo, int64_t{371}}}),
      "");
  TChartTable again;
  ASSERT_EQ(again.Open(file), "");
  EXPECT_TRUE(again.MissingColumns().empty());
  TChartRecord cid;
  ASSERT_EQ(again.Read(mid, cid), "");
  EXPECT_EQ(cid.Mark, "x");
  EXPECT_EQ(cid.ZoneNo, 371);
  EXPECT_NE(original, withCid);

  // A table "main" without the key is no chart table.
  const std::string keyless = tmp.path().toStdString() + "/keyless.mdb";
  {
    TSqliteDb db;
    test::WriteAll(keyless, "");
    ASSERT_EQ(db.Open(keyless, "", "Test"), "");
    ASSERT_EQ(db.Exec("CREATE TABLE main (name TEXT, jd REAL)", "Test"), "");
  }
  EXPECT_NE(again.Open(keyless).find("MID"), std::string::npos);
  EXPECT_FALSE(again.IsOpen());

  // A name with no room left for "-old-layout" (255 bytes at most): no copy can be made, so
  // the error says so and nothing is added.
  const std::string longName = tmp.path().toStdString() + "/" + std::string(245, 'e') + ".mdb";
  test::WriteAll(longName, original);
  TChartTable crowded;
  ASSERT_EQ(crowded.Open(longName), "");
  EXPECT_NE(crowded.AddMissingColumns(copy), "");
  EXPECT_EQ(copy, "");
  EXPECT_EQ(crowded.MissingColumns(), missing);
}

}  // namespace
}  // namespace kes

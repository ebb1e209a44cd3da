// The eclipses report over the shipped database: the counts of the 21st century and maxima
// to the minute as the five-millennium canons publish them, order, the eclipse list; over
// small databases made here: zone, missing phases, types from the file, heading sizes; and
// a missing, damaged or incomplete database.
#include "present/reports/eclipses_report.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <map>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/model/state/eclipse_list.h"
#include "core/model/state/folders.h"
#include "core/model/text/number_text.h"
#include "core/store/db_schema.h"
#include "core/store/sqlite_db.h"
#include "present/reports/rtf_document.h"
#include "present/reports/rtf_reader.h"
#include "tests/present/reports/report_tables.h"
#include "tests/present/reports/rtf_check.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

using Row = std::vector<QString>;

class EclipsesReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSysDir_ = SysDir;
    savedList_ = EclipseList;
    SysDir = (test::BaseDir() / "SYS").string() + "/";
    settings_.YS = 2001;
    settings_.YE = 2100;
    settings_.TextWindowFontSize = 7;
  }
  void TearDown() override {
    SysDir = savedSysDir_;
    EclipseList = savedList_;
  }

  // The report's text in a whole document, read back: its message and table.
  struct TRead {
    QString Text;
    test::TTextRows Rows;
  };
  TRead Read(uint8_t kind) {
    rtf_ = RTFHead() + EclipsesReport(kind, settings_) + "}}";
    QTextDocument document;
    EXPECT_EQ(ReadRTF(rtf_, document), "");
    int open = 0;
    EXPECT_GE(test::GroupDepth(rtf_, open), 0);
    EXPECT_EQ(open, 0);
    const auto tables = test::DocumentTables(document);
    EXPECT_EQ(tables.size(), 1u);
    return {document.toPlainText(), tables.empty() ? test::TTextRows{} : tables[0].Cells};
  }

  // A database of our own in a folder of its own, which becomes the system folder.
  void MakeDatabase(const std::string& sql) {
    ASSERT_TRUE(dir_.isValid());
    SysDir = dir_.path().toStdString() + "/";
    const std::string err = BuildDatabaseFile(
        SysDir + "eclipses.mdb",
        [&](TSqliteDb& db) {
          if (std::string e = db.Exec(kEclipsesDbSchema, "Test"); !e.empty()) return e;
          return db.Exec(sql.c_str(), "Test");
        },
        "Test");
    ASSERT_EQ(err, "");
  }

  TEclipsePrefs settings_;
  std::string rtf_;
  QTemporaryDir dir_;

 private:
  std::string savedSysDir_;
  TEclDatA savedList_;
};

std::map<QString, int> CountTypes(const test::TTextRows& rows) {
  std::map<QString, int> count;
  for (size_t r = 1; r < rows.size(); ++r) ++count[rows[r][4]];
  return count;
}

// The row whose maximum falls on the date.
const Row* RowOfDate(const test::TTextRows& rows, const char* date) {
  for (const Row& row : rows) {
    if (row[1].startsWith(QString::fromLatin1(date) + ' ')) return &row;
  }
  return nullptr;
}

// Espenak and Meeus, Five Millennium Canons of Solar and Lunar Eclipses: 224 solar eclipses
// (77 partial, 72 annular, 68 total, 7 hybrid) and 228 lunar ones (86 penumbral, 57 partial,
// 85 total) from 2001 to 2100.
TEST_F(EclipsesReportTest, TheTwentyFirstCentury) {
  const TRead solar = Read(ekSolar);
  ASSERT_EQ(solar.Rows.size(), 1u + 224);
  EXPECT_EQ(solar.Rows[0], (Row{"#", "Max. time", "Start time", "End time", "Type"}));
  EXPECT_EQ(
      CountTypes(solar.Rows),
      (std::map<QString, int>{{"Partial", 77}, {"Annular", 72}, {"Total", 68}, {"Hybrid", 7}}));
  EXPECT_EQ(solar.Rows[1][0], "1");
  EXPECT_EQ(solar.Rows[1][1], "2001-06-21 12:04") << "oldest first";
  EXPECT_TRUE(solar.Text.contains("Solar eclipses for 2001-2100, time zone +00:00"));
  ASSERT_EQ(EclipseList.size(), 224u);

  const TRead lunar = Read(ekLunar);
  ASSERT_EQ(lunar.Rows.size(), 1u + 228);
  EXPECT_EQ(CountTypes(lunar.Rows),
            (std::map<QString, int>{{"Penumbral", 86}, {"Partial", 57}, {"Total", 85}}));
  EXPECT_EQ(EclipseList.size(), 224u) << "the lunar report leaves the list alone";
  EXPECT_EQ(EclipseList.front().ECL_TYPE, "Total");
}

// Greatest eclipse in UT, to the minute, as the canons publish it (TD less their delta T).
TEST_F(EclipsesReportTest, MaximaToTheMinute) {
  settings_.YS = 2001;
  settings_.YE = 2025;
  const TRead solar = Read(ekSolar);
  struct Case {
    int year, month, day, hour, minute;
    const char* type;
  } const solarCases[] = {
      {2001, 6, 21, 12, 4, "Total"},   // 12:03:42 UT
      {2017, 8, 21, 18, 26, "Total"},  // 18:25:32 UT
      {2023, 4, 20, 4, 17, "Hybrid"},  // 04:16:49 UT
      {2024, 4, 8, 18, 17, "Total"},   // 18:17:21 UT
  };
  for (const Case& c : solarCases) {
    SCOPED_TRACE(c.year);
    const double ut = swe_julday(c.year, c.month, c.day, c.hour + c.minute / 60.0, SE_GREG_CAL);
    const TEclDat* found = nullptr;
    for (const TEclDat& e : EclipseList) {
      if (std::fabs(e.TIMECLMAX - ut) < 1.0 / 1440) found = &e;
    }
    ASSERT_NE(found, nullptr) << "within a minute of the canon";
    EXPECT_EQ(found->ECL_TYPE, c.type);
    EXPECT_LT(found->TIMECLBEG, found->TIMECLMAX);
    EXPECT_GT(found->TIMECLEND, found->TIMECLMAX);
    EXPECT_GT(found->TIMCLINBEG, 0) << "a central eclipse";
  }
  const Row* august = RowOfDate(solar.Rows, "2017-08-21");
  ASSERT_NE(august, nullptr);
  EXPECT_EQ((*august)[4], "Total");
  // The columns hold times, to the minute (the canon's 18:25:32 UT), and the contacts around
  // the maximum (the partial phases begin at 15:46:48 and end at 21:04:18 UT).
  EXPECT_EQ((*august)[1], "2017-08-21 18:26");
  EXPECT_EQ((*august)[2], "2017-08-21 15:47");
  EXPECT_EQ((*august)[3], "2017-08-21 21:04");

  const TRead lunar = Read(ekLunar);
  // 27 July 2018 20:21 UT, 8 November 2022 10:59, 14 March 2025 06:58: total.
  for (const char* date : {"2018-07-27", "2022-11-08", "2025-03-14"}) {
    const Row* row = RowOfDate(lunar.Rows, date);
    ASSERT_NE(row, nullptr) << date;
    EXPECT_EQ((*row)[4], "Total");
  }
}

TEST_F(EclipsesReportTest, NewestFirst) {
  settings_.RevOrd = true;
  const TRead solar = Read(ekSolar);
  EXPECT_TRUE(solar.Rows[1][1].startsWith("2100-09-04 ")) << solar.Rows[1][1].toStdString();
  EXPECT_EQ(solar.Rows[1][0], "1");
  ASSERT_FALSE(EclipseList.empty());
  EXPECT_GT(EclipseList.front().TIMECLMAX, EclipseList.back().TIMECLMAX);
}

TEST_F(EclipsesReportTest, NoEclipseInTheYears) {
  settings_.YS = 2010;
  settings_.YE = 2005;
  const std::string text = EclipsesReport(ekSolar, settings_);
  EXPECT_EQ(text.rfind("\\par Eclipses not found for years 2010-2005", 0), 0u) << text;
  EXPECT_EQ(Read(ekSolar).Rows.size(), 1u) << "the heading row alone";
  EXPECT_TRUE(EclipseList.empty());
}

TEST_F(EclipsesReportTest, ZoneMissingPhasesAndTypesFromTheFile) {
  // 1 June 2030 23:00 UT: the 2nd two hours east. No first contact; a type with a ";" and one
  // with RTF words.
  const double max = swe_julday(2030, 6, 1, 23, SE_GREG_CAL);
  MakeDatabase("INSERT INTO solar VALUES (2030, " + FormatDot("%.9f", max) + ", 0, " +
               FormatDot("%.9f", max + 0.1) +
               ", 0, 0, ' Total; ');"
               "INSERT INTO solar VALUES (2030, " +
               FormatDot("%.9f", max + 30) + ", 0, 0, 0, 0, '{\\par}\\b x');");
  settings_.YS = settings_.YE = 2030;
  settings_.TZ = 2;
  const TRead solar = Read(ekSolar);
  ASSERT_EQ(solar.Rows.size(), 3u);
  EXPECT_EQ(solar.Rows[1], (Row{"1", "2030-06-02 01:00", "-", "2030-06-02 03:24", "Total"}));
  EXPECT_EQ(solar.Rows[2], (Row{"2", "2030-07-02 01:00", "-", "-", "{\\par}\\b x"}));
  EXPECT_TRUE(solar.Text.contains("Solar eclipses for 2030-2030, time zone +02:00 (east)"));
  ASSERT_EQ(EclipseList.size(), 2u);
  EXPECT_EQ(EclipseList[0].ECL_TYPE, "Total;") << "kept as read, trimmed";
  EXPECT_NEAR(EclipseList[0].TIMECLMAX, max, 1e-6);

  settings_.TZ = -5;
  EXPECT_TRUE(Read(ekSolar).Text.contains("time zone -05:00 (west)"));
}

TEST_F(EclipsesReportTest, HeadingSizeIsOneDigit) {
  for (const auto& [setting, word] : {std::pair{7, "\\fs17\\cf13 "}, std::pair{10, "\\fs19\\cf13 "},
                                      std::pair{0, "\\fs15\\cf13 "}}) {
    settings_.TextWindowFontSize = static_cast<uint8_t>(setting);
    settings_.YS = settings_.YE = 2024;
    EXPECT_NE(EclipsesReport(ekLunar, settings_).find(word), std::string::npos) << setting;
  }
}

TEST_F(EclipsesReportTest, DatabasesThatCannotBeRead) {
  ASSERT_TRUE(dir_.isValid());
  SysDir = dir_.path().toStdString() + "/";
  const std::string missing = EclipsesReport(ekSolar, settings_);
  EXPECT_EQ(missing.rfind("Eclipses query error. File " + SysDir + "eclipses.mdb not found", 0), 0u)
      << missing;
  EXPECT_EQ(Read(ekSolar).Rows.size(), 1u);

  QFile damaged(QString::fromStdString(SysDir + "eclipses.mdb"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(QByteArray(4096, 'x'));
  damaged.close();
  const std::string text = EclipsesReport(ekLunar, settings_);
  EXPECT_EQ(text.rfind("Eclipses query error. ", 0), 0u) << text;
  EXPECT_EQ(Read(ekLunar).Rows.size(), 1u);
}

TEST_F(EclipsesReportTest, ADatabaseWithoutTheTable) {
  MakeDatabase("DROP TABLE lunar;");
  const std::string text = EclipsesReport(ekLunar, settings_);
  EXPECT_EQ(text.rfind("Eclipses query error. ", 0), 0u) << text;
  EXPECT_NE(text.find("Lunar eclipses for 2001-2100"), std::string::npos);
  EXPECT_THROW(EclipsesReport(2, settings_), RangeError);
}

TEST_F(EclipsesReportTest, UnrtfReadsTheSameRows) {
  settings_.YS = 2024;
  settings_.YE = 2025;
  settings_.DateFormat = 3;
  const TRead solar = Read(ekSolar);
  ASSERT_EQ(solar.Rows.size(), 5u);
  EXPECT_EQ(solar.Rows[1][1], "08 April 2024 18:17");
  const auto unrtf = test::UnrtfRows(rtf_);
  ASSERT_EQ(unrtf.size(), solar.Rows.size());
  for (size_t r = 0; r < solar.Rows.size(); ++r) {
    std::vector<std::string> expected;
    for (const QString& cell : solar.Rows[r]) expected.push_back(cell.toStdString());
    EXPECT_EQ(unrtf[r], expected) << r;
  }
}

}  // namespace
}  // namespace kes

// The chart summary of cast charts: every cell as unrtf and our reader see it, the columns
// sized to their texts, colours by role, declinations against the Swiss Ephemeris (also in
// sidereal and equatorial charts), and the edge cases of the table.
#include "present/reports/chart_summary.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/math/zodiac.h"
#include "core/model/base/errors.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/model/text/markup.h"
#include "core/store/rtf_color_file.h"
#include "present/reports/rtf_document.h"
#include "present/reports/rtf_reader.h"
#include "present/reports/text_twips.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/present/reports/report_tables.h"
#include "tests/present/reports/rtf_check.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

using test::CellText;

constexpr int kColumns = 13;
constexpr int kPointRows = 21;                      // Sun .. Ascendant
constexpr double kDeclinationTolerance = 1.0 / 60;  // printed to whole minutes

QColor RoleColor(int index) {
  const TRTFColor c = BuiltInRTFColors[index - 1];
  return QColor(c.Red, c.Green, c.Blue);
}

struct TReadTable {
  std::vector<std::vector<QString>> cells;
  QTextTable* table = nullptr;
};

// The format of a cell's first character.
QTextCharFormat CellFormat(QTextTable* table, int row, int column) {
  QTextCursor c = table->cellAt(row, column).firstCursorPosition();
  c.movePosition(QTextCursor::NextCharacter);
  return c.charFormat();
}

class ChartSummaryTest : public test::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    saved_ = Preferences;
    savedLng_ = Lng;
    Lng = lngEnglish;
    Preferences.WheelTablesFontSize = 0;
    Preferences.WheelTablesShowSeconds = false;
  }
  void TearDown() override {
    Preferences = saved_;
    Lng = savedLng_;
    ChartTest::TearDown();
  }

  // New York, 15 June 1990, 03:00 UT: a night chart with Saturn .. Pluto retrograde.
  static std::unique_ptr<TAstroChart> NewYork() {
    auto chart = test::NewChart(swe_julday(1990, 6, 15, 3, SE_GREG_CAL), 40.7128, -74.006);
    EXPECT_EQ(CalcChart(*chart), "");
    return chart;
  }

  // The summary in a whole document, read back.
  TReadTable Read(const std::string& summary) {
    document_ = RTFHead() + summary + "}}";
    EXPECT_EQ(ReadRTF(document_, doc_), "");
    TReadTable t;
    for (QTextFrame* f : doc_.rootFrame()->childFrames()) {
      if ((t.table = qobject_cast<QTextTable*>(f))) break;
    }
    if (t.table == nullptr) {
      ADD_FAILURE() << "no table";
      return t;
    }
    for (int r = 0; r < t.table->rows(); ++r) {
      auto& row = t.cells.emplace_back();
      for (int c = 0; c < t.table->columns(); ++c) row.push_back(CellText(t.table, r, c));
    }
    return t;
  }

  // Declinations of Sun .. Pluto and Ceres .. Vesta from the Swiss Ephemeris, degrees.
  static double SweDeclination(double jd, int point) {
    static const int kBodies[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                                  SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO,
                                  SE_CHIRON,  SE_CERES,  SE_PALLAS,  SE_JUNO,    SE_VESTA};
    double x[6];
    char err[AS_MAXCH];
    EXPECT_GE(
        swe_calc_ut(jd, kBodies[point - 1], SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_SPEED, x, err),
        0)
        << err;
    return x[1];
  }

  // "dd N mm" or "dd S mm" as degrees.
  static double ParseDeclination(const QString& text) {
    const QRegularExpressionMatch m = QRegularExpression(R"(^(\d\d) ([NS]) (\d\d)$)").match(text);
    if (!m.hasMatch()) {
      ADD_FAILURE() << "declination \"" << text.toStdString() << "\"";
      return NAN;
    }
    const double v = m.captured(1).toInt() + m.captured(3).toInt() / 60.0;
    return m.captured(2) == "S" ? -v : v;
  }

  void ExpectDeclinationsOfTheSwissEphemeris(const TAstroChart& chart) {
    const TReadTable t = Read(ChartSummaryTable(chart));
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}) {
      SCOPED_TRACE(p);
      EXPECT_NEAR(ParseDeclination(t.cells.at(p)[2]), SweDeclination(chart.JD, p),
                  kDeclinationTolerance);
    }
  }

  std::string document_;
  QTextDocument doc_;

 private:
  TPreferences saved_;
  uint8_t savedLng_ = 0;
};

TEST_F(ChartSummaryTest, EveryCellComesThroughUnrtfAndOurReader) {
  const auto chart = NewYork();
  const std::string summary = ChartSummaryTable(*chart);
  EXPECT_EQ(OutputMode, omRtf);
  const TReadTable t = Read(summary);
  ASSERT_EQ(t.cells.size(), size_t{1 + kPointRows});
  ASSERT_EQ(t.cells[0].size(), size_t{kColumns});

  using Row = std::vector<QString>;
  EXPECT_EQ(t.cells[0], (Row{"Planet/Point", "Longitude", "Decl", "Speed", "Hs ", "Rul ", "Ex ",
                             "Tp ", "Trm", "Fc", "Dt ", "Fl ", "Sum"}));
  // Worked by hand from the positions (see the dignity tests).
  EXPECT_EQ(t.cells[1], (Row{"Sun", u"23°46'  Gemini"_qs, "23 N 18", "0.9551", "5", "", "", "", "",
                             "1", "", "", "1"}));
  EXPECT_EQ(t.cells[3], (Row{"Mercury", u"05°03'  Gemini"_qs, "19 N 26", "1.6987", "4", "", "", "3",
                             "2", "", "", "", "5"}));
  EXPECT_EQ(t.cells[7], (Row{"Saturn Rx", u"24°03'  Capricorn"_qs, "21 S 11", "-0.0583", "12", "5",
                             "", "", "", "", "", "", "5"}));
  // Chiron has no declination; the nodes and points neither, nor speed.
  EXPECT_EQ(t.cells[11][2], "");
  EXPECT_EQ(t.cells[16][0], "N.Node");
  EXPECT_EQ(t.cells[16][2] + t.cells[16][3], "");
  EXPECT_EQ(t.cells[21][0], "Ascendant");
  EXPECT_EQ(t.cells[21][4], "-");

  // unrtf reads the same table: one line per row, each cell after a tab ("?" for each
  // character beyond ASCII, one blank for a run of them). Nothing is lost.
  std::vector<std::string> unrtfRows;
  for (const std::string& line : test::Lines(test::UnrtfText(document_))) {
    if (line.starts_with("\t")) unrtfRows.push_back(line);
  }
  ASSERT_EQ(unrtfRows.size(), t.cells.size());
  for (size_t r = 0; r < t.cells.size(); ++r) {
    std::string expected;
    for (const QString& cell : t.cells[r]) {
      QString shown = cell;
      shown.replace(QRegularExpression(" {2,}"), " ");
      expected.append("\t").append(test::AsUnrtfShowsIt(shown.toStdString()));
    }
    EXPECT_EQ(unrtfRows[r], expected) << r;
  }
  int open = 0;
  EXPECT_GE(test::GroupDepth(document_, open), 0);
  EXPECT_EQ(open, 0);
}

TEST_F(ChartSummaryTest, ColoursByRole) {
  const auto chart = NewYork();
  const TReadTable t = Read(ChartSummaryTable(*chart));
  QTextTable* table = t.table;
  ASSERT_NE(table, nullptr);
  for (int c = 0; c < kColumns; ++c) {
    EXPECT_EQ(table->cellAt(0, c).format().background().color(), RoleColor(9)) << c;
    EXPECT_EQ(table->cellAt(1, c).format().background().style(), Qt::NoBrush) << c;
  }
  EXPECT_EQ(CellFormat(table, 1, 0).foreground().color(), RoleColor(6));   // Sun's name
  EXPECT_EQ(CellFormat(table, 21, 0).foreground().color(), RoleColor(6));  // Ascendant
  EXPECT_EQ(CellFormat(table, 12, 0).foreground().color(), RoleColor(1));  // Ceres
  EXPECT_EQ(CellFormat(table, 1, 2).foreground().color(), RoleColor(7));   // north
  EXPECT_EQ(CellFormat(table, 2, 2).foreground().color(), RoleColor(10));  // Moon, south
  EXPECT_EQ(CellFormat(table, 1, 3).foreground().color(), RoleColor(4));   // direct
  EXPECT_EQ(CellFormat(table, 7, 3).foreground().color(), RoleColor(15));  // retrograde
  EXPECT_EQ(CellFormat(table, 3, 12).foreground().color(), RoleColor(4));  // sum above 0
  EXPECT_EQ(CellFormat(table, 7, 0).fontWeight(), QFont::Bold);            // Saturn Rx
  EXPECT_EQ(CellFormat(table, 2, 4).fontWeight(), QFont::Bold);            // Moon in house 1
  EXPECT_EQ(CellFormat(table, 1, 4).fontWeight(), QFont::Normal);          // Sun in house 5
  EXPECT_EQ(table->cellAt(1, 2).firstCursorPosition().blockFormat().alignment(), Qt::AlignRight);
  EXPECT_EQ(table->cellAt(0, 5).firstCursorPosition().blockFormat().alignment(), Qt::AlignHCenter);
}

TEST_F(ChartSummaryTest, ColumnsFitTheirWidestTexts) {
  const auto chart = NewYork();
  const std::string summary = ChartSummaryTable(*chart);
  std::vector<int> right;
  auto it = QRegularExpression(R"(\\cellx(\d+))").globalMatch(QString::fromStdString(summary));
  while (it.hasNext() && right.size() < kColumns) right.push_back(it.next().captured(1).toInt());
  ASSERT_EQ(right.size(), size_t{kColumns});
  const auto width = [&](int c) { return right[c] - (c > 0 ? right[c - 1] : 0); };
  EXPECT_EQ(width(0),
            std::max(TextWidthTwips("Planet/Point"), TextWidthTwips("\\b Neptune\\b0  Rx")));
  EXPECT_GE(width(1), TextWidthTwips("23°46' Capricorn"));
  EXPECT_EQ(width(12), TextWidthTwips("Sum"));
  EXPECT_GT(width(1), width(12));
}

// A sidereal chart keeps its longitudes in the sidereal zodiac; the declination is that of the
// tropical position: the Sun at the March equinox of 2024 stands on the equator.
TEST_F(ChartSummaryTest, DeclinationsMatchTheSwissEphemeris) {
  ExpectDeclinationsOfTheSwissEphemeris(*NewYork());

  constexpr int kLahiri = 3;
  auto equinox = test::NewChart(swe_julday(2024, 3, 20, 3 + 6 / 60.0, SE_GREG_CAL), 28.61, 77.21);
  equinox->Ayanamsa.Mode = kLahiri;
  ASSERT_EQ(CalcChart(*equinox), "");
  ASSERT_LT(equinox->AyanOffset, -24);
  ExpectDeclinationsOfTheSwissEphemeris(*equinox);
  const TReadTable t = Read(ChartSummaryTable(*equinox));
  EXPECT_TRUE(t.cells[1][2] == "00 N 00" || t.cells[1][2] == "00 S 00")
      << t.cells[1][2].toStdString();

  auto equatorial = test::NewChart(swe_julday(1990, 6, 15, 3, SE_GREG_CAL), 40.7128, -74.006);
  equatorial->Equatorial = 1;
  ASSERT_EQ(CalcChart(*equatorial), "");
  ExpectDeclinationsOfTheSwissEphemeris(*equatorial);
}

TEST_F(ChartSummaryTest, HeliocentricChartsListSunToPluto) {
  auto helio = test::NewChart(swe_julday(1990, 6, 15, 3, SE_GREG_CAL), 40.7128, -74.006);
  helio->Centre = obSun;
  CalcChart(*helio);
  const TReadTable t = Read(ChartSummaryTable(*helio));
  ASSERT_EQ(t.cells.size(), 11u);
  EXPECT_EQ(t.cells[10][0].left(5), "Pluto");
  // The Sun is the centre: no position and no dignity scores, so no sum either.
  EXPECT_EQ(t.cells[1][1], "no ephemeris");
  for (int c = 5; c < kColumns; ++c) EXPECT_EQ(t.cells[1][c], "") << "column " << c;
}

TEST_F(ChartSummaryTest, AChartWithoutObjectsReadsNoEphemeris) {
  auto empty = test::NewChart(swe_julday(1990, 6, 15, 3, SE_GREG_CAL), 40.7128, -74.006);
  empty->ObjOn.assign(kObjectCount, 0);
  EXPECT_NE(CalcChart(*empty), "");
  const std::string summary = ChartSummaryTable(*empty);
  const TReadTable t = Read(summary);
  ASSERT_EQ(t.cells.size(), size_t{1 + kPointRows});
  for (int p = 1; p <= kPointRows; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(t.cells[p][1], "no ephemeris");
    EXPECT_EQ(t.cells[p][2], p == obChiron || p >= obNorthNode ? "" : "-");
    for (int c = 5; c < kColumns; ++c) EXPECT_EQ(t.cells[p][c], "");
  }
  EXPECT_EQ(t.table->cellAt(1, 1).firstCursorPosition().blockFormat().alignment(),
            Qt::AlignHCenter);
  EXPECT_NE(test::UnrtfText(document_).find("\tSun\tno ephemeris\t-\t-\t"), std::string::npos);
}

// At 0 N 0 E the Vertex can stand exactly at 0 Aries, as libswe's does: the summary gives it
// that position, as the wheel and the positions grid do.
TEST_F(ChartSummaryTest, AVertexAtTheEquinoxIsAPosition) {
  const double jd = 2451545.25;
  double cusps[13], ascmc[10];
  ASSERT_GE(swe_houses(jd, 0, 0, 'P', cusps, ascmc), 0);
  ASSERT_EQ(ascmc[SE_VERTEX], 0) << "libswe's Vertex at the equinox";
  auto chart = test::NewChart(jd, 0, 0);
  ASSERT_EQ(CalcChart(*chart), "");
  const TReadTable t = Read(ChartSummaryTable(*chart));
  EXPECT_EQ(t.cells[obVertex][1], u"00°00'  Aries"_qs);
  EXPECT_NE(t.cells[obSun][1], "no ephemeris");
}

TEST_F(ChartSummaryTest, SettingsAndSmallCases) {
  auto chart = NewYork();
  chart->ObjSpeed[obJupiter] = -0.1;
  chart->ObjSpeed[obMars] = 0;
  chart->ObjSpeed[obVenus] = -0.00001;
  const std::string summary = ChartSummaryTable(*chart);
  EXPECT_NE(summary.find("\\cf06 \\b Jupiter\\b0  Rx\\cf01 \\cell "), std::string::npos);
  EXPECT_NE(summary.find("\\cf04 -\\cf01 \\cell "), std::string::npos);  // Mars stands still
  EXPECT_NE(summary.find("\\cf15 0\\cf01 \\cell "), std::string::npos);  // never "-0"
  EXPECT_NE(summary.find("\\intbl \\clcbpat09 \\fs15\\cf01 \\qc Planet/Point"), std::string::npos);
  EXPECT_TRUE(summary.starts_with(
      "\\par\\qc\\f0\\cf06 \\fs26\\b Chart summary\\b0\\fs20\\cf01 \\par\\ql "));
  EXPECT_TRUE(summary.ends_with("\\row\\pard\\par "));

  Preferences.WheelTablesFontSize = 4;
  Preferences.WheelTablesShowSeconds = true;
  const TReadTable t = Read(ChartSummaryTable(*chart));
  EXPECT_NE(document_.find("\\fs21\\cf01 \\qc Planet/Point"), std::string::npos);
  EXPECT_TRUE(QRegularExpression(u"^23°46'\\d\\d\"  Gemini$"_qs).match(t.cells[1][1]).hasMatch())
      << t.cells[1][1].toStdString();

  for (int size : {-1, 5}) {
    Preferences.WheelTablesFontSize = size;
    EXPECT_THROW(ChartSummaryTable(*chart), RangeError) << size;
  }
}

TEST_F(ChartSummaryTest, RussianHeadingsAndNames) {
  Lng = lngRussian;
  const std::string summary = ChartSummaryTable(*NewYork());
  for (unsigned char c : summary) ASSERT_LT(c, 0x80) << "the table is ASCII";
  const TReadTable t = Read(summary);
  EXPECT_EQ(t.cells[0][0], u"Объект"_qs);
  EXPECT_EQ(t.cells[0][12], u"Сум"_qs);
  EXPECT_EQ(t.cells[1][0], u"Солнце"_qs);
  EXPECT_TRUE(doc_.toPlainText().contains(u"Сводка карты"_qs));
  // unrtf's HTML writes the Cyrillic heading as entities.
  EXPECT_NE(test::UnrtfHtml(document_).find("&#1054;&#1073;&#1098;&#1077;&#1082;&#1090;"),
            std::string::npos);
}

// With the program's symbol fonts registered, as the program runs, every Russian heading
// stands on one line in its column (a column measured too narrow broke "Склон." and "Дом").
TEST_F(ChartSummaryTest, RussianHeadingsFitTheirColumns) {
  std::vector<int> fonts;
  for (const char* file : {"kesper.ttf", "kesper.fon"}) {
    fonts.push_back(QFontDatabase::addApplicationFont(
        QString::fromStdString((test::BaseDir() / "SYS" / file).string())));
    ASSERT_GE(fonts.back(), 0) << file;
  }
  Lng = lngRussian;
  for (int size = 0; size <= 4; ++size) {
    SCOPED_TRACE(size);
    Preferences.WheelTablesFontSize = size;
    const TReadTable t = Read(ChartSummaryTable(*NewYork()));
    ASSERT_NE(t.table, nullptr);
    doc_.setTextWidth(4000);
    doc_.size();  // laid out
    for (int c = 0; c < t.table->columns(); ++c) {
      const QTextBlock heading = t.table->cellAt(0, c).firstCursorPosition().block();
      ASSERT_NE(heading.layout(), nullptr);
      EXPECT_EQ(heading.layout()->lineCount(), 1) << heading.text().toStdString();
    }
  }
  for (const int id : fonts) QFontDatabase::removeApplicationFont(id);
}

}  // namespace
}  // namespace kes

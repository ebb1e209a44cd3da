// The document head, headings and chart lines: the texts the writers join, the weekday of the
// local date, names that carry RTF characters, and the result as unrtf and our reader see it.
#include "present/reports/rtf_document.h"

#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/model/chart/chart_codes.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/display_switches.h"
#include "core/model/text/language.h"
#include "present/reports/rtf_reader.h"
#include "tests/present/reports/rtf_check.h"

namespace kes {
namespace {

// A name that tries every way of changing the document, and Cyrillic and a degree sign.
const std::string kHostileName =
    "Ab\\c{d} \xD0\x9F\xD1\x80\xD0\xB8 12\xC2\xB0"
    "30 {\\field{\\*\\fldinst x}}";

class RTFDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLng_ = Lng;
    savedHide_ = HideChartLegend;
    savedFonts_ = Preferences.Fonts;
    savedColors_ = RTFColorTable;
    Lng = lngEnglish;
    HideChartLegend = false;
    Preferences.Fonts = TFontPrefs{};
    RTFColorTable.clear();
  }
  void TearDown() override {
    Lng = savedLng_;
    HideChartLegend = savedHide_;
    Preferences.Fonts = savedFonts_;
    RTFColorTable = savedColors_;
  }

  // 5 July 2024 at the given local time in zone +3, Moscow.
  static TAstroChart Chart(double localHours, std::string name = "Test chart") {
    TAstroChart c;
    c.ZoneHours = 3;
    c.JD = swe_julday(2024, 7, 5, localHours - 3, SE_GREG_CAL);
    c.GeoLat = 55.75;
    c.GeoLon = 37.6167;
    c.ChartName = "  " + name + " ";
    c.PlaceName = "Moscow";
    return c;
  }

 private:
  uint8_t savedLng_ = 0;
  bool savedHide_ = false;
  TFontPrefs savedFonts_;
  std::string savedColors_;
};

TEST_F(RTFDocumentTest, HeadNamesCodePageFontsAndColours) {
  const std::string head = RTFHead();
  EXPECT_TRUE(head.starts_with(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
      "Trebuchet MS;}{\\f1\\fnil\\fcharset204 Arial;}{\\f2\\fnil\\fcharset0 MS Sans Serif;}"
      "{\\f3\\fmodern\\fprq1\\fcharset0 Lucida Console;}{\\f4\\fnil\\fcharset2 Kestrion;}"
      "{\\f5\\fnil\\fcharset2 Kestrion TTF;}}{{\\colortbl; \\red0\\green0\\blue0; "))
      << head;
  // Two groups stay open for the body; the writer's "}}" closes them.
  int open = 0;
  EXPECT_GE(test::GroupDepth(head + "}}", open), 0);
  EXPECT_EQ(open, 0);

  Lng = lngRussian;
  EXPECT_TRUE(RTFHead().starts_with("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl"));

  // The families the program registered, whatever the settings carry.
  Preferences.Fonts.AstroFontNameBMP = "Sym;bol}";
  EXPECT_NE(RTFHead().find("{\\f4\\fnil\\fcharset2 Symbol\\};}"), std::string::npos);

  RTFColorTable = "{{\\colortbl; \\red1\\green2\\blue3; }";
  EXPECT_TRUE(RTFHead().ends_with(RTFColorTable));
}

TEST_F(RTFDocumentTest, HeadingsAreCentredParagraphs) {
  struct TCase {
    uint8_t level;
    const char* rtf;
  } cases[] = {
      {0, "\\par\\qc\\f0Plain\\par\\ql "},
      {1, "\\par\\qc\\f0\\fs30\\b Plain\\b0\\fs20\\par\\ql "},
      {2, "\\par\\qc\\f0\\cf06 \\fs26\\b Plain\\b0\\fs20\\cf01 \\par\\ql "},
      {3, "\\par\\qc\\f0\\cf06 \\fs24\\b Plain\\b0\\fs20\\cf01 \\par\\ql "},
      {4, "\\par\\qc\\f0Plain\\par\\ql "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(RTFHeading("Plain", c.level), c.rtf);
  }
  EXPECT_EQ(RTFHeading("\xD0\x9F", 0), "\\par\\qc\\f0\\u1055?\\par\\ql ");

  // As a reader sees it: the heading centred, the text after it left-aligned.
  QTextDocument doc;
  EXPECT_EQ(ReadRTF(RTFHead() + "Before" + RTFHeading("Title", 2) + "After\\par }}", doc), "");
  QTextBlock title = doc.begin().next();
  ASSERT_EQ(title.text(), "Title");
  EXPECT_EQ(title.blockFormat().alignment(), Qt::AlignHCenter);
  EXPECT_EQ(title.next().text(), "After");
  EXPECT_EQ(title.next().blockFormat().alignment(), Qt::AlignLeft);
}

TEST_F(RTFDocumentTest, TheWeekdayIsThatOfTheLocalDate) {
  struct TCase {
    double localHours;
    const char* line;
  } cases[] = {
      // UT 20:30 the same day.
      {23.5, "05 July 2024, 23:30:00  (20:30:00 UT, TZ +03:00, DST +00:00), Friday"},
      // UT 22:30 of Thursday 4 July: the local date is still Friday's.
      {1.5, "05 July 2024, 01:30:00  (22:30:00 UT, TZ +03:00, DST +00:00), Friday"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.localHours);
    const TAstroChart chart = Chart(c.localHours);
    EXPECT_EQ(RTFChartLine(chart), std::string("Test chart\\par ") + c.line +
                                       ", Moscow (55\\u176?45' N, 37\\u176?37' E)");
    const std::string header = RTFChartHeader(chart);
    std::string bold = c.line;
    bold.replace(bold.find("  ("), 3, " \\b0 (");
    EXPECT_NE(header.find("\\b " + bold + ", "), std::string::npos) << header;
  }
}

// In Russian the date reads as Russian writes it: the month after the day in the genitive, the
// weekday in small letters inside the line, the coordinates with the hemispheres' abbreviations.
TEST_F(RTFDocumentTest, TheRussianLineAndTitleWriteTheMonthInTheGenitive) {
  Lng = lngRussian;
  const TAstroChart chart = Chart(23.5);
  const auto plain = [](const std::string& rtf) {
    QTextDocument doc;
    EXPECT_EQ(ReadRTF(rtf + "}}", doc), "");
    return doc.toPlainText().toStdString();
  };
  EXPECT_EQ(plain(RTFHead() + RTFChartLine(chart)),
            "Test chart\n05 июля 2024, 23:30:00  (20:30:00 UT, пояс +03:00, летнее +00:00), "
            "пятница, Moscow (55\u00B045' с.ш., 37\u00B037' в.д.)");
  EXPECT_NE(plain(RTFChartHeader(chart))
                .find("05 июля 2024, 23:30:00 (20:30:00 UT, пояс +03:00, "
                      "летнее +00:00), пятница, "),
            std::string::npos);
  EXPECT_NE(plain(RTFChartHeader(chart)).find("Moscow (55\u00B045' с.ш., 37\u00B037' в.д.)"),
            std::string::npos);
  Lng = lngEnglish;
  EXPECT_NE(
      plain(RTFHead() + RTFChartLine(chart)).find("Friday, Moscow (55\u00B045' N, 37\u00B037' E)"),
      std::string::npos);
}

TEST_F(RTFDocumentTest, HiddenDataReplacesTheWholeLine) {
  HideChartLegend = true;
  EXPECT_EQ(RTFChartLine(Chart(12)), "[hidden data]");
  Lng = lngRussian;
  EXPECT_EQ(RTFChartLine(Chart(12)),
            "\\u1087?\\u1077?\\u1088?\\u1089?\\u1086?\\u1085?\\u1072?\\u1083?\\u1100?\\u1085?"
            "\\u1099?\\u1077? \\u1076?\\u1072?\\u1085?\\u1085?\\u1099?\\u1077? "
            "\\u1089?\\u1082?\\u1088?\\u1099?\\u1090?\\u1099?");
}

// Anonymous mode: the title block of the chart summary names nothing of the chart (name,
// date, time, weekday, Moon's day, place, coordinates, nor the offset of its zodiac, which
// dates it), as the reader and unrtf see it; the document stays whole.
TEST_F(RTFDocumentTest, HiddenDataReplacesTheTitleBlock) {
  TAstroChart chart = Chart(12, "Secret Name");
  chart.Ayanamsa.Mode = 3;  // Lahiri
  HideChartLegend = true;
  for (const uint8_t lng : {lngEnglish, lngRussian}) {
    SCOPED_TRACE(+lng);
    Lng = lng;
    const std::string rtf = RTFChartHeader(chart) + "Body\\par }}";
    QTextDocument doc;
    ASSERT_EQ(ReadRTF(rtf, doc), "");
    const QString text = doc.toPlainText();
    EXPECT_TRUE(
        text.contains(lng == lngEnglish ? u"[hidden data]"_qs : u"персональные данные скрыты"_qs))
        << text.toStdString();
    for (const char* secret : {"Secret", "Moscow", "2024", "12:00", "09:00", "Friday", "55",
                               "moon day", "Lahiri", "Ayan"}) {
      EXPECT_FALSE(text.contains(QString::fromLatin1(secret))) << secret << "\n"
                                                               << text.toStdString();
    }
    EXPECT_TRUE(text.contains("Body"));
    EXPECT_EQ(test::UnrtfText(rtf).find("Secret"), std::string::npos);
  }
}

// The Moon's age against the Swiss Ephemeris: elongation over 360 degrees times the mean
// synodic month, as the theory defines it. The own theory and libswe differ by far less
// than the printed hundredths.
TEST_F(RTFDocumentTest, TitleBlockHasTheMoonsAgeInDays) {
  constexpr double kSynodicMonth = 29.530589;
  constexpr double kTolerance = 0.02;  // days
  const TAstroChart chart = Chart(18.25);
  double sun[6], moon[6];
  char err[AS_MAXCH];
  ASSERT_GE(swe_calc_ut(chart.JD, SE_SUN, SEFLG_SWIEPH, sun, err), 0) << err;
  ASSERT_GE(swe_calc_ut(chart.JD, SE_MOON, SEFLG_SWIEPH, moon, err), 0) << err;
  const double age = std::fmod(moon[0] - sun[0] + 360, 360) / 360 * kSynodicMonth;

  const std::string header = RTFChartHeader(chart);
  const QRegularExpressionMatch m =
      QRegularExpression(R"(, (\d+) moon day \((\d+)[.,](\d\d)\)\.\\par )")
          .match(QString::fromStdString(header));
  ASSERT_TRUE(m.hasMatch()) << header;
  const double printed = m.captured(2).toInt() + m.captured(3).toInt() / 100.0;
  EXPECT_NEAR(printed, age, kTolerance);
  EXPECT_EQ(m.captured(1).toInt(), static_cast<int>(std::ceil(printed)));
}

// The title block as a reader shows it: its second paragraph (the moment) and third (the
// place, then the zodiac).
struct TTitleLines {
  std::string Moment, Place;
};
TTitleLines TitleLines(const std::string& header) {
  QTextDocument doc;
  EXPECT_EQ(ReadRTF(header + "}}", doc), "");
  const QStringList lines = doc.toPlainText().split('\n', Qt::SkipEmptyParts);
  if (lines.size() < 3) return {};
  return {lines[1].toStdString(), lines[2].toStdString()};
}

TEST_F(RTFDocumentTest, TitleBlockOfZeroZoneAndOfEachZodiac) {
  TAstroChart chart = Chart(12);
  chart.ZoneHours = 0;
  chart.JD = swe_julday(2024, 7, 5, 12, SE_GREG_CAL);
  EXPECT_NE(TitleLines(RTFChartHeader(chart)).Moment.find("(12:00:00 UT, TZ +00:00, DST +00:00), "),
            std::string::npos);
  EXPECT_NE(RTFChartLine(chart).find("TZ +00:00, DST +00:00), "), std::string::npos);

  // The tropical zodiac has no ayanamsa text: the place line ends at the coordinates.
  EXPECT_EQ(TitleLines(RTFChartHeader(chart)).Place, "Moscow (55\u00B045' N, 37\u00B037' E).");
  chart.Ayanamsa.Mode = 3;  // Lahiri
  chart.Ayanamsa.JD = chart.JD;
  const std::string place = TitleLines(RTFChartHeader(chart)).Place;
  EXPECT_TRUE(place.starts_with("Moscow (55\u00B045' N, 37\u00B037' E), Ayan. Lahiri, 24\u00B0"))
      << place;
  EXPECT_TRUE(place.ends_with("\".")) << place;
  // A chart read back from its work-list entry keeps only the mode in its sidereal record:
  // the label is still the offset at the chart's own moment.
  chart.Ayanamsa.JD = 2460000.5;
  EXPECT_EQ(TitleLines(RTFChartHeader(chart)).Place, place);
}

// The Moon's age stands in English text and is written with a point whatever the user's
// locale. The system locale is fixed when a program starts, so the check runs again in a
// child started under a German locale.
constexpr const char* kGermanChild = "KES_GERMAN_LOCALE_CHILD";

// A progression's or direction's title block heads its positions with the date they are for,
// in UT as the chart's target date is; a natal chart has no such line.
TEST_F(RTFDocumentTest, TheTitleOfAForecastNamesTheDateItIsFor) {
  const double target = swe_julday(2031, 6, 15, 12.5, SE_GREG_CAL);
  for (const uint8_t kind : {ckProgDayYear, ckDirDegYear, ckDirSolarArc, ckProgDayHour}) {
    SCOPED_TRACE(int(kind));
    TAstroChart chart = Chart(18.25);
    chart.ChartKind = kind;
    chart.NatalJD = chart.JD;
    chart.TargetJD = target;
    const std::string header = RTFChartHeader(chart);
    QTextDocument doc;
    ASSERT_EQ(ReadRTF(header + "}}", doc), "");
    const QStringList lines = doc.toPlainText().split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[1], "Forecast for 15 June 2031, 12:30:00 UT.") << lines.join('|').toStdString();
    EXPECT_TRUE(lines[2].startsWith("05 July 2024, 18:15:00")) << lines[2].toStdString();
  }
  Lng = lngRussian;
  TAstroChart chart = Chart(18.25);
  chart.ChartKind = ckDirSolarArc;
  chart.TargetJD = target;
  EXPECT_EQ(TitleLines(RTFChartHeader(chart)).Moment, "Прогноз на 15 июня 2031, 12:30:00 UT.");
  Lng = lngEnglish;
  EXPECT_EQ(RTFChartHeader(Chart(18.25)).find("Forecast"), std::string::npos);
}

TEST_F(RTFDocumentTest, MoonAgeIsWrittenWithAPointUnderAGermanLocale) {
  if (qEnvironmentVariableIsSet(kGermanChild)) {
    ASSERT_EQ(QLocale::system().decimalPoint(), ",") << "the child runs under de_DE";
    const std::string moment = TitleLines(RTFChartHeader(Chart(18.25))).Moment;
    EXPECT_TRUE(QRegularExpression(R"( moon day \(\d+\.\d\d\)\.$)")
                    .match(QString::fromStdString(moment))
                    .hasMatch())
        << moment;
    return;
  }
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "de_DE.UTF-8");
  env.insert(kGermanChild, "1");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  const QString self = "/proc/self/exe";
  child.start(QFileInfo(self).canonicalFilePath(),
              {"--gtest_filter=RTFDocumentTest.MoonAgeIsWrittenWithAPointUnderAGermanLocale"});
  ASSERT_TRUE(child.waitForFinished(60'000));
  const std::string output = child.readAll().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

TEST_F(RTFDocumentTest, NamesWithRtfCharactersStayText) {
  TAstroChart chart = Chart(12, kHostileName);
  chart.PlaceName = "{\\object x}";
  const std::string doc = RTFChartHeader(chart) + "\\par " + RTFChartLine(chart) + "\\par }}";
  EXPECT_NE(doc.find("Ab\\\\c\\{d\\} \\u1055?\\u1088?\\u1080? 12\\u176?30 "
                     "\\{\\\\field\\{\\\\*\\\\fldinst x\\}\\}"),
            std::string::npos);
  for (unsigned char c : doc) ASSERT_LT(c, 0x80) << "the document is ASCII";
  int open = 0;
  EXPECT_GE(test::GroupDepth(doc, open), 0);
  EXPECT_EQ(open, 0);

  // unrtf shows both names whole, as text; it writes "?" for each \uN character.
  const std::string text = test::UnrtfText(doc);
  const std::string shown = test::AsUnrtfShowsIt(kHostileName);
  size_t first = text.find(shown);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find(shown, first + 1), std::string::npos) << text;
  EXPECT_NE(text.find("{\\object x}"), std::string::npos) << text;

  QTextDocument read;
  EXPECT_EQ(ReadRTF(doc, read), "");
  EXPECT_TRUE(read.toPlainText().contains(QString::fromUtf8(kHostileName)))
      << read.toPlainText().toStdString();
  EXPECT_TRUE(read.toPlainText().contains(QStringLiteral("{\\object x}")));
}

}  // namespace
}  // namespace kes

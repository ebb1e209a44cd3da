// The GHCN-Daily reader against files built column by column in the 269-column layout.
#include "finance/graphic_ephemeris/weather_data.h"

#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

namespace kes {
namespace {

constexpr int kMissing = kMissingWeatherValue;

// One line: station (11 columns), year (4), month (2), element (4), then for each of the 31
// days a value right-aligned in 5 columns and the measurement, quality and source flags.
// Days without a given value are -9999, as NOAA writes the days a month does not have.
std::string DlyLine(int year, int month, const char* element, const std::vector<int>& values,
                    const char* lastFlags = "  7") {
  char head[32];
  std::snprintf(head, sizeof head, "USC00083956%04d%02d%-4s", year, month, element);
  std::string line = head;
  for (size_t d = 0; d < 31; ++d) {
    char field[8];
    std::snprintf(field, sizeof field, "%5d", d < values.size() ? values[d] : kMissing);
    line += field;
    line += d == 30 ? lastFlags : "  7";
  }
  return line;
}

std::vector<int> Ramp(int first, int step) {
  std::vector<int> v;
  for (int d = 0; d < 31; ++d) v.push_back(first + step * d);
  return v;
}

TMeteo Parse(const std::string& text, TWeatherProblems* problems = nullptr) {
  TMeteo weather;
  const TWeatherProblems p = ParseGHCNDaily(text, weather);
  if (problems) *problems = p;
  return weather;
}

TEST(GHCNDaily, LineBuilderMakesTheLayout) {
  const std::string line = DlyLine(2024, 1, "PRCP", {12, -9999, 0});
  ASSERT_EQ(line.size(), 269u);
  EXPECT_EQ(line.substr(0, 21), "USC00083956202401PRCP");
  EXPECT_EQ(line.substr(21, 8), "   12  7");
  EXPECT_EQ(line.substr(29, 8), "-9999  7");
  EXPECT_EQ(line.substr(261, 8), "-9999  7");  // day 31
}

TEST(GHCNDaily, MonthsElementsAndDays) {
  const std::string text =
      DlyLine(2024, 1, "TMAX", Ramp(10, 10)) + "\n" + DlyLine(2024, 1, "TMIN", Ramp(-1, -1)) +
      "\n" + DlyLine(2024, 1, "WSFG", Ramp(5, 0)) + "\n" +
      DlyLine(2024, 1, "PRCP", {0, 25, -9999}) + "\n" + DlyLine(2024, 2, "PRCP", Ramp(1, 1)) +
      "\n" + DlyLine(2023, 2, "SNWD", Ramp(300, 1)) + "\n" + DlyLine(1900, 2, "TOBS", Ramp(7, 0)) +
      "\n";
  TWeatherProblems problems;
  const TMeteo w = Parse(text, &problems);
  EXPECT_EQ(problems.BadLines, 0);
  EXPECT_EQ(problems.BadValues, 0);
  ASSERT_EQ(w.size(), 4u);

  EXPECT_EQ(w[0].Year, 2024);
  EXPECT_EQ(w[0].Month, 1);
  ASSERT_EQ(w[0].Days.size(), 31u);
  EXPECT_EQ(w[0].Days[0].Date, 45292);  // 1 January 2024
  EXPECT_EQ(w[0].Days[30].Date, 45322);
  EXPECT_EQ(w[0].Days[0].TMAX, 10);
  EXPECT_EQ(w[0].Days[30].TMAX, 310);
  EXPECT_EQ(w[0].Days[4].TMIN, -5);
  EXPECT_EQ(w[0].Days[0].PRCP, 0);
  EXPECT_EQ(w[0].Days[1].PRCP, 25);
  EXPECT_EQ(w[0].Days[2].PRCP, kMissing);  // stored as given
  EXPECT_EQ(w[0].Days[10].PRCP, kMissing);
  EXPECT_EQ(w[0].Days[0].TOBS, 0);  // no line for the element
  EXPECT_EQ(w[0].Days[0].SNOW, 0);

  // A leap February takes 29 values and leaves days 30 and 31 of the line.
  ASSERT_EQ(w[1].Days.size(), 29u);
  EXPECT_EQ(w[1].Days[28].PRCP, 29);
  EXPECT_EQ(w[1].Days[28].Date, 45351);  // 29 February 2024
  ASSERT_EQ(w[2].Days.size(), 28u);
  EXPECT_EQ(w[2].Days[27].SNWD, 327);
  EXPECT_EQ(w[2].Days[0].Date, 44958);  // 1 February 2023
  ASSERT_EQ(w[3].Days.size(), 28u);     // 1900 is not a leap year
  EXPECT_EQ(w[3].Days[0].Date, 33);     // 1 February 1900
}

TEST(GHCNDaily, MonthsAreNotMerged) {
  const TMeteo w =
      Parse(DlyLine(2024, 3, "TMAX", Ramp(1, 0)) + "\n" + DlyLine(2024, 4, "TMAX", Ramp(2, 0)) +
            "\n" + DlyLine(2024, 3, "PRCP", Ramp(3, 0)) + "\n");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].Month, 3);
  EXPECT_EQ(w[2].Month, 3);
  EXPECT_EQ(w[0].Days[0].PRCP, 0);
  EXPECT_EQ(w[2].Days[0].PRCP, 3);
  EXPECT_EQ(w[2].Days[0].TMAX, 0);
}

TEST(GHCNDaily, OnlyOtherElementsGiveNothing) {
  TWeatherProblems problems;
  const TMeteo w = Parse(
      DlyLine(2024, 1, "AWND", Ramp(1, 1)) + "\n" + DlyLine(2024, 1, "WT01", Ramp(1, 0)) + "\n\n",
      &problems);
  EXPECT_TRUE(w.empty());
  EXPECT_EQ(problems.BadLines, 0);
}

TEST(GHCNDaily, LineEndings) {
  const std::string a = DlyLine(2024, 5, "TMAX", Ramp(200, 1));
  const std::string b = DlyLine(2024, 5, "PRCP", Ramp(0, 2));
  const TMeteo expected = Parse(a + "\n" + b + "\n");
  ASSERT_EQ(expected.size(), 1u);
  for (const std::string& text :
       {a + "\r\n" + b + "\r\n", a + "\r" + b, a + "\n" + b, "\n" + a + "\r\n\r\n" + b + "\n\n"}) {
    const TMeteo w = Parse(text);
    ASSERT_EQ(w.size(), 1u);
    for (size_t d = 0; d < 31; ++d) {
      EXPECT_EQ(w[0].Days[d].TMAX, expected[0].Days[d].TMAX);
      EXPECT_EQ(w[0].Days[d].PRCP, expected[0].Days[d].PRCP);
    }
  }
}

// A broken value is stored as missing (PRCP as 0) and counted; the other values of the line
// and the other lines are kept.
TEST(GHCNDaily, BrokenValuesAndLines) {
  const std::string tmax = DlyLine(2024, 1, "TMAX", Ramp(10, 10));
  const std::string prcp = DlyLine(2024, 1, "PRCP", Ramp(1, 1));
  const auto field = [](int day) { return 21 + 8 * (day - 1); };
  struct Case {
    const char* name;
    std::string line;  // replaces the TMAX line
    int badValues, badLines;
    int day;   // a day to look at, 1-based
    int tmax;  // its TMAX
    bool recordKept;
  };
  const Case cases[] = {
      {"letters in a value", std::string(tmax).replace(field(5), 5, "  1x2"), 1, 0, 5, kMissing,
       true},
      {"blank value", std::string(tmax).replace(field(5), 5, "     "), 1, 0, 5, kMissing, true},
      {"value with a plus sign", std::string(tmax).replace(field(5), 5, "  +42"), 0, 0, 5, 42,
       true},
      {"line cut inside day 10's value", tmax.substr(0, field(10) + 3), 22, 0, 9, 90, true},
      {"the same, day 10", tmax.substr(0, field(10) + 3), 22, 0, 10, kMissing, true},
      {"line cut after the element code", tmax.substr(0, 21), 31, 0, 1, kMissing, true},
      {"trailing blanks stripped", DlyLine(2024, 1, "TMAX", Ramp(10, 10), "   ").substr(0, 266), 0,
       0, 31, 310, true},
      {"trailing blanks after the last flag", tmax + "    ", 0, 0, 31, 310, true},
      {"line cut inside the element code", tmax.substr(0, 19), 0, 1, 1, 0, true},
      {"shifted one column right", " " + tmax, 0, 1, 1, 0, true},
      {"shifted one column left", tmax.substr(1), 0, 1, 1, 0, true},
      {"values shifted past the last column", std::string(tmax).insert(21, " "), 0, 1, 1, 0, true},
      {"unreadable year", std::string(tmax).replace(11, 4, "2O24"), 0, 1, 1, 0, true},
      {"month 13", std::string(tmax).replace(15, 2, "13"), 0, 1, 1, 0, true},
      {"month 00", std::string(tmax).replace(15, 2, "00"), 0, 1, 1, 0, true},
      {"year 0000", std::string(tmax).replace(11, 4, "0000"), 0, 1, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWeatherProblems problems;
    const TMeteo w = Parse(c.line + "\n" + prcp + "\n", &problems);
    EXPECT_EQ(problems.BadValues, c.badValues);
    EXPECT_EQ(problems.BadLines, c.badLines);
    if (c.badValues > 0) {
      EXPECT_EQ(problems.FirstBadValueLine, 1);
    }
    if (c.badLines > 0) {
      EXPECT_EQ(problems.FirstBadLine, 1);
    }
    ASSERT_EQ(w.size(), 1u);  // the PRCP line always makes or joins the January record
    EXPECT_EQ(w[0].Days[c.day - 1].TMAX, c.tmax);
    EXPECT_EQ(w[0].Days[20].PRCP, 21);  // the precipitation is never lost
  }
}

TEST(GHCNDaily, BrokenPrecipitationIsZero) {
  std::string prcp = DlyLine(2024, 1, "PRCP", Ramp(1, 1));
  prcp.replace(21 + 8 * 2, 5, "abcde");  // day 3
  TWeatherProblems problems;
  const TMeteo w = Parse(prcp.substr(0, 21 + 8 * 30), &problems);  // and day 31 cut off
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].Days[2].PRCP, 0);
  EXPECT_EQ(w[0].Days[30].PRCP, 0);
  EXPECT_EQ(w[0].Days[29].PRCP, 30);
  EXPECT_EQ(problems.BadValues, 2);
}

class GHCNDailyFile : public ::testing::Test {
 protected:
  std::string Path(const char* name) const {
    return (std::filesystem::path(dir_.path().toStdString()) / name).string();
  }
  QTemporaryDir dir_;
};

TEST_F(GHCNDailyFile, ReadsTheFile) {
  const std::string path = Path("USC00083956.dly");
  test::WriteAll(path, DlyLine(2024, 2, "PRCP", Ramp(4, 0)) + "\n");
  TMeteo w;
  EXPECT_EQ(ReadGHCNDaily(path, w), "");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].Days[28].PRCP, 4);
}

TEST_F(GHCNDailyFile, MissingFileLeavesTheWeather) {
  TMeteo w(1);
  w[0].Year = 1999;
  const std::string path = Path("none.dly");
  EXPECT_EQ(ReadGHCNDaily(path, w), "File \"" + path + "\" not found");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].Year, 1999);
}

TEST_F(GHCNDailyFile, ProblemsAreCountedInTheText) {
  const std::string path = Path("USC00083956.dly");
  std::string tmax = DlyLine(2024, 1, "TMAX", Ramp(10, 10));
  tmax.replace(21, 5, "xxxxx");
  test::WriteAll(path, DlyLine(2024, 1, "PRCP", Ramp(1, 1)) + "\n" + tmax + "\n" + "garbage\n" +
                           tmax.substr(0, 100) + "\n");
  TMeteo w;
  EXPECT_EQ(ReadGHCNDaily(path, w),
            "ReadGHCNDaily(): \"" + path +
                "\": 1 line(s) not in the GHCN-Daily layout skipped, the first line 3\r\n"
                "ReadGHCNDaily(): \"" +
                path +
                "\": 23 unreadable or missing value(s) stored as missing, the first in line "
                "2\r\n");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].Days[30].PRCP, 31);
}

TEST_F(GHCNDailyFile, FolderInPlaceOfTheFile) {
  const std::string path = Path("USC00083956.dly");
  std::filesystem::create_directory(path);
  TMeteo w(2);
  const std::string err = ReadGHCNDaily(path, w);
  EXPECT_EQ(err.rfind("ReadGHCNDaily(): the file \"" + path + "\" cannot be read (", 0), 0u) << err;
  EXPECT_EQ(w.size(), 2u);
}

}  // namespace
}  // namespace kes

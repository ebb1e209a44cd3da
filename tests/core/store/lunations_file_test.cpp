// The lunations list: its reader on lines built byte by byte, and the list the build makes,
// whose moments are checked against libswe's Sun and Moon directly.
#include "core/store/lunations_file.h"

#include <swephexp.h>

#include <QTemporaryDir>
#include <cmath>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

TEST(LunationsFile, ReadsLabelsAndValuesLineByLine) {
  const std::string bytes =
      "[2024]=\r\n"
      "2024-01-11 11:57 UT New Moon=2460320.998202\r\n"
      "heading without equals sign\n"
      "2024-01-25 17:54 UT Full Moon=2460335,246140\n"
      "M\xfcnchen=1\n"  // Windows-1252
      "a=b=c";
  const std::vector<TLunationItem> items = ParseLunations(bytes);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].Label, "[2024]");
  EXPECT_FALSE(IsLunationEntry(items[0]));
  EXPECT_TRUE(IsLunationEntry(items[1]));
  EXPECT_EQ(LunationJD(items[1]), 2460320.998202);
  EXPECT_EQ(items[2].Label, "");  // shown as an empty item
  EXPECT_FALSE(IsLunationEntry(items[2]));
  EXPECT_EQ(LunationJD(items[3]), 2460335.246140);  // "," as the separator
  EXPECT_EQ(items[4].Label, "M\u00fcnchen");
  EXPECT_EQ(items[5].Label, "a");
  EXPECT_EQ(items[5].Value, "b=c");
  EXPECT_FALSE(LunationJD(items[5]));
  EXPECT_FALSE(LunationJD(TLunationItem{"1", " "}));
}

TEST(LunationsFile, AMissingFileIsNamed) {
  QTemporaryDir tmp;
  const std::string file = tmp.path().toStdString() + "/Lunations.txt";
  std::vector<TLunationItem> items{{"x", "1"}};
  EXPECT_EQ(ReadLunationsFile(file, items), file + " not found");
  EXPECT_TRUE(items.empty());
}

TEST(LunationsFile, ALineKeepsTheMomentToATenthOfASecond) {
  EXPECT_EQ(LunationLine("2024-01-11 11:57 UT New Moon", 2460320.9982024),
            "2024-01-11 11:57 UT New Moon=2460320.998202");
}

// Elongation of the Moon from the Sun, degrees in -180..180, by libswe's apparent positions.
double Elongation(double jd) {
  double sun[6];
  double moon[6];
  char err[AS_MAXCH];
  swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, sun, err);
  swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, moon, err);
  return std::remainder(moon[0] - sun[0], 360.0);
}

TEST(LunationsList, EveryNewAndFullMoonFrom1900To2100ToTheSecond) {
  std::string eph = test::EphemerisDir().string();
  swe_set_ephe_path(eph.data());
  std::vector<TLunationItem> items;
  ASSERT_EQ(ReadLunationsFile((test::BaseDir() / "SYS" / "Lunations.txt").string(), items), "");
  const std::regex entry(R"((\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d) UT (New|Full) Moon)");
  const std::regex heading(R"(\[(\d{4})\])");
  // One second of the elongation's fastest motion (15.5 degrees a day).
  constexpr double kSecondOfArc = 15.5 / 86400;
  int year = 1899;
  int phases = 0;
  std::string lastKind;
  double lastJD = 0;
  bool sawKnown = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const TLunationItem& item = items[i];
    std::smatch m;
    if (std::regex_match(item.Label, m, heading)) {
      EXPECT_EQ(std::stoi(m[1]), year + 1) << item.Label;
      year = std::stoi(m[1]);
      EXPECT_EQ(item.Value, "");
      continue;
    }
    ASSERT_TRUE(std::regex_match(item.Label, m, entry)) << item.Label;
    const auto jd = LunationJD(item);
    ASSERT_TRUE(jd) << item.Label;
    EXPECT_GT(*jd, lastJD + 13.5) << item.Label;
    EXPECT_NE(m[6].str(), lastKind) << item.Label;  // new and full moons alternate
    lastKind = m[6];
    lastJD = *jd;
    EXPECT_EQ(std::stoi(m[1]), year) << item.Label;
    // The label is the moment rounded to the minute.
    const double labelJD = JulDayGregorian(std::stoi(m[3]), std::stoi(m[2]), std::stoi(m[1]),
                                           std::stoi(m[4]) + std::stoi(m[5]) / 60.0);
    EXPECT_LE(std::abs(labelJD - *jd) * 1440, 0.5 + 1e-6) << item.Label;
    if (item.Label == "2024-01-11 11:57 UT New Moon") {
      EXPECT_EQ(item.Value, "2460320.998202");
      sawKnown = true;
    }
    // A sample of the moments against libswe (every entry would take long under the
    // sanitizers).
    if (phases++ % 37 == 0) {
      const double target = m[6] == "New" ? 0 : 180;
      EXPECT_LT(std::abs(std::remainder(Elongation(*jd) - target, 360.0)), kSecondOfArc)
          << item.Label;
    }
  }
  EXPECT_EQ(year, 2100);
  EXPECT_TRUE(sawKnown);
  // 201 years of 12.37 lunations, two phases each.
  EXPECT_NEAR(phases, 201 * 12.368 * 2, 3);
  swe_close();
}

}  // namespace
}  // namespace kes

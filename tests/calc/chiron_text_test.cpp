// The library's own text for Chiron outside the range of its ephemeris, in place of the
// Swiss Ephemeris' message.
#include <clocale>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "calc/short_string.h"
#include "numeron.h"
#include "tests/calc/numeron_checks.h"

namespace {

using numeron::test::Text;

const std::string kChironText =
    "numeron error\n\r Chiron's ephemeris is restricted to\n\r JD 1967601.5 - JD 3419437.5";

std::string ChironMessage(double jd) {
  TPlanetRec rec{};
  rec.Body = 11;
  rec.JD = jd;
  rec.Flags = numFlagsFiles;
  TShortString err;
  return Text(*CalcPlanet(&err, &rec, nullptr));
}

TEST(ChironText, OutsideTheRangeTheLibraryNamesItself) {
  for (const double jd : {1967000.5, 1000000.0, 3420000.5}) {
    SCOPED_TRACE(jd);
    char serr[AS_MAXCH] = "";
    double x[6];
    ASSERT_LT(swe_calc_ut(jd, SE_CHIRON, numFlagsFiles, x, serr), 0);
    ASSERT_NE(std::string(serr).find("Chiron's ephemeris is restricted"), std::string::npos);
    EXPECT_EQ(ChironMessage(jd), kChironText);
  }
  // Inside the range (1800-2399 lies in the base folder's files) nothing is said.
  EXPECT_EQ(ChironMessage(2451545.0), "");
}

TEST(ChironText, TheNumbersDoNotFollowTheLocale) {
  // Qt sets the process locale from the environment; a decimal comma must not reach the text.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
  const std::string text = ChironMessage(1967000.5);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, kChironText);
}

TEST(ChironText, OtherBodiesKeepTheSwissMessage) {
  // The Moon far outside every file: libswe's own words come back.
  TPlanetRec rec{};
  rec.Body = 2;
  rec.JD = -5000000.0;
  rec.Flags = numFlagsFiles;
  TShortString err;
  const std::string text = Text(*CalcPlanet(&err, &rec, nullptr));
  EXPECT_NE(text, "");
  EXPECT_EQ(text.find("numeron error"), std::string::npos) << text;
}

}  // namespace

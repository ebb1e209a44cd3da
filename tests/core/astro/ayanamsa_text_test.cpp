/*
 * Checks that AyanamsaText builds its label from a localized ayanamsa name and the offset that
 * libswe gives for the record's Julian day, formatted as whole degrees, minutes and seconds. The
 * tests set the global Lng to pick the language, and the fixture puts it back after each test. A
 * zeroed record (tropical) yields its own text or an empty string depending on the flag, and a
 * mode past the table throws RangeError.
 */
#include "core/astro/chart/ayanamsa_text.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/model/base/errors.h"
#include "core/model/text/language.h"

namespace kes {
namespace {

// The offset as DD°MM'SS" from libswe called directly, rounded to whole seconds.
std::string SweOffsetText(int32_t sweMode, double jd) {
  // libswe keeps the sidereal mode as global state, so it must be set before swe_get_ayanamsa
  // reads it.
  swe_set_sid_mode(sweMode, 0, 0);
  // Degrees are converted to whole seconds before splitting, so the seconds never show a fraction:
  // 23.85° gives 85860 s, which prints as 23°51'00".
  const long seconds = std::lround(swe_get_ayanamsa(jd) * 3600);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld°%02ld'%02ld\"", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return buf;
}

class AyanamsaTextTest : public ::testing::Test {
 protected:
  // Lng is global, so resetting it here stops a language chosen in one test from leaking into the
  // next.
  void TearDown() override { Lng = lngEnglish; }
};

TEST_F(AyanamsaTextTest, SiderealModeWithItsOffset) {
  TAyanamsaRec lahiri{};
  lahiri.Mode = 3;  // Swiss mode 1
  lahiri.JD = 2451545.0;
  const std::string offset = SweOffsetText(SE_SIDM_LAHIRI, lahiri.JD);
  EXPECT_EQ(offset.substr(0, 7), "23°51'");  // J2000: the published 23°51'
  EXPECT_EQ(AyanamsaText(lahiri, false), "Ayan. Lahiri, " + offset);

  Lng = lngRussian;
  EXPECT_EQ(AyanamsaText(lahiri, true), "Аян. Лахири, " + offset);

  TAyanamsaRec fagan{};
  fagan.Mode = 2;  // Swiss mode 0
  fagan.JD = 2415020.5;
  // A language with no names of its own falls back to the English text.
  Lng = lngFrench;  // no French block: the English names
  EXPECT_EQ(AyanamsaText(fagan, false),
            "Ayan. Fagan/Bradley, " + SweOffsetText(SE_SIDM_FAGAN_BRADLEY, fagan.JD));
}

TEST_F(AyanamsaTextTest, TropicalAndOutOfRange) {
  TAyanamsaRec tropical{};
  EXPECT_EQ(AyanamsaText(tropical, true), "Ayan: NONE");
  EXPECT_EQ(AyanamsaText(tropical, false), "");
  Lng = lngRussian;
  EXPECT_EQ(AyanamsaText(tropical, true), "Аян.: НЕТ");
  Lng = lngEnglish;
  TAyanamsaRec beyond{};
  beyond.Mode = 23;
  beyond.JD = 2451545.0;
  // Mode 23 lies past the named modes, so the text is refused rather than indexing out of range.
  EXPECT_THROW(AyanamsaText(beyond, true), RangeError);
}

}  // namespace
}  // namespace kes

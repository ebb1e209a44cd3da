// numeron's sexagesimal forms, rounding, angle reduction, polar angles and coordinate
// rotation, and the Microsoft Binary Format conversion.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "numeron.h"
#include "tests/calc/numeron_checks.h"

namespace {

constexpr double kPi = std::numbers::pi;
using numeron::test::kDeg;
using numeron::test::kInf;
using numeron::test::kNaN;

TEST(DMSToDeg, SignComesFromTheDegrees) {
  EXPECT_EQ(DMSToDeg(0, 30, 0), 0.5);
  EXPECT_EQ(DMSToDeg(-1, 30, 0), -1.5);
  EXPECT_EQ(DMSToDeg(12, 30, 36), 12.51);
  EXPECT_EQ(DMSToDeg(-12, 30, 36), -12.51);
}

TEST(SextToDec, DMMFormBothWays) {
  EXPECT_NEAR(numSextToDec(12.3045), 12.5075, 1e-12);
  EXPECT_NEAR(numDecToSext(12.5075), 12.3045, 1e-12);
  EXPECT_NEAR(numSextToDec(-0.3), -0.5, 1e-12);
  EXPECT_NEAR(numDecToSext(-0.5), -0.3, 1e-12);
  EXPECT_EQ(numSextToDec(0.0), 0.0);
  for (double x = -100; x <= 100; x += 0.37) {
    EXPECT_NEAR(numSextToDec(numDecToSext(x)), x, 1e-12) << x;
  }
}

TEST(HourToMin, EveryMinuteOfTheDayInBothForms) {
  // Truncating 60 h + 100 (a - h) loses a minute on about one text in six (0.29 gives 28).
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) {
      const int32_t minutes = 60 * h + m;
      const double hmm = h + m / 100.0;
      const double decimal = minutes / 60.0;
      ASSERT_EQ(HourToMin(hmm, 1), minutes) << h << "." << m;
      ASSERT_EQ(HourToMin(-hmm, 1), -minutes) << h << "." << m;
      ASSERT_EQ(HourToMin(decimal, 0), minutes) << decimal;
      ASSERT_NEAR(MinToHour(minutes, 1), hmm, 1e-12);
      ASSERT_NEAR(MinToHour(minutes, 0), decimal, 1e-12);
      ASSERT_EQ(HourToMin(MinToHour(-minutes, 1), 1), -minutes);
    }
  }
  EXPECT_EQ(HourToMin(kNaN, 0), 0);
  EXPECT_EQ(HourToMin(kInf, 1), 0);
  EXPECT_EQ(HourToMin(1e12, 0), 0);  // 6e13 minutes do not fit 32 bits
  EXPECT_EQ(HourToMin(35791394.0, 0), 2147483640);
  EXPECT_NEAR(MinToHour(std::numeric_limits<int32_t>::min(), 0), -2147483648.0 / 60, 1e-6);
}

TEST(TimeToHMS, RoundsSecondsAndCarriesMinutes) {
  struct Case {
    const char* name;
    double hours;
    uint8_t decimal;
    int hour, minute, second;
  } const cases[] = {
      {"decimal 12.5", 12.5, 1, 12, 30, 0},
      {"H.MM 12.3045", 12.3045, 0, 12, 30, 27},
      {"59.5 seconds carry", 5 + 59.5 / 3600, 1, 5, 1, 0},
      {"59.49 seconds stay", 5 + 59.49 / 3600, 1, 5, 0, 59},
      {"60 minutes carry into the hour", 0.99999999, 1, 1, 0, 0},
      {"the sign is dropped", -2.25, 1, 2, 15, 0},
      {"255 hours fit", 255.5, 1, 255, 30, 0},
      {"rounding up to 256 hours does not", 255.99999999, 1, 0, 0, 0},
      {"256 hours", 256.0, 1, 0, 0, 0},
      {"not a number", kNaN, 1, 0, 0, 0},
      {"infinity", kInf, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uint8_t h = 99, m = 99, s = 99;
    TimeToHMS(c.hours, &h, &m, &s, c.decimal);
    EXPECT_EQ(h, c.hour);
    EXPECT_EQ(m, c.minute);
    EXPECT_EQ(s, c.second);
  }
  uint8_t h = 99, s = 99;
  TimeToHMS(12.5, &h, nullptr, &s, 1);
  EXPECT_EQ(h + s, 99 + 99);
}

TEST(Round, HalvesAwayFromZero) {
  struct Case {
    const char* name;
    double x, expected;
  } const cases[] = {
      {"-2.5", -2.5, -3},    {"2.5", 2.5, 3},
      {"-0.5", -0.5, -1},    {"the double below one half", 0.49999999999999994, 0},
      {"2.4999", 2.4999, 2}, {"large", 4503599627370497.0, 4503599627370497.0},
      {"zero", 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.expected) << c.name;
  EXPECT_TRUE(std::isnan(Round(kNaN)));
}

TEST(RoundTo, DecimalsHalvesAwayFromZero) {
  struct Case {
    const char* name;
    double x;
    uint8_t digits;
    double expected;
  } const cases[] = {
      {"1.24 to 1", 1.24, 1, 1.2},
      {"-1.25 to 1", -1.25, 1, -1.3},
      {"0.125 to 2 (exact half)", 0.125, 2, 0.13},
      {"1.005 to 2 (its binary value lies below the half)", 1.005, 2, 1.0},
      {"to 0 decimals", 123.5, 0, 124},
      {"8 decimals", 0.123456789, 8, 0.12345679},
      {"9 decimals are refused", 0.1234567891, 9, 0.1234567891},
      {"255 decimals are refused", 1.5, 255, 1.5},
      {"too large to have decimals", 1e300, 8, 1e300},
      {"-0.0", -0.0, 3, 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundTo(c.x, c.digits), c.expected) << c.name;
  EXPECT_TRUE(std::isnan(RoundTo(kNaN, 2)));
  EXPECT_EQ(RoundTo(kInf, 2), kInf);
}

TEST(Mod360AndMod2Pi, ResultsStayBelowTheirBound) {
  struct Case {
    const char* name;
    double x, degrees, radians;
  } const cases[] = {
      {"0", 0, 0, 0},
      {"360 is 0", 360, 0, 360 - 2 * kPi * 57},
      {"-360 is 0", -360, 0, 2 * kPi * 58 - 360},
      {"tiny negative would round to the bound: 0", -1e-17, 0, 0},
      {"-1e-15 degrees is within an ulp of 360", -1e-15, 0, 2 * kPi - 1e-15},
      {"-1e-12", -1e-12, 360 - 1e-12, 2 * kPi - 1e-12},
      {"-2 pi", -2 * kPi, 360 - 2 * kPi, 0},
      {"720.5", 720.5, 0.5, std::fmod(720.5, 2 * kPi)},
      {"-30", -30, 330, -30 + 2 * kPi * 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Mod360(c.x), c.degrees, 1e-12);
    EXPECT_NEAR(mod2pi(c.x), c.radians, 1e-12);
    EXPECT_LT(Mod360(c.x), 360.0);
    EXPECT_LT(mod2pi(c.x), 2 * kPi);
    EXPECT_GE(mod2pi(c.x), 0.0);
  }
  EXPECT_TRUE(std::isnan(Mod360(kInf)));
  EXPECT_TRUE(std::isnan(mod2pi(kNaN)));
}

TEST(Angle, EqualsTheNormalisedArcTangent) {
  EXPECT_EQ(Angle(0, 0), kPi / 2);
  EXPECT_EQ(Angle(0, -1), 3 * kPi / 2);
  EXPECT_EQ(Angle(-1, 0), kPi);
  EXPECT_EQ(Angle(1, 0), 0);
  EXPECT_EQ(Angle(1, -1e-20), 0);  // 2 pi - 1e-20 is 2 pi in doubles: the wrap gives 0
  for (double a = -7; a <= 7; a += 0.013) {
    const double x = 2.5 * std::cos(a), y = 2.5 * std::sin(a);
    double expected = std::atan2(y, x);
    if (expected < 0) expected += 2 * kPi;
    EXPECT_NEAR(Angle(x, y), expected, 1e-14) << a;
    EXPECT_LT(Angle(x, y), 2 * kPi);
  }
}

TEST(PolToRec, NeverExactlyOnAnAxis) {
  double x = 0, y = 0;
  PolToRec(0, 1, &x, &y);
  EXPECT_EQ(y, std::sin(1.7453e-9));
  EXPECT_EQ(x, std::cos(1.7453e-9));
  double angle = 0, radius = 0;
  RecToPol(-2, 0, &angle, &radius);
  EXPECT_NEAR(radius, 2, 1e-15);
  EXPECT_NEAR(angle, kPi, 1e-8);
  EXPECT_NE(angle, kPi);
  for (double a = 0.1; a < 6.2; a += 0.7) {
    PolToRec(a, 3, &x, &y);
    RecToPol(x, y, &angle, &radius);
    EXPECT_NEAR(angle, a, 1e-14);
    EXPECT_NEAR(radius, 3, 1e-14);
  }
  angle = radius = -1;
  RecToPol(1, 1, &angle, nullptr);
  EXPECT_EQ(angle, -1);
}

TEST(CoorXform, EqualsSwissCotrans) {
  // Our tilt turns ecliptic into equatorial with +obliquity; swe_cotrans with -obliquity.
  constexpr double eps = 23.4392911;
  for (double lon = 0; lon < 360; lon += 7.5) {
    for (double lat = -90; lat <= 90; lat += 7.5) {
      for (const double tilt : {eps, -eps}) {
        double l = lon * kDeg, b = lat * kDeg;
        numCoorXform(&l, &b, tilt * kDeg);
        double in[3] = {lon, lat, 1}, out[3] = {};
        swe_cotrans(in, out, -tilt);
        EXPECT_NEAR(b / kDeg, out[1], 1e-10) << lon << " " << lat;
        if (std::fabs(out[1]) < 89.9999) {
          EXPECT_NEAR(std::remainder(l / kDeg - out[0], 360), 0, 1e-9) << lon << " " << lat;
        }
      }
    }
  }
  // At the poles rounding must not push the sine past 1.
  double l = kPi / 2, b = kPi / 2 - 23.5 * kDeg;
  numCoorXform(&l, &b, 23.5 * kDeg);
  EXPECT_FALSE(std::isnan(b));
  EXPECT_NEAR(b, kPi / 2, 1e-7);
}

TEST(CartToLon, HalfTurnsOnBothSides) {
  struct Case {
    const char* name;
    double x, y, expected;
  } const cases[] = {
      {"on the y axis", 0, 2.5, 90},   {"below the x axis", -1, -1, -135},
      {"negative x axis", -1, 0, 180}, {"positive x axis", 1, 0, 0},
      {"negative y axis", 0, -1, -90}, {"second quadrant", -1, 1, 135},
  };
  for (const auto& c : cases) EXPECT_NEAR(CartToLon(c.x, c.y, 7), c.expected, 1e-12) << c.name;
}

TEST(MBFToIEEE, KnownSingles) {
  struct Case {
    const char* name;
    uint8_t mbf[4];
    float expected;
  } const cases[] = {
      {"1.0", {0x00, 0x00, 0x00, 0x81}, 1.0f},
      {"-1.0", {0x00, 0x00, 0x80, 0x81}, -1.0f},
      {"10.0", {0x00, 0x00, 0x20, 0x84}, 10.0f},
      {"0.5", {0x00, 0x00, 0x00, 0x80}, 0.5f},
      {"pi", {0xDB, 0x0F, 0x49, 0x82}, 3.14159274f},
      {"zero exponent is 0 whatever the mantissa", {0x12, 0x34, 0xD6, 0x00}, 0.0f},
  };
  for (const auto& c : cases) {
    uint8_t ieee[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(MBFToIEEE(c.mbf, ieee), 0);
    float value = -99;
    std::memcpy(&value, ieee, 4);
    EXPECT_EQ(value, c.expected) << c.name;
  }
  const uint8_t one[4] = {0x00, 0x00, 0x00, 0x81};
  uint8_t ieee[4] = {0xAA, 0xAA, 0xAA, 0xAA};
  EXPECT_EQ(MBFToIEEE(one, ieee), 0);
  EXPECT_EQ(ieee[0] | ieee[1] << 8 | ieee[2] << 16 | ieee[3] << 24, 0x3F800000);
  EXPECT_EQ(MBFToIEEE(nullptr, ieee), 0);
  EXPECT_EQ(ieee[3], 0x3F);
}

}  // namespace

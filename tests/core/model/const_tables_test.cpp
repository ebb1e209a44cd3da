// Numeric, glyph and code tables and the constant sets.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/model/names/aspect_tables.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/interface_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/sign_tables.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"

namespace kes {
namespace {

// Tables are constant expressions: drawing code may fold its glyphs.
static_assert(ObjectGlyphs[obSun] == 205);
static_assert(SignGlyphs[1] == 192);
static_assert(MajorAspects.Contains(4) && !MajorAspects.Contains(5));

TEST(ConstTables, LookupsOutsideRaiseRangeError) {
  EXPECT_THROW(ObjectGlyphs[100], RangeError);
  EXPECT_THROW(ObjectGlyphs[-1], RangeError);
  EXPECT_THROW(ObjectCodes[100], RangeError);
  EXPECT_THROW(SignGlyphs[13], RangeError);
  EXPECT_THROW(AspectAngles[22], RangeError);
  EXPECT_THROW(DefaultOrbs[3], RangeError);
  EXPECT_THROW(DefaultOrbs[0][22], RangeError);
  EXPECT_THROW(LanguageNames[5], RangeError);
  EXPECT_THROW(ViewModeFileNames[20], RangeError);
  EXPECT_THROW(SignRuler(0), RangeError);
  EXPECT_THROW(SignRuler(13), RangeError);
  EXPECT_THROW(OrbitalPeriod(0), RangeError);
  EXPECT_THROW(OrbitalPeriod(11), RangeError);
  try {
    (void)ObjectGlyphs[255];  // a byte from a stored file
    FAIL();
  } catch (const RangeError& e) {
    EXPECT_NE(std::string(e.what()).find("ObjectGlyphs"), std::string::npos) << e.what();
  }
}

TEST(ConstTables, ObjectGlyphsAndCodes) {
  EXPECT_EQ(ObjectGlyphs[obEarth], 227);
  EXPECT_EQ(ObjectGlyphs[obPluto], 214);
  EXPECT_EQ(ObjectGlyphs[obChiron], 220);
  EXPECT_EQ(ObjectGlyphs[22], '2');  // the plain cusps are digits
  EXPECT_EQ(ObjectGlyphs[obMC], 247);
  EXPECT_EQ(ObjectGlyphs[obGalCenter], 'G');
  EXPECT_EQ(ObjectGlyphs[obMeanLilith], 131);
  EXPECT_EQ(ObjectGlyphs[90], ObjectGlyphs[obAsc]);
  EXPECT_EQ(ObjectGlyphs[99], ' ');
  EXPECT_EQ(ObjectCodes[obNorthNode], "Rah");
  EXPECT_EQ(ObjectCodes[obSouthNode], "Ket");
  EXPECT_EQ(ObjectCodes[CuspObject(12)], "h12");
  EXPECT_EQ(ObjectCodes[41], "Achernar");
  EXPECT_EQ(ObjectCodes[87], "Andromeda");
  // Slots 88..99 have codes although no name: the cusps again.
  EXPECT_EQ(ObjectCodes[88], "Asc");
  EXPECT_EQ(ObjectCodes[91], "IC");
  EXPECT_EQ(ObjectCodes[94], "Des");
  EXPECT_EQ(ObjectCodes[97], "MC");
  EXPECT_EQ(ObjectCodes[99], "C12");
  EXPECT_EQ(OrbitalPeriod(obSun), 365.25);
  EXPECT_EQ(OrbitalPeriod(obPluto), 90465);
}

TEST(ConstTables, SignsFallIntoOneElementAndOneMode) {
  for (int sign = 1; sign <= kSignCount; ++sign) {
    int elements = 0, modes = 0;
    for (int c = scFire; c <= scWater; ++c) elements += SignCategories[c].Contains(sign);
    for (int c = scCardinal; c <= scMutable; ++c) modes += SignCategories[c].Contains(sign);
    EXPECT_EQ(elements, 1) << sign;
    EXPECT_EQ(modes, 1) << sign;
    EXPECT_TRUE(SignCategories[(sign - 1) % 4].Contains(sign)) << sign;               // F E A W
    EXPECT_TRUE(SignCategories[scCardinal + (sign - 1) % 3].Contains(sign)) << sign;  // C F M
  }
  EXPECT_EQ(SignRuler(1), obMars);
  EXPECT_EQ(SignRuler(8), obPluto);
  EXPECT_EQ(SignRuler(12), obNeptune);
  EXPECT_EQ(SignGlyphs[0], 255);
  EXPECT_EQ(SignGlyphs[12], 203);
}

TEST(ConstTables, AspectAnglesAndTheirTexts) {
  EXPECT_EQ(AspectAngles[12] * 7, 360.0);
  EXPECT_EQ(AspectAngles[15], 720.0 / 7);
  EXPECT_EQ(AspectAngles[16], 1080.0 / 7);
  // Aspect 19 shows "25.42", degrees and minutes of 180/7 = 25.714...
  EXPECT_EQ(AspectAngleTexts[19], "25.42");
  EXPECT_NEAR(25 + 42 / 60.0, AspectAngles[19], 1 / 60.0);
  for (int a = 0; a < kAspectCount; ++a) {
    if (a == 19) continue;
    EXPECT_NEAR(StrToFloatDot(AspectAngleTexts[a]), AspectAngles[a], 0.5) << a;
  }
  EXPECT_EQ(AspectGlyphs[0], 142);
  EXPECT_EQ(AspectGlyphs[20], AspectGlyphs[21]);
  EXPECT_EQ(DefaultOrbs[0][1], 5.0);  // the opposition, reference of the orb scaling
  EXPECT_EQ(DefaultOrbs[0][9], 1.5);
  EXPECT_EQ(DefaultOrbs[1][21], 0.6);
  EXPECT_EQ(DefaultOrbs[2][4], 5.0);
}

TEST(ConstTables, Sets) {
  struct Case {
    const char* name;
    TSmallSet set;
    TSmallSet expected;
    int upTo;
  } const cases[] = {
      {"progressions", ProgressionKinds, {1, 2, 3, 8}, kChartKindCount},
      {"directions", DirectionKinds, {4, 5}, kChartKindCount},
      {"progressed houses", ProgressedHouseSystems, {0, 1, 3, 5, 6, 10}, kHouseSystemCount},
      {"major aspects", MajorAspects, {0, 1, 2, 3, 4}, kAspectCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int v = -1; v <= c.upTo; ++v) EXPECT_EQ(c.set.Contains(v), c.expected.Contains(v)) << v;
    EXPECT_EQ(c.set.Count(), c.expected.Count());
  }
  EXPECT_FALSE(MajorAspects.Contains(64));
  EXPECT_FALSE(MajorAspects.Contains(1LL << 40));
}

TEST(ConstTables, LanguagesAndInterfaceCodes) {
  EXPECT_EQ(LanguageNames[lngRussian], "Russian");
  EXPECT_EQ(LanguageCodePages[lngEnglish], 1252);
  EXPECT_EQ(LanguageCodePages[lngRussian], 1251);
  EXPECT_EQ(LanguageCodePages[lngItalian], 1252);
  EXPECT_EQ(ViewModeFileNames[1], "Natal_data");
  EXPECT_EQ(ViewModeFileTypes[1], "whe");
  EXPECT_EQ(ViewModeFileNames[13], "Analyzer");
  EXPECT_EQ(ViewModeFileTypes[13], "txt");
  EXPECT_EQ(ViewModeFileNames[19], "Panchanga");
  EXPECT_EQ(PaletteNames[3], "MONO");
  EXPECT_EQ(QuoteSourceNames[8], "GAIN");
  EXPECT_EQ(TradingPlatformShortNames[2], "MBT");
  EXPECT_EQ(DrawingToolNames[11], "Fourier");
  EXPECT_EQ(OrderCodes[7], "Crd");
  EXPECT_EQ(SpaceWeatherNames[3], "Solar Flux");
  EXPECT_EQ(RomanNumerals[0], "0");
  EXPECT_EQ(RomanNumerals[12], "XII");
}

}  // namespace
}  // namespace kes

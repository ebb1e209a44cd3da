// The language name tables: shapes, translations present, and the lookups that other code
// relies on by index.
#include <string_view>

#include <gtest/gtest.h>

#include "core/model/names/aspect_tables.h"
#include "core/model/names/astro_names.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/ephemeris_names.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/sign_tables.h"
#include "core/model/names/time_names.h"
#include "core/model/names/zone_tables.h"
#include "core/model/settings/printer_prefs.h"

namespace kes {
namespace {

TEST(NameTables, ShapesAndTranslations) {
  struct Case {
    const char* name;
    const TNameTable& table;
    size_t count;
    size_t blocks;
  } const cases[] = {
      {"ObjectNames", ObjectNames, 88, 2},
      {"ObjectAbbrevs", ObjectAbbrevs, 88, 2},
      {"SignNames", SignNames, 12, 3},
      {"SignNamesGen", SignNamesGen, 12, 2},
      {"SignCodes", SignCodes, 12, 2},
      {"AspectNames", AspectNames, 22, 2},
      {"AspectNamesGen", AspectNamesGen, 22, 2},
      {"HouseSystemNames", HouseSystemNames, 14, 2},
      {"ChartKindNames", ChartKindNames, 9, 2},
      {"ChartKindShortNames", ChartKindShortNames, 9, 2},
      {"MCMethodNames", MCMethodNames, 4, 2},
      {"EphModeNames", EphModeNames, 4, 2},
      {"AyanamsaNames", AyanamsaNames, 23, 2},
      {"MoonPhaseNames", MoonPhaseNames, 8, 2},
      {"ElementNames", ElementNames, 7, 2},
      {"ElementHeadings", ElementHeadings, 2, 2},
      {"ExoticBodyNames", ExoticBodyNames, 7, 2},
      {"StartJDNames", StartJDNames, 6, 2},
      {"PositionQuantityNames", PositionQuantityNames, 8, 1},
      {"PositionSpeedNotes", PositionSpeedNotes, 1, 2},
      {"EclipseTypeNames", EclipseTypeNames, 5, 2},
      {"GEQuantityNames", GEQuantityNames, 10, 2},
      {"GEGraphNames", GEGraphNames, 9, 2},
      {"CoordinateAbbrevs", CoordinateAbbrevs, 6, 2},
      {"ChildSexNames", ChildSexNames, 3, 3},
      {"DSTTypeNames", DSTTypeNames, 5, 2},
      {"ZoneDisplayNames", ZoneDisplayNames, 75, 2},
      {"RTFFontTablePrefix", RTFFontTablePrefix, 1, 2},
      {"WeekdayNames", WeekdayNames, 7, 3},
      {"WeekdayAbbrevs", WeekdayAbbrevs, 7, 3},
      {"MonthNames", MonthNames, 12, 3},
      {"MonthNamesGenitive", MonthNamesGenitive, 12, 3},
      {"MonthAbbrevs", MonthAbbrevs, 12, 3},
      {"TimeStepNames", TimeStepNames, 13, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.table.Count(), c.count);
    EXPECT_EQ(c.table.Blocks(), c.blocks);
    // A later block has a text wherever English has one.
    for (size_t lang = 1; lang < c.table.Blocks(); ++lang) {
      for (size_t i = 0; i < c.count; ++i) {
        EXPECT_EQ(c.table.Name(i, lang).empty(), c.table.Name(i, lngEnglish).empty())
            << "item " << i << ", language " << lang;
      }
    }
    EXPECT_THROW(c.table.Name(c.count, lngEnglish), RangeError);
    EXPECT_THROW(c.table.Name(-1, lngRussian), RangeError);
  }
}

TEST(NameTables, SignsByLanguage) {
  // Sign s is item s - 1: Russian entry 12 + (s - 1), French entry 24 + (s - 1).
  EXPECT_EQ(SignNames.Name(0, lngEnglish), "Aries");
  EXPECT_EQ(SignNames.Name(0, lngRussian), "Овен");
  EXPECT_EQ(SignNames.Name(11, lngRussian), "Рыбы");
  EXPECT_EQ(SignNames.Name(0, lngFrench), "Belier");
  EXPECT_EQ(SignNames.Name(11, lngFrench), "Poissons");
  EXPECT_EQ(SignNames.Name(11, lngGerman), "Pisces");  // no German block: English
  EXPECT_EQ(SignNamesGen.Name(1, lngRussian), "Тельца");
  EXPECT_EQ(SignNamesGen.Name(1, lngFrench), "Taurus");  // two blocks only
  EXPECT_EQ(SignCodes.Name(3, lngEnglish), "CN");
}

TEST(NameTables, EclipseKindsOfTheTablesInTheLanguage) {
  EXPECT_EQ(EclipseTypeName("Annular", lngRussian), "Кольцеобразное");
  EXPECT_EQ(EclipseTypeName("Penumbral", lngRussian), "Полутеневое");
  EXPECT_EQ(EclipseTypeName("Total", lngEnglish), "Total");
  EXPECT_EQ(EclipseTypeName("Total", lngGerman), "Total");  // no German block: English
  EXPECT_EQ(EclipseTypeName("Annular-Total", lngRussian), "Annular-Total");  // not a kind
  EXPECT_EQ(EclipseTypeName("", lngRussian), "");
}

TEST(NameTables, SemisquareIsAspectSeven) {
  EXPECT_EQ(AspectNames.Name(7, lngEnglish), "semisquare");
  EXPECT_EQ(AspectNames.Name(7, lngRussian), "полуквадрат");
  EXPECT_EQ(AspectNamesGen.Name(7, lngEnglish), "semisquare");
  EXPECT_EQ(AspectNamesGen.Name(7, lngRussian), "полуквадрата");
  EXPECT_EQ(AspectAbbrevs[7], "SSq");  // key of the colour-set file
  EXPECT_EQ(AspectAngles[7], 45.0);
  EXPECT_EQ(AspectNames.Name(8, lngEnglish), "Ses");
  EXPECT_EQ(AspectAngles[8], 135.0);
}

TEST(NameTables, RussianRepeatsTheCodesOfMinorAspects) {
  for (int a : {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21}) {
    EXPECT_EQ(AspectNames.Name(a, lngRussian), AspectNames.Name(a, lngEnglish)) << a;
  }
  for (int a : {0, 1, 2, 3, 4, 5, 6, 7, 18, 19}) {
    EXPECT_NE(AspectNames.Name(a, lngRussian), AspectNames.Name(a, lngEnglish)) << a;
  }
}

TEST(NameTables, ObjectNamesStopAtTheStars) {
  EXPECT_EQ(ObjectNames.Name(0, lngEnglish), "Earth");
  EXPECT_EQ(ObjectNames.Name(30, lngEnglish), "Medium Coeli");
  EXPECT_EQ(ObjectNames.Name(71, lngEnglish), "Mean Lilith");
  EXPECT_EQ(ObjectNames.Name(72, lngEnglish), "Spica");
  EXPECT_EQ(ObjectNames.Name(87, lngEnglish), "Andromeda");
  EXPECT_THROW(ObjectNames.Name(88, lngEnglish), RangeError);
  // The headings start the stars one place earlier, then agree with the names.
  EXPECT_EQ(ObjectAbbrevs.Name(71, lngEnglish), "Alioth");
  for (int i = 72; i < kNamedObjectCount; ++i) {
    EXPECT_EQ(ObjectAbbrevs.Name(i, lngEnglish), ObjectNames.Name(i, lngEnglish)) << i;
  }
}

TEST(NameTables, InterfaceLanguagePicksTheBlock) {
  Lng = lngRussian;
  EXPECT_EQ(HouseSystemNames[0], "Плацидус");
  EXPECT_EQ(EphModeNames[3], "Внешние");
  EXPECT_EQ(AyanamsaNames[19], "Гал.центр в 0° Стрельца");
  Lng = lngItalian;
  EXPECT_EQ(HouseSystemNames[13], "Natural (0° Aries)");
  EXPECT_EQ(ChildSexNames[2], "Girl");
  Lng = lngFrench;
  EXPECT_EQ(ChildSexNames[1], "garcon");
  Lng = lngEnglish;
}

}  // namespace
}  // namespace kes

// The rules of the Preferences pages without a dialog: the first page, the planet and aspect
// items and sets, the harmonic and star items, the orb editor's numbers and names.
#include <gtest/gtest.h>

#include "app/preferences/prefs_rules.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"

namespace kes {
namespace {

// Each case passes rightClickMenu, mode and stored page to FirstPrefsPage and expects page. With
// rightClickMenu 0, mode 3 has no page of its own, so the stored page 3 comes back. A stored 12
// lies beyond the pages and comes back as piFinData. With rightClickMenu 1 the stored page wins
// over the mode, so mode 1 with stored piNetwork gives piNetwork, while 200 again gives piFinData.
TEST(PrefsRules, FirstPageFollowsTheRightClickRuleTheViewModeAndTheStoredPage) {
  const struct {
    const char* name;
    int32_t rightClickMenu;
    uint8_t mode;
    int stored;
    int page;
  } cases[] = {
      {"wheel view", 0, 1, 5, piWheel},
      {"graphic ephemeris", 0, 2, 5, piGEph1},
      {"void Moon", 0, 4, 5, piTables},
      {"Moon in houses", 0, 9, 5, piTables},
      {"phenomena", 0, 14, 5, piTables},
      {"financial view", 0, 6, 5, piFEph},
      {"eclipse map", 0, 7, 5, piEclipse},
      {"mode without a page keeps the stored page", 0, 3, 3, 3},
      {"fertility calendar keeps the stored page", 0, 12, piOrbs, piOrbs},
      {"stored page beyond the pages", 0, 3, 12, piFinData},
      {"last used tab", 1, 1, piNetwork, piNetwork},
      {"last used tab, the last page", 1, 9, piEclipse, piEclipse},
      {"last used tab beyond the pages", 1, 1, 200, piFinData},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE labels any failure with the case's name, since a failing expectation inside the
    // loop would not otherwise say which row it came from.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstPrefsPage(c.rightClickMenu, c.mode, c.stored), c.page);
  }
}

// Item 0 maps to obEarth, 40 to object 40, and 41 and 42 to obGalCenter and obLilith. An item on
// either side outside the list (-1, kPlanetItemCount) gives std::nullopt rather than an object.
TEST(PrefsRules, PlanetItemsAreObjectsZeroToFortyThenTheGalacticCentreAndLilith) {
  EXPECT_EQ(ItemToPlanet(0), obEarth);
  EXPECT_EQ(ItemToPlanet(40), 40);
  EXPECT_EQ(ItemToPlanet(41), obGalCenter);
  EXPECT_EQ(ItemToPlanet(42), obLilith);
  EXPECT_EQ(ItemToPlanet(-1), std::nullopt);
  EXPECT_EQ(ItemToPlanet(kPlanetItemCount), std::nullopt);
  // English items carry the glyph; Russian ones only the name.
  EXPECT_EQ(PlanetItemText(obSun, lngEnglish),
            QString::fromUtf8(SymbolGlyphText(ObjectGlyphs[obSun])) + " Sun");
  EXPECT_EQ(PlanetItemText(obSun, lngRussian).toStdString(),
            std::string(ObjectNames.Name(obSun, lngRussian)));
}

// Each row gives the expected answer for four calls: the wheel centred on Earth, the wheel centred
// on Mars, and the graph geocentric and heliocentric. For example obEarth is off in the
// Earth-centred wheel and on with centre Mars, while obSun is the reverse.
TEST(PrefsRules, WheelAndGraphPlanetsAreEnabledByCentreAndHeliocentricSwitch) {
  const struct {
    int object;
    bool geoWheel;    // centre Earth
    bool otherWheel;  // centre Mars
    bool geoGraph;
    bool helioGraph;
  } cases[] = {
      {obEarth, false, true, false, true},     {obSun, true, false, true, false},
      {obMoon, true, false, true, false},      {obMercury, true, true, true, true},
      {obNorthNode, true, false, true, false}, {obSouthNode, true, false, true, false},
      {obFortune, true, false, true, true},    {obCusp12, true, false, true, true},
      {obCupido, true, true, true, true},      {obLilith, true, true, true, false},
      {obGalCenter, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    EXPECT_EQ(WheelPlanetEnabled(obEarth, c.object), c.geoWheel);
    EXPECT_EQ(WheelPlanetEnabled(obMars, c.object), c.otherWheel);
    EXPECT_EQ(GEPlanetEnabled(false, c.object), c.geoGraph);
    EXPECT_EQ(GEPlanetEnabled(true, c.object), c.helioGraph);
  }
}

// members writes '1' or '0' for items 0..last of one set, so a whole set is compared in one
// expectation; position i of the string is item i.
TEST(PrefsRules, QuickSetsHoldTheirObjectsAndAspects) {
  const auto members = [](auto in, int set, int last) {
    std::string s;
    for (int i = 0; i <= last; ++i) s += in(set, i) ? '1' : '0';
    return s;
  };
  // Wheel planet sets over objects 0..17 and Lilith (70).
  const auto wheel = [](int set, int o) { return InWheelPlanetSet(set, o); };
  EXPECT_EQ(members(wheel, 0, 17), "000000000000000000");
  EXPECT_EQ(members(wheel, 1, 17), "011111110000000000");
  EXPECT_EQ(members(wheel, 2, 17), "011111111110000000");
  EXPECT_EQ(members(wheel, 3, 17), "011111111110000011");
  EXPECT_EQ(members(wheel, 5, 17), "011111111111111111");
  // Lilith (70) lies beyond the 0..17 strings, so its membership is checked alone: it is in sets 4
  // and 5 but not 3, and set 4 leaves out obChiron.
  EXPECT_FALSE(InWheelPlanetSet(3, obLilith));
  EXPECT_TRUE(InWheelPlanetSet(4, obLilith));
  EXPECT_FALSE(InWheelPlanetSet(4, obChiron));
  EXPECT_TRUE(InWheelPlanetSet(5, obLilith));

  // F.Eph planets: items 0..15 are objects 1..16. "Sun..Nep-Moo" leaves the Moon, Pluto and
  // everything from Chiron on unchecked.
  const auto feph = [](int set, int i) { return InFEphPlanetSet(set, i); };
  EXPECT_EQ(members(feph, 0, 15), "1111111111000000");
  EXPECT_EQ(members(feph, 1, 15), "1011111110000000");
  EXPECT_EQ(members(feph, 2, 15), "1111111111111111");
  EXPECT_EQ(members(feph, 3, 15), "0000000000000000");
  const auto fephAspects = [](int s, int k) { return InFEphAspectSet(s, k); };
  // The aspect strings hold 22 characters, one for each of items 0..kAspectCount-1, so a change to
  // kAspectCount changes the length every one of these expectations needs.
  EXPECT_EQ(members(fephAspects, 0, kAspectCount - 1), "1111100000000000000000");
  EXPECT_EQ(members(fephAspects, 1, kAspectCount - 1), "1111111111111111111111");
  EXPECT_EQ(members(fephAspects, 2, kAspectCount - 1), "0000000000000000000000");
  // The wheel aspect sets hold the same three contents as the F.Eph ones (none, the first five,
  // all) in another order.
  const auto wheelAspects = [](int s, int k) { return InWheelAspectSet(s, k); };
  EXPECT_EQ(members(wheelAspects, 0, kAspectCount - 1), "0000000000000000000000");
  EXPECT_EQ(members(wheelAspects, 1, kAspectCount - 1), "1111100000000000000000");
  EXPECT_EQ(members(wheelAspects, 2, kAspectCount - 1), "1111111111111111111111");
}

TEST(PrefsRules, ItemTextsOfAspectsHarmonicsStarsAndYLines) {
  const auto glyph = [](int kind) {
    return QString::fromUtf8(SymbolGlyphText(AspectGlyphs[kind]));
  };
  // In these cases the glyph is followed by the angle: whole angles show no decimals, and
  // fractional ones show two, as 360/7 = 51.428… rounds to 51.43.
  EXPECT_EQ(AspectItemText(0), glyph(0) + "   0");
  EXPECT_EQ(AspectItemText(1), glyph(1) + " 180");
  EXPECT_EQ(AspectItemText(12), glyph(12) + "  51.43");  // 360 / 7
  EXPECT_EQ(AspectItemText(18), glyph(18) + "  22.50");
  // The text is 360 divided by n with two decimals, padded to six characters, then n in two digits
  // in brackets; for n = 7 that is " 51.43 [07]".
  EXPECT_EQ(HarmonicItemText(1), "360.00 [01]");
  EXPECT_EQ(HarmonicItemText(7), " 51.43 [07]");
  EXPECT_EQ(HarmonicItemText(36), " 10.00 [36]");
  TStar star;
  star.CommName = "Aldebaran";
  star.SysName = "alTau";
  star.Magn = 0.86;
  // The common name comes first, then the system name and the magnitude in parentheses.
  EXPECT_EQ(StarItemText(star), "Aldebaran (alTau 0.86)");
  // The caption names harmonic 5 for argument 4, one more than the argument.
  EXPECT_EQ(YLinesCaption(4), "Y axis lines\r\nfor 5 harm.");
}

// An orb typed reads with a point or a comma whatever the locale; anything else is no orb
// (refused with its reason), never the default orb in its place.
TEST(PrefsRules, OrbTextsReadWithAPointOrACommaAndNothingElse) {
  // nullopt marks a refused text. "-1" reads as -1, so OrbFromText does not apply the range.
  // Exponent and "nan" forms are refused, and so are texts that mix or repeat the separators
  // ("1,2.3", "2..5").
  const struct {
    const char* text;
    std::optional<double> orb;
  } cases[] = {{"2.5", 2.5},
               {"12", 12},
               {" 0.25 ", 0.25},
               {"", std::nullopt},
               {"2,5", 2.5},
               {"2..5", std::nullopt},
               {"abc", std::nullopt},
               {"-1", -1},
               {"1e3", std::nullopt},
               {"15.", 15},
               {".5", 0.5},
               {"nan", std::nullopt},
               {"1.2.3", std::nullopt},
               {"1,2.3", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OrbFromText(c.text), c.orb);
  }
  // The range runs from 0.1 up to 30, with 30 itself excluded: 0.09 and 30 fail, while 0.1 and
  // 29.99 pass.
  EXPECT_FALSE(DefaultOrbInRange(0.09));
  EXPECT_TRUE(DefaultOrbInRange(0.1));
  EXPECT_TRUE(DefaultOrbInRange(29.99));
  EXPECT_FALSE(DefaultOrbInRange(30));
  // One range for every orb typed: the grid's cells refuse what "Fill with" refuses.
  for (const char* bad : {"99", "30", "0", "0.09", "-1", "1.2.3", "2..5", ""}) {
    EXPECT_NE(OrbProblem(bad), "") << bad;
  }
  for (const char* good : {"0.1", "29.99", "2,5", " 7 "}) EXPECT_EQ(OrbProblem(good), "") << good;
}

TEST(PrefsRules, OrbSetNamesFromFilesAndTheNamesRefused) {
  // The folder and a ".orb" extension in either letter case are dropped; a bare name comes back
  // unchanged.
  EXPECT_EQ(OrbSetNameOfFile("/some/folder/wide.orb"), "wide");
  EXPECT_EQ(OrbSetNameOfFile("Narrow.ORB"), "Narrow");
  EXPECT_EQ(OrbSetNameOfFile("plain"), "plain");
  // A name typed with "/" in the dialog stays whole, so that it is refused; a file chosen in
  // another folder gives its name.
  EXPECT_EQ(OrbSetNameOfFile("/base/SYS/orbs/a/b.orb", "/base/SYS/orbs/"), "a/b");
  EXPECT_EQ(OrbSetNameOfFile("/base/SYS/orbs/wide.orb", "/base/SYS/orbs/"), "wide");
  EXPECT_EQ(OrbSetNameOfFile("/some/folder/wide.orb", "/base/SYS/orbs/"), "wide");
  for (const char* good : {"wide", "my set 2", "Orbs-1.5"}) {
    EXPECT_EQ(CheckOrbSetName(good), "") << good;
  }
  // Refused names include the empty name, dot-only and blank names, a "..", and slash, backslash,
  // colon, quote and tab characters.
  for (const char* bad :
       {"", ".", "..", "...", "a..b", "a/b", "a\\b", "a:b", "a\"b", "a\tb", " ", "   ", " . "}) {
    EXPECT_NE(CheckOrbSetName(bad), "") << bad;
  }
}

TEST(PrefsRules, ElementWeightsAreOneDecimalTextsReadWithEitherSeparator) {
  // A whole number shows one decimal, so 2 reads "2.0", while 0.25 keeps both its decimals.
  EXPECT_EQ(WeightText(2), "2.0");
  EXPECT_EQ(WeightText(1), "1.0");
  EXPECT_EQ(WeightText(0.25), "0.25") << "shown as stored, never rounded";
  EXPECT_EQ(WeightFromText("1.5"), 1.5);
  EXPECT_EQ(WeightFromText(" 2,5 "), 2.5);
  EXPECT_EQ(WeightFromText(""), std::nullopt);
  EXPECT_EQ(WeightFromText("x"), std::nullopt);
  EXPECT_EQ(WeightFromText("1.2.3"), std::nullopt);
  // The range of a weight: a negative weight or one of 99999 makes no balance of elements.
  for (const char* bad : {"-3", "99999", "10.01", "x", "1.2.3"})
    EXPECT_NE(WeightProblem(bad), "") << bad;
  // "0" and "10" pass while "10.01" and "-3" fail, so in these cases the accepted range runs from
  // 0 to 10 inclusive.
  for (const char* good : {"0", "10", "2,5", "0.25"}) EXPECT_EQ(WeightProblem(good), "") << good;
}

}  // namespace
}  // namespace kes

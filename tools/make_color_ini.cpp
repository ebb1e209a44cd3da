// Creates the colour file of the ready-to-run base folder, when it is missing: every key at
// its default, with the black and the white palette given the background their names
// promise, and the chart colours of all three palettes chosen so that the wheel reads well
// on them: soft element tints in the zodiac ring, signs in the colour of their element,
// planets in colours of their own, hard aspects red, soft ones blue, minor ones green and
// violet. An existing file (colours a developer chose while trying the program) is left
// alone.
//
// Usage: make_color_ini <COLOR.INI>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/model/chart/objects.h"
#include "core/store/color_file.h"

namespace {

using kes::TColor;

// TColor holds red in the low byte.
constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) {
  return r | (g << 8) | (b << 16);
}

constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;

// The chart colours of one palette: the element tints (fire, earth, air, water) and the
// strong colour of each element, the planets Sun..Pluto, the aspects by family, lines and
// the angular houses.
struct TChartColours {
  TColor Text, Label, Circle, House;
  std::array<TColor, 4> ElementTint;
  std::array<TColor, 4> ElementInk;
  std::array<TColor, 10> Planets;
  TColor MinorBody, Point, Angle;
  TColor Hard, Soft, Conjunction, Green, Violet;
};

// Paper white: dark inks.
constexpr TChartColours kOnWhite{
    .Text = kBlack,
    .Label = Rgb(40, 40, 40),
    .Circle = Rgb(96, 96, 96),
    .House = Rgb(232, 232, 238),
    .ElementTint = {Rgb(253, 226, 218), Rgb(224, 239, 214), Rgb(252, 244, 205), Rgb(216, 230, 249)},
    .ElementInk = {Rgb(200, 48, 32), Rgb(64, 128, 40), Rgb(176, 132, 0), Rgb(32, 88, 184)},
    .Planets = {Rgb(214, 124, 0), Rgb(72, 96, 160), Rgb(136, 104, 0), Rgb(40, 136, 80),
                Rgb(200, 40, 32), Rgb(120, 56, 152), Rgb(96, 64, 48), Rgb(24, 120, 140),
                Rgb(40, 88, 168), Rgb(112, 40, 40)},
    .MinorBody = Rgb(100, 100, 100),
    .Point = Rgb(80, 80, 80),
    .Angle = Rgb(24, 24, 24),
    .Hard = Rgb(216, 40, 32),
    .Soft = Rgb(32, 96, 216),
    .Conjunction = Rgb(176, 128, 0),
    .Green = Rgb(40, 140, 72),
    .Violet = Rgb(140, 72, 176)};

// Silver: the same inks, a little deeper, on tints a little deeper than the background.
constexpr TChartColours kOnSilver{
    .Text = kBlack,
    .Label = Rgb(24, 24, 24),
    .Circle = Rgb(80, 80, 80),
    .House = Rgb(212, 212, 220),
    .ElementTint = {Rgb(238, 206, 196), Rgb(206, 226, 196), Rgb(240, 230, 184), Rgb(198, 214, 240)},
    .ElementInk = kOnWhite.ElementInk,
    .Planets = kOnWhite.Planets,
    .MinorBody = Rgb(72, 72, 72),
    .Point = Rgb(56, 56, 56),
    .Angle = kBlack,
    .Hard = Rgb(200, 24, 24),
    .Soft = Rgb(24, 72, 200),
    .Conjunction = Rgb(150, 104, 0),
    .Green = Rgb(24, 120, 56),
    .Violet = Rgb(120, 48, 160)};

// Black: bright inks on dark tints.
constexpr TChartColours kOnBlack{
    .Text = kWhite,
    .Label = Rgb(230, 230, 230),
    .Circle = Rgb(150, 150, 150),
    .House = Rgb(44, 44, 56),
    .ElementTint = {Rgb(72, 26, 20), Rgb(24, 56, 26), Rgb(64, 56, 14), Rgb(18, 36, 76)},
    .ElementInk = {Rgb(255, 112, 88), Rgb(128, 208, 96), Rgb(240, 208, 72), Rgb(112, 168, 255)},
    .Planets = {Rgb(255, 176, 48), Rgb(176, 196, 255), Rgb(232, 200, 96), Rgb(112, 220, 150),
                Rgb(255, 96, 80), Rgb(208, 144, 255), Rgb(210, 170, 140), Rgb(96, 220, 230),
                Rgb(120, 170, 255), Rgb(230, 120, 120)},
    .MinorBody = Rgb(190, 190, 190),
    .Point = Rgb(200, 200, 200),
    .Angle = kWhite,
    .Hard = Rgb(255, 84, 72),
    .Soft = Rgb(96, 160, 255),
    .Conjunction = Rgb(255, 200, 64),
    .Green = Rgb(96, 220, 120),
    .Violet = Rgb(200, 140, 255)};

void Apply(const TChartColours& c, kes::TColorSet& set) {
  set.Text = c.Text;
  set.Label = c.Label;
  set.Circle = c.Circle;
  set.House = c.House;
  for (int e = 0; e < 4; ++e) set.ElemColor[e] = c.ElementTint[e];
  for (int s = 0; s < 12; ++s) set.SignColor[s] = c.ElementInk[s % 4];

  set.ObjColor.fill(c.MinorBody);
  for (int i = 0; i < 10; ++i) set.ObjColor[kes::obSun + i] = c.Planets[i];
  set.ObjColor[kes::obEarth] = c.Planets[kes::obMoon - kes::obSun];
  for (int i = kes::obNorthNode; i <= kes::obEastPoint; ++i) set.ObjColor[i] = c.Point;
  for (int i = kes::obCusp1; i <= kes::obCusp12; ++i) set.ObjColor[i] = c.Angle;
  set.ObjColor[kes::obLilith] = c.Point;

  // By kind: 0 conjunction; 1, 2, 7, 8 hard; 3, 4 soft; 5, 6 green; the rest violet.
  set.AspColor.fill(c.Violet);
  set.AspColor[0] = c.Conjunction;
  for (const int k : {1, 2, 7, 8}) set.AspColor[k] = c.Hard;
  for (const int k : {3, 4}) set.AspColor[k] = c.Soft;
  for (const int k : {5, 6}) set.AspColor[k] = c.Green;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <colour file>\n", argv[0]);
    return 2;
  }
  const std::string file = argv[1];
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return 0;

  kes::TColorSets sets{};
  kes::TChartTypeRings chartTypes{};
  kes::TOtherGraphStyles otherGraphs{};
  // The file does not exist: every key takes its default.
  kes::LoadColorSets(file, sets, 0, 2, chartTypes, otherGraphs);

  sets[0].Background = kBlack;
  Apply(kOnBlack, sets[0]);
  Apply(kOnSilver, sets[1]);
  sets[2].Background = kWhite;
  Apply(kOnWhite, sets[2]);

  if (const std::string err = kes::SaveColorSets(sets, chartTypes, otherGraphs, file, 0, 2);
      !err.empty()) {
    std::fprintf(stderr, "make_color_ini: %s\n", err.c_str());
    return 1;
  }
  return 0;
}

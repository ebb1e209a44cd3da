#include "core/store/shipped_colors.h"

#include <array>

#include "core/model/chart/objects.h"
#include "core/store/color_file.h"

namespace kes {
namespace {

// TColor holds red in the low byte.
constexpr TColor ShippedRgb(unsigned r, unsigned g, unsigned b) {
  return r | (g << 8) | (b << 16);
}

constexpr TColor kShippedBlack = 0x000000;
constexpr TColor kShippedWhite = 0xFFFFFF;

// The chart colours of one palette: the element tints (fire, earth, air, water) and the
// strong colour of each element, the planets Sun..Pluto, the aspects by family, lines and
// the angular houses.
struct TShippedInks {
  TColor Text, Label, Circle, House;
  std::array<TColor, 4> ElementTint;
  std::array<TColor, 4> ElementInk;
  std::array<TColor, 10> Planets;
  TColor MinorBody, Point, Angle;
  TColor Hard, Soft, Conjunction, Green, Violet;
};

// Paper white: dark inks.
constexpr TShippedInks kShippedOnWhite{
    .Text = kShippedBlack,
    .Label = ShippedRgb(40, 40, 40),
    .Circle = ShippedRgb(96, 96, 96),
    .House = ShippedRgb(232, 232, 238),
    .ElementTint = {ShippedRgb(253, 226, 218), ShippedRgb(224, 239, 214), ShippedRgb(252, 244, 205),
                    ShippedRgb(216, 230, 249)},
    .ElementInk = {ShippedRgb(200, 48, 32), ShippedRgb(64, 128, 40), ShippedRgb(176, 132, 0),
                   ShippedRgb(32, 88, 184)},
    .Planets = {ShippedRgb(214, 124, 0), ShippedRgb(72, 96, 160), ShippedRgb(136, 104, 0),
                ShippedRgb(40, 136, 80), ShippedRgb(200, 40, 32), ShippedRgb(120, 56, 152),
                ShippedRgb(96, 64, 48), ShippedRgb(24, 120, 140), ShippedRgb(40, 88, 168),
                ShippedRgb(112, 40, 40)},
    .MinorBody = ShippedRgb(100, 100, 100),
    .Point = ShippedRgb(80, 80, 80),
    .Angle = ShippedRgb(24, 24, 24),
    .Hard = ShippedRgb(216, 40, 32),
    .Soft = ShippedRgb(32, 96, 216),
    .Conjunction = ShippedRgb(176, 128, 0),
    .Green = ShippedRgb(40, 140, 72),
    .Violet = ShippedRgb(140, 72, 176)};

// Silver: the same inks, a little deeper, on tints a little deeper than the background.
constexpr TShippedInks kShippedOnSilver{
    .Text = kShippedBlack,
    .Label = ShippedRgb(24, 24, 24),
    .Circle = ShippedRgb(80, 80, 80),
    .House = ShippedRgb(212, 212, 220),
    .ElementTint = {ShippedRgb(238, 206, 196), ShippedRgb(206, 226, 196), ShippedRgb(240, 230, 184),
                    ShippedRgb(198, 214, 240)},
    .ElementInk = kShippedOnWhite.ElementInk,
    .Planets = kShippedOnWhite.Planets,
    .MinorBody = ShippedRgb(72, 72, 72),
    .Point = ShippedRgb(56, 56, 56),
    .Angle = kShippedBlack,
    .Hard = ShippedRgb(200, 24, 24),
    .Soft = ShippedRgb(24, 72, 200),
    .Conjunction = ShippedRgb(150, 104, 0),
    .Green = ShippedRgb(24, 120, 56),
    .Violet = ShippedRgb(120, 48, 160)};

// Black: bright inks on dark tints.
constexpr TShippedInks kShippedOnBlack{
    .Text = kShippedWhite,
    .Label = ShippedRgb(230, 230, 230),
    .Circle = ShippedRgb(150, 150, 150),
    .House = ShippedRgb(44, 44, 56),
    .ElementTint = {ShippedRgb(72, 26, 20), ShippedRgb(24, 56, 26), ShippedRgb(64, 56, 14),
                    ShippedRgb(18, 36, 76)},
    .ElementInk = {ShippedRgb(255, 112, 88), ShippedRgb(128, 208, 96), ShippedRgb(240, 208, 72),
                   ShippedRgb(112, 168, 255)},
    .Planets = {ShippedRgb(255, 176, 48), ShippedRgb(176, 196, 255), ShippedRgb(232, 200, 96),
                ShippedRgb(112, 220, 150), ShippedRgb(255, 96, 80), ShippedRgb(208, 144, 255),
                ShippedRgb(210, 170, 140), ShippedRgb(96, 220, 230), ShippedRgb(120, 170, 255),
                ShippedRgb(230, 120, 120)},
    .MinorBody = ShippedRgb(190, 190, 190),
    .Point = ShippedRgb(200, 200, 200),
    .Angle = kShippedWhite,
    .Hard = ShippedRgb(255, 84, 72),
    .Soft = ShippedRgb(96, 160, 255),
    .Conjunction = ShippedRgb(255, 200, 64),
    .Green = ShippedRgb(96, 220, 120),
    .Violet = ShippedRgb(200, 140, 255)};

void ApplyShippedInks(const TShippedInks& c, TColorSet& set) {
  set.Text = c.Text;
  set.Label = c.Label;
  set.Circle = c.Circle;
  set.House = c.House;
  for (int e = 0; e < 4; ++e) set.ElemColor[e] = c.ElementTint[e];
  for (int s = 0; s < 12; ++s) set.SignColor[s] = c.ElementInk[s % 4];

  set.ObjColor.fill(c.MinorBody);
  for (int i = 0; i < 10; ++i) set.ObjColor[obSun + i] = c.Planets[i];
  set.ObjColor[obEarth] = c.Planets[obMoon - obSun];
  for (int i = obNorthNode; i <= obEastPoint; ++i) set.ObjColor[i] = c.Point;
  for (int i = obCusp1; i <= obCusp12; ++i) set.ObjColor[i] = c.Angle;
  set.ObjColor[obLilith] = c.Point;

  // By kind: 0 conjunction; 1, 2, 7, 8 hard; 3, 4 soft; 5, 6 green; the rest violet.
  set.AspColor.fill(c.Violet);
  set.AspColor[0] = c.Conjunction;
  for (const int k : {1, 2, 7, 8}) set.AspColor[k] = c.Hard;
  for (const int k : {3, 4}) set.AspColor[k] = c.Soft;
  for (const int k : {5, 6}) set.AspColor[k] = c.Green;
}

}  // namespace

void ShippedColorSets(TColorSets& sets, TChartTypeRings& chartTypes,
                      TOtherGraphStyles& otherGraphs) {
  // No file: every key takes its default.
  LoadColorSets({}, sets, 0, 2, chartTypes, otherGraphs);
  sets[0].Background = kShippedBlack;
  ApplyShippedInks(kShippedOnBlack, sets[0]);
  ApplyShippedInks(kShippedOnSilver, sets[1]);
  sets[2].Background = kShippedWhite;
  ApplyShippedInks(kShippedOnWhite, sets[2]);
}

}  // namespace kes

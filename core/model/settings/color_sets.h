// Colour sets, the line attributes of the chart types and of the graphic ephemeris's other
// graphs. Colours are TColor values throughout the model and the colour file; they become
// QColor only where the canvas draws them (ColorFromTColor).
#pragma once

#include <array>
#include <cstdint>

#include "core/model/chart/astro_chart.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/sign_tables.h"

namespace kes {

// 0x00BBGGRR: red in the low byte. A high byte of 0xFF marks a system colour (low byte:
// the index of an interface colour such as the window background).
using TColor = uint32_t;

inline constexpr int kScreenPaletteCount = 3;  // sets 0..2, stored in the colour file
inline constexpr int kPrintingSet = 3;         // the black-on-white set, never stored
inline constexpr int kOtherGraphCount = 9;     // "Price" .. "Precipitation"

// Only screen palettes own line colours. The printing set, and a graphic-ephemeris palette
// index of 3, draw with the lines of the white palette, the one meant for a white page.
// RangeError for anything outside 0..3.
int LinePalette(long long palette);

struct TColorSet {
  TColor Background = 0;
  TColor Text = 0;
  TColor Grid = 0;
  TColor Circle = 0;
  TColor Label = 0;
  TColor Star = 0;
  TColor House = 0;
  TColor Neutral = 0;  // also the pale colour of hidden points
  // Vedic charts and their judgements.
  TColor clUpagraha = 0;
  TColor clSpecLagna = 0;
  TColor clArudha = 0;
  TColor clGood = 0;
  TColor clBad = 0;
  TColor clNeutral = 0;
  TColor QuestHouse = 0;
  TColor AnswHouse = 0;
  TColor FirstHouse = 0;
  TColor Price = 0;
  TColor Highlight1 = 0;
  TColor Highlight2 = 0;
  TColor BidAsk = 0;
  TColor EntryPrice = 0;
  TColor SLTP = 0;
  TColor SGBBarUp = 0;
  TColor SGBBarDown = 0;
  TColor Exot = 0;
  // Candles and bars of the price chart.
  TColor BodyUp = 0;
  TColor BodyDn = 0;
  TColor OutlineUp = 0;
  TColor OutlineDn = 0;
  TColor BarUp = 0;
  TColor BarDn = 0;
  // Pixels; not in the colour file (set 1 takes the trading platform's CandleWidth).
  uint8_t CandleWidth = 0;
  std::array<TColor, kSignCategoryCount> ElemColor{};  // TSignCategory order
  TObjectArray<TColor> ObjColor{};                     // by object number
  std::array<TColor, kSignCount> SignColor{};          // sign s at item s - 1
  std::array<TColor, kAspectCount> AspColor{};         // by aspect kind

  bool operator==(const TColorSet&) const = default;
};

// Screen palettes 0..2 ("BLACK", "SILVER", "WHITE") and the printing set 3 ("MONO").
using TColorSets = std::array<TColorSet, kPaletteCount>;

// Line attributes and object lists of one chart type.
struct TChartTypeAttributes {
  std::array<TColor, kScreenPaletteCount> LineColor{};
  uint8_t LineWidth = 0;
  TObjectArray<bool> PlanetOn{};   // objects that may be shown
  TObjectArray<bool> PlanetVis{};  // objects shown

  TColor LineColorFor(long long palette) const { return LineColor[LinePalette(palette)]; }
  bool operator==(const TChartTypeAttributes&) const = default;
};

// Nine chart types in TChartKind order.
using TChartTypeAttributesA = std::array<TChartTypeAttributes, kChartKindCount>;

// Ring 0: the wheel (keys ending in "_0"); ring 1: the graphic ephemeris ("_1").
inline constexpr int kChartTypeRingCount = 2;
using TChartTypeRings = std::array<TChartTypeAttributesA, kChartTypeRingCount>;

// Line of one of the graphic ephemeris's other graphs; the graphic-ephemeris settings hold
// nine of them in the order of GEGraphNames.
struct TOtherGraphStyle {
  uint8_t LineWidth = 0;
  uint8_t LineStyle = 0;  // pen style, 0 solid
  std::array<TColor, kScreenPaletteCount> LineColor{};

  TColor LineColorFor(long long palette) const { return LineColor[LinePalette(palette)]; }
  bool operator==(const TOtherGraphStyle&) const = default;
};
using TOtherGraphStyles = std::array<TOtherGraphStyle, kOtherGraphCount>;

// Program-wide: zero until the preferences load reads the colour file.
extern TColorSets ColorSets;
extern TChartTypeRings ChartTypeAttributes;
// Set by whatever changes a colour set, a line colour or a line width; the colour file is
// written at exit only when it is set.
extern bool ColorSetsChanged;

// Fills the printing set: black on white, element fills and houses white.
void SetMonoPalette(TColorSet& set);
void SetMonoPalette();  // ColorSets[kPrintingSet]

}  // namespace kes

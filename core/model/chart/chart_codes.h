// Code tables of a chart's switch fields.
#pragma once

#include <cstdint>

namespace kes {

enum TChartKind : uint8_t {
  ckNatal = 0,
  ckProgDayYear = 1,
  ckProgDayMonth = 2,
  ckProgMonthYear = 3,
  ckDirDegYear = 4,
  ckDirSolarArc = 5,
  ckTransit = 6,
  ckReturn = 7,
  ckProgDayHour = 8,
};
inline constexpr int kChartKindCount = 9;

enum THouseSystem : uint8_t {
  hsPlacidus = 0,
  hsKoch = 1,
  hsAlcabitius = 2,
  hsCampanus = 3,
  hsMeridian = 4,
  hsRegiomontanus = 5,
  hsPorphyry = 6,
  hsNeoPorphyry = 7,
  hsMorinus = 8,
  hsTopocentric = 9,
  hsEqualAsc = 10,
  hsEqualMC = 11,
  hsWholeSign = 12,
  hsNatural = 13,
};
inline constexpr int kHouseSystemCount = 14;

// How the houses of a progressed chart are found.
enum TMCMethod : uint8_t {
  mmTime = 0,      // houses cast for the progressed moment
  mmMeanSun = 1,   // natal MC moves by the mean-Sun rate per day
  mmSolarArc = 2,  // natal MC moves by the solar arc
  mmNaibodRA = 3,  // right ascension of the natal MC moves by the mean-Sun rate
};
inline constexpr int kMCMethodCount = 4;

// The natal MC's motion per day between the natal and the progressed moment, degrees.
inline constexpr double kMeanSunRate = 0.98564733459779960714;

// Days of the year that a direction of one degree (or a progressed day) stands for.
inline constexpr double kTropicalYearDays = 365.242199074074;

// Bits of TAstroChart::CalcFlags: optional calculations.
enum TCalcFlag : uint8_t {
  cfElements = 1,
  cfRiseSet = 2,
  cfVedic = 4,
  cfSatellites = 8,
};

// TAstroChart::AspectFilter
enum TAspectFilter : uint8_t {
  afAll = 0,
  afApplying = 1,
  afSeparating = 2,
};

inline constexpr int kPaletteCount = 4;
inline constexpr int kChartStyleCount = 4;

}  // namespace kes

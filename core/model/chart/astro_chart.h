// TAstroChart: one chart, its moment, place and switches, and everything the chart
// calculation produces for it. Angles in degrees unless a field says otherwise.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/chart/vedic_part.h"
#include "numeron.h"

namespace kes {

// A rectangle on a canvas; Right and Bottom are exclusive.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  bool operator==(const TRect&) const = default;
};

template <class T>
using TObjectArray = std::array<T, kObjectCount>;

// The seven element and mode counters: fire, earth, air, water, cardinal, fixed, mutable.
inline constexpr int kElementCount = 7;
inline constexpr int kDignityCount = 7;

struct TAstroChart {
  double OrbScale = 1.0;     // factor on the orbs of this chart; 1.0 = 100 %
  uint8_t AspectFilter = 0;  // TAspectFilter
  double JD = 0;             // Julian day UT
  double TargetJD = 0;       // directed charts: the date the direction is computed for
  double NatalJD = 0;        // progressed, directed and return charts: the natal moment
  double DSTHours = 0;
  double ZoneHours = 0;   // east of Greenwich; local = UT + (ZoneHours + DSTHours) / 24 days
  double GeoLon = 0;      // east positive
  double GeoLat = 0;      // north positive
  std::string ChartName;  // UTF-8; limited to 255 bytes (whole characters) when stored
  std::string PlaceName;
  uint8_t Equatorial = 0;    // 1: ObjLon/ObjLat hold right ascension and declination
  uint8_t HouseSystem = 0;   // THouseSystem
  uint8_t Centre = 0;        // object number of the centre: 0 geocentric, 1 heliocentric
  uint8_t Harmonic = 1;      // 1 ordinary; n > 1 harmonic chart or, in styles 2 and 3, varga n
  uint8_t ChartKind = 0;     // TChartKind
  uint8_t Gender = 0;        // 1 marks the first partner of a couple
  uint8_t MCMethod = 0;      // TMCMethod
  uint8_t ChartStyle = 0;    // 0 classic wheel, 1 alternative; 2 and 3 Vedic divisions
  int16_t DisplayWidth = 0;  // pixels of the picture the chart is drawn for
  uint16_t Palette = 0;      // colour set 0..3

  // Which objects are calculated and which are drawn. May be shorter than 100 entries:
  // the missing ones are off. Copies of a chart are deep (each chart owns its switches).
  std::vector<uint8_t> ObjOn;
  std::vector<uint8_t> ObjShown;

  TObjectArray<double> ObjLat{};     // ecliptic latitude, or declination
  TObjectArray<double> ObjLon{};     // 0 <= x < 360: longitude (sidereal when set) or RA
  TObjectArray<double> RiseJD{};     // next rising after the start of the chart's day, JD UT
  TObjectArray<double> RiseHours{};  // the same as local clock hours 0..24
  TObjectArray<double> SetJD{};
  TObjectArray<double> SetHours{};
  TObjectArray<double> PrevSetJD{};  // setting on the day before; the Sun's entry only
  TObjectArray<double> UpperTransitJD{};
  TObjectArray<double> LowerTransitJD{};
  TObjectArray<double> UpperTransitHours{};
  TObjectArray<double> LowerTransitHours{};
  TObjectArray<std::array<int32_t, kDignityCount>> Dignities{};
  TObjectArray<double> ObjSpeed{};     // degrees per day, negative when retrograde
  TObjectArray<double> ObjReserved{};  // no meaning of its own; kept with the stored chart
  TObjectArray<TRect> LabelRect{};     // where the wheel last drew each object's glyph
  TObjectArray<uint8_t> ObjHouse{};    // 1..12
  TObjectArray<uint8_t> ObjSign{};     // 1..12, Aries 1
  TObjectArray<double> ObjDegInSign{};

  std::array<double, 13> Cusps{};        // entries 1..12
  std::array<uint8_t, 13> HouseRuler{};  // entries 1..12: ruler of the sign on each cusp
  std::array<uint8_t, 13> RulerHouse{};  // entries 1..12: the house that ruler stands in

  double T = 0;          // Julian centuries from 1900 January 0.5
  double ARMC = 0;       // right ascension of the meridian, radians
  double Obliquity = 0;  // radians
  double Asc = 0;
  double MC = 0;
  double AyanOffset = 0;  // minus the ayanamsa; 0 for the tropical zodiac

  uint8_t PrenatalEclipse = 0;
  uint8_t Uranian = 0;
  uint8_t TrueNode = 1;
  uint8_t NightFortune = 0;
  uint8_t CalcFlags = 0;      // TCalcFlag bits
  uint8_t ElementScheme = 0;  // 0: weights of the preferences; n > 0: counting scheme n
  std::array<double, kElementCount> ElementSums{};
  std::array<std::bitset<256>, kElementCount> ElementMembers{};

  int32_t Pressure = 0;     // hectopascal, for refraction at rising and setting
  int32_t Temperature = 0;  // degrees Celsius
  int32_t Elevation = 0;    // metres above sea level

  TAyanamsaRec Ayanamsa{};  // Mode 0 (or below) tropical, 1 user-defined, 2..22 sidereal

  TVedicSigns Vedic;
  uint8_t UpperLimb = 0;   // 1: rising and setting of the upper edge of the disc
  uint8_t Refraction = 0;  // 1: rising and setting include refraction
  TVedicStrength VedicStrength;
};

using TAstroChartA = std::vector<TAstroChart>;
using TAstroChartAA = std::vector<TAstroChartA>;

// True when object i is switched on (false beyond the end of ObjOn).
bool IsObjOn(const TAstroChart& chart, int i);
bool IsObjShown(const TAstroChart& chart, int i);

// Checks the switch fields that index tables (they arrive from stored files). Returns an
// empty text when all are in range, otherwise one line per field out of range.
std::string CheckChartSwitches(const TAstroChart& chart);

}  // namespace kes

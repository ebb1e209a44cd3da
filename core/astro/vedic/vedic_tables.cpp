#include "core/astro/vedic/vedic_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/astro/math/angle_math.h"
#include "core/astro/math/zodiac.h"
#include "core/model/base/errors.h"
#include "core/model/chart/objects.h"
#include "core/model/names/vedic_constants.h"

namespace kes {
namespace {

// One mansion and one quarter of a mansion, degrees; the same values for every step, so
// that a longitude on a boundary falls on the same side in each.
constexpr double kMansion = 360.0 / 27;
constexpr double kQuarter = 90.0 / 27;

// The planets of the sign and house tables: Sun to Saturn, Rahu and Ketu.
constexpr std::array<uint8_t, 9> kTablePlanets = {1, 2, 3, 4, 5, 6, 7, obNorthNode, obSouthNode};

// The points of the per-point tables.
constexpr int kLastTablePoint = 21;

uint32_t Bit(int planet) {
  return uint32_t{1} << planet;
}

void FillSignsAndHouses(TAstroChart& chart) {
  TVedicSigns& v = chart.Vedic;
  int a = SignOf(chart.Asc);
  for (int h = 1; h <= 12; ++h) {
    v.HouseSign[h] = static_cast<uint8_t>(a);
    v.SignHouse[a] = static_cast<uint8_t>(h);
    for (const uint8_t j : kTablePlanets) {
      if (chart.ObjHouse[j] != h) continue;
      v.HousePlanets.at(h).push_back(j);
      v.SignPlanets.at(SignOf(chart.ObjLon[j])).push_back(j);
    }
    v.SignLordSign[h] = SignOf(chart.ObjLon[VedicSignLord(h)]);
    v.HouseLordSign[h] = SignOf(chart.ObjLon[VedicSignLord(a)]);
    a = NextSign(a);
  }
  for (int p = 1; p <= kVedicPlanetCount; ++p) {
    const auto& own = OwnSigns[p - 1];
    chart.VedicStrength.HouseOfOwnSigns[p] = {v.SignHouse.at(own[0]), v.SignHouse.at(own[1])};
  }
}

void FillPoints(TAstroChart& chart) {
  TVedicSigns& v = chart.Vedic;
  for (int n = 0; n <= kLastTablePoint; ++n) {
    const double lon = chart.ObjLon[n];
    v.PointSign[n] = SignOf(lon);
    v.PointHouse[n] = v.SignHouse.at(v.PointSign[n]);
    const TNakshatraPlace place = NakshatraOf(lon);
    v.Nakshatra[n] = place.Nakshatra;
    v.Pada[n] = place.Pada;
    v.NakshatraLeft[n] = place.Left;
  }
}

// The planets aspecting each sign: all from the 7th sign back, Jupiter from the 5th and 9th,
// Mars from the 4th and 8th, Saturn from the 3rd and 10th.
void FillAspects(TAstroChart& chart) {
  TVedicSigns& v = chart.Vedic;
  const int jupiter = SignOf(chart.ObjLon[obJupiter]);
  const int mars = SignOf(chart.ObjLon[obMars]);
  const int saturn = SignOf(chart.ObjLon[obSaturn]);
  for (int q = 1; q <= 12; ++q) {
    TByteA& aspects = v.SignAspects.at(q);
    const TByteA& opposite = v.SignPlanets.at(SignPlus(q, -7));
    aspects.insert(aspects.end(), opposite.begin(), opposite.end());
    if (jupiter == SignPlus(q, -5) || jupiter == SignPlus(q, -9)) aspects.push_back(obJupiter);
    if (mars == SignPlus(q, -4) || mars == SignPlus(q, -8)) aspects.push_back(obMars);
    if (saturn == SignPlus(q, -3) || saturn == SignPlus(q, -10)) aspects.push_back(obSaturn);
  }
}

void FillDignities(TAstroChart& chart) {
  TVedicStrength& s = chart.VedicStrength;
  s.OwnSignSet = s.MoolatrikonaSet = s.ExaltedSet = s.DebilitatedSet = 0;
  for (int p = 1; p <= kVedicPlanetCount; ++p) {
    const double lon = chart.ObjLon[p];
    const int sign = SignOf(lon);
    const auto& own = OwnSigns[p - 1];
    if ((p == obSun && lon >= 120 && lon <= 140) || (p == obJupiter && lon >= 240 && lon <= 245)) {
      s.MoolatrikonaSet |= Bit(p);
    } else if (sign == own[0] || sign == own[1]) {
      s.OwnSignSet |= Bit(p);
    }
    if (sign == ExaltationSigns[p - 1]) s.ExaltedSet |= Bit(p);
    if (sign == DebilitationSigns[p - 1]) s.DebilitatedSet |= Bit(p);
  }
}

uint8_t MarsAfflictionOf(const TAstroChart& chart) {
  const int house = chart.ObjHouse[obMars];
  const int sign = SignOf(chart.ObjLon[obMars]);
  const bool afflicts = (house == 1 && sign != 1) || (house == 4 && sign != 8) ||
                        (house == 7 && sign != 10 && sign != 12) || (house == 8 && sign != 4) ||
                        (house == 12 && sign != 9);
  return afflicts ? 1 : 0;
}

// The sign counted from the Moon's by the ninth-lord numbers of the lords of the ninth sign
// from the Ascendant's and from the Moon's.
uint8_t NinthSignOf(const TAstroChart& chart) {
  const int moon = SignOf(chart.ObjLon[obMoon]);
  const int g1 = VedicSignLord(SignPlus(chart.Vedic.HouseSign[1], 9));
  const int g2 = VedicSignLord(SignPlus(moon, 9));
  int t = (NinthLordNumbers[g1 - 1] + NinthLordNumbers[g2 - 1]) % 12;
  if (t == 0) t = 12;
  return static_cast<uint8_t>(SignPlus(moon, t));
}

}  // namespace

TNakshatraPlace NakshatraOf(double lon) {
  if (!std::isfinite(lon)) {
    throw RangeError("NakshatraOf: longitude " + std::to_string(lon) + " is not a number");
  }
  const double x = Norm360(lon);
  int k = std::clamp(static_cast<int>(x / kMansion), 0, 26);
  double within = x - k * kMansion;
  if (within < 0 && k > 0) {
    --k;
    within += kMansion;
  } else if (within >= kMansion && k < 26) {
    ++k;
    within -= kMansion;
  }
  within = std::clamp(within, 0.0, kMansion);
  TNakshatraPlace place;
  place.Nakshatra = static_cast<uint8_t>(k + 1);
  place.Pada = static_cast<uint8_t>(std::clamp(static_cast<int>(within / kQuarter) + 1, 1, 4));
  place.Left = std::clamp((kMansion - within) / kMansion, 1e-15, 1.0);
  return place;
}

bool InByteArray(uint8_t b, const TByteA& a) {
  return std::find(a.begin(), a.end(), b) != a.end();
}

void CalcVedicTables(TAstroChart& chart) {
  TVedicSigns& v = chart.Vedic;
  // Arrays of its own: a copy of the chart no longer shares them.
  v.SignPlanets.assign(13, {});
  v.HousePlanets.assign(13, {});
  v.SignAspects.assign(13, {});
  FillSignsAndHouses(chart);
  FillPoints(chart);
  FillAspects(chart);
  FillDignities(chart);
  TVedicStrength& s = chart.VedicStrength;
  s.MarsAffliction = MarsAfflictionOf(chart);
  CalcAshtakavarga(chart);
  s.NinthSign = NinthSignOf(chart);
  const TObjectArray<double>& lon = chart.ObjLon;
  s.BeejaSphuta = Norm360(lon[obSun] + lon[obVenus] + lon[obJupiter]);
  s.KshetraSphuta = Norm360(lon[obMoon] + lon[obMars] + lon[obJupiter]);
  s.BeejaSign = SignOf(s.BeejaSphuta);
  s.KshetraSign = SignOf(s.KshetraSphuta);
}

}  // namespace kes

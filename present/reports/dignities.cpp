#include "present/reports/dignities.h"

#include <cmath>

#include "core/astro/math/zodiac.h"

namespace kes {
namespace {

constexpr int kPlanets = 7;  // Sun .. Saturn, objects 1..7
constexpr int kSigns = 12;
constexpr double kNoPosition = 1e-12;  // degrees; below it a longitude is "no ephemeris"

// Per planet, signs 1..12; 0 where a planet has only one.
struct TPlanetSigns {
  uint8_t RulerDay, RulerNight, Exaltation, Detriment1, Detriment2, Fall;
};
constexpr std::array<TPlanetSigns, kPlanets> kPlanetSigns = {{
    {5, 5, 1, 11, 0, 7},   // Sun
    {4, 4, 2, 10, 0, 8},   // Moon
    {3, 6, 6, 9, 12, 12},  // Mercury
    {7, 2, 12, 1, 8, 6},   // Venus
    {1, 8, 10, 2, 7, 4},   // Mars
    {9, 12, 4, 3, 6, 10},  // Jupiter
    {11, 10, 7, 4, 5, 1},  // Saturn
}};

// Triplicity rulers by element (fire, earth, air, water: (sign - 1) mod 4), day and night.
constexpr std::array<uint8_t, 4> kTriplicityDay = {obSun, obVenus, obSaturn, obVenus};
constexpr std::array<uint8_t, 4> kTriplicityNight = {obJupiter, obMoon, obMercury, obMars};

// The rulers of each sign's three faces, in Chaldean order.
constexpr uint8_t kSu = obSun, kMo = obMoon, kMe = obMercury, kVe = obVenus, kMa = obMars,
                  kJu = obJupiter, kSa = obSaturn;
constexpr std::array<std::array<uint8_t, 3>, kSigns> kFaces = {{
    {kMa, kSu, kVe},
    {kMe, kMo, kSa},
    {kJu, kMa, kSu},
    {kVe, kMe, kMo},
    {kSa, kJu, kMa},
    {kSu, kVe, kMe},
    {kMo, kSa, kJu},
    {kMa, kSu, kVe},
    {kMe, kMo, kSa},
    {kJu, kMa, kSu},
    {kVe, kMe, kMo},
    {kSa, kJu, kMa},
}};

// Ptolemy's terms of Mercury .. Saturn in each sign: whole degrees lo <= d < hi.
struct TTerm {
  uint8_t Lo, Hi;
};
constexpr std::array<std::array<TTerm, 5>, kSigns> kTerms = {{
    //  Mercury    Venus      Mars       Jupiter    Saturn
    {{{14, 21}, {6, 14}, {21, 26}, {0, 6}, {26, 30}}},  // Aries
    {{{8, 15}, {0, 8}, {26, 30}, {15, 22}, {22, 26}}},  // Taurus
    {{{0, 7}, {14, 21}, {25, 30}, {7, 14}, {21, 25}}},  // Gemini
    {{{13, 20}, {20, 27}, {0, 6}, {6, 13}, {27, 30}}},  // Cancer
    {{{6, 13}, {13, 19}, {25, 30}, {19, 25}, {0, 6}}},  // Leo
    {{{0, 7}, {7, 13}, {24, 30}, {13, 18}, {18, 24}}},  // Virgo
    {{{19, 24}, {6, 11}, {24, 30}, {11, 19}, {0, 6}}},  // Libra
    {{{21, 27}, {14, 21}, {0, 6}, {6, 14}, {27, 30}}},  // Scorpio
    {{{14, 19}, {8, 14}, {25, 30}, {0, 8}, {19, 25}}},  // Sagittarius
    {{{6, 12}, {0, 6}, {19, 25}, {12, 19}, {25, 30}}},  // Capricorn
    {{{6, 12}, {12, 20}, {25, 30}, {20, 25}, {0, 6}}},  // Aquarius
    {{{14, 20}, {0, 8}, {20, 26}, {8, 14}, {26, 30}}},  // Pisces
}};

// A longitude of 0 is the chart's mark of a point without a position: the centre of a
// heliocentric chart, a body the library could not give.
bool HasPosition(const TAstroChart& chart, int p) {
  const double lon = chart.ObjLon[p];
  return std::isfinite(lon) && std::fabs(lon) >= kNoPosition && p != chart.Centre;
}

}  // namespace

void CalcDignities(TAstroChart& chart) {
  const int sunHouse = chart.ObjHouse[obSun];
  const bool night = sunHouse >= 1 && sunHouse <= 6;
  for (int p = obSun; p <= obSaturn; ++p) {
    const int s = chart.ObjSign[p];
    if (!IsObjOn(chart, p) || s < 1 || s > kSigns || !HasPosition(chart, p)) continue;
    const TPlanetSigns& t = kPlanetSigns[p - 1];
    // Whole degrees within the sign, 0..29.
    const int degree = static_cast<int>(DegInSign(chart.ObjLon[p]));
    auto& score = chart.Dignities[p];
    const auto set = [&](TDignity d) { score[d] = DignityScores[d]; };

    if (s == (night ? t.RulerNight : t.RulerDay)) set(dgRuler);
    if (s == t.Exaltation) set(dgExaltation);
    if (p == (night ? kTriplicityNight : kTriplicityDay)[(s - 1) % 4]) set(dgTriplicity);
    if (p >= obMercury) {
      const TTerm term = kTerms[s - 1][p - obMercury];
      if (degree >= term.Lo && degree < term.Hi) set(dgTerm);
    }
    if (kFaces[s - 1][degree / 10] == p) set(dgFace);
    if (s == t.Detriment1 || s == t.Detriment2) set(dgDetriment);
    if (s == t.Fall) set(dgFall);
  }
}

}  // namespace kes

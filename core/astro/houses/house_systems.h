// The fourteen house systems as pure routines over the few values a chart gives them.
// CalcHouses (houses.h) picks one for a chart; each can also serve on its own as the
// reference for other house code.
#pragma once

#include <array>

namespace kes {

// House cusps: entries 1..12 in degrees, 0 <= x < 360; entry 0 is never written.
using TCusps = std::array<double, 13>;

// What the house systems read of a chart.
struct THouseInput {
  double ARMC = 0;        // right ascension of the meridian, radians
  double Obliquity = 0;   // radians
  double GeoLat = 0;      // degrees, north positive
  double AyanOffset = 0;  // degrees: minus the ayanamsa, 0 for the tropical zodiac
  double Asc = 0;         // degrees, AyanOffset included
  double MC = 0;          // degrees, AyanOffset included
};

// Built on the equator and the latitude; AyanOffset is added to every cusp.
void HousesPlacidus(const THouseInput& in, TCusps& cusps);
void HousesKoch(const THouseInput& in, TCusps& cusps);
void HousesAlcabitius(const THouseInput& in, TCusps& cusps);
void HousesCampanus(const THouseInput& in, TCusps& cusps);
void HousesMeridian(const THouseInput& in, TCusps& cusps);
void HousesRegiomontanus(const THouseInput& in, TCusps& cusps);
void HousesMorinus(const THouseInput& in, TCusps& cusps);
void HousesTopocentric(const THouseInput& in, TCusps& cusps);

// Built on Asc and MC, which already carry the offset.
void HousesPorphyry(const THouseInput& in, TCusps& cusps);
void HousesNeoPorphyry(const THouseInput& in, TCusps& cusps);
void HousesEqualAsc(const THouseInput& in, TCusps& cusps);
void HousesEqualMC(const THouseInput& in, TCusps& cusps);
void HousesWholeSign(const THouseInput& in, TCusps& cusps);
void HousesNatural(const THouseInput& in, TCusps& cusps);

}  // namespace kes

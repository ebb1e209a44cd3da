// The house systems as pure routines over the few values a chart gives them. numeron's house
// routine and kesper's CalcHouses both run them; each keeps its own numbering of the systems,
// its polar rule and its messages.
#pragma once

#include <array>

namespace kes::formulas {

// House cusps: entries 1..12 in degrees, 0 <= x < 360; entry 0 is never written.
using TCusps = std::array<double, 13>;

// How Whole Sign finds the sign of an Ascendant that lies a rounding error from a sign's
// beginning (at a sidereal time of 90 or 270 degrees the Ascendant's formula misses 0 Libra
// or 0 Aries by the last binary place).
enum class TSignSnap {
  BelowEverySign,    // an Ascendant up to 1e-10 degrees below any sign's beginning stands on it
  CardinalTropical,  // a tropical Ascendant within 1e-10 degrees of 0, 90, 180 or 270 stands on it
};

// What the house systems read of a chart.
struct THouseInput {
  double ARMC = 0;        // right ascension of the meridian, radians
  double Obliquity = 0;   // radians
  double GeoLat = 0;      // degrees, north positive, |GeoLat| < 90
  double AyanOffset = 0;  // degrees: minus the ayanamsa, 0 for the tropical zodiac
  double Asc = 0;         // degrees, AyanOffset included
  double MC = 0;          // degrees, AyanOffset included
  // Set where the Ascendant was turned by 180 degrees beyond the polar circle because its
  // formula gave the setting point: Regiomontanus, Campanus and Topocentric, which find
  // cusp 1 from the sidereal time, then turn all their cusps with it.
  bool AscTurned = false;
  TSignSnap SignSnap = TSignSnap::CardinalTropical;
};

// Degrees: the fixed polar circle of the polar rule, that of about 1950.
inline constexpr double kPolarLatitude = 66.55421111;

// True beyond kPolarLatitude, or where the ecliptic of this obliquity (radians) touches the
// horizon: |geoLat| >= 90 - obliquity (dates before 1950, when the obliquity was larger).
// The systems that divide semi-arcs have no cusps there.
bool BeyondPolarLimit(double geoLat, double obliquity);

// Built on the equator and the latitude; AyanOffset is added to every cusp. Placidus and Koch
// give non-finite cusps beyond the polar limit; Alcabitius divides the semi-arcs of the
// Ascendant, which rises everywhere, and has cusps at every latitude.
void HousesPlacidus(const THouseInput& in, TCusps& cusps);
void HousesKoch(const THouseInput& in, TCusps& cusps);
void HousesAlcabitius(const THouseInput& in, TCusps& cusps);
void HousesCampanus(const THouseInput& in, TCusps& cusps);
void HousesMeridian(const THouseInput& in, TCusps& cusps);
void HousesRegiomontanus(const THouseInput& in, TCusps& cusps);
void HousesMorinus(const THouseInput& in, TCusps& cusps);
void HousesTopocentric(const THouseInput& in, TCusps& cusps);

// Built on Asc and MC, which already carry the offset, or on the signs.
void HousesPorphyry(const THouseInput& in, TCusps& cusps);
void HousesNeoPorphyry(const THouseInput& in, TCusps& cusps);
void HousesEqualAsc(const THouseInput& in, TCusps& cusps);
void HousesEqualMC(const THouseInput& in, TCusps& cusps);
void HousesWholeSign(const THouseInput& in, TCusps& cusps);
void HousesNatural(const THouseInput& in, TCusps& cusps);  // 0 Aries, 0 Taurus, ...

// Shared by the systems: the ecliptic longitude (radians, 0 <= x < 2 pi) whose oblique
// ascension under a pole of tangent tanPole is a. tanPole 0 projects the equator point a
// along its meridian.
double LongitudeOfObliqueAscension(double a, double tanPole, double obliquity);

// Cusps from+6 .. from+11 (wrapped into 1..12) opposite cusps from .. from+5.
void OppositeCusps(TCusps& cusps, int from);

// Every cusp turned by 180 degrees when in.AscTurned.
void TurnWithAscendant(const THouseInput& in, TCusps& cusps);

}  // namespace kes::formulas

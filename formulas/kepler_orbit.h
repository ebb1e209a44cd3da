// A planet's Kepler orbit from mean elements: the theory under numeron's fast chart and
// kesper's own positions (ephemeris mode 0). Each adds its own periodic corrections.
#pragma once

#include <array>

namespace kes::formulas {

// The mean elements of one body, each a polynomial c0 + c1 T + c2 T^2 in T, Julian centuries
// from 1900 January 0.5, mean ecliptic and equinox of date: mean anomaly c0..c2 (degrees),
// eccentricity c3..c5, semi-major axis c6 (AU), argument of perihelion c7..c9, ascending node
// c10..c12 and inclination c13..c15 (degrees).
using TOrbitElements = std::array<double, 16>;

// Heliocentric rectangular ecliptic coordinates of date: position in AU, velocity in AU per
// day.
struct TOrbitState {
  double X = 0, Y = 0, Z = 0;
  double VX = 0, VY = 0, VZ = 0;
};

// The Kepler orbit at T: five rounds of Kepler's equation from the mean anomaly.
TOrbitState KeplerOrbit(const TOrbitElements& c, double T);

}  // namespace kes::formulas

// Mean orbital elements of the program's own planet theory: one row per body, each element
// a polynomial in T, the Julian centuries from 1900 January 0.5 (epoch 1900, mean ecliptic
// and equinox of date).
#pragma once

#include <array>

#include "core/model/base/const_table.h"

namespace kes {

// Coefficients of one row: mean anomaly c0 + c1 T + c2 T^2 (degrees); eccentricity
// c3 + c4 T + c5 T^2; semi-major axis c6 (AU); argument of perihelion c7 + c8 T + c9 T^2,
// longitude of the node c10 + c11 T + c12 T^2, inclination c13 + c14 T + c15 T^2 (degrees).
using TOrbitElements = std::array<double, 16>;

// Rows 0 Earth, 1..8 Mercury..Pluto, 9 Chiron, 10..13 Ceres..Vesta, 14..21 Cupido..Poseidon.
extern const TConstTable<TOrbitElements, 22> OrbitElements;

// The row of an object: 0 and 1 (the Earth's orbit) row 0, 2..15 row obj - 2, 19 and above
// row obj - 19 (the Uranian points 33..40 are rows 14..21). RangeError for 16..18 and for
// objects beyond the table.
void GetOrbitElements(TOrbitElements& row, int obj);

}  // namespace kes

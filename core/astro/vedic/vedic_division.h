// The Vedic divisional charts (vargas): each longitude is moved into the sign that its part
// of its sign falls to in division n, keeping its degree within the sign.
#pragma once

#include "core/model/chart/astro_chart.h"

namespace kes {

// The division sign 1..12 of a point in sign (1..12) at deg (0 <= deg < 30) degrees for the
// divisions with a sign rule: 2, 3, 4, 10, 12, 16, 30 and the special divisions 20, 24, 27,
// 40, 45 and 60; 0 for any other n (7 and 9 multiply the longitude instead). RangeError for a
// sign or degree outside those ranges.
int VargaSign(int n, int sign, double deg);

// Replaces the chart's longitudes by those of division Harmonic (acts on 2..60 only):
// objects 1..99 by the sign rule ((e - 1) 30 + deg), or for 7 and 9 the longitude times n,
// the Ascendant as well; the special divisions move objects 1..21 only. With whole-sign
// houses the cusps then follow the division's Ascendant (object 21) and objects 1..21 take
// their houses from them; other house systems keep their cusps. Longitudes that are not
// numbers are left as they are.
void CalcVarga(TAstroChart& chart);

// Divisions 20, 24, 27, 40, 45 and 60 of objects 1..21; others do nothing.
void CalcSpecialVargas(TAstroChart& chart);

}  // namespace kes

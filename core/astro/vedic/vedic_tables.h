// The Vedic part of a chart: whole-sign houses and lordships, the planets in and aspecting
// each sign, nakshatras and padas, dignities, the ashtakavarga, the ninth-lord sign and the
// two fertility points.
#pragma once

#include <cstdint>

#include "core/model/chart/astro_chart.h"
#include "core/model/chart/vedic_part.h"

namespace kes {

// The lunar mansion (1..27) of a longitude, its quarter (1..4) and the fraction of the
// mansion still to run (0 < x <= 1). RangeError for a longitude that is not finite.
struct TNakshatraPlace {
  uint8_t Nakshatra = 1;
  uint8_t Pada = 1;
  double Left = 1;
};
TNakshatraPlace NakshatraOf(double lon);

// True when b occurs in a.
bool InByteArray(uint8_t b, const TByteA& a);

// Fills chart.Vedic and chart.VedicStrength from the final longitudes, houses and Ascendant of
// a cast chart (the house of a planet is its ObjHouse; the tables of houses count whole
// signs from the Ascendant's sign). Calls CalcAshtakavarga. RangeError for a longitude that
// is not finite (the chart calculation leaves none).
void CalcVedicTables(TAstroChart& chart);

// BinduTable, BinduSum and SignPoints of the ashtakavarga, with the Ascendant (object 21) as
// the eighth body. The chart is only read.
void CalcAshtakavarga(TAstroChart& chart);

}  // namespace kes

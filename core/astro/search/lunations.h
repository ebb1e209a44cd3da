// The Moon's phases of a month: the list that the wedding planner and the fertility calendar
// print.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kes {

struct TLunation {
  double JD = 0;       // moment of the phase, late by Delta T (see moon_phases.h)
  double MoonLon = 0;  // the Moon's longitude at JD by the chart's own series, degrees
  uint8_t Phase = 0;   // TMoonPhase
  uint8_t Unused = 0;  // kept 0
};
using TLunations = std::vector<TLunation>;

// The phases 0..7 from jd, the start of a month (local midnight of its first day, in UT),
// up to the start of the next month: jd <= moment < jd + that month's length. The month is
// the one in progress a day after jd, so a start moved by any zone still names its month.
// One phase per Julian day number. When sorted, the list ascends by moment. Returns the
// warnings of the phase searches (empty when all converged); RangeError for a jd that is not
// finite.
std::string CalcLunations(bool sorted, TLunations& list, double jd);

// Earliest first; each entry keeps its own longitude and kind.
void SortLunations(TLunations& list);

}  // namespace kes

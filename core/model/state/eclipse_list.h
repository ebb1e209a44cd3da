// The program's list of solar eclipses: filled by the eclipses report with the eclipses of
// the years it lists, in the report's order, and read by the eclipse map.
#pragma once

#include <string>
#include <vector>

namespace kes {

// One eclipse, as the eclipse database holds it: Julian days UT, 0 where a phase does not
// exist. The names are those of the database's columns.
struct TEclDat {
  double TIMECLMAX = 0;  // maximum
  double TIMECLBEG = 0;  // first and last contact
  double TIMECLEND = 0;
  double TIMCLINBEG = 0;  // the central line; not above 0 when there is none
  double TIMCLINEND = 0;
  std::string ECL_TYPE;  // "Total", "Annular", "Hybrid", "Partial", trimmed
};
using TEclDatA = std::vector<TEclDat>;

extern TEclDatA EclipseList;

}  // namespace kes

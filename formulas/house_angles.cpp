// House systems built on the Ascendant and the Midheaven alone, or on the signs. Asc and MC
// carry the sidereal offset already, so none is added here.
#include <cmath>

#include "formulas/formula_math.h"
#include "formulas/house_systems.h"

namespace kes::formulas {
namespace {

// The sign (0..11) of the Ascendant for Whole Sign, snapped as in.SignSnap says.
int AscendantSign(const THouseInput& in) {
  constexpr double kSnap = 1e-10;
  if (in.SignSnap == TSignSnap::BelowEverySign) {
    return static_cast<int>(std::floor(Reduce360(in.Asc + kSnap) / 30));
  }
  double tropical = Reduce360(in.Asc - in.AyanOffset);
  for (const double cardinal : {0.0, 90.0, 180.0, 270.0, 360.0}) {
    if (std::fabs(tropical - cardinal) < kSnap) tropical = Reduce360(cardinal);
  }
  return static_cast<int>(std::floor(Reduce360(tropical + in.AyanOffset) / 30));
}

}  // namespace

void HousesPorphyry(const THouseInput& in, TCusps& cusps) {
  // The quadrants MC..Asc and Asc..IC, each divided in three. Both arcs are reduced into one
  // turn: an arc of 360 degrees or more would put cusps 2, 3, 8 and 9 120 degrees off.
  const double q1 = Reduce360(in.Asc - in.MC) / 3;
  const double q2 = Reduce360(in.MC + 180 - in.Asc) / 3;
  cusps[1] = Reduce360(in.Asc);
  cusps[2] = Reduce360(in.Asc + q2);
  cusps[3] = Reduce360(in.Asc + 2 * q2);
  cusps[4] = Reduce360(in.Asc + 3 * q2);
  cusps[5] = Reduce360(in.MC + 180 + q1);
  cusps[6] = Reduce360(in.MC + 180 + 2 * q1);
  OppositeCusps(cusps, 1);
}

void HousesNeoPorphyry(const THouseInput& in, TCusps& cusps) {
  // Houses 10 and 12 are 30 + l wide and 11 is 30 + 2l; houses 9 and 7 are 30 - l and 8 is
  // 30 - 2l, so that each quadrant is filled.
  const double l = (ArcDistance(in.MC, in.Asc) - 90) / 4;
  double w10 = 30 + l, w11 = 30 + 2 * l;
  double w9 = 30 - l, w8 = 30 - 2 * l;
  // A quadrant below 30 or above 150 degrees would give its middle house a negative width and
  // put the cusps out of order: that house closes, its neighbours share the quadrant.
  if (w11 < 0) {
    w10 += w11 / 2;
    w11 = 0;
  }
  if (w8 < 0) {
    w9 += w8 / 2;
    w8 = 0;
  }
  cusps[7] = Reduce360(in.Asc + 180);
  cusps[10] = Reduce360(in.MC);
  cusps[11] = Reduce360(in.MC + w10);
  cusps[12] = Reduce360(cusps[11] + w11);
  cusps[9] = Reduce360(in.MC - w9);
  cusps[8] = Reduce360(cusps[9] - w8);
  OppositeCusps(cusps, 7);
}

void HousesEqualAsc(const THouseInput& in, TCusps& cusps) {
  for (int i = 1; i <= 12; ++i) cusps[i] = Reduce360(in.Asc + 30.0 * (i - 1));
}

void HousesEqualMC(const THouseInput& in, TCusps& cusps) {
  for (int i = 1; i <= 12; ++i) cusps[i] = Reduce360(30.0 * (i - 1) + in.MC - 270);
}

void HousesWholeSign(const THouseInput& in, TCusps& cusps) {
  const int sign = AscendantSign(in);
  for (int i = 1; i <= 12; ++i) cusps[i] = Reduce360(30.0 * sign + 30.0 * (i - 1));
}

void HousesNatural(const THouseInput&, TCusps& cusps) {
  for (int i = 1; i <= 12; ++i) cusps[i] = 30.0 * (i - 1);
}

}  // namespace kes::formulas

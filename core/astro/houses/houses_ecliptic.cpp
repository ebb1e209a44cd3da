// House systems built on the Ascendant and Midheaven alone, or on the signs. Asc and MC
// already carry the sidereal offset, so none is added here.
#include <cmath>

#include "core/astro/houses/house_circle.h"
#include "core/astro/houses/house_systems.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/house_sign_math.h"

namespace kes {
namespace {

// The shorter arc between two longitudes, 0..180 degrees.
double ShorterArc(double a, double b) {
  const double d = std::fabs(b - a);
  return d > 180 ? 360 - d : d;
}

}  // namespace

void HousesPorphyry(const THouseInput& in, TCusps& cusps) {
  double q = in.Asc - in.MC;  // MC to Asc
  if (q < 0) q += 360;
  cusps[5] = Norm360(in.MC + 180 + q / 3);
  cusps[6] = Norm360(in.MC + 180 + 2 * q / 3);
  cusps[1] = Norm360(in.Asc);
  double w = Norm360(in.MC + 180) - in.Asc;  // Asc to IC
  if (w < 0) w += 360;
  cusps[2] = Norm360(in.Asc + w / 3);
  cusps[3] = Norm360(in.Asc + 2 * w / 3);
  cusps[4] = Norm360(in.Asc + w);
  OppositeCusps(cusps, 1);
}

void HousesNeoPorphyry(const THouseInput& in, TCusps& cusps) {
  // Houses 10 and 12 are 30 + a wide, 11 is 30 + 2a; houses 7 and 9 are 30 - a, 8 is 30 - 2a.
  const double a = (ShorterArc(in.Asc, in.MC) - 90) / 4;
  double w10 = 30 + a, w11 = 30 + 2 * a;
  double w9 = 30 - a, w8 = 30 - 2 * a;
  // A quadrant below 30 or above 150 degrees would give the middle house a negative width and
  // put the cusps out of order: that house closes and its neighbours share the quadrant.
  if (w11 < 0) {
    w10 += w11 / 2;
    w11 = 0;
  }
  if (w8 < 0) {
    w9 += w8 / 2;
    w8 = 0;
  }
  cusps[7] = Norm360(in.Asc + 180);
  cusps[10] = Norm360(in.MC);
  cusps[11] = Norm360(in.MC + w10);
  cusps[12] = Norm360(cusps[11] + w11);
  cusps[9] = Norm360(in.MC - w9);
  cusps[8] = Norm360(cusps[9] - w8);
  OppositeCusps(cusps, 7);
}

void HousesEqualAsc(const THouseInput& in, TCusps& cusps) {
  for (int i = 1; i <= 12; ++i) cusps[i] = Norm360(in.Asc + 30.0 * (i - 1));
}

void HousesEqualMC(const THouseInput& in, TCusps& cusps) {
  for (int i = 1; i <= 12; ++i) cusps[i] = Norm360(in.MC - 270 + 30.0 * (i - 1));
}

void HousesWholeSign(const THouseInput& in, TCusps& cusps) {
  // The sign boundary as libswe draws it: a tropical Ascendant within 1e-10 degrees of a
  // cardinal point stands on it. At ARMC 90 and 270 the Ascendant's formula misses 0 Libra or
  // 0 Aries by a unit of the last place, which would put cusp 1 a whole sign back.
  constexpr double kCardinalSnap = 1e-10;
  double tropical = Norm360(in.Asc - in.AyanOffset);
  for (const double cardinal : {0.0, 90.0, 180.0, 270.0, 360.0}) {
    if (std::fabs(tropical - cardinal) < kCardinalSnap) tropical = Norm360(cardinal);
  }
  const int s = SignNumber(Norm360(tropical + in.AyanOffset));
  for (int i = 1; i <= 12; ++i) cusps[i] = Norm360(30.0 * (s - 1) + 30.0 * (i - 1));
}

void HousesNatural(const THouseInput&, TCusps& cusps) {
  for (int i = 1; i <= 12; ++i) cusps[i] = 30.0 * (i - 1);
}

}  // namespace kes

#include "core/astro/theory/nutation.h"

#include <cmath>
#include <iterator>

#include "core/astro/math/angle_math.h"
#include "core/astro/theory/series/iau1980_nutation.h"
#include "core/astro/time/date_time.h"

namespace kes {
namespace {

static_assert(kNutationRowsUsed <= static_cast<int>(std::size(series::kNutation)));
static_assert(series::kNutation[kNutationRowsUsed - 1].A == -15 &&
              series::kNutation[kNutationRowsUsed - 1].C == 9);

constexpr double kJ2000 = 2451545.0;
constexpr double kUnitToDeg = 0.0001 / 3600;  // table unit 0.0001"

double Cubic(double c0, double c1, double c2, double c3, double T) {
  return c0 + T * (c1 + T * (c2 + T * c3));
}

}  // namespace

void Nutation(double& dPsi, double& trueObliquity, double value) {
  const double T = (DateTimeToJD(value) - kJ2000) / 36525;
  // Fundamental arguments in degrees.
  const double D = Cubic(297.85036, 445267.111480, -0.0019142, 1.0 / 189474, T);
  const double M = Cubic(357.52772, 35999.050340, -0.0001603, -1.0 / 300000, T);
  const double Mm = Cubic(134.96298, 477198.867398, 0.0086972, 1.0 / 56250, T);
  const double F = Cubic(93.27191, 483202.017538, -0.0036825, 1.0 / 327270, T);
  const double Om = Cubic(125.04452, -1934.136261, 0.0020708, 1.0 / 450000, T);

  double psi = 0, eps = 0;
  for (int i = 0; i < kNutationRowsUsed; ++i) {
    const TNutationTerm& r = series::kNutation[i];
    const double arg = (r.D * D + r.M * M + r.Mm * Mm + r.F * F + r.Om * Om) * kDegToRad;
    psi += (r.A + r.B * 0.1 * T) * std::sin(arg);  // B and D are held in tenths
    eps += (r.C + r.Dt * 0.1 * T) * std::cos(arg);
  }
  dPsi = psi * kUnitToDeg;
  const double meanObliquity = Cubic(84381.448, -46.815, -0.00059, 0.001813, T) / 3600;
  trueObliquity = meanObliquity + eps * kUnitToDeg;
}

}  // namespace kes

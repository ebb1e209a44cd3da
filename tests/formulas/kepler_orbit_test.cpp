// The shared Kepler orbit against the closed forms of simple orbits: a circle, perihelion and
// aphelion (r = a(1 -+ e), speed by the vis-viva law), and an inclined circle at its node.
#include "formulas/kepler_orbit.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace kes::formulas {
namespace {

constexpr double kGaussK = 0.01720209;  // radians per day
constexpr double kDeg = std::numbers::pi / 180;

TOrbitElements Elements(double meanAnomaly, double e, double a, double perihelion, double node,
                        double incl) {
  TOrbitElements c{};
  c[0] = meanAnomaly;
  c[3] = e;
  c[6] = a;
  c[7] = perihelion;
  c[10] = node;
  c[13] = incl;
  return c;
}

TEST(KeplerOrbit, ClosedFormsOfSimpleOrbits) {
  struct TCase {
    const char* name;
    TOrbitElements c;
    double x, y, z;  // AU
    double speed;    // AU per day
  };
  const double a = 5.2, e = 0.048;
  const double visVivaPeri = kGaussK * std::sqrt((2 / (a * (1 - e)) - 1 / a));
  const double visVivaAph = kGaussK * std::sqrt((2 / (a * (1 + e)) - 1 / a));
  const TCase cases[] = {
      {"circle, 90 degrees on", Elements(90, 0, 1, 0, 0, 0), 0, 1, 0, kGaussK},
      {"circle of 4 AU", Elements(30, 0, 4, 0, 0, 0), 4 * std::cos(30 * kDeg),
       4 * std::sin(30 * kDeg), 0, kGaussK / 2},
      {"perihelion", Elements(0, e, a, 0, 0, 0), a * (1 - e), 0, 0, visVivaPeri},
      {"aphelion", Elements(180, e, a, 0, 0, 0), -a * (1 + e), 0, 0, visVivaAph},
      {"perihelion turned by node and argument", Elements(0, e, a, 40, 50, 0),
       a * (1 - e) * std::cos(90 * kDeg), a * (1 - e) * std::sin(90 * kDeg), 0, visVivaPeri},
      {"inclined circle, 90 degrees past the node", Elements(90, 0, 1, 0, 0, 30), 0,
       std::cos(30 * kDeg), std::sin(30 * kDeg), kGaussK},
  };
  for (const TCase& c : cases) {
    const TOrbitState s = KeplerOrbit(c.c, 0);
    EXPECT_NEAR(s.X, c.x, 1e-12) << c.name;
    EXPECT_NEAR(s.Y, c.y, 1e-12) << c.name;
    EXPECT_NEAR(s.Z, c.z, 1e-12) << c.name;
    EXPECT_NEAR(std::hypot(s.VX, s.VY, s.VZ), c.speed, 1e-12) << c.name;
    // The velocity of a circle and at an apsis stands at right angles to the radius.
    EXPECT_NEAR(s.X * s.VX + s.Y * s.VY + s.Z * s.VZ, 0, 1e-14) << c.name;
  }
}

TEST(KeplerOrbit, SolvesKeplersEquationAndTheElementsMoveWithTime) {
  // Mean anomaly 100 + 3600 T degrees: at T = 0.01 it stands at 136 degrees; the radius of the
  // ellipse at the eccentric anomaly E with E - e sin E = M is a (1 - e cos E).
  TOrbitElements c = Elements(100, 0.0934, 1.5237, 0, 0, 0);
  c[1] = 3600;
  const double M = 136 * kDeg, e = 0.0934;
  double E = M;
  for (int i = 0; i < 50; ++i) E = M + e * std::sin(E);
  const TOrbitState s = KeplerOrbit(c, 0.01);
  // Five rounds from E = M leave e^5 of the first error: some 1e-6 for this eccentricity.
  EXPECT_NEAR(std::hypot(s.X, s.Y), 1.5237 * (1 - e * std::cos(E)), 1e-6);
}

}  // namespace
}  // namespace kes::formulas

#include "formulas/kepler_orbit.h"

#include <cmath>

#include "formulas/formula_math.h"

namespace kes::formulas {
namespace {

constexpr double kGaussK = 0.01720209;  // radians per day
constexpr int kKeplerRounds = 5;

double Poly(double c0, double c1, double c2, double T) {
  return c0 + (c1 + c2 * T) * T;
}

// Turns a vector of the orbit's plane (x to the perihelion) into the ecliptic: by the argument
// of perihelion, the inclination about the x axis and the ascending node.
void OrbitToEcliptic(double& x, double& y, double& z, double w, double node, double incl) {
  const double x1 = x * std::cos(w) - y * std::sin(w);
  const double y1 = x * std::sin(w) + y * std::cos(w);
  const double y2 = y1 * std::cos(incl);
  const double z2 = y1 * std::sin(incl);
  x = x1 * std::cos(node) - y2 * std::sin(node);
  y = x1 * std::sin(node) + y2 * std::cos(node);
  z = z2;
}

}  // namespace

TOrbitState KeplerOrbit(const TOrbitElements& c, double T) {
  const double M = ReduceTwoPi(Poly(c[0], c[1], c[2], T) * kDegToRad);
  const double e = Poly(c[3], c[4], c[5], T);
  const double a = c[6];
  double E = M;
  for (int i = 0; i < kKeplerRounds; ++i) E = M + e * std::sin(E);

  const double v = kGaussK / ((1 - e * std::cos(E)) * std::pow(a, 1.5));  // dE/dt
  const double q = std::sqrt(1 - e * e);
  TOrbitState s;
  s.X = a * (std::cos(E) - e);
  s.Y = a * q * std::sin(E);
  s.VX = -a * v * std::sin(E);
  s.VY = a * v * q * std::cos(E);
  const double w = Poly(c[7], c[8], c[9], T) * kDegToRad;
  const double node = Poly(c[10], c[11], c[12], T) * kDegToRad;
  const double incl = Poly(c[13], c[14], c[15], T) * kDegToRad;
  OrbitToEcliptic(s.X, s.Y, s.Z, w, node, incl);
  OrbitToEcliptic(s.VX, s.VY, s.VZ, w, node, incl);
  return s;
}

}  // namespace kes::formulas

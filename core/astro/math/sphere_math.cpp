#include "core/astro/math/sphere_math.h"

#include <cmath>
#include <numbers>

#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/math/angle_math.h"
#include "core/model/base/checked.h"

namespace kes {

void PolarToRect(double& X, double& Y, double angle, double R) {
  X = R * CosD(angle);
  Y = R * SinD(angle);
}

void PolarToRectRad(double& X, double& Y, double angle, double R) {
  X = R * std::cos(angle);
  Y = R * std::sin(angle);
}

double ArcTan2Pos(double X, double Y) {
  constexpr double pi = std::numbers::pi;
  if (X == 0) return Y >= 0 ? pi / 2 : 3 * pi / 2;
  if (Y == 0) return X >= 0 ? 0 : pi;
  double a = std::atan(Y / X);
  if (a < 0) a += pi;
  if (Y < 0) a += pi;
  return a;
}

void RectToPolar(double& angle, double& R, double X, double Y) {
  if (Y == 0) Y = 1.7453e-9;
  R = std::sqrt(X * X + Y * Y);
  angle = ArcTan2Pos(X, Y);
}

double RotateLongitude(double lat, double lon, double angle) {
  const double x = std::cos(lat) * std::cos(lon);
  const double y = std::cos(lat) * std::sin(lon);
  const double z = std::sin(lat);
  double phi = 0, r = 0;
  RectToPolar(phi, r, y, z);
  const double yTurned = r * std::cos(phi + angle);
  return ArcTan2Pos(x, yTurned);
}

void OrbitToEcliptic(double& X, double& Y, double& Z, double argument, double node,
                     double inclination) {
  double a = 0, r = 0;
  RectToPolar(a, r, X, Y);
  PolarToRectRad(X, Y, a + argument, r);
  Z = Y * std::sin(inclination);
  Y = Y * std::cos(inclination);
  RectToPolar(a, r, X, Y);
  a += node;
  if (a < 0) a += kTwoPi;
  PolarToRectRad(X, Y, a, r);
}

void CoorXform(double& A, double& B, double eps) {
  const double a = A, b = B;
  A = ArcTan2Pos(std::cos(b) * std::cos(a),
                 std::cos(b) * std::sin(a) * std::cos(eps) - std::sin(b) * std::sin(eps));
  B = std::asin(std::cos(b) * std::sin(a) * std::sin(eps) + std::cos(eps) * std::sin(b));
}

void EclToEqu(double& Lat, double& Lon, double eps) {
  const auto out = swe::Cotrans({Lon, Lat, 1.0}, -std::fabs(eps));
  Lon = out[0];
  Lat = out[1];
}

void HorizonCoords(double& A, double& B, uint8_t flag, double geoLat, double geoLon, double jdUT) {
  const int32_t from = flag == hiEcliptic ? swe::kEclipticToHorizon : swe::kEquatorToHorizon;
  const auto out = swe::AzAlt(jdUT, from, {geoLon, geoLat, 0}, {B, A, 0});
  A = out[1];
  B = Norm360(360 - out[0] - 90);
}

void EclToHorizon(double& A, double& B, double geoLat, double geoLon, double jdUT) {
  HorizonCoords(A, B, hiEcliptic, geoLat, geoLon, jdUT);
}

void AngleToPixel(int32_t& X, int32_t& Y, double angle, double size, double R) {
  const double a = Norm360(angle + 180);
  X = RoundChecked<int32_t>(size / 2 + CosD(a) * R, "AngleToPixel");
  Y = RoundChecked<int32_t>(size / 2 + SinD(a) * R, "AngleToPixel");
}

}  // namespace kes

#include "core/astro/vsop87.h"

#include <cmath>

#include "core/astro/angle_math.h"
#include "core/astro/series/vsop87d_earth.h"

namespace kes {
namespace {

constexpr double kJ2000DateTime = 36526.5;
constexpr double kDaysPerMillennium = 365250;
constexpr double kAmplitudeScale = 1e-8;  // the tables hold A x 1e8
constexpr double kArcsecToRad = kDegToRad / 3600;

}  // namespace

double TVSOP::Millennia() const {
  return (value_ - kJ2000DateTime) / kDaysPerMillennium;
}

double TVSOP::SeriesSum(TVSOPCoord coord) const {
  const double tau = Millennia();
  // Horner over the powers, highest first; a power without terms adds nothing.
  double sum = 0;
  for (int q = 5; q >= 0; --q) {
    double s = 0;
    for (const TVSOPTerm& t : Series(coord, q)) s += t.A * std::cos(t.B + t.C * tau);
    sum = sum * tau + s;
  }
  return sum * kAmplitudeScale;
}

bool TVSOP::Term(TVSOPCoord coord, int i, int q, TVSOPTerm& term) const {
  const std::span<const TVSOPTerm> terms = Series(coord, q);
  if (i < 0 || static_cast<size_t>(i) >= terms.size()) {
    term = TVSOPTerm{};
    return false;
  }
  term = terms[i];
  return true;
}

bool TVSOP::LongitudeTerm(int i, int q, TVSOPTerm& term) const {
  return Term(vcLongitude, i, q, term);
}
bool TVSOP::LatitudeTerm(int i, int q, TVSOPTerm& term) const {
  return Term(vcLatitude, i, q, term);
}
bool TVSOP::RadiusTerm(int i, int q, TVSOPTerm& term) const {
  return Term(vcRadius, i, q, term);
}

void TVSOP::ToFK5(double& lon, double& lat) const {
  const double T = 10 * Millennia();
  const double L1 = lon - (1.397 * T + 0.00031 * T * T) * kDegToRad;
  const double c = std::cos(L1), s = std::sin(L1);
  lon += (-0.09033 + 0.03916 * (c + s) * std::tan(lat)) * kArcsecToRad;
  lat += 0.03916 * (c - s) * kArcsecToRad;
}

std::span<const TVSOPTerm> TVSOPEarth::Series(TVSOPCoord coord, int q) const {
  const auto pick = [q](const auto& powers) -> std::span<const TVSOPTerm> {
    if (q < 0 || static_cast<size_t>(q) >= powers.size()) return {};
    return powers[q];
  };
  switch (coord) {
    case vcLongitude:
      return pick(series::kEarthL);
    case vcLatitude:
      return pick(series::kEarthB);
    case vcRadius:
      return pick(series::kEarthR);
  }
  return {};
}

void EarthHelioLBR(double& lon, double& lat, double& radius, double value) {
  TVSOPEarth earth;
  earth.SetDate(value);
  double L = earth.HelioLongitude();
  double B = earth.HelioLatitude();
  radius = earth.HelioRadius();
  earth.ToFK5(L, B);
  lon = Norm360(L * kRadToDeg);
  lat = B * kRadToDeg;
}

}  // namespace kes

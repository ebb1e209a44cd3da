#include "core/astro/theory/vsop87.h"

#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <span>

#include "core/astro/math/angle_math.h"
#include "core/astro/theory/series/vsop87d_earth.h"

namespace kes {
namespace {

constexpr double kJ2000DateTime = 36526.5;
constexpr double kDaysPerMillennium = 365250;
constexpr double kAmplitudeScale = 1e-8;  // the tables hold A x 1e8
constexpr double kArcsecToRad = kDegToRad / 3600;

double MillenniaOf(double value) {
  return (value - kJ2000DateTime) / kDaysPerMillennium;
}

// SeriesCos, here where the series loops can take it in.
inline double ReducedCos(double x) {
  // x - k 2 pi with 2 pi in two parts: the first has 30 significant bits, so k times it is
  // exact for |k| below 2^23, and the second carries the rest.
  constexpr double kTwoPiHigh = 2 * std::numbers::pi;     // 2 pi to 53 bits
  constexpr double kTwoPiA = 6.283185303211212158203125;  // its first 30 bits
  constexpr double kTwoPiB = kTwoPiHigh - kTwoPiA;        // the other 23, exactly
  constexpr double kTwoPiC = 2.4492935982947064e-16;      // 2 pi - kTwoPiHigh
  const double k = std::nearbyint(x * (1 / kTwoPiHigh));
  const double r = ((x - k * kTwoPiA) - k * kTwoPiB) - k * kTwoPiC;  // -pi .. pi
  // cos r = 1 - 2 sin^2(r / 2), the sine by its series to the 19th power: for |h| <= pi/2
  // the first term left out is below 3e-16.
  constexpr double kSine[] = {-1.0 / 6,
                              1.0 / 120,
                              -1.0 / 5040,
                              1.0 / 362880,
                              -1.0 / 39916800,
                              1.0 / 6227020800,
                              -1.0 / 1307674368000,
                              1.0 / 355687428096000,
                              -1.0 / 121645100408832000};
  const double h = 0.5 * r, h2 = h * h;
  double series = 0;
  for (size_t n = std::size(kSine); n-- > 0;) series = (series + kSine[n]) * h2;
  const double sinH = h * (1 + series);
  return 1 - 2 * sinH * sinH;
}

double PowerSum(std::span<const TVSOPTerm> terms, double tau) {
  double s = 0;
  for (const TVSOPTerm& t : terms) s += t.A * ReducedCos(t.B + t.C * tau);
  return s;
}

// The terms of a series that the abridged Earth keeps, by power, in one array.
template <size_t N, size_t Powers>
struct TAbridgedSeries {
  std::array<TVSOPTerm, N> Terms{};
  std::array<size_t, Powers + 1> Start{};  // power q: Terms[Start[q]] .. Terms[Start[q + 1] - 1]

  // (S_0 + S_1 tau + ...) x 1e-8, as SeriesSum.
  double Sum(double tau) const {
    double sum = 0;
    for (size_t q = Powers; q-- > 0;) {
      sum = sum * tau + PowerSum(std::span(Terms).subspan(Start[q], Start[q + 1] - Start[q]), tau);
    }
    return sum * kAmplitudeScale;
  }
};

// Whether a term of power q can move its coordinate by floor (x 1e-8) from 1800 to 2200.
constexpr bool Matters(const TVSOPTerm& t, size_t q, double floor) {
  double reach = t.A < 0 ? -t.A : t.A;
  for (size_t i = 0; i < q; ++i) reach *= 0.2;
  return reach >= floor;
}

template <size_t Powers>
constexpr size_t KeptCount(const std::array<std::span<const TVSOPTerm>, Powers>& series,
                           double floor) {
  size_t n = 0;
  for (size_t q = 0; q < Powers; ++q) {
    for (const TVSOPTerm& t : series[q]) n += Matters(t, q, floor);
  }
  return n;
}

template <size_t N, size_t Powers>
constexpr TAbridgedSeries<N, Powers> Abridged(
    const std::array<std::span<const TVSOPTerm>, Powers>& series, double floor) {
  TAbridgedSeries<N, Powers> a;
  size_t n = 0;
  for (size_t q = 0; q < Powers; ++q) {
    a.Start[q] = n;
    for (const TVSOPTerm& t : series[q]) {
      if (Matters(t, q, floor)) a.Terms[n++] = t;
    }
  }
  a.Start[Powers] = n;
  return a;
}

// Floors in units of the tables (1e-8 radians, 1e-8 astronomical units).
constexpr double kLongitudeFloor = 3;
constexpr double kLatitudeFloor = 1;
constexpr double kRadiusFloor = 0.1;
constexpr auto kAbridgedL =
    Abridged<KeptCount(series::kEarthL, kLongitudeFloor)>(series::kEarthL, kLongitudeFloor);
constexpr auto kAbridgedB =
    Abridged<KeptCount(series::kEarthB, kLatitudeFloor)>(series::kEarthB, kLatitudeFloor);
constexpr auto kAbridgedR =
    Abridged<KeptCount(series::kEarthR, kRadiusFloor)>(series::kEarthR, kRadiusFloor);
static_assert(kAbridgedL.Terms.size() + kAbridgedB.Terms.size() + kAbridgedR.Terms.size() == 679);

// Degrees in 0..360 and radians from radians, in FK5, as EarthHelioLBR leaves them.
void ToDegreesFK5(TVSOP& earth, double L, double B, double& lon, double& lat) {
  earth.ToFK5(L, B);
  lon = Norm360(L * kRadToDeg);
  lat = B * kRadToDeg;
}

}  // namespace

double SeriesCos(double x) {
  return ReducedCos(x);
}

double TVSOP::Millennia() const {
  return MillenniaOf(value_);
}

double TVSOP::SeriesSum(TVSOPCoord coord) const {
  const double tau = Millennia();
  // Horner over the powers, highest first; a power without terms adds nothing.
  double sum = 0;
  for (int q = 5; q >= 0; --q) sum = sum * tau + PowerSum(Series(coord, q), tau);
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
  radius = earth.HelioRadius();
  ToDegreesFK5(earth, earth.HelioLongitude(), earth.HelioLatitude(), lon, lat);
}

void EarthHelioLBRAbridged(double& lon, double& lat, double& radius, double value) {
  TVSOPEarth earth;
  earth.SetDate(value);
  const double tau = earth.Millennia();
  radius = kAbridgedR.Sum(tau);
  ToDegreesFK5(earth, kAbridgedL.Sum(tau), kAbridgedB.Sum(tau), lon, lat);
}

}  // namespace kes

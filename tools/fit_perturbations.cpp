// Fits the periodic corrections of the own planet theory (OuterPerturbationTable) and
// writes them as core/astro/outer_perturbation_table.cpp.
//
// Usage: fit_perturbations <output.cpp>
//
// For Jupiter to Pluto the residuals of the Kepler orbits (KeplerOrbit) against the Swiss
// Ephemeris' Moshier theory, heliocentric rectangular ecliptic coordinates of the mean
// equinox of date (SEFLG_MOSEPH | SEFLG_HELCTR, geometric, without nutation), are sampled
// over the years 1600..2400. Each block of the table is fitted by least squares to one
// coordinate: block 1 to y, block 2 to x, block 3 to z. The terms are chosen one by one,
// the frequency of each from the combinations of the outer planets' mean motions that
// lowers the residual most, then every frequency is refined. The start of Jupiter's first
// block is given with the table and kept as it stands. The output is the same on every run.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <swephexp.h>

#include "core/astro/orbit_elements.h"
#include "core/astro/outer_perturbations.h"
#include "core/astro/own_positions.h"

namespace {

using kes::kFirstPerturbedObject;
using kes::kLastPerturbedObject;

constexpr double kDeg = std::numbers::pi / 180;
constexpr double kJD1900 = 2415020.0;
constexpr double kFirstJD = 2305447.5;  // 1600 January 1
constexpr double kLastJD = 2597641.5;   // 2400 January 1
constexpr double kStepDays = 20;

// The given start of Jupiter's first block: polynomial and three terms.
constexpr std::array<double, 12> kGivenJupiterStart = {
    -0.001, -0.0005, 0.0045, 0.0051, 581.7, -9.7, -0.0005, 2510.7, -12.5, -0.0026, 1313.7, -61.4};
constexpr int kGivenJupiterTerms = 3;

struct TTerm {
  double Rate = 0;  // degrees per century
  double A = 0;     // amplitude, AU
  double C = 0;     // phase, degrees
};

struct TBlockFit {
  std::array<double, 3> Poly{};
  std::vector<TTerm> Terms;
};

// Least squares of y on the columns, by modified Gram-Schmidt; returns the coefficients.
std::vector<double> LeastSquares(const std::vector<std::vector<double>>& columns,
                                 const std::vector<double>& y) {
  const size_t n = columns.size(), m = y.size();
  std::vector<std::vector<double>> q = columns;
  std::vector<std::vector<double>> r(n, std::vector<double>(n, 0));
  for (size_t j = 0; j < n; ++j) {
    for (size_t k = 0; k < j; ++k) {
      double d = 0;
      for (size_t i = 0; i < m; ++i) d += q[k][i] * q[j][i];
      r[k][j] = d;
      for (size_t i = 0; i < m; ++i) q[j][i] -= d * q[k][i];
    }
    double norm = 0;
    for (size_t i = 0; i < m; ++i) norm += q[j][i] * q[j][i];
    norm = std::sqrt(norm);
    r[j][j] = norm;
    for (size_t i = 0; i < m; ++i) q[j][i] /= norm;
  }
  std::vector<double> qty(n, 0);
  for (size_t j = 0; j < n; ++j) {
    for (size_t i = 0; i < m; ++i) qty[j] += q[j][i] * y[i];
  }
  std::vector<double> c(n, 0);
  for (size_t j = n; j-- > 0;) {
    double s = qty[j];
    for (size_t k = j + 1; k < n; ++k) s -= r[j][k] * c[k];
    c[j] = s / r[j][j];
  }
  return c;
}

class TBlockFitter {
 public:
  TBlockFitter(const std::vector<double>& T, const std::vector<double>& residual,
               const std::vector<double>& candidates)
      : T_(T), residual_(residual), candidates_(candidates) {}

  // Fits the polynomial (unless fixed) and count terms.
  TBlockFit Fit(bool fitPoly, int count) {
    std::vector<double> rates;
    for (int k = 0; k < count; ++k) rates.push_back(BestNewRate(fitPoly, rates));
    for (int sweep = 0; sweep < 4; ++sweep) {
      for (size_t k = 0; k < rates.size(); ++k) Refine(fitPoly, rates, k);
    }
    std::sort(rates.begin(), rates.end());
    return Solve(fitPoly, rates).first;
  }

 private:
  std::vector<std::vector<double>> Columns(bool fitPoly, const std::vector<double>& rates) const {
    std::vector<std::vector<double>> cols;
    if (fitPoly) {
      for (int p = 0; p < 3; ++p) {
        std::vector<double> c(T_.size());
        for (size_t i = 0; i < T_.size(); ++i) c[i] = std::pow(T_[i], p);
        cols.push_back(std::move(c));
      }
    }
    for (const double b : rates) {
      std::vector<double> c(T_.size()), s(T_.size());
      for (size_t i = 0; i < T_.size(); ++i) {
        c[i] = std::cos(b * T_[i] * kDeg);
        s[i] = std::sin(b * T_[i] * kDeg);
      }
      cols.push_back(std::move(c));
      cols.push_back(std::move(s));
    }
    return cols;
  }

  // The fit for the rates and its sum of squared residuals.
  std::pair<TBlockFit, double> Solve(bool fitPoly, const std::vector<double>& rates) const {
    const auto cols = Columns(fitPoly, rates);
    const std::vector<double> coef =
        cols.empty() ? std::vector<double>{} : LeastSquares(cols, residual_);
    double ss = 0;
    for (size_t i = 0; i < T_.size(); ++i) {
      double f = 0;
      for (size_t j = 0; j < cols.size(); ++j) f += coef[j] * cols[j][i];
      ss += (residual_[i] - f) * (residual_[i] - f);
    }
    TBlockFit fit;
    size_t j = 0;
    if (fitPoly) {
      for (int p = 0; p < 3; ++p) fit.Poly[p] = coef[j++];
    }
    for (const double b : rates) {
      const double a = coef[j++], s = coef[j++];
      // a cos(BT) + s sin(BT) = A cos(BT + C)
      fit.Terms.push_back({b, std::hypot(a, s), std::atan2(-s, a) / kDeg});
    }
    return {fit, ss};
  }

  double BestNewRate(bool fitPoly, const std::vector<double>& rates) const {
    // Screen the candidates by their correlation with the current residual, then try the
    // best few in the full fit.
    const TBlockFit current = Solve(fitPoly, rates).first;
    std::vector<double> r = residual_;
    for (size_t i = 0; i < T_.size(); ++i) r[i] -= Evaluate(current, T_[i]);
    std::vector<std::pair<double, double>> scored;
    for (const double b : candidates_) {
      if (std::any_of(rates.begin(), rates.end(), [&](double x) { return std::fabs(x - b) < 1; }))
        continue;
      double c = 0, s = 0;
      for (size_t i = 0; i < T_.size(); ++i) {
        c += r[i] * std::cos(b * T_[i] * kDeg);
        s += r[i] * std::sin(b * T_[i] * kDeg);
      }
      scored.push_back({-(c * c + s * s), b});
    }
    std::sort(scored.begin(), scored.end());
    double best = scored.front().second, bestSS = INFINITY;
    for (size_t k = 0; k < std::min<size_t>(12, scored.size()); ++k) {
      std::vector<double> trial = rates;
      trial.push_back(scored[k].second);
      const double ss = Solve(fitPoly, trial).second;
      if (ss < bestSS) bestSS = ss, best = scored[k].second;
    }
    return best;
  }

  // Golden-section search of rate k within +-2 degrees per century.
  void Refine(bool fitPoly, std::vector<double>& rates, size_t k) const {
    const auto ss = [&](double b) {
      std::vector<double> trial = rates;
      trial[k] = b;
      return Solve(fitPoly, trial).second;
    };
    double lo = rates[k] - 2, hi = rates[k] + 2;
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = ss(x1), f2 = ss(x2);
    for (int it = 0; it < 30; ++it) {
      if (f1 < f2) {
        hi = x2, x2 = x1, f2 = f1, x1 = hi - g * (hi - lo), f1 = ss(x1);
      } else {
        lo = x1, x1 = x2, f1 = f2, x2 = lo + g * (hi - lo), f2 = ss(x2);
      }
    }
    const double b = (lo + hi) / 2;
    if (ss(b) < ss(rates[k])) rates[k] = b;
  }

 public:
  static double Evaluate(const TBlockFit& fit, double T) {
    double d = fit.Poly[0] + fit.Poly[1] * T + fit.Poly[2] * T * T;
    for (const TTerm& t : fit.Terms) d += t.A * std::cos((t.Rate * T + t.C) * kDeg);
    return d;
  }

 private:
  const std::vector<double>& T_;
  const std::vector<double>& residual_;
  const std::vector<double>& candidates_;
};

// Mean motions of Jupiter..Pluto in longitude (degrees per century), from their elements.
std::vector<double> MeanMotions() {
  std::vector<double> n;
  for (int obj = kFirstPerturbedObject; obj <= kLastPerturbedObject; ++obj) {
    kes::TOrbitElements c{};
    kes::GetOrbitElements(c, obj);
    n.push_back(c[1] + c[8] + c[11]);
  }
  return n;
}

// Positive combinations k1 nJ + ... + k5 nP with small integers, one per degree per century.
std::vector<double> Candidates() {
  const std::vector<double> n = MeanMotions();
  std::set<long> seen;
  std::vector<double> out;
  std::array<int, 5> k{};
  const int K = 6;
  for (k[0] = -K; k[0] <= K; ++k[0])
    for (k[1] = -K; k[1] <= K; ++k[1])
      for (k[2] = -K; k[2] <= K; ++k[2])
        for (k[3] = -K; k[3] <= K; ++k[3])
          for (k[4] = -K; k[4] <= K; ++k[4]) {
            int order = 0;
            double f = 0;
            for (int p = 0; p < 5; ++p) order += std::abs(k[p]), f += k[p] * n[p];
            if (order > 7 || f < 20 || f > 20000) continue;
            if (seen.insert(std::lround(f)).second) out.push_back(f);
          }
  std::sort(out.begin(), out.end());
  return out;
}

struct TSamples {
  std::vector<double> T;
  std::array<std::vector<double>, 3> Residual;  // y, x, z: the coordinates of blocks 1..3
};

TSamples Residuals(int obj) {
  TSamples s;
  for (double jd = kFirstJD; jd <= kLastJD; jd += kStepDays) {
    const double T = (jd - kJD1900) / 36525;
    double x[6] = {};
    char serr[AS_MAXCH] = "";
    const int32_t flags = SEFLG_MOSEPH | SEFLG_HELCTR | SEFLG_XYZ | SEFLG_NONUT | SEFLG_TRUEPOS;
    if (swe_calc_ut(jd, SE_SUN + obj - 1, flags, x, serr) < 0) {
      std::cerr << "fit_perturbations: " << serr << "\n";
      std::exit(1);
    }
    const kes::TOrbitState k = kes::KeplerOrbit(obj, T);
    s.T.push_back(T);
    s.Residual[0].push_back(x[1] - k.Y);
    s.Residual[1].push_back(x[0] - k.X);
    s.Residual[2].push_back(x[2] - k.Z);
  }
  return s;
}

std::string Number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: fit_perturbations <output.cpp>\n";
    return 2;
  }
  const std::vector<double> candidates = Candidates();
  size_t values = 0;
  std::ostringstream body;
  static const char* const kNames[] = {"Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
  static const char* const kCoords[] = {"y", "x", "z"};

  for (int obj = kFirstPerturbedObject; obj <= kLastPerturbedObject; ++obj) {
    const auto& layout = kes::PerturbationLayouts[obj - kFirstPerturbedObject];
    TSamples s = Residuals(obj);
    for (int k = 1; k <= layout.Blocks; ++k) {
      std::vector<double>& residual = s.Residual[k - 1];
      const int terms = kes::PerturbationBlockTerms(layout, k);
      TBlockFit fit;
      const bool given = obj == kFirstPerturbedObject && k == 1;
      TBlockFit givenPart;
      if (given) {
        givenPart.Poly = {kGivenJupiterStart[0], kGivenJupiterStart[1], kGivenJupiterStart[2]};
        for (int j = 0; j < kGivenJupiterTerms; ++j) {
          const double* v = &kGivenJupiterStart[3 + 3 * j];
          givenPart.Terms.push_back({v[1], v[0], v[2]});
        }
        for (size_t i = 0; i < s.T.size(); ++i)
          residual[i] -= TBlockFitter::Evaluate(givenPart, s.T[i]);
      }
      double before = 0, after = 0;
      for (const double r : residual) before += r * r;
      fit = TBlockFitter(s.T, residual, candidates)
                .Fit(!given, terms - (given ? kGivenJupiterTerms : 0));
      for (size_t i = 0; i < s.T.size(); ++i) {
        const double r = residual[i] - TBlockFitter::Evaluate(fit, s.T[i]);
        after += r * r;
      }
      std::cerr << kNames[obj - kFirstPerturbedObject] << " block " << k << " (" << kCoords[k - 1]
                << "): rms " << std::sqrt(before / residual.size()) << " -> "
                << std::sqrt(after / residual.size()) << " AU\n";

      if (given) {
        fit.Poly = givenPart.Poly;
        fit.Terms.insert(fit.Terms.begin(), givenPart.Terms.begin(), givenPart.Terms.end());
      }
      body << "    // " << kNames[obj - kFirstPerturbedObject] << ", block " << k << " ("
           << kCoords[k - 1] << ")\n    " << Number(fit.Poly[0]) << ", " << Number(fit.Poly[1])
           << ", " << Number(fit.Poly[2]) << ",\n";
      for (const TTerm& t : fit.Terms) {
        body << "    " << Number(t.A) << ", " << Number(t.Rate) << ", " << Number(t.C) << ",\n";
      }
      values += 3 + 3 * fit.Terms.size();
    }
  }
  if (values != kes::kPerturbationValueCount) {
    std::cerr << "fit_perturbations: " << values << " values, expected 249\n";
    return 1;
  }

  std::ofstream out(argv[1], std::ios::binary);
  out << "// Made by tools/fit_perturbations from the Swiss Ephemeris' Moshier theory; do not "
         "edit.\n"
         "// The first block's start (polynomial and three terms of Jupiter) is given with the\n"
         "// theory; the other values are fitted to it over 1600..2400.\n"
         "#include \"core/astro/outer_perturbations.h\"\n\n"
         "namespace kes {\n\n"
         "// clang-format off\n"
         "constinit const std::array<double, kPerturbationValueCount> OuterPerturbationTable = {\n"
      << body.str() << "};\n// clang-format on\n\n}  // namespace kes\n";
  return out ? 0 : 1;
}

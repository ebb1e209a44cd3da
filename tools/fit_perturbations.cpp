// Fits the periodic corrections of the own planet theory (OuterPerturbationTable) and
// writes them as core/astro/theory/outer_perturbation_table.cpp.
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

#include "core/astro/theory/orbit_elements.h"
#include "core/astro/theory/outer_perturbations.h"
#include "core/astro/theory/own_positions.h"
#include "tools/fitting/term_fit.h"

namespace {

using kes::kFirstPerturbedObject;
using kes::kLastPerturbedObject;
using kes::tools::TBlockFit;
using kes::tools::TBlockFitter;
using kes::tools::TTerm;

constexpr double kJD1900 = 2415020.0;
constexpr double kFirstJD = 2305447.5;  // 1600 January 1
constexpr double kLastJD = 2597641.5;   // 2400 January 1
constexpr double kStepDays = 20;

// The given start of Jupiter's first block: polynomial and three terms.
constexpr std::array<double, 12> kGivenJupiterStart = {
    -0.001, -0.0005, 0.0045, 0.0051, 581.7, -9.7, -0.0005, 2510.7, -12.5, -0.0026, 1313.7, -61.4};
constexpr int kGivenJupiterTerms = 3;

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

// Candidate rates: combinations of the outer planets' mean motions.
std::vector<double> Candidates() {
  const std::vector<double> n = MeanMotions();
  return kes::tools::CombinationRates({n[0], n[1], n[2], n[3], n[4]});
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
         "#include \"core/astro/theory/outer_perturbations.h\"\n\n"
         "namespace kes {\n\n"
         "// clang-format off\n"
         "constinit const std::array<double, kPerturbationValueCount> OuterPerturbationTable = {\n"
      << body.str() << "};\n// clang-format on\n\n}  // namespace kes\n";
  return out ? 0 : 1;
}

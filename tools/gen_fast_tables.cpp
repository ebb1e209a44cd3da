// Makes the tables of numeron's fast chart (calc/fast_tables.h): the mean elements of the
// Earth, the planets, Chiron, four asteroids and the eight Uranian points, the periodic
// corrections of Jupiter to Pluto, and 47 fixed stars.
//
// Usage: gen_fast_tables <ephemeris folder> <sefstars.txt> <fast_tables.h>
//
// The theory (calc/fast_orbit.h) is fitted to the Swiss Ephemeris over 1800..2399, the range
// of Debian's swe-basic-data, as a function of Universal Time (so that the elements take up
// the growth of delta T): heliocentric positions of the mean ecliptic and equinox of date,
// geometric (SEFLG_HELCTR | SEFLG_NONUT | SEFLG_TRUEPOS).
// - Elements: first quadratic fits to the osculating elements sampled every five days (the
//   eccentricity as a vector), the mean anomaly corrected by fits to the residual longitude;
//   then all elements fitted to the positions every ten days by damped least squares. The
//   Earth's orbit has no node; its perihelion is the longitude of perihelion.
// - Uranian points: circles, their mean longitude and radius fitted the same way.
// - Corrections: per body a block for x, y and z, the polynomial and the terms with rates from
//   combinations of the outer planets' mean motions (tools/fitting/term_fit.h).
// - Stars: Achernar, the 24 brightest stars between Achernar and Regulus in right ascension,
//   and the 22 stars of the library's object names 66..87, in right ascension from Achernar.
// The output is the same on every run for the same ephemeris and star files.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <swephexp.h>

#include "calc/fast_orbit.h"
#include "tools/fitting/term_fit.h"
#include "tools/stars/star_catalog.h"

namespace {

using kes::tools::TBlockFit;
using kes::tools::TBlockFitter;
using numeron::TElementRow;
using numeron::TOrbitState;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kJD1900 = 2415020.0;
constexpr double kFirstJD = 2378496.5;  // 1800 January 1
constexpr double kLastJD = 2597640.5;   // 2399 December 31
constexpr double kGaussK = 0.01720209895;
constexpr double kMu = kGaussK * kGaussK;  // AU^3 per day^2, the Sun's mass only

[[noreturn]] void Fail(const std::string& text) {
  std::cerr << "gen_fast_tables: " << text << "\n";
  std::exit(1);
}

double Centuries(double jd) {
  return (jd - kJD1900) / 36525;
}

// Heliocentric geometric position and velocity, mean ecliptic and equinox of date, at jd UT.
TOrbitState SwissState(double jd, int32_t body) {
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  const int32_t flags =
      SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_XYZ | SEFLG_SPEED | SEFLG_NONUT | SEFLG_TRUEPOS;
  const int32_t ret = swe_calc_ut(jd, body, flags, x, serr);
  if (ret < 0 || (ret & SEFLG_SWIEPH) == 0) {
    Fail("body " + std::to_string(body) + " at JD " + std::to_string(jd) + ": " + serr);
  }
  return {x[0], x[1], x[2], x[3], x[4], x[5]};
}

// Adds whole turns so that each angle (degrees) follows on from the one before.
void Unwrap(std::vector<double>& a) {
  for (size_t i = 1; i < a.size(); ++i) a[i] -= 360 * std::round((a[i] - a[i - 1]) / 360);
}

std::array<double, 3> Quadratic(const std::vector<double>& T, const std::vector<double>& y) {
  std::vector<std::vector<double>> cols(3, std::vector<double>(T.size()));
  for (size_t i = 0; i < T.size(); ++i) {
    cols[0][i] = 1;
    cols[1][i] = T[i];
    cols[2][i] = T[i] * T[i];
  }
  const std::vector<double> c = kes::tools::LeastSquares(cols, y);
  return {c[0], c[1], c[2]};
}

std::vector<double> SampleDays(double step) {
  std::vector<double> jd;
  for (double d = kFirstJD; d <= kLastJD; d += step) jd.push_back(d);
  return jd;
}

double Longitude(const TOrbitState& s) {
  return std::atan2(s.Y, s.X) / kDeg;
}

// The mean anomaly of the row corrected by the quadratic fit to the residual heliocentric
// longitude, until the correction is below a micro-degree.
void SettleMeanAnomaly(TElementRow& row, int32_t body) {
  const std::vector<double> days = SampleDays(5);
  std::vector<double> T, swiss;
  for (const double jd : days) {
    T.push_back(Centuries(jd));
    swiss.push_back(Longitude(SwissState(jd, body)));
  }
  for (int round = 0; round < 20; ++round) {
    std::vector<double> residual;
    for (size_t i = 0; i < days.size(); ++i) {
      residual.push_back(
          std::remainder(swiss[i] - Longitude(numeron::KeplerState(row, T[i])), 360));
    }
    const auto c = Quadratic(T, residual);
    row[0] += c[0], row[1] += c[1], row[2] += c[2];
    if (std::fabs(c[0]) + std::fabs(c[1]) * 5 + std::fabs(c[2]) * 25 < 1e-6) break;
  }
}

// Heliocentric positions of a body, every ten days of the range.
struct TPositions {
  std::vector<double> T;
  std::vector<TOrbitState> State;
};

TPositions SwissPositions(int32_t body) {
  TPositions p;
  for (const double jd : SampleDays(10)) {
    p.T.push_back(Centuries(jd));
    p.State.push_back(SwissState(jd, body));
  }
  return p;
}

// Residuals x, y, z (AU) of the row's orbit against the positions.
std::vector<double> PositionResiduals(const TElementRow& row, const TPositions& p) {
  std::vector<double> r;
  r.reserve(3 * p.T.size());
  for (size_t i = 0; i < p.T.size(); ++i) {
    const TOrbitState k = numeron::KeplerState(row, p.T[i]);
    r.push_back(p.State[i].X - k.X);
    r.push_back(p.State[i].Y - k.Y);
    r.push_back(p.State[i].Z - k.Z);
  }
  return r;
}

double SumOfSquares(const std::vector<double>& r) {
  double ss = 0;
  for (const double x : r) ss += x * x;
  return ss;
}

// Adjusts the free elements of the row so that its orbit meets the positions in the least
// squares (damped Gauss-Newton with differences for the derivatives).
void FitToPositions(TElementRow& row, const TPositions& p, const std::vector<int>& free) {
  const auto step = [&](int j) {
    if (j >= 3 && j <= 5) return 1e-8;  // eccentricity
    if (j == 6) return 1e-8 * row[6];   // semi-major axis
    return 1e-6;                        // degrees
  };
  std::vector<double> r = PositionResiduals(row, p);
  double ss = SumOfSquares(r);
  double damping = 1e-3;
  for (int round = 0; round < 60; ++round) {
    // Columns of the derivatives, scaled to unit length, with damping rows below them.
    const size_t n = r.size(), m = free.size();
    std::vector<std::vector<double>> cols(m, std::vector<double>(n + m, 0));
    std::vector<double> scale(m);
    for (size_t j = 0; j < m; ++j) {
      TElementRow moved = row;
      moved[free[j]] += step(free[j]);
      const std::vector<double> rj = PositionResiduals(moved, p);
      double norm = 0;
      for (size_t i = 0; i < n; ++i) {
        cols[j][i] = (r[i] - rj[i]) / step(free[j]);  // derivative of the model
        norm += cols[j][i] * cols[j][i];
      }
      scale[j] = norm > 0 ? std::sqrt(norm) : 1;
      for (size_t i = 0; i < n; ++i) cols[j][i] /= scale[j];
    }
    bool improved = false;
    const double before = ss;
    for (int attempt = 0; attempt < 12 && !improved; ++attempt) {
      for (size_t j = 0; j < m; ++j) {
        for (size_t k = 0; k < m; ++k) cols[j][n + k] = j == k ? std::sqrt(damping) : 0;
      }
      std::vector<double> y = r;
      y.resize(n + m, 0);
      const std::vector<double> d = kes::tools::LeastSquares(cols, y);
      TElementRow trial = row;
      for (size_t j = 0; j < m; ++j) trial[free[j]] += d[j] / scale[j];
      std::vector<double> rt = PositionResiduals(trial, p);
      const double sst = SumOfSquares(rt);
      if (sst < ss) {
        row = trial, r = std::move(rt), ss = sst;
        damping = std::max(damping / 10, 1e-12);
        improved = true;
      } else {
        damping *= 10;
      }
    }
    if (!improved || before - ss < 1e-9 * before) return;
  }
}

// Elements of a Kepler orbit: from the body's osculating elements, then fitted to its
// positions. Logs the rms distance of the fitted orbit from the positions.
TElementRow EllipseRow(int32_t body, bool earth) {
  std::vector<double> T, lambda, ek, eh, node, incl, axis;
  for (const double jd : SampleDays(5)) {
    const TOrbitState s = SwissState(jd, body);
    const double r = std::sqrt(s.X * s.X + s.Y * s.Y + s.Z * s.Z);
    const double v2 = s.VX * s.VX + s.VY * s.VY + s.VZ * s.VZ;
    const double hx = s.Y * s.VZ - s.Z * s.VY, hy = s.Z * s.VX - s.X * s.VZ,
                 hz = s.X * s.VY - s.Y * s.VX;
    const double h = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double rv = s.X * s.VX + s.Y * s.VY + s.Z * s.VZ;
    // Eccentricity vector (v x h) / mu - r / |r|.
    const double ex = (s.VY * hz - s.VZ * hy) / kMu - s.X / r;
    const double ey = (s.VZ * hx - s.VX * hz) / kMu - s.Y / r;
    const double ez = (s.VX * hy - s.VY * hx) / kMu - s.Z / r;
    const double e = std::sqrt(ex * ex + ey * ey + ez * ez);
    const double a = 1 / (2 / r - v2 / kMu);
    const double i = std::acos(hz / h);
    const double om = std::atan2(hx, -hy);
    double w;  // longitude of perihelion, radians
    if (earth) {
      w = std::atan2(ey, ex);
    } else {
      // The perihelion's angle from the node in the orbit's plane, plus the node.
      const double nx = std::cos(om), ny = std::sin(om);
      const double px = (hy * 0 - hz * ny) / h, py = (hz * nx - hx * 0) / h,
                   pz = (hx * ny - hy * nx) / h;  // h^ x n^
      w = om + std::atan2(ex * px + ey * py + ez * pz, ex * nx + ey * ny);
    }
    const double E = std::atan2(rv / std::sqrt(kMu * a), 1 - r / a);
    const double M = E - e * std::sin(E);
    T.push_back(Centuries(jd));
    lambda.push_back((M + w) / kDeg);
    ek.push_back(e * std::cos(w));
    eh.push_back(e * std::sin(w));
    node.push_back(om / kDeg);
    incl.push_back(i / kDeg);
    axis.push_back(a);
  }
  // The eccentricity vector is averaged, not its length and direction: where the perihelion
  // of a nearly circular orbit swings to and fro (Venus, Neptune), its mean direction stays.
  const auto ecos = Quadratic(T, ek), esin = Quadratic(T, eh);
  std::vector<double> ecc, varpi;
  for (const double t : T) {
    const double kt = ecos[0] + (ecos[1] + ecos[2] * t) * t;
    const double ht = esin[0] + (esin[1] + esin[2] * t) * t;
    ecc.push_back(std::hypot(kt, ht));
    varpi.push_back(std::atan2(ht, kt) / kDeg);
  }
  Unwrap(lambda), Unwrap(varpi), Unwrap(node);
  const auto l = Quadratic(T, lambda), p = Quadratic(T, varpi), n = Quadratic(T, node);
  const auto i = Quadratic(T, incl), e = Quadratic(T, ecc);
  double a = 0;
  for (const double x : axis) a += x;
  a /= axis.size();

  TElementRow row{};
  for (int k = 0; k < 3; ++k) {
    row[k] = l[k] - p[k];  // mean anomaly = mean longitude - longitude of perihelion
    row[3 + k] = e[k];
    if (earth) {
      row[7 + k] = p[k];  // no node: the perihelion is counted from the equinox
    } else {
      row[7 + k] = p[k] - n[k];
      row[10 + k] = n[k];
      row[13 + k] = i[k];
    }
  }
  row[6] = a;
  row[0] -= 360 * std::floor(row[0] / 360);
  SettleMeanAnomaly(row, body);
  std::vector<int> free = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  if (!earth) {
    for (int j = 10; j <= 15; ++j) free.push_back(j);
  }
  const TPositions positions = SwissPositions(body);
  FitToPositions(row, positions, free);
  std::cerr << "body " << body << " orbit: rms "
            << std::sqrt(SumOfSquares(PositionResiduals(row, positions)) / (3 * positions.T.size()))
            << " AU\n";
  return row;
}

// A circle in the ecliptic: the mean longitude (as the mean anomaly) and the mean distance.
TElementRow CircleRow(int32_t body) {
  std::vector<double> T, lambda;
  double r = 0;
  const std::vector<double> days = SampleDays(5);
  for (const double jd : days) {
    const TOrbitState s = SwissState(jd, body);
    T.push_back(Centuries(jd));
    lambda.push_back(Longitude(s));
    r += std::sqrt(s.X * s.X + s.Y * s.Y + s.Z * s.Z);
  }
  Unwrap(lambda);
  const auto l = Quadratic(T, lambda);
  TElementRow row{};
  row[0] = l[0] - 360 * std::floor(l[0] / 360);
  row[1] = l[1];
  row[2] = l[2];
  row[6] = r / days.size();
  FitToPositions(row, SwissPositions(body), {0, 1, 2, 6});
  return row;
}

// The corrections of Jupiter..Pluto (rows 4..8) in the layout of calc/fast_orbit.h.
std::vector<double> Perturbations(const std::array<TElementRow, 22>& rows, std::ostream& log) {
  std::array<double, 5> motions{};
  for (int k = 0; k < 5; ++k) {
    const TElementRow& c = rows[4 + k];
    motions[k] = c[1] + c[8] + c[11];  // mean longitude, degrees per century
  }
  const std::vector<double> candidates = kes::tools::CombinationRates(motions);
  std::vector<double> values;
  for (int body = numeron::kFirstPerturbedBody; body <= numeron::kLastPerturbedBody; ++body) {
    std::vector<double> T;
    std::array<std::vector<double>, 3> residual;
    for (const double jd : SampleDays(20)) {
      const double t = Centuries(jd);
      const TOrbitState s = SwissState(jd, SE_SUN + body - 1);
      const TOrbitState k = numeron::KeplerState(rows[body - 2], t);
      T.push_back(t);
      residual[0].push_back(s.X - k.X);
      residual[1].push_back(s.Y - k.Y);
      residual[2].push_back(s.Z - k.Z);
    }
    for (int block = 0; block < numeron::PerturbBlocks(body); ++block) {
      const int terms = numeron::PerturbBlockTerms(body, block);
      const TBlockFit fit = TBlockFitter(T, residual[block], candidates).Fit(true, terms);
      double before = 0, after = 0;
      for (size_t i = 0; i < T.size(); ++i) {
        const double r = residual[block][i];
        before += r * r;
        after += std::pow(r - TBlockFitter::Evaluate(fit, T[i]), 2);
      }
      log << "body " << body << " block "
          << "xyz"[block] << ": rms " << std::sqrt(before / T.size()) << " -> "
          << std::sqrt(after / T.size()) << " AU\n";
      values.insert(values.end(), fit.Poly.begin(), fit.Poly.end());
      for (const auto& term : fit.Terms) {
        values.push_back(term.A);
        values.push_back(term.Rate);
        values.push_back(term.C);
      }
    }
  }
  if (values.size() != numeron::kPerturbValueCount) Fail("wrong number of corrections");
  return values;
}

struct TStar {
  std::string Name;
  const kes::tools::TCatalogStar* Entry = nullptr;
};

// The stars of the library's object names 66..87 and their designations in the star file.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kNamedStars = {{
    {"Regulus", "alLeo"},   {"Dubhe", "alUMa"},    {"Acrux", "alCru"},       {"Gacrux", "gaCru"},
    {"Becrux", "beCru"},    {"Alioth", "epUMa"},   {"Spica", "alVir"},       {"Alkaid", "etUMa"},
    {"Agena", "beCen"},     {"Arcturus", "alBoo"}, {"Rigel Kent.", "alCen"}, {"Antares", "alSco"},
    {"Shaula", "laSco"},    {"Sargas", "thSco"},   {"Kaus Austr.", "epSgr"}, {"Vega", "alLyr"},
    {"Altair", "alAql"},    {"Peacock", "alPav"},  {"Deneb", "alCyg"},       {"Alnair", "alGru"},
    {"Fomalhaut", "alPsA"}, {"Andromeda", "M31"},
}};

std::vector<TStar> ChooseStars(const std::vector<kes::tools::TCatalogStar>& catalog) {
  const auto find = [&](std::string_view designation) {
    for (const auto& s : catalog) {
      if (s.nomenclature == designation) return &s;
    }
    Fail("no star " + std::string(designation) + " in the star file");
  };
  const auto* achernar = find("alEri");
  const auto* regulus = find("alLeo");
  std::vector<const kes::tools::TCatalogStar*> between;
  for (const auto& s : catalog) {
    if (s.ra > achernar->ra && s.ra < regulus->ra && !s.name.empty()) between.push_back(&s);
  }
  std::stable_sort(between.begin(), between.end(),
                   [](const auto* a, const auto* b) { return a->magn < b->magn; });
  if (between.size() < 24) Fail("fewer than 24 stars between Achernar and Regulus");
  between.resize(24);
  std::stable_sort(between.begin(), between.end(),
                   [](const auto* a, const auto* b) { return a->ra < b->ra; });

  std::vector<TStar> rows = {{"Achernar", achernar}};
  for (const auto* s : between) rows.push_back({s->name, s});
  for (const auto& [name, designation] : kNamedStars)
    rows.push_back({std::string(name), find(designation)});
  return rows;
}

// The shortest text that reads back as the same double.
std::string Number(double v) {
  char buf[40];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

// Hours or degrees, minutes and seconds of a magnitude, seconds rounded to 1e-6.
std::array<double, 3> Sexagesimal(double x) {
  const double total = std::round(std::fabs(x) * 3600 * 1e6) / 1e6;
  const double whole = std::floor(total / 3600);
  const double minutes = std::floor((total - whole * 3600) / 60);
  const double seconds = std::round((total - whole * 3600 - minutes * 60) * 1e6) / 1e6;
  const double sign = x < 0 ? -1 : 1;
  return {sign * whole, sign * minutes, sign * seconds};
}

std::string StarRow(const TStar& s) {
  const auto ra = Sexagesimal(s.Entry->ra / 15), dec = Sexagesimal(s.Entry->decl);
  std::ostringstream out;
  out << "    {" << ra[0] << ", " << ra[1] << ", " << Number(ra[2]) << ", " << dec[0] << ", "
      << dec[1] << ", " << Number(dec[2]) << ", " << Number(s.Entry->magn) << ", \"" << s.Name
      << "\", \"" << s.Entry->nomenclature << "\"},\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "Usage: gen_fast_tables <ephemeris folder> <sefstars.txt> <fast_tables.h>\n";
    return 2;
  }
  std::string folder = argv[1];
  swe_set_ephe_path(folder.data());

  std::array<TElementRow, 22> rows{};
  static const char* const kRowNames[22] = {
      "Earth", "Mercury", "Venus",   "Mars",    "Jupiter",  "Saturn",  "Uranus", "Neptune",
      "Pluto", "Chiron",  "Ceres",   "Pallas",  "Juno",     "Vesta",   "Cupido", "Hades",
      "Zeus",  "Kronos",  "Apollon", "Admetos", "Vulkanus", "Poseidon"};
  rows[0] = EllipseRow(SE_EARTH, true);
  for (int k = 1; k <= 8; ++k) rows[k] = EllipseRow(SE_MERCURY + k - 1, false);
  rows[9] = EllipseRow(SE_CHIRON, false);
  for (int k = 10; k <= 13; ++k) rows[k] = EllipseRow(SE_CERES + k - 10, false);
  for (int k = 14; k <= 21; ++k) rows[k] = CircleRow(SE_CUPIDO + k - 14);

  const std::vector<double> perturb = Perturbations(rows, std::cerr);

  std::vector<kes::tools::TCatalogStar> catalog;
  if (std::string err = kes::tools::ReadCatalog(argv[2], catalog); !err.empty()) Fail(err);
  const std::vector<TStar> stars = ChooseStars(catalog);

  std::ostringstream out;
  out << "// Made by tools/gen_fast_tables from the Swiss Ephemeris files and sefstars.txt of\n"
         "// Debian's swe-basic-data; do not edit.\n"
         "#pragma once\n\n"
         "#include <array>\n\n"
         "#include \"fast_orbit.h\"\n"
         "#include \"numeron.h\"\n"
         "#include \"star_row.h\"\n\n"
         "namespace numeron {\n\n"
         "// clang-format off\n"
         "// Rows 0 Earth, 1..8 Mercury..Pluto, 9 Chiron, 10..13 Ceres..Vesta, 14..21 Cupido..\n"
         "// Poseidon: M c0 c1 c2 | e c3 c4 c5 | a c6 | w c7 c8 c9 | node c10 c11 c12 | i c13 c14 "
         "c15\n"
         "inline constexpr std::array<TElementRow, 22> ElementTable = {{\n";
  for (int k = 0; k < 22; ++k) {
    out << "    {";
    for (int j = 0; j < 16; ++j) out << (j ? ", " : "") << Number(rows[k][j]);
    out << "},  // " << kRowNames[k] << "\n";
  }
  out << "}};\n\n"
         "// Jupiter..Pluto: blocks x, y, z (Jupiter x, y): b0 b1 b2, then A B C per term.\n"
         "inline constexpr std::array<double, kPerturbValueCount> PerturbTable = {\n";
  for (size_t i = 0; i < perturb.size(); ++i) {
    out << (i % 3 == 0 ? "    " : " ") << Number(perturb[i]) << ",";
    if (i % 3 == 2) out << "\n";
  }
  out << "};\n\n"
         "// Objects 41..87: right ascension h m s, declination d m s (J2000), magnitude, name,\n"
         "// designation.\n"
         "inline constexpr std::array<TStarRow, numStarCount> StarTable = {{\n";
  for (const TStar& s : stars) out << StarRow(s);
  out << "}};\n"
         "// clang-format on\n\n"
         "}  // namespace numeron\n";

  std::ofstream file(argv[3], std::ios::binary);
  file << out.str();
  return file ? 0 : 1;
}

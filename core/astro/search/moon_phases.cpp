#include "core/astro/search/moon_phases.h"

#include <cmath>
#include <iterator>

#include "core/astro/math/angle_math.h"
#include "core/astro/theory/sun_moon_position.h"
#include "core/astro/time/date_time.h"
#include "core/model/base/checked.h"
#include "core/model/text/number_text.h"

namespace kes {
namespace {

// Coefficients of the phase algorithm as published in the first edition of Meeus,
// Astronomical Algorithms (1991), chapter "Phases of the Moon".

constexpr double k2000DateTime = 36526;  // 1 January 2000 0h
constexpr double kLunationsPerCentury = 1236.85;

// The factor E^EPow sin(M M + Mm M' + F F + Om Omega) of one periodic correction.
struct TPhaseArg {
  int8_t EPow, M, Mm, F, Om;
};

// One correction of the quarters, C in days.
struct TPhaseTerm {
  double C;
  TPhaseArg Arg;
};

// The new moon and the full moon share their arguments; the coefficients differ.
struct TNewFullTerm {
  double New, Full;
  TPhaseArg Arg;
};

constexpr TNewFullTerm kNewFullTerms[] = {
    {-0.40720, -0.40614, {0, 0, 1, 0, 0}},   {0.17241, 0.17302, {1, 1, 0, 0, 0}},
    {0.01608, 0.01614, {0, 0, 2, 0, 0}},     {0.01039, 0.01043, {0, 0, 0, 2, 0}},
    {0.00739, 0.00734, {1, -1, 1, 0, 0}},    {-0.00514, -0.00515, {1, 1, 1, 0, 0}},
    {0.00208, 0.00209, {2, 2, 0, 0, 0}},     {-0.00111, -0.00111, {0, 0, 1, -2, 0}},
    {-0.00057, -0.00057, {0, 0, 1, 2, 0}},   {0.00056, 0.00056, {1, 1, 2, 0, 0}},
    {-0.00042, -0.00042, {0, 0, 3, 0, 0}},   {0.00042, 0.00042, {1, 1, 0, 2, 0}},
    {0.00038, 0.00038, {1, 1, 0, -2, 0}},    {-0.00024, -0.00024, {1, -1, 2, 0, 0}},
    {-0.00017, -0.00017, {0, 0, 0, 0, 1}},   {-0.00007, -0.00007, {0, 2, 1, 0, 0}},
    {0.00004, 0.00004, {0, 0, 2, -2, 0}},    {0.00004, 0.00004, {0, 3, 0, 0, 0}},
    {0.00003, 0.00003, {0, 1, 1, -2, 0}},    {0.00003, 0.00003, {0, 0, 2, 2, 0}},
    {-0.00003, -0.00003, {0, 1, 1, 2, 0}},   {0.00003, 0.00003, {0, -1, 1, 2, 0}},
    {-0.00002, -0.00002, {0, -1, 1, -2, 0}}, {-0.00002, -0.00002, {0, 1, 3, 0, 0}},
    {0.00002, 0.00002, {0, 0, 4, 0, 0}},
};
static_assert(std::size(kNewFullTerms) == 25);

constexpr TPhaseTerm kQuarterTerms[] = {
    {-0.62801, {0, 0, 1, 0, 0}}, {0.17172, {1, 1, 0, 0, 0}},    {-0.01183, {1, 1, 1, 0, 0}},
    {0.00862, {0, 0, 2, 0, 0}},  {0.00804, {0, 0, 0, 2, 0}},    {0.00454, {1, -1, 1, 0, 0}},
    {0.00204, {2, 2, 0, 0, 0}},  {-0.00180, {0, 0, 1, -2, 0}},  {-0.00070, {0, 0, 1, 2, 0}},
    {-0.00040, {0, 0, 3, 0, 0}}, {-0.00034, {1, -1, 2, 0, 0}},  {0.00032, {1, 1, 0, 2, 0}},
    {0.00032, {1, 1, 0, -2, 0}}, {-0.00028, {2, 2, 1, 0, 0}},   {0.00027, {1, 1, 2, 0, 0}},
    {-0.00017, {0, 0, 0, 0, 1}}, {-0.00005, {0, -1, 1, -2, 0}}, {0.00004, {0, 0, 2, 2, 0}},
    {-0.00004, {0, 1, 1, 2, 0}}, {0.00004, {0, -2, 1, 0, 0}},   {0.00003, {0, 1, 1, -2, 0}},
    {0.00003, {0, 3, 0, 0, 0}},  {0.00002, {0, 0, 2, -2, 0}},   {0.00002, {0, -1, 1, 2, 0}},
    {-0.00002, {0, 1, 3, 0, 0}},
};
static_assert(std::size(kQuarterTerms) == 25);

// The 14 planetary arguments A = A0 + Ak k (degrees; the first also has -0.009173 T^2) and
// their coefficients in days, common to all phases.
struct TPlanetaryTerm {
  double C, A0, Ak;
};
constexpr TPlanetaryTerm kPlanetaryTerms[] = {
    {0.000325, 299.77, 0.107408},  {0.000165, 251.88, 0.016321}, {0.000164, 251.83, 26.651886},
    {0.000126, 349.42, 36.412478}, {0.000110, 84.66, 18.206239}, {0.000062, 141.74, 53.303771},
    {0.000060, 207.14, 2.453732},  {0.000056, 154.84, 7.306860}, {0.000047, 34.52, 27.261239},
    {0.000042, 207.19, 0.121824},  {0.000040, 291.34, 1.844379}, {0.000037, 161.72, 24.198154},
    {0.000035, 239.56, 25.513099}, {0.000023, 331.55, 3.592518},
};
static_assert(std::size(kPlanetaryTerms) == 14);

bool IsPrincipal(uint8_t kind) {
  return kind < kMoonPhaseCount && kind % 2 == 0;
}

// The lunation and its time arguments.
struct TPhaseArgs {
  double k = 0;  // lunation number, 0 at the new moon of 6 January 2000, plus kind / 8
  double T = 0;  // k / 1236.85, centuries
  double E = 0;  // the Earth's eccentricity factor, of the date-time passed
};

TPhaseArgs PhaseArgs(uint8_t kind, double value) {
  if (!IsPrincipal(kind)) throw E_OutOfAlgorithmRange();
  TPhaseArgs a;
  const double T = (value - k2000DateTime) / 36525;
  a.k = static_cast<double>(RoundChecked<int64_t>(T * kLunationsPerCentury, "MeanPhase")) +
        kind / 8.0;
  a.T = a.k / kLunationsPerCentury;
  a.E = 1 - 0.002516 * T - 0.0000074 * T * T;
  return a;
}

// JDE of the mean phase of lunation k.
double MeanPhaseJDE(const TPhaseArgs& a) {
  const double T = a.T;
  return 2451550.09765 + 29.530588853 * a.k +
         T * T * (0.0001337 + T * (-0.000000150 + T * 0.00000000073));
}

// x: M, M', F and Omega in radians.
double Factor(const TPhaseArg& a, double E, const double (&x)[4]) {
  const double e = a.EPow == 0 ? 1 : a.EPow == 1 ? E : E * E;
  return e * std::sin(a.M * x[0] + a.Mm * x[1] + a.F * x[2] + a.Om * x[3]);
}

}  // namespace

double MeanPhase(uint8_t kind, double value) {
  return JDToDateTime(MeanPhaseJDE(PhaseArgs(kind, value)));
}

double TruePhase(uint8_t kind, double value) {
  const TPhaseArgs a = PhaseArgs(kind, value);
  const double k = a.k, T = a.T, T2 = T * T, E = a.E;
  // Sun's and Moon's mean anomalies, the Moon's argument of latitude, the node; radians.
  const double M = (2.5534 + 29.10535669 * k - 0.0000218 * T2 - 0.00000011 * T2 * T) * kDegToRad;
  const double Mm =
      (201.5643 + 385.81693528 * k + 0.0107438 * T2 + 0.00001239 * T2 * T - 0.000000058 * T2 * T2) *
      kDegToRad;
  const double F =
      (160.7108 + 390.67050274 * k - 0.0016341 * T2 - 0.00000227 * T2 * T + 0.000000011 * T2 * T2) *
      kDegToRad;
  const double Om = (124.7746 - 1.56375580 * k + 0.0020691 * T2 + 0.00000215 * T2 * T) * kDegToRad;
  const double x[4] = {M, Mm, F, Om};

  double jde = MeanPhaseJDE(a);
  switch (kind) {
    case mpNewMoon:
    case mpFullMoon:
      for (const TNewFullTerm& t : kNewFullTerms) {
        jde += (kind == mpNewMoon ? t.New : t.Full) * Factor(t.Arg, E, x);
      }
      break;
    default: {  // the quarters, with the W term: added at the first, taken off at the last
      for (const TPhaseTerm& t : kQuarterTerms) jde += t.C * Factor(t.Arg, E, x);
      const double W = 0.00306 - 0.00038 * E * std::cos(M) + 0.00026 * std::cos(Mm) -
                       0.00002 * std::cos(Mm - M) + 0.00002 * std::cos(Mm + M) +
                       0.00002 * std::cos(2 * F);
      jde += kind == mpFirstQuarter ? W : -W;
      break;
    }
  }
  for (size_t i = 0; i < std::size(kPlanetaryTerms); ++i) {
    const TPlanetaryTerm& p = kPlanetaryTerms[i];
    const double A = p.A0 + p.Ak * k - (i == 0 ? 0.009173 * T2 : 0);
    jde += p.C * SinD(A);
  }
  return JDToDateTime(jde);
}

double OddPhase(uint8_t kind, double value, std::string* warning, int maxRounds) {
  if (kind >= kMoonPhaseCount || kind % 2 == 0) throw E_OutOfAlgorithmRange();
  constexpr double kHalfMonth = kSynodicMonth / 2;
  const double target = kind * kSynodicMonth / 8;
  double b = 0, lastValue = 0, lastB = 0;
  for (int round = 0; round < maxRounds; ++round) {
    // Days from the phase, taken into the half month on either side so that the search
    // goes to the nearest one, before or after.
    b = MoonAge(value) - target;
    if (b > kHalfMonth) b -= kSynodicMonth;
    if (b <= -kHalfMonth) b += kSynodicMonth;
    // The age runs 0.8 to 1.25 times as fast as the time, as the Moon's speed varies: after
    // the first round each step divides by the rate over the last one (a secant step), which
    // takes 4 or 5 rounds where steps of b itself take 6 to 10. A rate out of reason (a
    // step across the wrap of the age) falls back to 1.
    double rate = round > 0 ? (b - lastB) / (value - lastValue) : 1;
    if (!(rate > 0.5 && rate < 2)) rate = 1;
    lastValue = value;
    lastB = b;
    value -= b / rate;
    if (std::fabs(b) < 1e-6) return value;
  }
  if (warning) {
    *warning += FormatDot(
        "OddPhase(): phase %d not found to 1e-6 days in %d rounds near JD %.5f (last step "
        "%.3g days)\r\n",
        kind, maxRounds, DateTimeToJD(value), b);
  }
  return value;
}

double PhaseTime(uint8_t kind, double jd, std::string* warning) {
  if (kind >= kMoonPhaseCount) return 0;
  if (!std::isfinite(jd)) throw RangeError("PhaseTime: the Julian day is not a number");
  const double value = JDToDateTime(jd);
  return DateTimeToJD(kind % 2 ? OddPhase(kind, value, warning) : TruePhase(kind, value));
}

}  // namespace kes

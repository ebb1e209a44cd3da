// Moments of the Moon's phases: the principal phases by Meeus' phase algorithm, the
// intermediate ones (elongations 45, 135, 225, 315 degrees) by a search on the Moon's age.
//
// Date-times are Julian day - 2415018.5. The phase algorithm gives dynamical time (JDE); it
// is returned as it stands and read as UT, so every moment is late by Delta T (69 s in 2024,
// about 24 minutes in the year 1000). The age search takes its input as dynamical time in the
// same way, so both kinds of phase share that offset.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/base/errors.h"

namespace kes {

enum TMoonPhase : uint8_t {
  mpNewMoon = 0,
  mpElongation45 = 1,
  mpFirstQuarter = 2,
  mpElongation135 = 3,
  mpFullMoon = 4,
  mpElongation225 = 5,
  mpLastQuarter = 6,
  mpElongation315 = 7,
};
inline constexpr int kMoonPhaseCount = 8;

// A phase kind that the routine asked cannot compute.
class E_OutOfAlgorithmRange : public RangeError {
 public:
  E_OutOfAlgorithmRange() : RangeError("Invalid TMoonPhase") {}
};

// The mean and the true moment of a principal phase (kinds 0, 2, 4, 6) of the lunation
// k = Round(T x 1236.85) + kind / 8, T in Julian centuries from 1 January 2000 0h, ties to
// even. Lunation 0 begins with the new moon of 6 January 2000, so the lunation chosen is the
// one whose new moon lies from about 9 days before to 20 days after the date-time.
// E_OutOfAlgorithmRange for any other kind; RangeError for a date-time that is not finite
// or too far for k.
double MeanPhase(uint8_t kind, double value);
double TruePhase(uint8_t kind, double value);

// The search of an intermediate phase stops after this many rounds; it converges in under 10.
inline constexpr int kOddPhaseMaxRounds = 30;

// The moment nearest the date-time when the Moon's age is kind / 8 of the mean synodic month
// (kinds 1, 3, 5, 7; E_OutOfAlgorithmRange otherwise), to 1e-6 days. When the search has not
// converged after maxRounds, the last estimate is returned and a line naming the routine is
// appended to warning (when given).
double OddPhase(uint8_t kind, double value, std::string* warning = nullptr,
                int maxRounds = kOddPhaseMaxRounds);

// Julian day of the phase of that kind near jd (TruePhase or OddPhase); 0 for a kind above 7.
// RangeError for a jd that is not finite. Warnings of the search go to warning.
double PhaseTime(uint8_t kind, double jd, std::string* warning = nullptr);

}  // namespace kes

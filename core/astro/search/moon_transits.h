// The Moon's passages through the houses of a chart.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "numeron.h"

namespace kes {

struct TTransitPeriod {
  double Start = 0;   // Julian day UT the Moon enters the house
  double End = 0;     // Julian day UT it enters the next one
  double Unused = 0;  // not written
  uint8_t House = 0;  // 1..12
  std::string Error;  // empty, or why the period's end was not found
};
using TTransitPeriods = std::vector<TTransitPeriod>;

inline constexpr int kMoonTransitPeriods = 15;

// From jd, the Moon's (geocentric) passages through the houses whose cusps are entries 1..12
// of cusps (entry 0 is not read): 15 consecutive periods, the first from jd, each starting
// where the one before ended, none lost however small a house. The Moon is taken in the
// zodiac of the cusps: tropical without zodiac or with its Mode 0, else sidereal in that mode
// (its JD is not read: the offset is that of each moment the Moon is taken at, as libswe's
// sidereal positions have it). When a crossing cannot be found the last period holds only
// the error "Out of iterations h=" and its house, and the list ends there. Returns an error
// text, with no periods, for fewer than 13 cusps, a cusp or a moment that is not finite, a
// sidereal mode without an offset, or a Moon without position.
std::string CalcMoonTransits(std::span<const double> cusps, TTransitPeriods& periods, double jd,
                             const TAyanamsaRec* zodiac = nullptr);

}  // namespace kes

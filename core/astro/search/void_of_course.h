// The Moon's sign ingresses of a month and the periods in which it is void of course: from
// its last exact major aspect (conjunction, opposition, square, trine, sextile) with a
// planet to its entry into the next sign.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/chart/objects.h"
#include "numeron.h"

namespace kes {

struct TIngres {
  uint8_t Body = obMoon;
  int32_t Sign = 0;   // sign entered, 1..12
  double Moment = 0;  // Julian day UT
};
using TIngresA = std::vector<TIngres>;

// The Moon's sign ingresses from three days before the start of the month of jd (0 h UT of
// its first day) to the end of that month, in order; none is left out, the month's last
// included. With ayan the signs are sidereal, by the offset at ayan's own Julian day (which
// sets libswe's sidereal mode on this thread). Returns an error text naming the routine
// when the Moon cannot be followed (the list then holds what was found before).
std::string MoonIngresses(TIngresA& list, const TAyanamsaRec* ayan, double jd);

struct TVOCPeriod {
  double Start = 0;    // Julian day UT of the Moon's last exact major aspect
  double End = 0;      // Julian day UT of the following sign ingress
  double MoonLon = 0;  // the Moon's longitude at Start, in the zodiac of the ingresses
  uint8_t Body = obMoon;
  uint8_t Planet = 0;  // object number of the other body of the last aspect
  uint8_t Kind = 0;    // its aspect kind 0..4
  uint8_t SignEntered = 0;
  uint8_t MoonSign = 0;  // the sign of MoonLon
  std::string Error;     // empty, or why Start could not be found (Start is then End)
};

// The request and result of one month.
struct TVOC {
  int32_t Year = 0;
  int32_t Month = 0;         // 1..12
  uint8_t AyanMode = 0;      // 0 tropical, else the sidereal mode of the ingresses
  uint8_t SevenPlanets = 0;  // 1: the Sun to Saturn only; 0: the Sun to Pluto
  std::vector<TVOCPeriod> Periods;
};

// One period for every ingress of the Moon in voc's month (UT), in order. Its start is the
// last moment before the ingress at which the Moon made an exact major aspect with one of
// the planets: an aspect perfecting after the ingress does not count, and a Moon that made
// none in its last sign is void from its last aspect before that. Returns an error text for
// a month outside 1..12, an unknown sidereal mode or an ingress search that failed.
std::string CalcVOCMoon(TVOC& voc);

// The periods of every ingress of the Moon in [from, to) (Julian days UT), in order, as
// CalcVOCMoon finds them month by month (sidereal signs by the offset at the start of each
// UT month): a list without seams at the months' ends, for reports whose months are local.
// Returns the error text of the first month that failed (the list holds what came before).
std::string CalcVOCPeriods(double from, double to, uint8_t ayanMode, uint8_t sevenPlanets,
                           std::vector<TVOCPeriod>& periods);

}  // namespace kes

// Positions of a chart's bodies through the calculation library (ephemeris modes 1..3).
#pragma once

#include <cstdint>
#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Chiron's range in libswe 2.10.03, Julian days of ephemeris time (TT), as its refusal
// reports it ("Chiron's ephemeris is restricted to JD 1967601.5 - JD 3419437.5"). Used when
// the library's own report cannot be read.
inline constexpr double kChironFirstJD = 1967601.5;
inline constexpr double kChironLastJD = 3419437.5;

// True when libswe gives Chiron at jd (UT) with these request flags: the moment in ephemeris
// time, by the library's delta T for the flags' ephemeris, lies within the range the library
// reports (read once from its refusal of a moment outside any range).
bool ChironInRange(double jd, int32_t flags);

// The bodies that have a position only when CalcLibraryPositions computed them: Sun .. Vesta
// (1..15), the Uranian points 33..40 and the mean lunar apogee 70. Switched off, such a body
// has none.
bool IsLibraryBody(int obj);

// The Swiss Ephemeris body of a chart object: Sun .. Vesta (1..15), the nodes 16 and 17 (the
// true or the mean north node; 17 is opposite it), the Uranian points 33..40 and the mean
// lunar apogee 70; -1 for any other object.
int32_t SweBodyOf(int obj, bool trueNode);

// The flag word of a chart's body requests: the ephemeris files when modeInUse is 3, else
// the built-in theory; heliocentric and equatorial as the chart asks.
int32_t LibraryFlags(const TAstroChart& chart, uint8_t modeInUse);

// Fills, from the chart's JD, Centre, Equatorial, TrueNode and Ayanamsa:
// - objects 1..15 that are switched on (Chiron is switched off outside its range, without a
//   message (ChironInRange); Ceres to
//   Vesta and Chiron are switched off when modeInUse is not 3 and the asteroid files
//   "seas_00.se1" and "seas_24.se1" are not both in the library's folder);
// - the Uranian points 33..40 and the Galactic Center 69 (GalacticCenter) when switched on;
// - the longitude of the mean lunar apogee 70 when switched on;
// - the longitudes of the nodes 16 (true or mean) and 17 opposite, whatever their switches.
// Longitudes are sidereal when the chart's Ayanamsa asks for it (not for right ascensions).
// A switched-off body of 1..15 gets 0. Returns one line per report of the library, naming
// every body it was given for: a failure (the body is switched off, its position stays as
// the caller cleared it), or a notice such as its fallback to the built-in theory (the
// position is kept).
std::string CalcLibraryPositions(TAstroChart& chart, uint8_t modeInUse);

}  // namespace kes

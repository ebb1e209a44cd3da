// Returns: a planet's return to its natal longitude, and the returns of the natal Sun-Moon
// elongation.
#pragma once

#include <string>
#include <vector>

#include "core/model/stored/astro_chart_static.h"

namespace kes {

// The first moment at or after the stored chart's TargetJD (or its natal moment, when that
// is later) at which planet (1 Sun .. 10 Pluto) stands again at its longitude at NatalJD;
// geocentric, tropical, ephemeris files (flag word 2). The moment goes into the record's
// JD; nothing else changes. The Sun and the Moon are found by libswe's crossing searches;
// the other planets by steps that cannot pass a crossing (the distance left over the
// planet's greatest speed, at most a day once near) and a refinement of the first one.
// Returns an error text, with the record unchanged, for a planet outside 1..10, moments that
// are not finite, a library failure, or no return within the planet's period plus a year.
std::string CalcPlanetReturn(int planet, TAstroChartStatic& stored);

// The moments from startJD to endJD at which the Moon stands from the Sun as far as, and on
// the side on which, it stood at birth (natalMoon - natalSun, degrees), each once, in
// order, as date-times (Julian day - 2415018.5). Positions by the built-in theory (flag word
// 260). Returns an error text when the positions fail (moments holds those found before).
std::string FindPhaseReturns(std::vector<double>& moments, double startJD, double endJD,
                             double natalSun, double natalMoon);

}  // namespace kes

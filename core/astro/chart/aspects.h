// Aspects within one to four charts and between two charts, written into aspect grids.
// Longitudes are degrees 0..360, speeds degrees per day.
//
// Applying and separating follow one rule everywhere: the pair is applying to an aspect when
// its separation moves toward the aspect's exact angle.
#pragma once

#include <span>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/settings/orb_table.h"

namespace kes {

// The shorter arc between a and b, 0..180 for arguments in 0..360; neither is reduced first.
double ArcDistance(double a, double b);
// a - b, plus 360 once when negative.
double ForwardArc(double a, double b);
// FMod(b - a, m).
double ArcMod(double a, double b, double m);

// Which pairs may form an aspect. mode 1 (both points in one chart) also refuses a point
// with itself, Ascendant-Descendant and IC-MC; mode 2 (between two charts) refuses only the
// two lunar nodes, which every mode refuses.
bool PairFilter(int p, int q, int mode);

// True when the separation of a and b moves toward angle: with ds/dt = (IsWithin180(a, b)
// ? 1 : -1) * (speedA - speedB), (ArcDistance(a, b) - angle) * ds/dt < 0. An exact aspect or
// equal speeds count as separating.
bool ApplyingByLongitude(double lonA, double lonB, double speedA, double speedB, double angle);

// Fills a block from up to four charts with the orbs of an orb table times factor. Within a
// chart: pairs i < j of the objects 0..71 switched on (an object without a switch is off),
// only the upper triangle; the first kind in index order within orb wins; the orb of the
// applying or separating state is taken for each kind as it is tested, and an orb of 0 means
// 5. With exactly two charts grid 2 holds every ordered pair (i of chart 0, j of chart 1) of
// objects 0..71 switched on in both charts, with the orbs as they stand. Cells of objects
// switched off keep the cleared values: nothing reads them, and the search costs a fifth of
// all 2,556 pairs for a usual chart. The block is cleared first (ClearWrittenCells: only the
// cells its record names) and the record names the cells written. RangeError, before anything
// is written, for more than four charts or, with two, an on/off array of fewer than 72
// entries.
void CalcAspects(const TAstroChartA& charts, TAspectBlock& block, const TOrbTable& orbs,
                 double factor);

// The same grids over objects 0..99 with one flat orb per kind (at least 22 entries); the
// last kind in index order within orb wins, and an orb of 0 stays 0. RangeError, before
// anything is written, for more than four charts, fewer than 22 orbs or, with two charts, an
// on/off array of fewer than 100 entries.
void CalcAspectsForPoints(const TAstroChartA& charts, TAspectBlock& block,
                          std::span<const double> orbs);

// One grid for one chart, without clearing it (a grid of a block: ForgetWrittenCells after): for
// every object i switched on and every j > i, the separation, and the kind (strictly within orb,
// the last fitting kind) in both (i, j) and (j, i); applying only in (i, j) and only where a kind
// fits. RangeError, before anything is written, for fewer than 22 orbs or an on/off array of fewer
// than 100 entries.
void CalcAspectsOneChart(const TAstroChart& chart, TAspectGrid& grid, std::span<const double> orbs);

// True when the aspect of angle between two bodies became exact between two moments; a1 and
// b1 are the bodies' longitudes at one moment, a2 and b2 at the other.
bool AspectPerfected(double a1, double a2, double b1, double b2, double angle);

}  // namespace kes

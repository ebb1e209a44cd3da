// Exact moments: when a body reaches a longitude, when two bodies stand at a given distance,
// when the aspect of an aspect-grid cell perfects; and the description of that aspect.
// Positions are geocentric and tropical, from the ephemeris files (flag word 258).
#pragma once

#include <string>

#include "core/astro/chart/aspect_grid.h"

namespace kes {

// Refines jd, from where it is, to a moment at which body (IsSearchBody) stands at target.
// Returns the difference left, degrees (0 to about 1e-9 when it converged); where it could
// not be refined jd stays at the best moment met. A body that is not a search body, or a
// library failure, leaves jd and returns 360.
double ExactLongitudeTime(double& jd, int body, double target);

// Refines jd, from where it is, to a moment at which the two bodies (IsSearchBody) stand
// angle degrees apart (0..180), on the side on which they stand at jd. True when it
// converged; jd is then that moment, otherwise the best moment met.
bool ExactElongationTime(double& jd, int body1, int body2, double angle);

// The exact moment of the aspect of grid cell (p1, p2) near jd: the moment at which the two
// bodies stand at the aspect's angle, found from jd. On success jd moves there and the
// result reads "dd M yyyy hh:mm:ss UT " (English, Gregorian) + CR LF + the shift from the
// start ("+hh:mm", or "%4.2f days" from a day on) + " [" + the difference left, 5
// decimals, + "°]". Otherwise the result is "? [" + the difference left, 4 decimals, +
// "°]": for a search that did not converge (jd moves to the best moment met), and for points
// that are not search bodies (cusps, Fortune, the Vertex...), whose exact moment this cannot
// follow (jd stays; the difference is the cell's orb).
// RangeError for a cell outside the grid or one without an aspect.
std::string ExactAspectTime(double& jd, int p1, int p2, const TAspectGrid& grid);

// The aspect of grid cell (i, j) in one line, in the interface language: aspect name (first
// letter capital) + " (" + its angle + "°) " + the two point names joined by " - " + " (" +
// the orb, 2 decimals, + "° " + "A" (applying) or " S" + ")" + line feed + "Exact at " +
// ExactAspectTime, which moves jd to the exact moment. Empty when the cell holds no aspect;
// RangeError for a cell outside the grid.
std::string AspectDescription(double& jd, int i, int j, const TAspectGrid& grid);

}  // namespace kes

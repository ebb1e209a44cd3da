// The points a chart derives from its angles and bodies: the Vertex, the East Point, the
// Part of Fortune, and the angles in the cusp slots.
#pragma once

#include "core/model/chart/astro_chart.h"

namespace kes {

// Degrees, 0 <= x < 360, tropical, for the sidereal time R and the obliquity eps (radians)
// at a latitude in degrees.
// The Vertex: where the prime vertical meets the ecliptic west of the meridian.
double VertexOf(double R, double eps, double geoLat);
// The East Point: the ecliptic point rising due east at the equator.
double EastPointOf(double R, double eps);

// The Part of Fortune: Ascendant + Moon - Sun, or Ascendant + Sun - Moon by night.
double FortuneOf(double asc, double sun, double moon, bool night);

// Objects 21 (Ascendant), 24 (lower meridian), 27 (Descendant) and 30 (Midheaven) from the
// chart's Asc and MC.
void SetAnglePoints(TAstroChart& chart);

}  // namespace kes

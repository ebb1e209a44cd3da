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

// True when the position shown for object of chart (its longitude, or the Asc and the cusps
// for 21..32) is none: the chart calculation leaves 0 for a body it could not compute.
// Fortune, the Vertex, the East Point, the angles and the cusps (18..32) come from the moment
// and the place and have one, 0 Aries included (the Vertex of the equator at an equinox),
// whenever the chart's sidereal time was cast (ARMC not 0: a chart with no object on or a
// place without angles has none).
bool HasNoPosition(const TAstroChart& chart, int object, double longitude);

}  // namespace kes

// Equatorial charts: the points the chart calculation works out on the ecliptic (angles,
// cusps, and the bodies of the own theory) turned into right ascension and declination, so
// that every position of the chart is in one coordinate system.
//
// Right ascensions carry no sidereal offset (the library's never do): a point's ecliptic
// longitude loses the chart's AyanOffset before it is turned.
#pragma once

#include "core/model/chart/astro_chart.h"

namespace kes {

// Degrees: (lon, lat) of the ecliptic of date to (right ascension, declination) with the
// obliquity eps, through the Swiss Ephemeris.
struct TEquatorial {
  double RA = 0;
  double Dec = 0;
};
TEquatorial EclipticToEquator(double lon, double lat, double eps);

// Degrees: (right ascension, declination) back to ecliptic longitude with the obliquity eps.
double EquatorToEclipticLon(double ra, double dec, double eps);

// Cusps 1..12 with objects 21..32 (declinations into ObjLat), Asc and MC.
void HousesToEquator(TAstroChart& chart, double eps);

// The Vertex and the East Point, declinations into ObjLat.
void AnglePointsToEquator(TAstroChart& chart, double eps);

// The switched-on objects that the own theory fills (0..17, 33..40, 69, 70).
void OwnBodiesToEquator(TAstroChart& chart, double eps);

}  // namespace kes

#include "core/astro/chart/chart_equatorial.h"

#include "core/astro/math/angle_math.h"
#include "core/astro/math/sphere_math.h"
#include "core/model/chart/objects.h"

namespace kes {
namespace {

// Object i of the chart, its longitude taken without the offset.
void ObjectToEquator(TAstroChart& chart, int i, double eps) {
  const TEquatorial q = EclipticToEquator(chart.ObjLon[i] - chart.AyanOffset, chart.ObjLat[i], eps);
  chart.ObjLon[i] = q.RA;
  chart.ObjLat[i] = q.Dec;
}

bool FilledByOwnTheory(int i) {
  return i <= obSouthNode || (i >= obCupido && i <= obPoseidon) || i == obGalCenter ||
         i == obLilith;
}

}  // namespace

TEquatorial EclipticToEquator(double lon, double lat, double eps) {
  double la = lat, lo = Norm360(lon);
  EclToEqu(la, lo, eps);
  return {lo, la};
}

double EquatorToEclipticLon(double ra, double dec, double eps) {
  double a = ra * kDegToRad, b = dec * kDegToRad;
  CoorXform(a, b, -eps * kDegToRad);
  return Norm360(a * kRadToDeg);
}

void HousesToEquator(TAstroChart& chart, double eps) {
  for (int h = 1; h <= 12; ++h) {
    const TEquatorial q = EclipticToEquator(chart.Cusps[h] - chart.AyanOffset, 0, eps);
    chart.Cusps[h] = chart.ObjLon[CuspObject(h)] = q.RA;
    chart.ObjLat[CuspObject(h)] = q.Dec;
  }
  chart.Asc = EclipticToEquator(chart.Asc - chart.AyanOffset, 0, eps).RA;
  chart.MC = EclipticToEquator(chart.MC - chart.AyanOffset, 0, eps).RA;
}

void AnglePointsToEquator(TAstroChart& chart, double eps) {
  ObjectToEquator(chart, obVertex, eps);
  ObjectToEquator(chart, obEastPoint, eps);
}

void OwnBodiesToEquator(TAstroChart& chart, double eps) {
  for (int i = 0; i < kObjectCount; ++i) {
    if (FilledByOwnTheory(i) && IsObjOn(chart, i)) ObjectToEquator(chart, i, eps);
  }
}

}  // namespace kes

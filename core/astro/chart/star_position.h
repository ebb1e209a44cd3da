// Fixed stars of the star list carried from their catalogue position (J2000) to a date:
// proper motion, precession, the ecliptic of the date and the horizon of a place.
#pragma once

#include "core/model/settings/star.h"

namespace kes {

// c0 + c1 T + c2 T^2 + c3 T^3.
double Poly3(double c0, double c1, double c2, double c3, double T);

// What every star of one date shares: computed once per date, then used for each star.
struct TStarEpoch {
  double JD = 0;         // Julian day UT
  double Centuries = 0;  // from J2000.0, in centuries of 36524.2199 days
  double Zeta = 0;       // precession angles, degrees
  double Z = 0;
  double Theta = 0;
  double MeanObliquity = 0;  // of the date, degrees
};

TStarEpoch StarEpochOf(double jd);

// Fills star's position of the date from its catalogue position (CatRA, CatDecl, MotRA,
// MotDecl): RA and Decl of the mean equator and equinox of the date, EclLon and EclLat of the
// mean ecliptic of the date, Altitude and Azimuth at the place (degrees, east and north
// positive). Every call starts again from the catalogue position.
void CalcStarPosition(TStar& star, const TStarEpoch& epoch, double geoLat, double geoLon);
void CalcStarPosition(TStar& star, double jd, double geoLat, double geoLon);

}  // namespace kes

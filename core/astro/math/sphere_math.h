// Plane and sphere: polar and rectangular coordinates, rotations, the equatorial and horizon
// transforms, and the pixel of an ecliptic angle on a wheel.
#pragma once

#include <cstdint>

namespace kes {

// Angle in degrees.
void PolarToRect(double& X, double& Y, double angle, double R);
// Angle in radians.
void PolarToRectRad(double& X, double& Y, double angle, double R);
// Angle of the point (X, Y) in radians, 0 <= a < 2 pi.
double ArcTan2Pos(double X, double Y);
// Angle in radians; a point on the X axis gets its angle from the sign of X.
void RectToPolar(double& angle, double& R, double X, double Y);

// Radians: the longitude of (lat, lon) after turning the sphere about the x axis by angle.
double RotateLongitude(double lat, double lon, double angle);
// Radians: a point (X, Y) of an orbit plane into ecliptic rectangular coordinates.
void OrbitToEcliptic(double& X, double& Y, double& Z, double argument, double node,
                     double inclination);

// Radians, in place: ecliptic (A longitude, B latitude) to equatorial with obliquity eps;
// a negative eps turns equatorial into ecliptic.
void CoorXform(double& A, double& B, double eps);
// Degrees, in place, through the Swiss Ephemeris: always ecliptic to equatorial, whatever
// the sign of eps (degrees). Lon receives the right ascension, Lat the declination.
void EclToEqu(double& Lat, double& Lon, double eps);

enum THorizonInput : uint8_t { hiEcliptic = 0, hiEquatorial = 1 };
// Through the Swiss Ephemeris: (A, B) = (latitude, longitude) of the given kind become
// A = true altitude and B = azimuth in the program's convention, Norm360(270 - south azimuth).
void HorizonCoords(double& A, double& B, uint8_t flag, double geoLat, double geoLon, double jdUT);
void EclToHorizon(double& A, double& B, double geoLat, double geoLon, double jdUT);

// Pixel on a circle of radius R around (size/2, size/2) for an ecliptic angle in degrees
// (0 Aries at the left). RangeError when a coordinate leaves the 32-bit range.
void AngleToPixel(int32_t& X, int32_t& Y, double angle, double size, double R);

}  // namespace kes

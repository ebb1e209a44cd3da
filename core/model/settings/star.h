// TStar: one fixed star of the star database, and the program-wide list read at start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kes {

// Angles in degrees; proper motions in arcseconds per century of the coordinate itself
// (MotRA is the rate of right ascension, not of the great circle).
struct TStar {
  std::string CommName;  // common name; empty when the catalogue has none
  std::string SysName;   // nomenclature without blanks ("alTau", "V645Cen")
  std::string Constel;   // IAU abbreviation; empty for catalogue objects (M31, NGC869)
  double EclLon = 0;     // of the date, written by the star-position routine
  double EclLat = 0;
  double Decl = 0;  // the star-position routine writes the position of the date here
  double RA = 0;
  double Altitude = 0;
  double Azimuth = 0;
  double Magn = 0;
  double MotRA = 0;
  double MotDecl = 0;
  uint8_t Shown = 0;  // 0 or 1, set from the preferences
  // Catalogue position (J2000): every position calculation starts from here, so that a
  // second call does not move the star again from the position it wrote into RA and Decl.
  double CatRA = 0;
  double CatDecl = 0;
};

using TStars = std::vector<TStar>;

// The stars read at start (brighter than magnitude 2), in the order of the star table.
extern TStars Stars;

}  // namespace kes

// The frame that the house systems and the chart casters share: mean sidereal time, obliquity,
// Midheaven, Ascendant, Vertex and East Point.
#pragma once

#include "formulas/house_systems.h"
#include "small_math.h"

namespace numeron {

// Degrees: the latitude the frame takes at most, so that its tangent stays finite.
inline constexpr double kMaxFrameLatitude = 89.9999;

// Julian centuries from 1900 January 0.5 of a Julian day.
inline double Centuries1900(double jd) {
  return (jd - 2415020.0) / 36525.0;
}

// Mean obliquity of the ecliptic in radians (the rate of 1900).
double FrameObliquity(double T);

// Mean sidereal time of the meridian of geoLon (degrees, east positive) as the right
// ascension of the Midheaven in radians, at T centuries from 1900 and the time of day in
// decimal hours UT.
double FrameRAMC(double T, double hoursUT, double geoLon);

struct TChartFrame {
  double RAMC = 0;         // radians
  double Obliquity = 0;    // radians
  double GeoLat = 0;       // radians, limited to +-kMaxFrameLatitude
  double AyanOffset = 0;   // degrees, added to every longitude below
  double MC = 0;           // degrees
  double Asc = 0;          // degrees: the point of the ecliptic rising in the east
  bool AscTurned = false;  // beyond the polar circle: the formula gave the setting point
  double Vertex = 0;       // degrees: the western intersection of the ecliptic and prime vertical
  double EastPoint = 0;    // degrees: the Ascendant of the equator
};

// The frame of a place: geoLat in degrees (limited here), offset in degrees.
TChartFrame MakeFrame(double ramc, double obliquity, double geoLat, double offset);

// True where the ecliptic of this obliquity (radians) has points that never rise or set
// (latitude in degrees). Placidus and Koch have no cusps there.
using kes::formulas::BeyondPolarLimit;

}  // namespace numeron

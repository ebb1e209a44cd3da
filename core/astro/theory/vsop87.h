// VSOP87 series evaluation and the Earth's heliocentric position by VSOP87 version D.
//
// Times are date-time values (Julian day - 2415018.5) taken as dynamical time as they stand:
// callers pass UT, so positions are those of a moment Delta T earlier (69 s in 2024).
#pragma once

#include <cstddef>
#include <span>

#include "core/astro/theory/series_terms.h"

namespace kes {

// The three coordinates of a VSOP87 body, in the slot order of the term accessors.
enum TVSOPCoord : int { vcLongitude = 0, vcLatitude = 1, vcRadius = 2 };

// A body's VSOP87 series at one moment. Holds no tables: a descendant names its static ones,
// so an object costs nothing to make and evaluates without allocating.
class TVSOP {
 public:
  virtual ~TVSOP() = default;

  void SetDate(double value) { value_ = value; }
  // tau: Julian millennia from J2000 (date-time 36526.5).
  double Millennia() const;

  // Radians, radians, astronomical units; positions of the VSOP87 frame (before ToFK5).
  double HelioLongitude() const { return SeriesSum(vcLongitude); }
  double HelioLatitude() const { return SeriesSum(vcLatitude); }
  double HelioRadius() const { return SeriesSum(vcRadius); }

  // Term i of the series of power q; false and a zero term past its last term or power.
  bool LongitudeTerm(int i, int q, TVSOPTerm& term) const;
  bool LatitudeTerm(int i, int q, TVSOPTerm& term) const;
  bool RadiusTerm(int i, int q, TVSOPTerm& term) const;

  // Radians, in place: the VSOP87 ecliptic of the date to the FK5 system, at this moment.
  void ToFK5(double& lon, double& lat) const;

 protected:
  // The terms of power q of one coordinate; empty past the last power.
  virtual std::span<const TVSOPTerm> Series(TVSOPCoord coord, int q) const = 0;

 private:
  // (S_0 + S_1 tau + ... + S_5 tau^5) x 1e-8 over every term of each power.
  double SeriesSum(TVSOPCoord coord) const;
  bool Term(TVSOPCoord coord, int i, int q, TVSOPTerm& term) const;

  double value_ = 0;
};

// The Earth: the complete VSOP87D series (559/341/142/22/11/5 terms for the longitude,
// 184/99/49/11/5 for the latitude, 526/292/139/27/10/3 for the radius).
class TVSOPEarth final : public TVSOP {
 protected:
  std::span<const TVSOPTerm> Series(TVSOPCoord coord, int q) const override;
};

// The Earth's heliocentric ecliptic position at a date-time, in the FK5 system: lon in
// degrees 0..360, lat in degrees, radius in astronomical units.
void EarthHelioLBR(double& lon, double& lat, double& radius, double value);

// EarthHelioLBR from the terms of VSOP87D that matter to the apparent Sun from 1800 to 2200
// (|tau| <= 0.2): those whose amplitude times 0.2^q, in the series of power q, reaches
// 3e-8 radians in longitude, 1e-8 radians in latitude or 1e-9 astronomical units in the
// radius. 679 of the 2,425 terms; over 1800..2200 within 0.15" in longitude, 0.03" in
// latitude and 5 km in the radius of the whole series.
void EarthHelioLBRAbridged(double& lon, double& lat, double& radius, double value);

// cos x as the series evaluate it: within 1e-14 of std::cos for |x| up to 1e6 radians (the
// arguments of ten thousand years around J2000), at a fraction of its cost; NaN for NaN or
// an infinity.
double SeriesCos(double x);

}  // namespace kes

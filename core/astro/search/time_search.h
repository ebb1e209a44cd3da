// Searches in time: bodies' positions straight from libswe, and the solvers that bracket a
// moment and refine it. Moments are Julian days UT, angles degrees, rates degrees per day.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace kes {

// Moments are refined until the step falls below this, in days (about 1 ms).
inline constexpr double kSearchTimeTolerance = 1e-8;

// Swiss Ephemeris flag words of the searches: the ephemeris files (libswe falls back to its
// built-in theory where they are missing) or the built-in theory, with speeds.
inline constexpr int32_t kSearchFlagsFiles = 258;
inline constexpr int32_t kSearchFlagsMoshier = 260;

struct TBodyState {
  double Lon = 0;    // geocentric ecliptic longitude of date, 0..360
  double Speed = 0;  // degrees per day
};

// True for the objects the searches can follow: Sun to Vesta (1..15), the true north node
// (16) and the south node opposite (17), and the mean lunar apogee (70).
bool IsSearchBody(int obj);

// The position of a search body at jd; nothing when obj is not one, jd is not finite or
// libswe fails.
std::optional<TBodyState> SearchBodyState(double jd, int obj, int32_t flags = kSearchFlagsFiles);

// x reduced into -180 <= r < 180.
double Wrap180(double x);

// An angle that changes in time: its value (any range; differences are wrapped) and its rate
// at jd; false when it cannot be computed there. A rate that is not known is NaN: the
// solvers then take regula-falsi steps instead of Newton steps.
using TAngleAt = std::function<bool(double jd, double& angle, double& rate)>;

// Bounds on the rate of an angle that always increases, degrees per day.
struct TRateBounds {
  double Min = 0;
  double Max = 0;
};

// The Moon's geocentric speed stays within 11.7..15.5 degrees a day.
inline constexpr TRateBounds kMoonRates{11.0, 16.0};

// The longitude of a search body less offset (a sidereal offset), with its speed.
TAngleAt BodyLongitude(int body, int32_t flags = kSearchFlagsFiles, double offset = 0);
// The longitude of body1 less that of body2, with the difference of their speeds.
TAngleAt BodyElongation(int body1, int body2, int32_t flags = kSearchFlagsFiles);

// For an angle that always increases at a rate within bounds: the first moment at or after
// t at which it equals target (modulo 360), or the last moment at or before t. The search
// moves by steps that cannot pass the crossing (the distance left over the greatest rate),
// brackets it between two moments and refines it by Newton steps kept inside the bracket.
// An angle that passed target by less than 1e-5 degrees (for the previous crossing: that
// reaches it within 1e-5 degrees) counts as crossing at t, so that a search that starts on
// a crossing found before does not take a whole cycle later for it.
// Nothing when the angle fails or breaks its bounds.
std::optional<double> NextCrossing(const TAngleAt& angleAt, double t, double target,
                                   TRateBounds bounds);
std::optional<double> PreviousCrossing(const TAngleAt& angleAt, double t, double target,
                                       TRateBounds bounds);

// A root of Wrap180(angle - target) between lo and hi, where its signs differ (or it is 0 at
// one end) and it does not wrap between them, to the time tolerance. Newton steps by the rate
// stay inside the bracket (a wrong rate costs steps, not the root); without a rate the steps
// are regula falsi (Illinois). Nothing when the bracket is not one or the angle fails.
std::optional<double> SolveBracketed(const TAngleAt& angleAt, double target, double lo, double hi);
// The same when Wrap180(angle - target) at lo and hi is already known (diffLo, diffHi), so
// that the ends are not computed again.
std::optional<double> SolveBracketed(const TAngleAt& angleAt, double target, double lo,
                                     double diffLo, double hi, double diffHi);

// From t, Newton steps on Wrap180(angle - target) with the rate; a step that does not bring
// the difference down is halved. t receives the moment reached (t itself when the rate is
// not known); the result is the remaining difference in degrees (absolute), or nothing when
// the angle failed.
std::optional<double> SolveNear(const TAngleAt& angleAt, double target, double& t);

}  // namespace kes

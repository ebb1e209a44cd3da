// The path of a solar eclipse's shadow, sampled once a minute from the Swiss Ephemeris
// (swe_sol_eclipse_where): the central line of an eclipse that has one, else the whole
// eclipse from its first to its last contact.
#pragma once

#include <optional>
#include <string>

#include "core/model/state/eclipse_list.h"
#include "platform/map/map_clip.h"

namespace kes {

inline constexpr double kPathStepDays = 1.0 / 1440.0;  // one minute
// Samples this close to the end update the end marker, days.
inline constexpr double kPathEndMarkerDays = 0.01;

// The sampled window, Julian days UT: the central line when the eclipse has one and
// centralLine is on, else the eclipse from first to last contact.
struct TEclipseWindow {
  double Start = 0;
  double End = 0;
};
TEclipseWindow EclipseWindow(const TEclDat& eclipse, bool centralLine);

struct TEclipsePath {
  // The samples from the second to the last one more than a minute before the end.
  TGeoLine Line;
  // The first sample, and the last one taken (within kPathEndMarkerDays of the end); none
  // when no sample was taken (an end before the start).
  std::optional<TGeoPoint> First;
  std::optional<TGeoPoint> Last;
  // The library failed at a sample: Line holds the samples before it.
  bool Failed = false;
  std::string LibraryText;  // the library's message of the failure
};

// Samples T = start, start + 1 minute, ... while T <= end (T is summed minute by minute, so
// the count of samples is that of the original program). Runs on the thread that owns the
// library's state.
TEclipsePath SampleEclipsePath(double start, double end);

}  // namespace kes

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

// The sampled window, Julian days UT: the central line when the eclipse has one and
// centralLine is on, else the eclipse from first to last contact.
struct TEclipseWindow {
  double Start = 0;
  double End = 0;
};
TEclipseWindow EclipseWindow(const TEclDat& eclipse, bool centralLine);

struct TEclipsePath {
  // Every sample, from the start to the end itself.
  TGeoLine Line;
  // The ends of the line, where the markers stand: the start and the end; none when no
  // sample was taken (an end before the start).
  std::optional<TGeoPoint> First;
  std::optional<TGeoPoint> Last;
  // The library failed at a sample: Line holds the samples before it.
  bool Failed = false;
  std::string LibraryText;  // the library's message of the failure
};

// Where the eclipse is greatest (the shadow's axis nearest the Earth's centre) at its
// maximum, from the library; nothing when the library refuses the moment.
std::optional<TGeoPoint> GreatestEclipsePlace(const TEclDat& eclipse);

// Samples T = start, start + 1 minute, ... while T <= end (T is summed minute by minute), then
// the end itself when the last minute fell short of it. Near the ends of a central line the
// shadow runs several degrees a minute: the line takes its first and last samples and the
// end, so that it reaches the ends the markers stand on. Runs on the thread that owns the
// library's state.
TEclipsePath SampleEclipsePath(double start, double end);

}  // namespace kes

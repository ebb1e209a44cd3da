// Records of the graph plotting engine: its two axes, the plotted points and series, the
// fixed-star levels and the aspect events it marks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kes {

// One axis. X runs in Julian days UT, Y in the plotted quantity (degrees, or the units of a
// rescaled graph).
struct TAxis {
  double V0 = 0;       // X: the left edge; Y: the bottom edge
  double VMax = 0;     // X: the right edge; Y: the top edge
  int32_t Size = 0;    // the whole picture along this axis, pixels
  int32_t Pixels = 0;  // the plot area along this axis, pixels
  double Scale = 0;    // axis units per pixel: (VMax - V0) / Pixels
  std::string Units;   // appended to the Y labels: "°" or empty
};

struct TAxes {
  TAxis X;
  TAxis Y;
};

// Kind of an other graph's point (TPix::Kind when IsObject is 0).
enum TOtherGraph : uint8_t {
  ogPrice = 0,
  ogBradley = 1,
  ogPlanetIndex = 2,
  ogMoonDistance = 3,
  ogEconograph = 4,
  ogBarbault = 5,
  ogDeclination = 6,
  ogTemperature = 7,
  ogPrecipitation = 8,
};

// First object number of the minor planets of the graph (their catalogue numbers).
inline constexpr int32_t kFirstAsteroidNumber = 20000;

// One plotted point, or one glyph position of the curve labels.
struct TPix {
  int32_t Obj = 0;  // object number, a minor planet's number, or -1 for other graphs
  int32_t X = 0;    // pixels (glyph positions only)
  int32_t Y = 0;
  uint8_t Kind = 0;     // object curves: the chart type (6 transits); else a TOtherGraph
  double Value = 0;     // the plotted value
  double Time = 0;      // Julian day UT
  int32_t ChartNo = 0;  // running number of the chart type of an object curve; -1 otherwise
  uint8_t IsObject = 0;
  uint8_t PenStyle = 0;  // of the segment that starts here (TPenStyle)
  std::string Text;      // the curve's label: a minor planet's name or an object's glyph
};

using TPixs = std::vector<TPix>;  // one series
using TAPix = std::vector<TPixs>;
using TPPixes = std::vector<TPix>;  // glyph positions

// A fixed level across the plot: a star's position on the Y axis and its name.
struct TStaticMark {
  double Value = 0;
  std::string Name;
};
using TStaticMarks = std::vector<TStaticMark>;

// An aspect that perfected between two steps of the graph.
struct TGraphAspect {
  uint8_t P0 = 0;  // objects
  uint8_t P1 = 0;
  uint8_t Typ = 0;  // aspect kind 0..21
  double JD = 0;    // the exact moment on the place's local clock, Julian day
  double Lon = 0;   // P0's longitude (or right ascension) then, degrees
};
using TGraphAspectA = std::vector<TGraphAspect>;

}  // namespace kes

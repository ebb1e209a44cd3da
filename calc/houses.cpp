// The library's own house routine for a chart request.
#include <cmath>

#include "fast_state.h"
#include "house_frame.h"
#include "house_systems.h"
#include "numeron.h"
#include "sidereal.h"
#include "small_math.h"

HouseFrame GetHouses(ChartInfo ci, double* vertexOut, double* cusps) {
  using namespace numeron;
  HouseFrame frame{};
  const double jd = ci.JD, time = ci.Time, geoLat = ci.GeoLat, geoLon = ci.GeoLon;
  const int32_t mode = ci.Ayanamsa.Mode;
  if (vertexOut == nullptr || cusps == nullptr || !IsUsableJulianDay(jd) || !std::isfinite(time) ||
      !(std::fabs(geoLat) <= 90) || !std::isfinite(geoLon) || !IsValidAyanamsaMode(mode)) {
    frame.Status = numHousesBadInput;
    return frame;
  }
  const double offset = RequestAyanOffset(ci);
  if (!std::isfinite(offset)) {  // a sidereal record whose own Julian day is not a number
    frame.Status = numHousesBadInput;
    return frame;
  }

  const double T = Centuries1900(jd);
  const double obliquity = FrameObliquity(T);
  const TChartFrame f = MakeFrame(FrameRAMC(T, time, geoLon), obliquity, geoLat, offset);

  THouseInput in;
  in.ARMC = f.RAMC;
  in.Obliquity = f.Obliquity;
  in.GeoLat = f.GeoLat * kRadToDeg;
  in.AyanOffset = offset;
  in.MC = f.MC;
  in.Asc = f.Asc;
  in.AscTurned = f.AscTurned;
  in.StartSign = FastStartSign();
  TCusps c{};
  frame.Status = CalcHouseCusps(ci.HouseSystem, in, c);

  *vertexOut = f.Vertex;
  cusps[0] = 0.0;
  for (int i = 1; i <= 12; ++i) cusps[i] = c[i];

  frame.AyanOffset = offset;
  frame.DayFloor = std::floor(jd);
  frame.Centuries = T;
  frame.MC = f.MC;
  frame.Asc = f.Asc;
  frame.RAMC = f.RAMC;
  frame.Obliquity = f.Obliquity;
  frame.GeoLat = f.GeoLat;
  frame.GeoLon = geoLon;
  return frame;
}

// Routines of the core that the graphic ephemeris calls through plugs, set once by the
// program at start (as the chart calculation's optional steps are): the zone of the place
// for a moment, the position of a fixed star, the risings and settings of a chart's planets.
// A plug left empty leaves its part out: the place keeps the zone it holds, no star levels
// and no rise/set marks are drawn.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/place.h"
#include "core/model/settings/star.h"

namespace kes {

struct TGEServices {
  // Fills the place's zone hours, daylight-saving hours and type for its moment (JD, UT).
  // Returns the error text; the place keeps its values on an error.
  std::function<std::string(TPlace& place)> PlaceZone;
  // The star's position of the date jd (UT): EclLon, EclLat, RA and Decl of the date.
  std::function<void(TStar& star, double jd)> StarPosition;
  // The first rising, setting, upper and lower culmination (event bits 1, 2, 4, 8) after
  // the start of the chart's local day of the given objects 1..10, as Julian days UT in
  // RiseJD, SetJD, UpperTransitJD and LowerTransitJD; 0 where an event does not happen.
  // Returns the error text.
  std::function<std::string(TAstroChart& chart, uint16_t events, const std::bitset<256>& objects)>
      RiseSet;
};

extern TGEServices GEServices;

}  // namespace kes

// The zone of a chart's place in the time-zone history tables, and the zone and daylight-saving
// hours it keeps at a moment. A chart keeps its place as a name and coordinates: its zone is
// that of the city of the places database that bears the name (in either language) and stands
// at the coordinates (those the Charts Manager copied from it), or of the default place. A
// work entry linked to its record in the chart database takes the zone the record keeps.
#pragma once

#include <optional>
#include <string_view>

#include "core/astro/work_list/chart_date.h"

namespace kes {

// The zone and DST hours of the place named name at lat, lon (degrees) at the Julian day jd,
// given in UT or (local) on the place's own clock; nothing when the place's zone is not known (a
// place typed by hand, a city's name at other coordinates, no places database) or the tables hold
// nothing for the moment.
std::optional<TZoneOffset> PlaceOffsetAt(std::string_view name, double lat, double lon, double jd,
                                         bool local);

// The zone and DST hours of the place of a work entry at jd (UT, or local on the place's
// clock). An entry linked to its record (ChartKey) in the chart database (ChartDbFile) that
// stands at the entry's place follows the record: the zone history of its zone number (a
// city's or one chosen from the zone list); nothing where the record says the user set the
// zone by hand, which the entry then keeps. Otherwise, and where the record keeps no zone
// number, PlaceOffsetAt of the entry's place.
std::optional<TZoneOffset> EntryOffsetAt(const TAstroChartStatic& entry, double jd, bool local);

// Plugs EntryOffsetAt into the work list's date routines (EntryZoneLookup).
void PlugEntryZoneLookup();

}  // namespace kes

// The charts the Charts Manager adds to the work list from a record of the chart database:
// one chart of one of the nine chart types, or the three rings of a transit, progression and
// natal tri-wheel. These routines only build and check; core/astro/work_list/work_list.h adds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/chart/astro_chart.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/store/chart_table.h"

namespace kes {

// What the work-list side of the form asks for.
struct TWorkChartRequest {
  uint8_t Kind = 0;         // TChartKind
  uint8_t HouseSystem = 0;  // the form's house-system choice (the record's own is not used)
  uint8_t MCMethod = 0;     // TMCMethod; counts for the progressions only
  double TargetJD = 0;      // progression, direction or transit date, or return search start
  int ReturnPlanet = 1;     // 1 Sun .. 10 Pluto
  int ReturnPeriods = 1;    // returns to add, one after another (the form's period count)
  uint8_t DSTType = 0;      // the form's daylight-saving choice
  uint8_t Language = 0;     // of the labels
};

// The number of return periods the form accepts (a byte of the return search).
inline constexpr int kMinReturnPeriods = 1;
inline constexpr int kMaxReturnPeriods = 255;

inline constexpr std::string_view kNoNameWarning =
    "A chart without a name cannot be added to the work list.\r\nGive the record a name first.";

// Why the chart cannot be added, as the warning the form shows, empty when it can:
// - a record without a name (its entry would read ": Natal");
// - a P.day/hour chart whose progressed moment lies outside the program's Julian days;
// - a progression whose MC method is not "Time" with a house system the method cannot move.
std::string CheckWorkChartRequest(const TChartRecord& rec, const TWorkChartRequest& req);

// The chart of one work-list entry: kind, house system, MC method, moments by the kind,
// place, zone and daylight saving, objects 1..17 computed and 1..10, 16, 17 shown, style 1,
// palette 1, orb factor 1, all aspects shown. The label is the trimmed record name, ": " and
// the kind's name, with "-" and the MC method for a progression. For a return the return is
// searched (a failure gives "Cannot add a planetary return chart.\r\n" and the reason) and
// the label names the planet and its year, for the Moon also the month. Error text.
std::string BuildWorkChart(const TChartRecord& rec, const TWorkChartRequest& req,
                           TAstroChart& chart);

// The req.ReturnPeriods (1..255) successive returns of a return request: the first as
// BuildWorkChart finds it from the request's date, each next the first return after the one
// before (so a planet's retrograde passages over its natal place count as returns of their
// own); each chart as BuildWorkChart builds a return. Error text of the first return that
// cannot be found, or of a count outside 1..255, with charts left empty.
std::string BuildReturnCharts(const TChartRecord& rec, const TWorkChartRequest& req,
                              std::vector<TAstroChart>& charts);

// The record of the chart database that stands for a single work-list entry without one
// (the default chart of a first start): its name and place trimmed, its moment, zone,
// coordinates, house system and ayanamsa, its summer time as the DST type of as many hours
// (none, summer time, double summer time), the zone abbreviation of new records.
TChartRecord RecordOfWorkEntry(const TAstroChartStatic& e);

// The rings of the tri-wheel of a record, outer to inner: the transit at targetJD, the
// progression of kind progKind to targetJD (with the MC method) and the natal chart; house
// system 0 and style 0. The group's name is the record's name + ":T+P+N".
struct TTriWheelCharts {
  std::array<TAstroChart, 3> Rings;
  std::string GroupName;
};
TTriWheelCharts BuildTriWheel(const TChartRecord& rec, uint8_t progKind, uint8_t mcMethod,
                              double targetJD, uint8_t dstType, uint8_t language);

}  // namespace kes

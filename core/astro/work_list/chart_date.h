// The dates the main window's date controls move in the work list: the time-step buttons
// and the natal date edit, which reach the same chart for the same date. A single chart
// moves itself; a bi-wheel moves its ring chosen by WhichRotate; wheels of three rings do
// not move. The routines only write the dates: the caller marks the entry for casting and
// casts the list (ApplyChartDate).
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/model/names/time_names.h"
#include "core/model/stored/astro_chart_static.h"

namespace kes {

// The lengths of the time steps, in days, by the step selector's index. A month is a twelfth
// of the year of 365.24299 days.
inline constexpr std::array<double, kTimeStepCount> kTimeStepDays = {
    1.0 / 86400, 10.0 / 86400, 1.0 / 1440,         10.0 / 1440, 15.0 / 1440, 1.0 / 24, 0.25,
    1.0,         10.0,         30.436915833333334, 182.621495,  365.24299,   3652.4299};

// The step of index i in days; 0 for an index outside the table.
double TimeStepDays(int i);

// The dates the date edits accept, as Julian days.
inline constexpr double kFirstChartDateJD = 625673.5;
inline constexpr double kLastChartDateJD = 2816807.5;

// The zone and daylight-saving hours of a place at a moment.
struct TZoneOffset {
  double ZoneHours = 0;
  double DSTHours = 0;
};

// The zone and daylight-saving hours of the place of an entry at the Julian day jd, given in UT
// or (local) on the place's own clock; nothing where the zone of the place is not known or is
// the one the user set for the chart's record, and the entry then keeps the zone and DST hours
// it has. The time-zone tables are read above
// this floor: the program's start plugs the lookup in (PlugEntryZoneLookup); without it every
// entry keeps its zone.
using TEntryZoneLookup = std::optional<TZoneOffset> (*)(const TAstroChartStatic& entry, double jd,
                                                        bool local);
extern TEntryZoneLookup EntryZoneLookup;

// One time step of days (negative: back) on entry i. A progression or direction moves its
// target date, alone and as the ring of a bi-wheel (a progression's moment follows it, a
// direction stays cast at its natal moment); a natal chart, and any other ring chart of a
// bi-wheel, moves its moment, its local moment following on the clock of the new date where
// the place's zone is known (EntryZoneLookup); a transit, a return and an hourly progression
// alone do not move. Returns the entry whose date moved; nothing when none did, or when the
// step would take the date outside the date edits' range.
std::optional<size_t> StepWorkChartDate(size_t i, double days);

// A date entered in the natal date edit (Julian day) for entry i, which reaches the chart a
// step to that date reaches: a progression or direction takes it as its target date; a
// natal or transit chart, and any other ring chart of a bi-wheel, as its local moment, its
// moment in UT by the zone in force at that local time (EntryZoneLookup) or else by its own
// zone and DST hours. Returns the entry whose date was written; nothing for a return or an
// hourly progression alone, wheels of three rings and a date outside the edits' range.
std::optional<size_t> EnterWorkChartDate(size_t i, double localJD);

// The zone and DST hours of a transit or return entry i follow its moment (UT), which came
// from a date or a search and not with its zone (a tri-wheel's transit ring has the natal
// chart's): its local moment is that of the zone at the place on that date. A natal chart
// keeps the zone it was entered with. Returns whether the entry changed (it is then marked
// for casting).
bool SettleZoneOfMoment(size_t i);

// A direction (kinds 4 and 5) is cast at its natal moment: entry i stored with another moment
// gets its natal moment back. Returns whether the entry changed (it is then marked for
// casting).
bool SettleDirectionMoment(size_t i);

}  // namespace kes

// The dates the main window's date controls move in the work list: the time-step buttons
// and the natal date edit. A single chart moves itself; a bi-wheel moves its ring chosen by
// WhichRotate; wheels of three rings do not move. The routines only write the dates: the
// caller marks the entry for casting and casts the list (ApplyChartDate).
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/model/names/time_names.h"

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

// One time step of days (negative: back) on entry i. A natal chart, and any ring chart of a
// bi-wheel, moves its moment and local moment; a progression or direction alone moves its
// target date, and the progressions of kinds 1 to 3 their progressed moment with it; other
// kinds alone do not move. Returns the entry whose date moved; nothing when none did, or when
// the step would take the date outside the date edits' range.
std::optional<size_t> StepWorkChartDate(size_t i, double days);

// A date entered in the natal date edit (local time, Julian day) for entry i. Natal and
// transit charts get it as their local moment and the moment in UT by their zone and DST
// hours; progressions and directions as their target date, with the progressed moment for
// it. Returns the entry whose date was written; nothing for returns, hourly progressions,
// wheels of three rings and a date outside the edits' range.
std::optional<size_t> EnterWorkChartDate(size_t i, double localJD);

}  // namespace kes

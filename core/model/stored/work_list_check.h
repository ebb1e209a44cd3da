// Checks of stored charts read from a file or kept in the work list: every index byte is
// checked before it is used, and a record that cannot be trusted is mended or kept aside,
// never dropped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/model/stored/astro_chart_static.h"

namespace kes {

// The Julian days a stored chart's moment may take.
inline constexpr double kFirstStoredJD = 4420.5;
inline constexpr double kLastStoredJD = 3693369.5;

// True when the record's moment (JD) is a Julian day the program can cast.
bool StaticMomentUsable(const TAstroChartStatic& rec);

// Mends the fields of one record that do not depend on the rest of the list, in place, and
// returns one line (CR LF) per mend naming the entry as #index:
// - switch bytes outside their tables take the value of a new chart;
// - input numbers that are not finite: the orb factor becomes 1, zone, daylight saving and
//   the place 0, the target and natal moments the chart's moment, the local moment is
//   worked out again;
// - calculated values that are not finite, or a house or sign outside 0..12, are cleared;
// - after any of these an ordinary entry is marked for casting (its calculated byte 0);
// - a calculated byte or group flag other than 0 and 1 becomes 1 for a group, else 0.
// A moment that is not usable cannot be mended: it is reported and the entry is kept as it
// is (CalcListChart will not cast it).
std::string RepairStaticChart(TAstroChartStatic& rec, size_t index);

// RepairStaticChart on every entry, then the links between entries:
// - a group entry needs 2..4 rings, each an ordinary entry of the list other than itself;
//   otherwise it becomes an ordinary entry of its own (and is cast); ring bytes beyond the
//   ring count become 0; the ring to rotate must be one of its rings, else 0;
// - an ordinary entry has one ring and ring to rotate 0;
// - a member's group byte must name a group entry that lists it, else it takes the first
//   group that does (or 0).
// Returns the lines of every mend, empty when the list was sound.
std::string ValidateWorkList(TAstroChartStaticA& list);

// The entries a group entry draws as its rings, in ring order. RangeError when group is not
// an index of the list, not a group entry, or one of its rings is not an ordinary entry of
// the list other than itself.
std::vector<size_t> GroupMembers(const TAstroChartStaticA& list, size_t group);

// The group entries that list entry as one of their rings (a sound list has at most one).
std::vector<size_t> GroupsUsing(const TAstroChartStaticA& list, size_t entry);

}  // namespace kes

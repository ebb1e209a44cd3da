// The operations of the Charts Manager and the main window on the work list of stored
// charts (WorkList, with its aspect blocks WorkAspects): adding single charts, bi-wheels
// and tri-wheels, deleting, marking entries for casting and casting them, and the switches
// the main window writes into the current entry. The forms ask the questions and show the
// texts; these routines keep the list consistent.
//
// Entries refer to each other by index in bytes, so the list holds at most kWorkListMax
// entries; every index is checked before it is used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/astro_chart.h"

namespace kes {

inline constexpr size_t kWorkListMax = 256;
// Their aspect blocks have room for all of them from the first on.
static_assert(kWorkListMax <= kAspectBlocksRoom);

struct TWorkListResult {
  bool Changed = false;      // the list changed (entries added, removed, switches written)
  std::string Error;         // a refusal or a failure, for an error box
  std::string Warning;       // for a warning box
  std::string CastMessages;  // what casting the list reported
};

// Appends an ordinary entry with the chart's moment, local moment, place, names, switches,
// on and shown objects and ayanamsa; the aspect kinds switched on (AspOn); the chart
// database key (a key outside 1..65535 cannot be stored: the entry gets 0, no link to the
// chart's notes, and a warning says so); one ring, no group, not calculated. Then the list
// is cast and the entry becomes current (WorkChartListIndex). Refused, with nothing
// changed, when the list is full or the chart's switches or moment cannot be stored.
TWorkListResult AddWorkChart(const TAstroChart& chart, int64_t chartKey);

// Appends the charts in their order as AddWorkChart appends one (all with the same database
// key), casts the list once and makes the last entry current. All or none: refused, with
// nothing changed, when they do not all fit or one of them cannot be stored.
TWorkListResult AddWorkCharts(const std::vector<const TAstroChart*>& charts, int64_t chartKey);

// Appends a bi-wheel entry of entries a (outer ring) and b: group flag 1, two rings,
// calculated 1 (a group entry is never cast), a's moment and objects, the name
// Trim(a) + " + " + Trim(b), orb factor 1, palette 1, all aspects shown; a and b name it as
// their group, and it becomes current. Refused, with nothing changed, unless a and b are two
// different single charts of the list that belong to no group, and the list has room.
TWorkListResult AddBiWheel(size_t a, size_t b);

// Appends the charts of a tri-wheel, in ring order, as three single entries that name the
// group entry after them as their group, then that group entry: three rings, calculated 1,
// named groupName, with the moment of its natal ring (else the first ring) and the objects
// of its first ring. Then the list is cast and the group entry becomes current. Refused,
// with nothing changed, when the four entries do not fit or a chart cannot be stored.
TWorkListResult AddTriWheel(const std::array<const TAstroChart*, 3>& rings,
                            std::string_view groupName, int64_t chartKey);

// Removes entry k and its aspect block; entries after it move down and every reference to
// an entry after k is lowered by one (a reference to k itself is cleared). Refused while a
// group entry draws k as a ring, with the text that names that entry. WorkChartListIndex
// is kept within the list.
TWorkListResult DeleteWorkChart(size_t k);

// The "Delete chart" command: a single chart as DeleteWorkChart; a group entry first, then
// those of its rings that no other group uses (a warning names a ring kept).
TWorkListResult DeleteWorkEntry(size_t k);

// "Recalculate all charts": every single chart is marked for casting.
void MarkAllWorkChartsStale();

// Casts the work list: the error "No chart to recalculate" for an empty list; otherwise the
// messages of CalcChartList as the error. An error-free result tells the caller to save the
// work-list files and redraw.
TWorkListResult RecalcWorkCharts();

// Marks entry n for casting and casts the list, as RecalcWorkCharts; the warning
// "Chart #" + n + " does not exists" for a number outside the list, with nothing changed.
TWorkListResult RecalcWorkChart(int64_t n);

// The house system chosen for entry i (0..13; refused otherwise); a single chart is marked
// for casting.
TWorkListResult SetWorkChartHouseSystem(size_t i, int houseSystem);

// The ayanamsa mode chosen for entry i (0 or 2..22); the user-defined mode 1 is refused with
// the warning "This ayanamsa is not available\r\nin current version.". A single chart is
// marked for casting.
TWorkListResult SetWorkChartAyanamsa(size_t i, int mode);

// The entry whose date the main window's date control moves for entry i: a single chart
// itself, for a bi-wheel its ring named by WhichRotate (the ring the wheel view shows the date
// of); none for wheels of three or more rings, or an index outside the list.
std::optional<size_t> DateEntryOf(size_t i);

// After the date of entry i was changed: its date entry (DateEntryOf) is marked for casting.
// Returns that entry.
std::optional<size_t> MarkWorkChartDateChanged(size_t i);

// "Which chart to rotate" on a bi-wheel entry: the ring the view shows (WhichRotate) toggles
// between 0 and 1 and the entry's ring to rotate follows it, and the moment the date control
// then shows is returned: the
// ring chart's target date, or for natal and transit charts its local moment. Nothing for
// an entry that is not a bi-wheel.
std::optional<double> ToggleRotateRing(size_t i);

// WorkChartListIndex brought within the list (0 for an empty list).
void ClampWorkChartListIndex();

// "Clear chart list": the work list and its aspect blocks become empty, WorkChartListIndex 0.
void ClearWorkList();

}  // namespace kes

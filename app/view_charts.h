// The view's charts of a work entry: the charts a wheel draws, and their preparation for the
// table views that cast them again with the program's switches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Fills charts from work entry index: a single entry itself; a group entry its rings, whose
// indexes are checked first (GroupMembers: each an ordinary entry of the list other than the
// group; one to three rings). Two rings take the group's chart style. RangeError, with
// charts untouched, for an index outside the list or a broken group.
void ViewChartsOfEntry(size_t index, TAstroChartA& charts);

// The aspect set a wheel of the entry draws: BiAspInd for a bi-wheel group (2 between the
// charts), else 0 (within chart 0).
uint8_t AspectSetOf(size_t index);

// The prenatal eclipse of the wheel view, switched on (ShowPrenatEcl): each chart, as its
// work-list entry holds it cast, gets object 71 on and shown at the Sun of the last solar
// eclipse within a year before its moment, with its house and sign (the chart calculation's
// own step, plugged in at start); a chart the step gives no eclipse keeps 71 off. Returns the
// steps' messages.
std::string AddPrenatalEclipses(TAstroChartA& charts);

// The chart of the view whose houses a table view lists (the Moon through the houses): the
// first natal chart, so the natal ring of a transit, progression and natal tri-wheel; the
// first chart when none is natal.
size_t NatalChartIndex(const TAstroChartA& charts);

// Sets one view chart up for a table view: the moment and target date of the entry, the
// rise-and-set switches, the natal chart type's object lists (copied: the user's lists stay
// as they are), chart style and centre (a chart centred elsewhere than on the Earth takes
// its house system; a geocentric one keeps its own), the sidereal reference at the moment,
// the moons of the centre planet, the prenatal eclipse, and Chiron and the four asteroids
// off where libswe cannot give them. screenWidth in pixels.
void PrepareTableChart(TAstroChart& chart, double jd, double targetJD, int screenWidth);

}  // namespace kes

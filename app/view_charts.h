// The view's charts of a work entry: the charts a wheel draws, and their preparation for the
// table views that cast them again with the program's switches.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/chart/astro_chart.h"

namespace kes {

// Fills charts from work entry index: a single entry itself; a group entry its rings, whose
// indexes are checked first (GroupMembers: each an ordinary entry of the list other than the
// group; one to three rings). Two rings take the group's chart style. RangeError, with
// charts untouched, for an index outside the list or a broken group.
void ViewChartsOfEntry(size_t index, TAstroChartA& charts);

// The work entries whose charts the wheel of entry index draws: a single entry itself, a
// group entry its rings in order (checked as ViewChartsOfEntry checks them). RangeError for
// an index outside the list or a broken group.
std::vector<size_t> DrawnEntriesOf(size_t index);

// The entries a house system or zodiac chosen in the tool bar for entry index is written to:
// the entry, and for a group its rings, which are the charts drawn. A broken group gives the
// entry alone.
std::vector<size_t> ChoiceEntriesOf(size_t index);

// The planets the wheel view shows are the natal chart type's visible list of the wheel (the
// Preferences' "Visible planets"): for every object of that list (the chart-type objects) the
// chart takes the list's flag; a chart centred elsewhere than on the Earth leaves out the Sun,
// the Moon, the nodes, the points and the cusps, as the table views do. Other objects (the
// Earth, moons, the prenatal eclipse) keep the chart's own flags. A body of the list that was
// not computed (IsLibraryBody and switched off) is not shown: nothing is drawn at a position
// not computed. Returns those bodies, but Chiron outside the library's range, which is left
// out without a word.
std::vector<int> TakeWheelVisibleList(TAstroChart& chart);

// The message of the bodies left out of the charts' wheel, grids and aspects, each chart's
// bodies (TakeWheelVisibleList's) and why, in the interface language; empty when none is.
QString LeftOutBodiesText(const TAstroChartA& charts, const std::vector<std::vector<int>>& left);

// The objects of the wheel's visible list that work entry index does not compute yet are
// switched on in it, and the entry is marked for casting; an object the library cannot give
// at the entry's moment (Chiron out of its range, the asteroids without their file) stays
// off, so that the entry is not cast again at every build. Returns whether the entry
// changed.
bool SwitchOnVisibleObjects(size_t index);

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

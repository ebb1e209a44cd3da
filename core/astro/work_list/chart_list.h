// Casting the work list: every stored chart at most once, with its aspect grids, kept in
// the list until something marks it stale (its calculated byte 0).
#pragma once

#include <cstddef>
#include <string>

namespace kes {

// True when libswe's main-asteroid file for the year of jd (UT) is where libswe reads.
bool AsteroidFilePresent(double jd);

// Keeps WorkAspects as long as WorkList: missing blocks are added cleared and their
// entries marked for casting; blocks beyond the list are dropped. Returns a line saying
// what was done, empty when the lengths agreed.
std::string AlignWorkAspects();

// Casts entry i of WorkList when it is marked stale and keeps the result, with its aspect
// grids in WorkAspects[i] (the active orb table times KOrb):
// - its CalcFlags becomes 1 (elements and modes only);
// - Chiron is switched off (on and shown) outside the range the library reports for it
//   (ChironInRange, library_positions.h), and Chiron and the four asteroids (on only) when
//   the asteroid file of its year is not in the library's folder; they stay off afterwards;
// - StaticToChart, CalcChart, ChartToStatic, CalcAspects; the entry is then marked
//   calculated, whatever CalcChart reported.
// Group entries are never cast. The entry's own fields are mended first (RepairStaticChart);
// one whose moment is not usable stays stale. Returns the messages (of the cast, of the
// mends), "Invalid chart index #" and the number for an index outside the list.
std::string CalcListChart(size_t i);

// CalcListChart for every entry in order, the messages joined.
std::string CalcChartList();

}  // namespace kes

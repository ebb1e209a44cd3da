// The moment that a progression assigns to a target date.
#pragma once

#include <cstdint>

namespace kes {

// Julian day of the progressed moment for a chart kind (TChartKind), a target date and the
// natal moment (Julian days), with D = target - natal days: kinds 1 and 5 a day for a year
// (natal + D / 365.242199074074), kind 2 a day for a sidereal month (natal + D / 27.321582),
// kind 3 a sidereal month for a year (natal + D / 365.242199074074 x 27.321582), kind 8 a day
// for an hour (natal + 24 D); any other kind the natal moment. Stored progressed moments were
// made with exactly these constants.
double ProgressedJD(uint8_t kind, double target, double natal);

}  // namespace kes

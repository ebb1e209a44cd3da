// The program's own planet theory (ephemeris mode 0): Kepler orbits from the mean elements,
// with the periodic corrections of Jupiter to Pluto.
#pragma once

#include "core/model/chart/astro_chart.h"
#include "formulas/kepler_orbit.h"

namespace kes {

// Heliocentric rectangular ecliptic coordinates of date: position in AU, velocity in AU per
// day (the shared Kepler orbit's state).
using formulas::TOrbitState;

// The Kepler orbit of object obj (rows of GetOrbitElements) at T, Julian centuries from 1900
// January 0.5, without the periodic corrections.
TOrbitState KeplerOrbit(int obj, double T);

// Fills objects 0, 1, 3..15 (those switched on), 33..40 (when Uranian is set and switched
// on), 69 and 70 (when switched on) from the chart's T, Centre and AyanOffset; speeds in
// radians per day. The Sun (object 1) is always computed: its orbit gives the Earth.
// Leaves the rectangular coordinates, centred on the chart's centre, in HelioX/Y/Z.
// RangeError for a Centre above 40.
void CalcOwnPositions(TAstroChart& chart);

}  // namespace kes

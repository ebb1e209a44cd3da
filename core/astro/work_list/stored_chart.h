// Between a stored chart (TAstroChartStatic) and the chart record the calculation works on.
// One table of fields (stored_chart.cpp) drives the three conversions: a new field is one row.
#pragma once

#include "core/model/chart/astro_chart.h"
#include "core/model/stored/astro_chart_static.h"

namespace kes {

// Fills chart from a stored record: first the defaults of a new chart (SetDefaultChart,
// language 0), then the record's moment, place, names, switches, on and shown objects,
// positions, cusps, angles and element counts. PrenatalEclipse, Uranian, TrueNode and
// NightFortune keep the defaults. The ayanamsa record takes the stored Mode, and for the
// user-defined mode 1 its reference epoch and offset as well. stored may be a part of the
// work list that chart's owner changes meanwhile: the record is copied first.
void StaticToChart(const TAstroChartStatic& stored, TAstroChart& chart);

// Writes what a calculation computed into the record: positions, rising and setting, houses,
// signs, cusps, angles, the switches PrenatalEclipse to ElementScheme, the element counts,
// ChartStyle, Palette, OrbScale and AspectFilter. The moment, place, names, on and shown
// objects and the house system stay as stored.
void ChartToStatic(const TAstroChart& chart, TAstroChartStatic& stored);

// Writes the inputs of a chart that the Charts Manager stores in a new entry: the moment, the
// local moment (JD + (ZoneHours + DSTHours) / 24), target and natal moments, zone, daylight
// saving, place, names, switches, on and shown objects and the ayanamsa record. The list
// fields (group flag, rings, calculated byte) are left as they are.
void ChartInputsToStatic(const TAstroChart& chart, TAstroChartStatic& stored);

}  // namespace kes

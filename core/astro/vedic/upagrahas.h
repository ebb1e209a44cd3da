// The upagrahas of a Vedic chart, objects 33..43: five points from the Sun's longitude and
// six from the eight parts of the birth's day or night.
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

// The Vedic day around a moment, from the Sun's disc-centre or upper-limb risings and
// settings of the chart (its modifier, rise_set.h). Julian days UT, kNoRiseSet where not
// found.
struct TVedicDay {
  double LastRise = 0;  // the last rising before the moment
  double LastSet = 0;   // the last setting before the moment
  double NextRise = 0;  // the first rising after it
  double NextSet = 0;   // the first setting after it
  bool ByDay = false;   // the last rising came after the last setting
  bool Found = false;   // the events that bound the day or night, and the last rising, exist
  std::string Message;  // an unusable moment or place, or the library's failure
};

// The Vedic day of the chart's moment JD at its place.
TVedicDay FindVedicDay(const TAstroChart& chart);

// Objects 33..37 from the Sun's longitude (Dhuma, Vyatipata, Parivesha, Chapa, Upaketu), then
// CalcTimeUpagrahas. Returns the messages.
std::string CalcUpagrahas(TAstroChart& chart);

// Objects 38..43 (Gulika, Yamaghantaka, Ardhaprahara, Kala, Mrityu, Mandi): the sidereal
// Ascendant at the start (Gulika) or the middle of the part of the day or night that each
// one's lord rules. By day the day from the last rising to the next setting, by night the
// night from the last setting to the next rising, is cut into eight parts, whose lords follow
// the weekday of the rising that began the Vedic day. Where the Sun does not rise or set
// (polar day or night) objects 38..43 stay as they were and a message says so.
//
// The Sun's PrevSetJD receives its setting on the local civil day before the chart's (the
// first after that day's start), so that with RiseJD and SetJD, which the rising-and-setting
// step gives every Vedic chart for its own civil day (rise_set.h), it describes the evening
// before, the day and its evening. The day or night the points are made from stays inside
// this routine (FindVedicDay): it need not be the civil day.
std::string CalcTimeUpagrahas(TAstroChart& chart);

}  // namespace kes

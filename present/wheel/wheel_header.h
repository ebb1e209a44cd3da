// The texts in the corners of a wheel's square: the names, moments and places of its charts
// at the top, the settings the wheel was computed with at the bottom left. The right-hand
// lines follow the outline of the circle, so they never run into the wheel; a block written
// from the left edge that would reach the circle on a small wheel is written smaller, down
// to 6 points.
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"
#include "present/wheel/wheel_context.h"

namespace kes {

// The classic and the style-1 wheels. compact (colour set one): "Arial" 9 and no moment or
// place lines.
void DrawWheelHeader(WheelContext& ctx, const TRect& square, const TAstroChartA& charts,
                     bool compact);
// The three-ring wheel: a block of name, moment and place for each of charts 0..2.
void DrawMultiHeader(WheelContext& ctx, const TRect& square, const TAstroChartA& charts);

// "Jan 01, 2000 12:00 (+01:00 +00:00)": the local moment, then the zone and daylight-saving
// hours.
std::string LocalTimeLine(const TAstroChart& chart);
// The place's name, latitude and longitude: "Berlin 52N31 13E24".
std::string PlaceLine(const TAstroChart& chart);

// The x where the circle inscribed in square is crossed at depth a below its top: a text that
// starts there stays right of the circle. a is taken within 0..2r, so that a large font on a
// small square never asks for the root of a negative number.
int HugX(const TRect& square, int a);

}  // namespace kes

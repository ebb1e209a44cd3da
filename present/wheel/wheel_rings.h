// The rings of the classic wheel, inside the circles the painter has drawn: the house rings,
// the zodiac ring and the planet rings of one or two charts. Each routine is called once per
// layer (fills, lines, texts). Besides drawing they leave the aspect-line anchor of every
// object a planet ring drew (WheelContext::ScreenPos) and, in each chart, the rectangle of
// every label drawn (LabelRect).
//
// With n charts, k = n - 1, or n - 2 when n > 1 and FCHOnly is on: rings 0..k are the house
// rings of charts 0..k, ring k + 1 the zodiac, rings k + 2 .. k + n + 1 the planet rings of
// charts 0..n-1, and the anchors lie on circle k + n + 2.
#pragma once

#include "core/model/chart/astro_chart.h"
#include "present/wheel/wheel_context.h"

namespace kes {

// The index of the last house ring.
int LastHouseRing(const WheelContext& ctx);

void DrawHouses(WheelContext& ctx, TAstroChartA& charts, TWheelLayer layer);
void DrawZodiacRing(WheelContext& ctx, const TAstroChartA& charts, TWheelLayer layer);
// Hides the centre object of every chart (ObjShown[Centre] = false, kept in the chart) in the
// lines layer, before anything else of the ring is drawn.
void DrawPlanetRing(WheelContext& ctx, TAstroChartA& charts, TWheelLayer layer);

// The house number text of house 1..12 by HouseNumStyle.
QString HouseNumberText(int house, uint16_t houseNumStyle);

// True for the equal, whole-sign and natural house systems, whose cusps carry no degrees.
bool IsEqualHouseSystem(uint8_t houseSystem);

// Hides the chart's centre object for good: it is never drawn or listed afterwards.
void HideCentreObject(TAstroChart& chart);

}  // namespace kes

#include "core/astro/chart/chart_placement.h"

#include <cmath>
#include <string>

#include "core/astro/chart/chart_points.h"
#include "core/astro/math/house_sign_math.h"
#include "core/astro/math/zodiac.h"
#include "core/model/chart/objects.h"
#include "core/model/names/sign_tables.h"

namespace kes {
namespace {

// Sets a value that is not a number to 0; counts it.
void MakeFinite(double& value, int& replaced) {
  if (!std::isfinite(value)) {
    value = 0;
    ++replaced;
  }
}

std::string NotNumbersMessage(int replaced) {
  if (replaced == 0) return {};
  return "PlaceChartPoints(): " + std::to_string(replaced) +
         " values were not numbers and were set to 0\r\n";
}

void PlaceObject(TAstroChart& chart, int i) {
  const double lon = chart.ObjLon[i];
  // WhatHouseIn reads 0 as no position; a point of the place at 0 Aries has one, and 360 is
  // the same longitude.
  const double housed = lon == 0 && !HasNoPosition(chart, i, lon) ? 360.0 : lon;
  chart.ObjHouse[i] = static_cast<uint8_t>(WhatHouseIn(chart.Cusps, housed));
  chart.ObjSign[i] = SignOf(lon);
  chart.ObjDegInSign[i] = DegInSign(lon);
}

int MakeChartFinite(TAstroChart& chart) {
  int replaced = 0;
  for (int i = 0; i < kObjectCount; ++i) {
    MakeFinite(chart.ObjLon[i], replaced);
    MakeFinite(chart.ObjLat[i], replaced);
    MakeFinite(chart.ObjSpeed[i], replaced);
  }
  for (int h = 1; h <= 12; ++h) MakeFinite(chart.Cusps[h], replaced);
  for (double* v :
       {&chart.Asc, &chart.MC, &chart.ARMC, &chart.Obliquity, &chart.T, &chart.AyanOffset}) {
    MakeFinite(*v, replaced);
  }
  return replaced;
}

}  // namespace

std::string PlaceChartPoints(TAstroChart& chart) {
  const std::string messages = NotNumbersMessage(MakeChartFinite(chart));
  for (int h = 1; h <= 12; ++h) chart.ObjLon[CuspObject(h)] = chart.Cusps[h];
  for (int i = 0; i < kObjectCount; ++i) PlaceObject(chart, i);
  for (int h = 1; h <= 12; ++h) {
    const uint8_t ruler = SignRuler(SignOf(chart.Cusps[h]));
    chart.HouseRuler[h] = ruler;
    chart.RulerHouse[h] = chart.ObjHouse[ruler];
  }
  return messages;
}

std::string PlaceObjects(TAstroChart& chart, int first, int last) {
  int replaced = 0;
  for (int i = first; i <= last; ++i) {
    MakeFinite(chart.ObjLon.at(static_cast<size_t>(i)), replaced);
    PlaceObject(chart, i);
  }
  return NotNumbersMessage(replaced);
}

}  // namespace kes

#include "core/astro/chart/element_balance.h"

#include <array>
#include <string>

#include "core/astro/math/zodiac.h"
#include "core/model/base/const_table.h"
#include "core/model/base/errors.h"
#include "core/model/chart/objects.h"
#include "core/model/names/sign_tables.h"

namespace kes {
namespace {

// The points that are counted: Sun..Pluto, Ascendant, Midheaven.
constexpr std::array<uint8_t, 12> kCountedObjects = {obSun,     obMoon,    obMercury, obVenus,
                                                     obMars,    obJupiter, obSaturn,  obUranus,
                                                     obNeptune, obPluto,   obAsc,     obMC};

using TSchemeWeights = std::array<double, kElementWeightCount>;

constexpr TSchemeWeights MakeScheme(double sun, double moon, double inner, double outer, double asc,
                                    double mc) {
  TSchemeWeights w{};
  w[obSun] = sun;
  w[obMoon] = moon;
  for (int i = obMercury; i <= obSaturn; ++i) w[i] = inner;
  for (int i = obUranus; i <= obPluto; ++i) w[i] = outer;
  w[obAsc] = asc;
  w[obMC] = mc;
  return w;
}

// Schemes 1 and 2 as items 0 and 1.
constexpr auto kSchemes = MakeConstTable<TSchemeWeights>(
    "ElementSchemes", std::to_array<TSchemeWeights>(
                          {MakeScheme(2, 3, 1, 0.5, 1.5, 0), MakeScheme(1, 1, 1, 1, 0, 0)}));

void Count(TAstroChart& chart, std::span<const double> weights, bool split) {
  // Signs first: a longitude that is not a number stops the count before the old one is lost.
  std::array<uint8_t, kCountedObjects.size()> signs{};
  for (size_t k = 0; k < kCountedObjects.size(); ++k) {
    signs[k] = SignOf(chart.ObjLon[kCountedObjects[k]]);
  }

  chart.ElementSums.fill(0);
  for (auto& members : chart.ElementMembers) members.reset();
  for (size_t k = 0; k < kCountedObjects.size(); ++k) {
    const uint8_t obj = kCountedObjects[k];
    const uint8_t sign = signs[k];
    const double w = weights[obj];
    if (split && DegInSign(chart.ObjLon[obj]) > 29) {
      AddElementWeight(obj, sign, chart, w / 2);
      AddElementWeight(obj, NextSign(sign), chart, w / 2);
    } else {
      AddElementWeight(obj, sign, chart, w);
    }
    AddElementWeight(obj, sign, chart, -1);
  }
}

// Index of the category of sign among the categories first..last of SignCategories.
int CategoryOf(uint8_t sign, int first, int last) {
  for (int c = first; c <= last; ++c) {
    if (SignCategories[c].Contains(sign)) return c;
  }
  throw RangeError("AddElementWeight: sign " + std::to_string(sign) + " is outside 1..12");
}

}  // namespace

void AddElementWeight(uint8_t obj, uint8_t sign, TAstroChart& chart, double weight) {
  if (weight >= 0) {
    const int element = CategoryOf(sign, scFire, scWater);
    chart.ElementSums[element] += weight;
    chart.ElementMembers[element].set(obj);
  } else {
    chart.ElementSums[CategoryOf(sign, scCardinal, scMutable)] += 1;
  }
}

void CalcElements(TAstroChart& chart, uint8_t scheme) {
  if (scheme < esWeighted) {
    throw RangeError("CalcElements: scheme " + std::to_string(scheme) + " is not built in");
  }
  Count(chart, kSchemes[scheme - 1], scheme == esWeighted);
}

void CalcElementsWeighted(TAstroChart& chart, std::span<const double> weights, bool split) {
  if (weights.size() < static_cast<size_t>(kElementWeightCount)) {
    throw RangeError("CalcElementsWeighted: " + std::to_string(weights.size()) +
                     " weights, 31 needed");
  }
  Count(chart, weights, split);
}

}  // namespace kes

#include "core/astro/houses/houses.h"

#include <array>
#include <cmath>

#include "core/astro/houses/house_polar.h"
#include "core/astro/houses/house_systems.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/text/number_text.h"

namespace kes {
namespace {

using THousesRoutine = void (*)(const THouseInput&, TCusps&);

// Indexed by THouseSystem.
constexpr std::array<THousesRoutine, kHouseSystemCount> kSystems = {
    HousesPlacidus,      HousesKoch,     HousesAlcabitius,  HousesCampanus, HousesMeridian,
    HousesRegiomontanus, HousesPorphyry, HousesNeoPorphyry, HousesMorinus,  HousesTopocentric,
    HousesEqualAsc,      HousesEqualMC,  HousesWholeSign,   HousesNatural,
};

bool AllFinite(const TCusps& cusps) {
  for (int i = 1; i <= 12; ++i) {
    if (!std::isfinite(cusps[i])) return false;
  }
  return true;
}

// Empty when the input can give cusps, else the reason.
std::string CheckInput(const THouseInput& in) {
  if (!(std::fabs(in.GeoLat) <= 90)) {
    return "CalcHouses(): latitude " + FloatToStrDot(in.GeoLat) +
           " is outside -90..90; no house cusps\r\n";
  }
  if (!std::isfinite(in.ARMC) || !std::isfinite(in.Obliquity) || !std::isfinite(in.AyanOffset) ||
      !std::isfinite(in.Asc) || !std::isfinite(in.MC)) {
    return "CalcHouses(): sidereal time, obliquity, sidereal offset, Ascendant or Midheaven "
           "is not a number; no house cusps\r\n";
  }
  return {};
}

void StoreCusps(TAstroChart& chart, const TCusps& cusps) {
  for (int i = 1; i <= 12; ++i) {
    chart.Cusps[i] = cusps[i];
    chart.ObjLon[CuspObject(i)] = cusps[i];
  }
}

}  // namespace

std::string CalcHouses(TAstroChart& chart) {
  const THouseInput in{chart.ARMC,       chart.Obliquity, chart.GeoLat,
                       chart.AyanOffset, chart.Asc,       chart.MC};
  TCusps cusps{};
  std::string messages = CheckInput(in);
  if (!messages.empty()) {
    StoreCusps(chart, cusps);
    return messages;
  }

  int system = chart.HouseSystem;
  if (system >= kHouseSystemCount) {
    messages += "CalcHouses(): house system " + std::to_string(system) + " is outside 0.." +
                std::to_string(kHouseSystemCount - 1) + "; Equal (Asc) used\r\n";
    system = hsEqualAsc;
  } else if (HasPolarRule(system) && BeyondPolarLimit(in.GeoLat, in.Obliquity)) {
    // Said once per chart: the chart keeps Equal (Asc) from now on.
    messages += PolarFallbackMessage("CalcHouses", system, in.GeoLat);
    chart.HouseSystem = system = hsEqualAsc;
  }

  kSystems[system](in, cusps);
  if (!AllFinite(cusps)) {
    // An arccosine or arcsine beyond its domain that the polar test did not foresee.
    messages += "CalcHouses(): " + std::string(HouseSystemNames.Name(system, lngEnglish)) +
                " has no cusps at latitude " + FloatToStrDot(in.GeoLat) + "; Equal (Asc) used\r\n";
    chart.HouseSystem = hsEqualAsc;
    HousesEqualAsc(in, cusps);
  }
  StoreCusps(chart, cusps);
  return messages;
}

}  // namespace kes

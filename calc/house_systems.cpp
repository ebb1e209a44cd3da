#include "house_systems.h"

#include <array>
#include <cmath>

#include "numeron.h"
#include "small_math.h"

namespace numeron {
namespace {

namespace F = kes::formulas;

using THousesRoutine = void (*)(const THouseInput&, TCusps&);

template <void (*Routine)(const F::THouseInput&, TCusps&)>
void Run(const THouseInput& in, TCusps& cusps) {
  Routine(in, cusps);
}

// Indexed by the house-system number.
constexpr std::array<THousesRoutine, 15> kSystems = {
    Run<F::HousesPlacidus>,   Run<F::HousesKoch>,     Run<F::HousesEqualAsc>,
    Run<F::HousesCampanus>,   Run<F::HousesMeridian>, Run<F::HousesRegiomontanus>,
    Run<F::HousesPorphyry>,   Run<F::HousesMorinus>,  Run<F::HousesTopocentric>,
    Run<F::HousesAlcabitius>, Run<F::HousesEqualMC>,  Run<F::HousesNeoPorphyry>,
    Run<F::HousesWholeSign>,  Run<F::HousesNatural>,  HousesOnSignCusp};

// Systems whose semi-arcs of points that never rise or set have no cusps.
bool HasPolarLimit(int32_t system) {
  return system == numHousePlacidus || system == numHouseKoch;
}

bool AllFinite(const TCusps& cusps) {
  for (int i = 1; i <= 12; ++i) {
    if (!std::isfinite(cusps[i])) return false;
  }
  return true;
}

}  // namespace

void HousesOnSignCusp(const THouseInput& in, TCusps& cusps) {
  for (int i = 1; i <= 12; ++i) {
    cusps[i] = Reduce360(30.0 * (i + static_cast<double>(in.StartSign) - 2));
  }
}

uint8_t CalcHouseCusps(int32_t system, const THouseInput& in, TCusps& cusps) {
  uint8_t status = 0;
  if (system < 0 || system >= static_cast<int32_t>(kSystems.size())) {
    status |= numHousesUnknownSystem;
    system = numHousePlacidus;
  }
  if (HasPolarLimit(system) && F::BeyondPolarLimit(in.GeoLat, in.Obliquity)) {
    F::HousesEqualAsc(in, cusps);
    return status | numHousesPolarFallback;
  }
  kSystems[static_cast<size_t>(system)](in, cusps);
  if (!AllFinite(cusps)) {
    // An arccosine beyond its domain right at the limit that the test above did not foresee.
    F::HousesEqualAsc(in, cusps);
    status |= numHousesPolarFallback;
  }
  return status;
}

}  // namespace numeron

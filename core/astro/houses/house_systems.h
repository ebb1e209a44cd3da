// The fourteen house systems of the program: the shared formulas, named in kesper's namespace.
// CalcHouses (houses.h) picks one for a chart; each can also serve on its own as the
// reference for other house code.
#pragma once

#include "formulas/house_systems.h"

namespace kes {

using formulas::TCusps;
using formulas::THouseInput;

using formulas::HousesAlcabitius;
using formulas::HousesCampanus;
using formulas::HousesEqualAsc;
using formulas::HousesEqualMC;
using formulas::HousesKoch;
using formulas::HousesMeridian;
using formulas::HousesMorinus;
using formulas::HousesNatural;
using formulas::HousesNeoPorphyry;
using formulas::HousesPlacidus;
using formulas::HousesPorphyry;
using formulas::HousesRegiomontanus;
using formulas::HousesTopocentric;
using formulas::HousesWholeSign;

}  // namespace kes

// The first start on a base folder, and the chart the program starts with while it has no
// Charts Manager to make one.
#pragma once

#include <string>

#include "core/astro/work_list/work_list.h"

namespace kes {

// A first start: neither the program ini nor a work-list file exists yet (the folders are
// fixed).
bool IsFirstStart();

// What a base folder lacks only because the program never made it there, and the start
// would otherwise report as missing (at every start, before the settings are read): the
// default orb set (every orb the default, kDefaultOrbSetName) when it is not there, and the empty
// work list as its two files when neither is there. Error text, empty on success.
std::string PrepareFirstStart();

// Adds a default chart (the program's clock, the default place of the language) to an empty
// work list and casts it; nothing for a list that holds charts.
TWorkListResult AddDefaultWorkChart();

}  // namespace kes

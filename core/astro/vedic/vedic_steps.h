// The Vedic steps of the chart calculation: upagrahas, divisions and the Vedic tables.
#pragma once

namespace kes {

// Plugs CalcUpagrahas, CalcVarga and CalcVedicTables into the chart calculation
// (chart_steps.h).
void PlugVedicSteps();

}  // namespace kes

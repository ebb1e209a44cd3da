#include "core/astro/vedic_steps.h"

#include "core/astro/chart_steps.h"
#include "core/astro/upagrahas.h"
#include "core/astro/vedic_division.h"
#include "core/astro/vedic_tables.h"

namespace kes {

void PlugVedicSteps() {
  ChartSteps.Upagrahas = CalcUpagrahas;
  ChartSteps.Division = CalcVarga;
  ChartSteps.VedicTables = CalcVedicTables;
}

}  // namespace kes

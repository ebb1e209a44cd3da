#include "core/astro/vedic/vedic_steps.h"

#include "core/astro/chart/chart_steps.h"
#include "core/astro/vedic/upagrahas.h"
#include "core/astro/vedic/vedic_division.h"
#include "core/astro/vedic/vedic_tables.h"

namespace kes {

void PlugVedicSteps() {
  ChartSteps.Upagrahas = CalcUpagrahas;
  ChartSteps.Division = CalcVarga;
  ChartSteps.VedicTables = CalcVedicTables;
}

}  // namespace kes

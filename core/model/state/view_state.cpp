#include "core/model/state/view_state.h"

namespace kes {

TAstroChart CurrentChart;
TAstroChartA ViewCharts;
TAstroChartAA GEChartRows;
uint8_t ActRep = 0;
uint8_t Palette = 0;

}  // namespace kes

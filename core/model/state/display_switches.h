// Program-wide display and interface switches kept beside the preferences record; each is
// named by its key in the program ini. False or zero until the preferences load.
#pragma once

#include <cstdint>

namespace kes {

// Wheel and grids.
extern bool FCHOnly;
extern uint8_t BiAspInd;  // aspect set of a two-chart wheel: 0 inner, 1 outer, 2 between
extern bool ShowPrenatEcl;
extern bool ShowSatel;
extern bool ShowSeconds;
extern bool ShowZeroValues;
extern bool HideChartLegend;
extern bool WheelMonochrome;
extern uint16_t WheelPrintOptions;  // bits: 1 wheel, 2 positions table, 4 aspects table

// Messages and interface.
extern bool ShowFileSaved;
extern bool ShowRecalcMsg;
extern bool Agreement;  // the disclaimer of the free data feed has been accepted
extern bool ShowPass;
extern bool RTFToolbar;

// Bounds (pixels) and transparency of the floating event wheel.
extern int32_t WFormLeft;
extern int32_t WFormTop;
extern int32_t WFormWidth;
extern int32_t WFormHeight;
extern int32_t WFormAlpha;

}  // namespace kes

#include "core/model/state/display_switches.h"

namespace kes {

bool FCHOnly = false;
uint8_t BiAspInd = 0;
bool ShowPrenatEcl = false;
bool ShowSatel = false;
bool ShowSeconds = false;
bool ShowZeroValues = false;
bool HideChartLegend = false;
bool WheelMonochrome = false;
uint16_t WheelPrintOptions = 0;

bool ShowFileSaved = false;
bool ShowRecalcMsg = false;
bool Agreement = false;
bool ShowPass = false;
bool RTFToolbar = false;

int32_t WFormLeft = 0;
int32_t WFormTop = 0;
int32_t WFormWidth = 0;
int32_t WFormHeight = 0;
int32_t WFormAlpha = 0;

}  // namespace kes

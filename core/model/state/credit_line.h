// The credit line the wheel writes in its lower-left corner, and where the last screen wheel
// wrote it: a click there opens the program's web page.
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"

namespace kes {

extern std::string CreditLine;
// The page the credit line links to; only an https address.
extern std::string CreditUrl;
// The credit line's rectangle on the last screen wheel; all 0 until one is drawn. Printing
// leaves it alone.
extern TRect CreditRect;

}  // namespace kes

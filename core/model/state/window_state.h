// Program-wide window settings kept beside the preferences record: the main window's
// bounds, the truncation of saved pictures, the animation delay, the Bradley window's
// position and the user's window metrics. Zero until the preferences load.
#pragma once

#include <cstdint>

#include "core/model/chart/astro_chart.h"

namespace kes {

extern TRect FormRect;  // the main window, pixels

// Saved pictures cut to a size, and from which sides.
extern bool TruncLft;
extern bool TruncRgt;
extern bool TruncTop;
extern bool TruncBot;
extern int32_t TruncXSize;  // pixels
extern int32_t TruncYSize;

extern uint8_t AniDelay;  // animation step delay

extern int32_t BradWinLeft;  // pixels
extern int32_t BradWinTop;

// The user's window metrics in pixels (ReadWindowMetrics). The divisor turns the original
// platform's metric units into pixels; here the metrics are pixels already and it is 1.
extern int32_t MetricsDivisor;
extern int32_t CaptionHeight;
extern int32_t MenuHeight;
extern int32_t ScrollWidth;

}  // namespace kes

#include "core/model/state/window_state.h"

namespace kes {

TRect FormRect;
bool TruncLft = false;
bool TruncRgt = false;
bool TruncTop = false;
bool TruncBot = false;
int32_t TruncXSize = 0;
int32_t TruncYSize = 0;
uint8_t AniDelay = 0;
int32_t BradWinLeft = 0;
int32_t BradWinTop = 0;
int32_t MetricsDivisor = 0;
int32_t CaptionHeight = 0;
int32_t MenuHeight = 0;
int32_t ScrollWidth = 0;

}  // namespace kes

#include "core/model/state/trading_state.h"

namespace kes {

TGCI GCI;
TInstrument LiveInstrument;
bool KSSrvOn = false;
bool GCISrvOn = false;
uint8_t FinDataFmt = 0;
TTradingPlatform TradingPlatform;
int32_t NumCdl = 0;
int32_t IntIndex = 0;

}  // namespace kes

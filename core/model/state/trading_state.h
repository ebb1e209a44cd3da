// Program-wide settings of the financial side kept beside the preferences record: the dealer
// login, the server switches, the price chart's settings and the two values of section
// "Trade". Zero or empty until the preferences load.
#pragma once

#include <cstdint>

#include "core/model/settings/instrument.h"
#include "core/model/settings/server.h"
#include "core/model/settings/trading_platform.h"

namespace kes {

// The dealer login (keys GCIURL, GCILogin, GCIPass). The password is a secret: it lives in
// the credential store and the settings files hold a placeholder.
extern TGCI GCI;

// The instrument the live bar's instrument combo names (its text), apart from the graphic
// ephemeris' overlay instrument.
extern TInstrument LiveInstrument;

extern bool KSSrvOn;   // the price server is used
extern bool GCISrvOn;  // the dealer's interface is used
extern uint8_t FinDataFmt;

// Section "TradingPlatform"; the price chart works on this record.
extern TTradingPlatform TradingPlatform;

// Section "Trade".
extern int32_t NumCdl;
extern int32_t IntIndex;

}  // namespace kes

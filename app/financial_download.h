// The rules of the financial view's download command that need no window.
#pragma once

#include "core/model/settings/instrument.h"
#include "finance/price_chart/quote_download.h"

namespace kes {

// Whether the program's own quote server ("Kesper") is configured for the instrument's
// download: with the switch KSSrvOn on, or with the addresses that download asks set (a
// plain ticker: the daily quote history server; a numbered instrument: the bar export
// server and the price server). Instruments of other kinds do not use it: true.
bool KesperServerConfigured(const TInstrument& instrument, const TQuoteHosts& hosts, bool srvOn);

}  // namespace kes

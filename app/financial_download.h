// The rules of the financial view's download command that need no window.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/model/settings/instrument.h"
#include "finance/price_chart/quote_download.h"

namespace kes {

// Whether the program's own quote server ("Kesper") is configured for the instrument's
// download: with the switch KSSrvOn on, or with the addresses that download asks set (a
// plain ticker: the daily quote history server; a numbered instrument: the bar export
// server and the price server). Instruments of other kinds do not use it: true.
bool KesperServerConfigured(const TInstrument& instrument, const TQuoteHosts& hosts, bool srvOn);
// The fields of the Network page (object names, in the page's order) whose addresses the
// instrument's download needs and that are not set; none when the server is configured.
QStringList MissingServerFields(const TInstrument& instrument, const TQuoteHosts& hosts,
                                bool srvOn);

// The data sources (FinDataSource) besides the program's own quote files (0) and the
// terminal's history (kTerminalDataSource).
inline constexpr uint8_t kMetaStockDataSource = 1;
inline constexpr uint8_t kDealerDataSource = 2;

// Why the download command has nothing to download with the data source, in the user's
// words; empty for the program's own quote files, which it downloads.
QString NothingToDownload(uint8_t source);

}  // namespace kes

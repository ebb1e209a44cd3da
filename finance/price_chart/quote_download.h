// Downloads that create or extend quote files: the daily history of a ticker (kind-1 layout)
// and the numbered bar export (the program's own layout), merged into the existing file and
// completed with the current day's bar from the price server.
//
// The hosts are settings ("http://host[:port]"); an empty one means the service is not
// configured. A reply counts only with an HTTP status of 200 and a body in the expected
// layout; otherwise the quote file stays as it was. One download runs at a time: a second
// call while one runs returns an error text at once (the message loop runs inside them).
#pragma once

#include <string>
#include <string_view>

#include "core/model/settings/instrument.h"
#include "finance/price_chart/quote_file.h"
#include "platform/net/transfer.h"

namespace kes {

struct TQuoteHosts {
  std::string dailyHistory;  // serves "/table.csv"
  std::string barExport;     // serves "/exp/exp.php"
  std::string priceServer;   // the full address of the price server's script
};

// The hosts of the settings (QuoteHistoryHost, BarExportHost, PrcServerName).
TQuoteHosts QuoteHostsFromSettings();

struct TDownloadContext {
  TQuoteHosts hosts;
  TProgressText progress;      // status texts
  TTransferProgress transfer;  // bytes while a reply arrives; false cancels
};

// The daily history of code into folder's "<code>_1440.csv". Error text, empty on success.
std::string DownloadDailyHistory(const TDownloadContext& ctx, const std::string& code,
                                 const std::string& folder);

// The same for all years into "<code>_1D.csv" ("Cannot download data for " + file).
std::string DownloadDailyHistory1D(const TDownloadContext& ctx, const std::string& code,
                                   const std::string& folder);

// Error text for an export reply ("ERROR", "SORRY", empty), empty when it is usable.
std::string CheckDukasReply(std::string_view reply);

// The instrument's bars from the export, from startJD (Julian day UT; time frames of 1, 5
// and 10 minutes) or now, appended to its quote file in folder. Error text, empty on success.
std::string AppendDukasData(const TDownloadContext& ctx, const TInstrument& instrument,
                            const std::string& folder, double startJD);

// True while a download runs.
bool DownloadBusy();

}  // namespace kes

#include "finance/trading/dealer_download.h"

#include <stdexcept>

#include "core/model/settings/file_names.h"
#include "core/store/atomic_file.h"
#include "finance/price_chart/quote_file.h"

namespace kes {
namespace {

constexpr uint8_t kOwnQuoteLayout = 3;

void AddError(std::string& errors, const std::string& error) {
  if (error.empty()) return;
  if (!errors.empty()) errors += "\r\n";
  errors += error;
}

}  // namespace

std::string GetGCIData(const TDealerLink& link, TGCI& gci, const TInstrument& instrument,
                       TPriceBarA& bars, bool online, const std::string& quoteDir,
                       const TDealerProgress& progress) {
  const auto show = [&](const std::string& text) {
    if (progress) progress(text);
  };
  const std::string& code = instrument.Code;
  const std::string warning = DealerAddressWarning(gci.URL);
  show(warning.empty() ? "Opening GCI session" : "Opening GCI session. " + warning);
  if (std::string err = GCIOpenSession(link, gci); !err.empty()) {
    show(err);
    return err;
  }
  std::string errors;
  bool keepFile = false;  // the candles could not be read: the quote file stays
  {
    TGCISessionGuard session(link, gci);
    show("GCI session opened");
    show("Requesting " + code + " data");
    std::string body;
    const std::string path = "chart/candles?instrmt_id=" + std::to_string(instrument.DukasNum) +
                             "&interval_id=" + std::to_string(GCIIntervalID(instrument.TF)) +
                             "&count=" + std::to_string(kGCICandleCount) +
                             "&schema%24=edforex36&session$=" + UrlEscape(gci.Session);
    if (std::string err = DealerRequest(link, gci, path, "The candle request for " + code, body);
        !err.empty()) {
      show(err);
      return err;  // the guard logs off
    }
    show("Loading " + code + " to stream");
    try {
      const auto replyFile =
          FileInFolder(link.TmpDir, code + "_" + std::to_string(instrument.TF) + ".xml");
      WriteFileAtomic(replyFile.string(), body);
    } catch (const std::invalid_argument&) {
      // A code that cannot name a file keeps no copy of its reply.
    }
    size_t candles = 0;
    if (std::string err = ReadCandleReply(body, bars, candles); !err.empty()) {
      AddError(errors, "GetGCIData() error. The candles of " + code + " cannot be read\r\n" + err);
      keepFile = true;
    } else if (candles == 0) {
      AddError(errors,
               "GetGCIData() error. The reply for " + code + " holds no \"candle\" element");
    } else {
      for (size_t i = 0; i < bars.size(); i += 2) show("Bar " + std::to_string(i));
    }

    std::vector<TGCIPair> pairs;
    AddError(errors, GCIGetPairList(link, gci, online, quoteDir + kGCIPairsFile, pairs));
    if (errors.empty()) {
      show("Requesting " + code + " price");
      for (const TGCIPair& pair : pairs) {
        double id = 0;
        if (!ReplyNumber(pair.InstrumentId, id) || id != instrument.DukasNum) continue;
        double rate = 0;
        // A buy rate that is no number leaves the candle's close as it was.
        if (!bars.empty() && ReplyNumber(pair.BuyRate, rate)) bars[0].Close = rate;
        break;
      }
    }
    show("Closing GCI session");
  }
  if (!keepFile) {
    show("Saving bars");
    AddError(errors, SaveBarsCsv(bars, InstrumentFileName(quoteDir, instrument), kOwnQuoteLayout));
  }
  show(errors);
  return errors;
}

}  // namespace kes

// The XML replies of the dealer's interface, read from their bytes. A reply that is no
// well-formed XML, declares a document type (the way to entity bombs and outside entities)
// or refers to entities gives an error text and nothing else.
//
// Numbers are read with "." (or ",") whatever the locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "finance/price_chart/price_bar.h"

namespace kes {

// The logon reply: an element "error" (code, message) or "logon" (session), as the document
// element or as a child of it.
struct TGCILogonReply {
  bool IsError = false;
  std::string Code;
  std::string Message;
  bool IsLogon = false;
  std::string Session;
};

// One "pair" element of the pair list: the attribute texts as they stand.
struct TGCIPair {
  std::string InstrumentId;
  std::string BuyRate;
};

// Error text, empty when the bytes were read.
std::string ReadLogonReply(std::string_view xml, TGCILogonReply& reply);

// The "candle" children of the document element, oldest first in the reply, into bars,
// newest first: dt (yyyymmddhhmmss), open, close (the open when it is no number), low, high;
// volumes 0. candles: how many "candle" elements there were. A candle whose dt, open, low or
// high cannot be read gives an error text naming it, and bars is left as it was; so is it
// when the reply holds no candle.
std::string ReadCandleReply(std::string_view xml, TPriceBarA& bars, size_t& candles);

// The "pair" children of the document element, in order.
std::string ReadPairReply(std::string_view xml, std::vector<TGCIPair>& pairs);

// A number of a reply; false for a text that is none (an empty one included).
bool ReplyNumber(std::string_view text, double& value);

}  // namespace kes

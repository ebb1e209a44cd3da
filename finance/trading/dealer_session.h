// The dealer's HTTP/XML interface: sessions and the pair list. Every exchange is an HTTP GET
// of the interface's address (TGCI::URL, ending in "/") with a request path; the login, the
// password and the session id go percent-encoded into the query. Replies are read as XML
// (dealer_replies.h) and kept as files: the reply of a logon that opened a session in the
// temporary folder (mode 0600: it holds the session id; a failed logon leaves none), the pair
// list in the quote folder.
//
// Error texts name the address and the login, never the password, the session id or a
// request URL: what a server says is shown with the password masked in every form a request
// carries it (as typed, percent-escaped in either case or twice, a blank as "+") before it is
// cut to its length.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/settings/server.h"
#include "finance/trading/dealer_replies.h"
#include "platform/net/transfer.h"

namespace kes {

// What the exchanges with the dealer share in place of the HTTP client and the XML document.
struct TDealerLink {
  std::string TmpDir;  // the reply files (ends in "/")
  std::chrono::seconds ConnectTimeout{20};
  // A reply that stops arriving for this long fails (a server that never answers).
  std::chrono::seconds ReplyTimeout{30};
  int64_t MaxReplyBytes = 16 * 1024 * 1024;
  // Called while a reply arrives: where the caller lets the message loop run.
  TTransferProgress Progress;
};

inline constexpr const char* kGCISessionFile = "GCI_Session_Open.xml";

// The longest session id taken from a logon reply.
inline constexpr size_t kMaxSessionIdLength = 128;
inline constexpr const char* kGCIPairsFile = "pairs.xml";

// The dealer's interval id of a time frame in minutes: 1 -> 1, 5 -> 2, 15 -> 3, 30 -> 6,
// 60 -> 4, 120 -> 7, 240 -> 8, 10080 -> 9; any other (the day included) -> 5.
int32_t GCIIntervalID(int32_t timeFrame);

// A warning for an address that is not https (the login travels in the clear); empty for an
// https address.
std::string DealerAddressWarning(const std::string& url);

// Whether a session id from a reply may be used: 1 to kMaxSessionIdLength letters, digits,
// "-", "_", "." or "~" (characters a URL carries as they are).
bool IsSessionToken(std::string_view id);

// Logs on with gci's login: once a session arrived, its id goes to gci.Session (cleared
// first) and GCISrvOn is on; a failure leaves GCISrvOn as it was. A reply whose id is no
// short token (IsSessionToken) gives no session. Error text, empty on success; the server's
// own message is shown without the password. The reply is kept (kGCISessionFile) only when
// it opened a session; an earlier logon's is removed first.
std::string GCIOpenSession(const TDealerLink& link, TGCI& gci);

// Logs off the open session, if any, and clears the id; the reply is not read. Always
// empty.
std::string GCICloseSession(const TDealerLink& link, TGCI& gci);

// Closes the session of gci when it goes out of scope, on every path.
class TGCISessionGuard {
 public:
  TGCISessionGuard(const TDealerLink& link, TGCI& gci) : link_(link), gci_(gci) {}
  ~TGCISessionGuard() { GCICloseSession(link_, gci_); }
  TGCISessionGuard(const TGCISessionGuard&) = delete;
  TGCISessionGuard& operator=(const TGCISessionGuard&) = delete;

 private:
  const TDealerLink& link_;
  TGCI& gci_;
};

// The pair list into pairs. Off-line with cacheFile present: read from it, no request.
// Otherwise with gci's session, or one of its own (opened only while the connection state
// says connected, and closed again), from the dealer; the reply replaces cacheFile when it
// was read. Error text, empty on success; pairs is unchanged after an error.
std::string GCIGetPairList(const TDealerLink& link, TGCI gci, bool online,
                           const std::string& cacheFile, std::vector<TGCIPair>& pairs);

// One GET of the interface into body, capped and timed as the link says. Error text naming
// what was asked (what), never the URL.
std::string DealerRequest(const TDealerLink& link, const TGCI& gci, const std::string& path,
                          const std::string& what, std::string& body);

}  // namespace kes

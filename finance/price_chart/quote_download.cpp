#include "finance/price_chart/quote_download.h"

#include <cmath>
#include <filesystem>

#include "core/astro/time/date_time.h"
#include "core/model/base/errors.h"
#include "core/model/settings/file_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/settings_text.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_edit.h"
#include "core/store/atomic_file.h"
#include "finance/price_chart/bar_time.h"
#include "finance/price_chart/instrument_code.h"
#include "finance/price_chart/text_file_lines.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

bool busy = false;

class TBusyGuard {
 public:
  TBusyGuard() : taken_(!busy) { busy = true; }
  ~TBusyGuard() {
    if (taken_) busy = false;
  }
  bool Taken() const { return taken_; }

 private:
  bool taken_;
};

const char* const kBusy = "A download is already running";

std::string HostBase(std::string host) {
  host = std::string(Trim(host));
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

TTransferRequest Request(const TDownloadContext& ctx, const std::string& url) {
  TTransferRequest r;
  r.url = url;
  r.connectTimeout = std::chrono::seconds(20);
  r.lowSpeedTime = std::chrono::seconds(60);
  r.progress = ctx.transfer;
  return r;
}

std::string UpperTrimmed(std::string_view text) {
  std::string s(Trim(text));
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool IsDigits(std::string_view s, size_t n) {
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// A daily-history reply: at least 10 lines, header lines only among the first four, and
// every other line "YYYY-MM-DD,...".
bool IsDailyHistory(const std::vector<std::string>& lines) {
  if (lines.size() < static_cast<size_t>(kMinQuoteFileLines)) return false;
  size_t data = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const bool dated = IsDigits(l, 4) && l.size() > 10 && l[4] == '-' && IsDigits(l.substr(5), 2) &&
                       l[7] == '-' && IsDigits(l.substr(8), 2) && l[10] == ',';
    if (dated)
      ++data;
    else if (i >= 4 || (!l.empty() && l[0] >= '0' && l[0] <= '9'))
      return false;
  }
  return data > 0;
}

// A line of the program's own layout: YYYYMMDD,HH:MM:SS and five numbers.
bool IsOwnLayoutLine(const std::string& line) {
  const TStrA f = SplitStr(line, ',');
  if (f.size() != 7 || f[0].size() != 8 || !IsDigits(f[0], 8) || f[1].size() != 8) return false;
  double dt = 0;
  const std::string& t = f[1];
  if (!IsDigits(t, 2) || t[2] != ':' || !IsDigits(t.substr(3), 2) || t[5] != ':' ||
      !IsDigits(t.substr(6), 2))
    return false;
  auto num = [](std::string_view s) { return (s[0] - '0') * 10 + (s[1] - '0'); };
  if (!EncodeBarTime(std::stoi(f[0].substr(0, 4)), num(f[0].substr(4)), num(f[0].substr(6)), num(t),
                     num(t.substr(3)), num(t.substr(6)), dt))
    return false;
  try {
    for (size_t i = 2; i < 7; ++i) StrToFloatDot(f[i]);
  } catch (const ConvertError&) {
    return false;
  }
  return true;
}

// The number of the first field, 0 when it is not one (the merge's comparison key).
int64_t LeadingNumber(std::string_view text) {
  text = Trim(text);
  if (text.empty() || text.size() > 18) return 0;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string WithoutColons(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ':') s.push_back(c);
  return s;
}

std::string BackupName(const std::string& file) {
  return fs::path(file).replace_extension(".old").string();
}

// Writes text as the quote file, keeping the old file as its backup. Error text.
std::string ReplaceWithBackup(const std::string& file, const std::string& text) {
  std::error_code ec;
  const std::string backup = BackupName(file);
  fs::remove(backup, ec);
  if (fs::exists(file, ec)) {
    fs::rename(file, backup, ec);
    if (ec) return "Cannot rename " + file + ": " + ec.message();
  }
  if (std::string error = WriteFileAtomic(file, text); !error.empty()) {
    std::error_code back;
    if (fs::exists(backup, back)) fs::rename(backup, file, back);
    return error;
  }
  return {};
}

std::string CodeRefused(const std::string& code) {
  return InstrumentCodeProblem(code);
}

// A daily-history reply into body: why it cannot be used, empty when it can.
std::string FetchDaily(const TDownloadContext& ctx, const std::string& url, std::string& body) {
  const TTransferResult r = FetchToMemory(Request(ctx, url), body);
  if (!r.Ok()) return r.error;
  if (UpperTrimmed(body).find("SORRY") != std::string::npos) return "the service says sorry";
  if (!IsDailyHistory(SplitTextLines(body))) return "the reply is not a daily quote list";
  return {};
}

}  // namespace

bool DownloadBusy() {
  return busy;
}

TQuoteHosts QuoteHostsFromSettings() {
  return {Preferences.QuoteHistoryHost, Preferences.BarExportHost, Preferences.PrcServerName};
}

std::string DownloadDailyHistory(const TDownloadContext& ctx, const std::string& code,
                                 const std::string& folder) {
  const TBusyGuard guard;
  if (!guard.Taken()) return kBusy;
  const std::string failed = "Cannot get data for " + code;
  if (std::string why = CodeRefused(code); !why.empty()) return failed + ": " + why;
  const std::string host = HostBase(ctx.hosts.dailyHistory);
  if (host.empty()) return failed + ": the quote history service is not configured";
  const TBarMoment now = DecodeBarTime(NowDateTimeLocal());
  const std::string url = host +
                          "/table.csv?a=1&b=1&c=1900&d=1&e=1&f=" + std::to_string(now.Year + 1) +
                          "&s=" + UrlEscape(code) + "&y=0&g=d&ignore=.csv";
  TInstrument daily;
  daily.Code = code;
  daily.TF = 1440;
  const std::string file = InstrumentFileName(folder, daily);
  std::string body;
  if (std::string why = FetchDaily(ctx, url, body); !why.empty()) return failed + ": " + why;
  if (std::string error = WriteFileAtomic(file, body); !error.empty()) return failed + ": " + error;
  std::error_code ec;
  fs::remove(BackupName(file), ec);
  return {};
}

std::string DownloadDailyHistory1D(const TDownloadContext& ctx, const std::string& code,
                                   const std::string& folder) {
  const TBusyGuard guard;
  if (!guard.Taken()) return kBusy;
  if (std::string why = CodeRefused(code); !why.empty())
    return "Cannot download data for " + code + ": " + why;
  const std::string file = FileInFolder(folder, code + "_1D.csv").string();
  const std::string failed = "Cannot download data for " + file;
  const std::string host = HostBase(ctx.hosts.dailyHistory);
  if (host.empty()) return failed + ": the quote history service is not configured";
  const TBarMoment now = DecodeBarTime(NowDateTimeLocal());
  const std::string url = host + "/table.csv?s=" + UrlEscape(code) +
                          "&d=11&e=31&f=" + std::to_string(now.Year) +
                          "&g=d&a=0&b=1&c=1928&ignore=.csv";
  std::string body;
  if (std::string why = FetchDaily(ctx, url, body); !why.empty()) return failed + ": " + why;
  if (std::string error = WriteFileAtomic(file, body); !error.empty()) return failed + ": " + error;
  std::error_code ec;
  fs::remove(BackupName(file), ec);
  return {};
}

std::string CheckDukasReply(std::string_view reply) {
  const std::string upper = UpperTrimmed(reply);
  if (upper.find("ERROR") != std::string::npos || upper.find("SORRY") != std::string::npos)
    return "AppendDukasData() error. " + upper;
  if (upper.empty()) return "AppendDukasData() error. Server returned a void response.";
  return {};
}

std::string AppendDukasData(const TDownloadContext& ctx, const TInstrument& instrument,
                            const std::string& folder, double startJD) {
  const TBusyGuard guard;
  if (!guard.Taken()) return kBusy;
  const std::string& C = instrument.Code;
  const int32_t T = instrument.TF;
  const int32_t N = instrument.DukasNum;
  const auto say = [&ctx](const std::string& text) {
    if (ctx.progress) ctx.progress(text);
  };
  if (N < 0) return "AppendDukasData() error. DukasNum< 0";
  const std::string priceServer(Trim(ctx.hosts.priceServer));
  if (priceServer.empty()) return "pf.PrcServerName is empty";
  if (std::string why = CodeRefused(C); !why.empty()) return "AppendDukasData() error. " + why;
  const std::string host = HostBase(ctx.hosts.barExport);
  if (host.empty()) return "AppendDukasData() error. The bar export service is not configured";

  std::string interval;
  switch (T) {
    case 1:
    case 10:
    case 60:
      interval = std::to_string(T * 60);
      break;
    case 1440:
      interval = "1D";
      break;
    case 10080:
      interval = "7D";
      break;
    case 43200:
      interval = "1MO";
      break;
    default:
      return "AppendDukasData() error. Incorrect time frame= " + std::to_string(T) + " minutes";
  }
  say("Loading " + C + " " + std::to_string(T));
  const bool intraday = T == 1 || T == 5 || T == 10;
  const double reference = intraday ? JDToDateTime(startJD) : NowDateTimeLocal();
  int points = intraday ? 500 : 2000;
  const TBarMoment d = DecodeBarTime(reference);
  const std::string dateText = FormatDot("%.2d.%.2d.%.4d", d.Month, d.Day, d.Year);

  const std::string file = InstrumentFileName(folder, instrument);
  std::vector<std::string> fileLines;
  int64_t lastDate = 0, lastTime = 0;
  if (ReadTextLines(file, fileLines) && !fileLines.empty()) {
    points = 100;
    const TStrA last = SplitStr(fileLines.back(), ',');
    lastDate = last.empty() ? 0 : LeadingNumber(last[0]);
    lastTime = last.size() < 2 ? 0 : LeadingNumber(WithoutColons(last[1]));
  }

  const std::string query = "?fromD=" + UrlEscape(dateText) + "&np=" + std::to_string(points) +
                            "&interval=" + interval + "&DF=Ymd&Stock=" + std::to_string(N) +
                            "&endSym=win&split=coma";
  std::string body;
  const TTransferResult r = FetchToMemory(Request(ctx, host + "/exp/exp.php" + query), body);
  if (!r.Ok()) return "AppendDukasData() error. " + r.error;
  const std::vector<std::string> reply = SplitTextLines(body);
  if (std::string error = CheckDukasReply(body); !error.empty()) return error;
  for (size_t i = 1; i < reply.size(); ++i) {
    if (!reply[i].empty() && !IsOwnLayoutLine(reply[i]))
      return "AppendDukasData() error. The reply is not a quote list: line " +
             std::to_string(i + 1) + " " + QuoteCut(reply[i]);
  }

  // The first line is the reply's header: a reply without a bar after it (a page of another
  // kind) brings nothing to add.
  if (reply.size() < 2) return "AppendDukasData() error. The reply holds no bars";
  std::vector<std::string> lines;
  if (!fileLines.empty()) {
    lines = fileLines;
    for (size_t i = 1; i < reply.size(); ++i) {
      const TStrA f = SplitStr(reply[i], ',');
      if (f.size() < 2) continue;
      const int64_t date = LeadingNumber(f[0]);
      const int64_t time = LeadingNumber(WithoutColons(f[1]));
      if (date > lastDate || (date == lastDate && time > lastTime)) lines.push_back(reply[i]);
      say("Converting " + C + std::to_string(i));
    }
    if (T >= 1440) {
      // The current day's bar from the price server's hourly bars.
      std::string hourly;
      const std::string url = priceServer + "?fromD=" + UrlEscape(dateText) +
                              "&np=250&interval=3600&DF=Ymd&Stock=" + std::to_string(N) +
                              "&endSym=win&split=coma&mysrc=dukas";
      const TTransferResult h = FetchToMemory(Request(ctx, url), hourly);
      if (h.Ok() && CheckDukasReply(hourly).empty()) {
        const TBarMoment today = DecodeBarTime(NowDateTimeLocal());
        const std::string todayText = FormatDot("%.4d%.2d%.2d", today.Year, today.Month, today.Day);
        const std::vector<std::string> hours = SplitTextLines(hourly);
        double open = 0, close = 0, low = 0, high = 0;
        int64_t volume = 0;
        int64_t firstTime = -1, lastTimeOfDay = -1;
        bool any = false;
        for (size_t i = 1; i < hours.size(); ++i) {
          const TStrA f = SplitStr(hours[i], ',');
          if (f.size() != 7 || f[0] != todayText || !IsOwnLayoutLine(hours[i])) continue;
          const int64_t t = LeadingNumber(WithoutColons(f[1]));
          const double o = StrToFloatDot(f[3]), c = StrToFloatDot(f[4]);
          const double l = StrToFloatDot(f[5]), hi = StrToFloatDot(f[6]);
          if (!any || t < firstTime) {
            firstTime = t;
            open = o;
          }
          if (!any || t >= lastTimeOfDay) {
            lastTimeOfDay = t;
            close = c;
          }
          low = any ? std::min(low, l) : l;
          high = any ? std::max(high, hi) : hi;
          volume += static_cast<int64_t>(std::llround(StrToFloatDot(f[2])));
          any = true;
          say("Updating " + C + std::to_string(i));
        }
        if (any) {
          const std::string dayLine = todayText + ",00:00:01," + std::to_string(volume) + "," +
                                      FormatDot("%.4f,%.4f,%.4f,%.4f", open, close, low, high);
          const TStrA last = SplitStr(lines.back(), ',');
          if (!last.empty() && last[0] == todayText)
            lines.back() = dayLine;
          else
            lines.push_back(dayLine);
        }
      }
    }
  } else {
    lines = reply;
  }
  if (std::string error = ReplaceWithBackup(file, JoinTextLines(lines)); !error.empty())
    return "AppendDukasData() error. " + error;
  say("Finished " + C + std::to_string(T));
  return {};
}

}  // namespace kes

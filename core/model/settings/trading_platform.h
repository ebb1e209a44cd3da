// Settings of the price chart and the trading panels: section TradingPlatform of the program
// ini (one field per key, with the key's default) and the two values of section Trade.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/place.h"

namespace kes {

// Section Trade.
inline constexpr int32_t kNumCdlDefault = 0;
inline constexpr int32_t kIntIndexDefault = 3;  // item of the live-mode interval choice

namespace detail {
// A flag list from its settings text of "0" and "1".
inline std::vector<bool> FlagList(const char* text) {
  std::vector<bool> flags;
  for (const char* p = text; *p; ++p) flags.push_back(*p == '1');
  return flags;
}
}  // namespace detail

// A label of the pictures: an economic news release marked on the graphic ephemeris.
struct TChartLabel {
  TRect Rect;           // where it is drawn, pixels of the picture
  std::string Text;     // " N"
  double DateTime = 0;  // of the event, local time of the default place (date_time.h)

  bool operator==(const TChartLabel&) const = default;
};
using TChartLabelA = std::vector<TChartLabel>;

struct TTradingPlatform {
  // Booleans, default false.
  bool MACDXUsed = false;
  bool ShowAstroPhenomena = false;
  bool AspTransp = false;
  bool AutoLogin = false;
  bool AllowRealTrading = false;
  bool AutoReconnect = false;
  bool AutoRange = false;
  bool ShowGeo = false;  // read, never written
  bool MailAlertsOn = false;
  bool IgnoreLaterSignals = false;
  bool AlertsOff = false;
  bool TrendFilter = false;
  bool ShowDemark = false;
  bool TradeEnabled = false;
  bool HighlightTradingZone = false;
  bool ShowGraphicObjectsToolbar = false;
  bool ShowTradingToolbar = false;
  bool Snooze = false;
  bool PrivateMode = false;
  bool ShowAsk = false;
  bool ShowBid = false;
  bool ShowNewsRelease = false;
  bool ChartShift = false;

  // Booleans, default true.
  bool ShowObjects = true;
  bool ShowMACDEnvelope = true;
  bool ShowMACDSignal = true;
  bool ShowTradeSignals = true;
  bool MACDShowBarDiff = true;
  bool ECWinVisible = true;
  bool EIPin = true;  // read, never written
  bool ShowTesterToolbar = true;
  bool ShowLogPanel = true;
  bool ShowIndPanel = true;
  bool ShowSGBPanel = true;
  bool ShowAccPanel = true;
  bool ShowChartTFGauge = true;
  bool ShowIndTFGauge = true;
  bool LogWinVisible = true;
  bool AutoScroll = true;

  // Integers. The key CandleWidth (default 3) is held by colour set 1, not here.
  int32_t AxisFontSize = 8;
  int32_t AstroDataSource = 0;
  int32_t InstIndex = 0;
  int32_t ReconnectAttempts = 3;
  int32_t ReconnectTimeout = 20;  // seconds
  int32_t AccTabInd = 0;
  int32_t MinPriceRange = 8;
  int32_t MaxPriceRange = 40;
  int32_t MT4ServFolderIndex = 0;
  int32_t MACDStrengthTreshold = 0;
  int32_t TradingSystem = 0;
  int32_t MACDSignalSystem = 0;
  int32_t TradeHistPer = 0;
  int32_t SignalBarMark = 1;
  int32_t HistoryDepth = 30;
  int32_t AlertPeriod = 500;
  int32_t AlertTimeout = 10;
  int32_t MACDFast = 5;
  int32_t MACDSlow = 13;
  int32_t MACDFastPhase = 0;
  int32_t MACDSlowPhase = 0;
  int32_t MACDSignal = 1;
  int32_t RSIPeriod = 12;
  int32_t TrendBarsCount = 100;
  int32_t UpTrendPercent = 70;
  int32_t DnTrendPercent = 70;
  int32_t ChartBarsLimit = 0;
  int32_t ChartBarsLimitInd = 0;
  int32_t TFElapsedThreshold = 30;
  int32_t AnimCnt = 0;
  int32_t NewsDateFilter = 0;
  int32_t NewsImportance = 4;
  int32_t NewsUpdatePeriod = 15;
  int32_t NewsStopBefore = 5;
  int32_t NewsResumeAfter = 15;
  int32_t StopAutoTrading = 1;
  int32_t ECGridHeight = 200;
  int32_t AccPanelHeight = 100;
  int32_t LogPanelHeight = 100;
  int32_t SGBPanelHeight = 100;
  int32_t IndPanelHeight = 100;
  int32_t TrainShortLong = 1;
  int32_t PriceIncrement = 0;  // a missing key leaves the value the record holds
  int32_t LogWinRectLeft = 0;
  int32_t LogWinRectTop = 0;
  int32_t LogWinRectRight = 200;
  int32_t LogWinRectBottom = 100;
  int32_t LabelsFontSize = 8;
  int32_t ChartStyle = 2;
  int32_t ChartShiftValue = 5;  // percent of the plot width
  int32_t BarsOffset = 0;

  // Numbers.
  double SDate = 0;
  double EDate = 0;
  double YMin = 0;
  double YMax = 0;
  double EuropeStart = 2.0;
  double EuropeEnd = 16.0;
  double Lots = 0.1;  // read, never written
  double TrainRate = 0;
  double UppThresholdPrice = 9999.0;
  double LowThresholdPrice = 0;

  // Flag lists.
  std::vector<bool> PVis = std::vector<bool>(100, false);  // by object number
  std::vector<bool> RVis = std::vector<bool>(100, false);
  std::vector<bool> RXVis = std::vector<bool>(100, false);  // written as "RxVis"
  std::vector<bool> AVis = std::vector<bool>(22, false);    // by aspect kind
  std::vector<bool> MoonPhases = std::vector<bool>(8, false);
  std::vector<bool> Signals = detail::FlagList("0110000");
  std::vector<bool> SymAlerts = detail::FlagList("11100000000000000");
  std::vector<bool> ATSignals = detail::FlagList("0110000");

  // Column widths, pixels.
  std::vector<int32_t> ECColWid = std::vector<int32_t>(4, 50);
  std::vector<int32_t> ERColWid = std::vector<int32_t>(4, 50);
  std::vector<int32_t> POColWid = std::vector<int32_t>(11, 50);
  std::vector<int32_t> NewsColWid = std::vector<int32_t>(9, 50);
  std::vector<int32_t> HSColWid = std::vector<int32_t>(12, 50);

  std::array<int32_t, 4> ECWinRect{100, 100, 600, 400};  // left, top, right, bottom

  // The residence place, written in the place form of every place key.
  TPlace ResPlace{
      .Name = "New York, New York", .Lat = 40.71417, .Lon = -74, .ZoneHours = -5, .ZoneNo = 68};

  // Texts. The MetaTrader folders have no default: the terminal is found by the user.
  std::string MT4HistPath;
  std::string MT4Path;
  std::string MT4ServFolderName;
  std::string MT4DFIndName = "qvm_mt4.ex4";  // read, never written
  std::string SimulatorDataFile = "*.xml";
  std::string AlertWAV = "signal.wav";

  // The news labels of the last graphic-ephemeris picture; no key.
  TChartLabelA Labels;

  // The MetaTrader 4 terminal link of the servers dialog; not stored.
  int32_t MT4PollPeriod = 1000;  // milliseconds, 500..5000
  bool MT4AutoStart = false;
  bool MT4AutoStop = false;

  // Without keys: set in the Preferences and kept while the program runs.
  bool LimitBarsLoaded = false;  // load at most BarsLoadedNumber bars of a MetaTrader file
  int32_t BarsLoadedNumber = 500;
  int32_t MT4TimeZone = 0;  // hours east of GMT of the terminal's bars, -12..12
};

}  // namespace kes

#include "core/store/feature_sections.h"

#include "core/astro/time/date_time.h"
#include "core/model/settings/color_sets.h"
#include "core/model/text/number_text.h"
#include "core/store/ini_file.h"
#include "core/store/program_folders.h"

namespace kes {
namespace {

// The candle width of the price chart is kept by colour set 1.
constexpr int kCandleWidthSet = 1;

}  // namespace

TSettingTable TradingPlatformKeys(TTradingPlatform& tp) {
  const char* s = kTradingPlatformSection;
  const TTradingPlatform d;  // the defaults
  TSettingTable t;
  const auto add = [&](const char* key, auto member) -> TSetting& {
    return t.AddWithDefault(s, key, tp.*member, d.*member);
  };
  using T = TTradingPlatform;

  add("MACDXUsed", &T::MACDXUsed);
  add("ShowAstroPhenomena", &T::ShowAstroPhenomena);
  add("AspTransp", &T::AspTransp);
  add("AutoLogin", &T::AutoLogin);
  add("AllowRealTrading", &T::AllowRealTrading);
  add("AutoReconnect", &T::AutoReconnect);
  add("AutoRange", &T::AutoRange);
  add("ShowGeo", &T::ShowGeo).ReadOnly();
  add("MailAlertsOn", &T::MailAlertsOn);
  add("IgnoreLaterSignals", &T::IgnoreLaterSignals);
  add("AlertsOff", &T::AlertsOff);
  add("TrendFilter", &T::TrendFilter);
  add("ShowDemark", &T::ShowDemark);
  add("TradeEnabled", &T::TradeEnabled);
  add("HighlightTradingZone", &T::HighlightTradingZone);
  add("ShowGraphicObjectsToolbar", &T::ShowGraphicObjectsToolbar);
  add("ShowTradingToolbar", &T::ShowTradingToolbar);
  add("Snooze", &T::Snooze);
  add("PrivateMode", &T::PrivateMode);
  add("ShowAsk", &T::ShowAsk);
  add("ShowBid", &T::ShowBid);
  add("ShowNewsRelease", &T::ShowNewsRelease);
  add("ChartShift", &T::ChartShift);

  add("ShowObjects", &T::ShowObjects);
  add("ShowMACDEnvelope", &T::ShowMACDEnvelope);
  add("ShowMACDSignal", &T::ShowMACDSignal);
  add("ShowTradeSignals", &T::ShowTradeSignals);
  add("MACDShowBarDiff", &T::MACDShowBarDiff);
  add("ECWinVisible", &T::ECWinVisible);
  add("EIPin", &T::EIPin).ReadOnly();
  add("ShowTesterToolbar", &T::ShowTesterToolbar);
  add("ShowLogPanel", &T::ShowLogPanel);
  add("ShowIndPanel", &T::ShowIndPanel);
  add("ShowSGBPanel", &T::ShowSGBPanel);
  add("ShowAccPanel", &T::ShowAccPanel);
  add("ShowChartTFGauge", &T::ShowChartTFGauge);
  add("ShowIndTFGauge", &T::ShowIndTFGauge);
  add("LogWinVisible", &T::LogWinVisible);
  add("AutoScroll", &T::AutoScroll);

  add("AxisFontSize", &T::AxisFontSize);
  add("AstroDataSource", &T::AstroDataSource);
  add("InstIndex", &T::InstIndex);
  add("ReconnectAttempts", &T::ReconnectAttempts);
  add("ReconnectTimeout", &T::ReconnectTimeout);
  add("AccTabInd", &T::AccTabInd);
  add("MinPriceRange", &T::MinPriceRange);
  add("MaxPriceRange", &T::MaxPriceRange);
  add("MT4ServFolderIndex", &T::MT4ServFolderIndex);
  add("MACDStrengthTreshold", &T::MACDStrengthTreshold);
  add("TradingSystem", &T::TradingSystem);
  add("MACDSignalSystem", &T::MACDSignalSystem);
  add("TradeHistPer", &T::TradeHistPer);
  add("SignalBarMark", &T::SignalBarMark);
  add("HistoryDepth", &T::HistoryDepth);
  add("AlertPeriod", &T::AlertPeriod);
  add("AlertTimeout", &T::AlertTimeout);
  add("MACDFast", &T::MACDFast);
  add("MACDSlow", &T::MACDSlow);
  add("MACDFastPhase", &T::MACDFastPhase);
  add("MACDSlowPhase", &T::MACDSlowPhase);
  add("MACDSignal", &T::MACDSignal);
  add("RSIPeriod", &T::RSIPeriod);
  t.Add(s, "CandleWidth", ColorSets.at(kCandleWidthSet).CandleWidth, "3");
  add("TrendBarsCount", &T::TrendBarsCount);
  add("UpTrendPercent", &T::UpTrendPercent);
  add("DnTrendPercent", &T::DnTrendPercent);
  add("ChartBarsLimit", &T::ChartBarsLimit);
  add("ChartBarsLimitInd", &T::ChartBarsLimitInd);
  add("TFElapsedThreshold", &T::TFElapsedThreshold);
  add("AnimCnt", &T::AnimCnt);
  add("NewsDateFilter", &T::NewsDateFilter);
  add("NewsImportance", &T::NewsImportance);
  add("NewsUpdatePeriod", &T::NewsUpdatePeriod);
  add("NewsStopBefore", &T::NewsStopBefore);
  add("NewsResumeAfter", &T::NewsResumeAfter);
  add("StopAutoTrading", &T::StopAutoTrading);
  add("ECGridHeight", &T::ECGridHeight);
  add("AccPanelHeight", &T::AccPanelHeight);
  add("LogPanelHeight", &T::LogPanelHeight);
  add("SGBPanelHeight", &T::SGBPanelHeight);
  add("IndPanelHeight", &T::IndPanelHeight);
  add("TrainShortLong", &T::TrainShortLong);
  add("PriceIncrement", &T::PriceIncrement).DefaultAtLoad([&tp] {
    return std::to_string(tp.PriceIncrement);
  });
  add("LogWinRectLeft", &T::LogWinRectLeft);
  add("LogWinRectTop", &T::LogWinRectTop);
  add("LogWinRectRight", &T::LogWinRectRight);
  add("LogWinRectBottom", &T::LogWinRectBottom);
  add("LabelsFontSize", &T::LabelsFontSize);
  add("ChartStyle", &T::ChartStyle);
  add("ChartShiftValue", &T::ChartShiftValue);
  add("BarsOffset", &T::BarsOffset);

  add("SDate", &T::SDate);
  add("EDate", &T::EDate);
  add("YMin", &T::YMin);
  add("YMax", &T::YMax);
  add("EuropeStart", &T::EuropeStart);
  add("EuropeEnd", &T::EuropeEnd);
  add("Lots", &T::Lots).ReadOnly();
  add("TrainRate", &T::TrainRate);
  add("UppThresholdPrice", &T::UppThresholdPrice);
  add("LowThresholdPrice", &T::LowThresholdPrice);

  for (const auto& [key, member] :
       {std::pair{"PVis", &T::PVis}, std::pair{"RVis", &T::RVis}, std::pair{"RxVis", &T::RXVis}}) {
    add(key, member).Fitted(TListFit::lfFlagString, kObjectCount);
  }
  add("AVis", &T::AVis);
  add("MoonPhases", &T::MoonPhases);
  add("Signals", &T::Signals);
  add("SymAlerts", &T::SymAlerts);
  add("ATSignals", &T::ATSignals);

  add("ECColWid", &T::ECColWid);
  add("ERColWid", &T::ERColWid);
  add("POColWid", &T::POColWid);
  add("NewsColWid", &T::NewsColWid);
  add("HSColWid", &T::HSColWid);

  add("ECWinRect", &T::ECWinRect);
  add("ResPlace", &T::ResPlace);

  // The terminal's folders: kept relative to the base folder when they lie inside it.
  add("MT4HistPath", &T::MT4HistPath).Preparing(MakeAbsoluteInBase).Storing(RelativeToBase);
  add("MT4Path", &T::MT4Path).Preparing(MakeAbsoluteInBase).Storing(RelativeToBase);
  add("MT4ServFolderName", &T::MT4ServFolderName);
  add("MT4DFIndName", &T::MT4DFIndName).ReadOnly();
  add("SimulatorDataFile", &T::SimulatorDataFile);
  add("AlertWAV", &T::AlertWAV);
  return t;
}

std::string LoadTradingPlatform(const TIniFile& ini, TTradingPlatform& settings) {
  return LoadSettings(ini, TradingPlatformKeys(settings));
}

void SaveTradingPlatform(const TTradingPlatform& settings, TIniFile& ini) {
  // The save only reads through the table.
  SaveSettings(ini, TradingPlatformKeys(const_cast<TTradingPlatform&>(settings)));
}

TSettingTable AnalyzerKeys(TAnalyzer& a) {
  const char* s = kAnalyzerSection;
  const double now = NowDateTimeLocal();
  TSettingTable t;
  t.Add(s, "MVDateFrom", a.MVDateFrom, FloatToStrDot(now - 365));
  t.Add(s, "MVDateTo", a.MVDateTo, FloatToStrDot(now + 1));
  t.Add(s, "MVThreshold", a.MVThreshold, "100");
  t.Add(s, "MVMDBFileName", a.MVMDBFileName, "");
  t.Add(s, "PageControlTabIndex", a.PageControlTabIndex, "0");
  t.Add(s, "QuoteDBName", a.QuoteDBName, "MSFT.dbf");
  t.Add(s, "IngZS", a.IngZS, "1");
  t.Add(s, "P0", a.P0, "3");
  t.Add(s, "typ", a.typ, "2");
  t.Add(s, "P1", a.P1, "9");
  t.Add(s, "PIPTol", a.PIPTol, "10");
  t.Add(s, "GSDate", a.GSDate, "2450000.0");
  t.Add(s, "GEDate", a.GEDate, "2450365.0");
  t.Add(s, "CloseProgram", a.CloseProgram, "0");
  t.Add(s, "IncludeMoon", a.IncludeMoon, "0");
  t.Add(s, "OutputFormat", a.OutputFormat, "0");
  t.Add(s, "GeoHelio", a.GeoHelio, "0");
  t.Add(s, "TimeZone", a.TimeZone, "0");
  t.Add(s, "PriceAnalIndex", a.PriceAnalIndex, "0");
  t.Add(s, "PlanetSignIndex", a.PlanetSignIndex, "0");
  t.Add(s, "GenFileNameIndex", a.GenFileNameIndex, "0");
  return t;
}

std::string LoadAnalyzerPrefs(const TIniFile& ini, TAnalyzer& prefs) {
  return LoadSettings(ini, AnalyzerKeys(prefs));
}

void SaveAnalyzerPrefs(const TAnalyzer& prefs, TIniFile& ini) {
  SaveSettings(ini, AnalyzerKeys(const_cast<TAnalyzer&>(prefs)));
}

TSettingTable GeoDataKeys(TGeoPrefs& geo) {
  const char* s = kGeoDataSection;
  geo.DataColor.resize(kGeoDataCount);  // the rows point into it
  TSettingTable t;
  for (int i = 0; i < kGeoDataCount; ++i) {
    t.Add(s, "DataColor" + std::to_string(i), geo.DataColor[i], "255");
  }
  t.Add(s, "GeoData", geo.DataOn, "0 0 0 0").Fitted(TListFit::lfExactly, kGeoDataCount);
  t.Add(s, "InvertData", geo.InvertData, "0 0 0 0").Fitted(TListFit::lfExactly, kGeoDataCount);
  return t;
}

std::string LoadGeoData(const TIniFile& ini, TGeoPrefs& geo) {
  return LoadSettings(ini, GeoDataKeys(geo));
}

void SaveGeoData(const TGeoPrefs& geo, TIniFile& ini) {
  // Only a record the reader sized can be written: the table sizes the colour list.
  TGeoPrefs sized = geo;
  SaveSettings(ini, GeoDataKeys(sized));
}

}  // namespace kes

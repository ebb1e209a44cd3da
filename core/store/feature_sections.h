// Three sections of the program ini that belong to whole features: "TradingPlatform" (the
// price chart and trading panels), "Analyzer" and "GeoData" (the map data's colours and
// switches). Each has a key table, a reader and a writer.
#pragma once

#include <string>

#include "core/model/settings/analyzer_prefs.h"
#include "core/model/settings/trading_platform.h"
#include "core/store/settings_binder.h"

namespace kes {

class TIniFile;

inline constexpr const char* kTradingPlatformSection = "TradingPlatform";
inline constexpr const char* kAnalyzerSection = "Analyzer";
inline constexpr const char* kGeoDataSection = "GeoData";

// The keys of TTradingPlatform with the record's own defaults, and CandleWidth, which is the
// candle width of colour set 1. A missing PriceIncrement leaves the value the record holds.
// "RXVis" is written "RxVis" (one key: names compare without case). The residence place must
// read as a place, else it keeps its default.
TSettingTable TradingPlatformKeys(TTradingPlatform& settings);
std::string LoadTradingPlatform(const TIniFile& ini, TTradingPlatform& settings);
void SaveTradingPlatform(const TTradingPlatform& settings, TIniFile& ini);

// MVDateFrom and MVDateTo default to a year before and a day after now, as date-time values.
TSettingTable AnalyzerKeys(TAnalyzer& prefs);
std::string LoadAnalyzerPrefs(const TIniFile& ini, TAnalyzer& prefs);
void SaveAnalyzerPrefs(const TAnalyzer& prefs, TIniFile& ini);

// "DataColor0" .. "DataColor3" (default 255), and the flag lists "GeoData" and "InvertData",
// four flags each: written as four characters, read cut or extended to four.
TSettingTable GeoDataKeys(TGeoPrefs& geo);
std::string LoadGeoData(const TIniFile& ini, TGeoPrefs& geo);
void SaveGeoData(const TGeoPrefs& geo, TIniFile& ini);

}  // namespace kes

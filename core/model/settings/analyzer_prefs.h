// Settings of the analyzer (section "Analyzer") and of the map data (section "GeoData").
// Keyed fields take their defaults from the sections' key tables
// (core/store/feature_sections.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/settings/color_sets.h"

namespace kes {

struct TAnalyzer {
  uint8_t PlanetSignIndex = 0;
  uint8_t PriceAnalIndex = 0;
  uint8_t P0 = 0;
  uint8_t typ = 0;
  uint8_t P1 = 0;
  uint8_t PIPTol = 0;
  uint8_t OutputFormat = 0;
  uint8_t GeoHelio = 0;
  uint8_t IngZS = 0;
  double GSDate = 0;  // Julian days
  double GEDate = 0;
  int32_t TimeZone = 0;
  int32_t MVThreshold = 0;
  int32_t PageControlTabIndex = 0;
  int32_t GenFileNameIndex = 0;
  bool CloseProgram = false;
  bool IncludeMoon = false;
  std::string QuoteDBName;
  std::string MVMDBFileName;
  double MVDateFrom = 0;  // date-time values: days since 1899-12-30
  double MVDateTo = 0;

  bool operator==(const TAnalyzer&) const = default;
};

inline constexpr int kGeoDataCount = 4;

struct TGeoPrefs {
  std::vector<TColor> DataColor;  // four once loaded
  std::vector<bool> DataOn;       // key "GeoData"
  std::vector<bool> InvertData;

  bool operator==(const TGeoPrefs&) const = default;
};

}  // namespace kes

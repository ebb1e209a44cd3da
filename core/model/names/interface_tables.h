// Codes and names of the interface and data settings: view modes, colour palettes, quote
// sources, trading platforms, price-chart tools, order kinds and space-weather series. They
// are keys of files and settings, so they have one language.
#pragma once

#include <array>
#include <string_view>

#include "core/model/base/const_table.h"

namespace kes {

// The main window's view mode (ActRep), 0..19.
inline constexpr int kViewModeCount = 20;

// Identifier of each view mode; also the base name of a saved text.
inline constexpr auto ViewModeFileNames = MakeConstTable<std::string_view>(
    "ViewModeFileNames", std::to_array<std::string_view>({"non",
                                                          "Natal_data",
                                                          "gep",
                                                          "goc",
                                                          "VOC",
                                                          "trd",
                                                          "ge2",
                                                          "Eclipse",
                                                          "Reading",
                                                          "Moon in houses",
                                                          "Wedding Planner",
                                                          "Monthly Forecast",
                                                          "Fertility Calendar",
                                                          "Analyzer",
                                                          "Astro phenomena",
                                                          "Data Bank",
                                                          "Muhurta",
                                                          "Rising signs",
                                                          "Lunar months",
                                                          "Panchanga"}));
static_assert(ViewModeFileNames.size() == kViewModeCount);

// File type of each view mode's picture or text.
inline constexpr auto ViewModeFileTypes = MakeConstTable<std::string_view>(
    "ViewModeFileTypes",
    std::to_array<std::string_view>({"non", "whe", "gep", "goc", "voc", "trd", "ge2",
                                     "ecl", "rtf", "rtf", "rtf", "rtf", "rtf", "txt",
                                     "rtf", "non", "rtf", "rtf", "rtf", "rtf"}));
static_assert(ViewModeFileTypes.size() == kViewModeCount);

// Colour sets 0..3; the section names of the colour-set file.
inline constexpr auto PaletteNames = MakeConstTable<std::string_view>(
    "PaletteNames", std::to_array<std::string_view>({"BLACK", "SILVER", "WHITE", "MONO"}));

// Sources of quote data, 0..8.
inline constexpr auto QuoteSourceNames = MakeConstTable<std::string_view>(
    "QuoteSourceNames", std::to_array<std::string_view>({"UNKN", "YAHOO", "LYC", "DKS", "MT4",
                                                         "MT4FR", "BANKS", "GCI", "GAIN"}));

// Trading platforms 0..2.
inline constexpr auto TradingPlatformNames = MakeConstTable<std::string_view>(
    "TradingPlatformNames",
    std::to_array<std::string_view>({"Metatrader 4", "Visual Trader", "MBT Navigator"}));
inline constexpr auto TradingPlatformShortNames = MakeConstTable<std::string_view>(
    "TradingPlatformShortNames", std::to_array<std::string_view>({"MT4", "VT", "MBT"}));

// Drawing tools of the price chart, 0..11.
inline constexpr auto DrawingToolNames = MakeConstTable<std::string_view>(
    "DrawingToolNames",
    std::to_array<std::string_view>({"Nil", "MA", "HLine", "VLine", "TrendLine", "Fibo", "Ruler",
                                     "TLS", "TLF", "TLSD", "TLFD", "Fourier"}));

// Order kinds 0..7: buy, sell, buy limit, sell limit, buy stop, sell stop, balance, credit.
inline constexpr auto OrderCodes = MakeConstTable<std::string_view>(
    "OrderCodes",
    std::to_array<std::string_view>({"B", "S", "BLm", "SLm", "BS", "SS", "Bal", "Crd"}));

// Space-weather series 0..3.
inline constexpr auto SpaceWeatherNames = MakeConstTable<std::string_view>(
    "SpaceWeatherNames",
    std::to_array<std::string_view>({"Magnetometer", "Neutron", "X-rays", "Solar Flux"}));

}  // namespace kes

// The Moon through the houses: month by month, when the Moon enters and leaves each house of
// a natal chart, in local time, with a text for each house from SYS/houses.txt.
#pragma once

#include <array>
#include <string>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/preferences.h"

namespace kes {

class TReportView;

// The twelve texts of houses 1..12 (index 0 house 1) of the interface language from the ini
// file: section "0" English, "1" Russian, keys "1".."12"; a missing key reads "no
// interpreation", a missing file gives twelve empty texts. A language without a section of
// its own reads the English one.
std::array<std::string, 12> ReadHouseTexts(const std::string& file);

// The whole document for the chart (cast: its cusps are read) and the table settings
// (FontSize, and MTHYea, MTHMon, MTHNumPer and MTHTZ): a heading with the chart's name and
// description, then one table a month, a page break between months. Sets OutputMode to RTF.
// error receives what could not be computed (the report shows it as well).
std::string MoonHousesDocument(const TAstroChart& chart, const TTablesPrefs& settings,
                               const std::string& housesFile, std::string& error);

// Replaces the view's document by the report with the texts of SysDir's houses.txt; returns
// the error text of MoonHousesDocument and of reading it.
std::string MoonHousesReport(TReportView& view, const TAstroChart& chart,
                             const TTablesPrefs& settings);

}  // namespace kes

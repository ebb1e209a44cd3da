// Short labels of reports and pages: the charset note of HTML output, the first names of a
// couple, the east/west note behind a longitude, what anonymous mode shows for a chart. HTMLCharSet
// and GetFirstNames are plain functions that the program may export by name; nothing in the system
// imports them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/chart/astro_chart.h"

namespace kes {

// " charset= windows-" + the code page of the language (1251 Russian, 1252 the others).
// RangeError above the last language. It names the single-byte code page of the language;
// HTML the program writes is UTF-8, so this is never a charset declaration of such a page.
std::string HTMLCharSet(uint8_t lang);

struct TFirstNames {
  std::string First;   // of the chart whose Gender is 1
  std::string Second;  // of a chart of any other gender
};

// The first name of each chart's ChartName: up to the first ",", else up to the first blank,
// else the whole name. A chart with Gender 1 gives the first partner, any other the second;
// with equal genders the second chart's name wins.
TFirstNames GetFirstNames(const TAstroChart& chart1, const TAstroChart& chart2);

// " (east)" for a positive value, " (west)" for a negative one, empty for zero (also -0); in
// the language's words.
std::string EastWestText(double value, int language = 0);

// What anonymous mode (HideChartLegend) shows in place of a chart's personal data, in the
// interface language: "[hidden data]".
std::string_view HiddenDataText();

}  // namespace kes

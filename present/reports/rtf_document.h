// The shared pieces of a report document: the head with code page, font and colour tables,
// headings, and a chart's title block and one-line description.
//
// Every routine returns ASCII-only RTF (RtfAsciiPass): pieces join without regard to the
// head's code page. Chart and place names are escaped (EscapeRtf); texts passed in as RTF
// are taken as markup, so the caller escapes any outside text in them first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/font_prefs.h"

namespace kes {

// "{\fonttbl...}": f0 Trebuchet MS (body text), f1 Arial with the Cyrillic character set,
// f2 MS Sans Serif, f3 Lucida Console (fixed width), f4 and f5 the symbol fonts by the
// family names the program registered (bitmap and TrueType settings of fonts).
std::string RTFFontTable(const TFontPrefs& fonts);

// "{\rtf1\ansi\" + the code-page words of the interface language + the font table of the
// preferences + RTFColorTable (the built-in colours while the colour file has not been
// read). The head leaves two groups open: the document ends with "}}".
std::string RTFHead();

// "\par\qc\f0" + the text by level + "\par\ql ": a centred paragraph, and left-aligned text
// after it. Level 1 "\fs30\b " + text + "\b0\fs20"; levels 2 and 3 the same at sizes 26 and
// 24 in colour 6, back to colour 1 after it; any other level the text as it is.
std::string RTFHeading(std::string_view text, uint8_t level);

// A whole document head with the chart's title block: the name in bold, the local date and
// time with UT, zone, daylight saving, the weekday of the local date and the Moon's age (days,
// with a point whatever the locale); the place with its coordinates, then the sidereal
// zodiac when the chart has one. The paragraph stays centred. With HideChartLegend set
// (anonymous mode) the block is only "[hidden data]" (in the interface language).
std::string RTFChartHeader(const TAstroChart& chart);

// The chart's name, then the local date and time with UT, zone, daylight saving and weekday,
// the place and its coordinates; with HideChartLegend set only "[hidden data]" (in the
// interface language).
std::string RTFChartLine(const TAstroChart& chart);

// What anonymous mode (HideChartLegend) writes in place of a chart's personal data, in the
// interface language: "[hidden data]".
std::string_view HiddenDataText();

}  // namespace kes

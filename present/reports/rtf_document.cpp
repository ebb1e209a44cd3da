#include "present/reports/rtf_document.h"

#include <QString>
#include <array>
#include <cmath>

#include "core/astro/chart/ayanamsa_text.h"
#include "core/astro/theory/sun_moon_position.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/name_table.h"
#include "core/model/names/short_labels.h"
#include "core/model/names/time_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/display_switches.h"
#include "core/model/text/language.h"
#include "core/model/text/markup.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_edit.h"
#include "core/model/text/text_format.h"
#include "core/store/rtf_color_file.h"

namespace kes {
namespace {

// clang-format off
constexpr auto kMoonDayWords = std::to_array<std::string_view>({
    " moon day",
    "-й лунный день",
});
constexpr auto kZoneWords = std::to_array<std::string_view>({
    " UT, TZ ", ", DST ",
    " UT, пояс ", ", летнее ",
});
constexpr auto kHemisphereWords = std::to_array<std::string_view>({
    " N", " S", " E", " W",
    " с.ш.", " ю.ш.", " в.д.", " з.д.",
});
// clang-format on
constinit const TNameTable MoonDayWords(kMoonDayWords, 1, "MoonDayWords");
constinit const TNameTable ZoneWords(kZoneWords, 2, "ZoneWords");
constinit const TNameTable HemisphereWords(kHemisphereWords, 4, "HemisphereWords");
constexpr auto kForecastWords = std::to_array<std::string_view>({"Forecast for ", "Прогноз на "});
constinit const TNameTable ForecastWords(kForecastWords, 1, "ForecastWords");

// A progression's or direction's positions are for its target date (UT, as the chart keeps
// it): the line that says so, before the line of the moment the chart is cast at (a
// direction's natal moment, a progression's progressed one). Empty for other charts.
std::string ForecastLine(const TAstroChart& chart) {
  if (!ProgressionKinds.Contains(chart.ChartKind) && !DirectionKinds.Contains(chart.ChartKind)) {
    return {};
  }
  return "\\b " + std::string(ForecastWords[0]) +
         FormatJD("dd MG yyyy, hh:mm:ss", Lng, false, chart.TargetJD) + " UT\\b0 .\\par ";
}

// A font name of the settings inside the font table, where ";" ends the entry.
std::string FontTableName(std::string_view name) {
  std::string out = EscapeRtf(name);
  std::erase(out, ';');
  return out;
}

double LocalJD(const TAstroChart& chart) {
  return chart.JD + (chart.ZoneHours + chart.DSTHours) / 24;
}

// The weekday of the local date, the one the line prints: inside the sentence, where Russian
// writes it in small letters ("пятница").
std::string LocalWeekday(const TAstroChart& chart) {
  const std::string_view name = WeekdayNames[DayOfWeekJD(0, LocalJD(chart)) - 1];
  if (Lng != lngRussian) return std::string(name);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
      .toLower()
      .toStdString();
}

std::string ZoneAndDST(const TAstroChart& chart) {
  return std::string(ZoneWords[0]) + FormatHours("+hh:mm", chart.ZoneHours) +
         std::string(ZoneWords[1]) + FormatHours("+hh:mm", chart.DSTHours) + "), ";
}

std::string Place(const TAstroChart& chart) {
  return EscapeRtf(Trim(chart.PlaceName));
}

std::string Coordinates(const TAstroChart& chart) {
  std::string out = "(";
  out.append(FormatLatLon(
                 chart.GeoLat, chart.GeoLon,
                 {HemisphereWords[0], HemisphereWords[1], HemisphereWords[2], HemisphereWords[3]}))
      .append(")");
  return out;
}

}  // namespace

std::string RTFFontTable(const TFontPrefs& fonts) {
  return "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Trebuchet MS;}"
         "{\\f1\\fnil\\fcharset204 Arial;}"
         "{\\f2\\fnil\\fcharset0 MS Sans Serif;}"
         "{\\f3\\fmodern\\fprq1\\fcharset0 Lucida Console;}"
         "{\\f4\\fnil\\fcharset2 " +
         FontTableName(fonts.AstroFontNameBMP) + ";}{\\f5\\fnil\\fcharset2 " +
         FontTableName(fonts.AstroFontNameTTF) + ";}}";
}

std::string RTFHead() {
  const std::string colors =
      RTFColorTable.empty()
          ? RTFColorTableText(TRTFColors(BuiltInRTFColors.begin(), BuiltInRTFColors.end()))
          : RTFColorTable;
  return RtfAsciiPass("{\\rtf1\\ansi\\" + std::string(RTFFontTablePrefix[0]) +
                      RTFFontTable(Preferences.Fonts) + colors);
}

std::string RTFHeading(std::string_view text, uint8_t level) {
  std::string inner;
  switch (level) {
    case 1:
      inner = "\\fs30\\b " + std::string(text) + "\\b0\\fs20";
      break;
    case 2:
      inner = "\\cf06 \\fs26\\b " + std::string(text) + "\\b0\\fs20\\cf01 ";
      break;
    case 3:
      inner = "\\cf06 \\fs24\\b " + std::string(text) + "\\b0\\fs20\\cf01 ";
      break;
    default:
      inner = text;
  }
  // The alignment in force at \par is the paragraph's: \ql goes after it.
  return RtfAsciiPass("\\par\\qc\\f0" + inner + "\\par\\ql ");
}

std::string RTFChartHeader(const TAstroChart& chart) {
  // Anonymous mode: nothing that names or dates the chart, the offset of its zodiac neither.
  if (HideChartLegend) {
    return RTFHead() + RtfAsciiPass("\\f2\\qc\\b\\fs30\\deftab1500\\cf01 " +
                                    EscapeRtf(HiddenDataText()) + "\\par\r\n\\f0\\b0\\fs20\\par ");
  }
  const double age = MoonAgeAt(chart.JD);
  // A date with its day takes the month in the genitive ("15 июня 1990").
  const std::string line1 = "\\b " + FormatJD("dd MG yyyy, hh:mm:ss ", Lng, false, LocalJD(chart)) +
                            "\\b0 (" + FormatJD("hh:mm:ss", Lng, false, chart.JD) +
                            ZoneAndDST(chart) + LocalWeekday(chart) + ", " +
                            std::to_string(static_cast<int>(std::ceil(age))) +
                            std::string(MoonDayWords[0]) + " (" + FormatDot("%.2f", age) + ")";
  const std::string line2 = "\\b " + Place(chart) + " \\b0 " + Coordinates(chart);
  // The tropical zodiac has no ayanamsa text, and then no comma before it.
  const std::string ayan = ChartAyanamsaText(chart, false);
  const std::string zodiac = ayan.empty() ? "" : "\\f3, \\f0" + ayan + "\\f4 ";
  return RTFHead() +
         RtfAsciiPass("\\f2\\qc\\b\\fs30\\deftab1500\\cf01 " + EscapeRtf(Trim(chart.ChartName)) +
                      "\\par\r\n\\f0\\b0\\fs20\\par " + ForecastLine(chart) + line1 + ".\\par " +
                      line2 + zodiac + "\\f2.\\par ");
}

std::string RTFChartLine(const TAstroChart& chart) {
  if (HideChartLegend) return RtfAsciiPass(HiddenDataText());
  const std::string lineA = FormatJD("dd MG yyyy, hh:mm:ss ", Lng, false, LocalJD(chart)) + " (" +
                            FormatJD("hh:mm:ss", Lng, false, chart.JD) + ZoneAndDST(chart) +
                            LocalWeekday(chart);
  const std::string lineB = Place(chart) + " " + Coordinates(chart);
  return RtfAsciiPass(EscapeRtf(Trim(chart.ChartName)) + "\\par " + lineA + ", " + lineB);
}

}  // namespace kes

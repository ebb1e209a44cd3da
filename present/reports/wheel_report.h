// The report of the wheel view: the chart's title block, the chart summary, and the balance
// of the elements and of the modes as two bar pictures at the mark "<#ELEMENTS>".
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"
#include "platform/canvas/canvas.h"
#include "present/reports/balance_chart.h"

namespace kes {

class TReportView;

// The mark in the report's text that the pictures replace.
inline constexpr const char* kElementsMark = "<#ELEMENTS>";

// The bars of the elements (fire .. water) or of the modes (cardinal .. mutable) of the
// chart's counters: labels of the interface language with the counter rounded half to even
// ("Fire 4" for 3.6), the value itself unrounded, colours of colour set 2, the report font
// of the preferences (TextFontName, TextFontSize).
TBalanceChart ElementsBalance(const TAstroChart& chart, bool modes);

// The report's RTF: the title block, the chart summary, the heading "Elements and Modes
// balance" and the mark. Raises what its pieces raise (RangeError for a setting outside its
// table, ...).
std::string ElementsAndModesText(const TAstroChart& chart);

// Replaces the view's document by the report of the chart and puts the two pictures in place
// of the mark: 300 x 200 screen pixels each, drawn at the printer's density for a printer
// canvas (kind ckPrinter). Returns what went wrong, empty when all went well; a report that
// could not be written leaves a document with that message.
std::string ElementsAndModesReport(const TAstroChart& chart, TReportView& view, CanvasKind kind);

// The report on the first of the view's charts; without a chart, a document that says so and
// the same text as the result.
std::string ElementsAndModesReport(const TAstroChartA& charts, TReportView& view, CanvasKind kind);

}  // namespace kes

// The fertility calendar page: a month calendar of the current month, Monday first, written
// at the report view's cursor, with the view's transit chart cast for every day it shows.
#pragma once

#include <string>

#include "core/model/chart/astro_chart.h"
#include "core/model/settings/preferences.h"

class QTextTable;

namespace kes {

class TReportView;

// The week rows a month needs, Monday first: 4 to 6.
int CalendarWeeks(int month, int year);

// Makes the chart array two charts at least (InitChartArray: chart 0 the natal chart, chart
// 1 the transit chart), then inserts at the view's cursor a table of seven columns: a heading
// row with the weekday names of the interface language (bold white on dark blue, centred)
// and as many week rows as the month of today (ClockNow, local date) needs, Monday to Sunday.
// For every day of those weeks, in order, the transit chart is set to noon of that day and
// the charts are cast (CastReportCharts into the view's aspect grids, CGI orb list 2); the
// days of the month get their numbers, the days of the months before and after stay empty.
// The settings do not change the page. Sets OutputMode to RTF. Returns the table (owned by
// the view's document) and, in errors, the casting messages (the last one) or why nothing
// was written (more than four charts).
QTextTable* FertilityCalendarReport(TReportView& view, TAstroChartA& charts,
                                    const TTablesPrefs& settings, std::string& errors);

}  // namespace kes

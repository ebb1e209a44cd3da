// The page frame of the report view (a page header with the page number and a footer with
// the credit line), and the views that only frame the report: the monthly forecast and the
// wedding planner, which prepares the month's data for its page.
#pragma once

#include <string>
#include <vector>

#include "core/astro/search/lunations.h"
#include "core/astro/search/void_of_course.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/settings/preferences.h"
#include "present/reports/rtf_table.h"

namespace kes {

class TReportView;

// "\f0\b0\qr\fs14 Page " and the page-number field: the header of every page.
std::string ReportPageHeader();
// "\f0\b0\qc\fs14 " and the credit line (ProducedByText) of now: the footer of every page.
std::string ReportPageFooter();

// Gives the view its page header and footer, the layout mode of the preference WPLayout (full
// page when set) and the zoom WPZooming (percent), and shows it. The footer's moment is that
// of this call. The title is not used.
void SetReportHeaderFooter(TReportView& view, const std::string& title);

// Only the frame: the document stays as it is.
void MonthlyForecastReport(const TAstroChart& chart, TReportView& view);

// The month the wedding planner prepares, local time of its zone.
struct TWeddingPlanner {
  double Start = 0;                     // Julian day UT of local midnight of the month's first day
  std::string CastErrors;               // of CastReportCharts
  std::string Errors;                   // of the void-of-course and lunation searches
  std::vector<TVOCPeriod> VoidPeriods;  // that begin in the local month; local moments
  TLunations Lunations;                 // of the local month, sorted; moments UT
  // 5 rows of 7 cells for the weeks; row 0 the widths, row 1 the weekday headings Monday ..
  // Sunday as HTML cells (Sunday red, the others navy).
  T2mStringArray Table;
};

// Casts the view's charts for the planner (CastReportCharts into the view's aspect grids)
// and prepares the month of settings.Wed (year, month, zone hours). The view's document is
// not changed. Sets OutputMode to RTF. A month outside 1..12 leaves only an error.
TWeddingPlanner WeddingPlannerReport(TReportView& view, TAstroChartA& charts,
                                     const TTablesPrefs& settings);

}  // namespace kes

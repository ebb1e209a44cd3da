#include "present/reports/page_frame.h"

#include <exception>

#include "core/astro/time/calendar.h"
#include "core/model/names/time_names.h"
#include "core/model/state/view_state.h"
#include "core/model/text/markup.h"
#include "core/ui/produced_by.h"
#include "present/reports/chart_setup.h"
#include "present/reports/report_view.h"

namespace kes {
namespace {

constexpr int kPlannerRows = 5;
constexpr uint32_t kSundayColor = 255;       // red
constexpr uint32_t kWeekdayColor = 8388608;  // navy
constexpr std::string_view kPlannerCellAttributes = "width= 108 BGCOLOR=\"#EAEAFF\"";

}  // namespace

std::string ReportPageHeader() {
  // The page's word in the interface language.
  const char* page = Lng == lngRussian ? "Стр. " : "Page ";
  return RtfAsciiPass("\\f0\\b0\\qr\\fs14 " + std::string(page) + "{\\field{\\*\\fldinst{PAGE}}}");
}

std::string ReportPageFooter() {
  return RtfAsciiPass("\\f0\\b0\\qc\\fs14 " + EscapeRtf(ProducedByText().toStdString()));
}

void SetReportHeaderFooter(TReportView& view, const std::string& /*title*/) {
  view.Frame().Header = ReportPageHeader();
  view.Frame().Footer = ReportPageFooter();
  view.SetFullPageLayout(Preferences.WPLayout != 0);
  view.SetZoomPercent(Preferences.WPZooming);
  view.show();
}

void MonthlyForecastReport(const TAstroChart& /*chart*/, TReportView& view) {
  SetReportHeaderFooter(view, "Monthly forecast");
}

TWeddingPlanner WeddingPlannerReport(TReportView& /*view*/, TAstroChartA& charts,
                                     const TTablesPrefs& settings) {
  OutputMode = omRtf;
  TWeddingPlanner plan;
  const TTablePeriod& wed = settings.Wed;
  if (wed.Mon < 1 || wed.Mon > 12) {
    plan.Errors =
        "WeddingPlannerReport: month " + std::to_string(wed.Mon) + " is outside 1..12\r\n";
    return plan;
  }
  const double zone = wed.TZ / 24.0;
  plan.Start = JulDay(1, wed.Mon, wed.Yea, 0) - zone;
  int nextYear = wed.Yea, nextMonth = wed.Mon;
  IncMonth12(nextYear, nextMonth);
  const double end = JulDay(1, nextMonth, nextYear, 0) - zone;

  plan.CastErrors = CastReportCharts(charts, *ViewGrids, 0, 0);

  try {
    // Every period whose local start lies in the month: ingresses up to a few days later.
    std::vector<TVOCPeriod> periods;
    plan.Errors += CalcVOCPeriods(plan.Start - 1, end + 5, 0, 0, periods);
    for (TVOCPeriod& p : periods) {
      if (p.Start < plan.Start || p.Start >= end) continue;
      p.Start += zone;
      p.End += zone;
      plan.VoidPeriods.push_back(p);
    }
    plan.Errors += CalcLunations(true, plan.Lunations, plan.Start);
  } catch (const std::exception& e) {
    plan.Errors += std::string("WeddingPlannerReport: ") + e.what() + "\r\n";
  }

  plan.Table.assign(kPlannerRows, std::vector<std::string>(kWeekdayCount));
  for (int day = 0; day < kWeekdayCount; ++day) {
    const uint32_t color = day == kWeekdayCount - 1 ? kSundayColor : kWeekdayColor;
    plan.Table[1][day] =
        TableCell(ColorText(BoldText(WeekdayNames[day]), color), kPlannerCellAttributes);
  }
  return plan;
}

}  // namespace kes

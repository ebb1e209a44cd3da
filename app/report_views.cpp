// The table report views: the Moon through the houses (mode 9), the fertility calendar
// (mode 12) and the phenomena calendar (mode 14), with the void-of-course Moon (mode 4,
// void_moon_view.cpp) registered here as well. The builders prepare the charts, call the
// report writer and frame the text view; the writers put their failures into the text.
#include <QCoreApplication>
#include <QEvent>

#include "app/main_window.h"
#include "app/view_charts.h"
#include "core/astro/time/calendar.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/view_state.h"
#include "present/controls/vo_date_edit.h"
#include "present/reports/fertility_calendar.h"
#include "present/reports/moon_houses_report.h"
#include "present/reports/phenomena_calendar.h"
#include "present/reports/report_view.h"

namespace kes {

void TfrmMain::RegisterReportBuilders() {
  builders_[vmVoidMoon] = [this](TViewTarget, QObject*, bool) {
    ShowWholeView(false);
    const TTablePeriod& voc = Preferences.Tables.VOC;
    trsDateEdit_->SetValue(JulDay(1, voc.Mon, voc.Yea, 0));
    ShowVoidMoon();
  };
  builders_[vmMoonHouses] = [this](TViewTarget, QObject*, bool) {
    ShowWholeView(false);
    const TTablePeriod& mth = Preferences.Tables.MTH;
    trsDateEdit_->SetValue(JulDay(1, mth.Mon, mth.Yea, 0));
    ShowMoonHouses();
  };
  builders_[vmFertility] = [this](TViewTarget, QObject*, bool) {
    ShowWholeView(false);
    ShowFertilityCalendar();
  };
  builders_[vmPhenomena] = [this](TViewTarget, QObject*, bool) {
    ShowWholeView(false);
    ShowPhenomena();
  };
}

void TfrmMain::PlaceReportView(bool landscape) {
  ShowReportView(landscape);
  // The panes the view hid or showed give the text view its width here, not later from the
  // message loop, when it would lay the whole report out again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TfrmMain::ShowMoonHouses() {
  SetPrintTarget(true);
  if (!CalcCharts().empty() || ViewCharts.empty()) return;
  PlaceReportView(false);
  const TReportEdit edit(*wp_);
  // The natal chart of the view: of a transit, progression and natal tri-wheel, its inner ring.
  MoonHousesReport(*wp_, ViewCharts[NatalChartIndex(ViewCharts)], Preferences.Tables);
}

void TfrmMain::ShowFertilityCalendar() {
  SetPrintTarget(true);
  if (!CalcCharts().empty()) return;
  // The landscape page first: its width decides the calendar's table.
  PlaceReportView(true);
  std::string errors;
  const TReportEdit edit(*wp_);  // one layout for the whole calendar, not one per cell
  FertilityCalendarReport(*wp_, ViewCharts, Preferences.Tables, errors);
}

void TfrmMain::ShowPhenomena() {
  SetPrintTarget(true);
  PlaceReportView(false);
  const TReportEdit edit(*wp_);
  PhenomenaText(*wp_, Preferences.Tables);  // a missing database writes its error line
}

}  // namespace kes

// The tool bar's chart date controls: the time step with its back and forward buttons, which
// moves the wheel view's chart, the graphic ephemeris' start or the price chart's window; the
// natal date edit, the time-step selector and the house-system selector of the wheel view;
// ApplyChartDate, which casts the changed chart or draws the graph or the price chart again;
// and the transit date edit, which takes the graph's start, the price chart's first shown bar
// and, in the month tables (void-of-course Moon, Moon through the houses), the month.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <cmath>
#include <optional>
#include <string>

#include "app/charts_manager/record_rules.h"
#include "app/main_tr.h"
#include "app/main_window.h"
#include "app/view_charts.h"
#include "app/view_modes.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"
#include "core/astro/work_list/chart_date.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/names/name_table.h"
#include "core/model/names/time_names.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/main_window_state.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/store/zone_history.h"
#include "core/ui/message_dlg.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "present/controls/vo_date_edit.h"

namespace kes {

using main_tr::Tr;

namespace {

using main_tr::Tr;

// A step of the price chart moves its window by nearly its width: the edge bars stay in view.
constexpr double kPriceWindowStep = 0.99;

// The default place's offset from UT at a moment of its own clock, days: a date typed in the
// transit date edit is read with the zone and daylight saving in force on that date, not with
// those of the graph shown when it was typed.
double OffsetDaysAtLocal(double localJD) {
  TPlace place = Preferences.Place;
  place.JD = localJD;
  CalcZoneDST(place, tsLocal);  // without the tables the place keeps local mean time
  return (place.ZoneHours + place.DSTHours) / 24;
}

// The graph's start (Julian day UT) for a date typed on the default place's clock.
double TypedGraphStart(double localJD) {
  return localJD - OffsetDaysAtLocal(localJD);
}

}  // namespace

std::optional<size_t> TfrmMain::SelectedWorkEntry() const {
  const int index = Preferences.WorkChartListIndex;
  if (index < 0 || static_cast<size_t>(index) >= WorkList.size()) return std::nullopt;
  return static_cast<size_t>(index);
}

void TfrmMain::tbBackClick() {
  StepChartTime(-1);
}

void TfrmMain::tbForwClick() {
  StepChartTime(1);
}

double TfrmMain::PlaceOffsetDays() const {
  const TPlace& place = Preferences.Place;
  return (place.ZoneHours + place.DSTHours) / 24;
}

void TfrmMain::StepChartTime(int direction) {
  if (!started_ || settingUpControls_) return;
  if (ActRep == vmWheel) {
    if (const std::optional<size_t> index = SelectedWorkEntry()) {
      if (!StepWorkChartDate(*index, direction * TimeStepDays(Preferences.TimeStepInd))) {
        // Nothing moved: nothing to cast or draw again, and the status line says why.
        panels_[4]->setText(WhyNoStep(*index));
        return;
      }
      panels_[4]->clear();
    }
    chartDateChanged_ = true;
  } else if (ActRep == vmGraphicEphemeris) {
    // The graph moves by its own span.
    TTimeRange& range = Preferences.GraphicEphemeris.TimeRange;
    const double start = IncJD(0, direction * range.Days, direction * range.Months, range.StartJD,
                               direction * range.Years);
    if (start < kFirstChartDateJD || start > kLastChartDateJD) return;
    range.StartJD = start;
    trsDateEdit_->SetValue(start + PlaceOffsetDays());
    chartDateChanged_ = true;
  } else if (ActRep == vmFinancial) {
    if (!StepPriceWindow(direction)) {
      // Nothing moved, nothing is drawn again: the status line says why.
      SetStatusText(4, WhyNoPriceStep(direction));
      return;
    }
    chartDateChanged_ = true;
  }
  if (chartDateChanged_) ApplyChartDate(true);
}

QString TfrmMain::WhyNoStep(size_t index) const {
  const TAstroChartStatic& entry = WorkList.at(index);
  if (entry.GroupFlag != 0 && entry.RingCount > 2) {
    return Tr("The time step does not move a wheel of three rings");
  }
  if (entry.GroupFlag == 0) {
    switch (entry.ChartKind) {
      case ckTransit:
        return Tr("The time step does not move a transit chart");
      case ckReturn:
        return Tr("The time step does not move a return chart");
      case ckProgDayHour:
        return Tr("The time step does not move an hourly progression");
      default:
        break;
    }
  }
  return Tr("The time step would take the chart beyond the dates the program calculates "
            "(%1 .. %2)")
      .arg(YearOfJD(kFirstChartDateJD))
      .arg(YearOfJD(kLastChartDateJD));
}

bool TfrmMain::StepPriceWindow(int direction) {
  TTradingPlatform& tp = TradingPlatform;
  // Only a chart that is shown has a window to move, and only where there are bars to move to.
  if (!financialChart_ || tp.SDate == 0 || tp.EDate <= tp.SDate) return false;
  const double start = financialChart_->StepStart(tp.SDate, direction, kPriceWindowStep);
  if (start == 0 || start == tp.SDate) return false;
  const double jd = DateTimeToJD(start);
  if (jd < kFirstChartDateJD || jd > kLastChartDateJD) return false;
  ReleaseScrollSwitches();
  tp.SDate = start;
  trsDateEdit_->SetValue(jd - trsDateEdit_->StartJD());
  return true;
}

void TfrmMain::ReleaseScrollSwitches() {
  // A window moved by hand neither follows the newest bar nor scrolls with it.
  TradingPlatform.ChartShift = false;
  TradingPlatform.AutoScroll = false;
  for (const char* name : {"tbChartShift", "tbAutoScroll"}) {
    if (QAction* a = Action(QString::fromLatin1(name))) a->setChecked(false);
  }
}

QString TfrmMain::WhyNoPriceStep(int direction) const {
  const TTradingPlatform& tp = TradingPlatform;
  const bool shown = financialChart_ &&
                     financialChart_->CurInstIndex < financialChart_->Bars.size() &&
                     !financialChart_->Bars[financialChart_->CurInstIndex].empty() &&
                     tp.SDate != 0 && tp.EDate > tp.SDate;
  if (!shown) return Tr("No bars are shown to step through");
  return direction > 0 ? Tr("No newer bars: the newest are shown")
                       : Tr("No older bars: the oldest is shown");
}

void TfrmMain::ApplyChartDate(bool fromStep) {
  if (!isActiveWindow() || WheelBusy != 0) return;
  if (ActRep == vmWheel) {
    if (const std::optional<size_t> index = SelectedWorkEntry()) {
      MarkWorkChartDateChanged(*index);
      // The edit shows the chart's date again, also where a typed date moved nothing: no
      // date stays in it that the chart shown is not at.
      ShowWheelDate(*index);
    }
    RecalcWorkCharts(false, fromStep);
  } else if (ActRep == vmGraphicEphemeris) {
    TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
    // A step has set the start itself; the edit shows it only once the graph is drawn.
    if (!fromStep) ge.TimeRange.StartJD = TypedGraphStart(trsDateEdit_->Value());
    SetGEPeriod(ge.PeriodIndex, spiPeriod_->value());
    RefreshMode(TViewTarget::Screen, trsDateEdit_, true);
  } else if (ActRep == vmFinancial) {
    // The window starts where the edit says; the chart then shows the bar at or before it. A
    // step has set the start to its bar's own time, which the edit shows only to the second.
    if (!fromStep) {
      ReleaseScrollSwitches();  // the window starts at the date typed
      TradingPlatform.SDate = JDToDateTime(trsDateEdit_->Value() + trsDateEdit_->StartJD());
    }
    RefreshMode(TViewTarget::Screen, trsDateEdit_, false);
  }
}

void TfrmMain::NatDateEditExit() {
  if (!started_) return;
  // Only a date the user typed is taken: leaving the edit untouched changes nothing.
  if (!natDateEdit_->isModified()) return;
  natDateEdit_->setModified(false);
  QString said;
  if (ActRep == vmWheel) {
    if (const std::optional<size_t> index = SelectedWorkEntry()) {
      // The zone the chart had: a zone its record says the user set stays.
      const std::optional<size_t> target = DateEntryOf(*index);
      const TAstroChartStatic before = target ? WorkList[*target] : TAstroChartStatic{};
      if (const std::optional<size_t> dated = EnterWorkChartDate(*index, natDateEdit_->Value())) {
        // The zone and summer time of the new local moment, where the chart's record looks
        // them up; a time the clocks skipped or read twice is said in the status line.
        said = FollowRecordZone(WorkList[*dated], before.ZoneHours, before.DSTHours, ChartDbFile,
                                SysDir + "timezone.bsh", TimeZonePassPhrase);
        chartDateChanged_ = true;
      }
    }
  }
  ApplyChartDate();
  if (!said.isEmpty()) SetStatusText(4, said);  // after the rebuild, which empties the line
}

void TfrmMain::TrsDateEditExit() {
  if (!started_ || !trsDateEdit_->isModified()) return;
  trsDateEdit_->setModified(false);
  if (ActRep == vmGraphicEphemeris) {
    const TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
    const double d = TypedGraphStart(trsDateEdit_->Value()) - ge.TimeRange.StartJD;
    if (std::fabs(d) > 1e-8) ApplyChartDate();
    return;
  }
  if (ActRep == vmFinancial) {
    const double d =
        trsDateEdit_->Value() + trsDateEdit_->StartJD() - DateTimeToJD(TradingPlatform.SDate);
    if (std::fabs(d) > 1e-8) ApplyChartDate();
    return;
  }
  TTablePeriod* period = nullptr;
  if (ActRep == vmVoidMoon) period = &Preferences.Tables.VOC;
  if (ActRep == vmMoonHouses) period = &Preferences.Tables.MTH;
  if (period == nullptr) return;
  const double value = trsDateEdit_->Value();
  const int year = YearOfJD(value);
  const int month = MonthOfJD(value);
  if (year == period->Yea && month == period->Mon) return;
  period->Yea = year;
  period->Mon = month;
  // The table is made again for the month the edit now shows.
  RefreshMode(TViewTarget::Screen, trsDateEdit_, false);
}

void TfrmMain::DateEditRefusesKey(QObject* watched, QEvent* event) {
  if (watched != natDateEdit_ || event->type() != QEvent::KeyPress || dateFixedWhy_.isEmpty() ||
      !natDateEdit_->isReadOnly()) {
    return;
  }
  // A key that would type or end an entry in the edit that takes no date: the status line says
  // why, as for a step that moves nothing.
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool typing = !key->text().isEmpty() || key->key() == Qt::Key_Return ||
                      key->key() == Qt::Key_Enter || key->key() == Qt::Key_Delete ||
                      key->key() == Qt::Key_Backspace;
  if (typing) SetStatusText(4, dateFixedWhy_);
}

void TfrmMain::cmb_1Change(int index) {
  // Clearing and refilling the selector reports -1 and the refilled index: neither is a choice.
  if (!started_ || settingUpControls_ || index < 0) return;
  if (ActRep == vmWheel && index < kTimeStepCount) {
    Preferences.TimeStepInd = static_cast<uint16_t>(index);
  }
}

void TfrmMain::FillTimeSteps() {
  const QSignalBlocker block(cmb1_);
  cmb1_->clear();
  for (int i = 0; i < kTimeStepCount; ++i) {
    cmb1_->addItem(QString::fromStdString(std::string(TimeStepNames.Name(i, Lng))));
  }
  cmb1_->setCurrentIndex(Preferences.TimeStepInd < kTimeStepCount ? Preferences.TimeStepInd : 0);
  cmb1_->setEnabled(true);
}

void TfrmMain::cmbHouseSysChange(int index) {
  // QComboBox::clear() reports -1; only the house systems of the list are taken.
  if (!started_ || settingUpControls_ || index < 0 || index >= kHouseSystemCount) return;
  const std::optional<size_t> entry = SelectedWorkEntry();
  if (!entry) return;
  // A bi-wheel or tri-wheel takes the system for the rings it draws.
  for (const size_t e : ChoiceEntriesOf(*entry)) {
    const TWorkListResult result = SetWorkChartHouseSystem(e, index);
    if (!result.Error.empty()) {
      MessageDlg(QString::fromStdString(result.Error), mtError, {mbOK});
      return;
    }
  }
  RefreshMode(TViewTarget::Screen, cmbHouseSys_, true);
}

}  // namespace kes

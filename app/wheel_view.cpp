// The wheel view (mode 1): the selected work entry cast and drawn as a wheel in the picture,
// its positions and aspects in the grids beside it and its chart summary in the text view;
// or the same wheel and tables on the printer (wheel_print.cpp). Also CalcCharts, which
// prepares the view's charts for the table views.
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>
#include <exception>

#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/program_log.h"
#include "app/view_charts.h"
#include "app/view_messages.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/work_list/chart_date.h"
#include "core/astro/work_list/chart_list.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/model/base/errors.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/folders.h"
#include "core/model/state/main_window_state.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/ui/message_dlg.h"
#include "platform/canvas/image_canvas.h"
#include "platform/canvas/tcolor.h"
#include "present/controls/vo_date_edit.h"
#include "present/grids/wheel_grids.h"
#include "present/reports/bitmap_helpers.h"
#include "present/reports/report_view.h"
#include "present/reports/wheel_report.h"
#include "present/wheel/wheel_painter.h"

namespace kes {
namespace {

// The posted event that writes the summary beside a new wheel.
const QEvent::Type kWheelSummaryEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// The source of the message of the bodies a wheel leaves out (TViewMessages).
const QString kWheelBodiesLeftOut = QStringLiteral("WheelBodies");

// Height of a collapsed panel's caption, pixels.
constexpr int kPanelCaption = 21;
constexpr int kMaxAspectGridHeight = 300;

// The colour set of a stored palette number, within the sets.
const TColorSet& ColorSetOf(unsigned palette) {
  return ColorSets[std::min<unsigned>(palette, kPaletteCount - 1)];
}

// Holds back the paints of a widget and of everything inside it while a view is rebuilt, so
// that no half-built view is shown even when something runs the message loop meanwhile: a paint
// asked for in that time is dropped, and the widget is painted whole once the hold ends. A
// build that nothing interrupts leaves every control to ask for the paint of what it changed.
class TPaintHold final : public QObject {
 public:
  explicit TPaintHold(QWidget& box) : box_(box) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~TPaintHold() override {
    QCoreApplication::instance()->removeEventFilter(this);
    if (held_) box_.update();
  }
  TPaintHold(const TPaintHold&) = delete;
  TPaintHold& operator=(const TPaintHold&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (widget != &box_ && !box_.isAncestorOf(widget)) return false;
    held_ = true;
    return true;
  }

 private:
  QWidget& box_;
  bool held_ = false;
};

// What one wheel build changes only for its own duration, put back also when a drawing
// routine raises: WheelBusy, ColPatt, WheelPrintOptions, LayoutOnly, and the hold on the scroll
// box's paints.
class TWheelBuild {
 public:
  TWheelBuild(bool& layoutOnly, QWidget& box)
      : layoutOnly_(layoutOnly),
        colPatt_(Preferences.ColPatt),
        printOptions_(WheelPrintOptions),
        hold_(box) {
    WheelBusy = 1;
  }
  ~TWheelBuild() {
    Preferences.ColPatt = colPatt_;
    WheelPrintOptions = printOptions_;
    WheelBusy = 0;
    layoutOnly_ = false;
  }
  TWheelBuild(const TWheelBuild&) = delete;
  TWheelBuild& operator=(const TWheelBuild&) = delete;

 private:
  bool& layoutOnly_;
  uint8_t colPatt_;
  uint16_t printOptions_;
  TPaintHold hold_;
};

// Shows in a selector the value the drawn charts share; where they differ, no item is
// selected and the selector names each ring's value in ring order ("Koch / Placidus").
void ShowShared(QComboBox& combo, const std::vector<int>& values) {
  const QSignalBlocker block(&combo);
  if (values.empty()) return;
  if (std::all_of(values.begin(), values.end(), [&](int v) { return v == values.front(); })) {
    combo.setPlaceholderText(QString());
    combo.setToolTip(QString());
    combo.setCurrentIndex(values.front());
    return;
  }
  QStringList names;
  for (const int v : values) names << combo.itemText(v);
  combo.setCurrentIndex(-1);
  combo.setPlaceholderText(names.join(QStringLiteral(" / ")));
  // The selector keeps its width: the whole of each ring's value in its tip.
  combo.setToolTip(combo.placeholderText());
}

// The entry's natal-style switches on the shown list of the view's first chart.
std::vector<uint8_t> ShownOf(const TAstroChart& chart) {
  return {chart.ObjShown.begin(), chart.ObjShown.end()};
}

}  // namespace

void TfrmMain::ShowWheel(TViewTarget target) {
  if (settingUpControls_) return;
  const int index = Preferences.WorkChartListIndex;
  if (index < 0 || static_cast<size_t>(index) >= WorkList.size()) return;
  if (target == TViewTarget::Printer && (printer_ == nullptr || ViewCharts.empty())) return;
  const TWheelBuild build(layoutOnly_, *scrBox_);

  // Anonymous mode switched on or off since the selector was filled: its labels follow.
  if (listAnonymous_ != HideChartLegend) {
    FillWorkChartList();
    const QSignalBlocker block(cmbWorkChartList_);
    cmbWorkChartList_->setCurrentIndex(index);
    WorkChartName = cmbWorkChartList_->currentText().toStdString();
  }
  natDateEdit_->setToolTip(tr("Event/Natal date"));
  FillTimeSteps();
  cmbHouseSys_->setEnabled(true);
  panels_[0]->setText(QString::fromStdString(EventFileName));
  ShowRingSettings(static_cast<size_t>(index));
  const bool group = WorkList[index].GroupFlag != 0;
  const uint8_t aspectSet = AspectSetOf(index);
  const bool between = aspectSet == 2;
  const TColorSet& colors = ColorSetOf(WorkList[index].Palette);

  if (target == TViewTarget::Printer) {
    // A printer of fewer than eight colours prints without the colour patterns.
    if (PrinterPrefs.Colors < 8) Preferences.ColPatt = 0;
    PrintWheel(*printer_, aspectSet, between);
  } else {
    // The picture spans the scroll box; the wheel fits its height.
    const QSize box = imgScrBox_->viewport()->size();
    int width = box.width();
    int height = std::min(box.height() - kWheelBottomRoom, box.width());
    if (Preferences.FixedWheelSize) height = Preferences.FixedWheelWidth;
    if (imgScrBox_->width() < MinWheelSize) width = height = MinWheelSize;
    width = std::max(width, 1);
    height = std::max(height, 1);
    ImageCanvas canvas(width, height, kScreenDpi, img_->PixelRatio());
    canvas.fillRect(QRect(0, 0, width, height), ColorFromTColor(colors.Background));

    std::string problem;
    bool settled = false;
    try {
      for (const size_t e : DrawnEntriesOf(static_cast<size_t>(index))) {
        // The planets of the Preferences' visible list are computed where they are not yet.
        SwitchOnVisibleObjects(e);
        // A transit's or a return's moment on the clock of its own date at its place; a
        // direction at its natal moment.
        settled = SettleZoneOfMoment(e) || settled;
        settled = SettleDirectionMoment(e) || settled;
      }
    } catch (const std::exception&) {
      // A broken group: said in the picture below.
    }
    if (settled) stepSaveTimer_.start();  // the list is written once the changes pause
    CalcChartList();  // its messages are not shown here: the wheel shows what the list holds
    try {
      ViewChartsOfEntry(index, ViewCharts);
      std::vector<std::vector<int>> left;
      for (TAstroChart& chart : ViewCharts) left.push_back(TakeWheelVisibleList(chart));
      if (target == TViewTarget::Screen) {
        messages_->Post(kWheelBodiesLeftOut, LeftOutBodiesText(ViewCharts, left), mtWarning);
      }
      if (ShowPrenatEcl) {
        // Its problems (a missing eclipse database) go to the log, as the list's messages
        // are not shown here either.
        const std::string eclipse = AddPrenatalEclipses(ViewCharts);
        if (!eclipse.empty()) LogLine("ShowWheel: " + eclipse);
        // The eclipse's aspects, in the entry's block as the list's cast gives them.
        if (!group) CalcAspects(ViewCharts, WorkAspectBlock(index), OrbTable, Preferences.KOrb);
      }
      if (group) {
        CalcAspects(ViewCharts, WorkAspectBlock(index), OrbTable, WorkList[index].OrbScale);
        canvas.fillRect(QRect(0, 0, width, height),
                        ColorFromTColor(ColorSetOf(ViewCharts[0].Palette).Background));
      }
      TRect wheelRect;
      DrawWheel(ViewCharts, WorkAspectBlock(index).Grids.at(aspectSet), aspectSet,
                {0, 0, width, height}, canvas, PrinterPrefs, false, 0, wheelRect);
    } catch (const std::exception& e) {
      problem = e.what();
    }
    QImage picture = canvas.image().copy();
    if (!problem.empty()) {
      // A group whose rings are not in the list: said in the picture, the window stays usable.
      DrawCenteredText(picture, QString::fromStdString(problem), 10);
      LogLine("ShowWheel: " + problem);
    }
    img_->SetPicture(std::move(picture));
    if (!problem.empty()) return;
  }
  if (ViewCharts.empty()) return;

  // The print builds its tables from the view's charts: the screen's grids stay as they are.
  if (target == TViewTarget::Screen) {
    FillPositionsGrid(ViewCharts, *sGrid_, colors, -1);
    if (sGrid_->focusPolicy() != Qt::NoFocus)
      sGrid_->setToolTip(tr("Click here to turn planet on/off"));
    aspectTable_ = TAspectTable{static_cast<size_t>(index), aspectSet, between, AspOn,
                                ShownOf(ViewCharts[0]),     colors};
    // A closed panel gets its table when it opens.
    if (!aspGrid_->isHidden()) FillAspectTable();
  }

  if (target == TViewTarget::Screen) {
    QueueWheelSummary(ViewCharts[0]);
  } else {
    wheelSummary_ = ViewCharts[0];
    BuildWheelSummary();
  }
  if (!layoutOnly_) {
    SetScrBoxColor(ColorFromTColor(ColorSetOf(Palette).Background));
    ShowReportView(false);
  }
  ShowWheelDate(index);
}

void TfrmMain::ShowRingSettings(size_t index) {
  // The rings' own house systems and zodiacs: a group entry's own fields are not drawn.
  std::vector<size_t> drawn;
  try {
    drawn = DrawnEntriesOf(index);
  } catch (const RangeError&) {
    drawn = {index};
  }
  std::vector<int> houses;
  std::vector<int> zodiacs;
  for (const size_t e : drawn) {
    // The records are packed: their fields are read by value.
    const int house = WorkList.at(e).HouseSystem;
    const int zodiac = WorkList.at(e).Ayanamsa.Mode;
    houses.push_back(house);
    zodiacs.push_back(zodiac);
  }
  ShowShared(*cmbHouseSys_, houses);
  ShowShared(*cmbAyanamsa_, zodiacs);
}

void TfrmMain::FillAspectTable() {
  if (!aspectTable_) return;
  const TAspectTable table = std::move(*aspectTable_);
  aspectTable_.reset();
  if (table.Entry >= WorkAspects.size()) return;
  FillAspectGrid(WorkAspectBlock(table.Entry).Grids.at(table.AspectSet), table.AspectOn,
                 table.Shown, *aspGrid_, table.Colors, table.Between, 0);
  aspGrid_->setFixedHeight(
      std::min(kMaxAspectGridHeight, (aspGrid_->DefaultRowHeight() + aspGrid_->GridLineWidth()) *
                                         std::max(aspGrid_->RowCount(), 1)));
  aspGrid_->setMinimumWidth(std::min(aspGrid_->width(), imgScrBox_->width()));
  aspPanel_->setMaximumHeight(aspGrid_->height() + kPanelCaption);
}

void TfrmMain::QueueWheelSummary(const TAstroChart& chart) {
  const bool queued = wheelSummary_.has_value();
  wheelSummary_ = chart;
  // Below the priority of the window's paint request, which is posted meanwhile: the new
  // wheel and grids are painted first, the summary's layout follows.
  if (!queued) {
    QCoreApplication::postEvent(this, new QEvent(kWheelSummaryEvent), Qt::LowEventPriority - 1);
  }
}

void TfrmMain::BuildWheelSummary() {
  if (!wheelSummary_) return;
  const TAstroChart chart = std::move(*wheelSummary_);
  wheelSummary_.reset();
  ElementsAndModesReport(chart, *wp_, ckScreen);  // its problems are in the text
  // The summary opens at its top, in every language, nothing selected.
  QTextCursor top = wp_->textCursor();
  top.movePosition(QTextCursor::Start);
  wp_->setTextCursor(top);
  wp_->verticalScrollBar()->setValue(wp_->verticalScrollBar()->minimum());
  wp_->horizontalScrollBar()->setValue(wp_->horizontalScrollBar()->minimum());
}

void TfrmMain::customEvent(QEvent* event) {
  if (event->type() == kWheelSummaryEvent) {
    BuildWheelSummary();
    return;
  }
  if (event->type() == GlobeEvent()) {
    EnsureGlobe();
    return;
  }
  QMainWindow::customEvent(event);
}

void TfrmMain::ShowWheelDate(size_t index) {
  // The chart whose date the edit shows: the entry, or the ring of a group that WhichRotate
  // names (a bi-wheel's ring the controls move).
  const TAstroChartStatic& entry = WorkList.at(index);
  const TAstroChartStatic* dated = &entry;
  const bool group = entry.GroupFlag != 0;
  if (group) {
    const int rings = std::clamp<int>(entry.RingCount, 1, kMaxRings);
    const size_t ring = entry.RingMembers[std::clamp<int>(Preferences.WhichRotate, 0, rings - 1)];
    if (ring >= WorkList.size()) return;
    dated = &WorkList[ring];
  }
  const uint8_t kind = dated->ChartKind;
  // A progression's or direction's date is its target date (an hourly progression's too,
  // alone); every other chart shows its moment on the place's clock.
  const bool byTarget =
      (kind >= ckProgDayYear && kind <= ckDirSolarArc) || (kind == ckProgDayHour && !group);
  QString why;
  if (group && entry.RingCount > 2) {
    why = tr("Date of the ring shown; a wheel of three rings does not move");
  } else if (!group && kind == ckReturn) {
    why = tr("Moment of the return; a return chart does not move");
  } else if (!group && kind == ckProgDayHour) {
    why = tr("Date of the hourly progression; it does not move here");
  }
  dateFixedWhy_ = why;
  if (HideChartLegend && (kind == ckNatal || kind == ckReturn)) {
    // Anonymous mode: a birth date (a return's moment tells it) is not shown.
    natDateEdit_->setEnabled(false);
    natDateEdit_->setText(QString());
    natDateEdit_->setToolTip(tr("Anonymous mode hides the birth date"));
    return;
  }
  natDateEdit_->setEnabled(true);
  natDateEdit_->SetValue(byTarget ? dated->TargetJD : dated->LocalJD);
  natDateEdit_->setReadOnly(!why.isEmpty());
  if (!why.isEmpty()) {
    natDateEdit_->setToolTip(why);
  } else {
    natDateEdit_->setToolTip(byTarget ? tr("Progression/Direction date")
                                      : tr("Natal/Transit date"));
  }
}

std::string TfrmMain::CalcCharts() {
  const int index = Preferences.WorkChartListIndex;
  const int last = static_cast<int>(WorkList.size()) - 1;
  if (index < 0 || index > last) {
    const std::string err =
        "TfrmMain.CalcCharts() error.\r\npf.wci out of bounds (0-" + std::to_string(last) + ")";
    MessageDlg(QString::fromStdString(err), mtInformation, {mbOK});
    return err;
  }
  // The charts of the selected entry, each prepared with the program's switches: a start
  // in a table view, or another entry chosen meanwhile, gets its own place and houses.
  ViewChartsOfEntry(index, ViewCharts);
  if (!viewAspects_) viewAspects_ = std::make_unique<TAspectBlock>();
  const TAstroChartStatic& entry = WorkList[index];
  const int screenWidth = screen() ? screen()->size().width() : 0;
  std::string err;
  for (TAstroChart& chart : ViewCharts) {
    PrepareTableChart(chart, chart.JD, chart.TargetJD, screenWidth);
    err = CalcChart(chart);
    if (!err.empty()) {
      MessageDlg(QString::fromStdString(err), mtError, {mbOK});
      break;
    }
  }
  CalcAspects(ViewCharts, *viewAspects_, OrbTable, entry.OrbScale);
  return err;
}

}  // namespace kes

// The wheel view (mode 1) as this version builds it on the screen: the selected work entry
// cast and drawn as a wheel in the picture, its positions beside it and its chart summary in
// the text view. Printing the wheel, the aspect table, the chart note and the date controls
// come with the full wheel view.
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <algorithm>
#include <exception>

#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/program_log.h"
#include "core/astro/aspects.h"
#include "core/astro/chart_list.h"
#include "core/astro/stored_chart.h"
#include "core/model/astro_chart_static.h"
#include "core/model/chart_codes.h"
#include "core/model/color_sets.h"
#include "core/model/display_switches.h"
#include "core/model/errors.h"
#include "core/model/folders.h"
#include "core/model/main_window_state.h"
#include "core/model/orb_table.h"
#include "core/model/preferences.h"
#include "core/model/printer_prefs.h"
#include "core/model/view_state.h"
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

// Room the picture leaves below the wheel in the scroll box, pixels.
constexpr int kWheelBottomRoom = 42;

// The colour set of a stored palette number, within the sets.
const TColorSet& ColorSetOf(unsigned palette) {
  return ColorSets[std::min<unsigned>(palette, kPaletteCount - 1)];
}

// Resets WheelBusy, also when a drawing routine raises.
class TWheelBusy {
 public:
  TWheelBusy() { WheelBusy = 1; }
  ~TWheelBusy() { WheelBusy = 0; }
  TWheelBusy(const TWheelBusy&) = delete;
  TWheelBusy& operator=(const TWheelBusy&) = delete;
};

// The view's charts from the work entry: a single chart itself, a group entry its rings
// (two rings take the group's chart style), whose aspects are then computed into the
// entry's block.
void FillViewCharts(size_t index) {
  TAstroChartStatic& entry = WorkList[index];
  const int rings = std::clamp<int>(entry.RingCount, 1, kMaxRings);
  ViewCharts.assign(rings, TAstroChart{});
  if (entry.GroupFlag == 0) {
    StaticToChart(entry, ViewCharts[0]);
    return;
  }
  for (int r = 0; r < rings; ++r) {
    const size_t ring = entry.RingMembers[r];
    if (ring >= WorkList.size()) {
      throw RangeError("ShowWheel: a ring of the entry is not in the work list");
    }
    StaticToChart(WorkList[ring], ViewCharts[r]);
    if (rings == 2) ViewCharts[r].ChartStyle = entry.ChartStyle;
  }
  CalcAspects(ViewCharts, WorkAspects.at(index), OrbTable, entry.OrbScale);
}

}  // namespace

void TfrmMain::ShowWheel(TViewTarget target) {
  if (settingUpControls_ || target != TViewTarget::Screen) return;
  const int index = Preferences.WorkChartListIndex;
  if (index < 0 || static_cast<size_t>(index) >= WorkList.size()) return;
  const TWheelBusy busy;

  panels_[0]->setText(QString::fromStdString(EventFileName));
  {
    const QSignalBlocker blockHouses(cmbHouseSys_);
    const QSignalBlocker blockAyanamsa(cmbAyanamsa_);
    cmbHouseSys_->setCurrentIndex(WorkList[index].HouseSystem);
    cmbAyanamsa_->setCurrentIndex(WorkList[index].Ayanamsa.Mode);
  }
  const bool group = WorkList[index].GroupFlag != 0;
  const int rings = WorkList[index].RingCount;
  const uint8_t aspectSet = rings == 2 && group ? BiAspInd : 0;

  // The picture spans the scroll box; the wheel fits its height.
  const QSize box = imgScrBox_->viewport()->size();
  int width = box.width();
  int height = std::min(box.height() - kWheelBottomRoom, box.width());
  if (Preferences.FixedWheelSize) height = Preferences.FixedWheelWidth;
  if (imgScrBox_->width() < MinWheelSize) width = height = MinWheelSize;
  width = std::max(width, 1);
  height = std::max(height, 1);
  ImageCanvas canvas(width, height);
  canvas.fillRect(QRect(0, 0, width, height),
                  ColorFromTColor(ColorSetOf(WorkList[index].Palette).Background));

  CalcChartList();  // its messages are not shown here: the wheel shows what the list holds
  std::string problem;
  try {
    FillViewCharts(index);
    if (group) {
      canvas.fillRect(QRect(0, 0, width, height),
                      ColorFromTColor(ColorSetOf(ViewCharts[0].Palette).Background));
    }
    TRect wheelRect;
    DrawWheel(ViewCharts, WorkAspects.at(index).Grids.at(aspectSet), aspectSet,
              {0, 0, width, height}, canvas, PrinterPrefs, false, 0, wheelRect);
  } catch (const std::exception& e) {
    problem = e.what();
  }
  QImage picture = canvas.image().copy();
  if (!problem.empty()) {
    DrawCenteredText(picture, QString::fromStdString(problem), 10);
    LogLine("ShowWheel: " + problem);
  }
  img_->SetPicture(std::move(picture));
  if (!problem.empty()) return;

  FillPositionsGrid(ViewCharts, *sGrid_, ColorSetOf(WorkList[index].Palette), -1);
  ElementsAndModesReport(ViewCharts[0], *wp_, ckScreen);  // its problems are in the text
  wp_->FindFromStart(QStringLiteral("chart"));
  if (!layoutOnly_) ShowReportView(false);

  // The date the entry is shown at: the local moment of a natal or transit chart, the target
  // date of a progression or direction.
  const TAstroChartStatic& dated = group ? WorkList.at(WorkList[index].RingMembers[std::clamp<int>(
                                               Preferences.WhichRotate, 0, std::max(rings, 1) - 1)])
                                         : WorkList[index];
  if (dated.ChartKind == ckNatal || dated.ChartKind == ckTransit) {
    natDateEdit_->SetValue(dated.LocalJD);
  } else if (dated.ChartKind >= 1 && dated.ChartKind <= 5) {
    natDateEdit_->SetValue(dated.TargetJD);
  }
  layoutOnly_ = false;
}

}  // namespace kes

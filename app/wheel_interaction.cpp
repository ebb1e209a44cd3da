// The mouse on the main window's picture and the panes around it: the aspect inspector and
// the credit link of the wheel, the right click that opens the Preferences, the date markers,
// news labels, rubber line and ruler of the graphic ephemeris, the print target that follows
// the pane used, the splitter between the picture and the text view, and the mouse wheel,
// which does not scroll the picture.
#include <QAction>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <limits>

#include "app/aspect_inspector.h"
#include "app/ge_readout.h"
#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/program_log.h"
#include "app/view_charts.h"
#include "app/view_modes.h"
#include "core/astro/search/exact_times.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/credit_line.h"
#include "core/model/state/main_window_state.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "platform/canvas/device_canvas.h"
#include "platform/canvas/tcolor.h"
#include "platform/map/map_widget.h"
#include "present/reports/report_view.h"

namespace kes {
namespace {

constexpr int kInspectorOffset = 3;     // pixels right of and below the click
constexpr int kInspectorFontExtra = 7;  // points above the AspInspFontSize setting
constexpr int kRulerEndSquare = 2;      // half the side of the ruler's end squares, pixels

bool MarkingSwitchOn(const TGraphicEphemeris& ge) {
  return ge.RulerDays || ge.RulerPrice || ge.RulerSpeed;
}

const TColorSet& ActiveColorSet() {
  return ColorSets[std::min<int>(Palette, kPaletteCount - 1)];
}

}  // namespace

void TfrmMain::BuildPictureInteraction() {
  inspWin_ = new TAspectInspector(leftPane_);
  img_->SetOverlay([this](ICanvas& canvas) { DrawPictureOverlay(canvas); });

  QAction* erase =
      toolBar_->addAction(tr("Erase markers"), this, [this] { tbEraseMarkersClick(); });
  erase->setObjectName(QStringLiteral("tbEraseMarkers"));
  erase->setProperty("kesCaption", QStringLiteral("Erase markers"));
  erase->setToolTip(tr("Erase markers"));
  erase->setVisible(false);
  actions_.insert(QStringLiteral("tbEraseMarkers"), erase);

  // The splitter moves the picture's edge when the drag ends, and the view is laid out anew.
  vSplit_->setOpaqueResize(false);
  connect(vSplit_, &QSplitter::splitterMoved, this, [this] { VSplitMoved(); });
  imgScrBox_->viewport()->installEventFilter(this);
  wp_->installEventFilter(this);
}

bool TfrmMain::PictureEvent(QObject* watched, QEvent* event) {
  if (!img_ || !imgScrBox_ || !wp_) return false;  // the window is still being built
  const QEvent::Type type = event->type();
  const bool mouseEvent = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                          type == QEvent::MouseButtonRelease || type == QEvent::MouseMove;
  if (watched == img_ && mouseEvent) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        ImgMouseDown(mouse->button(), mouse->modifiers(), mouse->position().toPoint());
        return true;
      case QEvent::MouseButtonRelease:
        ImgMouseUp(mouse->button(), mouse->modifiers(), mouse->position().toPoint());
        return true;
      case QEvent::MouseMove:
        if (ActRep == vmGraphicEphemeris) {
          mouse_.ReadoutPoint = mouse->position().toPoint();
          GERubberMove(mouse_.ReadoutPoint, mouse->modifiers());
        }
        return false;
      default:
        return false;
    }
  }
  if (watched == imgScrBox_->viewport() && type == QEvent::Wheel) return true;
  if (watched == wp_->viewport()) {
    if (type == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      WPMouseDown(mouse->button(), mouse->modifiers(), mouse->position().toPoint());
      return mouse->button() == Qt::RightButton;
    }
    // The right button opened the Preferences: no context menu comes after them.
    if (type == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
      return true;
    }
  }
  if (watched == wp_ && (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
    // The focus moving between the window's panes; not a menu or another window.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      SetPrintTarget(type == QEvent::FocusIn);
    }
  }
  return false;
}

void TfrmMain::ImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint point) {
  SetPrintTarget(false);
  mouse_.MouseIsDown = true;
  mouse_.PressPoint = point;
  mouse_.RubberDrawn = false;
  if (button == Qt::RightButton) {
    mnPrefsClick();
    // The button came up in the Preferences, not on the picture.
    mouse_.MouseIsDown = false;
    return;
  }
  if (ActRep == vmGraphicEphemeris) {
    // Ctrl or Shift starts a ruler drag.
    if (keys & (Qt::ControlModifier | Qt::ShiftModifier)) return;
    mouse_.ReadoutPoint = point;
    const TChartLabelA& labels = TradingPlatform.Labels;
    const std::optional<size_t> label = labels.empty() ? std::nullopt : NewsLabelAt(labels, point);
    if (label) {
      mouse_.NewsJD = labels[*label].DateTime;
    } else {
      SetGEMarker(point);
    }
    return;
  }
  if (ActRep == vmWheel) WheelMouseDown(point);
}

void TfrmMain::WheelMouseDown(QPoint point) {
  if (PointInRect(CreditRect, point)) {
    // The program's page; only a web address is opened, and a failure is not shown.
    const QUrl url(QString::fromStdString(CreditUrl));
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) {
      QDesktopServices::openUrl(url);
    }
    return;
  }
  inspWin_->SetFontSize(Preferences.AspInspFontSize + kInspectorFontExtra);
  const int index = Preferences.WorkChartListIndex;
  if (Preferences.ChartStyle >= 2 || index < 0 || static_cast<size_t>(index) >= WorkList.size() ||
      static_cast<size_t>(index) >= WorkAspects.size()) {
    inspWin_->hide();
    return;
  }
  // The aspects between two charts fill the whole grid, the others its upper triangle.
  const uint8_t aspectSet = AspectSetOf(index);
  const TAspectGrid& grid = WorkAspectBlock(index).Grids.at(aspectSet);
  const std::optional<std::pair<int, int>> cell = AspectGlyphAt(grid, point, aspectSet == 2);
  if (!cell) {
    inspWin_->hide();
    return;
  }
  mouse_.InspectorJD = ViewCharts.empty() ? WorkList[index].JD : ViewCharts[0].JD;
  std::string text;
  try {
    text = AspectDescription(mouse_.InspectorJD, cell->first, cell->second, grid);
  } catch (const std::exception& e) {
    // A glyph left from an earlier drawing whose cell holds no aspect now.
    LogLine(std::string("ImgMouseDown: ") + e.what());
  }
  if (text.empty()) {
    inspWin_->hide();
    return;
  }
  const QPoint at = img_->mapTo(leftPane_, point + QPoint(kInspectorOffset, kInspectorOffset));
  inspWin_->ShowText(QString::fromStdString(text).trimmed(), at);
}

void TfrmMain::ImgMouseUp(Qt::MouseButton, Qt::KeyboardModifiers keys, QPoint point) {
  mouse_.MouseIsDown = false;
  const TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  if (ActRep == vmGraphicEphemeris && (keys & Qt::ControlModifier) && MarkingSwitchOn(ge)) {
    DrawRuler(point);
  }
  mouse_.PressPoint = {};
  mouse_.RubberEnd = {};
  // The rubber line goes: the picture is again as it was before the drag.
  mouse_.RubberDrawn = false;
  img_->update();
}

void TfrmMain::DrawRuler(QPoint release) {
  QImage picture = img_->Picture();
  if (picture.isNull()) return;
  const TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  const QString label = RulerLabel(ge, mouse_.PressPoint, release);
  // The line ends where this drag's rubber line ended; without one, at the release.
  const QPoint from = mouse_.PressPoint;
  const QPoint to = mouse_.RubberDrawn ? mouse_.RubberEnd : release;
  const TColorSet& colors = ActiveColorSet();
  {
    QPainter painter(&picture);
    DeviceCanvas canvas(picture, &painter);
    canvas.setPen(ColorFromTColor(colors.Text), 1, psDashDotDot);
    canvas.line(from.x(), from.y(), to.x(), to.y());
    canvas.setBrush(ColorFromTColor(colors.Background));
    canvas.setTextColor(ColorFromTColor(colors.Text));
    const QPoint middle((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    if (!label.isEmpty()) {
      canvas.textOut(middle.x() - canvas.textWidth(label) / 2,
                     middle.y() - canvas.textHeight(label) / 2, label);
    }
    canvas.setPenStyle(psSolid);
    for (const QPoint p : {from, to}) {
      canvas.rectangle(p.x() - kRulerEndSquare, p.y() - kRulerEndSquare, p.x() + kRulerEndSquare,
                       p.y() + kRulerEndSquare);
    }
  }
  img_->SetPicture(std::move(picture));
}

void TfrmMain::GERubberMove(QPoint point, Qt::KeyboardModifiers keys) {
  const TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  if (!mouse_.MouseIsDown || !(keys & (Qt::ControlModifier | Qt::ShiftModifier)) ||
      !MarkingSwitchOn(ge) || !GEPixelValue(ge, point)) {
    return;
  }
  DrawRubberLine(mouse_.PressPoint, point);
}

void TfrmMain::DrawRubberLine(QPoint from, QPoint to) {
  // One rubber line at a time: drawing the next one takes the last one away.
  mouse_.PressPoint = from;
  mouse_.RubberEnd = to;
  mouse_.RubberDrawn = true;
  img_->update();
}

void TfrmMain::SetGEMarker(QPoint point) {
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  if (!ge.MultipleMarkers) tbEraseMarkersClick();
  if (!InPlot(ge.Axes, point)) return;
  mouse_.Markers.push_back(point.x());
  ge.MarkJD = MarkerJD(ge.Axes, mouse_.ReadoutPoint.x(), SystemDaylightBiasMinutes());
  img_->update();
}

void TfrmMain::tbEraseMarkersClick() {
  if (mouse_.Markers.empty()) return;
  mouse_.Markers.clear();
  img_->update();
}

void TfrmMain::DrawPictureOverlay(ICanvas& canvas) const {
  if (ActRep != vmGraphicEphemeris) return;
  const TSavedAxes& axes = Preferences.GraphicEphemeris.Axes;
  canvas.setPen(Qt::red, 1, psDot);
  canvas.setPenMode(pmNotXor);
  for (const int x : mouse_.Markers) canvas.line(x, axes.PlotBottom, x, axes.PlotTop);
  if (mouse_.RubberDrawn) {
    canvas.setPen(Qt::black, 1, psDot);
    canvas.setPenMode(pmNotXor);
    canvas.line(mouse_.PressPoint.x(), mouse_.PressPoint.y(), mouse_.RubberEnd.x(),
                mouse_.RubberEnd.y());
  }
}

void TfrmMain::WPMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint point) {
  // Only the right button goes on to the picture's handler: the text's coordinates are no
  // picture's.
  if (button == Qt::RightButton) ImgMouseDown(button, keys, point);
  SetPrintTarget(true);
}

void TfrmMain::VSplitMoved() {
  if ((ActRep != vmWheel && ActRep != vmEclipse) || WheelBusy != 0 || !started_) return;
  const QList<int> sizes = vSplit_->sizes();
  if (ActRep == vmWheel) {
    const int left = sizes.value(vSplit_->indexOf(leftPane_));
    Preferences.VSplitPos = static_cast<uint16_t>(
        std::clamp(left, kMinPictureBoxWidth, int{std::numeric_limits<uint16_t>::max()}));
  } else {
    Preferences.Eclipses.VSplitPos = std::max(1, sizes.value(vSplit_->indexOf(glb_)));
  }
  layoutOnly_ = true;
  RefreshMode(TViewTarget::Screen, vSplit_, false);
  layoutOnly_ = false;
}

}  // namespace kes

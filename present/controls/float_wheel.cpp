#include "present/controls/float_wheel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/time/calendar.h"
#include "core/model/base/checked.h"
#include "core/model/base/errors.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/display_switches.h"
#include "platform/canvas/image_canvas.h"
#include "present/controls/time_step_days.h"
#include "present/controls/trading_centres.h"
#include "present/controls/vo_edit.h"
#include "present/wheel/wheel_painter.h"

namespace kes {
namespace {

constexpr int kFormWidth = 454;
constexpr int kFormHeight = 330;
constexpr int kMinAlpha = 128;
constexpr int kMaxAlpha = 255;
// The picture keeps this margin free at its right and bottom.
constexpr int kWheelMargin = 5;
// Aspects are computed among objects 0 .. kLastAspectObject (the Earth .. Pluto).
constexpr int kLastAspectObject = obPluto;
constexpr double kStartValue = 2415020.5;  // the date field's value before the first drawing

// The wheel's aspect switches: the major aspects on, every other kind off.
const std::vector<bool>& MajorsOn() {
  static const std::vector<bool> majors = [] {
    std::vector<bool> on(kAspectCount, false);
    for (int k = 0; k < kAspectCount; ++k) on[static_cast<size_t>(k)] = MajorAspects.Contains(k);
    return on;
  }();
  return majors;
}

void SetSwitch(std::vector<uint8_t>& switches, int obj, bool on) {
  if (switches.size() <= static_cast<size_t>(obj)) switches.resize(kObjectCount, 0);
  switches[static_cast<size_t>(obj)] = on ? 1 : 0;
}

void ReportNoCharts(TWForm& window) {
  window.ShowMessage(mkError, QStringLiteral("Error"),
                     QStringLiteral("DrawFloatWheel() error.\r\nCharts array uninitialized"));
}

}  // namespace

TWheelPicture::TWheelPicture(QWidget* parent) : QWidget(parent) {
  setMinimumSize(1, 1);
}

TWheelPicture::~TWheelPicture() = default;

ImageCanvas& TWheelPicture::FreshCanvas() {
  const QSize wanted(std::max(1, width()), std::max(1, height()));
  if (!canvas_ || canvas_->size() != wanted) {
    canvas_ = std::make_unique<ImageCanvas>(wanted.width(), wanted.height());
  } else {
    canvas_->fillRect(QRect(QPoint(0, 0), wanted), Qt::white);
  }
  return *canvas_;
}

const QImage& TWheelPicture::Image() const {
  static const QImage kNone;
  return canvas_ ? canvas_->image() : kNone;
}

void TWheelPicture::paintEvent(QPaintEvent*) {
  if (!canvas_) return;
  QPainter p(this);
  p.drawImage(0, 0, canvas_->image());
}

void TWheelPicture::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  emit Resized();
}

TWForm::TWForm(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      grid_(std::make_unique<TAspectGrid>()),
      img_(new TWheelPicture(this)),
      sbBack_(new QToolButton(this)),
      sbForw_(new QToolButton(this)),
      slider_(new QSlider(Qt::Horizontal, this)),
      cmbTimeStep_(new QComboBox(this)),
      btClose_(new QPushButton(QStringLiteral("Close"), this)),
      chartDateEdit_(new TVOEdit(this)),
      scRight_(new QToolButton(this)),
      cbxFEPlanets_(new QListWidget(this)) {
  ClearAspectGrid(*grid_);
  setWindowTitle(QStringLiteral("Event wheel"));

  sbBack_->setArrowType(Qt::LeftArrow);
  sbBack_->setToolTip(QStringLiteral("Backward"));
  sbForw_->setArrowType(Qt::RightArrow);
  sbForw_->setToolTip(QStringLiteral("Forward"));
  slider_->setRange(kMinAlpha, kMaxAlpha);
  for (int i = 0; i < kTimeStepCount; ++i) {
    cmbTimeStep_->addItem(QString::fromUtf8(TimeStepNames[i]));
  }
  cmbTimeStep_->setCurrentIndex(Preferences.TimeStepInd < kTimeStepCount ? Preferences.TimeStepInd
                                                                         : 0);
  chartDateEdit_->SetInputMode(imDate);
  chartDateEdit_->SetTimeZoneAbb(QStringLiteral("GMT"));
  chartDateEdit_->SetValue(kStartValue);
  chartDateEdit_->setToolTip(QStringLiteral("Chart date and time (GMT)"));

  // The side channel "Planets": its button shows and hides the planet list.
  scRight_->setText(QStringLiteral("Planets"));
  scRight_->setToolTip(QStringLiteral("Click separator arrow to turn separate planets on/off"));
  scRight_->setCheckable(true);
  scRight_->setArrowType(Qt::LeftArrow);
  cbxFEPlanets_->setVisible(false);
  FillPlanets();

  auto* panel = new QHBoxLayout;
  panel->addWidget(sbBack_);
  panel->addWidget(sbForw_);
  panel->addWidget(slider_);
  panel->addWidget(cmbTimeStep_);
  panel->addWidget(chartDateEdit_);
  panel->addWidget(btClose_);
  auto* side = new QVBoxLayout;
  side->addWidget(scRight_);
  side->addWidget(cbxFEPlanets_, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(img_, 1);
  top->addLayout(side);
  auto* form = new QVBoxLayout(this);
  form->setContentsMargins(0, 0, 0, 0);
  form->addLayout(top, 1);
  form->addLayout(panel);

  connect(sbBack_, &QToolButton::clicked, this, [this] { sbBackClick(); });
  connect(sbForw_, &QToolButton::clicked, this, [this] { sbForwClick(); });
  connect(slider_, &QSlider::valueChanged, this, [this](int v) { SliderChanged(v); });
  connect(btClose_, &QPushButton::clicked, this, [this] { btCloseClick(); });
  connect(scRight_, &QToolButton::toggled, this, [this](bool on) {
    cbxFEPlanets_->setVisible(on);
    scRight_->setArrowType(on ? Qt::RightArrow : Qt::LeftArrow);
  });
  connect(cbxFEPlanets_, &QListWidget::itemChanged, this, [this] { cbxFEPlanetsClickCheck(); });
  connect(chartDateEdit_, &QLineEdit::returnPressed, this, [this] { ChartDateEditDone(); });
  connect(chartDateEdit_, &TVOEdit::OnExit, this, [this] { ChartDateEditDone(); });
  connect(img_, &TWheelPicture::Resized, this, [this] {
    if (!charts_.empty()) Redraw(0);
  });

  // The bounds and transparency the window had when it last closed.
  if (WFormWidth > 0 && WFormHeight > 0) {
    setGeometry(WFormLeft, WFormTop, WFormWidth, WFormHeight);
  } else {
    resize(kFormWidth, kFormHeight);
  }
  const int alpha = WFormAlpha >= kMinAlpha && WFormAlpha <= kMaxAlpha ? WFormAlpha : kMinAlpha;
  slider_->setValue(alpha);
  SliderChanged(alpha);
}

TWForm::~TWForm() = default;

void TWForm::SetChart(const TAstroChart& chart) {
  charts_.assign(1, chart);
  charts_[0].ZoneHours = 0;
  charts_[0].DSTHours = 0;
  FillPlanets();
}

void TWForm::SetMessageSink(TMessageSink sink) {
  messages_.SetSink(sink);
  chartDateEdit_->SetMessageSink(std::move(sink));
}

void TWForm::ShowMessage(TMessageKind kind, const QString& caption, const QString& text) {
  messages_.Show(this, kind, caption, text);
}

void TWForm::FillPlanets() {
  const QSignalBlocker quiet(cbxFEPlanets_);
  cbxFEPlanets_->clear();
  for (int obj = obSun; obj <= obPluto; ++obj) {
    auto* item = new QListWidgetItem(QString::fromUtf8(ObjectNames[obj]), cbxFEPlanets_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const bool shown = !charts_.empty() && IsObjShown(charts_[0], obj);
    item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
  }
}

void TWForm::Redraw(double moment) {
  try {
    DrawFloatWheel(*this, moment);
  } catch (const std::exception& e) {
    ShowMessage(mkError, QStringLiteral("Error"), QString::fromStdString(e.what()));
  }
}

void TWForm::StepMoment(int direction) {
  if (charts_.empty()) {
    Redraw(0);  // reports the missing chart
    return;
  }
  const double step = TimeStepDays[std::max(0, cmbTimeStep_->currentIndex())];
  Redraw(charts_[0].JD + direction * step);
}

void TWForm::sbBackClick() {
  StepMoment(-1);
}

void TWForm::sbForwClick() {
  StepMoment(1);
}

void TWForm::SliderChanged(int value) {
  // Needs a compositing window manager; elsewhere the window stays opaque.
  setWindowOpacity(value / 255.0);
}

void TWForm::btCloseClick() {
  close();
}

void TWForm::cbxFEPlanetsClickCheck() {
  if (charts_.empty()) return;
  TAstroChart& c = charts_[0];
  for (int row = 0; row < cbxFEPlanets_->count(); ++row) {
    const int obj = obSun + row;
    const bool on = cbxFEPlanets_->item(row)->checkState() == Qt::Checked;
    SetSwitch(c.ObjShown, obj, on);
    if (on) SetSwitch(c.ObjOn, obj, true);  // cast with the next drawing
  }
  Redraw(0);
}

void TWForm::ChartDateEditDone() {
  if (charts_.empty()) return;
  const double jd = chartDateEdit_->Value();
  if (jd != charts_[0].JD) Redraw(jd);
}

void TWForm::closeEvent(QCloseEvent* e) {
  WFormLeft = x();
  WFormTop = y();
  WFormWidth = width();
  WFormHeight = height();
  WFormAlpha = slider_->value();
  QWidget::closeEvent(e);
}

void DrawFloatWheel(TWForm& window, double moment) {
  if (window.Charts().empty()) {
    ReportNoCharts(window);
    return;
  }
  DrawFloatWheel(window, moment, window.Img().FreshCanvas());
  window.Img().update();
}

void DrawFloatWheel(TWForm& window, double moment, ICanvas& canvas) {
  TAstroChartA& charts = window.Charts();
  if (charts.empty()) {
    ReportNoCharts(window);
    return;
  }
  TAstroChart& chart = charts[0];
  if (moment > 0) chart.JD = moment;
  window.ChartDateEdit().SetValue(chart.JD);
  if (const auto centre = TradingCentreOf(HoursOfJDRounded(chart.JD))) {
    chart.GeoLat = centre->GeoLat;
    chart.GeoLon = centre->GeoLon;
    chart.PlaceName = std::string(centre->PlaceName);
  }
  chart.Palette = Preferences.GraphicEphemeris.ColorPaletteIndex;
  CalcChart(chart);  // what it could not compute, the wheel shows as it stands
  CalcFloatWheelAspects(window, chart);

  const QSize size = window.Img().size();
  window.WheelRect() = {0, 0, size.width() - kWheelMargin, size.height() - kWheelMargin};
  TRect drawn;
  DrawWheel(charts, window.Grid(), 0, window.WheelRect(), canvas, PrinterPrefs, false, 0, drawn,
            &MajorsOn());
}

void CalcFloatWheelAspects(TWForm& window, TAstroChart chart) {
  TAspectGrid& grid = window.Grid();
  ClearAspectGrid(grid);
  const size_t set =
      CheckedIndex(Preferences.OrbSetUsed, AspOrbs.size(), "CalcFloatWheelAspects: orb set");
  const TFloatA& orbs = AspOrbs[set];
  if (orbs.size() < static_cast<size_t>(kAspectCount)) {
    throw RangeError("CalcFloatWheelAspects: orb set " + std::to_string(set) + " has " +
                     std::to_string(orbs.size()) + " orbs, not " + std::to_string(kAspectCount));
  }
  for (int i = 0; i < kLastAspectObject; ++i) {
    for (int j = i + 1; j <= kLastAspectObject; ++j) {
      const double s = ArcDistance(chart.ObjLon[i], chart.ObjLon[j]);
      grid.Separation[i][j] = s;
      if (!PairFilter(i, j, 1)) continue;
      for (int k = 0; k < kAspectCount; ++k) {
        if (std::fabs(AspectAngles[k] - s) <= orbs[static_cast<size_t>(k)]) {
          grid.Kind[i][j] = static_cast<uint8_t>(k);
        }
      }
    }
  }
}

}  // namespace kes

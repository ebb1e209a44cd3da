// The tool bar's switches of how the current chart is cast and shown: in the wheel view the
// ring toggle of bi-wheels, the ayanamsa selector, the applying/separating filter, the
// prenatal-eclipse switch and the two orb buttons; in the graphic ephemeris the period type and
// count, the date-shift slider, the harmonic selector and the ayanamsa of the graph.
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "app/main_tr.h"
#include "app/main_window.h"
#include "app/view_charts.h"
#include "app/view_modes.h"
#include "core/astro/time/calendar.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/orb_scale.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/ui/message_dlg.h"
#include "present/controls/vo_date_edit.h"

namespace kes {
namespace {

// The orb buttons' factor: narrowing multiplies the orbs by it, widening divides by it.
constexpr double kOrbStep = 0.8;

// The date-shift slider, whose double click resets it.
class TDelaySlider : public QSlider {
 public:
  explicit TDelaySlider(std::function<void()> onDoubleClick)
      : QSlider(Qt::Horizontal), onDoubleClick_(std::move(onDoubleClick)) {}

 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override { onDoubleClick_(); }

 private:
  std::function<void()> onDoubleClick_;
};

using main_tr::Tr;

// The captions that stand for the buttons' pictures.
QString RingCaption(int ring) {
  return ring == 0 ? Tr("1st") : Tr("2nd");
}

QString FilterCaption(uint8_t filter) {
  switch (filter) {
    case afApplying:
      return Tr("App");
    case afSeparating:
      return Tr("Sep");
    default:
      return Tr("All");
  }
}

}  // namespace

void TfrmMain::BuildChartOptionControls() {
  const auto button = [this](const QString& name, const char* caption, const char* hint,
                             auto handler) {
    QAction* a = toolBar_->addAction(QString::fromUtf8(caption), this, handler);
    a->setObjectName(name);
    a->setToolTip(Tr(hint));
    actions_.insert(name, a);
    return a;
  };
  button(QStringLiteral("tbWhichRotate"), "1st", "Which chart to rotate", [this] {
    tbWhichRotateClick();
  })->setVisible(false);
  button(QStringLiteral("tbAppSep"), "All", "All / applying / separating aspects",
         [this] { tbAppSepClick(); });
  button(QStringLiteral("tbEclipse"), "Ecl", "Prenatal eclipse", [this] {
    tbEclipseClick();
  })->setCheckable(true);

  // The two orb buttons side by side, shown and hidden as one.
  auto* orbs = new QWidget;
  auto* row = new QHBoxLayout(orbs);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const auto orbButton = [this, row](const QString& name, const char* caption, const char* hint,
                                     auto handler) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(QString::fromUtf8(caption));
    b->setToolTip(Tr(hint));
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, handler);
    controls_.insert(name, b);
    row->addWidget(b);
  };
  orbButton(QStringLiteral("spbChangeOrbsTop"), "Orb+", "Widen the orbs",
            [this] { spbChangeOrbsTopClick(); });
  orbButton(QStringLiteral("spbChangeOrbsBottom"), "Orb-", "Narrow the orbs",
            [this] { spbChangeOrbsBottomClick(); });
  orbs->setObjectName(QStringLiteral("spbChangeOrbs"));
  controls_.insert(QStringLiteral("spbChangeOrbs"), orbs);
  actions_.insert(QStringLiteral("spbChangeOrbs"), toolBar_->addWidget(orbs));

  connect(cmbAyanamsa_, &QComboBox::activated, this,
          [this](int index) { cmbAyanamsaClick(index); });
}

void TfrmMain::BuildGEOptionControls() {
  connect(rgPeriod_, &QButtonGroup::idClicked, this, [this](int id) { rgPeriodClick(id); });
  connect(spiPeriod_, &QDoubleSpinBox::editingFinished, this, [this] { spiPeriod1Exit(); });
  connect(cmbHarmDegree_, &QComboBox::activated, this,
          [this](int index) { cmbHarmDegreeClick(index); });
  sldDelay_ = new TDelaySlider([this] { sldDelayDblClick(); });
  sldDelay_->setObjectName(QStringLiteral("sldDelay"));
  sldDelay_->setRange(-200, 200);
  sldDelay_->setToolTip(Tr("GE date shift\r\nClick twice to reset"));
  connect(sldDelay_, &QSlider::valueChanged, this,
          [this](int position) { sldDelayChanged(position); });
  controls_.insert(QStringLiteral("sldDelay"), sldDelay_);
  QAction* slider = toolBar_->addWidget(sldDelay_);
  slider->setVisible(false);
  actions_.insert(QStringLiteral("sldDelay"), slider);
}

void TfrmMain::UpdateChartOptionControls() {
  QAction* rotate = Action(QStringLiteral("tbWhichRotate"));
  const bool twoRings = ActRep == vmWheel && ViewCharts.size() == 2;
  rotate->setVisible(twoRings);
  rotate->setText(RingCaption(Preferences.WhichRotate));
  const QString ring = Preferences.WhichRotate == 0 ? Tr(" 1st (outer) ") : Tr(" 2nd (inner) ");
  Action(QStringLiteral("tbBack"))
      ->setToolTip(twoRings ? Tr("Rotate Backward") + ring + Tr("chart") : Tr("Time Backward"));
  Action(QStringLiteral("tbForw"))
      ->setToolTip(twoRings ? Tr("Rotate Forward") + ring + Tr("chart") : Tr("Time Forward"));
  Action(QStringLiteral("tbEclipse"))->setChecked(ShowPrenatEcl);
  if (ActRep != vmWheel) return;
  const std::optional<size_t> entry = SelectedWorkEntry();
  if (!entry) return;
  const TAstroChartStatic& e = WorkList[*entry];
  Action(QStringLiteral("tbAppSep"))->setText(FilterCaption(e.AspectFilter));
  // The orb buttons belong to the styles that draw aspect lines.
  if (QAction* orbs = Action(QStringLiteral("spbChangeOrbs")); orbs->isVisible()) {
    orbs->setVisible(e.ChartStyle < 2);
  }
}

void TfrmMain::tbWhichRotateClick() {
  const std::optional<size_t> entry = SelectedWorkEntry();
  if (!entry) return;
  if (!ToggleRotateRing(*entry)) return;
  UpdateChartOptionControls();
  ShowWheelDate(*entry);  // the date of the ring now shown, as a rebuild shows it
}

void TfrmMain::cmbAyanamsaClick(int index) {
  if (index < 0) return;
  if (ActRep == vmWheel) {
    const std::optional<size_t> entry = SelectedWorkEntry();
    if (!entry) return;
    // A bi-wheel or tri-wheel takes the zodiac for the rings it draws.
    for (const size_t e : ChoiceEntriesOf(*entry)) {
      const TWorkListResult result = SetWorkChartAyanamsa(e, index);
      if (!result.Warning.empty() || !result.Error.empty()) {
        const bool warning = !result.Warning.empty();
        MessageDlg(QString::fromStdString(warning ? result.Warning : result.Error),
                   warning ? mtWarning : mtError, {mbOK});
        ShowRingSettings(*entry);
        return;
      }
    }
  } else if (ActRep == vmGraphicEphemeris) {
    TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
    if (index == 1) {  // the user-defined mode, as in the wheel view
      MessageDlg(tr("This ayanamsa is not available\r\nin current version."), mtWarning, {mbOK});
      const QSignalBlocker block(cmbAyanamsa_);
      cmbAyanamsa_->setCurrentIndex(ge.AyanTyp);
      return;
    }
    ge.AyanTyp = index;
  }
  RefreshMode(TViewTarget::Screen, cmbAyanamsa_, true);
}

void TfrmMain::tbAppSepClick() {
  const std::optional<size_t> entry = SelectedWorkEntry();
  if (ActRep != vmWheel || !entry) return;
  uint8_t& filter = WorkList[*entry].AspectFilter;
  filter = static_cast<uint8_t>((filter + 1) % 3);
  RefreshMode(TViewTarget::Screen, this, false);
}

void TfrmMain::tbEclipseClick() {
  ShowPrenatEcl = !ShowPrenatEcl;
  RefreshMode(TViewTarget::Screen, this, true);
}

void TfrmMain::spbChangeOrbsTopClick() {
  ChangeOrbs(kOrbStep);
}

void TfrmMain::spbChangeOrbsBottomClick() {
  ChangeOrbs(-kOrbStep);
}

void TfrmMain::ChangeOrbs(double step) {
  const std::optional<size_t> entry = SelectedWorkEntry();
  if (ActRep != vmWheel || !entry || Preferences.OrbSetUsed >= AspOrbs.size()) return;
  if (!ScaleOrbs(AspOrbs[Preferences.OrbSetUsed], step, Preferences.KOrb)) return;
  TAstroChartStatic& e = WorkList[*entry];
  e.OrbScale = Preferences.KOrb;
  e.Calculated = 0;
  RecalcWorkCharts(false);
}

void TfrmMain::rgPeriodClick(int item) {
  if (item < 0 || item > 2 || !started_ || settingUpControls_) return;
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  spiPeriod_->setMaximum(kGEPeriodMax[static_cast<size_t>(item)]);  // lowers a larger count
  // The count kept is the one the span is made of, which the rebuilt edit shows again.
  ge.Periods = spiPeriod_->value();
  SetGEPeriod(static_cast<uint8_t>(item), ge.Periods);
  ge.PeriodIndex = static_cast<uint8_t>(item);
  RefreshMode(TViewTarget::Screen, rgPeriod_, true);
}

void TfrmMain::spiPeriod1Exit() {
  if (spiPeriod_->value() != Preferences.GraphicEphemeris.Periods) ApplyPeriod();
}

void TfrmMain::ApplyPeriod() {
  if (!isActiveWindow() || settingUpControls_) return;
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  ge.Periods = spiPeriod_->value();
  SetGEPeriod(static_cast<uint8_t>(std::max(rgPeriod_->checkedId(), 0)), ge.Periods);
  RefreshMode(TViewTarget::Screen, spiPeriod_, true);
}

void TfrmMain::SetGEPeriod(uint8_t kind, double count) {
  TTimeRange& range = Preferences.GraphicEphemeris.TimeRange;
  TTimeStep step{range.Hours, range.Days, range.Months, range.Years, range.StartJD};
  MakeTimeStep(kind, step, count);
  range.Hours = step.Hours;
  range.Days = step.Days;
  range.Months = step.Months;
  range.Years = step.Years;
  range.EndJD = 0;  // the graph ends a span after its start again
}

void TfrmMain::sldDelayChanged(int position) {
  if (!started_ || settingUpControls_) return;
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  if (ge.Delay == position) return;
  ge.Delay = position;
  RefreshMode(TViewTarget::Screen, sldDelay_, true);
}

void TfrmMain::sldDelayDblClick() {
  if (!started_ || settingUpControls_) return;
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  if (ge.Delay == 0) return;
  ge.Delay = 0;
  {
    const QSignalBlocker block(sldDelay_);
    sldDelay_->setValue(0);
  }
  RefreshMode(TViewTarget::Screen, sldDelay_, true);
}

void TfrmMain::cmbHarmDegreeClick(int index) {
  if (index < 0) return;
  Preferences.GraphicEphemeris.HarmInd = static_cast<uint8_t>(index);
  RefreshMode(TViewTarget::Screen, cmbHarmDegree_, true);
}

}  // namespace kes

// The work-list side of the Charts Manager: the chart types, adding the current record,
// bi-wheels by ticking two entries, the transit-progression-natal tri-wheel, deleting,
// clearing, the selected entry's date, and closing with the work list.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/charts_manager/chart_list_model.h"
#include "app/charts_manager/db_form.h"
#include "app/charts_manager/record_rules.h"
#include "app/charts_manager/work_entries.h"
#include "core/astro/time/date_time.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/stored/work_list_check.h"
#include "core/model/text/language.h"
#include "core/model/text/text_edit.h"
#include "core/store/work_list_files.h"
#include "core/ui/message_dlg.h"
#include "present/controls/vo_date_edit.h"

namespace kes {
namespace {

constexpr int kCurrentEntryChars = 40;

QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

QString EntryLabel(size_t i) {
  return Text(StaticText(WorkList.at(i).ChartName));
}

// The first 40 characters of the trimmed name.
QString ShortName(const std::string& name) {
  return Text(std::string(Trim(name))).left(kCurrentEntryChars);
}

template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

void ShowResult(const TWorkListResult& r) {
  if (!r.Error.empty()) MessageDlg(Text(r.Error), mtError, {mbOK});
  if (!r.Warning.empty()) MessageDlg(Text(r.Warning), mtWarning, {mbOK});
}

}  // namespace

void TDBForm::BuildWorkListBox() {
  auto* box = Named(new QGroupBox(tr(" Charts you are working with (single- and bi-wheels)"), this),
                    "gbWorkList");
  auto* grid = new QGridLayout(box);
  cmbHouseSys = Named(new QComboBox(box), "cmbHouseSys");
  cmbChartType = Named(new QComboBox(box), "cmbChartType");
  connect(cmbChartType, &QComboBox::currentIndexChanged, this, [this] { ChartTypeChosen(); });
  deDefPgsDate = Named(new TvoDateEdit(locale_, box), "deDefPgsDate");
  deDefPgsDate->setToolTip(tr("Progression date or return start date"));
  connect(deDefPgsDate, &TvoDateEdit::OnExit, this, [this] { TargetDateLeft(); });
  sbSetWorkChartToNow =
      Named(new QPushButton(tr("Set progression date to current"), box), "sbSetWorkChartToNow");
  connect(sbSetWorkChartToNow, &QPushButton::clicked, this, [this] {
    deDefPgsDate->SetValue(std::floor(DateTimeToJD(NowDateTimeUTC())) - deDefPgsDate->StartJD());
  });
  lbReturnPlanet = new QLabel(tr("Return planet"), box);
  cmbReturnPlanet = Named(new QComboBox(box), "cmbReturnPlanet");
  lbReturnPeriods = new QLabel(tr("Number of return periods"), box);
  spiReturnPeriods = Named(new QSpinBox(box), "spiReturnPeriods");
  spiReturnPeriods->setRange(kMinReturnPeriods, kMaxReturnPeriods);
  spiReturnPeriods->setValue(1);
  lbCusPgs = new QLabel(tr("Progressed MC calculation method"), box);
  cmbCusPgs = Named(new QComboBox(box), "cmbCusPgs");
  btAddToWorkList =
      Named(new QPushButton(tr("2. Add current entry to work list"), box), "btAddToWorkList");
  btAddToWorkList->setMinimumWidth(
      btAddToWorkList->fontMetrics().horizontalAdvance(btAddToWorkList->text()));
  btAddToWorkList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  connect(btAddToWorkList, &QPushButton::clicked, this, [this] { AddToWorkList(); });
  WorkList = Named(new QListWidget(box), "WorkList");
  connect(WorkList, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* item) { WorkListItemChanged(item); });
  connect(WorkList, &QListWidget::itemClicked, this, [this] { WorkListClicked(); });
  btClearList = Named(new QPushButton(tr("Clear chart list"), box), "btClearList");
  connect(btClearList, &QPushButton::clicked, this, [this] { ClearWorkList(); });
  btDeleteChart = Named(new QPushButton(tr("Delete chart"), box), "btDeleteChart");
  connect(btDeleteChart, &QPushButton::clicked, this, [this] { DeleteWorkChartEntry(); });
  btExit = Named(new QPushButton(tr("Exit"), box), "btExit");
  connect(btExit, &QPushButton::clicked, this, [this] { TryClose(); });

  grid->addWidget(new QLabel(tr("House system"), box), 0, 0);
  grid->addWidget(cmbHouseSys, 0, 1);
  grid->addWidget(new QLabel(tr("Chart type"), box), 1, 0);
  grid->addWidget(cmbChartType, 1, 1);
  grid->addWidget(deDefPgsDate, 2, 0);
  grid->addWidget(sbSetWorkChartToNow, 2, 1);
  grid->addWidget(lbReturnPlanet, 3, 0);
  grid->addWidget(cmbReturnPlanet, 3, 1);
  grid->addWidget(lbReturnPeriods, 4, 0);
  grid->addWidget(spiReturnPeriods, 4, 1);
  grid->addWidget(lbCusPgs, 5, 0);
  grid->addWidget(cmbCusPgs, 5, 1);
  grid->addWidget(btAddToWorkList, 6, 0, 1, 2);
  grid->addWidget(WorkList, 7, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btClearList);
  buttons->addWidget(btDeleteChart);
  buttons->addWidget(btExit);
  grid->addLayout(buttons, 8, 0, 1, 2);

  auto* tri = Named(new QGroupBox(tr(" Add tri-wheel with one-click "), this), "gbTriWheel");
  auto* triGrid = new QGridLayout(tri);
  PDTP = Named(new TvoDateEdit(locale_, tri), "PDTP");
  PDTP->setToolTip(tr("Progression/Direction date"));
  connect(PDTP, &TvoDateEdit::OnExit, this, [this] {
    deDefPgsDate->SetValue(PDTP->Value() + PDTP->StartJD() - deDefPgsDate->StartJD());
  });
  lbCurrentEntry = Named(new QLabel(tri), "lbCurrentEntry");
  lbCurrentEntry->setTextFormat(Qt::PlainText);
  lbCurrentEntry->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  cmbPgsType = Named(new QComboBox(tri), "cmbPgsType");
  cmbPgsType->setToolTip(tr("Progression/Direction type"));
  connect(cmbPgsType, &QComboBox::activated, this, [this](int i) { PgsTypeChosen(i); });
  btTriWheelTPN = Named(new QPushButton(tr("Add  TRS+PGS+NAT  tri-wheel"), tri), "btTriWheelTPN");
  btTriWheelTPN->setToolTip(tr("(outer to inner)"));
  connect(btTriWheelTPN, &QPushButton::clicked, this, [this] { AddTriWheel(); });
  triGrid->addWidget(PDTP, 0, 0);
  triGrid->addWidget(lbCurrentEntry, 0, 1);
  triGrid->addWidget(cmbPgsType, 1, 0);
  triGrid->addWidget(btTriWheelTPN, 1, 1);
}

void TDBForm::FillWorkList() {
  const QSignalBlocker block(WorkList);
  WorkList->clear();
  for (size_t i = 0; i < ::kes::WorkList.size(); ++i) {
    auto* item = new QListWidgetItem(EntryLabel(i), WorkList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  const int current = Preferences.WorkChartListIndex;
  if (current >= 0 && current < WorkList->count()) WorkList->setCurrentRow(current);
}

void TDBForm::ChartTypeChosen() {
  const int kind = cmbChartType->currentIndex();
  deDefPgsDate->setEnabled(kind != ckNatal);
  const bool isReturn = kind == ckReturn;
  for (QWidget* w :
       {static_cast<QWidget*>(lbReturnPlanet), static_cast<QWidget*>(cmbReturnPlanet),
        static_cast<QWidget*>(lbReturnPeriods), static_cast<QWidget*>(spiReturnPeriods)}) {
    w->setVisible(isReturn);
  }
  const bool mc = ProgressionKinds.Contains(kind);
  lbCusPgs->setVisible(mc);
  cmbCusPgs->setVisible(mc);
  UpdateAddCaption(false);
}

void TDBForm::UpdateAddCaption(bool afterMove) {
  const int kind = cmbChartType->currentIndex();
  if (!HasRecord() || kind < 0) return;
  const QString type = cmbChartType->itemText(kind);
  if (afterMove) {
    addCaption_ = tr("Add ") + type.toUpper() + tr(" for ") + ShortName(record_.Name);
    lbCurrentEntry->setText(ShortName(record_.Name));
    lbCurrentEntry->setToolTip(lbCurrentEntry->text());
  } else {
    addCaption_ = tr("Add ") + type + tr(" for ") + Text(std::string(Trim(record_.Name)));
  }
  ShowAddCaption();
}

void TDBForm::ShowAddCaption() {
  if (addCaption_.isEmpty()) return;
  // A long name shortens the caption to the button, never widens the form.
  const int room = btAddToWorkList->contentsRect().width() -
                   2 * btAddToWorkList->fontMetrics().horizontalAdvance(QLatin1Char('W'));
  btAddToWorkList->setText(
      btAddToWorkList->fontMetrics().elidedText(addCaption_, Qt::ElideRight, std::max(room, 0)));
  btAddToWorkList->setToolTip(addCaption_);
}

void TDBForm::AddToWorkList() {
  if (!HasRecord()) return;
  SavePendingNotes();
  TWorkChartRequest req;
  req.Kind = static_cast<uint8_t>(std::max(cmbChartType->currentIndex(), 0));
  req.HouseSystem = static_cast<uint8_t>(std::max(cmbHouseSys->currentIndex(), 0));
  req.MCMethod = static_cast<uint8_t>(std::max(cmbCusPgs->currentIndex(), 0));
  req.TargetJD = deDefPgsDate->Value() + deDefPgsDate->StartJD();
  req.ReturnPlanet = cmbReturnPlanet->currentIndex() + 1;
  req.DSTType = static_cast<uint8_t>(std::max(cmbDST->currentIndex(), 0));
  req.Language = Lng;
  if (const std::string warning = CheckWorkChartRequest(record_, req); !warning.empty()) {
    MessageDlg(Text(warning), mtWarning, {mbOK});
    if (req.Kind == ckProgDayHour) cmbChartType->setCurrentIndex(ckNatal);
    return;
  }
  TAstroChart chart;
  if (const std::string error = BuildWorkChart(record_, req, chart); !error.empty()) {
    MessageDlg(Text(error), mtError, {mbOK});
    return;
  }
  const TWorkListResult r = AddWorkChart(chart, record_.MID);
  ShowResult(r);
  if (!r.Changed) return;
  FillWorkList();
  SelectWorkEntry(static_cast<int>(::kes::WorkList.size()) - 1);
  PreCalcPositions();
}

void TDBForm::WorkListItemChanged(QListWidgetItem*) {
  if (WorkList->count() < 2) return;
  std::vector<size_t> ticked;
  for (int i = 0; i < WorkList->count(); ++i) {
    if (WorkList->item(i)->checkState() == Qt::Checked) ticked.push_back(static_cast<size_t>(i));
  }
  if (ticked.size() != 2) return;
  const size_t a = ticked[0];
  const size_t b = ticked[1];
  const auto untick = [this, a, b] {
    const QSignalBlocker block(WorkList);
    WorkList->item(static_cast<int>(a))->setCheckState(Qt::Unchecked);
    WorkList->item(static_cast<int>(b))->setCheckState(Qt::Unchecked);
  };
  // A chart is a ring of one wheel only, and a wheel is no ring: otherwise deleting one wheel
  // would leave the other naming whatever entry moved into the removed one's place.
  for (const size_t i : ticked) {
    if (i >= ::kes::WorkList.size()) return;
    const TAstroChartStatic& e = ::kes::WorkList[i];
    if (e.GroupFlag != 0 || e.MemberOfGroup != 0 || !GroupsUsing(::kes::WorkList, i).empty()) {
      MessageDlg(tr("A bi-wheel cannot be made of\r\n%1\r\nbecause it is a multiwheel or one of "
                    "its charts already")
                     .arg(EntryLabel(i).trimmed()),
                 mtWarning, {mbOK});
      untick();
      return;
    }
  }
  const QString question = QStringLiteral("Do you want to add a bi-wheel chart for:\r\n\r\n") +
                           EntryLabel(a) + QStringLiteral("\r\n            and\r\n") +
                           EntryLabel(b);
  if (MessageDlg(question, mtConfirmation, {mbYes, mbNo}) != ButtonResult(mbYes)) return;
  const TWorkListResult r = AddBiWheel(a, b);
  ShowResult(r);
  if (!r.Changed) return;
  FillWorkList();
  SelectWorkEntry(static_cast<int>(::kes::WorkList.size()) - 1);
}

void TDBForm::SelectWorkEntry(int index) {
  if (index < 0 || index >= WorkList->count()) return;
  WorkList->setCurrentRow(index);
  Preferences.WorkChartListIndex = index;
}

void TDBForm::WorkListClicked() {
  const int i = WorkList->currentRow();
  if (i < 0 || static_cast<size_t>(i) >= ::kes::WorkList.size()) return;
  const TAstroChartStatic& e = ::kes::WorkList[static_cast<size_t>(i)];
  const uint8_t kind = e.ChartKind;
  const double target = e.TargetJD;  // by value: packed field
  if (kind < kChartKindCount) cmbChartType->setCurrentIndex(kind);
  deDefPgsDate->setEnabled(kind != ckNatal);
  if (kind != ckNatal && kind != ckTransit && std::isfinite(target) && target != 0) {
    deDefPgsDate->SetValue(target - deDefPgsDate->StartJD());
  }
  Preferences.WorkChartListIndex = i;
}

void TDBForm::TargetDateLeft() {
  const double target = deDefPgsDate->Value() + deDefPgsDate->StartJD();
  const int kind = cmbChartType->currentIndex();
  if (kind != ckNatal && kind != ckTransit) PDTP->SetValue(target - PDTP->StartJD());
  const int i = WorkList->currentRow();
  if (i < 0 || static_cast<size_t>(i) >= ::kes::WorkList.size()) return;
  TAstroChartStatic& e = ::kes::WorkList[static_cast<size_t>(i)];
  if (e.GroupFlag != 0 || e.ChartKind == ckNatal) return;
  // The date is kept for the entry; it is cast again only when asked to.
  e.TargetJD = target;
  WorkList->item(i)->setText(EntryLabel(static_cast<size_t>(i)));
}

void TDBForm::PgsTypeChosen(int index) {
  if (index < 0) return;
  cmbChartType->setCurrentIndex(index + 1);
  btTriWheelTPN->setEnabled(index + 1 != ckReturn);
}

void TDBForm::AddTriWheel() {
  if (!HasRecord()) return;
  SavePendingNotes();
  if (IsBlankName(record_.Name)) {
    MessageDlg(Text(std::string(kNoNameWarning)), mtWarning, {mbOK});
    return;
  }
  const int kind = cmbPgsType->currentIndex() + 1;
  if (kind < ckProgDayYear || kind >= kChartKindCount || kind == ckReturn) return;
  const TTriWheelCharts charts = BuildTriWheel(
      record_, static_cast<uint8_t>(kind),
      static_cast<uint8_t>(std::max(cmbCusPgs->currentIndex(), 0)), PDTP->Value() + PDTP->StartJD(),
      static_cast<uint8_t>(std::max(cmbDST->currentIndex(), 0)), Lng);
  const TWorkListResult r = ::kes::AddTriWheel(
      {&charts.Rings[0], &charts.Rings[1], &charts.Rings[2]}, charts.GroupName, record_.MID);
  ShowResult(r);
  if (!r.Changed) return;
  FillWorkList();
  SelectWorkEntry(static_cast<int>(::kes::WorkList.size()) - 1);
  PreCalcPositions();
}

void TDBForm::DeleteWorkChartEntry() {
  const int k = WorkList->currentRow();
  if (::kes::WorkList.empty() || k < 0 || static_cast<size_t>(k) >= ::kes::WorkList.size()) return;
  const size_t before = ::kes::WorkList.size();
  const TAstroChartStatic& e = ::kes::WorkList[static_cast<size_t>(k)];
  // Entries before k that go with it (a wheel's rings) move the final index down.
  int removedBefore = 0;
  if (e.GroupFlag != 0) {
    for (int m = 0; m < std::min<int>(e.RingCount, kMaxRings); ++m) {
      if (e.RingMembers[m] < k) ++removedBefore;
    }
  }
  const TWorkListResult r = DeleteWorkEntry(static_cast<size_t>(k));
  ShowResult(r);
  if (::kes::WorkList.size() == before) return;
  if (::kes::WorkList.empty()) {
    ClearWorkList();
    return;
  }
  ClampWorkChartListIndex();
  FillWorkList();
  const int final = k - removedBefore;
  if (final > 0) SelectWorkEntry(final - 1);
}

void TDBForm::ClearWorkList() {
  ::kes::ClearWorkList();
  {
    const QSignalBlocker block(WorkList);
    WorkList->clear();
  }
  if (const std::string err = DeleteWorkListFiles(); !err.empty()) ShowError(err, mtError);
}

void TDBForm::TryClose() {
  Preferences.ChartManager.RecNo =
      static_cast<int16_t>(SGM->currentIndex().isValid() ? SGM->currentIndex().row() + 1 : 0);
  Preferences.PrevHouseSys = static_cast<uint16_t>(std::max(cmbHouseSys->currentIndex(), 0));
  if (::kes::WorkList.empty()) {
    if (MessageDlg(
            QStringLiteral("You did not select any charts.\r\nDo you want to quit the program?"),
            mtWarning, {mbYes, mbNo}) != ButtonResult(mbYes)) {
      return;
    }
    DefPgsDate = deDefPgsDate->Value() + deDefPgsDate->StartJD();
    closing_ = true;
    table_.Close();
    places_.Close();
    done(QDialog::Rejected);
    return;
  }
  SavePendingNotes();
  SaveCoordinates();
  DefPgsDate = deDefPgsDate->Value() + deDefPgsDate->StartJD();
  closing_ = true;
  table_.Close();
  places_.Close();
  done(QDialog::Accepted);
}

}  // namespace kes

// The work-list side of the Charts Manager: the chart types, adding the current record,
// bi-wheels by ticking two entries, the transit-progression-natal tri-wheel, deleting,
// clearing, the selected entry's date, and closing with the work list.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/charts_manager/chart_list_model.h"
#include "app/charts_manager/db_form.h"
#include "app/charts_manager/db_form_helpers.h"
#include "app/charts_manager/record_rules.h"
#include "app/charts_manager/work_entries.h"
#include "core/astro/time/date_time.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/stored/work_list_check.h"
#include "core/model/text/language.h"
#include "core/model/text/text_edit.h"
#include "core/store/work_list_files.h"
#include "core/ui/message_dlg.h"
#include "core/ui/spin_edit.h"
#include "present/controls/control_messages.h"
#include "present/controls/vo_date_edit.h"

namespace kes {
namespace {

// The tri-wheel's record label and the caption shown after a move keep at most this many
// characters of the record's name; the rest is cut off, not elided.
constexpr int kCurrentEntryChars = 40;

// Label for work-list entry i, read from its stored chart name; FillWorkList builds one row per
// entry in the same order, so a row number is also the entry's index.
QString EntryLabel(size_t i) {
  return Text(StaticText(WorkList.at(i).ChartName));
}

// The first 40 characters of the trimmed name.
QString ShortName(const std::string& name) {
  return Text(std::string(Trim(name))).left(kCurrentEntryChars);
}

// An error is shown before a warning, each in its own box, so a result carrying both raises two
// dialogs and one carrying neither raises none.
void ShowResult(const TWorkListResult& r) {
  if (!r.Error.empty()) MessageDlg(Text(r.Error), mtError, {mbOK});
  if (!r.Warning.empty()) MessageDlg(Text(r.Warning), mtWarning, {mbOK});
}

}  // namespace

// Builds the work-list group and the tri-wheel group and connects each control to its handler; the
// two date rows are built here but only handed to columns_, where ArrangeColumns places them.
void TDBForm::BuildWorkListBox() {
  auto* box = Named(new QGroupBox(tr(" Charts you are working with (single- and bi-wheels)"), this),
                    "gbWorkList");
  auto* grid = new QGridLayout(box);
  columns_.WorkListBox = grid;
  workList_.cmbHouseSys = Named(new QComboBox(box), "cmbHouseSys");
  workList_.cmbChartType = Named(new QComboBox(box), "cmbChartType");
  // Every index change, including those made in code by WorkListClicked and PgsTypeChosen, reruns
  // ChartTypeChosen, so the visible fields and the add caption follow the chart type.
  connect(workList_.cmbChartType, &QComboBox::currentIndexChanged, this,
          [this] { ChartTypeChosen(); });
  workList_.deDefPgsDate = Named(new TvoDateEdit(locale_, box), "deDefPgsDate");
  workList_.deDefPgsDate->setToolTip(tr("Progression date or return start date"));
  connect(workList_.deDefPgsDate, &TvoDateEdit::OnExit, this, [this] { TargetDateLeft(); });
  workList_.sbSetWorkChartToNow =
      Named(new QPushButton(tr("Set progression date to current"), box), "sbSetWorkChartToNow");
  connect(workList_.sbSetWorkChartToNow, &QPushButton::clicked, this, [this] {
    // The edit holds a day count from its own StartJD, so today's Julian date is floored and the
    // offset is taken off: with now at 2460000.7 and a StartJD of 2415020, the value becomes
    // 44980.
    workList_.deDefPgsDate->SetValue(std::floor(DateTimeToJD(NowDateTimeUTC())) -
                                     workList_.deDefPgsDate->StartJD());
  });
  workList_.lbReturnPlanet = new QLabel(tr("Return planet"), box);
  workList_.cmbReturnPlanet = Named(new QComboBox(box), "cmbReturnPlanet");
  workList_.lbReturnPeriods = new QLabel(tr("Number of return periods"), box);
  workList_.spiReturnPeriods = Named(new TSpinEdit(box), "spiReturnPeriods");
  workList_.spiReturnPeriods->setRange(kMinReturnPeriods, kMaxReturnPeriods);
  workList_.spiReturnPeriods->setValue(1);
  workList_.lbCusPgs = new QLabel(tr("Progressed MC calculation method"), box);
  workList_.cmbCusPgs = Named(new QComboBox(box), "cmbCusPgs");
  workList_.btAddToWorkList =
      Named(new QPushButton(tr("2. Add current entry to work list"), box), "btAddToWorkList");
  workList_.btAddToWorkList->setMinimumWidth(
      workList_.btAddToWorkList->fontMetrics().horizontalAdvance(
          workList_.btAddToWorkList->text()));
  // The minimum width fits the first caption, but the Ignored horizontal policy lets the layout
  // give the button less; ShowAddCaption then elides the text to whatever width the button gets.
  workList_.btAddToWorkList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  connect(workList_.btAddToWorkList, &QPushButton::clicked, this, [this] { AddToWorkList(); });
  workList_.WorkList = Named(new QListWidget(box), "WorkList");
  // itemChanged also fires on a tick, which is how two ticks turn into a bi-wheel offer;
  // FillWorkList and the untick step block the list's signals so their own changes do not start
  // this.
  connect(workList_.WorkList, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* item) { WorkListItemChanged(item); });
  // A click loads the clicked entry's chart type and date into the fields above the list.
  connect(workList_.WorkList, &QListWidget::itemClicked, this, [this] { WorkListClicked(); });
  connect(workList_.WorkList, &QListWidget::currentRowChanged, this,
          [this] { ShowCommandStates(); });
  workList_.btClearList = Named(new QPushButton(tr("Clear chart list"), box), "btClearList");
  connect(workList_.btClearList, &QPushButton::clicked, this, [this] { ClearWorkListAsked(); });
  workList_.btDeleteChart = Named(new QPushButton(tr("Delete chart"), box), "btDeleteChart");
  connect(workList_.btDeleteChart, &QPushButton::clicked, this, [this] { DeleteWorkChartEntry(); });
  workList_.btExit = Named(new QPushButton(tr("Exit"), box), "btExit");
  connect(workList_.btExit, &QPushButton::clicked, this, [this] { TryClose(); });

  grid->addWidget(new QLabel(tr("House system"), box), 0, 0);
  grid->addWidget(workList_.cmbHouseSys, 0, 1);
  grid->addWidget(new QLabel(tr("Chart type"), box), 1, 0);
  grid->addWidget(workList_.cmbChartType, 1, 1);
  // The date's row is placed by ArrangeColumns.
  columns_.TargetDate = DateInUT(workList_.deDefPgsDate, "lbDefPgsDateUT");
  grid->addWidget(workList_.sbSetWorkChartToNow, 3, 0, 1, 2);
  grid->addWidget(workList_.lbReturnPlanet, 4, 0);
  grid->addWidget(workList_.cmbReturnPlanet, 4, 1);
  grid->addWidget(workList_.lbReturnPeriods, 5, 0);
  grid->addWidget(workList_.spiReturnPeriods, 5, 1);
  // The MC method's long label over both columns, its choice below: shown or hidden with the
  // chart type, it never changes the columns' widths.
  grid->addWidget(workList_.lbCusPgs, 6, 0, 1, 2);
  grid->addWidget(workList_.cmbCusPgs, 7, 1);
  grid->addWidget(workList_.btAddToWorkList, 8, 0, 1, 2);
  grid->addWidget(workList_.WorkList, 9, 0, 1, 2);
  grid->setRowStretch(9, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(workList_.btClearList);
  buttons->addWidget(workList_.btDeleteChart);
  buttons->addWidget(workList_.btExit);
  grid->addLayout(buttons, 10, 0, 1, 2);

  auto* tri = Named(new QGroupBox(tr(" Add tri-wheel with one-click "), this), "gbTriWheel");
  columns_.TriWheelBox = new QGridLayout(tri);
  triWheel_.PDTP = Named(new TvoDateEdit(locale_, tri), "PDTP");
  triWheel_.PDTP->setToolTip(tr("Progression/Direction date"));
  connect(triWheel_.PDTP, &TvoDateEdit::OnExit, this, [this] {
    // Copies the tri-wheel date into the work-list date through the absolute Julian date, value
    // plus one edit's StartJD minus the other's, so the two edits may count from different starts.
    workList_.deDefPgsDate->SetValue(triWheel_.PDTP->Value() + triWheel_.PDTP->StartJD() -
                                     workList_.deDefPgsDate->StartJD());
  });
  triWheel_.lbCurrentEntry = Named(new QLabel(tri), "lbCurrentEntry");
  triWheel_.lbCurrentEntry->setTextFormat(Qt::PlainText);
  triWheel_.lbCurrentEntry->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  triWheel_.cmbPgsType = Named(new QComboBox(tri), "cmbPgsType");
  triWheel_.cmbPgsType->setToolTip(tr("Progression/Direction type"));
  // activated fires only on a user's choice, so the tri-wheel type sets the chart type but a chart
  // type set in code never changes the tri-wheel type.
  connect(triWheel_.cmbPgsType, &QComboBox::activated, this, [this](int i) { PgsTypeChosen(i); });
  triWheel_.btTriWheelTPN =
      Named(new QPushButton(tr("Add  TRS+PGS+NAT  tri-wheel"), tri), "btTriWheelTPN");
  triWheel_.btTriWheelTPN->setToolTip(tr("(outer to inner)"));
  connect(triWheel_.btTriWheelTPN, &QPushButton::clicked, this, [this] { AddTriWheel(); });
  // A date that does not exist is refused by the edit with a word when the entry ends; the
  // owners hear only of dates that exist.
  for (TvoDateEdit* date : {workList_.deDefPgsDate, triWheel_.PDTP})
    date->SetMessageSink(ProgramBoxSink());
  // Its rows are placed by ArrangeColumns.
  columns_.TriWheelDate = DateInUT(triWheel_.PDTP, "lbPDTPUT");
}

// The UT label takes the date edit's parent, so it lives in the same group box; placing the
// returned row is left to the caller.
QHBoxLayout* TDBForm::DateInUT(QWidget* date, const char* labelName) {
  // The dates of the work list are universal time, the moments the charts are cast for.
  auto* row = new QHBoxLayout;
  row->addWidget(date);
  auto* ut = Named(new QLabel(tr("UT"), date->parentWidget()), labelName);
  ut->setToolTip(tr("Universal time"));
  row->addWidget(ut);
  row->addStretch(1);
  return row;
}

void TDBForm::FillWorkList() {
  // Without the blocker each new item and its check state would raise itemChanged and run
  // WorkListItemChanged once per row.
  const QSignalBlocker block(workList_.WorkList);
  workList_.WorkList->clear();
  for (size_t i = 0; i < ::kes::WorkList.size(); ++i) {
    auto* item = new QListWidgetItem(EntryLabel(i), workList_.WorkList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // The remembered row is restored only while it is still in range; a stale index after the list
  // shrank leaves no current row.
  const int current = Preferences.WorkChartListIndex;
  if (current >= 0 && current < workList_.WorkList->count())
    workList_.WorkList->setCurrentRow(current);
  // Called directly because the blocker also swallowed the currentRowChanged that setCurrentRow
  // raised.
  ShowCommandStates();
}

void TDBForm::ChartTypeChosen() {
  // The combo's index is used as the chart kind itself, so the combo's items must stay in the
  // order of the ck constants.
  const int kind = workList_.cmbChartType->currentIndex();
  workList_.deDefPgsDate->setEnabled(kind != ckNatal);
  // The return planet and period count are shown only for returns; they are read in AddToWorkList
  // whatever the kind.
  const bool isReturn = kind == ckReturn;
  for (QWidget* w : {static_cast<QWidget*>(workList_.lbReturnPlanet),
                     static_cast<QWidget*>(workList_.cmbReturnPlanet),
                     static_cast<QWidget*>(workList_.lbReturnPeriods),
                     static_cast<QWidget*>(workList_.spiReturnPeriods)}) {
    w->setVisible(isReturn);
  }
  const bool mc = ProgressionKinds.Contains(kind);
  workList_.lbCusPgs->setVisible(mc);
  workList_.cmbCusPgs->setVisible(mc);
  // false: the caption names the record by its whole trimmed name.
  UpdateAddCaption(false);
}

// afterMove selects the caption form: the type in capitals and the name cut to 40 characters, or
// the type as listed with the whole name; a record named "  Moon study " gives "Add Transit for
// Moon study".
void TDBForm::UpdateAddCaption(bool afterMove) {
  const int kind = workList_.cmbChartType->currentIndex();
  // Runs first so the two add buttons are enabled or disabled even when this returns early; with
  // no record it has already put back the default caption.
  ShowWorkListSide();
  // kind is negative only while the chart type combo has no current item.
  if (!HasRecord() || kind < 0) return;
  captionAfterMove_ = afterMove;
  const QString type = workList_.cmbChartType->itemText(kind);
  if (afterMove) {
    addCaption_ = tr("Add ") + type.toUpper() + tr(" for ") + ShortName(record_.Name);
  } else {
    addCaption_ = tr("Add ") + type + tr(" for ") + Text(std::string(Trim(record_.Name)));
  }
  // The label names the record whatever changed: a move, a chart type, a rename.
  triWheel_.lbCurrentEntry->setText(ShortName(record_.Name));
  triWheel_.lbCurrentEntry->setToolTip(triWheel_.lbCurrentEntry->text());
  ShowAddCaption();
}

void TDBForm::ShowWorkListSide() {
  const bool record = HasRecord();
  workList_.btAddToWorkList->setEnabled(record);
  // Progression-type index i stands for chart kind i + 1, as PgsTypeChosen uses it; the tri-wheel
  // button stays off when that kind is a return.
  triWheel_.btTriWheelTPN->setEnabled(record &&
                                      triWheel_.cmbPgsType->currentIndex() + 1 != ckReturn);
  if (record) return;
  // Without a record (a table emptied by Zap or deletions) nothing is named or added.
  addCaption_ = tr("2. Add current entry to work list");
  ShowAddCaption();
  triWheel_.lbCurrentEntry->clear();
  triWheel_.lbCurrentEntry->setToolTip(QString());
}

void TDBForm::ShowAddCaption() {
  if (addCaption_.isEmpty()) return;
  // A long name shortens the caption to the button, never widens the form.
  const int room = workList_.btAddToWorkList->contentsRect().width() -
                   2 * workList_.btAddToWorkList->fontMetrics().horizontalAdvance(QLatin1Char('W'));
  workList_.btAddToWorkList->setText(workList_.btAddToWorkList->fontMetrics().elidedText(
      addCaption_, Qt::ElideRight, std::max(room, 0)));
  // The tooltip keeps the whole caption that the button text may have cut.
  workList_.btAddToWorkList->setToolTip(addCaption_);
}

void TDBForm::AddToWorkList() {
  if (!HasRecord()) return;
  // Text still being typed is written into record_ first, so the chart is built from what the form
  // shows.
  SavePendingEdits();
  TWorkChartRequest req;
  // std::max maps an empty combo's -1 to the first item, so the uint8_t casts never see a negative
  // value.
  req.Kind = static_cast<uint8_t>(std::max(workList_.cmbChartType->currentIndex(), 0));
  req.HouseSystem = static_cast<uint8_t>(std::max(workList_.cmbHouseSys->currentIndex(), 0));
  req.MCMethod = static_cast<uint8_t>(std::max(workList_.cmbCusPgs->currentIndex(), 0));
  req.TargetJD = workList_.deDefPgsDate->Value() + workList_.deDefPgsDate->StartJD();
  // Plus one, so with no planet chosen the request carries 0 rather than -1.
  req.ReturnPlanet = workList_.cmbReturnPlanet->currentIndex() + 1;
  req.ReturnPeriods = workList_.spiReturnPeriods->value();
  req.DSTType = static_cast<uint8_t>(std::max(chart_.cmbDST->currentIndex(), 0));
  req.Language = Lng;
  // A warning stops the add before anything is built; after one for a day-to-hour progression the
  // chart type falls back to natal.
  if (const std::string warning = CheckWorkChartRequest(record_, req); !warning.empty()) {
    MessageDlg(Text(warning), mtWarning, {mbOK});
    if (req.Kind == ckProgDayHour) workList_.cmbChartType->setCurrentIndex(ckNatal);
    return;
  }
  // A return adds as many returns as periods are asked for, one after another.
  std::vector<TAstroChart> charts(1);
  const std::string error = req.Kind == ckReturn ? BuildReturnCharts(record_, req, charts)
                                                 : BuildWorkChart(record_, req, charts[0]);
  if (!error.empty()) {
    MessageDlg(Text(error), mtError, {mbOK});
    return;
  }
  // The pointers point into charts, which outlives the AddWorkCharts call that reads them.
  std::vector<const TAstroChart*> added;
  for (const TAstroChart& chart : charts) added.push_back(&chart);
  const TWorkListResult r = AddWorkCharts(added, record_.MID);
  ShowResult(r);
  // An unchanged list is not rebuilt, so the rows, their ticks and the current row stay as they
  // were.
  if (!r.Changed) return;
  FillWorkList();
  // The last row is selected and remembered as the entry to work with.
  SelectWorkEntry(static_cast<int>(::kes::WorkList.size()) - 1);
  PreCalcPositions();
}

void TDBForm::WorkListItemChanged(QListWidgetItem*) {
  // Nothing happens until exactly two rows are ticked: one tick waits for a second, and three or
  // more are ignored.
  if (workList_.WorkList->count() < 2) return;
  std::vector<size_t> ticked;
  for (int i = 0; i < workList_.WorkList->count(); ++i) {
    if (workList_.WorkList->item(i)->checkState() == Qt::Checked)
      ticked.push_back(static_cast<size_t>(i));
  }
  if (ticked.size() != 2) return;
  const size_t a = ticked[0];
  const size_t b = ticked[1];
  // Both ticks are cleared under a blocker so that unticking does not run this handler again.
  const auto untick = [this, a, b] {
    const QSignalBlocker block(workList_.WorkList);
    workList_.WorkList->item(static_cast<int>(a))->setCheckState(Qt::Unchecked);
    workList_.WorkList->item(static_cast<int>(b))->setCheckState(Qt::Unchecked);
  };
  // A chart is a ring of one wheel only, and a wheel is no ring: otherwise deleting one wheel
  // would leave the other naming whatever entry moved into the removed one's place.
  for (const size_t i : ticked) {
    // A row with no matching work-list entry ends the check silently and leaves its ticks in
    // place.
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
  // a is always the lower row, because the ticked rows are gathered top to bottom.
  const QString question =
      tr("Do you want to add a bi-wheel chart for:\r\n\r\n%1\r\n            and\r\n%2")
          .arg(EntryLabel(a), EntryLabel(b));
  // Answering No leaves both rows ticked.
  if (MessageDlg(question, mtConfirmation, {mbYes, mbNo}) != ButtonResult(mbYes)) return;
  const TWorkListResult r = AddBiWheel(a, b);
  ShowResult(r);
  // On success FillWorkList rebuilds every row unticked, which clears the two ticks.
  if (!r.Changed) return;
  FillWorkList();
  SelectWorkEntry(static_cast<int>(::kes::WorkList.size()) - 1);
}

// An index outside the list is ignored; otherwise the current row and the remembered index change
// together.
void TDBForm::SelectWorkEntry(int index) {
  if (index < 0 || index >= workList_.WorkList->count()) return;
  workList_.WorkList->setCurrentRow(index);
  Preferences.WorkChartListIndex = index;
}

void TDBForm::WorkListClicked() {
  // The current row is read rather than the clicked item; Qt makes the clicked item current before
  // itemClicked fires.
  const int i = workList_.WorkList->currentRow();
  if (i < 0 || static_cast<size_t>(i) >= ::kes::WorkList.size()) return;
  const TAstroChartStatic& e = ::kes::WorkList[static_cast<size_t>(i)];
  const uint8_t kind = e.ChartKind;
  const double target = e.TargetJD;  // by value: packed field
  // A kind outside the combo leaves the type as it was; a valid one runs ChartTypeChosen through
  // the index signal.
  if (kind < kChartKindCount) workList_.cmbChartType->setCurrentIndex(kind);
  workList_.deDefPgsDate->setEnabled(kind != ckNatal);
  // Natal and transit entries, and entries whose date is zero or not finite, leave the date field
  // unchanged.
  if (kind != ckNatal && kind != ckTransit && std::isfinite(target) && target != 0) {
    workList_.deDefPgsDate->SetValue(target - workList_.deDefPgsDate->StartJD());
  }
  Preferences.WorkChartListIndex = i;
}

void TDBForm::TargetDateLeft() {
  // The date left is copied to the tri-wheel date unless the current chart type is natal or
  // transit.
  const double target = workList_.deDefPgsDate->Value() + workList_.deDefPgsDate->StartJD();
  const int kind = workList_.cmbChartType->currentIndex();
  if (kind != ckNatal && kind != ckTransit)
    triWheel_.PDTP->SetValue(target - triWheel_.PDTP->StartJD());
  const int i = workList_.WorkList->currentRow();
  if (i < 0 || static_cast<size_t>(i) >= ::kes::WorkList.size()) return;
  TAstroChartStatic& e = ::kes::WorkList[static_cast<size_t>(i)];
  // Multiwheels and natal entries keep their stored date; only single dated charts take the new
  // one.
  if (e.GroupFlag != 0 || e.ChartKind == ckNatal) return;
  // The date is kept for the entry; it is cast again only when asked to.
  e.TargetJD = target;
  // The row's text is read again from the entry so the list matches what is stored.
  workList_.WorkList->item(i)->setText(EntryLabel(static_cast<size_t>(i)));
}

void TDBForm::PgsTypeChosen(int index) {
  if (index < 0) return;
  // Progression-type index i selects chart kind i + 1, which also runs ChartTypeChosen through the
  // combo's index signal.
  workList_.cmbChartType->setCurrentIndex(index + 1);
  triWheel_.btTriWheelTPN->setEnabled(HasRecord() && index + 1 != ckReturn);
}

// Builds three charts from the record, the tri-wheel's type and date and the work-list MC method
// and DST choice, then adds them together under one group name.
void TDBForm::AddTriWheel() {
  if (!HasRecord()) return;
  SavePendingEdits();
  // A blank name is refused with a warning before anything is built.
  if (IsBlankName(record_.Name)) {
    MessageDlg(Text(std::string(kNoNameWarning)), mtWarning, {mbOK});
    return;
  }
  const int kind = triWheel_.cmbPgsType->currentIndex() + 1;
  // Only kinds from ckProgDayYear up to the last chart kind, leaving out returns, can make a
  // tri-wheel; any other kind returns without a message.
  if (kind < ckProgDayYear || kind >= kChartKindCount || kind == ckReturn) return;
  const TTriWheelCharts charts =
      BuildTriWheel(record_, static_cast<uint8_t>(kind),
                    static_cast<uint8_t>(std::max(workList_.cmbCusPgs->currentIndex(), 0)),
                    triWheel_.PDTP->Value() + triWheel_.PDTP->StartJD(),
                    static_cast<uint8_t>(std::max(chart_.cmbDST->currentIndex(), 0)), Lng);
  const TWorkListResult r = ::kes::AddTriWheel(
      {&charts.Rings[0], &charts.Rings[1], &charts.Rings[2]}, charts.GroupName, record_.MID);
  ShowResult(r);
  if (!r.Changed) return;
  FillWorkList();
  SelectWorkEntry(static_cast<int>(::kes::WorkList.size()) - 1);
  PreCalcPositions();
}

// Deletes the current row's entry through DeleteWorkEntry, then rebuilds the list and loads the
// entry now highlighted into the fields.
void TDBForm::DeleteWorkChartEntry() {
  const int k = workList_.WorkList->currentRow();
  if (::kes::WorkList.empty() || k < 0 || static_cast<size_t>(k) >= ::kes::WorkList.size()) return;
  const size_t before = ::kes::WorkList.size();
  const TAstroChartStatic& e = ::kes::WorkList[static_cast<size_t>(k)];
  // Entries before k that go with it (a wheel's rings) move the final index down.
  int removedBefore = 0;
  if (e.GroupFlag != 0) {
    // RingCount is capped at kMaxRings so the loop never reads past RingMembers.
    for (int m = 0; m < std::min<int>(e.RingCount, kMaxRings); ++m) {
      if (e.RingMembers[m] < k) ++removedBefore;
    }
  }
  const TWorkListResult r = DeleteWorkEntry(static_cast<size_t>(k));
  ShowResult(r);
  // A list of unchanged size means nothing was deleted, so the rows and fields are left alone.
  if (::kes::WorkList.size() == before) return;
  // Emptying the list goes through ClearWorkList, which also removes the work-list files unless
  // the base folder is write-protected.
  if (::kes::WorkList.empty()) {
    ClearWorkList();
    return;
  }
  // The remembered index is brought back into range before FillWorkList uses it to pick the
  // current row.
  ClampWorkChartListIndex();
  FillWorkList();
  const int final = k - removedBefore;
  // When final is 0 the deleted entry was first, and the current row stays whatever FillWorkList
  // restored.
  if (final > 0) SelectWorkEntry(final - 1);
  // The fields show the entry now highlighted, as a click on it does: the deleted entry's
  // date would otherwise stay, and leaving the date field would write it into this entry.
  const int shown = workList_.WorkList->currentRow();
  if (shown < 0 || static_cast<size_t>(shown) >= ::kes::WorkList.size()) return;
  // Loads the highlighted entry's chart type and its own date, when it has one, into the fields.
  WorkListClicked();
  const TAstroChartStatic& entry = ::kes::WorkList[static_cast<size_t>(shown)];
  const double target = entry.TargetJD;  // by value: packed field
  const bool dated =
      entry.GroupFlag == 0 && entry.ChartKind != ckNatal && std::isfinite(target) && target != 0;
  // An entry without a date of its own shows the default progression date.
  const double date = dated ? target : DefPgsDate;
  // Only a finite date inside the edit's range is written; otherwise the field keeps its value.
  if (std::isfinite(date) && date >= workList_.deDefPgsDate->MinValue() &&
      date <= workList_.deDefPgsDate->MaxValue()) {
    workList_.deDefPgsDate->SetValue(date - workList_.deDefPgsDate->StartJD());
  }
}

void TDBForm::ClearWorkListAsked() {
  if (::kes::WorkList.empty()) return;
  // Yes deletes the list and its files: what goes is named, and Enter answers No.
  const int count = static_cast<int>(::kes::WorkList.size());
  const QString goes =
      count == 1
          ? tr("\"Clear chart list\" deletes the work list's %n chart and the files %1 and %2.",
               nullptr, count)
          : tr("\"Clear chart list\" deletes the work list's %n charts and the files %1 and %2.",
               nullptr, count);
  const QString text =
      goes.arg(Text(std::string(kChartsFileName)), Text(std::string(kAspectsFileName))) +
      QStringLiteral("\r\n\r\n") + tr("Clear the work list?");
  // TMessageDlg is used directly so No can be made the default button.
  TMessageDlg question;
  question.SetDefaultButton(mbNo);
  if (question.ShowDlg(text, mtConfirmation, {mbYes, mbNo}, 0) != ButtonResult(mbYes)) return;
  ClearWorkList();
}

void TDBForm::ClearWorkList() {
  ::kes::ClearWorkList();
  {
    const QSignalBlocker block(workList_.WorkList);
    workList_.WorkList->clear();
  }
  ShowCommandStates();
  // A write-protected base folder keeps its files as they are (the start said so).
  if (BaseFolderWriteProtected) return;
  // A failed file deletion is reported, but the list has already been cleared in memory and on
  // screen.
  if (const std::string err = DeleteWorkListFiles(); !err.empty()) ShowError(err, mtError);
}

void TDBForm::TryClose() {
  // The field being typed in is taken as when it is left: Alt+X, Escape or the title bar's
  // close loses nothing typed.
  if (QWidget* typing = focusWidget(); typing && typing->hasFocus()) typing->clearFocus();
  SettleOpening();  // the record number is the placed record's
  // The record number is the selected table row counted from one, or 0 when no row is selected.
  Preferences.ChartManager.RecNo = static_cast<int16_t>(
      records_.SGM->currentIndex().isValid() ? records_.SGM->currentIndex().row() + 1 : 0);
  Preferences.PrevHouseSys =
      static_cast<uint16_t>(std::max(workList_.cmbHouseSys->currentIndex(), 0));
  SavePendingEdits();
  // An empty list asks whether to quit; Yes ends the dialog as Rejected without saving
  // coordinates, No keeps the form open.
  if (::kes::WorkList.empty()) {
    if (MessageDlg(tr("You did not select any charts.\r\nDo you want to quit the program?"),
                   mtWarning, {mbYes, mbNo}) != ButtonResult(mbYes)) {
      return;
    }
    // Both ways out store the default progression date as an absolute Julian date.
    DefPgsDate = workList_.deDefPgsDate->Value() + workList_.deDefPgsDate->StartJD();
    // closing_ is raised before the two tables close and the dialog ends.
    closing_ = true;
    table_.Close();
    places_.Close();
    done(QDialog::Rejected);
    return;
  }
  SavePendingEdits();
  // Only a close with charts in the list saves the coordinates and ends the dialog as Accepted.
  SaveCoordinates();
  DefPgsDate = workList_.deDefPgsDate->Value() + workList_.deDefPgsDate->StartJD();
  closing_ = true;
  table_.Close();
  places_.Close();
  done(QDialog::Accepted);
}

}  // namespace kes

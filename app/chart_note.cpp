// The selected work chart's note (the memo of the note panel, stored in the chart database),
// the selection of another work chart, and the positions grid's click that hides or shows
// one object of the chart.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <limits>
#include <optional>

#include "app/charts_manager/work_entries.h"
#include "app/main_tr.h"
#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/view_charts.h"
#include "core/model/base/errors.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/settings/chart_type_objects.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/text_edit.h"
#include "core/store/chart_notes.h"
#include "core/store/chart_table.h"
#include "core/ui/message_dlg.h"
#include "present/grids/vo_string_grid.h"

namespace kes {

using main_tr::Tr;

std::optional<size_t> TfrmMain::EntryWithoutRecord() const {
  const int index = Preferences.WorkChartListIndex;
  if (index < 0 || static_cast<size_t>(index) >= WorkList.size()) return std::nullopt;
  const TAstroChartStatic& e = WorkList[static_cast<size_t>(index)];
  if (e.GroupFlag != 0 || e.ChartKey != 0) return std::nullopt;
  return static_cast<size_t>(index);
}

std::optional<int64_t> TfrmMain::OfferRecordFor(size_t entry, const QString& question) {
  if (entry >= WorkList.size()) return std::nullopt;
  const QString name =
      QString::fromStdString(std::string(Trim(StaticText(WorkList[entry].ChartName))));
  if (MessageDlg(question.arg(name), mtConfirmation, {mbYes, mbNo}) != ButtonResult(mbYes)) {
    return std::nullopt;
  }
  TChartRecord record = RecordOfWorkEntry(WorkList[entry]);
  record.Notes = noteMemo_->toPlainText().toStdString();
  int64_t mid = 0;
  TChartTable table;
  std::string err = table.Open(ChartDbFile);
  if (err.empty()) err = table.Append(record, mid);
  if (!err.empty()) {
    MessageDlg(QString::fromStdString(err), mtError, {mbOK});
    return std::nullopt;
  }
  noteChanged_ = false;
  // The entry refers to its record by a 16-bit key: a key beyond it is said, the record
  // stays stored.
  if (mid < 1 || mid > std::numeric_limits<uint16_t>::max()) {
    MessageDlg(Tr("The chart is stored as record %1, but the work list cannot refer to a record "
                  "beyond %2: open it in the Charts Manager by its name.")
                   .arg(mid)
                   .arg(std::numeric_limits<uint16_t>::max()),
               mtWarning, {mbOK});
    return mid;
  }
  WorkList[entry].ChartKey = static_cast<uint16_t>(mid);
  // The entry's link is kept at once, as a step of the date keeps the list.
  if (const std::string saved = SaveWorkListFiles(); !saved.empty()) {
    MessageDlg(QString::fromStdString(saved), mtError, {mbOK});
  }
  return mid;
}

void TfrmMain::StoreNote() {
  // Stored whenever it was edited: a note the user emptied is stored empty, too.
  if (!noteChanged_) return;
  const int index = Preferences.WorkChartListIndex;
  if (index < 0 || static_cast<size_t>(index) >= WorkList.size()) return;
  if (const std::optional<size_t> keyless = EntryWithoutRecord()) {
    // A chart without a record keeps no note: the user decides whether it gets a record.
    noteChanged_ = false;
    if (noteMemo_->toPlainText().trimmed().isEmpty()) return;
    OfferRecordFor(*keyless,
                   Tr("The chart «%1» has no record in the chart database: the note typed on it "
                      "is kept only with one.\r\n\r\nStore the chart as a record of the chart "
                      "database, with its note?"));
    return;
  }
  TDbValue value = noteMemo_->toPlainText().toStdString();
  const std::string err = ModifyField(WorkList[index].ChartKey, 0, ChartDbFile, "notes", value);
  if (!err.empty()) MessageDlg(QString::fromStdString(err), mtError, {mbOK});
  noteChanged_ = false;
}

void TfrmMain::LoadNote() {
  const int index = Preferences.WorkChartListIndex;
  std::string note;
  std::string err;
  if (index >= 0 && static_cast<size_t>(index) < WorkList.size()) {
    err = LoadChartNote(ChartDbFile, WorkList[index].ChartKey, note);
  }
  {
    const QSignalBlocker block(noteMemo_);
    noteMemo_->setPlainText(QString::fromStdString(note));
  }
  noteChanged_ = false;
  if (!err.empty()) MessageDlg(QString::fromStdString(err), mtError, {mbOK});
}

void TfrmMain::NotePanelPop() {
  noteMemo_->setFocus();
  noteMemo_->moveCursor(QTextCursor::Start);
  imgScrBox_->verticalScrollBar()->setValue(notePanel_->height());
}

void TfrmMain::tbSaveChartDataClick() {
  StoreNote();
  // A changed chart date stays in the work list; the chart database keeps the original.
  chartDateChanged_ = false;
  noteChanged_ = false;
}

void TfrmMain::ToggleObjectShown(uint8_t obj) {
  const int index = Preferences.WorkChartListIndex;
  if (index < 0 || static_cast<size_t>(index) >= WorkList.size() || obj >= kStaticObjectCount) {
    return;
  }
  TAstroChartStatic& entry = WorkList[index];
  if (IsChartTypeObject(obj)) {
    // The wheel shows the Preferences' visible planets: the click changes that list, which
    // every wheel shows, and the entries drawn keep their own flags in step with it.
    bool& visible = ChartTypeAttributes[0][ckNatal].PlanetVis[obj];
    visible = !visible;
    for (const size_t e : ChoiceEntriesOf(static_cast<size_t>(index))) {
      WorkList[e].ObjShown[obj] = visible ? 1 : 0;
    }
    std::optional<size_t> recast;
    try {
      for (const size_t e : DrawnEntriesOf(static_cast<size_t>(index))) {
        if (SwitchOnVisibleObjects(e)) recast = e;
      }
    } catch (const RangeError&) {
      // A broken group draws nothing to cast.
    }
    if (recast) {
      RecalcWorkChart(static_cast<int>(*recast));  // casts every entry marked, rebuilds
    } else {
      RefreshMode(TViewTarget::Screen, this, false);
    }
    return;
  }
  entry.ObjShown[obj] = entry.ObjShown[obj] != 0 ? 0 : 1;
  const bool shown = entry.ObjShown[obj] != 0;
  // A group wheel draws its rings' lists: the rings follow the group (two rings as well as
  // three), and a ring that does not compute the object is switched on and cast again.
  std::vector<size_t> recast;
  if (entry.GroupFlag != 0) {
    const int rings = std::clamp<int>(entry.RingCount, 1, 3);
    for (int r = 0; r < rings; ++r) {
      const size_t ring = entry.RingMembers[r];
      if (ring >= WorkList.size() || static_cast<int>(ring) == index) continue;
      WorkList[ring].ObjShown[obj] = entry.ObjShown[obj];
      if (shown && WorkList[ring].ObjOn[obj] == 0) {
        WorkList[ring].ObjOn[obj] = 1;
        WorkList[ring].Calculated = 0;
        recast.push_back(ring);
      }
    }
    entry.ObjOn[obj] = entry.ObjOn[obj] != 0 || shown ? 1 : 0;
  } else if (shown && entry.ObjOn[obj] == 0) {
    entry.ObjOn[obj] = 1;
    recast.push_back(static_cast<size_t>(index));
  }
  if (recast.empty()) {
    RefreshMode(TViewTarget::Screen, this, false);
    return;
  }
  // The list casts every entry marked stale; the recast rebuilds the view.
  for (const size_t i : recast) WorkList[i].Calculated = 0;
  RecalcWorkChart(static_cast<int>(recast.back()));
}

}  // namespace kes

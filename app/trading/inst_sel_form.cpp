/*
 * Runs the Instruments Selector. The constructor loads the all list and the own list from their
 * files. Fill shows the all list sorted by name ignoring case and the own list in file order. The
 * button handlers edit the TNameValueList lines and the list widgets together so the two stay in
 * step: row i of lstMy is line i of my_, while a left row is matched to its line through
 * IndexOfName. Each edit of the own list sets changed_, which decides whether Exit closes with
 * Accepted; a list that failed to load is never written.
 */
#include "app/trading/inst_sel_form.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model/settings/instrument.h"
#include "core/ui/message_dlg.h"

namespace kes {
namespace {

constexpr const char* kNewLineTail = "~1440~1";  // a day, enabled

// Every text of the dialog is looked up under the one TfrmInstSel translation context.
QString Tr(const char* text) {
  return QCoreApplication::translate("TfrmInstSel", text);
}

QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = Named(new QPushButton(Tr(caption), parent), name);
  // Enter confirms what was typed in a box and presses nothing.
  button->setAutoDefault(false);
  return button;
}

void Inform(const QString& text) {
  MessageDlg(text, mtInformation, {mbOK});
}

// The selected row of a list, -1 for none.
int Selected(const QListWidget* list) {
  // currentRow can stay set after the selection is gone, so a row counts only when its current
  // item is also selected.
  const int row = list->currentRow();
  return row >= 0 && list->currentItem() && list->currentItem()->isSelected() ? row : -1;
}

}  // namespace

// selectedMy is written whatever the result: it stays -1 unless Exit ran, and Exit records it even
// when it closes with Rejected because the own list did not change.
bool RunInstrumentSelector(QWidget* parent, const std::string& allFile, const std::string& myFile,
                           int& selectedMy) {
  TfrmInstSel form(allFile, myFile, parent);
  const bool ok = form.exec() == QDialog::Accepted;
  selectedMy = form.SelectedMyIndex();
  return ok;
}

TfrmInstSel::TfrmInstSel(std::string allFile, std::string myFile, QWidget* parent)
    : QDialog(parent), allFile_(std::move(allFile)), myFile_(std::move(myFile)) {
  setObjectName(QStringLiteral("frmInstSel"));
  setWindowTitle(Tr("Instruments Selector"));
  setModal(true);
  Build();
  SetPanelOpen(false);
  // Each list loads on its own. A failure marks that list unreadable so Exit skips writing it,
  // clears whatever was read, and adds a line to one combined message, which is shown after Fill.
  std::string problems;
  for (auto [list, file, readable] :
       {std::tuple{&all_, &allFile_, &allReadable_}, std::tuple{&my_, &myFile_, &myReadable_}}) {
    if (std::string err = list->Load(*file); !err.empty()) {
      *readable = false;
      list->Lines.clear();
      problems +=
          err + Tr(": the list is shown empty and will not be written").toStdString() + "\r\n";
    }
  }
  Fill();
  if (!problems.empty()) MessageDlg(Q(problems), mtError, {mbOK});
}

void TfrmInstSel::Build() {
  lbCountAll = Named(new QLabel(this), "lbCountAll");
  lstAll = Named(new QListWidget(this), "lstAll");
  lbTickerAll = Named(new QLabel(this), "lbTickerAll");
  lbCountMy = Named(new QLabel(this), "lbCountMy");
  lstMy = Named(new QListWidget(this), "lstMy");
  lbTickerMy = Named(new QLabel(this), "lbTickerMy");
  // Clicking a row records which list Delete acts on, and the ticker labels follow the current row
  // of either list.
  for (QListWidget* list : {lstAll, lstMy}) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list, &QListWidget::itemClicked, this, [this, list] { ListClicked(list); });
    connect(list, &QListWidget::currentRowChanged, this, [this] { UpdateLabels(); });
  }
  connect(lstAll, &QListWidget::itemDoubleClicked, this, [this] { btAddClick(); });
  connect(lstMy, &QListWidget::itemDoubleClicked, this, [this] { btRemoveClick(); });

  btAdd = Button("btAdd", "Add to my list", this);
  btRemove = Button("btRemove", "Remove from my list", this);
  btDelete = Button("btDelete", "Delete", this);
  // Delete stays disabled until a row of either list is clicked (ListClicked).
  btDelete->setEnabled(false);
  btExit = Button("btExit", "Exit", this);
  connect(btAdd, &QPushButton::clicked, this, [this] { btAddClick(); });
  connect(btRemove, &QPushButton::clicked, this, [this] { btRemoveClick(); });
  connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
  connect(btExit, &QPushButton::clicked, this, [this] { btExitClick(); });

  tbAddNew = Named(new QToolButton(this), "tbAddNew");
  tbAddNew->setText(QStringLiteral("\u00bb"));
  // The arrow toggles the add panel: it opens when hidden and closes when shown.
  connect(tbAddNew, &QToolButton::clicked, this, [this] { SetPanelOpen(pnlAddNew->isHidden()); });
  pnlAddNew = Named(new QWidget(this), "pnlAddNew");
  edNewName = Named(new QLineEdit(pnlAddNew), "edNewName");
  edNewTicker = Named(new QLineEdit(pnlAddNew), "edNewTicker");
  brAddNew = Button("brAddNew", "Add new", pnlAddNew);
  connect(brAddNew, &QPushButton::clicked, this, [this] { brAddNewClick(); });
  auto* panel = new QGridLayout(pnlAddNew);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addWidget(new QLabel(Tr("Name"), pnlAddNew), 0, 0);
  panel->addWidget(edNewName, 0, 1);
  panel->addWidget(new QLabel(Tr("Ticker (unique ID)"), pnlAddNew), 1, 0);
  panel->addWidget(edNewTicker, 1, 1);
  panel->addWidget(brAddNew, 1, 2);

  auto* left = new QVBoxLayout;
  left->addWidget(lbCountAll);
  left->addWidget(lstAll, 1);
  left->addWidget(lbTickerAll);
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(btAdd);
  middle->addWidget(btRemove);
  middle->addWidget(btDelete);
  middle->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(lbCountMy);
  right->addWidget(lstMy, 1);
  right->addWidget(lbTickerMy);
  auto* lists = new QHBoxLayout;
  lists->addLayout(left, 1);
  lists->addLayout(middle);
  lists->addLayout(right, 1);
  auto* opener = new QHBoxLayout;
  opener->addWidget(tbAddNew);
  opener->addWidget(new QLabel(Tr("Click double arrow to add new instrument"), this), 1);
  opener->addWidget(btExit);
  auto* page = new QVBoxLayout(this);
  page->addLayout(lists, 1);
  page->addLayout(opener);
  page->addWidget(pnlAddNew);
}

void TfrmInstSel::SetPanelOpen(bool open) {
  pnlAddNew->setVisible(open);
  tbAddNew->setText(open ? QStringLiteral("\u00ab") : QStringLiteral("\u00bb"));
  if (open) edNewName->setFocus();
}

// A linear scan for the first row whose text sorts after name ignoring case, so an equal name goes
// after the existing ones; with rows "abc" and "Def", the name "b" gets 1.
int TfrmInstSel::AllRow(const QString& name) const {
  const std::string key = name.toStdString();
  int row = 0;
  while (row < lstAll->count() && !LessNoCase(key, lstAll->item(row)->text().toStdString())) ++row;
  return row;
}

void TfrmInstSel::Fill() {
  lstAll->clear();
  for (size_t i = 0; i < all_.Count(); ++i) {
    const QString name = Q(all_.Name(i));
    // Inserting each name at its sorted row keeps the left list ordered whatever the order in the
    // file.
    lstAll->insertItem(AllRow(name), name);
  }
  lstMy->clear();
  // The own list keeps file order so that row i matches line i of my_.
  for (size_t i = 0; i < my_.Count(); ++i) lstMy->addItem(Q(my_.Name(i)));
  lbTickerAll->clear();
  lbTickerMy->clear();
  UpdateLabels();
}

void TfrmInstSel::UpdateLabels() {
  lbCountAll->setText(QString::number(all_.Count()) + Tr(" available"));
  lbCountMy->setText(QString::number(my_.Count()) + Tr(" selected"));
  if (const int row = Selected(lstAll); row >= 0) {
    // The left list is sorted, so its row is not the line index and the line is found by name.
    const int i = all_.IndexOfName(lstAll->item(row)->text().toStdString());
    lbTickerAll->setText(i >= 0 ? Q(AllListCode(all_.Value(static_cast<size_t>(i)))) : QString());
  }
  if (const int row = Selected(lstMy); row >= 0 && static_cast<size_t>(row) < my_.Count()) {
    lbTickerMy->setText(Q(OwnListCode(my_.Value(static_cast<size_t>(row)))));
  }
}

void TfrmInstSel::ListClicked(QListWidget* list) {
  lastClicked_ = list;
  UpdateLabels();
  btDelete->setEnabled(true);
}

// Moves the selected left entry to the end of the own list: its line gets kNewLineTail appended,
// and both the line and the row leave the left list.
void TfrmInstSel::btAddClick() {
  const int row = Selected(lstAll);
  const int i = row < 0 ? -1 : all_.IndexOfName(lstAll->item(row)->text().toStdString());
  if (i < 0) {
    Inform(Tr("Select instrument to add in the left list"));
    return;
  }
  // The own list is capped at kMaxInstruments entries, and at the cap nothing moves.
  if (my_.Count() >= static_cast<size_t>(kMaxInstruments)) {
    Inform(Tr("Your list holds %1 instruments, as many as the price chart takes")
               .arg(kMaxInstruments));
    return;
  }
  const std::string line = all_.Lines[static_cast<size_t>(i)];
  my_.Lines.push_back(line + kNewLineTail);
  lstMy->addItem(lstAll->item(row)->text());
  // The line index i and the widget row differ, so each is erased by its own index.
  all_.Lines.erase(all_.Lines.begin() + i);
  delete lstAll->takeItem(row);
  UpdateLabels();
  changed_ = true;
}

// Moves the selected own entry back to the left list. Only the part of its line before the first
// '~' is kept, which drops the tail that Add appends; a line without '~' goes back whole, since
// find then gives npos.
void TfrmInstSel::btRemoveClick() {
  const int row = Selected(lstMy);
  if (row < 0 || static_cast<size_t>(row) >= my_.Count()) {
    Inform(Tr("Select instrument to remove in the right list"));
    return;
  }
  const std::string& line = my_.Lines[static_cast<size_t>(row)];
  const std::string back = line.substr(0, line.find('~'));
  // The line is appended to all_, but its row is inserted at its sorted place; Exit sorts a copy
  // before writing.
  all_.Lines.push_back(back);
  const QString name = Q(my_.Name(static_cast<size_t>(row)));
  lstAll->insertItem(AllRow(name), name);
  my_.Lines.erase(my_.Lines.begin() + row);
  delete lstMy->takeItem(row);
  // The entry that took the removed one's place is selected.
  if (row < lstMy->count()) {
    lstMy->setCurrentRow(row);
  } else {
    lstMy->setCurrentRow(-1);
    lbTickerMy->clear();
  }
  UpdateLabels();
  changed_ = true;
}

// The panel closes first and is reopened only for a bad name, a bad ticker or a ticker in use, so
// the typed text can be corrected. With an empty field or a full own list it stays closed.
void TfrmInstSel::brAddNewClick() {
  const QString name = edNewName->text().trimmed();
  const QString ticker = edNewTicker->text().trimmed();
  SetPanelOpen(false);
  if (name.isEmpty() || ticker.isEmpty()) {
    Inform(Tr("Both name and ticker fields must be filled"));
    return;
  }
  // The name is checked before the ticker, so only the first problem found is reported.
  std::string problem = NewInstrumentNameProblem(name.toStdString());
  if (problem.empty()) problem = NewInstrumentTickerProblem(ticker.toStdString());
  if (!problem.empty()) {
    SetPanelOpen(true);
    Inform(Q(problem));
    return;
  }
  if (const QString holder = TickerHolder(ticker); !holder.isEmpty()) {
    SetPanelOpen(true);
    Inform(Tr("The ticker «%1» is the unique ID of «%2» already: a new instrument needs a "
              "ticker of its own.")
               .arg(ticker, holder));
    return;
  }
  if (my_.Count() >= static_cast<size_t>(kMaxInstruments)) {
    Inform(Tr("Your list holds %1 instruments, as many as the price chart takes")
               .arg(kMaxInstruments));
    return;
  }
  // The new line is name=ticker followed by the same tail that Add appends, and it goes only into
  // the own list.
  my_.Lines.push_back(name.toStdString() + "=" + ticker.toStdString() + kNewLineTail);
  lstMy->addItem(name);
  edNewName->clear();
  edNewTicker->clear();
  UpdateLabels();
  changed_ = true;
}

// Passes the ticker through AllListCode and then searches the own list before the all list,
// returning the first name whose code matches.
QString TfrmInstSel::TickerHolder(const QString& ticker) const {
  // Codes are compared ignoring case: quote files are found so.
  const QString code = Q(AllListCode(ticker.toStdString()));
  const auto same = [&code](const std::string& other) {
    return Q(other).compare(code, Qt::CaseInsensitive) == 0;
  };
  for (size_t i = 0; i < my_.Count(); ++i) {
    if (same(OwnListCode(my_.Value(i)))) return Q(my_.Name(i));
  }
  for (size_t i = 0; i < all_.Count(); ++i) {
    if (same(AllListCode(all_.Value(i)))) return Q(all_.Name(i));
  }
  return {};
}

// Deletes the selected row of the list clicked last, but only after a Yes; with no list clicked or
// nothing selected it does nothing. Only own-list deletions set changed_.
void TfrmInstSel::btDeleteClick() {
  QListWidget* list = lastClicked_;
  const int row = list ? Selected(list) : -1;
  if (row < 0) return;
  const QString item = list->item(row)->text();
  if (MessageDlg(Tr("Do you want permanently delete") + QStringLiteral("\r\n") + item +
                     QStringLiteral("\r\n") + Tr("from the instruments list?"),
                 mtConfirmation, {mbYes, mbNo}) != ButtonResult(mbYes)) {
    return;
  }
  if (list == lstMy) {
    my_.Lines.erase(my_.Lines.begin() + row);
    changed_ = true;
  } else {
    // A name that is not found erases no line, but its row is still removed.
    const int i = all_.IndexOfName(item.toStdString());
    if (i >= 0) all_.Lines.erase(all_.Lines.begin() + i);
  }
  delete list->takeItem(row);
  UpdateLabels();
}

// A failed write shows the error and keeps the dialog open. When the all list fails, the own list
// is not written either.
void TfrmInstSel::btExitClick() {
  if (allReadable_) {
    // A sorted copy is written, so all_ keeps its current order.
    TNameValueList sorted = all_;
    sorted.SortNoCase();
    if (std::string err = sorted.Save(allFile_); !err.empty()) {
      MessageDlg(Q(err), mtError, {mbOK});
      return;
    }
  }
  selectedMy_ = Selected(lstMy);
  if (myReadable_) {
    if (std::string err = my_.Save(myFile_); !err.empty()) {
      MessageDlg(Q(err), mtError, {mbOK});
      return;
    }
  }
  // Accepted only when the own list changed; edits to the all list alone close with Rejected,
  // although its file was written.
  done(changed_ ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace kes

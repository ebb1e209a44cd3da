// The Orbs page of the Preferences dialog: the active orb table as a grid of 72 x 72 objects
// for one orb kind and aspect, the default orb, and the named orb sets.
#include <QAbstractItemModel>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <optional>

#include "app/preferences/pref_widgets.h"
#include "app/preferences/prefs_form.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/model/text/symbol_glyph.h"
#include "core/store/orb_files.h"
#include "core/ui/file_dialogs.h"
#include "core/ui/message_dlg.h"
#include "core/ui/spin_edit.h"
#include "core/ui/template_question.h"
#include "present/controls/path_label.h"
#include "present/grids/vo_string_grid.h"

namespace kes {
namespace {

constexpr int kGridLines = kAspectObjectCount + 1;  // a header line and one per object
// Grid row height is the font height times 1.4, rounded: a 15 pixel font gives 21 pixel rows.
constexpr double kRowHeightFactor = 1.4;

QString OrbsText(const std::string& s) {
  return QString::fromUtf8(s);
}

// Formats an orb with a dot decimal separator, whatever the locale.
QString OrbText(double orb) {
  return OrbsText(FloatToStrDot(orb));
}

// Matches only the main-row digit keys; keypad digits are told apart by the keypad modifier in
// OrbKeyRefused.
bool IsDigitKey(int key) {
  return key >= Qt::Key_0 && key <= Qt::Key_9;
}

}  // namespace

// Builds the Orbs page. The orb type and aspect radio groups choose which slice of OrbTable the 72
// x 72 grid shows. Edited cells go through sgOrbsSetEditText, and keys in the grid and its cell
// editor pass through OrbGridEvent. The right column holds the default-orb fill and the orb set
// list with Save As.
void TPrefsForm::BuildOrbsPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  auto* using_ = new QHBoxLayout;
  using_->addWidget(new QLabel(PrefsTr("You are using orbs set from the file "), page));
  lbOrbsFileUsed = new TPathLabel(QStringLiteral("lbOrbsFileUsed"), page);
  QFont bold = lbOrbsFileUsed->font();
  bold.setBold(true);
  lbOrbsFileUsed->setFont(bold);
  using_->addWidget(lbOrbsFileUsed, 1);
  layout->addLayout(using_, 0, 0, 1, 3);

  auto* editing = new QHBoxLayout;
  editing->addWidget(new QLabel(PrefsTr("You are editing the"), page));
  lbAppSep = new QLabel(page);
  lbAppSep->setObjectName(QStringLiteral("lbAppSep"));
  lbEditOrb = new QLabel(page);
  lbEditOrb->setObjectName(QStringLiteral("lbEditOrb"));
  for (QLabel* l : {lbAppSep, lbEditOrb}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    editing->addWidget(l);
  }
  editing->addStretch(1);
  layout->addLayout(editing, 1, 0, 1, 3);

  auto* left = new QVBoxLayout;
  rgOrbsAppSep = new TRadioGroup(QStringLiteral("rgOrbsAppSep"), PrefsTr(" Orb type "),
                                 {PrefsTr("Applying"), PrefsTr("Separating")}, 1, page);
  // Starts on applying orbs, and the blue caption is set to match.
  rgOrbsAppSep->SetItemIndex(osApplying);
  lbAppSep->setText(rgOrbsAppSep->Button(osApplying)->text().toUpper() + PrefsTr(" orbs"));
  QStringList aspects;
  for (int kind = 0; kind < kAspectCount; ++kind) aspects << AspectItemText(kind);
  rgAspSelected =
      new TRadioGroup(QStringLiteral("rgAspSelected"), PrefsTr(" Aspect "), aspects, 2, page);
  left->addWidget(rgOrbsAppSep);
  left->addWidget(rgAspSelected, 1);
  layout->addLayout(left, 2, 0);
  connect(rgOrbsAppSep, &TRadioGroup::Clicked, this, &TPrefsForm::rgOrbsAppSepClick);
  connect(rgAspSelected, &TRadioGroup::Clicked, this, &TPrefsForm::rgAspSelectedClick);

  sgOrbs = new TVOStringGrid(page);
  sgOrbs->setObjectName(QStringLiteral("sgOrbs"));
  sgOrbs->setToolTip(PrefsTr("Type in the orb value (0.1..29.99)"));
  sgOrbs->SetEditing(true);
  // Tab leaves the grid; the arrows move in it.
  sgOrbs->setTabKeyNavigation(false);
  // Each edited cell text is checked and stored, or refused, by sgOrbsSetEditText.
  sgOrbs->OnSetEditText = [this](TVOStringGrid&, int col, int row, const QString& text) {
    sgOrbsSetEditText(col, row, text);
  };
  sgOrbs->installEventFilter(this);
  // The viewport is watched as well, so the cell editor is caught when it is added as a child
  // (OrbGridEvent).
  sgOrbs->viewport()->installEventFilter(this);
  layout->addWidget(sgOrbs, 2, 1);

  auto* right = new QVBoxLayout;
  auto* fill = new QHBoxLayout;
  neDefaultOrb = new QLineEdit(page);
  neDefaultOrb->setObjectName(QStringLiteral("neDefaultOrb"));
  neDefaultOrb->setMaximumWidth(70);
  // Every key typed is kept (a comma is the decimal separator); what is no orb of the range
  // is refused whole when the entry ends.
  SetFieldCaption(*neDefaultOrb, PrefsTr("Fill with"));
  defaultOrbEntry_ =
      new TNumberEntry(neDefaultOrb, [](const QString& text) { return OrbProblem(text); });
  // OnTaken runs only for text OrbProblem accepted, so the value() conversion has a number to
  // return.
  defaultOrbEntry_->OnTaken = [this] { DefaultOrb = OrbFromText(neDefaultOrb->text()).value(); };
  btFillOrbsWith = new QPushButton(PrefsTr("Fill with"), page);
  btFillOrbsWith->setObjectName(QStringLiteral("btFillOrbsWith"));
  fill->addWidget(btFillOrbsWith);
  fill->addWidget(neDefaultOrb);
  right->addLayout(fill);
  connect(btFillOrbsWith, &QPushButton::clicked, this, [this] { btFillOrbsWithClick(); });

  auto* sets = new QGroupBox(PrefsTr(" Select orbs set "), page);
  auto* s = new QVBoxLayout(sets);
  OrbFileNames = new QListWidget(sets);
  OrbFileNames->setObjectName(QStringLiteral("OrbFileNames"));
  lbOrbsUsed = new QLabel(sets);
  lbOrbsUsed->setObjectName(QStringLiteral("lbOrbsUsed"));
  QPalette blue = lbOrbsUsed->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  lbOrbsUsed->setPalette(blue);
  btOrbFileSaveAs = new QPushButton(PrefsTr("Save As"), sets);
  btOrbFileSaveAs->setObjectName(QStringLiteral("btOrbFileSaveAs"));
  s->addWidget(OrbFileNames, 1);
  s->addWidget(lbOrbsUsed);
  s->addWidget(btOrbFileSaveAs);
  right->addWidget(sets, 1);
  layout->addLayout(right, 2, 2);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(2, 1);
  connect(OrbFileNames, &QListWidget::itemClicked, this, &TPrefsForm::OrbFileNamesClick);
  connect(btOrbFileSaveAs, &QPushButton::clicked, this, [this] { btOrbFileSaveAsClick(); });
}

// Shows one slice of OrbTable: orb type appsep and aspect atyp. The header row and column hold
// object glyphs, and cell (c, r) holds the orb of objects r - 1 and c - 1. An aspect index outside
// the radio group disables the grid with an error message.
void TPrefsForm::OrbsToGrid(int appsep, int atyp) {
  if (atyp < 0 || atyp >= rgAspSelected->Count()) {
    MessageDlg(QStringLiteral("OrbsToGrid(appsep, atyp: byte) error.\r\nAspSelected= %1 beyond "
                              "0..rgAspSelected.Items.Count- 1=%2")
                   .arg(atyp)
                   .arg(rgAspSelected->Count()),
               mtError, {mbOK});
    sgOrbs->setEnabled(false);
    return;
  }
  sgOrbs->setEnabled(true);
  sgOrbs->SetGridFont(
      SymbolFont(OrbsText(Preferences.Fonts.AstroFontNameBMP), Preferences.Fonts.AstroFontSizeBMP));
  // Counts are changed only when they differ.
  if (sgOrbs->ColCount() != kGridLines) sgOrbs->SetColCount(kGridLines);
  if (sgOrbs->RowCount() != kGridLines) sgOrbs->SetRowCount(kGridLines);
  sgOrbs->SetDefaultRowHeight(
      static_cast<int>(std::lround(std::abs(sgOrbs->FontHeight()) * kRowHeightFactor)));
  // Data columns are as wide as a sample orb text; the header column is narrower, sized for a
  // single glyph.
  std::vector<int> widths(kGridLines, sgOrbs->TextWidth(QStringLiteral("15.00_")));
  widths[0] = sgOrbs->TextWidth(QStringLiteral("_W"));
  sgOrbs->SetColWidthsAll(widths);
  {
    // One repaint for the whole table, not one per cell.
    const QSignalBlocker block(sgOrbs->model());
    for (int r = 1; r < kGridLines; ++r) {
      const QString glyph = QStringLiteral("<AC>") + OrbsText(SymbolGlyphText(ObjectGlyphs[r - 1]));
      sgOrbs->SetCells(0, r, glyph);
      sgOrbs->SetCells(r, 0, glyph);
      for (int c = 1; c < kGridLines; ++c) {
        sgOrbs->SetCells(c, r, OrbText(OrbTable.At(appsep, atyp, r - 1, c - 1)));
      }
    }
  }
  // Model signals were blocked while filling, so the view is repainted once here.
  sgOrbs->viewport()->update();
}

// Shows the active orb set's name and its file path (orbs folder + set name + ".orb"), then lists
// the saved sets again.
void TPrefsForm::tshOrbsShow() {
  lbOrbsUsed->setText(OrbsText(Preferences.OrbsName));
  lbOrbsFileUsed->SetPath(OrbsText(OrbsFolder() + OrbSetName(Preferences.OrbsName) + ".orb"));
  FillOrbFileList();
}

void TPrefsForm::FillOrbFileList() {
  OrbFileNames->clear();
  // The nameless set of earlier versions is read as the default set now: it lists no more.
  for (const std::string& name : OrbSetNames()) {
    if (!name.empty()) OrbFileNames->addItem(OrbsText(name + ".orb"));
  }
}

// Shows the chosen aspect's orbs for the current orb type (0 if none is selected) and names the
// aspect in capitals in the blue caption. It does nothing before ready_.
void TPrefsForm::rgAspSelectedClick(int index) {
  if (!ready_) return;
  OrbsToGrid(std::max(0, rgOrbsAppSep->ItemIndex()), index);
  lbEditOrb->setText(PrefsTr("for ") +
                     OrbsText(std::string(AspectNames.Name(index, Lng))).toUpper());
}

// Updates the orb type caption and shows that type's orbs for the current aspect.
void TPrefsForm::rgOrbsAppSepClick(int index) {
  lbAppSep->setText(rgOrbsAppSep->Button(index)->text().toUpper() + PrefsTr(" orbs"));
  OrbsToGrid(index, rgAspSelected->ItemIndex());
}

// Returns true to swallow a key. Modifier keys and Alt/Ctrl/Meta combinations pass, and so do Tab,
// Return, Escape and the arrows. The main-row period and digits pass; a keypad period is swallowed
// without a message. Every other key gets a message, and the cell editor is reset to the cell's
// stored text.
bool TPrefsForm::OrbKeyRefused(QObject* watched, int key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
      return false;  // a modifier on its way to a key
    default:
      break;
  }
  // The dialog's own shortcuts (Alt+X) pass.
  if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
  const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      return false;
    case Qt::Key_Period:
      return keypad;
    default:
      break;
  }
  if (IsDigitKey(key) && !keypad) return false;

  const QModelIndex current = sgOrbs->currentIndex();
  // The cell text is read before the message box opens, since the editor may be gone once the box
  // closes.
  const QString text = current.isValid() ? current.data(Qt::EditRole).toString() : QString();
  // The box takes the focus: the cell editor that got the key may be closed and deleted under it.
  const QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(watched);
  MessageDlg(PrefsTr("Only numbers and decimal\r\n point allowed in orbs table"), mtInformation,
             {mbOK});
  if (editor) editor->setText(text);
  return true;
}

// Event filter step for the orb grid. It hooks each widget added to the viewport, which is the
// cell editor. Key presses on the grid or on the editor then go to OrbKeyRefused, and a true
// result stops the event.
bool TPrefsForm::OrbGridEvent(QObject* watched, QEvent* event) {
  if (watched == sgOrbs->viewport() && event->type() == QEvent::ChildAdded) {
    // The cell editor: its keys pass the same filter.
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) child->installEventFilter(this);
    return false;
  }
  if (event->type() == QEvent::KeyPress &&
      (watched == sgOrbs || watched->parent() == sgOrbs->viewport())) {
    const auto* key = static_cast<QKeyEvent*>(event);
    return OrbKeyRefused(watched, key->key(), key->modifiers());
  }
  return false;
}

// Stores an edited orb. Empty text and header cells are ignored. Text OrbProblem rejects puts the
// stored orb back and names the cell in a warning. Otherwise the old table is backed up and the
// value is written to both (a, b) and (b, a). For example, column 3 row 5 sets entries [2][4] and
// [4][2], while a diagonal cell sets one.
void TPrefsForm::sgOrbsSetEditText(int col, int row, const QString& text) {
  if (text.isEmpty() || col < 1 || row < 1) return;
  const int kind = std::max(0, rgOrbsAppSep->ItemIndex());
  const int aspect = std::max(0, rgAspSelected->ItemIndex());
  const double stored = OrbTable.At(kind, aspect, col - 1, row - 1);
  if (const QString problem = OrbProblem(text); !problem.isEmpty()) {
    // Refused whole: the cell shows the orb stored, and the user hears which cell it was.
    sgOrbs->SetCells(col, row, OrbText(stored));
    const auto objectName = [](int object) {
      return OrbsText(std::string(ObjectNames.Name(object, Lng)));
    };
    const QString cell =
        PrefsTr("Orb of %1 and %2 (%3 %4)")
            .arg(objectName(col - 1), objectName(row - 1), lbAppSep->text(), lbEditOrb->text());
    MessageDlg(RefusalText(cell, text, problem, OrbText(stored)), mtWarning, {mbOK});
    return;
  }
  KeepOrbBackup();
  orbsUnchanged_ = false;
  const double value = OrbFromText(text).value();
  OrbTable.At(kind, aspect, col - 1, row - 1) = value;
  OrbTable.At(kind, aspect, row - 1, col - 1) = value;
  // Both cells show what is stored.
  sgOrbs->SetCells(col, row, OrbText(value));
  if (col != row) sgOrbs->SetCells(row, col, OrbText(value));
}

// Returns false, leaving DefaultOrb unchanged, if either the entry under way or the text shown is
// refused. On success DefaultOrb holds the field's value.
bool TPrefsForm::neDefaultOrbExit() {
  // The entry under way ends first: refused with its message, or taken as DefaultOrb.
  if (!defaultOrbEntry_->EndEntry()) return false;
  // A text no entry ended with (the one shown) is judged by the same rule.
  if (const QString problem = OrbProblem(neDefaultOrb->text()); !problem.isEmpty()) {
    MessageDlg(problem, mtWarning, {mbOK});
    // The field shows the stored default again, for example 3 as "3.00" once the "%5.2f" padding
    // is trimmed.
    neDefaultOrb->setText(OrbsText(FormatDot("%5.2f", DefaultOrb)).trimmed());
    return false;
  }
  DefaultOrb = OrbFromText(neDefaultOrb->text()).value();
  return true;
}

// Fills every orb cell of the current orb type and aspect with the default orb, after a valid
// default and a Yes answer. The old table is backed up first.
void TPrefsForm::btFillOrbsWithClick() {
  if (!neDefaultOrbExit()) return;
  const double value = DefaultOrb;
  const QString shown = OrbsText(FormatDot("%5.2f", value)).trimmed();
  const int kind = std::max(0, rgOrbsAppSep->ItemIndex());
  const int aspect = std::max(0, rgAspSelected->ItemIndex());
  const QString question = PrefsTr(
                               "Do you want to fill out the orbs grid\r\nfor «%1 %2» "
                               "with «%3» value?")
                               .arg(OrbsText(std::string(AspectNamesGen.Name(aspect, Lng))),
                                    rgOrbsAppSep->Button(kind)->text(), shown);
  if (MessageDlg(question, mtConfirmation, {mbYes, mbNo}) != ButtonResult(mbYes)) return;
  KeepOrbBackup();
  {
    const QSignalBlocker block(sgOrbs->model());
    for (int r = 1; r < kGridLines; ++r) {
      for (int c = 1; c < kGridLines; ++c) {
        sgOrbs->SetCells(c, r, shown);
        OrbTable.At(kind, aspect, r - 1, c - 1) = value;
        OrbTable.At(kind, aspect, c - 1, r - 1) = value;
      }
    }
  }
  sgOrbs->viewport()->update();
  orbsUnchanged_ = false;
}

// Makes the clicked file the active orb set. Any load error leaves the set and the table as they
// were. If the set was not found, the name still changes but the table is kept. The grid is then
// redrawn for the current type and aspect.
void TPrefsForm::OrbFileNamesClick(QListWidgetItem* item) {
  if (!item) return;
  const std::string name = OrbSetNameOfFile(item->text().toStdString());
  std::string err;
  TOrbTable loaded;
  const bool found = LoadOrbs(name, loaded, err);
  if (!err.empty()) {
    // A damaged set is not taken: the active set stays what it was.
    MessageDlg(OrbsText(err), mtError, {mbOK});
    return;
  }
  Preferences.OrbsName = name;
  tshOrbsShow();
  if (found) {
    KeepOrbBackup();
    OrbTable.swap(loaded);
  }
  MessageDlg(PrefsTr("Orbs loaded from \"%1\" set").arg(OrbsText(name)), mtInformation, {mbOK});
  OrbsToGrid(std::max(0, rgOrbsAppSep->ItemIndex()), std::max(0, rgAspSelected->ItemIndex()));
}

// Saves the current OrbTable under a set name derived from the chosen file, then makes that set
// active. A bad name, a declined overwrite or a save error stops it, and the active set stays
// unchanged.
void TPrefsForm::btOrbFileSaveAsClick() {
  const QString chosen = RunFileDialog(
      {fdSaveFile, PrefsTr("Orb files"), OrbsText(OrbsFolder()), QStringLiteral("orb")});
  if (chosen.isEmpty()) return;
  const std::string name = OrbSetNameOfFile(chosen.toStdString(), OrbsFolder());
  if (const std::string bad = CheckOrbSetName(name); !bad.empty()) {
    MessageDlg(OrbsText(bad), mtWarning, {mbOK});
    return;
  }
  std::filesystem::path file;
  std::error_code ec;
  // The overwrite question is asked only when OrbSetFile resolves the name (empty result) and that
  // file exists; a filesystem error counts as not existing.
  if (OrbSetFile(name, file).empty() && std::filesystem::exists(file, ec) &&
      !MayOverwrite(PrefsTr("Orb set \"%1\" exists.\r\n\r\nDo you want to overwrite it?")
                        .arg(OrbsText(file.string())))) {
    return;
  }
  if (const std::string err = SaveOrbs(OrbTable, name); !err.empty()) {
    MessageDlg(OrbsText(err), mtError, {mbOK});
    return;
  }
  Preferences.OrbsName = name;
  MessageDlg(PrefsTr("Orbs saved to \"%1\" set").arg(OrbsText(name)), mtInformation, {mbOK});
  tshOrbsShow();
}

}  // namespace kes

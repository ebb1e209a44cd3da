// The main window's menus, tool bar, view area and status bar.
#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "app/bradley_window.h"
#include "app/calculator/calculator.h"
#include "app/main_tr.h"
#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/trading/servers_form.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/ui/message_dlg.h"
#include "present/controls/control_messages.h"
#include "present/controls/vo_date_edit.h"
#include "present/grids/vo_string_grid.h"
#include "present/reports/report_view.h"

namespace kes {
namespace {

// Property name under which each command keeps its English caption as UTF-8. RetranslateUi reads
// it back and passes it to Tr, so a command's text is rebuilt from the English source, not from
// whatever language is showing. TranslateAction leaves the text of any action that has it alone.
constexpr char kCaption[] = "kesCaption";  // the English caption, for the translation

using main_tr::Tr;

// Widths of the status bar's first four panels, pixels; the fifth takes the rest.
constexpr int kPanelWidths[] = {300, 60, 150, 230};

}  // namespace

// The name becomes both the object name and the key in controls_, so a lookup by name and Qt's own
// child search by object name find the same widget.
void TfrmMain::Register(const QString& name, QWidget* control) {
  control->setObjectName(name);
  controls_.insert(name, control);
}

// The name is recorded in absent_ even if no action has it yet. value() gives null for an unknown
// name, so only an existing action gets disabled here.
void TfrmMain::SetAbsent(const QString& name) {
  absent_.insert(name);
  if (QAction* a = actions_.value(name)) a->setEnabled(false);
}

// The caption is translated once now, and the English is stored under kCaption for later language
// switches. A null menu puts the action straight on the menu bar as a top-level command. An empty
// handler leaves the action unconnected. The action is returned so callers can chain setShortcut,
// setVisible or setEnabled.
QAction* TfrmMain::AddAction(QMenu* menu, const QString& name, const char* caption,
                             std::function<void()> handler) {
  auto* action = new QAction(Tr(caption), this);
  action->setObjectName(name);
  action->setProperty(kCaption, QString::fromUtf8(caption));
  if (menu) {
    menu->addAction(action);
  } else {
    menuBar()->addAction(action);
  }
  // Passing this as the context ties the connection to the window, so it is dropped when the
  // window is destroyed.
  if (handler) connect(action, &QAction::triggered, this, std::move(handler));
  actions_.insert(name, action);
  return action;
}

// MarkAbsentCommands runs last so that every action it may name is already in actions_ when
// SetAbsent disables it. RetranslateUi dereferences toolBar_, aspPanel_, notePanel_ and wp_
// without checks, so it needs this to have run first.
void TfrmMain::BuildControls() {
  BuildMenus();
  BuildToolBar();
  BuildViewArea();
  BuildStatusBar();
  BuildEclipseControls();
  BuildGEControls();
  BuildPictureInteraction();
  BuildFEControls();
  MarkAbsentCommands();
}

void TfrmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  // Each menu is stored twice: in menus_, and its menu action in actions_ under the same name.
  // That lets RetranslateUi retitle menus through kCaption and lets SetAbsent disable a whole menu
  // by name.
  const auto menu = [this, bar](const QString& name, const char* caption) {
    QMenu* m = bar->addMenu(Tr(caption));
    m->setObjectName(name);
    m->menuAction()->setProperty(kCaption, QString::fromUtf8(caption));
    menus_.insert(name, m);
    actions_.insert(name, m->menuAction());
    return m;
  };

  QMenu* file = menu(QStringLiteral("mnFile"), "&File");
  AddAction(file, QStringLiteral("miPrintGraphics"), "Print Graphics",
            [this] { miPrintGraphicsClick(); });
  AddAction(file, QStringLiteral("miPrintText"), "Print Text", [this] { miPrintTextClick(); });
  // The check state tracks the rich-text tool bar. The same handler also runs from eventFilter on
  // a double click.
  AddAction(file, QStringLiteral("miRTFtoolbar"), "RTF tool bar", [this] {
    miRTFtoolbarClick();
  })->setCheckable(true);
  file->addSeparator();
  AddAction(file, QStringLiteral("Exit2"), "E&xit", [this] {
    mnExitClick();
  })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));

  QMenu* charts = menu(QStringLiteral("mnCharts"), "Ch&arts");
  AddAction(charts, QStringLiteral("miChartEdit"), "Edit charts", [this] {
    miChartEditClick();
  })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_E));
  AddAction(charts, QStringLiteral("miEditCurChart"), "Edit current chart",
            [this] { miEditCurChartClick(); });
  AddAction(charts, QStringLiteral("miRecalculateAllWorkCharts"), "Recalculate all charts", [this] {
    miRecalculateAllWorkChartsClick();
  })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));

  QMenu* tables = menu(QStringLiteral("mnTables"), "&Tables");
  // Returns a closure for one view mode number. Inside it, sender() is the action whose trigger
  // ran it, and it is passed on to SetViewMode.
  const auto mode = [this](uint8_t m) { return [this, m] { SetViewMode(m, sender()); }; };
  AddAction(tables, QStringLiteral("miVoidMoon"), "&Void Moon", mode(vmVoidMoon));
  AddAction(tables, QStringLiteral("miMoonTransitsHouses"), "Moon transits through houses",
            mode(vmMoonHouses));
  // These commands exist and are retranslated like the others, but start disabled. The phenomena
  // calendar is created hidden.
  AddAction(tables, QStringLiteral("miWeddingPlanner"), "Wedding planner", mode(vmWeddingPlanner))
      ->setEnabled(false);
  AddAction(tables, QStringLiteral("miFertilityCalendar"), "Fertility Calendar", mode(vmFertility))
      ->setEnabled(false);
  AddAction(tables, QStringLiteral("miAstroPhen"), "Astro phenomena calendar", mode(vmPhenomena))
      ->setVisible(false);
  QMenu* reports = menu(QStringLiteral("mnReports"), "* Reports");
  AddAction(reports, QStringLiteral("miMonthlyForecast"), "Monthly Forecast",
            mode(vmMonthlyForecast));
  // Hiding the menu's action hides the whole Reports menu. Its item still lives in actions_ under
  // its name.
  reports->menuAction()->setVisible(false);

  AddAction(nullptr, QStringLiteral("mnWheel"), "* &Wheel", [this] {
    // Unlike mode(), this sets ActRep directly and only when it differs. Choosing Wheel while
    // already in the wheel view does nothing, so no redraw happens.
    if (ActRep != vmWheel) {
      ActRep = vmWheel;
      RefreshMode(TViewTarget::Screen, sender(), true);
    }
  });
  AddAction(nullptr, QStringLiteral("mnGEphem"), "* G.Ephem", mode(vmGraphicEphemeris));
  AddAction(nullptr, QStringLiteral("mnFE"), "*F.Ephem", mode(vmFinancial));
  AddAction(nullptr, QStringLiteral("mnEclipse"), "*Ec&lipse", [this] { mnEclipseClick(); });
  AddAction(nullptr, QStringLiteral("mnTrade"), "*Trade", [this] {
    // No trading link (Visual Trader, MetaTrader 4) is ever made, so the trade view is not
    // offered.
    if (ActRep != vmTrade) {
      // The handler only warns and never changes ActRep. If the view is already the trade view, it
      // does nothing at all.
      MessageDlg(Tr("Cannot switch to the trade mode: the Visual Trader library is missing"),
                 mtWarning, {mbOK});
    }
  })->setVisible(false);

  QMenu* tools = menu(QStringLiteral("mnTools"), "T&ools");
  AddAction(tools, QStringLiteral("mnPrefs"), "Preferences", [this] {
    mnPrefsClick();
  })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
  AddAction(tools, QStringLiteral("mnTemplates"), "Templates", [this] { mnTemplatesClick(); });
  AddAction(tools, QStringLiteral("miColorSelector"), "Color selector", [this] {
    miColorSelectorClick();
  })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
  AddAction(tools, QStringLiteral("miCalculator"), "Calculator", [this] { RunCalculator(this); });
  AddAction(tools, QStringLiteral("miTZEditor"), "TZ/DST editor", [this] {
    miTZEditorClick();
  })->setVisible(false);
  // Kept in a variable because it gets both a shortcut and a hidden state.
  QAction* instruments =
      AddAction(tools, QStringLiteral("miFinancialInstruments"), "Financial instruments list",
                [this] { miFinancialInstrumentsClick(); });
  instruments->setShortcut(QKeySequence(Qt::ALT | Qt::Key_I));
  instruments->setVisible(false);
  AddAction(tools, QStringLiteral("mnLocEdit"), "LE", [this] {
    mnLocEditClick();
  })->setVisible(false);
  // Empty commands of the original design: disabled wherever they are shown.
  QAction* nn = AddAction(tools, QStringLiteral("mnNN"), "NN", [] {});
  nn->setVisible(false);
  nn->setEnabled(false);
  AddAction(tools, QStringLiteral("mnServers"), "Servers", [this] {
    RunServersForm(this);
  })->setVisible(false);
  // Kept so that its menu stands where users expect it (the start shows it), disabled.
  QAction* analyzer = AddAction(tools, QStringLiteral("mnAnalyzer"), "Analyzer", [] {});
  analyzer->setVisible(false);
  analyzer->setEnabled(false);

  QMenu* language = menu(QStringLiteral("mnLanguage"), "Language");
  // The English language name serves both as the caption and, with "mi" in front, as the action
  // name, e.g. "miRussian". The language value is copied into the closure through an init-capture.
  const std::pair<const char*, uint8_t> languages[] = {{"English", lngEnglish},
                                                       {"Russian", lngRussian},
                                                       {"Italian", lngItalian},
                                                       {"French", lngFrench},
                                                       {"German", lngGerman}};
  for (const auto& [name, lang] : languages) {
    QAction* a = AddAction(language, QStringLiteral("mi") + QString::fromLatin1(name), name,
                           [this, l = lang] { SwitchLanguage(l); });
    a->setCheckable(true);
  }
  language->menuAction()->setVisible(false);

  QMenu* help = menu(QStringLiteral("mnHelp"), "&Help");
  AddAction(help, QStringLiteral("miWebHelp"), "Web Help", [this] { miWebHelpClick(); });
  AddAction(help, QStringLiteral("miOfflineHelp"), "Offline Help",
            [this] { miOfflineHelpClick(); });
  help->addSeparator();
  AddAction(help, QStringLiteral("miReportProblem"), "Report a problem",
            [this] { miReportProblemClick(); });
  AddAction(help, QStringLiteral("miMakeScreenshot"), "Make a screenshot",
            [this] { miMakeScreenshotClick(); });
  help->addSeparator();
  // Enabled once the start-up has run.
  AddAction(help, QStringLiteral("miCheckUpdates"), "Check for updates", [this] {
    miCheckForUpdatesClick();
  })->setEnabled(false);
  help->addSeparator();
  AddAction(help, QStringLiteral("miAbout"), "About", [this] { miAboutClick(); });
  // The window's help event (F1).
  auto* formHelp = new QAction(this);
  formHelp->setObjectName(QStringLiteral("FormHelp"));
  formHelp->setShortcut(QKeySequence::HelpContents);
  connect(formHelp, &QAction::triggered, this, [this] { FormHelp(); });
  addAction(formHelp);
  actions_.insert(QStringLiteral("FormHelp"), formHelp);

  // A second top-level exit command on the menu bar, with the same handler as Exit2 in the File
  // menu.
  AddAction(nullptr, QStringLiteral("mnExit"), "Exit", [this] { mnExitClick(); });
}

// kAbsent has zero entries, so the loop body never runs. A name added there is both recorded in
// absent_ and, if an action has it, disabled.
void TfrmMain::MarkAbsentCommands() {
  // Forms and views that this version does not have.
  // One name a line, so that the work that builds a command takes its line away.
  // clang-format off
  static constexpr std::array<const char*, 0> kAbsent{};
  // clang-format on
  for (const char* name : kAbsent) {
    SetAbsent(QString::fromLatin1(name));
  }
}

void TfrmMain::BuildToolBar() {
  toolBar_ = addToolBar(Tr("Main tool bar"));
  toolBar_->setObjectName(QStringLiteral("ToolBar"));
  toolBar_->setMovable(false);
  controls_.insert(QStringLiteral("ToolBar"), toolBar_);

  // The caption is set from the literal so that RetranslateUi can rebuild this button's text like
  // a menu command.
  QAction* newChart = toolBar_->addAction(Tr("Add new chart"), this, [this] { tbNewChartClick(); });
  newChart->setObjectName(QStringLiteral("tbNewChart"));
  newChart->setProperty(kCaption, QStringLiteral("Add new chart"));
  actions_.insert(QStringLiteral("tbNewChart"), newChart);
  // Separators are stored in actions_ like commands. Having no kCaption, they are skipped by the
  // caption pass.
  actions_.insert(QStringLiteral("tbSep1"), toolBar_->addSeparator());

  // addWidget returns the action that holds the widget on the bar. Storing it under the widget's
  // name lets callers show or hide the widget's slot through that action, as Qt requires for tool
  // bar widgets.
  const auto add = [this](const QString& name, QWidget* w) {
    w->setObjectName(name);
    controls_.insert(name, w);
    actions_.insert(name, toolBar_->addWidget(w));
  };
  cmbWorkChartList_ = new QComboBox;
  cmbWorkChartList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // activated fires only on a user choice, not on setCurrentIndex, so refilling the list from code
  // does not run the handler.
  connect(cmbWorkChartList_, &QComboBox::activated, this, [this] { cmbWorkChartListClick(); });
  add(QStringLiteral("cmbWorkChartList"), cmbWorkChartList_);
  // The choices of the selected chart: its house system and ayanamsa (the graph's ayanamsa in
  // the graphic ephemeris).
  cmbHouseSys_ = new QComboBox;
  cmbHouseSys_->setEnabled(false);
  // currentIndexChanged also fires on changes made in code, and with -1 when the list is cleared.
  // The handler receives those indexes too.
  connect(cmbHouseSys_, &QComboBox::currentIndexChanged, this,
          [this](int index) { cmbHouseSysChange(index); });
  add(QStringLiteral("cmbHouseSys"), cmbHouseSys_);
  cmbAyanamsa_ = new QComboBox;
  add(QStringLiteral("cmbAyanamsa"), cmbAyanamsa_);
  actions_.insert(QStringLiteral("tbSep2"), toolBar_->addSeparator());
  // The date edits tell why they refuse a typed date in the program's own boxes.
  const TMessageSink dateBoxes = ProgramBoxSink();
  natDateEdit_ = new TvoDateEdit;
  natDateEdit_->SetMessageSink(dateBoxes);
  connect(natDateEdit_, &TvoDateEdit::OnExit, this, [this] { NatDateEditExit(); });
  // Only the natal edit is filtered. Its key events reach eventFilter, where DateEditRefusesKey
  // sees them. The transit edit is read-only and unfiltered.
  natDateEdit_->installEventFilter(this);
  add(QStringLiteral("NatDateEdit"), natDateEdit_);
  trsDateEdit_ = new TvoDateEdit;
  trsDateEdit_->SetMessageSink(dateBoxes);
  trsDateEdit_->setReadOnly(true);
  connect(trsDateEdit_, &TvoDateEdit::OnExit, this, [this] { TrsDateEditExit(); });
  add(QStringLiteral("TrsDateEdit"), trsDateEdit_);
  cmb1_ = new QComboBox;
  cmb1_->setEnabled(false);
  connect(cmb1_, &QComboBox::currentIndexChanged, this, [this](int index) { cmb_1Change(index); });
  add(QStringLiteral("cmb_1"), cmb1_);
  const auto step = [this](const QString& name, const char* caption, auto handler) {
    // The tooltip holds the translated caption. On a language switch, TranslateAction handles the
    // hint through ShowTranslated, while the text comes from kCaption.
    QAction* a = toolBar_->addAction(Tr(caption), this, handler);
    a->setObjectName(name);
    a->setProperty(kCaption, QString::fromUtf8(caption));
    a->setToolTip(Tr(caption));
    actions_.insert(name, a);
  };
  step(QStringLiteral("tbBack"), "Step back", [this] { tbBackClick(); });
  step(QStringLiteral("tbForw"), "Step forward", [this] { tbForwClick(); });

  // Printing, saving and the look of the selected chart.
  const auto button = [this](const QString& name, const char* caption, auto handler) {
    QAction* a = toolBar_->addAction(Tr(caption), this, handler);
    a->setObjectName(name);
    a->setProperty(kCaption, QString::fromUtf8(caption));
    a->setToolTip(Tr(caption));
    actions_.insert(name, a);
    return a;
  };
  button(QStringLiteral("tbPrint"), "Print", [this] { tbPrintClick(); });
  button(QStringLiteral("tbSaveGraph"), "Save graphics", [this] { tbSaveGraphClick(); });
  button(QStringLiteral("tbSaveText"), "Save text to file", [this] { tbSaveTextClick(); });
  button(QStringLiteral("tbPalette"), "Color Palette", [this] { tbPaletteClick(); });
  button(QStringLiteral("tbChartStyle"), "Chart style", [this] { tbChartStyleClick(); });
  button(QStringLiteral("tbSaveChartData"), "Save chart data", [this] {
    tbSaveChartDataClick();
  })->setVisible(false);
  // The chart option controls are appended to this same bar, after the buttons above.
  BuildChartOptionControls();
}

void TfrmMain::BuildViewArea() {
  scrBox_ = new QWidget;
  Register(QStringLiteral("ScrBox"), scrBox_);
  auto* row = new QHBoxLayout(scrBox_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  vSplit_ = new QSplitter(Qt::Horizontal);
  Register(QStringLiteral("VSplit"), vSplit_);
  // The picture side: the aspect panel above the picture, the chart note below it.
  leftPane_ = new QWidget;
  auto* left = new QVBoxLayout(leftPane_);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  imgScrBox_ = new QScrollArea;
  // Without resizing, the picture keeps its own size and the area scrolls, instead of stretching
  // the picture to fit.
  imgScrBox_->setWidgetResizable(false);
  Register(QStringLiteral("ImgScrBox"), imgScrBox_);
  img_ = new TPictureBox;
  img_->setObjectName(QStringLiteral("Img"));
  img_->installEventFilter(this);
  imgScrBox_->setWidget(img_);
  BuildSidePanels();
  left->addWidget(aspPanel_);
  // Stretch 1 gives the picture all spare height. The aspect and note panels keep their natural
  // heights.
  left->addWidget(imgScrBox_, 1);
  left->addWidget(notePanel_);

  // The text view with its rich-text tool bar above it.
  auto* textPane = new QWidget;
  auto* text = new QVBoxLayout(textPane);
  text->setContentsMargins(0, 0, 0, 0);
  text->setSpacing(0);
  wp_ = new TReportView;
  Register(QStringLiteral("WP"), wp_);
  BuildReportToolBar();
  text->addWidget(wpToolBar_);
  text->addWidget(wp_, 1);
  vSplit_->addWidget(leftPane_);
  vSplit_->addWidget(textPane);
  // Index 1 is the text pane, so widening the window widens the text rather than the picture side.
  vSplit_->setStretchFactor(1, 1);
  row->addWidget(vSplit_, 1);

  scRight_ = new QWidget;
  Register(QStringLiteral("scRight"), scRight_);
  auto* side = new QVBoxLayout(scRight_);
  side->setContentsMargins(0, 0, 0, 0);
  sGrid_ = new TVOStringGrid;
  Register(QStringLiteral("SGrid"), sGrid_);
  side->addWidget(sGrid_);
  connect(sGrid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    // The clicked row is the object's number.
    const int object = index.row() + sGrid_->FixedRows();
    const int col = index.column() + sGrid_->FixedCols();
    // The bound keeps the cast to uint8_t from wrapping, where 300 would become 44. The column is
    // used only in this check.
    if (object < 256 && col < 256) ToggleObjectShown(static_cast<uint8_t>(object));
  });
  row->addWidget(scRight_);

  setCentralWidget(scrBox_);
}

void TfrmMain::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  // The number of panels comes from panels_. Indexes covered by kPanelWidths get fixed widths, and
  // every later index is a stretching panel.
  for (size_t i = 0; i < panels_.size(); ++i) {
    auto* panel = new QLabel;
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    if (i < std::size(kPanelWidths)) {
      panel->setFixedWidth(kPanelWidths[i]);
      bar->addWidget(panel);
    } else {
      // The last panel takes the bar's rest: a long text is cut there, never widening the
      // window.
      panel->setMinimumWidth(1);
      // An Ignored horizontal policy means the label's text never enlarges its size hint on the
      // bar. The stretch of 1 then hands it the leftover width.
      panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      bar->addWidget(panel, 1);
    }
    panels_[i] = panel;
  }
}

QLabel* TfrmMain::StatusPanel(int index) const {
  // Out-of-range indexes such as -1, or 5 with five panels, give null.
  return index >= 0 && static_cast<size_t>(index) < panels_.size() ? panels_[index] : nullptr;
}

void TfrmMain::SetStatusText(int index, const QString& text) {
  QLabel* panel = StatusPanel(index);
  if (panel == nullptr) return;
  // The panel is one line: the text is trimmed, then each line break with its surrounding spaces
  // becomes one space. For example, "a \r\n b\n" becomes "a b".
  static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
  QString line = text.trimmed();
  line.replace(breaks, QStringLiteral(" "));
  panel->setText(line);
  // The tooltip shows the full original only when the one-line form differs from it. An unchanged
  // text clears any earlier tooltip.
  panel->setToolTip(line == text ? QString() : text);
  // The financial view's ranges give way to what the last panel says.
  if (panel == panels_.back()) FitRangesPanel();
}

namespace {

// A text the program set in English, shown in the interface language: the English source is
// kept beside what was shown, so that the language can change again. A text the program set
// anew since (a caption that follows the chart) is the new source. context: the translation
// context of the window that holds it.
template <class TGet, class TSet>
void ShowTranslated(QObject& holder, const char* key, TGet get, TSet set,
                    const char* context = "TfrmMain") {
  // The key is part of both property names, so one object can hold several texts, such as text,
  // hint, title or a combo item number, each with its own source and shown pair.
  const QByteArray source = QByteArray("kesSource.") + key;
  const QByteArray shown = QByteArray("kesShown.") + key;
  QString text = get();
  if (text.isEmpty()) return;
  // If the widget still shows what was last set here, the program has not changed it, so the
  // stored English is used. Example: source "Aspects" is shown as "Aspekte". After a switch, get()
  // returns "Aspekte", which equals the shown value, so "Aspects" is translated anew. Had the
  // program since set "Moon", that would differ and become the new source.
  if (holder.property(shown.constData()).toString() == text) {
    text = holder.property(source.constData()).toString();
  }
  // When the context has no entry for the text, translate returns it unchanged, so the English is
  // kept as both source and shown text.
  const QString translated = QCoreApplication::translate(context, text.toUtf8().constData());
  holder.setProperty(source.constData(), text);
  holder.setProperty(shown.constData(), translated);
  // The setter runs only on a real change, so an unchanged text is not set again.
  if (translated != get()) set(translated);
}

void TranslateAction(QAction& a) {
  if (a.isSeparator()) return;
  // A caption kept as the action's English name is translated from it.
  if (a.property(kCaption).toString().isEmpty()) {
    ShowTranslated(
        a, "text", [&a] { return a.text(); }, [&a](const QString& t) { a.setText(t); });
  }
  // The hint is translated for every non-separator action, including those whose text comes from
  // kCaption.
  ShowTranslated(
      a, "hint", [&a] { return a.toolTip(); }, [&a](const QString& t) { a.setToolTip(t); });
}

void TranslateWidget(QWidget& w, const char* context = "TfrmMain") {
  // A tool button of an action shows the action's texts.
  if (auto* b = qobject_cast<QToolButton*>(&w); b && b->defaultAction()) return;
  // A word of two meanings takes the context its widget names.
  const QByteArray own = w.property("kesContext").toByteArray();
  // own outlives every use below, so the pointer taken from it stays valid for the calls that pass
  // the context.
  if (!own.isEmpty()) context = own.constData();
  ShowTranslated(
      w, "hint", [&w] { return w.toolTip(); }, [&w](const QString& t) { w.setToolTip(t); },
      context);
  // Only buttons and labels get their text translated. Any other widget has just its tooltip
  // handled.
  if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
    ShowTranslated(
        w, "text", [button] { return button->text(); },
        [button](const QString& t) { button->setText(t); }, context);
  } else if (auto* label = qobject_cast<QLabel*>(&w)) {
    ShowTranslated(
        w, "text", [label] { return label->text(); },
        [label](const QString& t) { label->setText(t); }, context);
  }
}

}  // namespace

void TfrmMain::RetranslateUi() {
  for (QAction* a : actions_) {
    const QString caption = a->property(kCaption).toString();
    // Actions without kCaption are skipped here: separators, widget slots, F1 help and the report
    // bar's format actions. Their texts are handled by ShowTranslated in the passes below.
    if (!caption.isEmpty()) a->setText(Tr(caption.toUtf8().constData()));
  }
  toolBar_->setWindowTitle(Tr("Main tool bar"));
  // The tool bars' buttons, boxes and hints, made before a language was chosen.
  for (QToolBar* bar : findChildren<QToolBar*>()) {
    ShowTranslated(
        *bar, "title", [bar] { return bar->windowTitle(); },
        [bar](const QString& t) { bar->setWindowTitle(t); });
    ShowTranslated(
        *bar, "hint", [bar] { return bar->toolTip(); },
        [bar](const QString& t) { bar->setToolTip(t); });
    // The bar's actions include separators and widget slots. TranslateAction returns at once for
    // separators.
    for (QAction* a : bar->actions()) TranslateAction(*a);
    // This covers every widget under the bar, including the tool buttons Qt makes for actions,
    // which TranslateWidget skips because they have a default action.
    for (QWidget* w : bar->findChildren<QWidget*>()) TranslateWidget(*w);
  }
  // The lists of words (not of names) on the tool bars.
  for (const char* name : {"cmbSymList", "cmbInterval"}) {
    // A name that yields no combo box is skipped. Each item is keyed by its number ("0", "1",
    // ...), so every entry keeps its own English source.
    auto* combo = qobject_cast<QComboBox*>(Control(QString::fromLatin1(name)));
    if (combo == nullptr) continue;
    for (int i = 0; i < combo->count(); ++i) {
      ShowTranslated(
          *combo, QString::number(i).toLatin1().constData(),
          [combo, i] { return combo->itemText(i); },
          [combo, i](const QString& t) { combo->setItemText(i, t); });
    }
  }
  // Only direct children are searched, which finds the caption button CollapsiblePanel made, not
  // buttons inside the grid or the memo.
  for (QWidget* panelButton : {aspPanel_, notePanel_}) {
    for (QToolButton* b :
         panelButton->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      TranslateWidget(*b);
    }
  }
  TranslateWidget(*wp_);
  // The Bradley window, made with the main window before a language was chosen.
  ShowTranslated(
      *bradWin_, "title", [this] { return bradWin_->windowTitle(); },
      [this](const QString& t) { bradWin_->setWindowTitle(t); }, "TBradleyWindow");
  for (QWidget* w : bradWin_->findChildren<QWidget*>()) TranslateWidget(*w, "TBradleyWindow");
}

}  // namespace kes

namespace kes {
namespace {

// A panel that opens below its caption button and collapses to it.
QWidget* CollapsiblePanel(const QString& caption, QWidget* content, QToolButton*& button) {
  // The content starts hidden and the button unchecked, so the panel starts collapsed. The caller
  // gets the button through the reference parameter.
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  button = new QToolButton;
  button->setText(caption);
  button->setCheckable(true);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  column->addWidget(button);
  column->addWidget(content);
  content->setVisible(false);
  // With the content as receiver, the link ends when the content is destroyed.
  QObject::connect(button, &QToolButton::toggled, content, &QWidget::setVisible);
  return panel;
}

}  // namespace

void TfrmMain::BuildSidePanels() {
  aspGrid_ = new TVOStringGrid;
  Register(QStringLiteral("AspGrid"), aspGrid_);
  // The aspect button is needed only while the panel is built. Opening the panel shows aspGrid_,
  // and the Show event then reaches eventFilter.
  QToolButton* aspButton = nullptr;
  aspPanel_ = CollapsiblePanel(Tr("Aspects"), aspGrid_, aspButton);
  Register(QStringLiteral("AspPanel"), aspPanel_);
  aspGrid_->installEventFilter(this);  // the table waiting for the panel is filled as it opens

  noteMemo_ = new QPlainTextEdit;
  Register(QStringLiteral("NoteMemo"), noteMemo_);
  notePanel_ = CollapsiblePanel(Tr("Note"), noteMemo_, noteButton_);
  Register(QStringLiteral("NotePanel"), notePanel_);
  // This connection is made after CollapsiblePanel's own, and Qt calls slots in connection order,
  // so the memo is already visible when NotePanelPop runs.
  connect(noteButton_, &QToolButton::toggled, this, [this](bool open) {
    if (open) NotePanelPop();
  });
  // textChanged also fires for text set by the program, not only for typing.
  connect(noteMemo_, &QPlainTextEdit::textChanged, this, [this] { noteChanged_ = true; });
}

void TfrmMain::BuildReportToolBar() {
  wpToolBar_ = new QToolBar;
  Register(QStringLiteral("WPToolBar"), wpToolBar_);
  wpToolBar_->setToolTip(Tr("Double click here to hide this panel"));
  // Each command builds an empty format holding just one changed property and merges it into the
  // selection or cursor, so every other property stays. For Bold, a weight of 700 or more becomes
  // Normal, and anything lighter becomes Bold.
  const auto format = [this](const QString& name, const char* caption, auto apply) {
    QAction* a = wpToolBar_->addAction(Tr(caption), this, [this, apply] {
      QTextCharFormat f;
      apply(f, wp_->currentCharFormat());
      wp_->mergeCurrentCharFormat(f);
    });
    a->setObjectName(name);
    return a;
  };
  format(QStringLiteral("wpBold"), "Bold", [](QTextCharFormat& f, const QTextCharFormat& now) {
    f.setFontWeight(now.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
  });
  format(QStringLiteral("wpItalic"), "Italic", [](QTextCharFormat& f, const QTextCharFormat& now) {
    f.setFontItalic(!now.fontItalic());
  });
  // The alignment applies to the paragraph or paragraphs under the cursor or selection.
  const auto align = [this](const QString& name, const char* caption, Qt::Alignment a) {
    wpToolBar_->addAction(Tr(caption), this, [this, a] { wp_->setAlignment(a); })
        ->setObjectName(name);
  };
  align(QStringLiteral("wpLeft"), "Align left", Qt::AlignLeft);
  align(QStringLiteral("wpCenter"), "Center", Qt::AlignHCenter);
  align(QStringLiteral("wpRight"), "Align right", Qt::AlignRight);
  wpToolBar_
      ->addAction(Tr("Font"), this,
                  [this] {
                    bool ok = false;
                    const QFont font = QFontDialog::getFont(&ok, wp_->currentFont(), this);
                    // A cancelled dialog leaves ok false, so the font is kept.
                    if (ok) wp_->setCurrentFont(font);
                  })
      ->setObjectName(QStringLiteral("wpFont"));
  wpToolBar_
      ->addAction(Tr("Color"), this,
                  [this] {
                    const QColor color = QColorDialog::getColor(wp_->textColor(), this);
                    // A cancelled colour dialog returns an invalid colour, which is ignored.
                    if (color.isValid()) wp_->setTextColor(color);
                  })
      ->setObjectName(QStringLiteral("wpColor"));
  wpToolBar_->installEventFilter(this);
  // A text edit receives mouse events on its viewport, so the viewport is filtered rather than wp_
  // itself.
  wp_->viewport()->installEventFilter(this);
  wpToolBar_->setVisible(false);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  // Called first, for every watched object and event, before any branch can return.
  StartAtExposure(watched, event);
  if (event->type() == QEvent::MouseButtonDblClick) {
    // A double click on the bar always toggles it; one in the text only shows a hidden bar.
    if (watched == wpToolBar_ || (watched == wp_->viewport() && wpToolBar_->isHidden())) {
      miRTFtoolbarClick();
      // A double click on the bar is consumed. In the text, false is returned, so the edit still
      // handles the click, for example selecting a word, while the hidden bar appears.
      return watched == wpToolBar_;
    }
  }
  // Picture mouse moves go to the handler of the current view: graphic ephemeris here, financial
  // below. In other views they fall through.
  if (event->type() == QEvent::MouseMove && watched == img_ && ActRep == vmGraphicEphemeris) {
    GEMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
  }
  if (event->type() == QEvent::MouseMove && watched == img_ && ActRep == vmFinancial) {
    FEMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
  }
  if (event->type() == QEvent::Show && watched == aspGrid_) FillAspectTable();
  // Its result is not used, so it can watch the date edit's events but never swallow them.
  DateEditRefusesKey(watched, event);
  // A picture event handled there stops all further processing. Otherwise the base class decides.
  if (PictureEvent(watched, event)) return true;
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kes

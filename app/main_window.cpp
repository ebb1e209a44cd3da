#include "app/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>
#include <algorithm>

#include "app/agreement_form.h"
#include "app/bradley_window.h"
#include "app/charts_manager/charts_manager.h"
#include "app/financial_view.h"
#include "app/first_start.h"
#include "app/form_placement.h"
#include "app/main_tr.h"
#include "app/map_database_link.h"
#include "app/picture_box.h"
#include "app/program_log.h"
#include "app/progress_form.h"
#include "app/trading/inst_sel_form.h"
#include "app/view_messages.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/ephemeris_names.h"
#include "core/model/names/time_names.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/folders.h"
#include "core/model/state/main_window_state.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/model/state/window_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/language.h"
#include "core/model/text/text_edit.h"
#include "core/store/bradley_profile.h"
#include "core/store/db_com.h"
#include "core/store/folder_access.h"
#include "core/store/ini_file.h"
#include "core/store/preferences_save.h"
#include "core/store/template_files.h"
#include "core/store/work_list_files.h"
#include "core/ui/application_title.h"
#include "core/ui/astro_fonts.h"
#include "core/ui/data_module.h"
#include "core/ui/fill_combo.h"
#include "core/ui/message_dlg.h"
#include "core/ui/preferences_load.h"
#include "core/ui/screen_fit.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "finance/price_chart/instrument_list.h"
#include "finance/price_chart/quote_download.h"
#include "present/controls/vo_date_edit.h"

namespace kes {
namespace {

using main_tr::Tr;

constexpr int kDateEditWidth = 160;       // pixels
constexpr int kAyanamsaComboWidth = 130;  // pixels
constexpr int kWorkChartListMaxWidth = 350;
constexpr int kWorkChartListExtra = 18;

QStringList NamesOf(const TNameTable& table) {
  QStringList names;
  for (size_t i = 0; i < table.Count(); ++i) {
    names << QString::fromUtf8(table.Name(static_cast<long long>(i), Lng));
  }
  return names;
}

// The hour-glass cursor for the life of one command.
class TWaitCursor {
 public:
  TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace

TfrmMain::TfrmMain(TCredentialStore& store, QWidget* parent) : QMainWindow(parent), store_(store) {
  setWindowTitle(ApplicationTitle());
  messages_ = new TViewMessages(this);
  BuildControls();
  builders_[vmWheel] = [this](TViewTarget target, QObject*, bool) {
    settingUpControls_ = true;
    ShowWholeView(true);
    cmb1_->clear();
    FillCombo(*cmb1_, NamesOf(TimeStepNames), false, -1, Preferences.TimeStepInd);
    settingUpControls_ = false;
    ShowWheel(target);
  };
  RegisterReportBuilders();
  RegisterPlannerBuilders();
  recalcMsg_.SetAllowBlankINI(true);
  recalcMsg_.SetCheckBox(true);
  startTimer_.setSingleShot(true);
  startTimer_.setInterval(kStartUnexposedMs);
  connect(&startTimer_, &QTimer::timeout, this, &TfrmMain::StartTimerTimer);
  resizeTimer_.setSingleShot(true);
  resizeTimer_.setInterval(kResizeSettleMs);
  connect(&resizeTimer_, &QTimer::timeout, this, [this] {
    if (!closing_ && started_) RefreshMode(TViewTarget::Screen, this, false);
  });
  stepSaveTimer_.setSingleShot(true);
  stepSaveTimer_.setInterval(kStepSaveDelayMs);
  connect(&stepSaveTimer_, &QTimer::timeout, this, &TfrmMain::SaveSteppedWorkList);
}

TfrmMain::~TfrmMain() {
  // The date editors and the period count report being left while the window's children are
  // torn down, when this object is no longer a TfrmMain: nothing may answer them then.
  for (QObject* edit : {static_cast<QObject*>(natDateEdit_), static_cast<QObject*>(trsDateEdit_),
                        static_cast<QObject*>(spiPeriod_)}) {
    if (edit != nullptr) edit->disconnect(this);
  }
}

bool TfrmMain::IsViewBuilt(uint8_t mode) const {
  return mode < builders_.size() && static_cast<bool>(builders_[mode]);
}

bool TfrmMain::FormCreate() {
  closing_ = false;
  ScreenShotFileName.clear();
  InstallHelpHandler();
  ManagerLocateMID = 0;
  ColorSetsChanged = false;
  layoutOnly_ = false;
  MinWheelSize = 400;

  // Asked before anything is read: what the load would write (a setting's file brought up to
  // date) is not tried in a folder that takes nothing, which the start then says once.
  BaseFolderWriteProtected = !FolderTakesFiles(BaseDir) || !FolderTakesFiles(DatDir);
  firstStart_ = IsFirstStart();
  // The files a start would otherwise call missing, though they were only never made here
  // (a first start, also one whose ini a user wrote beforehand): made now, without a box.
  if (const std::string err = PrepareFirstStart(); !err.empty()) LogLine(err);
  // The work list's other aspect blocks are read where a view first needs them: a long list
  // costs the start nothing more.
  if (!LoadPreferences(store_, TBlockReading::brShownFirst)) return false;
  // A start shows a view: a saved mode that shows nothing or that the program cannot show
  // (a first start has none saved) starts in the wheel view.
  std::vector<bool> built(kViewModeCount);
  for (size_t m = 0; m < built.size(); ++m) built[m] = IsViewBuilt(static_cast<uint8_t>(m));
  std::optional<std::string> why;
  ActRep = StartMode(ActRep, built, why);
  if (why) LogLine(*why);

  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) Preferences.Fonts.FormFontSize = screen->size().height() / 100 + 3;
  SetTrackingLimits(*this);
  awaitingExposure_ = true;
  // Nothing is painted before the deferred start-up has filled the window.
  setUpdatesEnabled(false);
  startTimer_.start();
  for (const char* name : {"mnAnalyzer", "miFinancialInstruments"}) {
    if (QAction* a = Action(QString::fromLatin1(name))) a->setVisible(true);
  }
  return true;
}

void TfrmMain::ApplyWindowBounds() {
  // The bounds are the inside's; the window manager puts its frame around them.
  setGeometry(FormRect.Left, FormRect.Top, std::max(1, FormRect.Right - FormRect.Left),
              std::max(1, FormRect.Bottom - FormRect.Top));
  TIniFile ini(IniFileName);
  ini.Load();
  RestoreFormPlacement(*this, ini);
  if (Preferences.FixedFormSize) resize(Preferences.FixedFormWidth, Preferences.FixedFormHeight);
  // Within the screen's available area as far as the frame is known yet (FitOnceFramed
  // finishes the work).
  FitToAvailableArea(*this, false);
}

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (awaitingExposure_ && windowHandle() != nullptr) windowHandle()->installEventFilter(this);
}

void TfrmMain::StartAtExposure(QObject* watched, QEvent* event) {
  if (!awaitingExposure_ || event->type() != QEvent::Expose || watched != windowHandle() ||
      !windowHandle()->isExposed()) {
    return;
  }
  awaitingExposure_ = false;
  windowHandle()->removeEventFilter(this);
  // At the next turn of the loop, once the expose's own paint is done.
  startTimer_.start(0);
}

void TfrmMain::StartTimerTimer() {
  startTimer_.stop();
  // The translations of the interface language from the start: the boxes the first build may
  // show and the first caption are in it (the window's own texts follow in ApplyLanguage).
  if (DM && (Lng == lngEnglish || Lng == lngRussian)) DM->SetLanguage(Lng);
  SayWhenNothingIsKept();
  awaitingExposure_ = false;
  setUpdatesEnabled(true);
  started_ = false;
  ApplyWindowBounds();
  settingUpControls_ = false;
  // The English tool bar keeps the widths its controls were laid out with (the places of its
  // buttons stay where users know them); the longer names of another language widen the
  // choices to their longest name, and a narrow window moves controls into the bar's
  // extension rather than cut a name ("Плацид…").
  const bool widen = Lng != lngEnglish;
  if (widen) {
    for (QComboBox* choice : {cmbHouseSys_, cmb1_, cmbAyanamsa_}) {
      choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
  }
  {
    const QSignalBlocker block(cmbHouseSys_);
    FillComboRange(*cmbHouseSys_, NamesOf(HouseSystemNames), false, -1, -1,
                   Preferences.DefaultHouseSys);
    if (widen) cmbHouseSys_->setMinimumWidth(cmbHouseSys_->sizeHint().width());
  }
  {
    const QSignalBlocker block(cmbAyanamsa_);
    FillComboRange(*cmbAyanamsa_, NamesOf(AyanamsaNames), false, -1, -1, Preferences.DefaultAyan);
    cmbAyanamsa_->setFixedWidth(
        widen ? std::max(kAyanamsaComboWidth, cmbAyanamsa_->sizeHint().width())
              : kAyanamsaComboWidth);
    cmbAyanamsa_->setMaxVisibleItems(255);
  }
  if (const std::string err = CreateFinancialChart(); !err.empty()) {
    // The program ends when the message loop next runs; the start-up goes on until then.
    MessageDlg(QString::fromStdString(err), mtError, {mbOK});
    TerminateApplication();
  }
  Preferences.GraphicEphemeris.Instrument = financialChart_->CurInst;
  if (const std::string problems = bradWin_->LoadBradleyProfiles(); !problems.empty()) {
    messages_->Tell(QString::fromStdString(problems), mtWarning);
  }
  SetupViewControls();
  FillWorkChartList();

  if (const std::string err = ConnectJetChecked(ChartDbFile, "main"); !err.empty()) {
    MessageDlg(Tr("Kestrion cannot run because\r\n\r\n") + QString::fromStdString(err), mtError,
               {mbOK});
    TerminateApplication();
    return;
  }
  if (!WorkList.empty()) {
    const int count = cmbWorkChartList_->count();
    const int index = Preferences.WorkChartListIndex;
    cmbWorkChartList_->setCurrentIndex(index >= 0 && index < count ? index : 0);
    cmbWorkChartListClick();
    if (terminated_) return;
  }

  ApplyLanguage();
  helpFile_ = QString::fromStdString(HelpFileName);
  helpKeyword_ = QStringLiteral("Main Screen");
  natDateEdit_->setFixedWidth(kDateEditWidth);
  trsDateEdit_->setFixedWidth(natDateEdit_->width());
  toolBar_->setEnabled(true);
  Action(QStringLiteral("miCheckUpdates"))->setEnabled(true);
  if (!AskAgreement()) {
    TerminateApplication();
    return;
  }
  PurgeTemporaryPictures();
  // The world map is read now when the eclipse view shows it or the Charts Manager comes next;
  // otherwise once the first picture stands, or where it is used before that (EnsureGlobe).
  if (ActRep == vmEclipse || WorkList.empty()) {
    SetupGlobe();
  } else {
    globePending_ = true;
    // Below the priority of the window's paint request, as the wheel's summary is.
    QCoreApplication::postEvent(this, new QEvent(GlobeEvent()), Qt::LowEventPriority - 1);
  }
  if (WorkList.empty()) {
    miChartEditClick();
    if (terminated_) return;
  }
  started_ = true;
  FitOnceFramed(kFrameWaitTries);
}

QEvent::Type TfrmMain::GlobeEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void TfrmMain::EnsureGlobe() {
  if (globePending_ && !closing_) SetupGlobe();
}

void TfrmMain::FitOnceFramed(int tries) {
  // The window manager frames the window after it is shown; only then is the frame's size
  // known, and a placement that hides the title bar above the screen can be mended.
  if (FrameKnown(*this) || tries <= 0) {
    FitToAvailableArea(*this, false);
    return;
  }
  QTimer::singleShot(kFrameWaitMs, this, [this, tries] { FitOnceFramed(tries - 1); });
}

std::string TfrmMain::CreateFinancialChart() {
  financialChart_ = std::make_unique<TFXAstroChart>();
  return CreateFinancialChartList();
}

std::string TfrmMain::CreateFinancialChartList() {
  TFXAstroChart& chart = *financialChart_;
  const int source = Preferences.FinDataSource;
  if (source != kTerminalDataSource) return chart.LoadInstruments(SysDir + "symbols.my", source);
  chart.CurInst.SourceKind = skTerminal;
  chart.CurInst.TF = 60;
  std::string err = chart.LoadInstruments(SysDir + "symbols.mt4", source);
  if (err.empty()) return {};
  std::string warnings;
  // The terminal's folder by the rule its history files are read by.
  err = LoadSymbolsRawMT4(TerminalHistoryFolder(), chart.CurInst, SysDir, chart.inst,
                          chart.MarketInfo, warnings);
  if (!warnings.empty()) LogLine(Trim(warnings));
  return err;
}

void TfrmMain::miFinancialInstrumentsClick() {
  const auto listFile = [](const std::string& setting) {
    return SysDir + QFileInfo(QString::fromStdString(setting)).fileName().toStdString();
  };
  int selected = -1;
  const bool changed = RunInstrumentSelector(this, listFile(ListAll), listFile(ListMy), selected);
  TFXAstroChart& chart = *financialChart_;
  if (changed) {
    if (const std::string err =
            chart.LoadInstruments(SysDir + "symbols.my", Preferences.FinDataSource);
        !err.empty()) {
      MessageDlg(QString::fromStdString(err), mtError, {mbOK});
      return;
    }
  }
  if (changed) FillSymbolList(chart.inst);
  const int count = static_cast<int>(chart.inst.size());
  if (selected >= 0 && selected < count) chart.CurInstIndex = static_cast<uint8_t>(selected);
  if (count > 0 && chart.CurInstIndex >= count)
    chart.CurInstIndex = static_cast<uint8_t>(count - 1);
  if (chart.Bars.size() != chart.inst.size()) chart.Bars.resize(chart.inst.size());
}

bool TfrmMain::AskAgreement() {
  if (!Agreement) {
    TfrmAgreement form(this);
    form.exec();
  }
  UpdateFinancialCommands();
  return Agreement;
}

TfrmPgs* TfrmMain::ProgressWindow() const {
  return pgs_;
}

void TfrmMain::ToggleProgressWindow(const QString& text) {
  if (!pgs_) pgs_ = new TfrmPgs(this);
  pgs_->setVisible(!pgs_->isVisible());
  if (!pgs_->isVisible()) return;
  pgs_->StatusBar()->showMessage(text);
  pgs_->raise();
  pgs_->activateWindow();
  QCoreApplication::processEvents();
}

void TfrmMain::PurgeTemporaryPictures() {
  if (TmpDir.empty()) return;
  QDir folder(QString::fromStdString(TmpDir));
  for (const QString& name : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
    if (!folder.remove(name)) return;  // the first failure ends the purge, silently
  }
}

void TfrmMain::FillWorkChartList() {
  const QSignalBlocker block(cmbWorkChartList_);
  cmbWorkChartList_->clear();
  int widest = 0;
  const QFontMetrics metrics(cmbWorkChartList_->font());
  // Anonymous mode names no chart: an entry is its number and its kind (a group's, its
  // rings' kinds).
  listAnonymous_ = HideChartLegend;
  for (size_t i = 0; i < WorkList.size(); ++i) {
    const TAstroChartStatic& entry = WorkList[i];
    QString label;
    if (listAnonymous_) {
      QStringList kinds;
      const bool group = entry.GroupFlag != 0;
      const int rings = group ? std::clamp<int>(entry.RingCount, 1, kMaxRings) : 1;
      for (int r = 0; r < rings; ++r) {
        const size_t shown = group ? entry.RingMembers[r] : i;
        const uint8_t kind = shown < WorkList.size() ? WorkList[shown].ChartKind : entry.ChartKind;
        kinds << QString::fromStdString(std::string(ChartKindShortNames.Name(kind, Lng)));
      }
      label = QString::number(i + 1) + QStringLiteral(". ") + kinds.join(QLatin1Char('+'));
    } else {
      label = QString::fromStdString(StaticText(entry.ChartName));
    }
    cmbWorkChartList_->addItem(label);
    // The second item in blue, every other in black.
    const int item = cmbWorkChartList_->count() - 1;
    cmbWorkChartList_->setItemData(item, QColor(item == 1 ? Qt::blue : Qt::black),
                                   Qt::ForegroundRole);
    widest = std::max(widest, metrics.horizontalAdvance(label + QLatin1Char('_')));
  }
  const int arrow = cmbWorkChartList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  cmbWorkChartList_->setFixedWidth(std::min(widest, kWorkChartListMaxWidth) + kWorkChartListExtra +
                                   arrow);
}

void TfrmMain::cmbWorkChartListClick() {
  const int index = cmbWorkChartList_->currentIndex();
  if (index < 0) return;
  StoreNote();  // the note of the chart left, when it was edited
  Preferences.WorkChartListIndex = index;
  WorkChartName = cmbWorkChartList_->currentText().toStdString();
  LoadNote();
  chartDateChanged_ = true;
  RefreshMode(TViewTarget::Screen, sender(), true);
}

void TfrmMain::miChartEditClick() {
  ManagerOpenMode = moEditChart;
  ManagerLocateMID = 0;
  RunChartsManager();
}

void TfrmMain::tbNewChartClick() {
  if (!started_) return;
  ManagerOpenMode = moNewChart;
  RunChartsManager();
}

void TfrmMain::miEditCurChartClick() {
  const int index = Preferences.WorkChartListIndex;
  if (index < 0 || index >= static_cast<int>(WorkList.size())) return;
  ManagerOpenMode = moEditChart;
  ManagerLocateMID = WorkList[static_cast<size_t>(index)].ChartKey;
  // A chart without a record (the default chart) has none to edit: the record shown would be
  // another chart's. It is offered one first.
  if (const std::optional<size_t> keyless = EntryWithoutRecord()) {
    const std::optional<int64_t> mid = OfferRecordFor(
        *keyless, Tr("The chart «%1» has no record in the chart database.\r\n\r\nStore it as "
                     "a record of the chart database and edit it?"));
    if (!mid) {
      ManagerOpenMode = moBrowse;
      return;
    }
    ManagerLocateMID = static_cast<int32_t>(*mid);
  }
  RunChartsManager();
}

void TfrmMain::RunChartsManager() {
  int result = QDialog::Rejected;
  if (firstStart_ && WorkList.empty()) {
    // The very first start shows a chart of the present moment at the default place at once;
    // the Charts Manager is there for every later empty list.
    const TWorkListResult added = AddDefaultWorkChart();
    for (const std::string& text : {added.Error, added.Warning, added.CastMessages}) {
      if (!text.empty()) LogLine(text);
    }
    if (added.Changed) {
      LogLine("The work list was empty: a default chart was added to it.");
      result = QDialog::Accepted;
    }
  } else {
    const TChartsManagerOpening opening{static_cast<TManagerOpenMode>(ManagerOpenMode),
                                        ManagerLocateMID};
    result = kes::RunChartsManager(this, opening);
  }
  ManagerOpenMode = moBrowse;
  FillWorkChartList();
  if (result != QDialog::Accepted) {
    // The user chose to quit with an empty work list: the settings and the list are saved as
    // at every exit, so that the next start finds what this run chose.
    if (WorkList.empty()) {
      if (!closing_) FormClose();
      TerminateApplication();
    }
    return;
  }
  if (WorkList.empty()) return;
  cmbWorkChartList_->setCurrentIndex(Preferences.WorkChartListIndex);
  RefreshMode(TViewTarget::Screen, this, true);
}

void TfrmMain::mnExitClick() {
  started_ = false;
  // The window's inside (left, top, right, bottom) where the window system has it: Qt's own
  // position can lag behind a window manager that placed the window itself.
  const QPoint inside = mapToGlobal(QPoint(0, 0));
  FormRect = {inside.x(), inside.y(), inside.x() + width(), inside.y() + height()};
  const TWaitCursor wait;
  close();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  if (closing_ || terminated_) {
    event->accept();
    return;
  }
  if (DownloadBusy() || downloading_) {  // a download runs the message loop; it ends first
    // The view's download is cancelled and the window closes once it has ended.
    if (downloading_) {
      cancelDownload_ = true;
      closeAfterDownload_ = true;
    }
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

TOnChangedFiles TfrmMain::AskAboutChangedWorkList() {
  // A list unchanged here is not saved: nothing to ask.
  if (!WorkListLoaded || !WorkListChangedSinceStored() || !WorkListFilesChangedOnDisk()) {
    return ocRefuse;
  }
  const QString question =
      tr("The work list in %1 was changed by another copy of the program after this copy "
         "read it.\r\n\r\nSave this copy's list in its place? The other list is kept as %2 "
         "and %3.\r\nNo keeps the other list, and the changes made here to the work list are "
         "not saved.")
          .arg(
              QString::fromStdString(DatDir),
              QString::fromStdString(std::string(kChartsFileName) + std::string(kReplacedSuffix)),
              QString::fromStdString(std::string(kAspectsFileName) + std::string(kReplacedSuffix)));
  return MessageDlg(question, mtWarning, {mbYes, mbNo}) == ButtonResult(mbYes) ? ocReplace
                                                                               : ocLeave;
}

void TfrmMain::FormClose() {
  // A close before the map was read still finds it as the start-up leaves it.
  EnsureGlobe();
  closing_ = true;
  resizeTimer_.stop();
  // The list is saved with the settings below, steps included.
  stepSaveTimer_.stop();
  if (ActRep == vmWheel && (chartDateChanged_ || noteChanged_)) tbSaveChartDataClick();
  StoreMapState();
  // A write-protected base folder keeps nothing, as the start said: no save is tried.
  if (!BaseFolderWriteProtected) {
    std::string errors = SaveFormPlacement(*this, IniFileName);
    const std::string saved = SavePreferences(store_, AskAboutChangedWorkList());
    if (!saved.empty()) errors += (errors.empty() ? "" : "\r\n") + saved;
    if (const std::string bradley = SaveCurrentBradleyProfile(); !bradley.empty()) {
      errors += (errors.empty() ? "" : "\r\n") + bradley;
    }
    if (!errors.empty()) MessageDlg(QString::fromStdString(errors), mtError, {mbOK});
  }
  RemoveAstroFonts();
  financialChart_.reset();
}

void TfrmMain::SayWhenNothingIsKept() {
  // Said once, now, rather than by every save that would fail until the exit.
  noteMemo_->setReadOnly(BaseFolderWriteProtected);
  if (!BaseFolderWriteProtected) return;
  noteMemo_->setToolTip(Tr("The folder is write-protected: notes are not kept"));
  MessageDlg(Tr("Kestrion cannot write into the folder %1.\r\n\r\nNothing this session changes "
                "will be kept: the settings, the work list, the chart database and its notes stay "
                "as they are.")
                 .arg(QString::fromStdString(BaseDir)),
             mtWarning, {mbOK});
}

std::string TfrmMain::SaveCurrentBradleyProfile() {
  std::string file;
  if (std::string err =
          TemplateFileName(TplDir, Preferences.BradleyProfileName, kBradleyProfileExt, file);
      !err.empty()) {
    return err;
  }
  return SaveBradleyProfile(Preferences.Bradley, file);
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!closing_ && started_) resizeTimer_.start();
}

void TfrmMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QMainWindow::changeEvent(event);
}

void TfrmMain::RaiseWindow() {
  if (isMinimized()) {
    showNormal();
  }
  raise();
  activateWindow();
}

}  // namespace kes

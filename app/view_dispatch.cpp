// The dispatcher RefreshMode and the services the views share: the caption, the report
// check, the window colours and language, the text view's frame and the recalculation of
// the work list.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <chrono>
#include <utility>

#include "app/bradley_window.h"
#include "app/main_tr.h"
#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/program_block.h"
#include "app/program_log.h"
#include "app/view_messages.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/base/clock.h"
#include "core/model/names/ephemeris_names.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "core/model/state/main_window_state.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/language.h"
#include "core/model/text/markup.h"
#include "core/store/file_version.h"
#include "core/store/work_list_files.h"
#include "core/ui/application_title.h"
#include "core/ui/check_lists.h"
#include "core/ui/data_module.h"
#include "core/ui/message_dlg.h"
#include "core/ui/printer_setup.h"
#include "core/ui/produced_by.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "platform/canvas/tcolor.h"
#include "platform/map/map_widget.h"
#include "present/controls/vo_date_edit.h"
#include "present/grids/vo_string_grid.h"
#include "present/reports/page_frame.h"
#include "present/reports/report_print.h"
#include "present/reports/report_view.h"

namespace kes {
namespace {

using main_tr::Tr;

// The colour of the window and its tool bars before a language is applied.
const QColor kWindowColor(0xE7, 0xE7, 0xE7);
// Pixels the picture leaves the text view: the chart summary's names and longitudes whole,
// with the view's scroll bar (the summary's table is about 300 pixels up to its longitudes).
constexpr int kMinTextViewWidth = 340;
constexpr int kGraphBradley = 1;  // switches of OtherGraphs
constexpr int kGraphPlanetaryIndex = 2;

// Commands that are enabled, not shown, by their rules.
bool RuleEnables(const QString& name) {
  return name == QLatin1String("miEditCurChart") ||
         name == QLatin1String("miRecalculateAllWorkCharts");
}

// The window's own colour: its view area's background (menus and tool bar keep the style's).
void SetWindowColor(QWidget& area, const QColor& color) {
  QPalette palette = area.palette();
  palette.setColor(QPalette::Window, color);
  area.setPalette(palette);
  area.setAutoFillBackground(true);
}

}  // namespace

void TfrmMain::ApplyRules(const std::vector<TControlRule>& rules, bool menuEnable) {
  for (const TControlRule& rule : rules) {
    const QString name = QString::fromLatin1(rule.Name.data(), rule.Name.size());
    const bool absent = absent_.contains(name);
    if (QAction* action = actions_.value(name)) {
      if (menuEnable || RuleEnables(name)) {
        action->setEnabled(rule.On && !absent);
      } else {
        action->setVisible(rule.On);
      }
    } else if (QWidget* control = controls_.value(name)) {
      control->setVisible(rule.On);
    }
  }
}

std::optional<int> TfrmMain::SelectedRingCount() const {
  const int index = Preferences.WorkChartListIndex;
  if (index < 0 || static_cast<size_t>(index) >= WorkList.size()) return std::nullopt;
  return WorkList[index].RingCount;
}

void TfrmMain::TerminateApplication() {
  terminated_ = true;
  started_ = false;
  // Ends the message loop; nothing when none runs (the loop has not started yet).
  QCoreApplication::quit();
}

void TfrmMain::UpdateCaption(bool start) {
  if (start) {
    rebuildStart_.start();
    return;
  }
  const double seconds = rebuildStart_.isValid() ? rebuildStart_.nsecsElapsed() / 1e9 : 0.0;
  const std::string_view eph = EphModeNames.Name(EphemerisModeInUse, Lng);
  setWindowTitle(CaptionTitle() + QLatin1Char(' ') + QString::fromStdString(ProgramFileVersion()) +
                 Tr(" . Eph: ") +
                 QString::fromUtf8(eph.data(), static_cast<qsizetype>(eph.size())) +
                 QStringLiteral(" T= ") + QString::number(seconds, 'f', 3) + Tr(" sec"));
  // The window system draws the new caption in the frame. Inside the window every control the
  // view changed has asked for its own paint, which the message loop does next in one pass with
  // the new picture: painting the whole window again would redraw the tool bars, scroll bars and
  // status bar unchanged.
}

std::string TfrmMain::InitReport(TViewTarget target) {
  if (!WorkList.empty()) {
    const int index = Preferences.WorkChartListIndex;
    const int last = static_cast<int>(WorkList.size()) - 1;
    if (index < 0 || index > last) {
      MessageDlg(QStringLiteral("InitReport() error.\r\npf.wci=%1 out of bounds (0...%2)\r\n"
                                "A default value will be used.")
                     .arg(index)
                     .arg(last),
                 mtWarning, {mbOK});
      Preferences.WorkChartListIndex = 0;
    }
  } else {
    MessageDlg(Tr("Work charts list does not exist or empty.\r\n"
                  "You will be directed to Charts Manager now."),
               mtWarning, {mbOK});
    const bool wasStarted = started_;
    started_ = false;
    miChartEditClick();
    started_ = wasStarted;
    if (WorkList.empty()) return Tr("No charts selected.\r\nThe program quits now").toStdString();
  }
  // Asking the printers can block while a print server is unreachable: only a print does.
  if (target == TViewTarget::Printer) SetupPrinter(PrinterPrefs);
  wp_->hide();
  SetupRichTextPage(*wp_, PrinterPrefs);
  return {};
}

void TfrmMain::ShowWholeView(bool picture) {
  if (glb_) glb_->hide();
  wp_->parentWidget()->show();  // the text view's pane, which the graphic views hide
  imgScrBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  leftPane_->setVisible(picture);
  imgScrBox_->setVisible(picture);
  scRight_->setVisible(picture);
  if (picture) {
    wp_->show();
    // The picture side widens with the window as far as the height lets the wheel grow,
    // leaving the text view its least width, until the user moves the splitter. In a narrow
    // window (the default 1024 pixels) the picture yields to the text view down to the wheel's
    // least size.
    const int wheelSide = imgScrBox_->viewport()->height() - kWheelBottomRoom;
    const int roomy = std::min(wheelSide, vSplit_->width() - kMinTextViewWidth);
    // A split the user made (never narrower than the least width) stays where it was put.
    const int saved = Preferences.VSplitPos;
    const int left =
        saved >= kMinPictureBoxWidth ? saved : std::max<int>(MinWheelSize, std::max(roomy, 0));
    // The picture's pane and the text view; the splitter's other panes (the map) are hidden.
    QList<int> sizes(vSplit_->count(), 0);
    sizes[std::max(0, vSplit_->indexOf(leftPane_))] = left;
    sizes.back() = std::max(1, vSplit_->width() - left);
    vSplit_->setSizes(sizes);
  }
}

void TfrmMain::RefreshMode(TViewTarget target, QObject* sender, bool recalc) {
  UpdateCaption(true);
  ActRep = DispatchedMode(ActRep);
  const uint8_t mode = ActRep;

  TViewControlFacts facts;
  facts.Mode = mode;
  facts.RingCount = SelectedRingCount();
  const TBoolA& graphs = Preferences.GraphicEphemeris.OtherGraphs;
  facts.BradleyOrIndex = (graphs.size() > kGraphBradley && graphs[kGraphBradley]) ||
                         (graphs.size() > kGraphPlanetaryIndex && graphs[kGraphPlanetaryIndex]);
  ApplyRules(ViewControlRules(facts), false);

  ClearStatusPanels(*statusBar());
  SetStatusText(4, {});  // and the whole text of the last one
  cmb1_->clear();

  if (!layoutOnly_) {
    const std::string err = InitReport(target);
    if (!err.empty()) {
      MessageDlg(QString::fromStdString(err), mtInformation, {mbOK});
      if (WorkList.empty()) TerminateApplication();
      return;
    }
  }
  ApplyRules(MapControlRules(mode), false);
  if (tbrFin_) tbrFin_->setVisible(mode == vmFinancial);
  if (tbrLive_) tbrLive_->setVisible(mode == vmFinancial);
  if (mode != vmFinancial && panel0Width_ > 0) panels_[0]->setFixedWidth(panel0Width_);
  if ((mode == vmGraphicEphemeris || mode == vmFinancial) && financialChart_) {
    ShowFEButtons();
    if (SymbolList()->count() == 0 && !financialChart_->inst.empty()) {
      FillSymbolList(financialChart_->inst);
    }
    // The graphic ephemeris' instrument is the chart's current one (its build copies it).
    SetTFBarValue(financialChart_->CurInst);
  }
  if (financialChart_) UpdateFinancialCommands();

  RunBuilder(mode, target, sender, recalc);
  // A work entry's aspect table read at its first use that turned out damaged: said once the
  // view stands (the entry is cast again).
  if (const std::string problems = TakeDeferredBlockProblems(); !problems.empty()) {
    messages_->Tell(QString::fromStdString(problems), mtError);
  }
  UpdatePriceChartCommands(mode);
  UpdateChartOptionControls();

  for (const char* name : {"mnGEphem", "mnEclipse", "mnFE"}) {
    const QString n = QString::fromLatin1(name);
    if (QAction* a = Action(n); a && !withdrawn_.contains(n)) a->setVisible(true);
  }
  ApplyRules(ViewMenuRules(mode), true);
  // Printing, saving and the palette only where the view holds what they act on; a print
  // needs a printer.
  ApplyRules(ViewCommandRules(mode, !InstalledPrinters().Names().isEmpty()), true);
  UpdateCaption(false);
}

void TfrmMain::RunBuilder(uint8_t mode, TViewTarget target, QObject* sender, bool recalc) {
  wheelSummary_.reset();  // a summary still waiting is of the view being replaced
  if (mode != vmEclipse) eclipseShown_ = false;
  if (mode < builders_.size() && builders_[mode]) {
    try {
      builders_[mode](target, sender, recalc);
    } catch (const std::exception& e) {
      // A builder reports its own problems; what one raised must not end the program.
      settingUpControls_ = false;
      LogLine(std::string("RefreshMode: view ") + std::to_string(mode) + ": " + e.what());
    }
  }
}

void TfrmMain::RegisterPlannerBuilders() {
  // Neither writes text of its own: the planner casts the view's charts and prepares its month
  // (what it finds is not shown), the forecast gives the view its page frame.
  builders_[vmWeddingPlanner] = [this](TViewTarget, QObject*, bool) {
    ShowWholeView(false);
    SetPrintTarget(true);
    if (!CalcCharts().empty()) return;
    WeddingPlannerReport(*wp_, ViewCharts, Preferences.Tables);
    ShowReportView(true);
  };
  builders_[vmMonthlyForecast] = [this](TViewTarget, QObject*, bool) {
    ShowWholeView(false);
    MonthlyForecastReport(ViewCharts.empty() ? TAstroChart{} : ViewCharts[0], *wp_);
  };
}

void TfrmMain::SetViewMode(uint8_t mode, QObject* sender) {
  if (!started_ || !IsViewBuilt(mode)) return;
  ActRep = mode;
  RefreshMode(TViewTarget::Screen, sender, true);
}

void TfrmMain::SetupViewControls() {
  const bool printers = !InstalledPrinters().Names().isEmpty();
  for (const char* name : {"tbPrint", "miPrintGraphics", "miPrintText"}) {
    const QString n = QString::fromLatin1(name);
    if (QAction* a = Action(n)) a->setEnabled(printers && !absent_.contains(n));
  }
  SetWindowColor(*scrBox_, kWindowColor);
  SetWindowColor(*bradWin_, kWindowColor);
  ShowHZoomCaption();
  wpToolBar_->setVisible(RTFToolbar);
  if (QAction* item = Action(QStringLiteral("miRTFtoolbar"))) item->setChecked(RTFToolbar);
  vSplit_->setChildrenCollapsible(false);  // neither side of the splitter disappears
}

void TfrmMain::ApplyLanguage() {
  if (Lng != lngEnglish && Lng != lngRussian) return;
  if (DM) DM->SetLanguage(Lng);
  RetranslateUi();
  const std::pair<const char*, uint8_t> items[] = {{"miEnglish", lngEnglish},
                                                   {"miRussian", lngRussian},
                                                   {"miItalian", lngItalian},
                                                   {"miFrench", lngFrench},
                                                   {"miGerman", lngGerman}};
  for (const auto& [name, lang] : items) {
    if (QAction* a = Action(QString::fromLatin1(name))) a->setChecked(lang == Lng);
  }
  if (QAction* le = Action(QStringLiteral("mnLocEdit"))) {
    le->setEnabled(Lng != lngEnglish && !absent_.contains(QStringLiteral("mnLocEdit")));
  }
  const uint8_t palette = std::min<uint8_t>(Palette, kPaletteCount - 1);
  sGrid_->SetColor(ColorSets[palette].Background);
  SetWindowColor(*scrBox_, ColorFromTColor(ColorSets[1].Background));
  if (QAction* servers = Action(QStringLiteral("mnServers"))) servers->setVisible(false);
}

void TfrmMain::SwitchLanguage(uint8_t language) {
  if (language == Lng) return;
  if (language != lngEnglish && language != lngRussian) return;
  Lng = language;
  ApplyLanguage();
  layoutOnly_ = false;
  RefreshMode(TViewTarget::Screen, this, false);
}

void TfrmMain::SetScrBoxColor(const QColor& color) {
  SetWindowColor(*scrBox_, color);
}

void TfrmMain::ShowReportView(bool landscape) {
  // The page frame of a print: the page number right-aligned in the header, the credit
  // line centred in the footer; the paged layout and zoom are the print's.
  reportFrame_.Frame.Header = ReportPageHeader();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(ClockNow().time_since_epoch());
  const QString producedBy =
      ProducedByText(ApplicationTitle(), QString::fromStdString(ProgramFileVersion()),
                     QDateTime::fromMSecsSinceEpoch(ms.count()).toLocalTime());
  reportFrame_.Frame.Footer =
      RtfAsciiPass("\\f0\\b0\\qc\\fs14 " + EscapeRtf(producedBy.toStdString()));
  reportFrame_.Landscape = landscape;
  reportFrame_.FullPage = Preferences.WPLayout != 0;
  reportFrame_.Zoom = Preferences.WPZooming;
  // The view prints with this frame, on a page of this orientation.
  wp_->Frame() = reportFrame_.Frame;
  TReportPage& page = wp_->Page();
  if ((page.PageWidth > page.PageHeight) != landscape) std::swap(page.PageWidth, page.PageHeight);
  wp_->SetFullPageLayout(reportFrame_.FullPage);
  wp_->SetZoomPercent(Preferences.WPZooming);
  wp_->show();
}

void TfrmMain::RecalcWorkCharts(bool showMessage, bool saveLater) {
  const TWorkListResult result = kes::RecalcWorkCharts();
  if (!result.Error.empty() || !result.CastMessages.empty()) {
    const std::string& text = result.Error.empty() ? result.CastMessages : result.Error;
    MessageDlg(QString::fromStdString(text), mtError, {mbOK});
    return;
  }
  std::string saveError;
  if (saveLater) {
    stepSaveTimer_.start();  // started again by every step: one save when they pause
  } else {
    saveError = SaveWorkListFiles();
    if (!saveError.empty()) MessageDlg(QString::fromStdString(saveError), mtError, {mbOK});
  }
  RefreshMode(TViewTarget::Screen, this, false);
  // The box says the list was saved: after a save that failed the error alone stands.
  if (showMessage && !saveLater && saveError.empty() && !BaseFolderWriteProtected) {
    const int n = static_cast<int>(WorkList.size());
    // Counted texts, so that a language with more forms than two gets each of them.
    const char* text = n == 1 ? "%n chart has been recalculated\r\nand saved to file."
                              : "%n charts have been recalculated\r\nand saved to file.";
    recalcMsg_.ShowDlg(QCoreApplication::translate("TfrmMain", text, nullptr, n), mtInformation,
                       {mbOK}, 0);
  }
}

std::string TfrmMain::SaveWorkListFiles() {
  stepSaveTimer_.stop();
  if (BaseFolderWriteProtected) return {};  // nothing is kept, as the start said
  return SaveChartsFile(kWorkListLockWait, AskAboutChangedWorkList());
}

void TfrmMain::SaveSteppedWorkList() {
  if (closing_) return;
  if (const std::string err = SaveWorkListFiles(); !err.empty()) {
    MessageDlg(QString::fromStdString(err), mtError, {mbOK});
  }
}

void TfrmMain::miRecalculateAllWorkChartsClick() {
  MarkAllWorkChartsStale();
  recalcMsg_.SetCheckBoxState(!ShowRecalcMsg);
  RecalcWorkCharts(ShowRecalcMsg);
  ShowRecalcMsg = !recalcMsg_.GetCheckBoxState();
}

void TfrmMain::RecalcWorkChart(int index) {
  const TWorkListResult result = kes::RecalcWorkChart(index);
  if (!result.Warning.empty()) {
    MessageDlg(QString::fromStdString(result.Warning), mtWarning, {mbOK});
    return;
  }
  if (!result.Error.empty()) {
    MessageDlg(QString::fromStdString(result.Error), mtError, {mbOK});
    return;
  }
  if (const std::string err = SaveWorkListFiles(); !err.empty()) {
    MessageDlg(QString::fromStdString(err), mtError, {mbOK});
  }
  RefreshMode(TViewTarget::Screen, this, false);
}

}  // namespace kes

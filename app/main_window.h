// TfrmMain, the main window: its creation (the preferences load), the deferred start-up that
// runs once from a 10 ms timer after the window is shown, the dispatcher RefreshMode with the
// view modes, the commands that open the Charts Manager, and the close that saves the state.
//
// Views and forms that this version does not have are registered as absent: their menu
// commands and tool buttons stay disabled, and a saved view mode of theirs starts in the wheel
// view with one line in the log.
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/picture_mouse.h"
#include "app/view_modes.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/instrument.h"
#include "core/store/work_list_files.h"
#include "core/ui/message_dlg.h"
#include "finance/price_chart/price_bar.h"
#include "present/reports/report_page.h"

class QAction;
class QButtonGroup;
class QMouseEvent;
class QComboBox;
class QDoubleSpinBox;
class QImage;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QProcess;
class QScrollArea;
class QSlider;
class QSplitter;
class QToolBar;
class QToolButton;

namespace kes {

class ICanvas;
class TAspectInspector;
class TBradleyWindow;
class TCredentialStore;
class TViewMessages;
struct TChartLabel;
class TMapDatabaseLink;
class TMapLayer;
class TMapWidget;
class TFXAstroChart;
class TfrmPgs;
class TPictureBox;
struct TGeoPoint;

class TReportView;
class TVOStringGrid;
class TvoDateEdit;

// The text view's page frame, kept for its print: header and footer (RTF), orientation,
// the paged layout and the zoom (per cent) of the settings.
struct TViewPageFrame {
  TReportFrame Frame;
  bool Landscape = false;
  bool FullPage = false;
  int Zoom = 0;
};

// Where a view is built: the main picture or the printer.
enum class TViewTarget { Screen, Printer };

class TfrmMain : public QMainWindow {
 public:
  using TBuilder = std::function<void(TViewTarget target, QObject* sender, bool recalc)>;

  // The deferred start-up runs once the window is first exposed: the window manager has
  // placed and framed it by then, so the saved placement applied next is kept. A window that is
  // never exposed (on another desktop) starts this long after its show, milliseconds.
  static constexpr int kStartUnexposedMs = 1000;
  // How long a resize waits for the next one before the view is rebuilt, milliseconds.
  static constexpr int kResizeSettleMs = 100;
  // Time steps in quick succession (a held key, auto-repeat) save the work list once, this
  // long after the last step.
  static constexpr int kStepSaveDelayMs = 400;
  // How long "Make a screenshot" waits for the menu to leave the screen, milliseconds.
  static constexpr int kScreenshotSettleMs = 150;
  // The least width of the wheel's picture beside the text view, pixels.
  static constexpr int kMinPictureBoxWidth = 500;

  explicit TfrmMain(TCredentialStore& store, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // The window's creation: the preferences load and the start timer. False when the user
  // refused to locate the chart database: the program ends without the window.
  bool FormCreate();
  // The deferred start-up (runs once; the timer calls it).
  void StartTimerTimer();

  // The dispatcher: rebuilds the current view (ActRep).
  void RefreshMode(TViewTarget target, QObject* sender, bool recalc);
  void UpdateCaption(bool start);
  // The report check; the error text, empty when the view may be built.
  std::string InitReport(TViewTarget target);
  void SetupViewControls();
  void ApplyLanguage();
  void SwitchLanguage(uint8_t language);
  void ShowReportView(bool landscape);
  // Shows the text view, before a report is written into it, in its final place: the window's
  // pending layouts are done first, so that the report is laid out once, at the width shown.
  void PlaceReportView(bool landscape);
  void SetScrBoxColor(const QColor& color);
  // Casts the work list, saves the work-list files and rebuilds the view. A time step saves
  // later (saveLater): once the steps pause, or at exit.
  void RecalcWorkCharts(bool showMessage, bool saveLater = false);
  void RecalcWorkChart(int index);
  // Saves the work-list files; when another copy of the program saved its list after this
  // one read the files, the user chooses which list stays. Error text. A save still waiting
  // after time steps is taken in by it.
  std::string SaveWorkListFiles();
  // The save the time steps left waiting, now; errors are shown.
  void SaveSteppedWorkList();
  // Print prints the text view (true) or the graphics (false).
  void SetPrintTarget(bool text);
  // Prepares and casts the view's charts from the selected work chart for the table views,
  // with the view's own aspect grids; the error text, empty on success.
  std::string CalcCharts();

  // Commands.
  void SetViewMode(uint8_t mode, QObject* sender);  // the view-mode menu commands
  void miRecalculateAllWorkChartsClick();
  void miChartEditClick();
  void miEditCurChartClick();
  void tbNewChartClick();
  void mnExitClick();
  void cmbWorkChartListClick();
  void FillWorkChartList();
  void ToggleObjectShown(uint8_t obj);
  void tbSaveChartDataClick();
  void NotePanelPop();
  void tbPrintClick();
  void miFinancialInstrumentsClick();
  void miPrintGraphicsClick();
  void miPrintTextClick();
  void tbSaveGraphClick();
  // The chart date controls (chart_date_controls.cpp).
  void tbBackClick();
  void tbForwClick();
  void NatDateEditExit();
  void TrsDateEditExit();
  void cmb_1Change(int index);
  void cmbHouseSysChange(int index);
  // The switches of the current chart and of the graph (view_option_controls.cpp).
  void tbWhichRotateClick();
  void cmbAyanamsaClick(int index);
  void tbAppSepClick();
  void tbEclipseClick();
  void spbChangeOrbsTopClick();
  void spbChangeOrbsBottomClick();
  void rgPeriodClick(int item);
  void spiPeriod1Exit();
  void ApplyPeriod();
  void sldDelayChanged(int position);
  void sldDelayDblClick();
  void cmbHarmDegreeClick(int index);
  void tbSaveTextClick();
  void tbPaletteClick();
  void tbChartStyleClick();
  void miRTFtoolbarClick();
  void mnLocEditClick();
  // Help: the web and offline help, the problem report, the screenshot, the update
  // launch and the about box.
  void miWebHelpClick();
  void miOfflineHelpClick();
  void FormHelp();
  void miReportProblemClick();
  void miMakeScreenshotClick();  // takes the picture a moment later
  void miCheckForUpdatesClick();
  void miAboutClick();
  // Tools: the Preferences (mnTemplates opens them on the Templates page) and the colour
  // selector. firstPage: the page a command names (TPrefsPageIndex), -1 for the dialog's rule;
  // field: the object name of the field of that page the command sends the user to fill in.
  void mnPrefsClick(int firstPage = -1, const QString& field = {});
  void mnTemplatesClick();
  void miColorSelectorClick();
  void miTZEditorClick();

  // The progress window of the downloads: made at the first call, then shown and hidden by
  // turns; shown, it takes text in its status line and comes to the front.
  void ToggleProgressWindow(const QString& text);
  TfrmPgs* ProgressWindow() const;

  // The eclipse map view (eclipse_map_view.cpp).
  void mnEclipseClick();
  void SetupGlobe();
  void ShowEclipseList();
  // Draws eclipse index of the list in place of the one drawn before (the tracks kept with
  // "Save map track for next session" stay); turn: its greatest eclipse to the map's middle.
  void PlotEclipse(int index, bool turn = true);
  void AddMapPoint(TMapLayer& layer, const QString& title, TGeoPoint point);
  void cmbEclipseClick();
  void tbSpherMercClick();
  void tbEclClearClick();
  void GlbMouseDown(QMouseEvent& event);
  void GlbMouseWheelDown(QPoint clientPoint);
  void GlbMouseWheelUp(QPoint clientPoint);
  TMapWidget* Glb() const;
  QComboBox* EclipseSelector() const { return cmbEclipse_; }
  // The map layer "Temp Layer" of the tracks and markers; null without the map database.
  TMapLayer* EclipseLayer() {
    EnsureGlobe();
    return eclipseLayer_;
  }
  // Reads the world map when the start-up left it for after the first paint.
  void EnsureGlobe();
  // The last mouse position over the map, client pixels.
  QPoint MapMousePoint() const { return mapMousePoint_; }

  // The graphic-ephemeris view (graphic_ephemeris_view.cpp).
  void DoGEphem(TViewTarget target);
  // Fills labels with the news releases between the two date-times (UT) of the drawing's
  // edges; textSize: of the label text on the picture.
  void AddNewsLabels(std::vector<TChartLabel>& labels, double fromDT, double toDT, QSize textSize);
  void GEMouseMove(QPoint point);
  void tbHZoomClick();
  TBradleyWindow* BradWin() const;

  // The financial view (financial_view.cpp, financial_download.cpp).
  void DoFEphem(TViewTarget target, QObject* sender);
  // The current instrument's bars from data source; the error text (prefix leads an unknown
  // source's). Problems that do not stop the build are shown after the event.
  std::string LoadBars(uint8_t source, const std::string& prefix);
  // The current instrument's bars for the graphic ephemeris' price overlay, read as the
  // financial view reads them (the terminal's history for its data source, else the chart's
  // bars or the instrument's quote file); problems appended to errors.
  std::vector<TPriceBar> CurrentInstrumentBars(std::string& errors);
  // The instrument list of the data source in use loaded again (after Preferences, or a new
  // source): the combo refilled, the instrument shown kept where the list still holds it, and
  // the bars of instruments that did not change kept when the source is the same. The error
  // text; on an error the previous source, list and bars stay.
  std::string ReloadInstrumentList(uint8_t previousSource, const std::string& previousList);
  // The window caption's title: the program's, with the instrument in the financial view.
  QString CaptionTitle() const;
  // Fills the instrument combo from list and selects the saved instrument; false for an empty
  // list (said in a box after the event).
  bool FillSymbolList(const TInstrumentA& list);
  void SetTFBarValue(const TInstrument& instrument);
  void ChangeTF(int32_t minutes);
  void cmbSymbolsClick();
  void cmbFinDataSourceClick();
  void tbZoomInClick();
  void tbZoomOutClick();
  void tbBarsClick();
  void tbCandlesClick();
  void tbChartShiftClick();
  void tbAutoScrollClick();
  void tbConnectClick();
  // Downloads new quotes of instrument into its quote file from startJD (0: now), with the
  // progress window; the error text.
  std::string DownloadOnlineData(const TInstrument& instrument, double startJD);
  // The price chart's hint under the mouse at point of the picture.
  void FEMouseMove(QPoint point);
  // The Julian day of the bar or mark under the mouse (0: none), kept for a mouse press.
  double FEHint() const { return feHint_; }
  QComboBox* SymbolList() const { return cmbSymbols_; }
  QComboBox* FinDataSourceList() const { return cmbFinDataSource_; }
  // The price chart's bar width, pixels (3..9, odd).
  int CandleWidth() const { return candleWidth_; }
  // True while a download runs.
  bool Downloading() const { return downloading_; }
  // Boxes of the views, shown once the current event is over.
  TViewMessages& ViewMessages() const { return *messages_; }

  // The mouse on the picture and the panes around it (wheel_interaction.cpp).
  void ImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint point);
  void ImgMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint point);
  void WPMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint point);
  // A date marker of the graphic ephemeris at the point's column, within the plot.
  void SetGEMarker(QPoint point);
  void tbEraseMarkersClick();
  // The rubber line of a ruler drag, over the picture until the button comes up.
  void DrawRubberLine(QPoint from, QPoint to);
  void VSplitMoved();
  const TPictureMouse& PictureMouse() const { return mouse_; }
  TAspectInspector* InspWin() const { return inspWin_; }

  // A later start of the program asks for this window.
  void RaiseWindow();

  // State.
  bool Started() const { return started_; }
  bool Closing() const { return closing_; }
  // True once the start-up told the application to end (a message was shown first).
  bool Terminated() const { return terminated_; }
  bool IsViewBuilt(uint8_t mode) const;
  bool PrintTextTarget() const { return printTextTarget_; }
  const TViewPageFrame& ReportFrame() const { return reportFrame_; }

  // The window's controls and commands by their names.
  QAction* Action(const QString& name) const { return actions_.value(name); }
  QWidget* Control(const QString& name) const { return controls_.value(name); }
  QLabel* StatusPanel(int index) const;
  // Shows text in a status panel in one line (its lines joined); a text of several lines is
  // the panel's tool tip whole.
  void SetStatusText(int index, const QString& text);
  TPictureBox* Img() const { return img_; }
  // The one price chart of the run: made by the start-up, freed with the window.
  TFXAstroChart* FinancialChart() const { return financialChart_.get(); }
  TReportView* WP() const { return wp_; }
  QComboBox* WorkChartList() const { return cmbWorkChartList_; }
  TVOStringGrid* SGrid() const { return sGrid_; }
  // The aspect table, filled first when the wheel view left it waiting in its closed panel.
  TVOStringGrid* AspGrid() {
    FillAspectTable();
    return aspGrid_;
  }
  QPlainTextEdit* NoteMemo() const { return noteMemo_; }
  bool NoteChanged() const { return noteChanged_; }
  bool ChartDateChanged() const { return chartDateChanged_; }
  int PrintGap() const { return printGap_; }
  // The mail program of a problem report while it runs; none otherwise.
  QProcess* Mailer() const { return mailer_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void customEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // main_window_ui.cpp
  void BuildControls();
  void BuildMenus();
  void BuildToolBar();
  void BuildViewArea();
  void BuildStatusBar();
  void BuildSidePanels();
  void BuildReportToolBar();
  void MarkAbsentCommands();
  void RetranslateUi();
  QAction* AddAction(QMenu* menu, const QString& name, const char* caption,
                     std::function<void()> handler = {});
  void Register(const QString& name, QWidget* control);
  void SetAbsent(const QString& name);

  // view_dispatch.cpp
  void ApplyRules(const std::vector<TControlRule>& rules, bool menuEnable);
  void RunBuilder(uint8_t mode, TViewTarget target, QObject* sender, bool recalc);
  void ShowWholeView(bool picture);
  std::optional<int> SelectedRingCount() const;
  void TerminateApplication();
  // Makes the price chart and loads its instrument list; error text.
  std::string CreateFinancialChart();

  // wheel_view.cpp, wheel_print.cpp, chart_note.cpp, void_moon_view.cpp, report_views.cpp
  void ShowWheel(TViewTarget target);
  void PrintWheel(QPrinter& printer, uint8_t aspectSet, bool between);
  // The date edit shows the moment of the chart the wheel of work entry index shows, read-only
  // where a typed date moves nothing (dateFixedWhy_ then says why), hidden in anonymous mode
  // where the date is a birth date.
  void ShowWheelDate(size_t index);
  // The summary beside the wheel is written once the new wheel is painted: the chart it is
  // of waits here until then (a later switch takes its place, another view drops it).
  // Building it now serves whatever reads the text view before the message loop runs.
  void QueueWheelSummary(const TAstroChart& chart);
  void BuildWheelSummary();
  // The aspect table of the wheel view is filled when its panel is open, or else when the
  // panel opens: what the fill takes waits here until then (the next wheel build replaces it).
  struct TAspectTable {
    size_t Entry = 0;
    uint8_t AspectSet = 0;
    bool Between = false;
    std::vector<bool> AspectOn;
    std::vector<uint8_t> Shown;
    TColorSet Colors;
  };
  void FillAspectTable();
  // chart_date_controls.cpp: a time step of the selected chart (direction -1 or 1), then the
  // cast and rebuild of a changed date; the selected work-list entry; the step selector's
  // items.
  void StepChartTime(int direction);
  // Moves the price chart's window start by nearly the window, back or forward, and shows it
  // in the transit date edit; false (nothing changed) without a shown window or past the
  // dates the edit holds.
  bool StepPriceWindow(int direction);
  // Why a time step moved nothing in the wheel view of work entry index, for the status line.
  QString WhyNoStep(size_t index) const;
  // A key typed into the natal date edit where it takes no date: the status line says why.
  // The event goes on to the edit (which, read-only, refuses it).
  void DateEditRefusesKey(QObject* watched, QEvent* event);
  // The house-system and ayanamsa selectors show the values of the charts the wheel of work
  // entry index draws (a group's rings).
  void ShowRingSettings(size_t index);
  // Releases the chart shift and the auto scroll (the price chart's window set by hand).
  void ReleaseScrollSwitches();
  // Why a step of the price chart's window did not move it (the status line's words).
  QString WhyNoPriceStep(int direction) const;
  // A time step (fromStep) saves the work list once the steps pause; it has set the graph's
  // start itself.
  void ApplyChartDate(bool fromStep = false);
  // The zone and daylight-saving hours of the default place, in days.
  double PlaceOffsetDays() const;
  std::optional<size_t> SelectedWorkEntry() const;
  void FillTimeSteps();
  void StoreNote();
  // The selected entry when it is a single chart without a record of the chart database
  // (the default chart of a first start).
  std::optional<size_t> EntryWithoutRecord() const;
  // Asks the question (%1: the entry's name) whether to store the entry as a record of the
  // chart database, with the note typed on it; on Yes stores it and links the entry to it.
  // The record's key, none when not stored.
  std::optional<int64_t> OfferRecordFor(size_t entry, const QString& question);
  // The start's word when the base folder takes no files (BaseFolderWriteProtected).
  void SayWhenNothingIsKept();
  void LoadNote();
  void ShowVoidMoon();
  void ShowMoonHouses();
  void ShowFertilityCalendar();
  void ShowPhenomena();
  void RegisterReportBuilders();
  // The wedding planner (10) and the monthly forecast (11): routines the dispatcher runs.
  void RegisterPlannerBuilders();
  // graphic_ephemeris_view.cpp
  void BuildGEControls();
  void BuildChartOptionControls();
  void BuildGEOptionControls();
  // The ring toggle, the step buttons' hints, the filter and eclipse switches and the orb
  // buttons as the view and the current entry have them.
  void UpdateChartOptionControls();
  // Scales the orb set in use (step > 0 widens), then casts the current entry with it.
  void ChangeOrbs(double step);
  // The graph's span := count periods of kind (0 days, 1 months, 2 years).
  void SetGEPeriod(uint8_t kind, double count);
  // The period controls' unit and count from the graph's span, or the span from them where
  // they cannot show it: what they show is what is drawn and what a step moves by.
  void MatchPeriodToSpan();
  // Draws the graph again when its room is not the one it was drawn for.
  void CheckGERoom();
  void ShowGEphem(TViewTarget target);
  void ShowPictureView();
  void PrepareGECharts();
  // financial_view.cpp
  void BuildFEControls();
  void BuildLiveControls();
  void ShowFEButtons();
  void SetBarStyle(int32_t style);
  // The chart's instrument list of the current data source (the terminal's list for source
  // 3); error text.
  std::string CreateFinancialChartList();
  // The current instrument's bars from the terminal's history file into the chart; false with
  // the file and what is wrong with it in problem.
  bool LoadTerminalBars(std::string& problem);
  // The financial commands' states: what must not run during a download disabled, Connect
  // only where the data source has something to download (its tool tip says why not), the
  // instrument choice not where the financial view draws no bars of the source.
  void UpdateFinancialCommands();
  // The states of the commands that act on the view's window of time and on the price
  // chart's bars (the steps, the transit date, zoom, bar style, shift and scroll): on in the
  // views they serve, off in the financial view of a source it draws no bars of; the zoom
  // also serves the eclipse map, where the candles' limits do not bind it.
  void UpdatePriceChartCommands(uint8_t mode);
  // The financial view's status line: the ranges' panel (0) gives way to the last panel's
  // text, whole as far as the bar has room; the ranges then show cut, whole in their hint.
  void FitRangesPanel();
  // A download with its transfer callback (false from it cancels) and its status texts.
  using TDownload = std::function<std::string(const std::function<bool(int64_t, int64_t)>&,
                                              const std::function<void(const std::string&)>&)>;
  // Runs download with the progress window naming it (title, in its large label) and
  // showing label, the commands that must wait disabled; its error text (an exception's text
  // too).
  std::string RunDownload(const QString& title, const QString& label, const TDownload& download);
  // The current dealer instrument's bars from the dealer into the chart and its quote file;
  // error text.
  std::string DownloadDealerBars();
  void ShowHZoomCaption();
  // The bars of the price overlay's instrument; problems appended to errors.
  std::vector<TPriceBar> PriceOverlayBars(std::string& errors);

  std::string TextFileName() const;

  // help_commands.cpp: the program's help handler (message boxes, the Charts Manager) opens
  // the offline help.
  static void InstallHelpHandler();
  // The screenshot of the window in front, its question and the report it may start.
  void TakeScreenshot();

  // The Bradley settings into the current profile's file; the error text.
  std::string SaveCurrentBradleyProfile();
  // Room the picture leaves below the wheel in its scroll box, pixels.
  static constexpr int kWheelBottomRoom = 42;
  // How long the start waits for the window manager's frame: tries x milliseconds.
  static constexpr int kFrameWaitTries = 20;
  static constexpr int kFrameWaitMs = 100;
  // Fits the window to the screen's available area once its frame is known.
  void FitOnceFramed(int tries);
  // The window's first expose starts the deferred start-up (at the loop's next turn).
  void StartAtExposure(QObject* watched, QEvent* event);
  // The posted event that reads the world map after the first paint.
  static QEvent::Type GlobeEvent();
  // wheel_interaction.cpp: true when the event is taken.
  void BuildPictureInteraction();
  bool PictureEvent(QObject* watched, QEvent* event);
  void WheelMouseDown(QPoint point);
  void GERubberMove(QPoint point, Qt::KeyboardModifiers keys);
  void DrawRuler(QPoint release);
  void DrawPictureOverlay(ICanvas& canvas) const;
  // eclipse_map_view.cpp
  void BuildEclipseControls();
  void WithdrawEclipseView();
  // The eclipse list into the text view (the eclipse list filled); false, said in a box,
  // without the eclipse database.
  bool WriteEclipseList();
  // Draws the eclipse the selector shows unless its path is on the map already and no other
  // path but the kept ones is; turn as PlotEclipse's.
  void DrawChosenEclipseOnce(bool turn);
  void StoreMapState();
  void PrintMap();
  // The map as it is shown, the picture that "Save graphics" saves in the eclipse view.
  QImage MapPicture() const;

  // main_window.cpp
  void FormClose();
  // What the save does with work-list files another copy wrote since they were read: asks
  // the user when there are such files.
  TOnChangedFiles AskAboutChangedWorkList();
  void RunChartsManager();
  void ApplyWindowBounds();
  void ApplyFormSizeRule();
  void PurgeTemporaryPictures();
  // The disclaimer while it has not been accepted; false when the user declined it.
  bool AskAgreement();

  TCredentialStore& store_;
  std::array<TBuilder, kViewModeCount> builders_{};

  QHash<QString, QAction*> actions_;
  QHash<QString, QWidget*> controls_;
  QSet<QString> absent_;
  QSet<QString> withdrawn_;  // menu commands hidden for the rest of the run
  QHash<QString, QMenu*> menus_;

  QToolBar* toolBar_ = nullptr;
  QComboBox* cmbWorkChartList_ = nullptr;
  QComboBox* cmbHouseSys_ = nullptr;
  QComboBox* cmbAyanamsa_ = nullptr;
  QComboBox* cmb1_ = nullptr;  // the time step
  TvoDateEdit* natDateEdit_ = nullptr;
  TvoDateEdit* trsDateEdit_ = nullptr;
  QWidget* scrBox_ = nullptr;
  QSplitter* vSplit_ = nullptr;
  QScrollArea* imgScrBox_ = nullptr;
  TPictureBox* img_ = nullptr;
  TReportView* wp_ = nullptr;
  QWidget* scRight_ = nullptr;
  TVOStringGrid* sGrid_ = nullptr;
  QWidget* leftPane_ = nullptr;  // the picture with the aspect and note panels
  QWidget* aspPanel_ = nullptr;
  TVOStringGrid* aspGrid_ = nullptr;
  QWidget* notePanel_ = nullptr;
  QToolButton* noteButton_ = nullptr;
  QPlainTextEdit* noteMemo_ = nullptr;
  QToolBar* wpToolBar_ = nullptr;
  std::unique_ptr<TAspectBlock> viewAspects_;  // the view's four grids (table views)
  std::unique_ptr<TFXAstroChart> financialChart_;
  QPrinter* printer_ = nullptr;  // the printer of a running graphics print
  QProcess* mailer_ = nullptr;   // the mail program of a problem report
  int printGap_ = 0;             // printer pixels between printed blocks
  std::array<QLabel*, 5> panels_{};
  TMapWidget* glb_ = nullptr;  // the world map
  QComboBox* cmbEclipse_ = nullptr;
  TMapLayer* eclipseLayer_ = nullptr;
  QPoint mapMousePoint_;
  std::unique_ptr<TMapDatabaseLink> mapDb_;
  QPointer<TfrmPgs> pgs_;
  QButtonGroup* rgPeriod_ = nullptr;
  QDoubleSpinBox* spiPeriod_ = nullptr;
  QComboBox* cmbHarmDegree_ = nullptr;
  QSlider* sldDelay_ = nullptr;
  TBradleyWindow* bradWin_ = nullptr;
  TViewMessages* messages_ = nullptr;
  TAspectInspector* inspWin_ = nullptr;
  TPictureMouse mouse_;
  QComboBox* cmbSymbols_ = nullptr;
  QComboBox* cmbFinDataSource_ = nullptr;
  QToolBar* tfBar_ = nullptr;
  QToolBar* tbrFin_ = nullptr;
  QToolBar* tbrLive_ = nullptr;
  int candleWidth_ = 3;
  // The zoom buttons a click at the candles' widest or narrowest width turned off.
  bool zoomInAtLimit_ = false, zoomOutAtLimit_ = false;
  bool feDragging_ = false;
  double feHint_ = 0;
  int panel0Width_ = 0;  // status panel 0's own width
  bool downloading_ = false;
  bool cancelDownload_ = false;
  bool closeAfterDownload_ = false;  // a close came while a download ran

  TMessageDlg recalcMsg_;  // "charts have been recalculated", with its check box
  TViewPageFrame reportFrame_;
  QTimer startTimer_;
  QTimer resizeTimer_;
  QSize geRoom_;          // the picture's scroll box as the graphic ephemeris was last drawn for it
  QTimer stepSaveTimer_;  // runs while a save after time steps waits
  QElapsedTimer rebuildStart_;
  std::optional<TAstroChart> wheelSummary_;  // the chart whose summary waits for the paint
  std::optional<TAspectTable> aspectTable_;  // the aspect table waiting for its panel to open
  QString helpFile_;
  QString helpKeyword_;

  bool started_ = false;
  bool awaitingExposure_ = false;  // the deferred start-up waits for the window's first expose
  bool closing_ = false;
  bool terminated_ = false;
  bool settingUpControls_ = false;
  bool layoutOnly_ = false;
  bool chartDateChanged_ = false;
  // Why the natal date edit takes no date for the chart shown (empty where it takes one).
  QString dateFixedWhy_;
  // The work-chart selector was last filled with its labels of anonymous mode.
  bool listAnonymous_ = false;
  bool noteChanged_ = false;
  bool printTextTarget_ = false;
  bool firstStart_ = false;
  bool globePending_ = false;  // the world map waits for the first paint
  bool eclipseShown_ = false;  // the eclipse view is the view built last
};

}  // namespace kes

// TPrefsForm, the Preferences dialog: twelve pages of controls over the program settings.
// The dialog edits the settings in place. Opening fills every control and backs up the
// preferences record and the four colour sets; OK checks what was typed, writes the
// controls back and saves the settings files; Cancel (also Esc, Alt+X and the window
// manager's close) copies the backups back. Some handlers write their setting at once, as
// the pages say; those outside the preferences record keep the new value after Cancel.
//
// Controls carry the object names the settings know them by (cbFixedWheelSize,
// spiFixedWheelWidth, ...). The frame is prefs_form.cpp; the pages live in files of their
// own: the Common, Tables and Eclipse pages (prefs_plain_pages.cpp), Calculation with the
// default place (prefs_calculation_page.cpp), Wheel (prefs_wheel_page.cpp), G.Eph 1 and 2
// (prefs_ge_pages.cpp), Orbs (prefs_orbs_page.cpp), Templates (prefs_templates_page.cpp),
// F.Eph, Fin.data and Network (prefs_finance_pages.cpp).
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/preferences/prefs_rules.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/place.h"
#include "core/store/places_db.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace kes {

class TCheckGroup;
class TCheckList;
class TNumberEntry;
class TClickLabel;
class TPathLabel;
class TRadioGroup;
class TVOStringGrid;

class TPrefsForm : public QDialog {
  Q_OBJECT

 public:
  // A page index that opens the dialog on that page whatever the first-page rule says
  // (commands that name their page); none: the rule's page.
  static constexpr int kRulePage = -1;

  // Runs the opening (FormCreate). field: the object name of a field of the first page that
  // takes the keyboard when the dialog shows (a command that sends the user to fill it in);
  // none: the page's first field.
  explicit TPrefsForm(QWidget* parent = nullptr, int firstPage = kRulePage,
                      const QString& field = {});
  ~TPrefsForm() override;

  // OK: the typed values checked (a bad one is named in a box and nothing is written), the
  // controls written back, the settings saved; the dialog ends accepted. False when it
  // stays open.
  bool btOKClick();
  // Cancel: the backups copied back; the dialog ends rejected.
  void btCancelClick();

  bool Ready() const { return ready_; }
  bool OrbsUnchanged() const { return orbsUnchanged_; }
  QTabWidget* Pages() const { return pages_; }
  // The errors of the save that OK ran; empty when everything was written.
  const std::string& SaveErrors() const { return saveErrors_; }

  // The planet list item of an object, or -1.
  static int PlanetItem(int object);

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Frame (prefs_form.cpp).
  void FormCreate(int firstPage);
  void ShowBuildTime(bool start);
  void PageShown(int index);
  bool CheckTypedValues();
  void StoreAll();
  QWidget* NewPage(int index, const char* name, const char* caption);

  // Common, Tables, Eclipse (prefs_plain_pages.cpp).
  void BuildCommonPage(QWidget* page);
  void FillCommonPage();
  void StoreCommonPage();
  void cbFixedSizeClick();
  void BuildTablesPage(QWidget* page);
  void FillTablesPage();
  void StoreTablesPage();
  void BuildEclipsePage(QWidget* page);
  void FillEclipsePage();
  void StoreEclipsePage();
  void stEclTrackColorClick();

  // Calculation and the default place (prefs_calculation_page.cpp).
  void BuildCalculationPage(QWidget* page);
  void FillCalculationPage();
  void StoreCalculationPage();
  bool CheckElementWeights();
  void cmbObjCenterClick();
  void cmbHouseSysClick();
  void ApplyCentreRules(int centre);
  void btElmResetClick();
  void btElmTelvassaClick();
  void OpenDefaultPlace();
  void SearchCities(const QString& text, QListWidget& list);
  void cmbRFindCityClick();
  void lstRCitiesClick(QListWidgetItem* item);
  void LocateCity(TPlace& place);

  // Wheel (prefs_wheel_page.cpp).
  void BuildWheelPage(QWidget* page);
  void FillWheelPage();
  void StoreWheelPage();
  void FillWheelPlanets();
  void cbxWhPlanetsClickCheck(int row);
  void rgWhPlanSetIndexClick(int set);
  void cbxWheelAspShowClickCheck(int row);
  void rgQuickWheelAspSetClick(int set);
  void FillAspectLists();

  // G.Eph 1 and 2 (prefs_ge_pages.cpp).
  void BuildGEph1Page(QWidget* page);
  void BuildGEph2Page(QWidget* page);
  void FillGEAspectControls();
  void StoreGEPages();
  void StoreGEStarsAndRest();
  std::optional<int> PlanetOfItem(int item);

 public:
  // Fills both graphic-ephemeris pages from the settings (also after a template is loaded).
  void FillGraphicEphemerisControls();

 private:
  void FillStarList();
  void CheckExoticFiles();
  void rgChartTypeClick();
  void cbxGEPlanetsClickCheck(int row);
  void spiAstLineWidthChange();
  void stAstLineColorClick();
  void btGEClearAllClick();
  void cbxGEChartTypeOnClickCheck(int row);
  void cbxGEAspShowClickCheck(int row);
  void rgShowAspAsClick(int index);
  void clbGEOtherGraphsClick();
  void clbGEOtherGraphsClickCheck(int row);
  void spiOthLineWidthChange();
  void stOthLineColorClick();
  void rgDataTypeClick(int index);
  void cmbHarmDegreeClick(int index);
  void cbGEShowStarsClick();
  void btClearStarsClick();
  void cbShowExoticClick();
  void cgExotClick();
  void spiCandleWidthChange();
  int ChartTypeShown() const;
  void ShowLineColor(QLabel& field, TColor color);

  // Orbs (prefs_orbs_page.cpp).
  void BuildOrbsPage(QWidget* page);
  void OrbsToGrid(int appsep, int atyp);
  void tshOrbsShow();
  void rgAspSelectedClick(int index);
  void rgOrbsAppSepClick(int index);
  bool OrbKeyRefused(QObject* watched, int key, Qt::KeyboardModifiers modifiers);
  void sgOrbsSetEditText(int col, int row, const QString& text);
  bool neDefaultOrbExit();
  void btFillOrbsWithClick();
  void OrbFileNamesClick(QListWidgetItem* item);
  void btOrbFileSaveAsClick();
  void FillOrbFileList();
  void KeepOrbBackup();
  bool OrbGridEvent(QObject* watched, QEvent* event);

  // Templates (prefs_templates_page.cpp).
  void BuildTemplatesPage(QWidget* page);
  void tshTemplatesShow();
  void edTemplNameChange(const QString& text);
  void btSaveAsClick();
  void btTemplateLoadClick();
  void btTemplateDeleteClick();
  // Before another template is loaded: the settings, when they differ from the current
  // template's file, are saved in it as the user says (or as "Overwrite older templates"
  // says); false when the load is not to go on.
  bool KeepSettingsBeforeLoading(const std::string& loadingFile, const QString& loadingName);
  // Runs act with the graphic-ephemeris settings as the dialog shows them (what OK would
  // store) in the program's records, and puts the stored ones back after.
  void WithShownGESettings(const std::function<void()>& act);

  // F.Eph, Fin.data, Network (prefs_finance_pages.cpp).
  void BuildFEphPage(QWidget* page);
  void FillFinancialEphemerisControls();
  void StoreFEphLists();
  void StoreFinancePages();
  void BuildFinDataPage(QWidget* page);
  void FillFinDataPage();
  void rgFinDataSourceClick(int index);
  void CheckMetaStockFolder();
  bool CheckMetaStockSource() const;
  void btMStockPathClick();
  void tshFinDataShow();
  // The folder the terminal's files are read from with the history folder the page shows
  // (empty: the quote folder setting of the terminal's history), ending with "/".
  std::string TerminalFolderShown() const;
  void btMT4HistPathClick();
  void cbLimitBarsLoadedClick();
  void BuildNetworkPage(QWidget* page);
  void FillNetworkPage();
  void cbShowPasswordClick();
  void edHelpOnlineURLChange(const QString& text);
  void btCheckHelpOnlineClick();
  bool CheckHelpOnlineURL();

  // State.
  QElapsedTimer openTime_;
  bool ready_ = false;
  bool active_ = false;  // shown at least once
  QString firstField_;   // the field that takes the keyboard at the showing
  bool orbsUnchanged_ = true;
  bool closed_ = false;
  int lastFinDataSource_ = 0;  // the source before the user's last choice
  TColorSets colorBackup_;
  // The orb table before this dialog first changed or loaded it.
  std::unique_ptr<TOrbTable> orbBackup_;
  TPlacesDb places_;
  QPointer<QSpinBox> badSpin_;  // refused a value typed out of range a moment ago
  std::string saveErrors_;

  QTabWidget* pages_ = nullptr;
  QPushButton* btOK_ = nullptr;
  QPushButton* btCancel_ = nullptr;

  // Common.
  QCheckBox* cbFixedWheelSize = nullptr;
  QSpinBox* spiFixedWheelWidth = nullptr;
  QCheckBox* cbFixedGraphSize = nullptr;
  QSpinBox* spiFixedGraphWidth = nullptr;
  QSpinBox* spiFixedGraphHeight = nullptr;
  QCheckBox* cbFixedFormSize = nullptr;
  QSpinBox* spiFixedFormWidth = nullptr;
  QSpinBox* spiFixedFormHeight = nullptr;
  QCheckBox* cbHideChartLegend = nullptr;
  TRadioGroup* rgRightClickMenu = nullptr;
  QCheckBox* cbShowPrinterSetup = nullptr;
  QCheckBox* cbShowRecalcMsg = nullptr;
  QCheckBox* cbShowFileSaved = nullptr;

  // Calculation.
  QComboBox* cmbObjCenter = nullptr;
  QCheckBox* cbShowSatel = nullptr;
  QComboBox* cmbAyanList = nullptr;
  QComboBox* cmbHouseSys = nullptr;
  TRadioGroup* rgMoonNode = nullptr;
  QCheckBox* cbElementSplitPoints = nullptr;
  std::array<QLineEdit*, 12> edElm{};  // weights of objects 1..10, 21, 30
  std::array<TNumberEntry*, 12> elmEntries_{};
  QPushButton* btElmReset = nullptr;
  QPushButton* btElmTelvassa = nullptr;
  QComboBox* cmbRFindCity = nullptr;
  QListWidget* lstRCities = nullptr;

  // Wheel.
  QCheckBox* cbAspInWheel = nullptr;
  QCheckBox* cbPlanInWheel = nullptr;
  QCheckBox* cbCuspInWheel = nullptr;
  TRadioGroup* rgHouseNumStyle = nullptr;
  TRadioGroup* rgBiAspInd = nullptr;
  TRadioGroup* rgWhichRotate = nullptr;
  QCheckBox* cbFCHOnly = nullptr;
  QCheckBox* cbShowPrenatEcl = nullptr;
  QComboBox* cmbAspInspFontSize = nullptr;
  QCheckBox* cbWheelMonochrome = nullptr;
  QCheckBox* cbWheelTablesShowSeconds = nullptr;
  TRadioGroup* rgPlanetsShowGroup = nullptr;
  QComboBox* cmbWheelWPFontSize = nullptr;
  TRadioGroup* rgWPLayout = nullptr;
  TCheckList* cbxWheelAspShow = nullptr;
  TRadioGroup* rgQuickWheelAspSet = nullptr;
  TRadioGroup* rgAspAppSep = nullptr;
  TCheckList* cbxWhPlanets = nullptr;
  TRadioGroup* rgWhPlanSetIndex = nullptr;
  QSpinBox* spiAngleShift = nullptr;
  QCheckBox* cbCeilPlanPos = nullptr;
  TCheckList* clbWheelPrintOptions = nullptr;

  // G.Eph 1.
  TRadioGroup* rgChartType = nullptr;
  TCheckList* cbxGEPlanets = nullptr;
  QSpinBox* spiAstLineWidth = nullptr;
  TClickLabel* stAstLineColor = nullptr;
  QPushButton* btGEClearAll = nullptr;
  TCheckList* cbxGEChartTypeOn = nullptr;
  TCheckList* cbxGEAspShow = nullptr;
  QCheckBox* cbAspGlTransp = nullptr;
  TRadioGroup* rgShowAspAs = nullptr;
  QCheckBox* cbShowAspectMarkLine = nullptr;
  TRadioGroup* rgDataType = nullptr;
  QGroupBox* gbOtherGraphs = nullptr;
  TCheckList* clbGEOtherGraphs = nullptr;
  QSpinBox* spiOthLineWidth = nullptr;
  TClickLabel* stOthLineColor = nullptr;
  QCheckBox* cbGEHelioCentric = nullptr;
  QCheckBox* cbContraparallel = nullptr;
  QCheckBox* cbMultipleMarkers = nullptr;
  QCheckBox* cbLunations = nullptr;
  QCheckBox* cbXGrid = nullptr;
  QCheckBox* cbYGrid = nullptr;
  QComboBox* cmbGEAyanList = nullptr;
  TRadioGroup* rgCursCoordPrice = nullptr;
  TRadioGroup* rgGEYAxisLabels = nullptr;
  QComboBox* cmbHarmDegree = nullptr;
  QLabel* lbYLinesNum = nullptr;
  QSpinBox* spiYLinesNum = nullptr;

  // G.Eph 2.
  QGroupBox* gbStars = nullptr;
  QString starsCaption_;
  TCheckList* clbGEStars = nullptr;
  QPushButton* btClearStars = nullptr;
  QCheckBox* cbGEShowStars = nullptr;
  TRadioGroup* rgStarNameOpt = nullptr;
  TCheckGroup* cgExot = nullptr;
  QCheckBox* cbShowExotic = nullptr;
  TRadioGroup* rgFinChartStyle = nullptr;
  QSpinBox* spiCandleWidth = nullptr;
  QCheckBox* cbRulerDays = nullptr;
  QCheckBox* cbRulerPrice = nullptr;
  QCheckBox* cbRulerSpeed = nullptr;
  TRadioGroup* rgRulerTimeUnit = nullptr;
  TCheckGroup* cgBayerRules = nullptr;
  QSpinBox* spiGEDelay = nullptr;
  QCheckBox* cbGEDelayUse = nullptr;
  QSpinBox* spiMANumPer = nullptr;

  // Orbs.
  TPathLabel* lbOrbsFileUsed = nullptr;
  QLabel* lbAppSep = nullptr;
  QLabel* lbEditOrb = nullptr;
  TRadioGroup* rgOrbsAppSep = nullptr;
  TRadioGroup* rgAspSelected = nullptr;
  TVOStringGrid* sgOrbs = nullptr;
  QLineEdit* neDefaultOrb = nullptr;
  TNumberEntry* defaultOrbEntry_ = nullptr;
  QPushButton* btFillOrbsWith = nullptr;
  QListWidget* OrbFileNames = nullptr;
  QLabel* lbOrbsUsed = nullptr;
  QPushButton* btOrbFileSaveAs = nullptr;
  QString orbCellText_;  // the text of the current cell when a key was pressed

  // Tables.
  struct TPeriodSpins {
    QSpinBox* Yea = nullptr;
    QSpinBox* Mon = nullptr;
    QSpinBox* NumPer = nullptr;
    QSpinBox* TZ = nullptr;
  };
  std::array<TPeriodSpins, 4> tablePeriods_{};  // VOC, MTH, Wed, Phe
  QSpinBox* spiTablesFontSize = nullptr;

  // Network.
  QLineEdit* edPrcServerName = nullptr;
  QPushButton* btConnectTest = nullptr;
  QPlainTextEdit* ConnectMemo = nullptr;
  QCheckBox* cbShowPassword = nullptr;
  QLineEdit* edHelpOnlineURL = nullptr;
  QPushButton* btCheckHelpOnline = nullptr;
  QLineEdit* edQuoteHistoryHost = nullptr;
  QLineEdit* edBarExportHost = nullptr;

  // Templates.
  QComboBox* cmbTemplateGroup = nullptr;
  QLineEdit* edTemplName = nullptr;
  QPushButton* btSaveAs = nullptr;
  QListWidget* lstTemplates = nullptr;
  QPushButton* btTemplateLoad = nullptr;
  QPushButton* btTemplateDelete = nullptr;
  QCheckBox* cbTemplateOverwrite = nullptr;
  QCheckBox* cbTemplateExitPrefs = nullptr;

  // Fin.data.
  TRadioGroup* rgFinDataSource = nullptr;
  QGroupBox* gbMStock = nullptr;
  QLineEdit* edMStockPath = nullptr;
  QPushButton* btMStockPath = nullptr;
  QLabel* lbMStock = nullptr;
  QListWidget* lstMStock = nullptr;
  QLineEdit* edMT4HistPath = nullptr;
  QPushButton* btMT4HistPath = nullptr;
  QCheckBox* cbLimitBarsLoaded = nullptr;
  QSpinBox* spiBarsLoadedNumber = nullptr;
  QSpinBox* spiMT4TimeZone = nullptr;
  TRadioGroup* rgPriceType = nullptr;

  // F.Eph.
  TRadioGroup* rgFEphChartStyle = nullptr;
  QSpinBox* spiChartShiftValue = nullptr;
  QSpinBox* spiAxisFontSize = nullptr;
  TCheckList* cbxFEPlanets = nullptr;
  TRadioGroup* rgQuickPlanSet = nullptr;
  TCheckList* cbxFEAspects = nullptr;
  TRadioGroup* rgQuickAspSet = nullptr;
  TCheckList* cbxFEMoonPhases = nullptr;

  // Eclipse.
  QSpinBox* spiEclYS = nullptr;
  QSpinBox* spiEclYE = nullptr;
  QSpinBox* spiEclTZ = nullptr;
  QCheckBox* cbEclRevOrd = nullptr;
  QCheckBox* cbEclCentralLine = nullptr;
  TClickLabel* stEclTrackColor = nullptr;
  QCheckBox* cbEclTransparent = nullptr;
  QSpinBox* spiEclTextWindowFontSize = nullptr;
  TRadioGroup* rgEclDateFormat = nullptr;
  QCheckBox* cbEclSaveTracks = nullptr;
};

// The two options of the Templates page: cleared when the program starts, not stored in
// the ini, kept from one opening of the dialog to the next.
extern bool TemplateOverwrite;
extern bool TemplateExitPrefs;

// Shows the dialog modally over parent, on firstPage when it names one, with the keyboard in
// the field of that object name when one is given; true when it ended with OK.
bool RunPreferences(QWidget* parent, int firstPage = TPrefsForm::kRulePage,
                    const QString& field = {});

// The label the Network page shows beside the quote servers' field of that object name
// ("edPrcServerName", "edQuoteHistoryHost", "edBarExportHost"), in the interface language;
// empty for another name.
QString NetworkFieldLabel(const QString& field);

// The translation of a text of the dialog.
QString PrefsTr(const char* text);

}  // namespace kes

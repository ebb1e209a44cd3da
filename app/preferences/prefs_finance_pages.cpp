// The F.Eph, Fin.data and Network pages of the Preferences dialog: the financial ephemeris's
// marks, the source of price data and its folders, the on-line help address.
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/preferences/pref_widgets.h"
#include "app/preferences/prefs_form.h"
#include "app/preferences/prefs_services.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/astro_names.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/store/preference_keys.h"
#include "core/ui/file_dialogs.h"
#include "core/ui/message_dlg.h"
#include "finance/price_chart/terminal_folder.h"
#include "finance/trading/metastock_master.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

// Point size used for the symbol fonts of the F.Eph lists.
constexpr int kListFontSize = 9;
constexpr int kFEphPlanetCount = 16;  // objects 1..16, Sun .. north node
// Number of Moon phase items; only items 0 and 4 can be toggled.
constexpr int kMoonPhaseCount = 8;
// Item index in rgFinDataSource, where Kestrion is 0, MetaStock 1 and Metatrader 4 is 3.
constexpr int kSourceMetaStock = 1;
constexpr int kSourceMetaTrader = 3;

QString Utf8(const std::string& s) {
  return QString::fromUtf8(s);
}

// A folder as the settings keep it: ending in "/".
QString WithSeparator(const QString& folder) {
  // An empty folder stays empty, so a folder that was never set is not stored as "/".
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
  return folder + QLatin1Char('/');
}

bool IsFile(const QString& path) {
  return QFileInfo(path).isFile();
}

// The folder's index as the reader finds it (its name in any case); empty when it holds none.
QString MasterFile(const QString& folder) {
  return Utf8(MetastockMasterFile(folder.toStdString()));
}

// Copies count flags starting at start, and an index past the end of the vector reads as false.
// For example, start obSun with count 16 reads PVis from obSun through obSun + 15.
TBoolA Flags(const std::vector<bool>& flags, size_t start, size_t count) {
  TBoolA out;
  for (size_t i = start; i < start + count; ++i) out.push_back(i < flags.size() && flags[i]);
  return out;
}

// Grows the vector with false values when needed, then overwrites only the slots from start
// onward. Flags below start keep their values.
void Store(std::vector<bool>& flags, size_t start, const TBoolA& checks) {
  if (flags.size() < start + checks.size()) flags.resize(start + checks.size(), false);
  for (size_t i = 0; i < checks.size(); ++i) flags[start + i] = checks[i];
}

// The quote servers' fields of the Network page: object name and label, top to bottom.
struct TNetworkField {
  const char* Name;
  const char* Label;
};
constexpr TNetworkField kNetworkFields[] = {
    {"edPrcServerName", QT_TRANSLATE_NOOP("TPrefsForm", "Data feed server path")},
    {"edQuoteHistoryHost", QT_TRANSLATE_NOOP("TPrefsForm", "Daily quote history server")},
    {"edBarExportHost", QT_TRANSLATE_NOOP("TPrefsForm", "Hourly bar export server")},
};

// Takes the label text from kNetworkFields; a name that is not in the table gives an empty label.
QLabel* NetworkFieldLabelOf(const char* name, QWidget* parent) {
  return new QLabel(NetworkFieldLabel(QLatin1String(name)), parent);
}

}  // namespace

// A linear search of kNetworkFields. The label of a matching name is translated with PrefsTr, and
// an unknown name returns an empty string. This function sits outside the anonymous namespace, so
// code outside this file can call it.
QString NetworkFieldLabel(const QString& field) {
  for (const TNetworkField& f : kNetworkFields) {
    if (field == QLatin1String(f.Name)) return PrefsTr(f.Label);
  }
  return {};
}

void TPrefsForm::BuildFEphPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  rgFEphChartStyle =
      new TRadioGroup(QStringLiteral("rgFEphChartStyle"), PrefsTr(" Chart style "),
                      {PrefsTr("Line"), PrefsTr("Bars"), PrefsTr("Candles")}, 1, page);
  layout->addWidget(rgFEphChartStyle, 0, 0, 2, 1, Qt::AlignTop);
  auto* numbers = new QGridLayout;
  spiChartShiftValue = NewSpin(QStringLiteral("spiChartShiftValue"), 0, 25,
                               PrefsTr("Chart shift, % of width"), page);
  spiAxisFontSize =
      NewSpin(QStringLiteral("spiAxisFontSize"), 6, 10, PrefsTr("Axes font size"), page);
  numbers->addWidget(new QLabel(PrefsTr("Chart shift, % of width"), page), 0, 0);
  numbers->addWidget(spiChartShiftValue, 0, 1);
  numbers->addWidget(new QLabel(PrefsTr("Axes font size"), page), 1, 0);
  numbers->addWidget(spiAxisFontSize, 1, 1);
  layout->addLayout(numbers, 2, 0, Qt::AlignTop);

  cbxFEPlanets = new TCheckList(QStringLiteral("cbxFEPlanets"), page);
  rgQuickPlanSet = new TRadioGroup(
      QStringLiteral("rgQuickPlanSet"), PrefsTr(" Quick planet set "),
      {PrefsTr("Sun..Plu"), PrefsTr("Sun..Nep-Moo"), PrefsTr("Check all"), PrefsTr("Clear all")}, 1,
      page);
  cbxFEAspects = new TCheckList(QStringLiteral("cbxFEAspects"), page);
  rgQuickAspSet =
      new TRadioGroup(QStringLiteral("rgQuickAspSet"), PrefsTr(" Quick aspect set "),
                      {PrefsTr("Ptolemaic"), PrefsTr("Check all"), PrefsTr("Clear all")}, 1, page);
  cbxFEMoonPhases = new TCheckList(QStringLiteral("cbxFEMoonPhases"), page);
  layout->addWidget(new QLabel(PrefsTr("Planets"), page), 0, 1);
  layout->addWidget(cbxFEPlanets, 1, 1, 2, 1);
  layout->addWidget(rgQuickPlanSet, 3, 1);
  layout->addWidget(new QLabel(PrefsTr("Aspects"), page), 0, 2);
  layout->addWidget(cbxFEAspects, 1, 2, 2, 1);
  layout->addWidget(rgQuickAspSet, 3, 2);
  layout->addWidget(new QLabel(PrefsTr("Moon phases"), page), 0, 3);
  layout->addWidget(cbxFEMoonPhases, 1, 3, 2, 1);
  layout->setRowStretch(1, 1);
  // Each click rewrites every planet check from InFEphPlanetSet, using the clicked item's index (0
  // Sun..Plu, 1 Sun..Nep-Moo, 2 check all, 3 clear all) and the row number.
  connect(rgQuickPlanSet, &TRadioGroup::Clicked, this, [this](int set) {
    for (int i = 0; i < cbxFEPlanets->count(); ++i) {
      cbxFEPlanets->SetChecked(i, InFEphPlanetSet(set, i));
    }
  });
  // Works the same way for aspects: item 0 is Ptolemaic, 1 checks all and 2 clears all.
  connect(rgQuickAspSet, &TRadioGroup::Clicked, this, [this](int set) {
    for (int i = 0; i < cbxFEAspects->count(); ++i) {
      cbxFEAspects->SetChecked(i, InFEphAspectSet(set, i));
    }
  });
}

void TPrefsForm::FillFinancialEphemerisControls() {
  const TTradingPlatform& t = TradingPlatform;
  QFont planets = font();
  // The planet list uses the symbol font only when the language is English.
  if (Lng == lngEnglish) SetFontPreset(planets, fpSymbol, kListFontSize, Preferences.Fonts);
  cbxFEPlanets->setFont(planets);
  QStringList names;
  // Row i of the planet list is object obSun + i. Flags and StoreFEphLists use the same offset, so
  // the checks and PVis stay aligned.
  for (int object = obSun; object <= kFEphPlanetCount; ++object) {
    names << PlanetItemText(object, Lng);
  }
  cbxFEPlanets->SetItems(names, Flags(t.PVis, obSun, kFEphPlanetCount));
  QFont symbol = font();
  SetFontPreset(symbol, fpSymbol, kListFontSize, Preferences.Fonts);
  cbxFEAspects->setFont(symbol);
  QStringList aspects;
  for (int kind = 0; kind < kAspectCount; ++kind) aspects << AspectItemText(kind);
  cbxFEAspects->SetItems(aspects, Flags(t.AVis, 0, kAspectCount));
  QStringList phases;
  for (int i = 0; i < kMoonPhaseCount; ++i) {
    phases << Utf8(std::string(MoonPhaseNames.Name(i, Lng)));
  }
  cbxFEMoonPhases->SetItems(phases, Flags(t.MoonPhases, 0, kMoonPhaseCount));
  for (int i = 0; i < kMoonPhaseCount; ++i) {
    cbxFEMoonPhases->SetItemEnabled(i, i == 0 || i == 4);  // new and full Moon
  }
  rgFEphChartStyle->SetItemIndex(t.ChartStyle);
  spiChartShiftValue->setValue(t.ChartShiftValue);
  spiAxisFontSize->setValue(t.AxisFontSize);
}

// Each list's checks are written back at the offsets that FillFinancialEphemerisControls read them
// from.
void TPrefsForm::StoreFEphLists() {
  Store(TradingPlatform.PVis, obSun, cbxFEPlanets->Checks());
  Store(TradingPlatform.AVis, 0, cbxFEAspects->Checks());
  Store(TradingPlatform.MoonPhases, 0, cbxFEMoonPhases->Checks());
}

void TPrefsForm::BuildFinDataPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  rgFinDataSource = new TRadioGroup(
      QStringLiteral("rgFinDataSource"), PrefsTr(" Financial data source "),
      {PrefsTr("Kestrion"), PrefsTr("MetaStock"), PrefsTr("GCI Trading"), PrefsTr("Metatrader 4")},
      2, page);
  layout->addWidget(rgFinDataSource, 0, 0, 1, 2);
  // The clicked item's index goes to rgFinDataSourceClick, which may validate the choice and
  // refuse it.
  connect(rgFinDataSource, &TRadioGroup::Clicked, this, &TPrefsForm::rgFinDataSourceClick);

  gbMStock = new QGroupBox(PrefsTr(" Metastock  "), page);
  gbMStock->setObjectName(QStringLiteral("gbMStock"));
  auto* m = new QGridLayout(gbMStock);
  edMStockPath = new QLineEdit(gbMStock);
  edMStockPath->setObjectName(QStringLiteral("edMStockPath"));
  edMStockPath->setToolTip(PrefsTr("Metastock data folder"));
  btMStockPath = new QPushButton(QStringLiteral("..."), gbMStock);
  btMStockPath->setObjectName(QStringLiteral("btMStockPath"));
  btMStockPath->setToolTip(PrefsTr("Select Metastock data folder"));
  lbMStock = new QLabel(PrefsTr("No Metastock instruments"), gbMStock);
  lbMStock->setObjectName(QStringLiteral("lbMStock"));
  // What the index reader says may be a long line naming a file: it wraps within the
  // group and never widens the dialog.
  lbMStock->setWordWrap(true);
  lbMStock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  lstMStock = new QListWidget(gbMStock);
  lstMStock->setObjectName(QStringLiteral("lstMStock"));
  // Sorting puts the instruments in alphabetical order, whatever order the reader returns them in.
  lstMStock->setSortingEnabled(true);
  m->addWidget(new QLabel(PrefsTr("Folder with data files"), gbMStock), 0, 0, 1, 2);
  m->addWidget(edMStockPath, 1, 0);
  m->addWidget(btMStockPath, 1, 1);
  m->addWidget(lbMStock, 2, 0, 1, 2);
  m->addWidget(lstMStock, 3, 0, 1, 2);
  layout->addWidget(gbMStock, 1, 0);
  connect(btMStockPath, &QPushButton::clicked, this, [this] { btMStockPathClick(); });

  auto* mt4 = new QGroupBox(PrefsTr(" Metatrader 4 "), page);
  auto* t = new QGridLayout(mt4);
  edMT4HistPath = new QLineEdit(mt4);
  edMT4HistPath->setObjectName(QStringLiteral("edMT4HistPath"));
  edMT4HistPath->setToolTip(PrefsTr("Metatrader 4 history folder"));
  btMT4HistPath = new QPushButton(QStringLiteral("..."), mt4);
  btMT4HistPath->setObjectName(QStringLiteral("btMT4HistPath"));
  cbLimitBarsLoaded = new QCheckBox(PrefsTr("Limit bars loaded"), mt4);
  cbLimitBarsLoaded->setObjectName(QStringLiteral("cbLimitBarsLoaded"));
  spiBarsLoadedNumber = NewSpin(QStringLiteral("spiBarsLoadedNumber"), 500, 10000,
                                PrefsTr("Bars loaded number"), mt4);
  spiMT4TimeZone = NewSpin(QStringLiteral("spiMT4TimeZone"), -12, 12,
                           PrefsTr("Time zone (GMT-12..GMT+12)"), mt4);
  t->addWidget(new QLabel(PrefsTr("Path to MT4 *.hst files"), mt4), 0, 0, 1, 2);
  t->addWidget(edMT4HistPath, 1, 0);
  t->addWidget(btMT4HistPath, 1, 1);
  t->addWidget(cbLimitBarsLoaded, 2, 0, 1, 2);
  t->addWidget(new QLabel(PrefsTr("Bars loaded number"), mt4), 3, 0);
  t->addWidget(spiBarsLoadedNumber, 3, 1);
  t->addWidget(new QLabel(PrefsTr("Time zone (GMT-12..GMT+12)"), mt4), 4, 0);
  t->addWidget(spiMT4TimeZone, 4, 1);
  t->setRowStretch(5, 1);
  layout->addWidget(mt4, 1, 1);
  connect(btMT4HistPath, &QPushButton::clicked, this, [this] { btMT4HistPathClick(); });
  connect(cbLimitBarsLoaded, &QCheckBox::clicked, this, [this] { cbLimitBarsLoadedClick(); });
  connect(spiMT4TimeZone, &QSpinBox::valueChanged, this, [this] { spiCandleWidthChange(); });

  rgPriceType =
      new TRadioGroup(QStringLiteral("rgPriceType"), PrefsTr("Price type"),
                      {PrefsTr("Close"), PrefsTr("Open"), PrefsTr("High"), PrefsTr("Low"),
                       PrefsTr("Median (H+L)/2"), PrefsTr("Typical"), PrefsTr("Weighted")},
                      1, page);
  layout->addWidget(rgPriceType, 1, 2, Qt::AlignTop);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
}

void TPrefsForm::FillFinDataPage() {
  edMStockPath->setText(Utf8(MStockPath));
  edMT4HistPath->setText(Utf8(TradingPlatform.MT4HistPath));
  // Left empty, the terminal's files come from the quote folder setting of its history.
  edMT4HistPath->setPlaceholderText(Utf8(TerminalHistoryFolder(std::string())));
  cbLimitBarsLoaded->setChecked(TradingPlatform.LimitBarsLoaded);
  spiBarsLoadedNumber->setValue(TradingPlatform.BarsLoadedNumber);
  // Sets the enabled state of the bar count to match the box that was just loaded.
  cbLimitBarsLoadedClick();
  {
    // Blocked so that loading the stored zone does not run the valueChanged handler.
    const QSignalBlocker block(spiMT4TimeZone);
    spiMT4TimeZone->setValue(TradingPlatform.MT4TimeZone);
  }
  rgPriceType->SetItemIndex(Preferences.GraphicEphemeris.PriceType);
  // Set before the handler runs, so the Metatrader check compares against the source that was
  // stored. The handler is called directly to apply the group's enabled state and the MetaStock
  // check for that source.
  lastFinDataSource_ = Preferences.FinDataSource;
  rgFinDataSource->SetItemIndex(Preferences.FinDataSource);
  rgFinDataSourceClick(Preferences.FinDataSource);
}

// Switching to Metatrader 4 after the dialog is ready, from a different source, first checks the
// instrument list through the CheckMT4List hook; with no hook set, the check passes. On failure
// the radio group goes back to the previous source, and Preferences is not changed. Otherwise the
// source is written into Preferences at once, and the MetaStock group is enabled only for
// MetaStock.
void TPrefsForm::rgFinDataSourceClick(int index) {
  if (index < 0) return;
  if (index == kSourceMetaTrader && ready_ && lastFinDataSource_ != kSourceMetaTrader) {
    // The program cannot start without the list of the source it was left on.
    if (const std::string err = PrefsServices.CheckMT4List
                                    ? PrefsServices.CheckMT4List(TerminalFolderShown())
                                    : std::string();
        !err.empty()) {
      MessageDlg(PrefsTr("The MetaTrader 4 instrument list cannot be loaded:") +
                     QStringLiteral("\r\n") + Utf8(err) + QStringLiteral("\r\n") +
                     PrefsTr("The financial data source stays as it was."),
                 mtWarning, {mbOK});
      rgFinDataSource->SetItemIndex(lastFinDataSource_);
      return;
    }
  }
  lastFinDataSource_ = index;
  Preferences.FinDataSource = static_cast<uint8_t>(index);
  gbMStock->setEnabled(index == kSourceMetaStock);
  if (index != kSourceMetaStock) return;
  if (ready_) {
    CheckMetaStockFolder();
  } else {
    // At the opening a folder dialog waits until the Preferences are on the screen.
    QTimer::singleShot(0, this, [this] {
      if (!closed_ && rgFinDataSource->ItemIndex() == kSourceMetaStock) CheckMetaStockFolder();
    });
  }
}

// With a MASTER file present, the instrument list is read. Otherwise the folder chooser opens, and
// it falls back to Kestrion if the file is still missing.
void TPrefsForm::CheckMetaStockFolder() {
  if (IsFile(MasterFile(edMStockPath->text()))) {
    tshFinDataShow();
  } else {
    btMStockPathClick();
  }
}

// The MetaStock source needs its folder's MASTER file (the folder may have been typed since).
bool TPrefsForm::CheckMetaStockSource() const {
  return rgFinDataSource->ItemIndex() != kSourceMetaStock ||
         IsFile(MasterFile(edMStockPath->text()));
}

// A cancelled dialog (empty result) leaves the typed folder in place. A folder without MASTER
// clears the list, shows a warning and sets the source to 0 through the click handler, so
// Preferences.FinDataSource also becomes 0.
void TPrefsForm::btMStockPathClick() {
  const std::string folder = SelectFolder(BaseDir, edMStockPath->text().toStdString(),
                                          PrefsTr("Select Metastock data folder"));
  if (!folder.empty()) edMStockPath->setText(WithSeparator(Utf8(folder)));
  if (IsFile(MasterFile(edMStockPath->text()))) {
    tshFinDataShow();
    return;
  }
  // The list shows no instrument of a folder chosen before.
  lstMStock->clear();
  lbMStock->setText(PrefsTr("No Metastock instruments"));
  lbMStock->setToolTip({});
  MessageDlg(PrefsTr("It seems you have selected a wrong folder.\r\nThe \"MASTER\" file is "
                     "missing there.\r\nFinancial data source option set to Kestrion."),
             mtWarning, {mbOK});
  rgFinDataSource->SetItemIndex(0);
  rgFinDataSourceClick(0);
}

// The folder the terminal's files would be read from with the history folder typed here.
std::string TPrefsForm::TerminalFolderShown() const {
  return TerminalHistoryFolder(edMT4HistPath->text().trimmed().toStdString());
}

// Warns when Metatrader 4 is chosen and its terminal folder is not a directory. The MetaStock list
// is read only while Preferences holds MetaStock as the source. With no ReadMetastockMaster hook,
// the list stays empty and the label reports 0 instruments.
void TPrefsForm::tshFinDataShow() {
  const QString terminal = Utf8(TerminalFolderShown());
  if (rgFinDataSource->ItemIndex() == kSourceMetaTrader && !QFileInfo(terminal).isDir()) {
    MessageDlg(PrefsTr("Path to Metatrader 4 history folder\r\n%1\r\nis incorrect. Fix that to use "
                       "MT4 price data")
                   .arg(terminal),
               mtWarning, {mbOK});
  }
  if (Preferences.FinDataSource != kSourceMetaStock) return;
  std::vector<std::string> lines;
  // A folder without an index: the reader names the file it looked for.
  QString master = MasterFile(edMStockPath->text());
  if (master.isEmpty()) master = QDir(edMStockPath->text()).filePath(QStringLiteral("MASTER"));
  const std::string err = PrefsServices.ReadMetastockMaster
                              ? PrefsServices.ReadMetastockMaster(master.toStdString(), lines)
                              : std::string();
  lstMStock->clear();
  for (const std::string& line : lines) lstMStock->addItem(Utf8(line));
  lbMStock->setText(err.empty() ? PrefsTr("%1 instruments in the list").arg(lstMStock->count())
                                : Utf8(err));
  // The tooltip repeats the label's full text, because the label can be narrower than its message.
  lbMStock->setToolTip(lbMStock->text());
}

// A chosen folder is stored with a trailing "/", and a cancelled dialog leaves the edit as it was.
void TPrefsForm::btMT4HistPathClick() {
  const std::string folder = SelectFolder(BaseDir, edMT4HistPath->text().toStdString(),
                                          PrefsTr("Select Metatrader 4 history folder"));
  if (!folder.empty()) edMT4HistPath->setText(WithSeparator(Utf8(folder)));
}

void TPrefsForm::cbLimitBarsLoadedClick() {
  spiBarsLoadedNumber->setEnabled(cbLimitBarsLoaded->isChecked());
}

void TPrefsForm::StoreFinancePages() {
  TTradingPlatform& t = TradingPlatform;
  t.AxisFontSize = spiAxisFontSize->value();
  t.ChartShiftValue = spiChartShiftValue->value();
  // An empty path stays empty, so the placeholder's default history folder applies.
  t.MT4HistPath = WithSeparator(edMT4HistPath->text().trimmed()).toStdString();
  t.LimitBarsLoaded = cbLimitBarsLoaded->isChecked();
  t.BarsLoadedNumber = spiBarsLoadedNumber->value();
  t.MT4TimeZone = spiMT4TimeZone->value();
  Preferences.GraphicEphemeris.PriceType =
      static_cast<uint8_t>(std::max(0, rgPriceType->ItemIndex()));
  MStockPath = edMStockPath->text().toStdString();
  Preferences.FinDataSource = static_cast<uint8_t>(std::max(0, rgFinDataSource->ItemIndex()));
  // The symbol list file follows the source: symbols.mt4 for Metatrader 4 and symbols.my for every
  // other source.
  ListMy = Preferences.FinDataSource == kSourceMetaTrader ? "symbols.mt4" : "symbols.my";
  // Candle width belongs to the current palette's colour set. ColorSetsChanged is raised only when
  // the value actually differs.
  uint8_t& width = ColorSets.at(Palette).CandleWidth;
  const auto chosen = static_cast<uint8_t>(spiCandleWidth->value());
  if (chosen != width) {
    width = chosen;
    ColorSetsChanged = true;
  }
  // Stored as typed once trimmed, whether or not IsWebAddress accepts it.
  HelpOnlineURL = edHelpOnlineURL->text().trimmed().toStdString();
  Preferences.PrcServerName = edPrcServerName->text().trimmed().toStdString();
  Preferences.QuoteHistoryHost = edQuoteHistoryHost->text().trimmed().toStdString();
  Preferences.BarExportHost = edBarExportHost->text().trimmed().toStdString();
  t.ChartStyle = std::max(0, rgFEphChartStyle->ItemIndex());
}

void TPrefsForm::BuildNetworkPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  auto* feed = new QGroupBox(PrefsTr(" Kestrion data feed (aggregated free resources )"), page);
  auto* f = new QGridLayout(feed);
  // The program's own quote server: typed here, where Connect sends a user whose download
  // needs it.
  edPrcServerName = new QLineEdit(feed);
  edPrcServerName->setObjectName(QStringLiteral("edPrcServerName"));
  btConnectTest = new QPushButton(PrefsTr("Test"), feed);
  btConnectTest->setObjectName(QStringLiteral("btConnectTest"));
  btConnectTest->setEnabled(false);
  ConnectMemo = new QPlainTextEdit(feed);
  ConnectMemo->setObjectName(QStringLiteral("ConnectMemo"));
  ConnectMemo->setReadOnly(true);
  ConnectMemo->setTabChangesFocus(true);
  // The label comes from kNetworkFields, so the name passed here must match an entry in that
  // table.
  f->addWidget(NetworkFieldLabelOf("edPrcServerName", feed), 0, 0);
  f->addWidget(edPrcServerName, 1, 0);
  f->addWidget(btConnectTest, 1, 1);
  f->addWidget(ConnectMemo, 2, 0, 1, 2);
  layout->addWidget(feed, 0, 0, 1, 3);
  cbShowPassword = new QCheckBox(PrefsTr("Show passwords"), page);
  cbShowPassword->setObjectName(QStringLiteral("cbShowPassword"));
  layout->addWidget(cbShowPassword, 1, 0);
  layout->addWidget(new QLabel(PrefsTr("On-line help URL"), page), 2, 0);
  edHelpOnlineURL = new QLineEdit(page);
  edHelpOnlineURL->setObjectName(QStringLiteral("edHelpOnlineURL"));
  btCheckHelpOnline = new QPushButton(QStringLiteral("?"), page);
  btCheckHelpOnline->setObjectName(QStringLiteral("btCheckHelpOnline"));
  btCheckHelpOnline->setToolTip(PrefsTr("Check the link"));
  layout->addWidget(edHelpOnlineURL, 2, 1);
  layout->addWidget(btCheckHelpOnline, 2, 2);
  // The addresses the price chart downloads daily quotes and hourly bars from.
  auto* quotes = new QGroupBox(PrefsTr(" Quote downloads "), page);
  auto* q = new QGridLayout(quotes);
  edQuoteHistoryHost = new QLineEdit(quotes);
  edQuoteHistoryHost->setObjectName(QStringLiteral("edQuoteHistoryHost"));
  edBarExportHost = new QLineEdit(quotes);
  edBarExportHost->setObjectName(QStringLiteral("edBarExportHost"));
  q->addWidget(NetworkFieldLabelOf("edQuoteHistoryHost", quotes), 0, 0);
  q->addWidget(edQuoteHistoryHost, 0, 1);
  q->addWidget(NetworkFieldLabelOf("edBarExportHost", quotes), 1, 0);
  q->addWidget(edBarExportHost, 1, 1);
  q->setColumnStretch(1, 1);
  layout->addWidget(quotes, 3, 0, 1, 3);
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(1, 1);
  connect(cbShowPassword, &QCheckBox::clicked, this, [this] { cbShowPasswordClick(); });
  connect(edHelpOnlineURL, &QLineEdit::textEdited, this, &TPrefsForm::edHelpOnlineURLChange);
  connect(btCheckHelpOnline, &QPushButton::clicked, this, [this] { btCheckHelpOnlineClick(); });
}

void TPrefsForm::FillNetworkPage() {
  edPrcServerName->setText(Utf8(Preferences.PrcServerName));
  edHelpOnlineURL->setText(Utf8(HelpOnlineURL));
  edQuoteHistoryHost->setText(Utf8(Preferences.QuoteHistoryHost));
  edBarExportHost->setText(Utf8(Preferences.BarExportHost));
  cbShowPassword->setChecked(ShowPass);
  // Applies the echo mode for the loaded checkbox state.
  cbShowPasswordClick();
}

// Only the data feed server field switches between plain and password echo. The choice is written
// to ShowPass at once.
void TPrefsForm::cbShowPasswordClick() {
  edPrcServerName->setEchoMode(cbShowPassword->isChecked() ? QLineEdit::Normal
                                                           : QLineEdit::Password);
  ShowPass = cbShowPassword->isChecked();
}

bool TPrefsForm::CheckHelpOnlineURL() {
  return IsWebAddress(edHelpOnlineURL->text().toStdString());
}

void TPrefsForm::edHelpOnlineURLChange(const QString& text) {
  // Only an address the desktop may open is kept; the rest waits until it is one.
  if (IsWebAddress(text.toStdString())) HelpOnlineURL = text.trimmed().toStdString();
}

void TPrefsForm::btCheckHelpOnlineClick() {
  const QString text = edHelpOnlineURL->text().trimmed();
  const QUrl url(text, QUrl::StrictMode);
  if (text.isEmpty() || !CheckHelpOnlineURL() || !url.isValid() || url.host().isEmpty()) {
    MessageDlg(PrefsTr("Only web addresses (http or https) are opened:") +
                   QStringLiteral("\r\n\"") + text + QLatin1Char('"'),
               mtWarning, {mbOK});
    return;
  }
  QDesktopServices::openUrl(url);
}

}  // namespace kes

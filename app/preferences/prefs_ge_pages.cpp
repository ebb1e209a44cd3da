// The G.Eph 1 and G.Eph 2 pages of the Preferences dialog: the graphic ephemeris's chart
// types and their planets and lines, aspects, other graphs, harmonics, stars, exotic bodies
// and the price-graph settings.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/preferences/pref_widgets.h"
#include "app/preferences/prefs_form.h"
#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/model/chart/objects.h"
#include "core/model/names/astro_names.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/ephemeris_names.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/store/program_folders.h"
#include "core/store/star_table.h"
#include "core/ui/color_dialog.h"
#include "core/ui/message_dlg.h"
#include "core/ui/spin_edit.h"
#include "finance/graphic_ephemeris/ge_chart_setup.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

// Point size for the symbol-font preset applied to the planet lists and Bayer rules group; it is
// used only when the interface language is English.
constexpr int kGEPagesListFontSize = 9;
constexpr int kDataTypeCount = 8;  // "Latitude" .. "Decl. Speed"
// Index of the declination entry in the data type radio group; choosing it disables and unticks
// the declination row of the other graphs list.
constexpr int kDeclinationType = 5;
// The data type the radio group is switched to when declination is ticked in both the data type
// group and the other graphs list.
constexpr int kLongitudeType = 1;
// Row of the other graphs list that needs the transit row (ckTransit) of the "Show lines for" list
// ticked; both check handlers enforce this.
constexpr int kEconographGraph = 4;
// Row of the other graphs list that conflicts with the declination data type.
constexpr int kDeclinationGraph = 6;
// The harmonic combo lists 1..36, so combo index k stands for harmonic k + 1 and is stored as
// HarmInd.
constexpr int kHarmonicCount = 36;
// Y axis line count used when YLinesNum holds no entry for the current harmonic, and the fill
// value when that vector is grown.
constexpr int kYLinesDefault = 10;
// Only the first Bayer rule has a real caption; the rest are shown as "reserved" placeholders.
constexpr int kBayerRuleCount = 3;
constexpr int kUserAyanamsa = 1;                             // the user's own zodiac, not offered
constexpr char kAcceptedAyanamsa[] = "kesAcceptedAyanamsa";  // the last zodiac taken

// Creates a check box with a translated caption and an object name, so widgets can be found by
// name.
QCheckBox* GECheck(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(PrefsTr(caption), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

// Collects the first count entries of a name table in the current language Lng, in table order, so
// list rows line up with table indexes.
QStringList Names(const TNameTable& table, int count) {
  QStringList names;
  for (int i = 0; i < count; ++i) names << QString::fromUtf8(std::string(table.Name(i, Lng)));
  return names;
}

// Returns the graphic ephemeris row (index 1) of ChartTypeAttributes for one chart kind, or
// nullptr for a negative or too large index; every per-chart-type handler returns without changes
// on nullptr.
TChartTypeAttributes* GEChartType(int type) {
  if (type < 0 || type >= kChartKindCount) return nullptr;
  return &ChartTypeAttributes.at(1).at(static_cast<size_t>(type));
}

// Narrows a control index to the uint8_t preference fields by clamping first: -1 becomes 0 and 300
// becomes 255, never wrapping.
uint8_t Index(int index) {
  return static_cast<uint8_t>(std::clamp(index, 0, 255));
}

}  // namespace

// Builds the first graphic ephemeris page. The planets group fills column 0, the aspects, other
// graphs and data type boxes are stacked in column 1, and the check boxes and combos sit in column
// 2. It only creates and connects widgets: values come later from FillGraphicEphemerisControls and
// FillGEAspectControls.
void TPrefsForm::BuildGEph1Page(QWidget* page) {
  auto* layout = new QGridLayout(page);

  auto* planets = new QGroupBox(PrefsTr("Planets visibility and line attributes "), page);
  auto* p = new QGridLayout(planets);
  // The chart type chosen here decides which chart kind's planet checks, line width and line
  // colour the group below shows and edits.
  rgChartType = new TRadioGroup(QStringLiteral("rgChartType"), PrefsTr("Chart type"),
                                Names(ChartKindShortNames, kChartKindCount), 1, planets);
  // Its rows are checked from the shown chart type's PlanetVis, and each toggle writes back to
  // that chart type.
  cbxGEPlanets = new TCheckList(QStringLiteral("cbxGEPlanets"), planets);
  auto* lines = new QGroupBox(PrefsTr(" Planet Lines "), planets);
  auto* l = new QHBoxLayout(lines);
  spiAstLineWidth = NewSpin(QStringLiteral("spiAstLineWidth"), 1, 3, PrefsTr("Width"), lines);
  spiAstLineWidth->setToolTip(PrefsTr("Graph lines width"));
  stAstLineColor = new TClickLabel(QStringLiteral("stAstLineColor"),
                                   PrefsTr("Click here to change color"), lines);
  l->addWidget(new QLabel(PrefsTr("Width"), lines));
  l->addWidget(spiAstLineWidth);
  l->addWidget(stAstLineColor, 1);
  btGEClearAll = new QPushButton(PrefsTr("Uncheck all planets"), planets);
  btGEClearAll->setObjectName(QStringLiteral("btGEClearAll"));
  // Uses the same chart kind names as rgChartType; ticking or unticking a row also makes that row
  // the shown chart type.
  cbxGEChartTypeOn = new TCheckList(QStringLiteral("cbxGEChartTypeOn"), planets);
  p->addWidget(rgChartType, 0, 0);
  p->addWidget(cbxGEPlanets, 0, 1, 3, 1);
  p->addWidget(new QLabel(PrefsTr("Show lines for"), planets), 1, 0);
  p->addWidget(cbxGEChartTypeOn, 2, 0);
  p->addWidget(lines, 3, 0, 1, 2);
  p->addWidget(btGEClearAll, 4, 1);
  layout->addWidget(planets, 0, 0, 3, 1);
  // The handlers below write straight into the attributes of the chart type shown, not into a copy
  // that is applied later.
  connect(rgChartType, &TRadioGroup::Clicked, this, [this] { rgChartTypeClick(); });
  connect(cbxGEPlanets, &TCheckList::Toggled, this, &TPrefsForm::cbxGEPlanetsClickCheck);
  connect(spiAstLineWidth, &QSpinBox::valueChanged, this, [this] { spiAstLineWidthChange(); });
  connect(stAstLineColor, &TClickLabel::Clicked, this, &TPrefsForm::stAstLineColorClick);
  connect(btGEClearAll, &QPushButton::clicked, this, [this] { btGEClearAllClick(); });
  connect(cbxGEChartTypeOn, &TCheckList::Toggled, this, &TPrefsForm::cbxGEChartTypeOnClickCheck);

  auto* aspects = new QGroupBox(PrefsTr(" Aspects "), page);
  aspects->setToolTip(PrefsTr("Which aspects to show"));
  auto* a = new QGridLayout(aspects);
  // Enabled only while the "Show as" choice is not None (index 0).
  cbxGEAspShow = new TCheckList(QStringLiteral("cbxGEAspShow"), aspects);
  cbAspGlTransp = GECheck("cbAspGlTransp", "Transparent", aspects);
  rgShowAspAs =
      new TRadioGroup(QStringLiteral("rgShowAspAs"), PrefsTr(" Show as "),
                      {PrefsTr("None"), PrefsTr("Glyphs"), PrefsTr("Numbers")}, 1, aspects);
  rgShowAspAs->setToolTip(PrefsTr("How to show the aspects"));
  cbShowAspectMarkLine = GECheck("cbShowAspectMarkLine", "Mark lines", aspects);
  cbShowAspectMarkLine->setToolTip(PrefsTr("Aspects vertical markers"));
  cbxGEAspShow->setMinimumWidth(110);
  a->addWidget(cbxGEAspShow, 0, 0, 4, 1);
  a->addWidget(rgShowAspAs, 0, 1);
  a->addWidget(cbAspGlTransp, 1, 1);
  a->addWidget(cbShowAspectMarkLine, 2, 1);
  layout->addWidget(aspects, 0, 1);
  connect(cbxGEAspShow, &TCheckList::Toggled, this, &TPrefsForm::cbxGEAspShowClickCheck);
  // rgShowAspAsClick enables the aspect list for Glyphs or Numbers and disables it for None.
  connect(rgShowAspAs, &TRadioGroup::Clicked, this, &TPrefsForm::rgShowAspAsClick);

  // clbGEOtherGraphsClick rewrites this title to name the graph whose width and colour are being
  // edited.
  gbOtherGraphs = new QGroupBox(PrefsTr(" Other graphs visibility and attributes "), page);
  auto* o = new QGridLayout(gbOtherGraphs);
  clbGEOtherGraphs = new TCheckList(QStringLiteral("clbGEOtherGraphs"), gbOtherGraphs);
  spiOthLineWidth =
      NewSpin(QStringLiteral("spiOthLineWidth"), 1, 3, PrefsTr("Line width"), gbOtherGraphs);
  stOthLineColor = new TClickLabel(QStringLiteral("stOthLineColor"),
                                   PrefsTr("Click here to change color"), gbOtherGraphs);
  clbGEOtherGraphs->setMinimumWidth(130);
  stOthLineColor->setAlignment(Qt::AlignCenter);
  stOthLineColor->setWordWrap(true);
  stOthLineColor->setMaximumHeight(40);
  o->addWidget(clbGEOtherGraphs, 0, 0, 3, 1);
  o->addWidget(new QLabel(PrefsTr("Line width"), gbOtherGraphs), 0, 1);
  o->addWidget(spiOthLineWidth, 0, 2);
  o->addWidget(stOthLineColor, 1, 1, 1, 2);
  o->setRowStretch(2, 1);
  layout->addWidget(gbOtherGraphs, 1, 1);
  // Moving the current row loads that graph's width and colour. Ticking a row (Toggled) is handled
  // separately and enforces the declination and econograph rules.
  connect(clbGEOtherGraphs, &QListWidget::currentRowChanged, this,
          [this] { clbGEOtherGraphsClick(); });
  connect(clbGEOtherGraphs, &TCheckList::Toggled, this, &TPrefsForm::clbGEOtherGraphsClickCheck);
  connect(spiOthLineWidth, &QSpinBox::valueChanged, this, [this] { spiOthLineWidthChange(); });
  connect(stOthLineColor, &TClickLabel::Clicked, this, &TPrefsForm::stOthLineColorClick);

  // Eight quantities laid out in two columns; choosing declination affects the other graphs list
  // through rgDataTypeClick.
  rgDataType = new TRadioGroup(QStringLiteral("rgDataType"), PrefsTr(" Astro DataType "),
                               Names(GEQuantityNames, kDataTypeCount), 2, page);
  connect(rgDataType, &TRadioGroup::Clicked, this, &TPrefsForm::rgDataTypeClick);
  layout->addWidget(rgDataType, 2, 1);

  auto* right = new QVBoxLayout;
  cbGEHelioCentric = GECheck("cbGEHelioCentric", "Heliocentric", page);
  cbContraparallel = GECheck("cbContraparallel", "Contraparallel", page);
  cbMultipleMarkers = GECheck("cbMultipleMarkers", "Multiple Markers", page);
  cbLunations = GECheck("cbLunations", "Show Lunations", page);
  cbXGrid = GECheck("cbXGrid", "X grid", page);
  cbYGrid = GECheck("cbYGrid", "Y grid", page);
  for (QWidget* w :
       {cbGEHelioCentric, cbContraparallel, cbMultipleMarkers, cbLunations, cbXGrid, cbYGrid}) {
    right->addWidget(w);
  }
  // Filled with every ayanamsa name by FillGraphicEphemerisControls; the index is stored as
  // AyanTyp by StoreGEPages.
  cmbGEAyanList = new QComboBox(page);
  cmbGEAyanList->setObjectName(QStringLiteral("cmbGEAyanList"));
  cmbGEAyanList->setMaxVisibleItems(25);
  right->addWidget(new QLabel(PrefsTr("Ayanamsa"), page));
  right->addWidget(cmbGEAyanList);
  // The user's own zodiac has no epoch and offset to draw with: refused as the tool bar's
  // selector refuses it, the choice before it shown again.
  connect(cmbGEAyanList, &QComboBox::activated, this, [this](int index) {
    // Any other choice becomes the one to fall back on. For example, with 3 accepted, picking the
    // user's zodiac (index 1) brings up the warning and shows 3 again.
    if (index != kUserAyanamsa) {
      cmbGEAyanList->setProperty(kAcceptedAyanamsa, index);
      return;
    }
    MessageDlg(PrefsTr("This ayanamsa is not available\r\nin current version."), mtWarning, {mbOK});
    cmbGEAyanList->setCurrentIndex(cmbGEAyanList->property(kAcceptedAyanamsa).toInt());
  });
  rgCursCoordPrice = new TRadioGroup(QStringLiteral("rgCursCoordPrice"), PrefsTr(" Cursor shows "),
                                     {PrefsTr("Coordinates"), PrefsTr("Price value")}, 1, page);
  rgGEYAxisLabels = new TRadioGroup(QStringLiteral("rgGEYAxisLabels"), PrefsTr(" Y axis labels "),
                                    {PrefsTr("Degrees"), PrefsTr("Prices")}, 1, page);
  right->addWidget(rgCursCoordPrice);
  right->addWidget(rgGEYAxisLabels);
  cmbHarmDegree = new QComboBox(page);
  cmbHarmDegree->setObjectName(QStringLiteral("cmbHarmDegree"));
  cmbHarmDegree->setToolTip(PrefsTr("Select a harmonic"));
  right->addWidget(new QLabel(PrefsTr("Harmonic number"), page));
  right->addWidget(cmbHarmDegree);
  lbYLinesNum = new QLabel(page);
  lbYLinesNum->setObjectName(QStringLiteral("lbYLinesNum"));
  // Holds the Y line count for the current harmonic only; StoreGEPages writes it into
  // YLinesNum[HarmInd].
  spiYLinesNum = NewSpin(QStringLiteral("spiYLinesNum"), 1, 100, PrefsTr("Y axis lines"), page);
  right->addWidget(lbYLinesNum);
  right->addWidget(spiYLinesNum);
  right->addStretch(1);
  layout->addLayout(right, 0, 2, 3, 1);
  // activated fires only on a user choice, so the setCurrentIndex made while filling does not
  // reload the Y line count.
  connect(cmbHarmDegree, &QComboBox::activated, this, &TPrefsForm::cmbHarmDegreeClick);
  layout->setColumnStretch(1, 1);
}

// Builds the second graphic ephemeris page. Stars are in column 0, exotic bodies and Bayer rules
// in column 1, and the financial group in column 2. The star list stays empty until the stars are
// shown, and FillStarList loads it then.
void TPrefsForm::BuildGEph2Page(QWidget* page) {
  auto* layout = new QGridLayout(page);
  // Kept apart so FillStarList can set the title to the caption plus the star count without adding
  // one count onto another.
  starsCaption_ = PrefsTr(" Stars");
  gbStars = new QGroupBox(starsCaption_, page);
  gbStars->setObjectName(QStringLiteral("gbStars"));
  auto* s = new QGridLayout(gbStars);
  clbGEStars = new TCheckList(QStringLiteral("clbGEStars"), gbStars);
  btClearStars = new QPushButton(PrefsTr("Clear all"), gbStars);
  btClearStars->setObjectName(QStringLiteral("btClearStars"));
  // Ticking this the first time reads the star database and fills clbGEStars (cbGEShowStarsClick).
  cbGEShowStars = GECheck("cbGEShowStars", "Show stars", gbStars);
  rgStarNameOpt = new TRadioGroup(QStringLiteral("rgStarNameOpt"), PrefsTr("Name"),
                                  {PrefsTr("Common"), PrefsTr("System")}, 1, gbStars);
  s->addWidget(clbGEStars, 0, 0, 4, 1);
  s->addWidget(cbGEShowStars, 0, 1);
  s->addWidget(btClearStars, 1, 1);
  s->addWidget(rgStarNameOpt, 2, 1);
  layout->addWidget(gbStars, 0, 0, 2, 1);
  connect(btClearStars, &QPushButton::clicked, this, [this] { btClearStarsClick(); });
  connect(cbGEShowStars, &QCheckBox::clicked, this, [this] { cbGEShowStarsClick(); });

  auto* exotic = new QVBoxLayout;
  // Each checked body is tested against its ephemeris file by CheckExoticFiles and unticked with a
  // warning if the file is absent.
  cgExot = new TCheckGroup(QStringLiteral("cgExot"), PrefsTr(" Exotic celestial bodies"), page);
  cbShowExotic = GECheck("cbShowExotic", "Show exotic bodies", page);
  exotic->addWidget(cbShowExotic);
  exotic->addWidget(cgExot);
  cgBayerRules = new TCheckGroup(QStringLiteral("cgBayerRules"), PrefsTr(" Bayer rules "), page);
  exotic->addWidget(cgBayerRules);
  exotic->addStretch(1);
  layout->addLayout(exotic, 0, 1, 2, 1);
  connect(cgExot, &TCheckGroup::Clicked, this, [this] { cgExotClick(); });
  connect(cbShowExotic, &QCheckBox::clicked, this, [this] { cbShowExoticClick(); });

  auto* finance = new QGroupBox(PrefsTr(" Financial version settings  "), page);
  auto* f = new QGridLayout(finance);
  rgFinChartStyle =
      new TRadioGroup(QStringLiteral("rgFinChartStyle"), PrefsTr(" Price graph style "),
                      {PrefsTr("Line"), PrefsTr("Bars"), PrefsTr("Candles")}, 1, finance);
  // Candle width range 3..11; only odd widths are valid.
  spiCandleWidth = NewSpin(QStringLiteral("spiCandleWidth"), 3, 11,
                           PrefsTr("Candle width\r\n(must be odd number)"), finance);
  // An even width typed is refused with a word, never made odd under the caret; the arrows
  // step from odd to odd.
  static_cast<TSpinEdit*>(spiCandleWidth)->Rule = [](int width) {
    return width % 2 != 0 ? QString() : PrefsTr("The candle width must be an odd number.");
  };
  // A step of 2 keeps arrow presses on odd widths: 3, 5, 7, 9, 11.
  spiCandleWidth->setSingleStep(2);
  auto* ruler = new QGroupBox(PrefsTr(" Ruler "), finance);
  auto* r = new QVBoxLayout(ruler);
  cbRulerDays = GECheck("cbRulerDays", "Show days", ruler);
  cbRulerPrice = GECheck("cbRulerPrice", "Show price", ruler);
  cbRulerSpeed = GECheck("cbRulerSpeed", "Show speed", ruler);
  for (QWidget* w : {cbRulerDays, cbRulerPrice, cbRulerSpeed}) r->addWidget(w);
  rgRulerTimeUnit =
      new TRadioGroup(QStringLiteral("rgRulerTimeUnit"), PrefsTr(" Time unit used in ruler "),
                      {PrefsTr("Minutes"), PrefsTr("Hours"), PrefsTr("Days")}, 1, finance);
  auto* offset = new QGroupBox(PrefsTr(" Astro data offset "), finance);
  auto* d = new QGridLayout(offset);
  // Offset in days, 0..365; it is stored as Delay together with the cbGEDelayUse switch.
  spiGEDelay = NewSpin(QStringLiteral("spiGEDelay"), 0, 365, PrefsTr("Data offset, days"), offset);
  cbGEDelayUse = GECheck("cbGEDelayUse", "Use astro data offset", offset);
  d->addWidget(new QLabel(PrefsTr("Data offset, days"), offset), 0, 0);
  d->addWidget(spiGEDelay, 0, 1);
  d->addWidget(cbGEDelayUse, 1, 0, 1, 2);
  // The period is 0..255, so Index never clamps it when it is stored in the byte MANumPer.
  spiMANumPer = NewSpin(QStringLiteral("spiMANumPer"), 0, 255,
                        PrefsTr("Moving Average period (0=off)"), finance);
  f->addWidget(rgFinChartStyle, 0, 0);
  f->addWidget(new QLabel(PrefsTr("Candle width\r\n(must be odd number)"), finance), 1, 0);
  f->addWidget(spiCandleWidth, 1, 1);
  f->addWidget(ruler, 0, 1);
  f->addWidget(rgRulerTimeUnit, 2, 0);
  f->addWidget(offset, 2, 1);
  f->addWidget(new QLabel(PrefsTr("Moving Average period (0=off)"), finance), 3, 0);
  f->addWidget(spiMANumPer, 3, 1);
  layout->addWidget(finance, 0, 2);
  layout->setRowStretch(1, 1);
  // Typed even widths are raised to the next odd one by spiCandleWidthChange.
  connect(spiCandleWidth, &QSpinBox::valueChanged, this, [this] { spiCandleWidthChange(); });
  connect(spiGEDelay, &QSpinBox::valueChanged, this, [this] { spiCandleWidthChange(); });
}

// Loads Preferences.GraphicEphemeris into both pages. Order matters here: lists get their items
// before they are checked or selected, and the exotic checks are set before CheckExoticFiles tests
// their files. Values that other handlers react to are set under signal blockers.
void TPrefsForm::FillGraphicEphemerisControls() {
  const TGraphicEphemeris& g = Preferences.GraphicEphemeris;
  {
    // Blocked so that setting the stored value does not run the connected valueChanged handler.
    const QSignalBlocker block(spiGEDelay);
    spiGEDelay->setValue(g.Delay);
  }
  cbGEDelayUse->setChecked(g.DelayOn);
  cbGEHelioCentric->setChecked(g.Heliocentric);
  // The combo is cleared before it is refilled, so filling the controls again does not duplicate
  // the names.
  cmbGEAyanList->clear();
  cmbGEAyanList->addItems(Names(AyanamsaNames, kAyanamsaModeCount));
  cmbGEAyanList->setCurrentIndex(g.AyanTyp);
  // The fallback for a refused choice can never be the user's zodiac: stored AyanTyp 1 gives
  // fallback 0, while AyanTyp 4 gives 4.
  cmbGEAyanList->setProperty(kAcceptedAyanamsa, g.AyanTyp == kUserAyanamsa ? 0 : g.AyanTyp);

  clbGEOtherGraphs->SetItems(Names(GEGraphNames, kOtherGraphCount), g.OtherGraphs);
  {
    // Selecting row 0 is blocked and clbGEOtherGraphsClick is called directly below. The width,
    // colour and title then load exactly once, even when row 0 was already current and no signal
    // would fire.
    const QSignalBlocker block(clbGEOtherGraphs);
    clbGEOtherGraphs->setCurrentRow(0);
  }
  clbGEOtherGraphsClick();

  rgChartType->SetItems(Names(ChartKindShortNames, kChartKindCount), g.LastChartTypeSel);

  QStringList planets;
  // Both planet lists (graphic ephemeris and wheel) get the same texts, one per planet item, in
  // item order.
  for (int i = 0; i < kPlanetItemCount; ++i) planets << PlanetItemText(*ItemToPlanet(i), Lng);
  QFont listFont = font();
  // Outside English the lists keep the dialog's font.
  if (Lng == lngEnglish) SetFontPreset(listFont, fpSymbol, kGEPagesListFontSize, Preferences.Fonts);
  cbxGEPlanets->setFont(listFont);
  // No planet is checked here; the checks come from the chosen chart type's PlanetVis in
  // rgChartTypeClick.
  cbxGEPlanets->SetItems(planets, {});
  cbxWhPlanets->setFont(listFont);
  cbxWhPlanets->SetItems(planets, {});
  cgBayerRules->setFont(listFont);
  FillWheelPlanets();

  QStringList exotic;
  for (int i = 0; i < kExoticCount; ++i)
    exotic << QString::fromUtf8(std::string(ExoticBodyNames[i]));
  cgExot->SetItems(exotic, g.ExotChecked);
  // Unticks every checked body whose ephemeris file is missing, showing one warning per body.
  CheckExoticFiles();
  cbShowExotic->setChecked(g.ShowExotic);
  // The body list is usable only while exotic bodies are shown, the same rule cbShowExoticClick
  // applies.
  cgExot->setEnabled(g.ShowExotic);

  // With kBayerRuleCount = 3 this gives the real first rule followed by two "reserved" rows.
  QStringList rules = {QString::fromUtf8(std::string(PositionSpeedNotes.Name(0, Lng)))};
  for (int i = 1; i < kBayerRuleCount; ++i) rules << PrefsTr("reserved");
  cgBayerRules->SetItems(rules, g.BayerRules);

  cbShowAspectMarkLine->setChecked(g.ShowAspectMarkLine);
  cbLunations->setChecked(g.Lunations);
  cbXGrid->setChecked(g.XGrid);
  cbYGrid->setChecked(g.YGrid);

  const size_t harmonic = g.HarmInd;
  // YLinesNum can be shorter than the harmonic index: with HarmInd 5 and three stored counts, the
  // spin shows the default 10.
  spiYLinesNum->setValue(harmonic < g.YLinesNum.size() ? g.YLinesNum[harmonic] : kYLinesDefault);
  lbYLinesNum->setText(YLinesCaption(g.HarmInd));
  rgGEYAxisLabels->SetItemIndex(g.YAxisLabels);

  cmbHarmDegree->clear();
  for (int n = 1; n <= kHarmonicCount; ++n) cmbHarmDegree->addItem(HarmonicItemText(n));
  // Index HarmInd selects harmonic HarmInd + 1, since the items run from 1.
  cmbHarmDegree->setCurrentIndex(g.HarmInd);

  cbMultipleMarkers->setChecked(g.MultipleMarkers);
  rgCursCoordPrice->SetItemIndex(g.CursCoordPrice);
  cbxGEChartTypeOn->SetItems(Names(ChartKindShortNames, kChartKindCount), g.ChartTypeOn);
  rgDataType->SetItems(Names(GEQuantityNames, kDataTypeCount), g.DataType);
  // When the data type is declination, the declination graph row is greyed out. The item lookup
  // only makes sure that row exists.
  if (QListWidgetItem* decl = clbGEOtherGraphs->item(kDeclinationGraph)) {
    clbGEOtherGraphs->SetItemEnabled(kDeclinationGraph, g.DataType != kDeclinationType);
    (void)decl;
  }

  rgFinChartStyle->SetItemIndex(g.FinChartStyle);
  cbContraparallel->setChecked(g.Contraparallel);
  cbRulerDays->setChecked(g.RulerDays);
  cbRulerPrice->setChecked(g.RulerPrice);
  cbRulerSpeed->setChecked(g.RulerSpeed);
  rgRulerTimeUnit->SetItemIndex(g.RulerTimeUnit);
  spiMANumPer->setValue(g.MANumPer);
  {
    // Blocked so the stored width is shown without running spiCandleWidthChange. The width comes
    // from the active colour set (Palette), not from GraphicEphemeris.
    const QSignalBlocker block(spiCandleWidth);
    spiCandleWidth->setValue(ColorSets.at(Palette).CandleWidth);
  }
}

// Shows the aspect settings: which aspects are on, how they are drawn, and transparency. It also
// sets the star name option; the aspect list is enabled only when "Show as" is not None.
void TPrefsForm::FillGEAspectControls() {
  const TGraphicEphemeris& g = Preferences.GraphicEphemeris;
  cbxGEAspShow->SetChecks(g.AON);
  rgShowAspAs->SetItemIndex(g.ShowAspAs);
  cbxGEAspShow->setEnabled(g.ShowAspAs > 0);
  cbAspGlTransp->setChecked(g.AspGlTransp);
  rgStarNameOpt->SetItemIndex(g.StarNameOpt);
}

// The chart kind whose attributes the planet list, width spin and colour label show and edit;
// every per-chart-type handler goes through this.
int TPrefsForm::ChartTypeShown() const {
  return rgChartType->ItemIndex();
}

// Shows a colour against the background of the colour set picked by the graphic ephemeris palette
// index, so the swatch looks as it will on the chart.
void TPrefsForm::ShowLineColor(QLabel& field, TColor color) {
  const int palette = Preferences.GraphicEphemeris.ColorPaletteIndex;
  ShowColors(field, color, ColorSets.at(static_cast<size_t>(palette)).Background);
}

// Shows the selected chart kind's attributes and remembers it as LastChartTypeSel. Planet checks
// come from PlanetVis, and each row's enabled state comes from GEPlanetEnabled for the
// heliocentric setting. It does nothing before ready_, or when the index is out of range.
void TPrefsForm::rgChartTypeClick() {
  if (!ready_) return;
  const int type = ChartTypeShown();
  const TChartTypeAttributes* attributes = GEChartType(type);
  if (!attributes) return;
  Preferences.GraphicEphemeris.LastChartTypeSel = static_cast<uint8_t>(type);
  const bool helio = cbGEHelioCentric->isChecked();
  for (int i = 0; i < cbxGEPlanets->count(); ++i) {
    // A list row with no planet falls back to the Sun's slot.
    const int object = ItemToPlanet(i).value_or(obSun);
    cbxGEPlanets->SetChecked(i, attributes->PlanetVis.at(static_cast<size_t>(object)));
    cbxGEPlanets->SetItemEnabled(i, GEPlanetEnabled(helio, object));
  }
  ShowLineColor(*stAstLineColor,
                attributes->LineColorFor(Preferences.GraphicEphemeris.ColorPaletteIndex));
  // Blocked so that showing the stored width does not write it back and mark the colour sets
  // changed.
  const QSignalBlocker block(spiAstLineWidth);
  spiAstLineWidth->setValue(attributes->LineWidth);
}

// Stores one planet check for the shown chart type, setting both PlanetVis and PlanetOn to the
// same value. Rows with no planet, or an invalid chart type, are ignored.
void TPrefsForm::cbxGEPlanetsClickCheck(int row) {
  TChartTypeAttributes* attributes = GEChartType(ChartTypeShown());
  const std::optional<int> object = PlanetOfItem(row);
  if (!attributes || !object) return;
  const bool on = cbxGEPlanets->IsChecked(row);
  attributes->PlanetVis.at(static_cast<size_t>(*object)) = on;
  attributes->PlanetOn.at(static_cast<size_t>(*object)) = on;
}

void TPrefsForm::spiAstLineWidthChange() {
  TChartTypeAttributes* attributes = GEChartType(ChartTypeShown());
  if (!attributes) return;
  // The spin's 1..3 range fits the byte LineWidth; ColorSetsChanged records that chart type
  // attributes were edited.
  attributes->LineWidth = static_cast<uint8_t>(spiAstLineWidth->value());
  ColorSetsChanged = true;
}

void TPrefsForm::stAstLineColorClick() {
  TChartTypeAttributes* attributes = GEChartType(ChartTypeShown());
  if (!attributes) return;
  // Each chart type keeps one line colour per palette slot; the slot is taken from the graphic
  // ephemeris palette index.
  TColor& color =
      attributes->LineColor.at(LinePalette(Preferences.GraphicEphemeris.ColorPaletteIndex));
  // If no colour comes back from the dialog, the colour and the flag stay as they were.
  if (const std::optional<TColor> chosen = PickColor(color, this)) {
    ColorSetsChanged = true;
    color = *chosen;
    ShowLineColor(*stAstLineColor, color);
  }
}

// Clears PlanetVis for every planet of the shown chart type; PlanetOn is left as it is. The list
// is then redrawn from PlanetVis by rgChartTypeClick.
void TPrefsForm::btGEClearAllClick() {
  TChartTypeAttributes* attributes = GEChartType(ChartTypeShown());
  if (!attributes) return;
  for (int i = 0; i < cbxGEPlanets->count(); ++i) {
    attributes->PlanetVis.at(static_cast<size_t>(ItemToPlanet(i).value_or(obSun))) = false;
  }
  rgChartTypeClick();
}

// The econograph rule is checked first. If the transit row is unticked while Econograph is on, a
// message is shown and the row is ticked again, so the value stored below for that row is true.
// The toggled row then becomes the shown chart type.
void TPrefsForm::cbxGEChartTypeOnClickCheck(int row) {
  TBoolA& on = Preferences.GraphicEphemeris.ChartTypeOn;
  if (clbGEOtherGraphs->IsChecked(kEconographGraph) && !cbxGEChartTypeOn->IsChecked(ckTransit)) {
    MessageDlg(PrefsTr("You cannot uncheck a «%1» box because %2\r\nthat uses "
                       "transit planets positions is selected.")
                   .arg(cbxGEChartTypeOn->item(ckTransit)->text(),
                        clbGEOtherGraphs->item(kEconographGraph)->text()),
               mtInformation, {mbOK});
    cbxGEChartTypeOn->SetChecked(ckTransit, true);
  }
  if (row < 0 || row >= kChartKindCount) return;
  // An older, shorter ChartTypeOn vector is first padded with false up to one entry per chart
  // kind.
  if (on.size() < kChartKindCount) on.resize(kChartKindCount, false);
  on[static_cast<size_t>(row)] = cbxGEChartTypeOn->IsChecked(row);
  rgChartType->SetItemIndex(row);
  rgChartTypeClick();
}

// Copies one aspect check into AON while the form is active. Rows past the end of AON are ignored,
// never added.
void TPrefsForm::cbxGEAspShowClickCheck(int row) {
  if (!active_) return;
  TBoolA& aon = Preferences.GraphicEphemeris.AON;
  if (row >= 0 && static_cast<size_t>(row) < aon.size()) {
    aon[static_cast<size_t>(row)] = cbxGEAspShow->IsChecked(row);
  }
}

void TPrefsForm::rgShowAspAsClick(int index) {
  if (!ready_) return;
  TGraphicEphemeris& g = Preferences.GraphicEphemeris;
  // Re-choosing the current option changes nothing. Otherwise None (0) disables the aspect list,
  // and Glyphs (1) or Numbers (2) enables it.
  if (index == g.ShowAspAs) return;
  g.ShowAspAs = Index(index);
  cbxGEAspShow->setEnabled(index > 0);
}

// Shows the width and palette colour of the current other graph and puts its name in the group
// title. No row, or a row past kOtherGraphCount, shows nothing.
void TPrefsForm::clbGEOtherGraphsClick() {
  const int graph = clbGEOtherGraphs->currentRow();
  if (graph < 0 || graph >= kOtherGraphCount) return;
  const TGraphicEphemeris& g = Preferences.GraphicEphemeris;
  const TOtherGraphStyle& style = g.OtherGraphStyles.at(static_cast<size_t>(graph));
  {
    // Blocked so the shown width is not written back by spiOthLineWidthChange.
    const QSignalBlocker block(spiOthLineWidth);
    spiOthLineWidth->setValue(style.LineWidth);
  }
  ShowLineColor(*stOthLineColor, style.LineColorFor(g.ColorPaletteIndex));
  gbOtherGraphs->setTitle(PrefsTr(" Other graphs attributes (") +
                          QString::fromUtf8(std::string(GEGraphNames.Name(graph, Lng))) +
                          QStringLiteral(") "));
}

// Enforces two rules when a row is ticked. Declination cannot also be the data type, so the data
// type moves to longitude. Econograph needs transit lines, so the transit row is ticked and also
// stored in ChartTypeOn.
void TPrefsForm::clbGEOtherGraphsClickCheck(int row) {
  if (row == kDeclinationGraph && clbGEOtherGraphs->IsChecked(row) &&
      rgDataType->ItemIndex() == kDeclinationType) {
    MessageDlg(
        PrefsTr("Declination cannot be selected in both\r\nAstro Data Types and Other Graphs "
                "controls.\r\nAstro Data Types switched to Longitude."),
        mtInformation, {mbOK});
    rgDataType->SetItemIndex(kLongitudeType);
  }
  if (row == kEconographGraph && clbGEOtherGraphs->IsChecked(row) &&
      !cbxGEChartTypeOn->IsChecked(ckTransit)) {
    MessageDlg(PrefsTr("%1 uses transit planets positions.\r\n«%2» will be checked in the «%3» "
                       "list.")
                   .arg(clbGEOtherGraphs->item(row)->text(),
                        cbxGEChartTypeOn->item(ckTransit)->text(), PrefsTr("Show lines for")),
               mtInformation, {mbOK});
    cbxGEChartTypeOn->SetChecked(ckTransit, true);
    // The box is ticked for the drawing's sake: the setting follows it.
    TBoolA& on = Preferences.GraphicEphemeris.ChartTypeOn;
    if (on.size() < kChartKindCount) on.resize(kChartKindCount, false);
    on[ckTransit] = true;
  }
}

// Stores the width for the current other graph; the row is range checked the same way as in
// clbGEOtherGraphsClick.
void TPrefsForm::spiOthLineWidthChange() {
  const int graph = clbGEOtherGraphs->currentRow();
  if (graph < 0 || graph >= kOtherGraphCount) return;
  Preferences.GraphicEphemeris.OtherGraphStyles.at(static_cast<size_t>(graph)).LineWidth =
      static_cast<uint8_t>(spiOthLineWidth->value());
  ColorSetsChanged = true;
}

// Edits the current other graph's colour in the palette slot of the graphic ephemeris palette
// index; nothing changes if no colour comes back.
void TPrefsForm::stOthLineColorClick() {
  const int graph = clbGEOtherGraphs->currentRow();
  if (graph < 0 || graph >= kOtherGraphCount) return;
  TGraphicEphemeris& g = Preferences.GraphicEphemeris;
  TColor& color = g.OtherGraphStyles.at(static_cast<size_t>(graph))
                      .LineColor.at(LinePalette(g.ColorPaletteIndex));
  if (const std::optional<TColor> chosen = PickColor(color, this)) {
    ColorSetsChanged = true;
    color = *chosen;
    ShowLineColor(*stOthLineColor, color);
  }
}

// While the form is active, choosing declination greys out and unticks the declination graph. Any
// other choice enables that row again but leaves it unticked.
void TPrefsForm::rgDataTypeClick(int index) {
  if (!active_) return;
  clbGEOtherGraphs->SetItemEnabled(kDeclinationGraph, index != kDeclinationType);
  if (index == kDeclinationType) clbGEOtherGraphs->SetChecked(kDeclinationGraph, false);
}

// Switches the harmonic being edited and shows its stored Y line count, or 10 if it has none. A
// negative index, meaning no item, is ignored.
void TPrefsForm::cmbHarmDegreeClick(int index) {
  if (index < 0) return;
  TGraphicEphemeris& g = Preferences.GraphicEphemeris;
  g.HarmInd = Index(index);
  const size_t k = g.HarmInd;
  spiYLinesNum->setValue(k < g.YLinesNum.size() ? g.YLinesNum[k] : kYLinesDefault);
  lbYLinesNum->setText(YLinesCaption(g.HarmInd));
}

// Fills the star list only once: a list that already has rows is left alone. Each row is checked
// from the star's Shown flag. The title gets the count, so " Stars" with 1200 stars becomes "
// Stars (1200)".
void TPrefsForm::FillStarList() {
  if (clbGEStars->count() > 0) return;
  QStringList items;
  TBoolA shown;
  for (const TStar& star : Stars) {
    items << StarItemText(star);
    shown.push_back(star.Shown != 0);
  }
  clbGEStars->SetItems(items, shown);
  gbStars->setTitle(starsCaption_ + QStringLiteral(" (%1)").arg(Stars.size()));
  clbGEStars->setEnabled(cbGEShowStars->isChecked());
}

// Loads the stars on first need: only when the list is empty and the box has just been ticked. A
// read error is reported, but the list is still filled from whatever Stars holds. The list is
// enabled to match the box.
void TPrefsForm::cbGEShowStarsClick() {
  if (!ready_) return;
  if (clbGEStars->count() == 0 && cbGEShowStars->isChecked()) {
    std::string err;
    // Stars are read with the StarsMagn limit from the preferences.
    ReadStars(SysDir + std::string(kStarsDbName), Stars, err,
              Preferences.GraphicEphemeris.StarsMagn);
    if (!err.empty()) MessageDlg(QString::fromStdString(err), mtError, {mbOK});
    FillStarList();
  }
  clbGEStars->setEnabled(cbGEShowStars->isChecked());
}

// Unticks every row and also clears Shown on the loaded stars, so the list and Stars agree.
void TPrefsForm::btClearStarsClick() {
  clbGEStars->SetAll(false);
  for (TStar& star : Stars) star.Shown = 0;
}

void TPrefsForm::cbShowExoticClick() {
  cgExot->setEnabled(cbShowExotic->isChecked());
}

// Unticks every checked exotic body whose ephemeris file ExoticFileFound cannot find, warning once
// per body. The path in the message uses the library ephemeris folder, or EphDir when that is
// empty.
void TPrefsForm::CheckExoticFiles() {
  std::string folder = LibraryEphemerisFolder();
  if (folder.empty()) folder = EphDir;
  // Stops at whichever is shorter, the group or the exotic tables, so no index goes past either.
  for (int i = 0; i < cgExot->Count() && i < kExoticCount; ++i) {
    if (!cgExot->IsChecked(i) || ExoticFileFound(ExoticNumbers[i])) continue;
    cgExot->SetChecked(i, false);
    MessageDlg(PrefsTr("«%1» cannot be selected because ephemeris file\r\n%2 does not exists")
                   .arg(QString::fromUtf8(std::string(ExoticBodyNames[i])),
                        QString::fromStdString(folder + ExoticFileName(ExoticNumbers[i]))),
               mtWarning, {mbOK});
  }
}

void TPrefsForm::cgExotClick() {
  // Before ready_ the file check is skipped; FillGraphicEphemerisControls runs it itself after
  // setting the checks.
  if (ready_) CheckExoticFiles();
}

// Raises an even width to the next odd one, for example 4 to 5 or 10 to 11. The second
// valueChanged this causes sees an odd width and stops.
void TPrefsForm::spiCandleWidthChange() {
  const int width = spiCandleWidth->value();
  if (width % 2 == 0) spiCandleWidth->setValue(width + 1);
}

// Copies the controls of both pages back into Preferences.GraphicEphemeris. Radio indexes are
// clamped into bytes by Index.
void TPrefsForm::StoreGEPages() {
  TGraphicEphemeris& g = Preferences.GraphicEphemeris;
  g.AspGlTransp = cbAspGlTransp->isChecked();
  g.ShowAspectMarkLine = cbShowAspectMarkLine->isChecked();
  g.DataType = Index(rgDataType->ItemIndex());
  g.OtherGraphs = clbGEOtherGraphs->Checks();
  g.Heliocentric = cbGEHelioCentric->isChecked();
  g.Contraparallel = cbContraparallel->isChecked();
  g.MultipleMarkers = cbMultipleMarkers->isChecked();
  g.Lunations = cbLunations->isChecked();
  g.XGrid = cbXGrid->isChecked();
  g.YGrid = cbYGrid->isChecked();
  // An empty combo (index -1) is stored as 0.
  g.AyanTyp = std::max(0, cmbGEAyanList->currentIndex());
  g.CursCoordPrice = Index(rgCursCoordPrice->ItemIndex());
  g.YAxisLabels = Index(rgGEYAxisLabels->ItemIndex());
  // YLinesNum grows to reach the current harmonic, padded with 10. For example, HarmInd 7 with
  // three entries grows the vector to eight before index 7 is written.
  if (g.YLinesNum.size() <= g.HarmInd) g.YLinesNum.resize(g.HarmInd + 1u, kYLinesDefault);
  g.YLinesNum[g.HarmInd] = spiYLinesNum->value();
  g.StarNameOpt = Index(rgStarNameOpt->ItemIndex());
  g.ExotChecked = cgExot->Checks();
  g.ShowExotic = cbShowExotic->isChecked();
  g.FinChartStyle = Index(rgFinChartStyle->ItemIndex());
  g.BayerRules = cgBayerRules->Checks();
  g.Delay = spiGEDelay->value();
  g.DelayOn = cbGEDelayUse->isChecked();
}

// Copies the star checks back into Stars, then stores the show-stars, ruler and moving-average
// settings.
void TPrefsForm::StoreGEStarsAndRest() {
  // While the star list has never been filled, n is 0 and no star's Shown flag is touched.
  const size_t n = std::min(Stars.size(), static_cast<size_t>(clbGEStars->count()));
  for (size_t i = 0; i < n; ++i) Stars[i].Shown = clbGEStars->IsChecked(static_cast<int>(i));
  TGraphicEphemeris& g = Preferences.GraphicEphemeris;
  g.ShowStars = cbGEShowStars->isChecked();
  g.RulerDays = cbRulerDays->isChecked();
  g.RulerPrice = cbRulerPrice->isChecked();
  g.RulerSpeed = cbRulerSpeed->isChecked();
  g.RulerTimeUnit = Index(rgRulerTimeUnit->ItemIndex());
  g.MANumPer = Index(spiMANumPer->value());
}

}  // namespace kes

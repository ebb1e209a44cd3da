// The Wheel page of the Preferences dialog, and the aspect lists that the Wheel, G.Eph 1 and
// Orbs pages share.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/preferences/pref_widgets.h"

#include "app/preferences/prefs_form.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/ui/message_dlg.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

constexpr int kGEListFontSize = 9;
constexpr int kPrintOptionCount = 3;  // wheel, position table, aspects table

QCheckBox* WheelCheck(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(PrefsTr(caption), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

QComboBox* NewCombo(const char* name, const QStringList& items, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->addItems(items);
  return combo;
}

TObjectArray<bool>& WheelNatalVisible() {
  return ChartTypeAttributes.at(0).at(ckNatal).PlanetVis;
}

}  // namespace

int TPrefsForm::PlanetItem(int object) {
  for (int i = 0; i < kPlanetItemCount; ++i) {
    if (ItemToPlanet(i) == object) return i;
  }
  return -1;
}

std::optional<int> TPrefsForm::PlanetOfItem(int item) {
  if (item < 0) {
    // No item: the object of the first planet, as the list has always answered.
    MessageDlg(QStringLiteral("ItemToPlanet() error: i< 0"), mtError, {mbOK});
    return obSun;
  }
  return ItemToPlanet(item);
}

void TPrefsForm::BuildWheelPage(QWidget* page) {
  auto* layout = new QGridLayout(page);

  auto* details = new QGroupBox(PrefsTr(" Chart details "), page);
  auto* d = new QVBoxLayout(details);
  cbAspInWheel = WheelCheck("cbAspInWheel", "Aspect glyphs", details);
  cbPlanInWheel = WheelCheck("cbPlanInWheel", "Planetary positions", details);
  cbCuspInWheel = WheelCheck("cbCuspInWheel", "House cuspids", details);
  for (QWidget* w : {cbAspInWheel, cbPlanInWheel, cbCuspInWheel}) d->addWidget(w);
  rgHouseNumStyle =
      new TRadioGroup(QStringLiteral("rgHouseNumStyle"), PrefsTr(" House numbers "),
                      {PrefsTr("Arabic (1, 2..12)"), PrefsTr("Roman (I, II..XII)")}, 1, details);
  d->addWidget(rgHouseNumStyle);
  rgBiAspInd = new TRadioGroup(
      QStringLiteral("rgBiAspInd"), PrefsTr(" Bi-wheel chart aspects "),
      {PrefsTr("First chart"), PrefsTr("Second chart"), PrefsTr("Between charts")}, 1, page);
  rgWhichRotate =
      new TRadioGroup(QStringLiteral("rgWhichRotate"), PrefsTr(" Which chart to rotate? "),
                      {PrefsTr("1st  chart (outer)"), PrefsTr("2nd chart (inner)")}, 1, page);
  rgWhichRotate->setToolTip(PrefsTr("For bi-wheels only"));
  cbFCHOnly = WheelCheck("cbFCHOnly", "First chart houses only", page);
  cbShowPrenatEcl = WheelCheck("cbShowPrenatEcl", "Prenatal eclipses", page);
  cbShowPrenatEcl->setToolTip(PrefsTr("Show solar prenatal eclipse"));
  cmbAspInspFontSize =
      NewCombo("cmbAspInspFontSize", {PrefsTr("Small"), PrefsTr("Normal"), PrefsTr("Large")}, page);
  cbWheelMonochrome = WheelCheck("cbWheelMonochrome", "Monochrome wheel", page);
  cbCeilPlanPos = WheelCheck("cbCeilPlanPos", "Ceiling position value", page);
  spiAngleShift =
      NewSpin(QStringLiteral("spiAngleShift"), 0, 10, PrefsTr("Angle between glyphs"), page);
  spiAngleShift->setToolTip(PrefsTr("Glyphs auto-shift"));

  auto* left = new QVBoxLayout;
  left->addWidget(details);
  left->addWidget(rgBiAspInd);
  left->addWidget(rgWhichRotate);
  left->addWidget(cbFCHOnly);
  left->addWidget(cbShowPrenatEcl);
  left->addWidget(cbWheelMonochrome);
  left->addWidget(cbCeilPlanPos);
  // Each label above its control: the column is no wider than its check boxes, so that the
  // page fits a 1024 pixels wide screen.
  auto* inspector = new QGridLayout;
  inspector->addWidget(new QLabel(PrefsTr("Aspect inspector font size"), page), 0, 0, 1, 2);
  inspector->addWidget(cmbAspInspFontSize, 1, 0);
  inspector->addWidget(new QLabel(PrefsTr("Angle between glyphs"), page), 2, 0, 1, 2);
  inspector->addWidget(spiAngleShift, 3, 0);
  inspector->setColumnStretch(1, 1);
  left->addLayout(inspector);
  left->addStretch(1);
  layout->addLayout(left, 0, 0);

  auto* text = new QGroupBox(PrefsTr(" Chart text window "), page);
  auto* t = new QVBoxLayout(text);
  cbWheelTablesShowSeconds = WheelCheck("cbWheelTablesShowSeconds", "Show longitude seconds", text);
  t->addWidget(cbWheelTablesShowSeconds);
  rgPlanetsShowGroup =
      new TRadioGroup(QStringLiteral("rgPlanetsShowGroup"), PrefsTr(" Show planets "),
                      {PrefsTr("All"), PrefsTr("Visible in a wheel")}, 1, text);
  t->addWidget(rgPlanetsShowGroup);
  cmbWheelWPFontSize = NewCombo("cmbWheelWPFontSize",
                                {PrefsTr("Smallest"), PrefsTr("Small"), PrefsTr("Normal"),
                                 PrefsTr("Large"), PrefsTr("Largest"), QString(), QString()},
                                text);
  auto* size = new QHBoxLayout;
  size->addWidget(new QLabel(PrefsTr("Tables font size"), text));
  size->addWidget(cmbWheelWPFontSize);
  t->addLayout(size);
  rgWPLayout = new TRadioGroup(QStringLiteral("rgWPLayout"), PrefsTr(" Text documents layout "),
                               {PrefsTr("Simple"), PrefsTr("WYSIWYG")}, 1, text);
  t->addWidget(rgWPLayout);
  auto* printing = new QGroupBox(PrefsTr(" Printing options "), page);
  auto* pr = new QVBoxLayout(printing);
  clbWheelPrintOptions = new TCheckList(QStringLiteral("clbWheelPrintOptions"), printing);
  clbWheelPrintOptions->SetItems(
      {PrefsTr("Wheel"), PrefsTr("Position table"), PrefsTr("Aspects table")}, {});
  clbWheelPrintOptions->setMaximumHeight(70);
  pr->addWidget(clbWheelPrintOptions);
  auto* middle = new QVBoxLayout;
  middle->addWidget(text);
  middle->addWidget(printing);
  middle->addStretch(1);
  layout->addLayout(middle, 0, 1);

  auto* aspects = new QGroupBox(PrefsTr(" Aspects "), page);
  auto* a = new QGridLayout(aspects);
  cbxWheelAspShow = new TCheckList(QStringLiteral("cbxWheelAspShow"), aspects);
  rgQuickWheelAspSet = new TRadioGroup(
      QStringLiteral("rgQuickWheelAspSet"), PrefsTr(" Quick set "),
      {PrefsTr("Clear all"), PrefsTr("Ptolemaic"), PrefsTr("Check all")}, 1, aspects);
  rgAspAppSep = new TRadioGroup(
      QStringLiteral("rgAspAppSep"), PrefsTr(" Appl/Separ "),
      {PrefsTr("Appl.+ Separ."), PrefsTr("Applying"), PrefsTr("Separating")}, 1, aspects);
  cbxWheelAspShow->setMinimumWidth(120);
  // The quick sets under the list, not beside it: the page fits a 1024 pixels wide screen.
  a->addWidget(cbxWheelAspShow, 0, 0);
  a->addWidget(rgQuickWheelAspSet, 1, 0);
  a->addWidget(rgAspAppSep, 2, 0);
  a->setRowStretch(0, 1);
  layout->addWidget(aspects, 0, 2);
  connect(cbxWheelAspShow, &TCheckList::Toggled, this, &TPrefsForm::cbxWheelAspShowClickCheck);
  connect(rgQuickWheelAspSet, &TRadioGroup::Clicked, this, &TPrefsForm::rgQuickWheelAspSetClick);

  auto* planets = new QGroupBox(PrefsTr(" Visible planets "), page);
  auto* pl = new QVBoxLayout(planets);
  cbxWhPlanets = new TCheckList(QStringLiteral("cbxWhPlanets"), planets);
  rgWhPlanSetIndex =
      new TRadioGroup(QStringLiteral("rgWhPlanSetIndex"), QString(),
                      {PrefsTr("Clear all"), PrefsTr("Sun-Saturn"), PrefsTr("+ Uranus-Pluto"),
                       PrefsTr("+ Nodes"), PrefsTr("+ Lilith"), PrefsTr("+ Asteroids")},
                      2, planets);
  pl->addWidget(cbxWhPlanets, 1);
  pl->addWidget(rgWhPlanSetIndex);
  layout->addWidget(planets, 0, 3);
  connect(cbxWhPlanets, &TCheckList::Toggled, this, &TPrefsForm::cbxWhPlanetsClickCheck);
  connect(rgWhPlanSetIndex, &TRadioGroup::Clicked, this, &TPrefsForm::rgWhPlanSetIndexClick);
  layout->setColumnStretch(3, 1);
}

void TPrefsForm::FillWheelPage() {
  const TPreferences& p = Preferences;
  cbAspInWheel->setChecked(p.AspInWheel);
  cbPlanInWheel->setChecked(p.PlanInWheel);
  cbCuspInWheel->setChecked(p.CuspInWheel);
  rgHouseNumStyle->SetItemIndex(p.HouseNumStyle);
  rgBiAspInd->SetItemIndex(BiAspInd);
  rgWhichRotate->SetItemIndex(p.WhichRotate);
  cbFCHOnly->setChecked(FCHOnly);
  cbShowPrenatEcl->setChecked(ShowPrenatEcl);
  cmbAspInspFontSize->setCurrentIndex(p.AspInspFontSize);
  cbWheelMonochrome->setChecked(WheelMonochrome);
  cbWheelTablesShowSeconds->setChecked(p.WheelTablesShowSeconds);
  rgPlanetsShowGroup->SetItemIndex(p.PlanetsShowGroup);
  cmbWheelWPFontSize->setCurrentIndex(p.WheelTablesFontSize);
  rgWPLayout->SetItemIndex(p.WPLayout);
  rgWhPlanSetIndex->SetItemIndex(-1);
  spiAngleShift->setValue(p.AngleShift);
  cbCeilPlanPos->setChecked(p.CeilPlanPos);
  for (int i = 0; i < kPrintOptionCount; ++i) {
    clbWheelPrintOptions->SetChecked(i, (WheelPrintOptions >> i & 1u) != 0);
  }
}

void TPrefsForm::FillWheelPlanets() {
  const int centre = Preferences.DefaultObjCenter;
  const TObjectArray<bool>& visible = WheelNatalVisible();
  for (int i = 0; i < cbxWhPlanets->count(); ++i) {
    const int object = ItemToPlanet(i).value_or(obSun);
    cbxWhPlanets->SetChecked(i, visible.at(static_cast<size_t>(object)));
    cbxWhPlanets->SetItemEnabled(i, WheelPlanetEnabled(centre, object));
  }
}

void TPrefsForm::cbxWhPlanetsClickCheck(int row) {
  const std::optional<int> object = PlanetOfItem(row);
  if (!object) return;
  WheelNatalVisible().at(static_cast<size_t>(*object)) = cbxWhPlanets->IsChecked(row);
}

void TPrefsForm::rgWhPlanSetIndexClick(int set) {
  TObjectArray<bool>& visible = WheelNatalVisible();
  for (int i = 0; i < cbxWhPlanets->count(); ++i) {
    const int object = ItemToPlanet(i).value_or(obSun);
    const bool on = InWheelPlanetSet(set, object);
    cbxWhPlanets->SetChecked(i, on);
    visible.at(static_cast<size_t>(object)) = on;
  }
}

void TPrefsForm::cbxWheelAspShowClickCheck(int row) {
  if (row >= 0 && static_cast<size_t>(row) < AspOn.size()) {
    AspOn[static_cast<size_t>(row)] = cbxWheelAspShow->IsChecked(row);
  }
}

void TPrefsForm::rgQuickWheelAspSetClick(int set) {
  if (AspOn.size() < kAspectCount) AspOn.resize(kAspectCount, false);
  for (int kind = 0; kind < kAspectCount; ++kind) {
    const bool on = InWheelAspectSet(set, kind);
    cbxWheelAspShow->SetChecked(kind, on);
    AspOn[static_cast<size_t>(kind)] = on;
  }
}

void TPrefsForm::StoreWheelPage() {
  TPreferences& p = Preferences;
  p.WhichRotate = static_cast<uint8_t>(std::max(0, rgWhichRotate->ItemIndex()));
  p.AspInspFontSize = std::max(0, cmbAspInspFontSize->currentIndex());
  WheelMonochrome = cbWheelMonochrome->isChecked();
  uint16_t options = 0;
  for (int i = 0; i < kPrintOptionCount; ++i) {
    if (clbWheelPrintOptions->IsChecked(i)) options = static_cast<uint16_t>(options | (1u << i));
  }
  WheelPrintOptions = options;
  FCHOnly = cbFCHOnly->isChecked();
  BiAspInd = static_cast<uint8_t>(std::max(0, rgBiAspInd->ItemIndex()));
  p.WPLayout = static_cast<uint8_t>(std::max(0, rgWPLayout->ItemIndex()));
  p.AngleShift = static_cast<uint8_t>(spiAngleShift->value());
  HideChartLegend = cbHideChartLegend->isChecked();
  // Stored as ticked: anonymous mode hides the positions while it is on (the wheel's
  // settings), and unticking it brings them back.
  p.PlanInWheel = cbPlanInWheel->isChecked();
  p.AspInWheel = cbAspInWheel->isChecked();
  p.CeilPlanPos = cbCeilPlanPos->isChecked();
  p.CuspInWheel = cbCuspInWheel->isChecked();
  p.HouseNumStyle = static_cast<uint16_t>(std::max(0, rgHouseNumStyle->ItemIndex()));
  p.PlanetsShowGroup = static_cast<uint16_t>(std::max(0, rgPlanetsShowGroup->ItemIndex()));
  p.WheelTablesFontSize = std::max(0, cmbWheelWPFontSize->currentIndex());
  p.WheelTablesShowSeconds = cbWheelTablesShowSeconds->isChecked();
}

void TPrefsForm::FillAspectLists() {
  QStringList items;
  for (int kind = 0; kind < kAspectCount; ++kind) items << AspectItemText(kind);
  QFont symbol = font();
  SetFontPreset(symbol, fpSymbol, 0, Preferences.Fonts);
  QFont small = symbol;
  SetFontPreset(small, fpSymbol, kGEListFontSize, Preferences.Fonts);
  cbxGEAspShow->setFont(small);
  cbxGEAspShow->SetItems(items, {});
  cbxWheelAspShow->setFont(symbol);
  cbxWheelAspShow->SetItems(items, AspOn);
  rgAspSelected->SetItems(items, 0);
  // The glyphs in the symbol font, the group's title in the form's: the symbol font has no
  // Cyrillic.
  for (int i = 0; i < rgAspSelected->Count(); ++i) rgAspSelected->Button(i)->setFont(symbol);
  rgAspAppSep->SetItemIndex(0);
  lbEditOrb->setText(PrefsTr("for ") +
                     QString::fromUtf8(std::string(AspectNames.Name(0, Lng))).toUpper());
  neDefaultOrb->setText(QString::fromStdString(FormatDot("%5.2f", DefaultOrb)).trimmed());
  OrbsToGrid(osApplying, 0);
}

}  // namespace kes

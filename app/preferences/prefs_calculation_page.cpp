// The Calculation page of the Preferences dialog: centre object, ayanamsa, house system,
// Moon nodes, the element weights and the default place with its city search.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/preferences/pref_widgets.h"
#include "app/preferences/prefs_form.h"
#include "core/model/chart/objects.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/ephemeris_names.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/element_weights.h"
#include "core/model/state/folders.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "core/store/program_folders.h"
#include "core/ui/fill_combo.h"
#include "core/ui/message_dlg.h"
#include "core/ui/spin_edit.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

// The objects whose weights the page edits, in the order of its edits.
constexpr std::array<int, 12> kWeightObjects = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, obAsc, obMC};
// cmbHouseSysClick compares the house-system combo's index with this value, so it holds only while
// HouseSystemNames lists that system at index 13.
constexpr int kHouseSysNatural = 13;  // "Natural (0° Aries)": any centre
// Cut uses this to cap each place name that is stored, so a longer name keeps only its first 255
// characters.
constexpr int kPlaceNameMax = 255;    // characters

// Builds the items for entries 0 to count-1 of a table in the current language Lng. Each item's
// position in the list therefore equals its table index, and the fill and store code relies on
// this when it reads and writes currentIndex as a table index.
QStringList Names(const TNameTable& table, size_t count) {
  QStringList names;
  for (size_t i = 0; i < count; ++i) {
    names << QString::fromUtf8(std::string(table.Name(static_cast<long long>(i), Lng)));
  }
  return names;
}

// Shorter names come back unchanged; only a name past kPlaceNameMax characters loses its tail.
QString Cut(const QString& name) {
  return name.left(kPlaceNameMax);
}

}  // namespace

// Creates the page's widgets and wires their signals; it must run before FillCalculationPage,
// which writes into the same member pointers. The combos are left empty here and receive their
// items when the page is filled.
void TPrefsForm::BuildCalculationPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  auto* choices = new QGridLayout;
  cmbObjCenter = new QComboBox(page);
  cmbObjCenter->setObjectName(QStringLiteral("cmbObjCenter"));
  cbShowSatel = new QCheckBox(PrefsTr("Show satellites "), page);
  cbShowSatel->setObjectName(QStringLiteral("cbShowSatel"));
  cmbAyanList = new QComboBox(page);
  cmbAyanList->setObjectName(QStringLiteral("cmbAyanList"));
  cmbAyanList->setToolTip(PrefsTr("Ayanamsa"));
  cmbAyanList->setMaxVisibleItems(25);
  cmbHouseSys = new QComboBox(page);
  cmbHouseSys->setObjectName(QStringLiteral("cmbHouseSys"));
  choices->addWidget(new QLabel(PrefsTr("Center Object"), page), 0, 0);
  choices->addWidget(cmbObjCenter, 0, 1);
  choices->addWidget(cbShowSatel, 0, 2);
  choices->addWidget(new QLabel(PrefsTr("Ayanamsa used in wheels and graphs"), page), 1, 0);
  choices->addWidget(cmbAyanList, 1, 1, 1, 2);
  choices->addWidget(new QLabel(PrefsTr("Default house system"), page), 2, 0);
  choices->addWidget(cmbHouseSys, 2, 1, 1, 2);
  layout->addLayout(choices, 0, 0);
  rgMoonNode = new TRadioGroup(QStringLiteral("rgMoonNode"), PrefsTr(" Moon Nodes "),
                               {PrefsTr("Mean"), PrefsTr("True")}, 1, page);
  layout->addWidget(rgMoonNode, 0, 1);
  // QComboBox::activated fires only on a choice made by the user. Filling the combos or calling
  // setCurrentIndex from code therefore never runs these handlers.
  connect(cmbObjCenter, &QComboBox::activated, this, [this] { cmbObjCenterClick(); });
  connect(cmbHouseSys, &QComboBox::activated, this, [this] { cmbHouseSysClick(); });

  auto* elements = new QGroupBox(PrefsTr(" Elements calculation rules "), page);
  elements->setObjectName(QStringLiteral("gbElements"));
  auto* e = new QGridLayout(elements);
  cbElementSplitPoints = new QCheckBox(PrefsTr("Split points after 29° of sign"), elements);
  cbElementSplitPoints->setObjectName(QStringLiteral("cbElementSplitPoints"));
  e->addWidget(cbElementSplitPoints, 0, 0, 1, 6);
  // Planet labels are glyphs drawn with the symbol font preset. Asc and MC are plain text, so they
  // keep the dialog font.
  QFont symbol = font();
  SetFontPreset(symbol, fpSymbol, 0, Preferences.Fonts);
  for (size_t i = 0; i < kWeightObjects.size(); ++i) {
    const int object = kWeightObjects[i];
    // The object number padded to two digits names the widgets; object 1, for example, gives
    // lbElm01 and edElm01.
    const QString nn = QString::asprintf("%02d", object);
    QLabel* label = nullptr;
    if (object == obAsc || object == obMC) {
      label = new QLabel(object == obAsc ? QStringLiteral("Asc") : QStringLiteral("MC"), elements);
    } else {
      label = new QLabel(QString::fromUtf8(SymbolGlyphText(ObjectGlyphs[object])), elements);
      label->setFont(symbol);
    }
    label->setObjectName(QStringLiteral("lbElm") + nn);
    edElm[i] = new QLineEdit(elements);
    edElm[i]->setObjectName(QStringLiteral("edElm") + nn);
    edElm[i]->setMaximumWidth(60);
    // A weight typed is taken within its range or refused whole, naming the object.
    SetFieldCaption(*edElm[i],
                    object == obAsc || object == obMC
                        ? label->text()
                        : QString::fromStdString(std::string(ObjectNames.Name(object, Lng))));
    // Each edit is wrapped with WeightProblem as its check, and CheckElementWeights later ends the
    // entry through this wrapper.
    elmEntries_[i] =
        new TNumberEntry(edElm[i], [](const QString& text) { return WeightProblem(text); });
    // There are three label and edit pairs per row, starting below the split-points box in row 0.
    // Index i = 7 goes to row 1 + 7/3 = 3 and column 2*(7%3) = 2, and the twelve objects fill rows
    // 1 to 4.
    const int row = 1 + static_cast<int>(i) / 3;
    const int col = 2 * (static_cast<int>(i) % 3);
    e->addWidget(label, row, col, Qt::AlignRight);
    e->addWidget(edElm[i], row, col + 1);
  }
  btElmReset = new QPushButton(PrefsTr("Reset"), elements);
  btElmReset->setObjectName(QStringLiteral("btElmReset"));
  btElmTelvassa = new QPushButton(PrefsTr("Telvassa"), elements);
  btElmTelvassa->setObjectName(QStringLiteral("btElmTelvassa"));
  // Each button spans three of the six columns under the weights. Row 6 takes the spare height so
  // the grid stays at the top.
  e->addWidget(btElmReset, 5, 0, 1, 3);
  e->addWidget(btElmTelvassa, 5, 3, 1, 3);
  e->setRowStretch(6, 1);
  connect(btElmReset, &QPushButton::clicked, this, [this] { btElmResetClick(); });
  connect(btElmTelvassa, &QPushButton::clicked, this, [this] { btElmTelvassaClick(); });
  layout->addWidget(elements, 1, 0);

  auto* place = new QGroupBox(PrefsTr(" Default location  "), page);
  place->setObjectName(QStringLiteral("gbDefaultLocation"));
  auto* p = new QVBoxLayout(place);
  cmbRFindCity = new QComboBox(place);
  cmbRFindCity->setObjectName(QStringLiteral("cmbRFindCity"));
  cmbRFindCity->setEditable(true);
  cmbRFindCity->setInsertPolicy(QComboBox::NoInsert);
  cmbRFindCity->lineEdit()->setPlaceholderText(PrefsTr("Type in city name here"));
  lstRCities = new QListWidget(place);
  lstRCities->setObjectName(QStringLiteral("lstRCities"));
  lstRCities->setToolTip(PrefsTr("Click the city name to select"));
  p->addWidget(cmbRFindCity);
  p->addWidget(lstRCities, 1);
  layout->addWidget(place, 1, 1);
  connect(cmbRFindCity->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { SearchCities(text, *lstRCities); });
  connect(cmbRFindCity, &QComboBox::activated, this, [this] { cmbRFindCityClick(); });
  connect(lstRCities, &QListWidget::itemClicked, this, &TPrefsForm::lstRCitiesClick);
  layout->setRowStretch(1, 1);
}

void TPrefsForm::FillCalculationPage() {
  const TPreferences& p = Preferences;
  cbElementSplitPoints->setChecked(ElementSplitPoints);
  for (size_t i = 0; i < kWeightObjects.size(); ++i) {
    const auto k = static_cast<size_t>(kWeightObjects[i]);
    // ElementPoints may be shorter than the largest object index, and an object with no entry
    // shows 0.
    edElm[i]->setText(WeightText(k < ElementPoints.size() ? ElementPoints[k] : 0));
  }
  FillCombo(*cmbAyanList, Names(AyanamsaNames, kAyanamsaModeCount), false, -1, p.DefaultAyan);
  // The centre list runs from index 0 through obPluto. Its index is the object number that
  // ApplyCentreRules compares with obEarth and the range obMars to obNeptune.
  FillCombo(*cmbObjCenter, Names(ObjectNames, obPluto + 1), false, -1, p.DefaultObjCenter);
  cbShowSatel->setChecked(ShowSatel);
  FillCombo(*cmbHouseSys, Names(HouseSystemNames, HouseSystemNames.Count()), false, -1,
            p.DefaultHouseSys);
  // Filling the combos does not emit activated, so the enabled state is set here for the stored
  // centre.
  ApplyCentreRules(p.DefaultObjCenter);
  // Item 1 of the group is "True" and item 0 is "Mean".
  rgMoonNode->SetItemIndex(p.TrueNode ? 1 : 0);
}

// Only changes which controls are enabled; their values stay. Satellites are offered for centres
// from obMars to obNeptune inclusive, and a house system only for an Earth centre.
void TPrefsForm::ApplyCentreRules(int centre) {
  cbShowSatel->setEnabled(centre >= obMars && centre <= obNeptune);
  cmbHouseSys->setEnabled(centre == obEarth);
}

void TPrefsForm::cmbObjCenterClick() {
  // Keeps the house system selected at the moment the centre changes. A combo with no selection
  // (-1) is recorded as 0.
  Preferences.PrevHouseSys = static_cast<uint16_t>(std::max(0, cmbHouseSys->currentIndex()));
  ApplyCentreRules(cmbObjCenter->currentIndex());
}

void TPrefsForm::cmbHouseSysClick() {
  const int system = cmbHouseSys->currentIndex();
  // -1 means the combo has no selection.
  if (system < 0) return;
  // Every system other than Natural needs the Earth centre, so the centre is switched to Earth.
  // setCurrentIndex does not emit activated, so the rules are applied here directly.
  if (system != kHouseSysNatural) {
    cmbObjCenter->setCurrentIndex(obEarth);
    ApplyCentreRules(obEarth);
  }
  // Written at once rather than waiting for StoreCalculationPage, which writes the combo's index
  // again later.
  Preferences.DefaultHouseSys = static_cast<uint16_t>(system);
}

// Every weight becomes 1 and the split rule is turned off.
void TPrefsForm::btElmResetClick() {
  cbElementSplitPoints->setChecked(false);
  for (QLineEdit* ed : edElm) ed->setText(WeightText(1.0));
}

// The Telvassa preset gives the Sun and the Moon weight 2 and every other object weight 1, with
// the split rule on.
void TPrefsForm::btElmTelvassaClick() {
  cbElementSplitPoints->setChecked(true);
  for (size_t i = 0; i < edElm.size(); ++i) {
    const int object = kWeightObjects[i];
    edElm[i]->setText(WeightText(object == obSun || object == obMoon ? 2.0 : 1.0));
  }
}

// Stops at the first edit that fails a check: it switches to the Calculation page, focuses that
// edit and returns false. It returns true only when all twelve weights pass both checks.
bool TPrefsForm::CheckElementWeights() {
  for (size_t i = 0; i < edElm.size(); ++i) {
    QLineEdit* ed = edElm[i];
    // An entry not ended yet ends here (refused with its message when it is no weight).
    if (!elmEntries_[i]->EndEntry()) {
      pages_->setCurrentIndex(piCalculation);
      ed->setFocus();
      return false;
    }
    // A weight the settings held that is no weight of the range.
    if (const QString problem = WeightProblem(ed->text()); !problem.isEmpty()) {
      pages_->setCurrentIndex(piCalculation);
      MessageDlg(problem + QStringLiteral(":\r\n\"") + ed->text() + QStringLiteral("\""), mtWarning,
                 {mbOK});
      ed->setFocus();
      return false;
    }
  }
  return true;
}

void TPrefsForm::StoreCalculationPage() {
  TPreferences& p = Preferences;
  ElementSplitPoints = cbElementSplitPoints->isChecked();
  for (size_t i = 0; i < kWeightObjects.size(); ++i) {
    const auto k = static_cast<size_t>(kWeightObjects[i]);
    // Pads with zeros so that index k exists; a vector of size 5 and k = 9, for example, grows to
    // size 10.
    if (ElementPoints.size() <= k) ElementPoints.resize(k + 1, 0);
    // Text that WeightFromText cannot read keeps the previous value, which is zero for a slot just
    // added.
    ElementPoints[k] = WeightFromText(edElm[i]->text()).value_or(ElementPoints[k]);
  }
  // An empty selection (-1) is stored as 0 before the index is narrowed to the field's width.
  p.DefaultAyan = static_cast<uint16_t>(std::max(0, cmbAyanList->currentIndex()));
  p.DefaultObjCenter = static_cast<uint8_t>(std::max(0, cmbObjCenter->currentIndex()));
  p.DefaultHouseSys = static_cast<uint16_t>(std::max(0, cmbHouseSys->currentIndex()));
  p.TrueNode = rgMoonNode->ItemIndex() != 0;
  ShowSatel = cbShowSatel->isChecked();
  ShowPrenatEcl = cbShowPrenatEcl->isChecked();
}

// Each non-blank line of the cities file in SysDir becomes an item of the search combo, and a file
// that cannot be opened is skipped without a message. If the places database fails to open, an
// error is shown and the method stops there. The search and locate methods then do nothing,
// because each of them first checks IsOpen.
void TPrefsForm::OpenDefaultPlace() {
  QFile cities(QString::fromStdString(SysDir + std::string(kMajorCitiesName)));
  if (cities.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QStringList names;
    for (const QByteArray& line : cities.readAll().split('\n')) {
      const QString name = QString::fromUtf8(line).trimmed();
      if (!name.isEmpty()) names << name;
    }
    // Blocks the combo's signals while it is filled, and index -1 leaves no city selected.
    const QSignalBlocker block(cmbRFindCity);
    cmbRFindCity->addItems(names);
    cmbRFindCity->setCurrentIndex(-1);
  }
  const std::string& file = Preferences.ChartManager.PlacesFile;
  if (const std::string err = places_.Open(file); !err.empty()) {
    MessageDlg(PrefsTr("Cannot open \"%1\"").arg(QString::fromStdString(file)) +
                   QStringLiteral("\r\n") + QString::fromStdString(err),
               mtError, {mbOK});
    return;
  }
  // The saved natal place's name is shown, and the list is filled with the cities it matches.
  const QString name = QString::fromStdString(Preferences.GraphicEphemeris.NatPlace.Name).trimmed();
  cmbRFindCity->setEditText(name);
  SearchCities(name, *lstRCities);
}

// The trimmed text is used as a prefix, and at most kCityListMax cities are returned. An empty
// prefix or a closed database leaves the list as it was. A lookup error or an empty result appears
// as a single line in the list.
void TPrefsForm::SearchCities(const QString& text, QListWidget& list) {
  const std::string prefix = text.trimmed().toStdString();
  if (!places_.IsOpen() || prefix.empty()) return;
  TCitySearch found;
  const std::string err = places_.FindCities(prefix, kCityListMax, found);
  list.clear();
  if (!err.empty()) {
    list.addItem(QString::fromStdString(err));
    return;
  }
  for (const TCity& city : found.Cities) list.addItem(QString::fromStdString(city.Name).trimmed());
  if (found.Cities.empty()) list.addItem(PrefsTr("City not found"));
}

// Choosing a combo entry refreshes the list, names the natal place after the entry and then looks
// up its coordinates.
void TPrefsForm::cmbRFindCityClick() {
  if (!places_.IsOpen()) return;
  SearchCities(cmbRFindCity->currentText(), *lstRCities);
  TPlace& place = Preferences.GraphicEphemeris.NatPlace;
  place.Name = Cut(cmbRFindCity->currentText()).toStdString();
  LocateCity(place);
}

// The city found is written into Preferences.Place, copied to the natal place and shown in the
// combo with the database's spelling of its name.
void TPrefsForm::lstRCitiesClick(QListWidgetItem* item) {
  if (!places_.IsOpen() || !item) return;
  TPlace& place = Preferences.Place;
  place.Name = Cut(item->text()).toStdString();
  LocateCity(place);
  Preferences.GraphicEphemeris.NatPlace = place;
  cmbRFindCity->setEditText(QString::fromStdString(place.Name));
}

// Looks a city up by its trimmed, upper-cased name. On an error or a miss it shows a message, and
// the place keeps the name already set along with its old coordinates. On a hit it takes the
// stored name, latitude, longitude and zone number, and resets the zone hours and the DST fields
// to 0.
void TPrefsForm::LocateCity(TPlace& place) {
  if (!places_.IsOpen()) return;
  const QString key = QString::fromStdString(place.Name).trimmed().toUpper();
  std::optional<TCity> city;
  const std::string err = places_.FindCity(key.toStdString(), city);
  if (!err.empty()) {
    MessageDlg(QString::fromStdString(err), mtError, {mbOK});
    return;
  }
  if (!city) {
    MessageDlg(PrefsTr("Cannot find the city: ") + key, mtWarning, {mbOK});
    return;
  }
  place.Name = Cut(QString::fromStdString(city->Name).trimmed()).toStdString();
  place.Lat = city->Lat;
  place.Lon = city->Lon;
  place.ZoneNo = static_cast<int32_t>(city->ZoneNo);
  place.ZoneHours = 0;
  place.DSTHours = 0;
  place.DSTType = 0;
}

}  // namespace kes

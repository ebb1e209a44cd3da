// The Common, Tables and Eclipse pages of the Preferences dialog.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/preferences/pref_widgets.h"
#include "app/preferences/prefs_form.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/ui/color_dialog.h"
#include "core/ui/spin_edit.h"

namespace kes {
namespace {

// Builds a check box whose object name stays the untranslated name given here, while only the
// visible caption goes through PrefsTr, so the widget's name is the same in every language.
QCheckBox* NewCheck(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(PrefsTr(caption), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

QSpinBox* Spin(const char* name, int min, int max, const char* caption, QWidget* parent) {
  return NewSpin(QLatin1String(name), min, max, PrefsTr(caption), parent);
}

// The spin box's value as a byte setting (the box's range lies within 0..255).
uint8_t ByteOf(const QSpinBox& spin) {
  // The clamp keeps the narrowing cast from wrapping: without it a value of 300 would be stored as
  // 44.
  return static_cast<uint8_t>(std::clamp(spin.value(), 0, 255));
}

}  // namespace

// Lays out the sizes group at grid cell (0,0), the anonymous-mode check box, the right-click radio
// group and the printer check box below it in column 0, and the messages group to their right. It
// only creates widgets and wires clicks; values come later from FillCommonPage.
void TPrefsForm::BuildCommonPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  auto* sizes = new QGroupBox(PrefsTr(" Form, wheels and graphs size "), page);
  sizes->setObjectName(QStringLiteral("gbSizes"));
  auto* g = new QGridLayout(sizes);
  cbFixedWheelSize = NewCheck("cbFixedWheelSize", "Fixed wheel size, px", sizes);
  spiFixedWheelWidth = Spin("spiFixedWheelWidth", 400, 1600, "Width", sizes);
  cbFixedGraphSize = NewCheck("cbFixedGraphSize", "Fixed graph size", sizes);
  spiFixedGraphWidth = Spin("spiFixedGraphWidth", 600, 1600, "Width", sizes);
  spiFixedGraphHeight = Spin("spiFixedGraphHeight", 400, 1440, "Height", sizes);
  cbFixedFormSize = NewCheck("cbFixedFormSize", "Fixed form size", sizes);
  spiFixedFormWidth = Spin("spiFixedFormWidth", 800, 2560, "Width", sizes);
  spiFixedFormHeight = Spin("spiFixedFormHeight", 550, 1440, "Height", sizes);
  // One entry per size row. The wheel row has no height, so its height is nullptr, and every use
  // of height below must test it first.
  const struct {
    QCheckBox* box;
    QSpinBox* width;
    QSpinBox* height;
  } rows[] = {{cbFixedWheelSize, spiFixedWheelWidth, nullptr},
              {cbFixedGraphSize, spiFixedGraphWidth, spiFixedGraphHeight},
              {cbFixedFormSize, spiFixedFormWidth, spiFixedFormHeight}};
  int r = 0;
  for (const auto& row : rows) {
    // Three widths and two heights in one group: a message names the row's check box too.
    const QString size = row.box->text();
    SetFieldCaption(*row.width, QStringLiteral("%1: %2").arg(size, PrefsTr("Width")));
    if (row.height) {
      SetFieldCaption(*row.height, QStringLiteral("%1: %2").arg(size, PrefsTr("Height")));
    }
    // Columns 0 to 4 hold box, label, width, label and height. The wheel row leaves columns 3 and
    // 4 empty.
    g->addWidget(row.box, r, 0);
    g->addWidget(new QLabel(PrefsTr("Width"), sizes), r, 1);
    g->addWidget(row.width, r, 2);
    if (row.height) {
      g->addWidget(new QLabel(PrefsTr("Height"), sizes), r, 3);
      g->addWidget(row.height, r, 4);
    }
    // The spin boxes follow their check box and keep their values while disabled.
    connect(row.box, &QCheckBox::clicked, this, [this] { cbFixedSizeClick(); });
    ++r;
  }
  layout->addWidget(sizes, 0, 0);

  cbHideChartLegend =
      NewCheck("cbHideChartLegend", "Hide chart and tables personal data (anonymous mode)", page);
  layout->addWidget(cbHideChartLegend, 1, 0);
  // Item 0 becomes RightClickMenu 0, the value for which FirstPrefsPage opens the page that
  // belongs to the current view mode.
  rgRightClickMenu = new TRadioGroup(
      QStringLiteral("rgRightClickMenu"), PrefsTr(" Right button mouse click shows: "),
      {PrefsTr("Tab for selected mode (Wheel, GE, Tables)"), PrefsTr("Last used tab")}, 1, page);
  layout->addWidget(rgRightClickMenu, 2, 0);
  cbShowPrinterSetup = NewCheck("cbShowPrinterSetup", "Show printer setup", page);
  layout->addWidget(cbShowPrinterSetup, 3, 0);

  auto* messages = new QGroupBox(PrefsTr(" Program messages "), page);
  auto* m = new QVBoxLayout(messages);
  cbShowRecalcMsg = NewCheck("cbShowRecalcMsg", "Charts recalculated", messages);
  cbShowFileSaved = NewCheck("cbShowFileSaved", "File saved", messages);
  m->addWidget(cbShowRecalcMsg);
  m->addWidget(cbShowFileSaved);
  // The messages group spans grid rows 0 and 1 of column 1 and sits at their top.
  layout->addWidget(messages, 0, 1, 2, 1, Qt::AlignTop);
  // The empty row 4 and column 2 take all spare space, so the groups stay packed in the top-left
  // corner.
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(2, 1);
}

void TPrefsForm::FillCommonPage() {
  const TPreferences& p = Preferences;
  cbFixedWheelSize->setChecked(p.FixedWheelSize);
  spiFixedWheelWidth->setValue(p.FixedWheelWidth);
  cbFixedGraphSize->setChecked(p.FixedGraphSize);
  spiFixedGraphWidth->setValue(p.FixedGraphWidth);
  spiFixedGraphHeight->setValue(p.FixedGraphHeight);
  cbFixedFormSize->setChecked(p.FixedFormSize);
  spiFixedFormWidth->setValue(p.FixedFormWidth);
  spiFixedFormHeight->setValue(p.FixedFormHeight);
  // Called after the check boxes are set, so each row's spin boxes start enabled or disabled to
  // match the loaded state.
  cbFixedSizeClick();
  // HideChartLegend, ShowRecalcMsg and ShowFileSaved are read as names of their own, not as fields
  // of Preferences.
  cbHideChartLegend->setChecked(HideChartLegend);
  rgRightClickMenu->SetItemIndex(p.RightClickMenu);
  cbShowPrinterSetup->setChecked(p.ShowPrinterSetup);
  cbShowRecalcMsg->setChecked(ShowRecalcMsg);
  cbShowFileSaved->setChecked(ShowFileSaved);
}

// Sets only the enabled state. A row's spin boxes follow its own check box, and the graph and form
// rows enable width and height together.
void TPrefsForm::cbFixedSizeClick() {
  spiFixedWheelWidth->setEnabled(cbFixedWheelSize->isChecked());
  spiFixedGraphWidth->setEnabled(cbFixedGraphSize->isChecked());
  spiFixedGraphHeight->setEnabled(cbFixedGraphSize->isChecked());
  spiFixedFormWidth->setEnabled(cbFixedFormSize->isChecked());
  spiFixedFormHeight->setEnabled(cbFixedFormSize->isChecked());
}

// Spin values are stored even when their row is unchecked, so a size set earlier survives turning
// the fixed size off and on again.
void TPrefsForm::StoreCommonPage() {
  TPreferences& p = Preferences;
  ShowFileSaved = cbShowFileSaved->isChecked();
  ShowRecalcMsg = cbShowRecalcMsg->isChecked();
  p.ShowPrinterSetup = cbShowPrinterSetup->isChecked();
  // Any negative index is stored as 0, the mode-tab choice.
  p.RightClickMenu = std::max(0, rgRightClickMenu->ItemIndex());
  p.FixedFormSize = cbFixedFormSize->isChecked();
  p.FixedFormWidth = spiFixedFormWidth->value();
  p.FixedFormHeight = spiFixedFormHeight->value();
  p.FixedGraphSize = cbFixedGraphSize->isChecked();
  p.FixedGraphWidth = spiFixedGraphWidth->value();
  p.FixedGraphHeight = spiFixedGraphHeight->value();
  p.FixedWheelSize = cbFixedWheelSize->isChecked();
  p.FixedWheelWidth = spiFixedWheelWidth->value();
}

// Builds one group per entry of tablePeriods_, indexing groups by the same i. tablePeriods_ must
// therefore have no more entries than the four listed here. Each key becomes the middle of the
// object names, for example "spiMTHNumPer".
void TPrefsForm::BuildTablesPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  const struct {
    const char* key;
    const char* caption;
  } groups[] = {{"VOC", QT_TRANSLATE_NOOP("TPrefsForm", " VOC Moon ")},
                {"MTH", QT_TRANSLATE_NOOP("TPrefsForm", " Moon transits in houses ")},
                {"Wed", QT_TRANSLATE_NOOP("TPrefsForm", " Wedding planner  ")},
                {"Phe", QT_TRANSLATE_NOOP("TPrefsForm", " Astro phenomena   ")}};
  for (size_t i = 0; i < tablePeriods_.size(); ++i) {
    auto* box = new QGroupBox(PrefsTr(groups[i].caption), page);
    auto* g = new QGridLayout(box);
    const QString key = QLatin1String(groups[i].key);
    TPeriodSpins& s = tablePeriods_[i];
    s.Yea = NewSpin("spi" + key + "Yea", 1, 2500, PrefsTr("Start Year"), box);
    s.Mon = NewSpin("spi" + key + "Mon", 1, 12, PrefsTr("Start Month"), box);
    s.NumPer = NewSpin("spi" + key + "NumPer", 1, 6, PrefsTr("Number of periods"), box);
    s.TZ = NewSpin("spi" + key + "TZ", -12, 12, PrefsTr("Time Zone"), box);
    int row = 0;
    // The label for each row takes its text from the spin box's accessibleName.
    for (QSpinBox* spin : {s.Yea, s.Mon, s.NumPer, s.TZ}) {
      g->addWidget(new QLabel(spin->accessibleName(), box), row, 0);
      g->addWidget(spin, row++, 1);
    }
    // The groups fill a 2 by 2 grid. Entry i goes to row i/2 and column i%2, so i = 3 ("Phe")
    // lands at row 1, column 1.
    layout->addWidget(box, static_cast<int>(i) / 2, static_cast<int>(i) % 2);
  }
  // Only the phenomena table's period count is locked. It is still filled and stored like the
  // others, so its value passes through unchanged.
  tablePeriods_[3].NumPer->setEnabled(false);
  auto* font = new QHBoxLayout;
  spiTablesFontSize = Spin("spiTablesFontSize", 5, 9, "Font size", page);
  font->addWidget(new QLabel(PrefsTr("Font size"), page));
  font->addWidget(spiTablesFontSize);
  font->addStretch(1);
  // The font row goes in grid row 2, below the two rows of period groups.
  layout->addLayout(font, 2, 0);
  layout->setRowStretch(3, 1);
  layout->setColumnStretch(2, 1);
}

void TPrefsForm::FillTablesPage() {
  const TTablesPrefs& t = Preferences.Tables;
  // The order here must match the groups array in BuildTablesPage, so that index i is the same
  // table on the page and in the preferences.
  const TTablePeriod* periods[] = {&t.VOC, &t.MTH, &t.Wed, &t.Phe};
  for (size_t i = 0; i < tablePeriods_.size(); ++i) {
    // QSpinBox::setValue clamps to the box's range. A stored month of 0 shows as 1, and that 1 is
    // what StoreTablesPage then writes back.
    tablePeriods_[i].Yea->setValue(periods[i]->Yea);
    tablePeriods_[i].Mon->setValue(periods[i]->Mon);
    tablePeriods_[i].NumPer->setValue(periods[i]->NumPer);
    tablePeriods_[i].TZ->setValue(periods[i]->TZ);
  }
  spiTablesFontSize->setValue(t.FontSize);
}

void TPrefsForm::StoreTablesPage() {
  TTablesPrefs& t = Preferences.Tables;
  // Same order as FillTablesPage, so each widget row writes back into the table it was filled
  // from.
  TTablePeriod* periods[] = {&t.VOC, &t.MTH, &t.Wed, &t.Phe};
  for (size_t i = 0; i < tablePeriods_.size(); ++i) {
    periods[i]->Yea = tablePeriods_[i].Yea->value();
    periods[i]->Mon = tablePeriods_[i].Mon->value();
    periods[i]->NumPer = tablePeriods_[i].NumPer->value();
    periods[i]->TZ = tablePeriods_[i].TZ->value();
  }
  t.FontSize = ByteOf(*spiTablesFontSize);
}

// Column 0 holds the date range and the font row, and column 1 holds the track group and the
// date-format radio group. The colour label is wired here to open the colour picker.
void TPrefsForm::BuildEclipsePage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  auto* range = new QGroupBox(PrefsTr(" Date range  "), page);
  auto* g = new QGridLayout(range);
  spiEclYS = Spin("spiEclYS", -2900, 2900, "Start year", range);
  spiEclYE = Spin("spiEclYE", -2900, 2900, "End year", range);
  spiEclTZ = Spin("spiEclTZ", -12, 12, "Time Zone", range);
  int row = 0;
  for (QSpinBox* spin : {spiEclYS, spiEclYE, spiEclTZ}) {
    g->addWidget(new QLabel(spin->accessibleName(), range), row, 0);
    g->addWidget(spin, row++, 1);
  }
  cbEclRevOrd = NewCheck("cbEclRevOrd", "Reverse order", range);
  cbEclRevOrd->setToolTip(PrefsTr("Last eclipses first in a list"));
  // The check box goes in the row after the three spin boxes and spans both columns of the group.
  g->addWidget(cbEclRevOrd, row, 0, 1, 2);
  layout->addWidget(range, 0, 0);

  auto* track = new QGroupBox(PrefsTr(" Eclipse track "), page);
  auto* t = new QVBoxLayout(track);
  cbEclCentralLine = NewCheck("cbEclCentralLine", "Plot eclipse central line only", track);
  stEclTrackColor =
      new TClickLabel(QStringLiteral("stEclTrackColor"), PrefsTr("Eclipse shadow color"), track);
  stEclTrackColor->setFrameShape(QFrame::Box);
  stEclTrackColor->setAlignment(Qt::AlignCenter);
  stEclTrackColor->setMinimumHeight(24);
  cbEclTransparent = NewCheck("cbEclTransparent", "Transparent track", track);
  cbEclSaveTracks = NewCheck("cbEclSaveTracks", "Save map track for next session", track);
  // The explicit initializer_list type is needed because the elements are of different pointer
  // types (QCheckBox* and TClickLabel*), which a plain braced list cannot deduce.
  for (QWidget* w : std::initializer_list<QWidget*>{cbEclCentralLine, stEclTrackColor,
                                                    cbEclTransparent, cbEclSaveTracks}) {
    t->addWidget(w);
  }
  layout->addWidget(track, 0, 1);
  connect(stEclTrackColor, &TClickLabel::Clicked, this, &TPrefsForm::stEclTrackColorClick);

  auto* font = new QHBoxLayout;
  spiEclTextWindowFontSize = Spin("spiEclTextWindowFontSize", 5, 9, "Text window font size", page);
  font->addWidget(new QLabel(PrefsTr("Text window font size"), page));
  font->addWidget(spiEclTextWindowFontSize);
  font->addStretch(1);
  layout->addLayout(font, 1, 0, Qt::AlignTop);
  // The chosen item index is stored as DateFormat, so the order of these four entries is the order
  // of the stored codes.
  rgEclDateFormat =
      new TRadioGroup(QStringLiteral("rgEclDateFormat"), PrefsTr(" Date format "),
                      {PrefsTr("2011-01-23 (yyyy-mm-dd)"), PrefsTr("01-23-2011 (mm-dd-yyyy)"),
                       PrefsTr("2011 January 23"), PrefsTr("23 January 2011")},
                      1, page);
  layout->addWidget(rgEclDateFormat, 1, 1);
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(2, 1);
}

void TPrefsForm::FillEclipsePage() {
  const TEclipsePrefs& e = Preferences.Eclipses;
  spiEclYS->setValue(e.YS);
  spiEclYE->setValue(e.YE);
  spiEclTZ->setValue(e.TZ);
  cbEclRevOrd->setChecked(e.RevOrd);
  cbEclCentralLine->setChecked(e.CentralLine);
  // Passes the inverse of the track colour in its low 24 bits together with the colour itself, for
  // example 0x0000FF with 0xFFFF00.
  ShowColors(*stEclTrackColor, e.TrackColor ^ 0xFFFFFF, e.TrackColor);
  spiEclTextWindowFontSize->setValue(e.TextWindowFontSize);
  rgEclDateFormat->SetItemIndex(e.DateFormat);
  cbEclSaveTracks->setChecked(e.SaveTracks);
}

// Unlike the other fields, the colour is written into Preferences at once rather than in
// StoreEclipsePage. If the picker returns nothing, the current colour is redrawn and written back
// unchanged.
void TPrefsForm::stEclTrackColorClick() {
  TColor color = Preferences.Eclipses.TrackColor;
  if (const std::optional<TColor> chosen = PickColor(color, this)) color = *chosen;
  ShowColors(*stEclTrackColor, color ^ 0xFFFFFF, color);
  Preferences.Eclipses.TrackColor = color;
}

void TPrefsForm::StoreEclipsePage() {
  TEclipsePrefs& e = Preferences.Eclipses;
  e.YS = spiEclYS->value();
  e.YE = spiEclYE->value();
  // A reversed range is stored in order: start 2000 and end 1990 are saved as 1990 to 2000. The
  // spin boxes themselves are not changed.
  if (e.YE < e.YS) std::swap(e.YS, e.YE);
  e.TZ = spiEclTZ->value();
  e.RevOrd = cbEclRevOrd->isChecked();
  e.CentralLine = cbEclCentralLine->isChecked();
  e.TextWindowFontSize = ByteOf(*spiEclTextWindowFontSize);
  // A negative index is stored as 0, the first date format.
  e.DateFormat = static_cast<uint8_t>(std::max(0, rgEclDateFormat->ItemIndex()));
  e.SaveTracks = cbEclSaveTracks->isChecked();
}

}  // namespace kes

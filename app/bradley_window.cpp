/*
 * Runs the planetary index window: one weight slider per planet, a day offset, switches, the
 * aspect kind, a list of aspects and named profiles, all written straight into
 * Preferences.Bradley. CheckBradleySettings copies the settings into the widgets with filling_ set
 * and signals blocked, and the handlers return early while filling_ is set, so filling never
 * writes back into the settings. Most handlers ask the host to rebuild only with instant redraw on
 * or for the Redraw button, but loading a profile always rebuilds. Profiles are files in the
 * templates folder: loading replaces the settings from a file, saving writes them out, and both
 * then refill the profile list.
 */
#include "app/bradley_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMoveEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/file_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "core/store/bradley_profile.h"
#include "core/store/template_files.h"
#include "core/ui/message_dlg.h"
#include "core/ui/screen_fit.h"
#include "core/ui/spin_edit.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

// The planets that have a slider: Sun to Pluto and the north node.
constexpr int kSliderObjects[] = {obSun,    obMoon,   obMercury, obVenus, obMars,     obJupiter,
                                  obSaturn, obUranus, obNeptune, obPluto, obNorthNode};
constexpr int kDefaultWeight = 5;  // what a weight is restored to when too few remain
constexpr int kMinProfileName = 3;
constexpr int kBradleyGraph = 1;  // switches of OtherGraphs
constexpr int kPlanetaryIndexGraph = 2;
constexpr int kGEChartTypes = 1;  // the graphic ephemeris's ring of ChartTypeAttributes
// The first place of the window: from the owner's right edge and below its top, pixels.
constexpr int kFirstPlaceMargin = 24;
constexpr int kFirstPlaceDrop = 120;

QString BradleyTr(const char* text) {
  return QCoreApplication::translate("TBradleyWindow", text);
}

// A switch beyond the end of OtherGraphs counts as off.
bool GraphOn(int graph) {
  const TBoolA& graphs = Preferences.GraphicEphemeris.OtherGraphs;
  return graphs.size() > static_cast<size_t>(graph) && graphs[graph];
}

// The weight of object p; a list shorter than the objects counts as 0 beyond its end.
int WeightOf(int p) {
  const TIntA& w = Preferences.Bradley.PlanWeight;
  return p >= 0 && static_cast<size_t>(p) < w.size() ? w[p] : 0;
}

void SetWeight(int p, int value) {
  TIntA& w = Preferences.Bradley.PlanWeight;
  // A short list is first grown with zero weights; for example, setting object 12 in a list of 10
  // adds entries 10 to 12 as zeros and then writes entry 12.
  if (w.size() <= static_cast<size_t>(p)) w.resize(p + 1, 0);
  w[p] = value;
}

QString Guillemets(const QString& name) {
  return QStringLiteral("«") + name + QStringLiteral("»");
}

}  // namespace

TBradleyWindow::~TBradleyWindow() {
  // Each child's connections to this window are cut first, so signals a child sends while
  // QWidget's destructor deletes the children reach none of this class's handlers, whose members
  // are already gone by then.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

TBradleyWindow::TBradleyWindow(QWidget* owner, THost host)
    : QWidget(owner, Qt::Window), host_(std::move(host)) {
  setObjectName(QStringLiteral("BradWin"));
  setWindowTitle(BradleyTr("Planetary Index"));
  BuildControls();
}

void TBradleyWindow::BuildControls() {
  auto* column = new QVBoxLayout(this);

  // One vertical slider per planet, its glyph below it.
  auto* planets = new QGridLayout;
  int col = 0;
  for (const int p : kSliderObjects) {
    auto* slider = new QSlider(Qt::Vertical);
    slider->setObjectName(QStringLiteral("sld") +
                          QString::fromLatin1(ObjectCodes[p].data(), ObjectCodes[p].size()));
    // Each slider runs from 0 to kMaxBradleyWeight in single steps, and a page step also moves by
    // one.
    slider->setRange(0, kMaxBradleyWeight);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setTickInterval(1);
    // A drag takes its value when the slider is let go: the whole picture is drawn again.
    slider->setTracking(false);
    // With tracking off, valueChanged comes on release, from the keyboard or from setValue; the
    // tooltip shows the new value before the handler runs.
    connect(slider, &QSlider::valueChanged, this, [this, slider](int value) {
      slider->setToolTip(QString::number(value));  // SliderChange
      PlanIndexChange(slider);
    });
    // While the thumb is dragged, only the tooltip follows it.
    connect(slider, &QSlider::sliderMoved, this,
            [slider](int value) { slider->setToolTip(QString::number(value)); });
    // sliders_ is keyed by object number, and the handlers look up Mars and Venus by that key.
    sliders_.insert(p, slider);
    auto* glyph = new QLabel(QString::fromStdString(SymbolGlyphText(ObjectGlyphs[p])));
    // The glyph label's name holds the object number, while the slider's name holds the object
    // code.
    glyph->setObjectName(QStringLiteral("lbBrad%1").arg(p));
    QFont symbols = glyph->font();
    SetFontPreset(symbols, fpSymbol, 0, Preferences.Fonts);
    glyph->setFont(symbols);
    glyph->setAlignment(Qt::AlignHCenter);
    planets->addWidget(slider, 0, col, Qt::AlignHCenter);
    planets->addWidget(glyph, 1, col);
    ++col;
  }
  column->addLayout(planets);

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(BradleyTr("Day offset")));
  // A number of days typed beyond the range is refused whole by the field, with a message.
  auto* dayOffset = new TSpinEdit;
  SetFieldCaption(*dayOffset, BradleyTr("Day offset"));
  spiBradDayOffset_ = dayOffset;
  spiBradDayOffset_->setObjectName(QStringLiteral("spiBradDayOffset"));
  spiBradDayOffset_->setRange(-kMaxBradleyDayOffset, kMaxBradleyDayOffset);
  // editingFinished comes on Enter or when the field loses focus, so typing digits does not redraw
  // at every key.
  connect(spiBradDayOffset_, &QSpinBox::editingFinished, this,
          [this] { PlanIndexChange(spiBradDayOffset_); });
  row->addWidget(spiBradDayOffset_);
  sbBradleyRedraw_ = new QPushButton(BradleyTr("Redraw"));
  sbBradleyRedraw_->setObjectName(QStringLiteral("sbBradleyRedraw"));
  sbBradleyRedraw_->setAutoDefault(false);
  connect(sbBradleyRedraw_, &QPushButton::clicked, this,
          [this] { PlanIndexChange(sbBradleyRedraw_); });
  row->addWidget(sbBradleyRedraw_);
  column->addLayout(row);

  auto* boxes = new QHBoxLayout;
  cbBradleyInvert_ = new QCheckBox(BradleyTr("Invert"));
  cbBradleyInvert_->setObjectName(QStringLiteral("cbBradleyInvert"));
  // clicked, unlike toggled, comes only from the user or from click(), so setChecked in
  // CheckBradleySettings never reaches these handlers.
  connect(cbBradleyInvert_, &QCheckBox::clicked, this,
          [this] { PlanIndexChange(cbBradleyInvert_); });
  cbMarVenDeclOn_ = new QCheckBox(BradleyTr("Mar+Ven decl"));
  cbMarVenDeclOn_->setObjectName(QStringLiteral("cbMarVenDeclOn"));
  connect(cbMarVenDeclOn_, &QCheckBox::clicked, this, [this] { PlanIndexChange(cbMarVenDeclOn_); });
  cbBradleyInstantRedraw_ = new QCheckBox(BradleyTr("Instant redraw"));
  cbBradleyInstantRedraw_->setObjectName(QStringLiteral("cbBradleyInstantRedraw"));
  connect(cbBradleyInstantRedraw_, &QCheckBox::clicked, this,
          [this] { cbBradleyInstantRedrawClick(); });
  boxes->addWidget(cbBradleyInvert_);
  boxes->addWidget(cbMarVenDeclOn_);
  boxes->addWidget(cbBradleyInstantRedraw_);
  column->addLayout(boxes);

  auto* group = new QGroupBox;
  rgBradAspectsType_ = group;
  group->setObjectName(QStringLiteral("rgBradAspectsType"));
  auto* kinds = new QHBoxLayout(group);
  transitTransit_ = new QRadioButton(BradleyTr("transit-transit"));
  transitNatal_ = new QRadioButton(BradleyTr("transit-natal"));
  kinds->addWidget(transitTransit_);
  kinds->addWidget(transitNatal_);
  // Both buttons lead to one handler, which reads both states; as children of the group box, the
  // buttons are mutually exclusive.
  for (QRadioButton* b : {transitTransit_, transitNatal_}) {
    connect(b, &QRadioButton::clicked, this, [this] { rgBradAspectsTypeClick(); });
  }
  column->addWidget(group);

  clbBradleyAspOn_ = new QListWidget;
  clbBradleyAspOn_->setObjectName(QStringLiteral("clbBradleyAspOn"));
  // Two columns: the items run down, then over.
  clbBradleyAspOn_->setFlow(QListView::TopToBottom);
  clbBradleyAspOn_->setWrapping(true);
  clbBradleyAspOn_->setResizeMode(QListView::Adjust);
  // itemChanged comes for any change of an item, its check state included, which is why refilling
  // the list blocks its signals.
  connect(clbBradleyAspOn_, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* item) { clbBradleyAspOnClick(item); });
  column->addWidget(clbBradleyAspOn_, 1);

  // The profiles, in a panel that opens below its button.
  profilePanelButton_ = new QToolButton;
  profilePanelButton_->setText(BradleyTr("Profiles"));
  profilePanelButton_->setCheckable(true);
  profilePanelButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  profilePanelButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  column->addWidget(profilePanelButton_);
  pnlSaveBradPrefs_ = new QWidget;
  pnlSaveBradPrefs_->setObjectName(QStringLiteral("pnlSaveBradPrefs"));
  auto* profiles = new QHBoxLayout(pnlSaveBradPrefs_);
  cmbBradleyProfilesList_ = new QComboBox;
  cmbBradleyProfilesList_->setObjectName(QStringLiteral("cmbBradleyProfilesList"));
  cmbBradleyProfilesList_->setEditable(true);
  cmbBradleyProfilesList_->setInsertPolicy(QComboBox::NoInsert);
  cmbBradleyProfilesList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // A profile chosen from the list; Enter in the text is the save button's.
  connect(cmbBradleyProfilesList_, &QComboBox::activated, this,
          [this] { cmbBradleyProfilesListClick(); });
  profiles->addWidget(cmbBradleyProfilesList_, 1);
  btSaveAs_ = new QPushButton(BradleyTr("Save profile"));
  btSaveAs_->setObjectName(QStringLiteral("btSaveAs"));
  btSaveAs_->setAutoDefault(false);
  connect(btSaveAs_, &QPushButton::clicked, this, [this] { btSaveAsClick(); });
  profiles->addWidget(btSaveAs_);
  column->addWidget(pnlSaveBradPrefs_);
  // The panel starts hidden; the checkable button shows and hides it, so unchecking the button
  // from code also closes the panel.
  pnlSaveBradPrefs_->setVisible(false);
  connect(profilePanelButton_, &QToolButton::toggled, pnlSaveBradPrefs_, &QWidget::setVisible);

  bradStBar_ = new QLabel;
  bradStBar_->setObjectName(QStringLiteral("BradStBar"));
  bradStBar_->setFrameShape(QFrame::StyledPanel);
  bradStBar_->setWordWrap(true);
  column->addWidget(bradStBar_);
}

void TBradleyWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // BradWinMove: the place the window comes back to, for this run.
  if (isVisible()) {
    // Moves while the window is hidden are not remembered; placed_ tells tbBradleyPrefsClick and
    // CheckBradleySettings that position_ holds a real place.
    position_ = pos();
    placed_ = true;
  }
}

void TBradleyWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  KeepOnScreen();
}

void TBradleyWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The profiles panel grows the window downwards.
  if (isVisible()) KeepOnScreen();
}

void TBradleyWindow::keyPressEvent(QKeyEvent* event) {
  // Escape without modifiers only hides the window; Escape with a modifier goes on to QWidget.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    hide();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TBradleyWindow::KeepOnScreen() {
  if (!isVisible()) return;
  // The fit runs once now and again when the event loop is next free, since the geometry of a
  // window just shown or resized can still change; the second run happens only if the window is
  // still visible then.
  FitToAvailableArea(*this, false);
  QTimer::singleShot(0, this, [this] {
    if (isVisible()) FitToAvailableArea(*this, false);
  });
}

void TBradleyWindow::tbBradleyPrefsClick() {
  // The button toggles the window: a shown, unminimised window is hidden, and a hidden or
  // minimised one is placed and shown.
  if (isVisible() && !isMinimized()) {
    hide();
    return;
  }
  if (placed_) {
    move(position_);
  } else if (QWidget* owner = parentWidget()) {
    // The first time at the owner's right edge, below its bars, over the plot's right part.
    const QRect frame = WindowFrame(*owner->window());
    // For example, an owner frame with its right edge at 1279 and its top at 40, with a size hint
    // 400 wide, puts the window at (855, 160).
    move(frame.right() - sizeHint().width() - kFirstPlaceMargin, frame.top() + kFirstPlaceDrop);
  }
  // showNormal also brings back a minimised window.
  showNormal();
  raise();
  activateWindow();
}

void TBradleyWindow::PlanIndexChange(QObject* sender) {
  // Nothing is stored while the widgets are being filled or while the window is hidden.
  if (filling_ || !isVisible()) return;
  int weighted = 0;
  // This counts the planets whose weight is above zero.
  for (QSlider* s : sliders_) weighted += s->value() > 0 ? 1 : 0;
  {
    // The restored weights must not start this handler again.
    QSignalBlocker blockMars(sliders_.value(obMars));
    QSignalBlocker blockVenus(sliders_.value(obVenus));
    // The Bradley check comes first, so with both graphs on, two weighted planets are needed: with
    // only Jupiter weighted, 1 < 2, so Mars and Venus both go to 5.
    if (GraphOn(kBradleyGraph) && weighted < 2) {
      host_.Tell(BradleyTr("The Bradley Index selected in Graphic Ephemeris.\r\n"
                           "At least two planet must have a non-zero weight.\r\n"
                           "Mars and Venus weight set to the default value."),
                 mtWarning);
      sliders_.value(obMars)->setValue(kDefaultWeight);
      sliders_.value(obVenus)->setValue(kDefaultWeight);
    } else if (GraphOn(kPlanetaryIndexGraph) && weighted < 1) {
      host_.Tell(BradleyTr("The Planetary Index selected in Graphic Ephemeris.\r\n"
                           "At least one planet must have a non-zero weight.\r\n"
                           "Mars weight set to the default value."),
                 mtWarning);
      sliders_.value(obMars)->setValue(kDefaultWeight);
    }
    // The blocked sliders skip their own tooltip update, so both tooltips are refreshed here.
    for (QSlider* s : {sliders_.value(obMars), sliders_.value(obVenus)}) {
      s->setToolTip(QString::number(s->value()));
    }
  }
  TBradleyPrefs& b = Preferences.Bradley;
  // Every slider's value is written after any restored weights, so the stored settings match the
  // sliders.
  for (auto it = sliders_.cbegin(); it != sliders_.cend(); ++it)
    SetWeight(it.key(), it.value()->value());
  b.DayOffset = spiBradDayOffset_->value();
  b.Invert = cbBradleyInvert_->isChecked();
  b.DeclOn = cbMarVenDeclOn_->isChecked();
  // The host rebuilds only for the Redraw button or with instant redraw on; other changes wait for
  // Redraw.
  if (sender == sbBradleyRedraw_ || b.InstantRedraw) host_.Rebuild();
}

void TBradleyWindow::clbBradleyAspOnClick(QListWidgetItem* item) {
  if (filling_ || !item) return;
  TBoolA& on = Preferences.Bradley.AspOn;
  // The switch list is grown to one entry per aspect, with the new entries off, before any index
  // into it.
  if (on.size() < static_cast<size_t>(kAspectCount)) on.resize(kAspectCount, false);
  bool any = false;
  for (int i = 0; i < clbBradleyAspOn_->count(); ++i) {
    any = any || clbBradleyAspOn_->item(i)->checkState() == Qt::Checked;
  }
  // With the Bradley graph on, the last aspect cannot be switched off: the first item is ticked
  // again with the list's signals blocked, and the user is told why.
  if (GraphOn(kBradleyGraph) && !any && clbBradleyAspOn_->count() > 0) {
    host_.Tell(BradleyTr("The Bradley Index selected in Graphic Ephemeris.\r\n"
                         "At least one aspect has to be selected.\r\n"
                         "Conjunction is set to the default value."),
               mtWarning);
    const QSignalBlocker block(clbBradleyAspOn_);
    clbBradleyAspOn_->item(0)->setCheckState(Qt::Checked);
    on[0] = true;  // the conjunction ticked in the list is ticked in the settings
  }
  const int row = clbBradleyAspOn_->row(item);
  // The changed item's own state is stored last; if that item is the first one, it was just ticked
  // again, so the stored value agrees with the list.
  if (row >= 0 && row < kAspectCount) on[row] = item->checkState() == Qt::Checked;
  if (cbBradleyInstantRedraw_->isChecked()) host_.Rebuild();
}

void TBradleyWindow::cbBradleyInstantRedrawClick() {
  // The click is ignored while the widgets are being filled and until the host reports that it has
  // started.
  if (filling_ || !host_.Started()) return;
  Preferences.Bradley.InstantRedraw = cbBradleyInstantRedraw_->isChecked();
  if (Preferences.Bradley.InstantRedraw) host_.Rebuild();
}

void TBradleyWindow::ShowAspectsType() {
  // The status bar is cleared while the aspect kind is disabled, that is with the Bradley graph
  // off; otherwise it names the kind, with the natal chart's name taken from the host.
  if (!rgBradAspectsType_->isEnabled()) {
    bradStBar_->clear();
  } else if (transitNatal_->isChecked()) {
    bradStBar_->setText(BradleyTr("Transit - ") + QString::fromStdString(host_.Natal()));
  } else {
    bradStBar_->setText(BradleyTr("Transit-Transit"));
  }
}

void TBradleyWindow::rgBradAspectsTypeClick() {
  if (filling_ || !isVisible()) return;
  TBradleyPrefs& b = Preferences.Bradley;
  // Both flags are stored from the buttons' states, not only the one that was clicked.
  b.TransitTransit = transitTransit_->isChecked();
  b.TransitNatal = transitNatal_->isChecked();
  ShowAspectsType();
  if (b.InstantRedraw) host_.Rebuild();
}

QString TBradleyWindow::ProfileName() {
  std::string name = cmbBradleyProfilesList_->currentText().trimmed().toStdString();
  // The length counts UTF-16 units of the trimmed text, not UTF-8 bytes: "Äb" is 3 bytes but 2
  // units long, so it is refused.
  if (QString::fromStdString(name).size() < kMinProfileName) {
    host_.Tell(BradleyTr("A Bradley profile name must\r\nbe at least 3 characters length."),
               mtInformation);
    return {};
  }
  ValidFileName(name);
  // The profile is a file directly in the templates folder, never a hidden one.
  std::string file;
  std::string refused;
  // The dot check applies to name as ValidFileName has left it.
  if (name.front() == '.') {
    refused = BradleyTr("\"%1\" cannot be the name of a profile: it must not begin with a dot")
                  .arg(QString::fromStdString(name))
                  .toStdString();
  } else {
    // TemplateFileName returns an empty string once it has filled file, and a refusal text
    // otherwise.
    refused = TemplateFileName(TplDir, name, kBradleyProfileExt, file);
  }
  if (!refused.empty()) {
    host_.Tell(QString::fromStdString(refused), mtInformation);
    return {};
  }
  // An empty result means the name was refused, and every caller stops on it.
  return QString::fromStdString(name);
}

void TBradleyWindow::SelectCurrentProfile() {
  const QSignalBlocker block(cmbBradleyProfilesList_);
  const QString current = QString::fromStdString(Preferences.BradleyProfileName);
  int found = -1;
  // Names match case-insensitively, and the first match wins.
  for (int i = 0; i < cmbBradleyProfilesList_->count() && found < 0; ++i) {
    if (cmbBradleyProfilesList_->itemText(i).compare(current, Qt::CaseInsensitive) == 0) found = i;
  }
  cmbBradleyProfilesList_->setCurrentIndex(found);
  // With no match, the combo shows no selection and an empty text rather than a stale name.
  if (found < 0) cmbBradleyProfilesList_->setEditText(QString());
}

void TBradleyWindow::btSaveAsClick() {
  const QString name = ProfileName();
  if (name.isEmpty()) return;
  std::string file;
  TemplateFileName(TplDir, name.toStdString(), kBradleyProfileExt, file);
  // The current settings go into the file for the typed name; on failure, nothing else changes.
  if (const std::string err = SaveBradleyProfile(Preferences.Bradley, file); !err.empty()) {
    host_.Tell(QString::fromStdString(err), mtError);
    return;
  }
  Preferences.BradleyProfileName = name.toStdString();
  // Reloading reads the file just written back into the settings and refills the list; the
  // problems it reports are not used here.
  LoadBradleyProfiles();
  SelectCurrentProfile();
  ShowCaption();  // the profile in use is the one saved
  bradStBar_->setText(Guillemets(name) + BradleyTr(" saved"));
}

bool TBradleyWindow::EditedSinceSaved() const {
  std::string file;
  // Without a valid file name for the current profile this returns false, so a caller never saves
  // to that missing file name.
  if (!TemplateFileName(TplDir, Preferences.BradleyProfileName, kBradleyProfileExt, file).empty()) {
    return false;  // no profile to compare with, nor to keep the settings in
  }
  TBradleyPrefs saved;
  LoadBradleyProfile(file, saved);  // a missing file holds the defaults
  // The settings count as edited when their profile text differs from that of the saved file.
  return BradleyProfileText(saved) != BradleyProfileText(Preferences.Bradley);
}

void TBradleyWindow::cmbBradleyProfilesListClick() {
  const QString name = ProfileName();
  // A refused name sets the list back to the profile in use.
  if (name.isEmpty()) {
    SelectCurrentProfile();
    return;
  }
  const QString currentName = QString::fromStdString(Preferences.BradleyProfileName);
  std::string chosen;
  std::string current;
  TemplateFileName(TplDir, name.toStdString(), kBradleyProfileExt, chosen);
  const bool hasCurrent =
      TemplateFileName(TplDir, Preferences.BradleyProfileName, kBradleyProfileExt, current).empty();
  // same is true when the chosen name is the profile in use, compared by file name.
  const bool same = hasCurrent && current == chosen;
  const bool edited = EditedSinceSaved();
  // Loading brings back what the profile holds; the settings shown go into a profile only
  // when the user says so.
  QString question =
      BradleyTr("Do you want to load a\r\n") + Guillemets(name) + BradleyTr(" Bradley profile?");
  // Reloading the profile in use throws away the edits, so the question says so.
  if (same && edited) {
    question += BradleyTr("\r\n\r\nThe changes made since it was saved will be lost.");
  }
  if (MessageDlg(question, mtConfirmation, {mbYes, mbNo}) != ButtonResult(mbYes)) {
    SelectCurrentProfile();
    return;
  }
  // Loading another profile over edited settings first offers to save them into the current
  // profile's file; edited is false whenever that file name is invalid, so current is always
  // filled when it is saved to.
  if (!same && edited) {
    const int answer =
        MessageDlg(BradleyTr("The settings shown differ from the %1 Bradley profile.\r\n"
                             "Do you want to save them in %1 before %2 is loaded?\r\n\r\n"
                             "No: %2 is loaded and the changes are lost.")
                       .arg(Guillemets(currentName), Guillemets(name)),
                   mtConfirmation, {mbYes, mbNo, mbCancel});
    if (answer == ButtonResult(mbCancel)) {
      SelectCurrentProfile();
      return;
    }
    if (answer == ButtonResult(mbYes)) {
      if (const std::string err = SaveBradleyProfile(Preferences.Bradley, current); !err.empty()) {
        host_.Tell(QString::fromStdString(err), mtError);
        SelectCurrentProfile();
        return;
      }
    }
  }
  // Only now does the chosen name become current; every earlier exit leaves the settings and the
  // profile name as they were.
  Preferences.BradleyProfileName = name.toStdString();
  const std::string problems = LoadBradleyProfiles();
  // The loaded values reach the widgets through CheckBradleySettings, and then the picture is
  // drawn again.
  CheckBradleySettings();
  host_.Rebuild();
  if (problems.empty()) {
    bradStBar_->setText(Guillemets(name) + BradleyTr(" loaded"));
  } else {
    bradStBar_->setText(Guillemets(name) +
                        BradleyTr(" loaded; values it could not read were set to "
                                  "their defaults"));
    host_.Tell(QString::fromStdString(problems), mtWarning);
  }
}

std::string TBradleyWindow::LoadBradleyProfiles() {
  // Unchecking the button closes the profiles panel.
  profilePanelButton_->setChecked(false);
  std::string problems;
  std::string file;
  if (std::string err =
          TemplateFileName(TplDir, Preferences.BradleyProfileName, kBradleyProfileExt, file);
      !err.empty()) {
    problems = err;
  } else {
    // A fresh record: a key the file lacks takes its default, not the last profile's value.
    TBradleyPrefs loaded;
    const std::string read = LoadBradleyProfile(file, loaded);
    const TBradleyPrefs& old = Preferences.Bradley;
    // Mode, AspectKind and Switches are kept from the settings in use; everything else comes from
    // the file.
    loaded.Mode = old.Mode;
    loaded.AspectKind = old.AspectKind;
    loaded.Switches = old.Switches;
    Preferences.Bradley = std::move(loaded);
    if (!read.empty()) {
      problems = BradleyTr("Bradley profile %1:").arg(QString::fromStdString(file)).toStdString() +
                 "\r\n" + read;
    }
  }
  {
    const QSignalBlocker block(cmbBradleyProfilesList_);
    // The list is refilled with its signals blocked, and then the profile in use is selected
    // again.
    cmbBradleyProfilesList_->clear();
    for (const std::string& name : TemplateNames(TplDir, kBradleyProfileExt)) {
      cmbBradleyProfilesList_->addItem(QString::fromStdString(name));
    }
  }
  SelectCurrentProfile();
  return problems;
}

void TBradleyWindow::ShowCaption() {
  const bool bradley = GraphOn(kBradleyGraph);
  const bool index = GraphOn(kPlanetaryIndexGraph);
  QString caption;
  if (bradley) caption += BradleyTr("Bradley");
  if (bradley && index) caption += QStringLiteral("+");
  if (index) caption += BradleyTr("Planetary");
  // For example, with both graphs on and the profile Main, the title is "Bradley+Planetary index:
  // Main"; with neither graph on, it is " index: Main".
  setWindowTitle(caption + BradleyTr(" index: ") +
                 QString::fromStdString(Preferences.BradleyProfileName));
}

void TBradleyWindow::CheckBradleySettings() {
  // Nothing is filled until the host allows the check.
  if (!host_.CanCheck()) return;
  // filling_ stays set until the end, so the handlers woken by the changes below return at once.
  filling_ = true;
  const TBradleyPrefs& b = Preferences.Bradley;
  profilePanelButton_->setChecked(false);
  const bool bradley = GraphOn(kBradleyGraph);
  // The aspect kind, the aspect list and the declination switch apply only to the Bradley index,
  // so they are disabled when it is off.
  rgBradAspectsType_->setEnabled(bradley);
  clbBradleyAspOn_->setEnabled(bradley);
  cbMarVenDeclOn_->setEnabled(bradley);

  // These are the planets shown in the graphic ephemeris's transit ring: a weighted planet hidden
  // there is switched on, and the user is told which planets were.
  TObjectArray<bool>& shown = ChartTypeAttributes[kGEChartTypes][ckTransit].PlanetVis;
  QStringList switchedOn;
  for (auto it = sliders_.cbegin(); it != sliders_.cend(); ++it) {
    const int p = it.key();
    // Weights outside 0 to kMaxBradleyWeight are clamped and missing ones read as 0; only the
    // slider shows the clamped value, and the settings keep their own until PlanIndexChange writes
    // them.
    const int weight = std::clamp(WeightOf(p), 0, kMaxBradleyWeight);
    const QSignalBlocker block(it.value());
    it.value()->setValue(weight);
    it.value()->setToolTip(QString::number(weight));
    if (weight > 0 && !shown[p]) {
      shown[p] = true;
      switchedOn << QString::fromUtf8(ObjectNames.Name(p, Lng));
    }
  }
  if (!switchedOn.isEmpty()) {
    host_.Tell(
        BradleyTr("The Bradley settings require these\r\nplanets to be turned on in GE:\r\n\r\n") +
            switchedOn.join(QStringLiteral("\r\n")),
        mtInformation);
  }

  {
    const QSignalBlocker a(cbBradleyInvert_), c(cbBradleyInstantRedraw_), d(cbMarVenDeclOn_);
    const QSignalBlocker e(spiBradDayOffset_), f(transitTransit_), g(transitNatal_);
    cbBradleyInvert_->setChecked(b.Invert);
    cbBradleyInstantRedraw_->setChecked(b.InstantRedraw);
    (b.TransitNatal ? transitNatal_ : transitTransit_)->setChecked(true);
    cbMarVenDeclOn_->setChecked(b.DeclOn);
    // The day offset is clamped to the field's range before it is shown.
    spiBradDayOffset_->setValue(
        std::clamp<int>(b.DayOffset, -kMaxBradleyDayOffset, kMaxBradleyDayOffset));
  }
  ShowAspectsType();

  ShowCaption();

  {
    const QSignalBlocker block(clbBradleyAspOn_);
    QFont symbols = clbBradleyAspOn_->font();
    SetFontPreset(symbols, fpSymbol, 0, Preferences.Fonts);
    clbBradleyAspOn_->setFont(symbols);
    clbBradleyAspOn_->clear();
    for (int k = 0; k < kAspectCount; ++k) {
      const QString text = QString::fromStdString(SymbolGlyphText(AspectGlyphs[k])) +
                           QStringLiteral(" %1").arg(AspectAngles[k], 3, 'f', 0);
      auto* item = new QListWidgetItem(text, clbBradleyAspOn_);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // An aspect beyond the end of AspOn is shown unticked.
      const bool on = static_cast<size_t>(k) < b.AspOn.size() && b.AspOn[k];
      item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
  }
  // The window goes back to the place remembered in this run and is then kept on screen.
  if (placed_) move(position_);
  KeepOnScreen();
  filling_ = false;
}

}  // namespace kes

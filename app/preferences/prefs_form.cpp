// The frame of the Preferences dialog: the pages in their order, the opening, OK, Cancel,
// the keys and the title.
#include "app/preferences/prefs_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/preferences/pref_widgets.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/store/orb_files.h"
#include "core/store/preference_keys.h"
#include "core/store/preferences_save.h"
#include "core/ui/message_dlg.h"
#include "core/ui/spin_edit.h"
#include "present/grids/vo_string_grid.h"

namespace kes {
namespace {

constexpr int kClientWidth = 933;  // pixels
constexpr int kClientHeight = 580;

}  // namespace

bool TemplateOverwrite = false;
bool TemplateExitPrefs = false;

QString PrefsTr(const char* text) {
  return QCoreApplication::translate("TPrefsForm", text);
}

TPrefsForm::TPrefsForm(QWidget* parent, int firstPage, const QString& field)
    : QDialog(parent), firstField_(field) {
  setObjectName(QStringLiteral("PrefsForm"));
  // A dialog border without border icons: the window manager's close still ends in Cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(PrefsTr("Preferences"));
  resize(kClientWidth, kClientHeight);

  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl"));
  layout->addWidget(pages_, 1);
  BuildCommonPage(NewPage(piCommon, "tshCommon", "Common"));
  BuildCalculationPage(NewPage(piCalculation, "tshCalculation", "Calculation"));
  BuildWheelPage(NewPage(piWheel, "tshWheel", "Wheel"));
  BuildGEph1Page(NewPage(piGEph1, "tshGEph1", "G.Eph 1"));
  BuildGEph2Page(NewPage(piGEph2, "tshGEph2", "G.Eph 2"));
  BuildFEphPage(NewPage(piFEph, "tshFEph", "F.Eph"));
  BuildOrbsPage(NewPage(piOrbs, "tshOrbs", "Orbs"));
  BuildTablesPage(NewPage(piTables, "tshTables", "Tables"));
  BuildNetworkPage(NewPage(piNetwork, "tshNetwork", "Network"));
  BuildTemplatesPage(NewPage(piTemplates, "tshTemplates", "Templates"));
  BuildFinDataPage(NewPage(piFinData, "tshFinData", "Fin.data"));
  BuildEclipsePage(NewPage(piEclipse, "tshEclipse", "Eclipse"));

  auto* buttons = new QHBoxLayout;
  btCancel_ = new QPushButton(PrefsTr("Cancel"), this);
  btCancel_->setObjectName(QStringLiteral("btCancel"));
  btOK_ = new QPushButton(PrefsTr("OK"), this);
  btOK_->setObjectName(QStringLiteral("btOK"));
  buttons->addWidget(btCancel_);
  buttons->addStretch(1);
  buttons->addWidget(btOK_);
  layout->addLayout(buttons);
  // OK is the default button: Return presses it (or the button that has the keyboard's
  // focus), after what was typed in a field is taken.
  btOK_->setDefault(true);
  connect(btOK_, &QPushButton::clicked, this, [this] { btOKClick(); });
  connect(btCancel_, &QPushButton::clicked, this, [this] { btCancelClick(); });
  auto* altX = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_X), this);
  connect(altX, &QShortcut::activated, this, [this] { btCancelClick(); });
  connect(pages_, &QTabWidget::currentChanged, this, &TPrefsForm::PageShown);
  // A number typed out of range is refused by its field, with the value shown before and a
  // message; OK clicked on the way there stops, so that the user sees what is stored.
  for (TSpinEdit* spin : findChildren<TSpinEdit*>()) {
    spin->OnRefused = [this, spin] {
      badSpin_ = spin;
      QTimer::singleShot(0, this, [this] { badSpin_ = nullptr; });
    };
  }

  FormCreate(firstPage);
}

TPrefsForm::~TPrefsForm() {
  // The controls are destroyed after this object (an open cell editor commits then): nothing
  // they still report may reach it.
  sgOrbs->OnSetEditText = nullptr;
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

QWidget* TPrefsForm::NewPage(int index, const char* name, const char* caption) {
  auto* page = new QWidget;
  page->setObjectName(QLatin1String(name));
  const int at = pages_->addTab(page, PrefsTr(caption));
  Q_ASSERT(at == index);
  (void)at;
  (void)index;
  return page;
}

void TPrefsForm::ShowBuildTime(bool start) {
  if (start) {
    openTime_.start();
    return;
  }
  const double seconds = static_cast<double>(openTime_.nsecsElapsed()) / 1e9;
  setWindowTitle(PrefsTr("Preferences") + QStringLiteral("  T= ") +
                 QString::asprintf("%5.3f", seconds) + PrefsTr(" sec"));
}

void TPrefsForm::FormCreate(int firstPage) {
  ShowBuildTime(true);
  ready_ = false;
  orbsUnchanged_ = true;

  // The stars list first; then the backups, taken before any handler writes.
  {
    const QSignalBlocker block(cbGEShowStars);
    cbGEShowStars->setChecked(Preferences.GraphicEphemeris.ShowStars);
  }
  FillStarList();
  PreferencesBackup = Preferences;
  colorBackup_ = ColorSets;

  FillNetworkPage();
  FillCommonPage();
  // A command that names its page (Connect's "network setting page", Templates) gets it;
  // otherwise the page follows the view mode or the stored page.
  pages_->setCurrentIndex(
      firstPage >= 0 && firstPage < kPrefsPageCount
          ? firstPage
          : FirstPrefsPage(Preferences.RightClickMenu, ActRep, Preferences.PrefTabIndex));

  FillEclipsePage();
  FillCalculationPage();
  FillWheelPage();
  FillAspectLists();
  FillGEAspectControls();
  FillTablesPage();
  FillFinDataPage();
  FillFinancialEphemerisControls();
  cbTemplateOverwrite->setChecked(TemplateOverwrite);
  cbTemplateExitPrefs->setChecked(TemplateExitPrefs);
  OpenDefaultPlace();

  FillGraphicEphemerisControls();
  ready_ = true;
  rgChartTypeClick();
  ShowBuildTime(false);
}

void TPrefsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (active_) return;
  active_ = true;
  // The keyboard starts on the page shown, as it does after a change of page, or in the
  // field the command that opened the dialog sends the user to.
  QWidget* page = pages_->currentWidget();
  if (auto* field = page->findChild<QWidget*>(firstField_);
      !firstField_.isEmpty() && field && field->isEnabled()) {
    field->setFocus(Qt::OtherFocusReason);
    PageShown(pages_->currentIndex());
    return;
  }
  for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
    if (!page->isAncestorOf(w)) break;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) {
      w->setFocus(Qt::TabFocusReason);
      break;
    }
  }
  PageShown(pages_->currentIndex());
}

void TPrefsForm::PageShown(int index) {
  if (!active_) return;  // the first page's show comes with the dialog's
  switch (index) {
    case piOrbs:
      tshOrbsShow();
      break;
    case piTemplates:
      tshTemplatesShow();
      break;
    case piFinData:
      tshFinDataShow();
      break;
    default:
      break;
  }
}

bool TPrefsForm::CheckTypedValues() {
  const auto showPageOf = [this](QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget()) {
      if (const int page = pages_->indexOf(w); page >= 0) {
        pages_->setCurrentIndex(page);
        break;
      }
    }
  };
  const auto showOn = [&showPageOf](QWidget* control, const QString& message) {
    showPageOf(control);
    MessageDlg(message, mtWarning, {mbOK});
    control->setFocus();
  };
  const auto focusOn = [&showPageOf](QWidget* control) {
    showPageOf(control);
    control->setFocus();
  };
  if (badSpin_) {
    QSpinBox* spin = badSpin_;
    badSpin_ = nullptr;
    focusOn(spin);
    return false;
  }
  // An entry not ended yet (OK by a shortcut) ends here, refused with its message if bad.
  for (TSpinEdit* spin : findChildren<TSpinEdit*>()) {
    if (!spin->TakeEntry()) {
      badSpin_ = nullptr;
      focusOn(spin);
      return false;
    }
  }
  if (!CheckElementWeights()) return false;
  if (!CheckHelpOnlineURL()) {
    showOn(edHelpOnlineURL, PrefsTr("The on-line help address must be an http or https address:") +
                                QStringLiteral("\r\n") + edHelpOnlineURL->text());
    return false;
  }
  for (QLineEdit* host : {edPrcServerName, edQuoteHistoryHost, edBarExportHost}) {
    const std::string typed = host->text().toStdString();
    if (!IsWebAddress(typed)) {
      showOn(host, PrefsTr("A server address must be empty or an http or https address:") +
                       QStringLiteral("\r\n") +
                       QString::fromStdString(AddressWithoutCredentials(typed)));
      return false;
    }
    // The address would keep them in the clear, in the program ini and in messages.
    if (AddressHasCredentials(typed)) {
      showOn(host, PrefsTr("A server address must not hold a user name or password:") +
                       QStringLiteral("\r\n") +
                       QString::fromStdString(AddressWithoutCredentials(typed)));
      return false;
    }
  }
  if (!CheckMetaStockSource()) {
    showOn(edMStockPath, PrefsTr("The \"MASTER\" file is missing in the MetaStock folder:") +
                             QStringLiteral("\r\n") + edMStockPath->text());
    return false;
  }
  if (!neDefaultOrbExit()) {
    pages_->setCurrentIndex(piOrbs);
    return false;
  }
  return true;
}

bool TPrefsForm::eventFilter(QObject* watched, QEvent* event) {
  if (OrbGridEvent(watched, event)) return true;
  return QDialog::eventFilter(watched, event);
}

void TPrefsForm::StoreAll() {
  StoreEclipsePage();
  StoreCommonPage();
  StoreCalculationPage();
  StoreWheelPage();
  StoreGEPages();
  if (!orbsUnchanged_) {
    if (const std::string err = SaveOrbs(OrbTable, Preferences.OrbsName); !err.empty()) {
      MessageDlg(QString::fromStdString(err), mtError, {mbOK});
    } else {
      // The command as the main window's menu shows it: the Charts menu holds it.
      const auto menuText = [](const char* text) {
        return QCoreApplication::translate("TfrmMain", text).remove(QLatin1Char('&'));
      };
      MessageDlg(PrefsTr("You have changed some default orbs.\r\nThey will be applied to new "
                         "charts only.\r\n\r\nIf you want the new orbs to be used in charts "
                         "added before\r\nclick \"%1->%2\" menu item")
                     .arg(menuText("Ch&arts"), menuText("Recalculate all charts")),
                 mtWarning, {mbOK});
    }
  }
  StoreGEStarsAndRest();
  StoreFEphLists();
  StoreTablesPage();
  StoreFinancePages();
  TemplateOverwrite = cbTemplateOverwrite->isChecked();
  TemplateExitPrefs = cbTemplateExitPrefs->isChecked();
  Preferences.PrefTabIndex = static_cast<uint8_t>(pages_->currentIndex());
}

bool TPrefsForm::btOKClick() {
  if (closed_) return true;
  if (!CheckTypedValues()) return false;
  StoreAll();
  // A write-protected base folder keeps nothing (the start said so): nothing is tried.
  if (!BaseFolderWriteProtected) saveErrors_ = SaveSettingsFiles();
  if (!saveErrors_.empty()) MessageDlg(QString::fromStdString(saveErrors_), mtError, {mbOK});
  closed_ = true;
  places_.Close();
  accept();
  return true;
}

void TPrefsForm::btCancelClick() {
  if (!closed_) {
    Preferences = PreferencesBackup;
    ColorSets = colorBackup_;
    Preferences.PrefTabIndex = static_cast<uint8_t>(pages_->currentIndex());
    // The table as it was when the dialog opened: edits, fills and loaded sets undone, so
    // that it matches the set OrbsName names again.
    if (orbBackup_) OrbTable = *orbBackup_;
    closed_ = true;
    places_.Close();
  }
  QDialog::reject();
}

void TPrefsForm::reject() {
  btCancelClick();
}

void TPrefsForm::KeepOrbBackup() {
  if (!orbBackup_) orbBackup_ = std::make_unique<TOrbTable>(OrbTable);
}

bool RunPreferences(QWidget* parent, int firstPage, const QString& field) {
  TPrefsForm form(parent, firstPage, field);
  return form.exec() == QDialog::Accepted;
}

}  // namespace kes

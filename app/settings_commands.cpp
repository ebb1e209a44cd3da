// The main window's settings commands: the Preferences (also opened on the Templates page)
// and the colour selector, and what the window does after them.
#include <QGuiApplication>

#include "app/color_selector.h"
#include "app/form_placement.h"
#include "app/main_window.h"
#include "app/preferences/prefs_form.h"
#include "app/preferences/prefs_rules.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/ui/message_dlg.h"

namespace kes {

void TfrmMain::mnPrefsClick(int firstPage, const QString& field) {
  if (!started_) return;
  // The source as it was: the dialog sets it at once, its Cancel puts it back.
  const uint8_t source = Preferences.FinDataSource;
  const std::string list = ListMy;
  if (!RunPreferences(this, firstPage, field)) return;
  // The window's size and the view follow the new settings; no rebuild runs halfway.
  started_ = false;
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ApplyFormSizeRule();
    // The instrument list named by ListMy, loaded again into the chart, which keeps the
    // instrument shown and its bars.
    const std::string err = ReloadInstrumentList(source, list);
    QGuiApplication::restoreOverrideCursor();
    if (!err.empty()) MessageDlg(QString::fromStdString(err), mtError, {mbOK});
  }
  started_ = true;
  RefreshMode(TViewTarget::Screen, this, true);
}

void TfrmMain::mnTemplatesClick() {
  Preferences.PrefTabIndex = piTemplates;
  mnPrefsClick(piTemplates);
}

void TfrmMain::miColorSelectorClick() {
  if (!started_) return;
  RunColorSelector(this, [this] { RefreshMode(TViewTarget::Screen, this, false); });
}

void TfrmMain::ApplyFormSizeRule() {
  if (Preferences.FixedFormSize) {
    setFixedSize(Preferences.FixedFormWidth, Preferences.FixedFormHeight);
    return;
  }
  SetTrackingLimits(*this);
}

}  // namespace kes

// The Preferences dialog and the colour selector on a private base folder, offscreen: the
// settings at their defaults (an empty program ini read through the key tables), the stars
// and places of the ready base folder, and a user who answers the boxes and dialogs.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/preferences/pref_widgets.h"
#include "app/preferences/prefs_form.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/element_weights.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/store/aspect_orb_keys.h"
#include "core/store/color_file.h"
#include "core/store/feature_sections.h"
#include "core/store/ge_template.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"
#include "core/store/preferences_save.h"
#include "core/store/program_folders.h"
#include "core/store/star_table.h"
#include "core/ui/astro_fonts.h"
#include "core/ui/color_dialog.h"
#include "core/ui/file_dialogs.h"
#include "core/ui/message_dlg.h"
#include "core/ui/message_form.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_state.h"
#include "tests/support/test_paths.h"

namespace kes::test {

namespace fs = std::filesystem;

// Answers every box (Yes/No boxes from the list, No when it runs out; others OK), every file
// dialog (from the list, cancelled when it runs out) and every colour dialog (from the list,
// cancelled when it runs out), and keeps what the boxes said.
class TPrefsUser {
 public:
  TPrefsUser()
      : boxes_([this](TMessageForm& form) {
          messages << form.Message()->text();
          // The button Enter would press.
          TMsgDlgBtn pressedByEnter = mbOK;
          for (const TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel}) {
            if (form.Button(b) && form.Button(b)->isDefault()) pressedByEnter = b;
          }
          defaults.push_back(pressedByEnter);
          TMsgDlgBtn button = mbOK;
          if (form.Button(mbYes)) {
            button = answers.empty() ? mbNo : answers.front();
            if (!answers.empty()) answers.pop_front();
          }
          form.Button(button)->click();
          return form.result();
        }),
        files_([this](const TFileDialogRequest& r) {
          requests.push_back(r);
          const QString f = files.empty() ? QString() : files.front();
          if (!files.empty()) files.pop_front();
          return f;
        }),
        colors_([this](const QColor& initial) -> std::optional<QColor> {
          colorsShown.push_back(initial);
          if (colors.empty()) return std::nullopt;
          const std::optional<QColor> c = colors.front();
          colors.pop_front();
          return c;
        }) {}

  bool Said(const QString& part) const {
    for (const QString& m : messages) {
      if (m.contains(part)) return true;
    }
    return false;
  }

  std::deque<TMsgDlgBtn> answers;
  std::deque<QString> files;
  std::deque<std::optional<QColor>> colors;
  QStringList messages;
  std::vector<TMsgDlgBtn> defaults;  // of every box, the button Enter would press
  std::vector<TFileDialogRequest> requests;
  std::vector<QColor> colorsShown;

 private:
  TScopedMessageFormRunner boxes_;
  TScopedFileDialogRunner files_;
  TScopedColorDialogRunner colors_;
};

class PrefsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    base_ = tmp_.path().toStdString() + "/kesper/";
    ResetLoadedState();
    Lng = lngEnglish;
    ActRep = 1;
    Palette = 1;
    SetProgramFolders(base_, "kesper");
    ASSERT_EQ(CreateProgramFolders(), "");
    fs::create_directories(base_ + "SYS/orbs");
    const fs::path ready = BaseDir() / "SYS";
    for (const char* file : {"COLOR.INI", "major_cities.txt", "kesper.ttf", "kesper.fon"}) {
      fs::copy_file(ready / file, base_ + "SYS/" + file, fs::copy_options::overwrite_existing);
    }

    // An empty program ini: every key at its default.
    const TIniFile empty;
    LoadPreferenceKeys(empty, Preferences, 0);
    LoadAstroFonts(Preferences.Fonts, empty, SysDir);
    LoadAspOrbs(empty);
    LoadTradingPlatform(empty, TradingPlatform = TTradingPlatform{});
    std::string err;
    ReadStars((ready / "stars.mdb").string(), Stars, err, 2.0);
    ASSERT_EQ(err, "");
    LoadGEPrefs(empty, GraphicEphemerisTarget());
    LoadColorSets(base_ + "SYS/COLOR.INI", ColorSets, 0, 2, ChartTypeAttributes,
                  Preferences.GraphicEphemeris.OtherGraphStyles);
    ColorSets[1].CandleWidth = 3;
    Preferences.ChartManager.PlacesFile = (ready / "cities_bas.mdb").string();
    OrbTable = TOrbTable();
    ResetOrbs(OrbTable);
    DefaultOrb = kDefaultOrb;
    TemplateOverwrite = false;
    TemplateExitPrefs = false;
  }

  void TearDown() override {
    ResetLoadedState();
    OrbTable = TOrbTable();
  }

  // The dialog as the main window opens it, shown.
  TPrefsForm& Open() {
    form_ = std::make_unique<TPrefsForm>();
    form_->show();
    form_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    QCoreApplication::processEvents();
    return *form_;
  }

  template <class T>
  T* Find(const char* name) const {
    T* w = form_->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // The user's click on a check box, a button, a radio item, a check-list item.
  void Click(const char* name) { Find<QAbstractButton>(name)->click(); }
  void Choose(const char* group, int item) { Find<TRadioGroup>(group)->Button(item)->click(); }
  void Tick(const char* list, int row, bool on) {
    Find<QListWidget>(list)->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  bool Ticked(const char* list, int row) {
    return Find<QListWidget>(list)->item(row)->checkState() == Qt::Checked;
  }
  void Activate(const char* combo, int index) {
    QComboBox* c = Find<QComboBox>(combo);
    c->setCurrentIndex(index);
    emit c->activated(index);
  }
  void ShowPage(int page) { Find<QTabWidget>("PageControl")->setCurrentIndex(page); }

  std::string Ini() const { return ReadAll(base_ + "kesper.ini"); }

  QTemporaryDir tmp_;
  std::string base_;
  std::unique_ptr<TPrefsForm> form_;
};

}  // namespace kes::test

// The Preferences and the colour selector opened from the running program's menu: what the
// main window does after them (its size rule, the rebuilt view, the colour file).
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

#include "app/preferences/pref_widgets.h"
#include "app/preferences/prefs_form.h"
#include "app/view_modes.h"
#include "core/store/color_file.h"
#include "core/ui/color_dialog.h"
#include "finance/trading/connection_state.h"
#include "present/grids/vo_string_grid.h"
#include "tests/app/program_fixture.h"

namespace kes::test {
namespace {

using PrefsProgram = TProgramFixture;

// Runs work on the modal dialog of type T once it is shown.
template <class T>
void OnModal(std::function<void(T&)> work) {
  QTimer::singleShot(0, [work] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    work(*dialog);
  });
}

TEST_F(PrefsProgram, OKAppliesTheFormSizeRuleAndRebuildsTheView) {
  SaveSessionFiles();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_TRUE(w.Action("mnPrefs")->isEnabled());
  QTest::qWait(1100);  // the caption's build time changes within a second
  OnModal<TPrefsForm>([](TPrefsForm& form) {
    form.findChild<QCheckBox*>("cbFixedFormSize")->click();
    form.findChild<QSpinBox*>("spiFixedFormWidth")->setValue(900);
    form.findChild<QSpinBox*>("spiFixedFormHeight")->setValue(640);
    form.btOKClick();
  });
  w.Action("mnPrefs")->trigger();
  EXPECT_TRUE(Preferences.FixedFormSize);
  EXPECT_EQ(w.minimumSize(), QSize(900, 640));
  EXPECT_EQ(w.maximumSize(), QSize(900, 640));
  EXPECT_TRUE(w.Started());
  EXPECT_TRUE(w.IsViewBuilt(ActRep));

  // Cancelled, nothing changes; the rule back to sizeable after OK without the box.
  OnModal<TPrefsForm>([](TPrefsForm& form) { form.btCancelClick(); });
  w.Action("mnPrefs")->trigger();
  EXPECT_EQ(w.maximumSize(), QSize(900, 640));
  OnModal<TPrefsForm>([](TPrefsForm& form) {
    form.findChild<QCheckBox*>("cbFixedFormSize")->click();
    form.btOKClick();
  });
  w.Action("mnPrefs")->trigger();
  EXPECT_NE(w.maximumSize(), QSize(900, 640));
}

TEST_F(PrefsProgram, TemplatesOpenThePreferencesAndTheColourSelectorSavesItsColours) {
  SaveSessionFiles();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  int page = -1;
  Preferences.RightClickMenu = 1;
  OnModal<TPrefsForm>([&page](TPrefsForm& form) {
    page = form.Pages()->currentIndex();
    form.btCancelClick();
  });
  w.mnTemplatesClick();
  EXPECT_EQ(page, piTemplates);

  OnModal<QDialog>([](QDialog& selector) {
    QMetaObject::invokeMethod(selector.findChild<TClickLabel*>("lbZod01"), "Clicked");
    selector.findChild<QPushButton*>("btAccept")->click();
  });
  const TScopedColorDialogRunner red([](const QColor&) { return QColor(255, 0, 0); });
  w.Action("miColorSelector")->trigger();
  TColorSets read{};
  TChartTypeRings rings{};
  TOtherGraphStyles graphs{};
  LoadColorSets(base_ + "SYS/COLOR.INI", read, 0, 2, rings, graphs);
  EXPECT_EQ(read[Palette].SignColor[0], 0x0000FFu);
}

// The commands that name a page open the Preferences on it, whatever the view: Connect's
// redirection to the Network page in the financial view, Templates in the graphic ephemeris;
// the plain command keeps the view's page.
TEST_F(PrefsProgram, CommandsThatNameAPageOpenThePreferencesOnIt) {
  SaveSessionFiles();
  WriteAll(base_ + "SYS/symbols.my", "Euro=EURUSD=1~1440~1~4\r\n");
  WriteAll(base_ + "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=1\nFinDataSource=0\nRightClickMenu=0\n");
  TUser user;
  const TScopedConnectionProbe online([] { return kConnectedLan; });
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(ActRep, vmFinancial);
  const auto pageOpened = [](const std::function<void()>& command) {
    int page = -1;
    OnModal<TPrefsForm>([&page](TPrefsForm& form) {
      page = form.Pages()->currentIndex();
      form.btCancelClick();
    });
    command();
    return page;
  };

  EXPECT_EQ(pageOpened([&] { w.tbConnectClick(); }), piNetwork);
  ASSERT_FALSE(user.messages.isEmpty());
  EXPECT_TRUE(user.messages.back().contains("You will be redirected to network setting page"))
      << user.messages.back().toStdString();
  EXPECT_EQ(pageOpened([&] { w.Action("mnPrefs")->trigger(); }), piFEph);

  w.Action("mnGEphem")->trigger();
  ASSERT_EQ(ActRep, vmGraphicEphemeris);
  EXPECT_EQ(pageOpened([&] { w.mnTemplatesClick(); }), piTemplates);
  EXPECT_EQ(pageOpened([&] { w.Action("mnPrefs")->trigger(); }), piGEph1);
}

// The warning after an orb changed names the command by the menu that holds it in the
// running program, as the menu shows both.
TEST_F(PrefsProgram, TheOrbWarningNamesTheMenuThatHoldsTheRecalculation) {
  SaveSessionFiles();
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  OnModal<TPrefsForm>([](TPrefsForm& form) {
    auto* grid = form.findChild<TVOStringGrid*>("sgOrbs");
    ASSERT_NE(grid, nullptr);
    const QModelIndex cell = grid->model()->index(2, 3);
    grid->setCurrentIndex(cell);
    grid->model()->setData(cell, "2.5", Qt::EditRole);
    ASSERT_FALSE(form.OrbsUnchanged());
    form.btOKClick();
  });
  w.Action("mnPrefs")->trigger();
  const auto said = std::find_if(user.messages.begin(), user.messages.end(), [](const QString& m) {
    return m.contains("You have changed some default orbs.");
  });
  ASSERT_NE(said, user.messages.end()) << user.messages.join("|").toStdString();
  // The path the text names, "Menu->Command", is a command of that menu of the menu bar.
  const QRegularExpressionMatch path =
      QRegularExpression("click \"([^\"]+)->([^\"]+)\" menu item").match(*said);
  ASSERT_TRUE(path.hasMatch()) << said->toStdString();
  bool found = false;
  for (QAction* top : w.menuBar()->actions()) {
    if (!top->menu() || top->text().remove('&') != path.captured(1)) continue;
    for (QAction* item : top->menu()->actions()) {
      found = found || (item->text().remove('&') == path.captured(2) &&
                        item->objectName() == "miRecalculateAllWorkCharts");
    }
  }
  EXPECT_TRUE(found) << said->toStdString();
}

}  // namespace
}  // namespace kes::test

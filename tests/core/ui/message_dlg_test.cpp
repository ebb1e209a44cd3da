// The message box: its form for each type and set of buttons, the results, Escape and the
// default button in a real modal loop, the remembered answers, the time-out, the modeless
// mode, under the offscreen platform.
#include "core/ui/message_dlg.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/store/ini_file.h"
#include "core/ui/message_form.h"

namespace kes {
namespace {

// What a scripted user saw of one form.
struct TSeen {
  QString caption;
  QString message;
  bool icon = false;
  std::vector<QString> buttons;  // object names, in the order they stand
  QString defaultButton;
  int cancelResult = 0;
  bool checkBox = false;
  bool checked = false;
};

TSeen Look(TMessageForm& form) {
  TSeen s;
  s.caption = form.windowTitle();
  s.message = form.Message()->text();
  s.icon = form.Image() != nullptr && !form.Image()->pixmap().isNull();
  for (int b = 0; b < kMsgDlgBtnCount; ++b) {
    if (QPushButton* button = form.Button(static_cast<TMsgDlgBtn>(b))) {
      s.buttons.push_back(button->objectName());
      if (button->isDefault()) s.defaultButton = button->objectName();
      EXPECT_EQ(form.findChild<QPushButton*>(button->objectName()), button);
    }
  }
  s.cancelResult = form.CancelResult();
  s.checkBox = form.DontShowAgain() != nullptr;
  s.checked = s.checkBox && form.DontShowAgain()->isChecked();
  return s;
}

// A user who looks at each box, may tick its check box, and presses one button.
class TScriptedUser {
 public:
  TScriptedUser(TMsgDlgBtn press, bool tick = false)
      : press_(press), tick_(tick), runner_([this](TMessageForm& form) { return Answer(form); }) {}

  int Answer(TMessageForm& form) {
    seen.push_back(Look(form));
    if (tick_) form.DontShowAgain()->setChecked(true);
    if (before) before(form);
    form.Button(press_)->click();
    return form.result();
  }

  std::vector<TSeen> seen;
  std::function<void(TMessageForm&)> before;

 private:
  TMsgDlgBtn press_;
  bool tick_;
  TScopedMessageFormRunner runner_;
};

TEST(MessageDlg, FormsOfEachTypeAndSetOfButtons) {
  QApplication::setApplicationDisplayName(QStringLiteral("Kestrion"));
  struct TCase {
    const char* name;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    QString customCaption;
    QString caption;
    bool icon;
    std::vector<QString> order;
    QString defaultButton;
    int cancelResult;
  } const cases[] = {
      {"warning", mtWarning, {mbOK}, "", "Warning", true, {"OK"}, "OK", 1},
      {"error", mtError, {mbOK}, "", "Error", true, {"OK"}, "OK", 1},
      {"information", mtInformation, {mbOK}, "", "Information", true, {"OK"}, "OK", 1},
      {"question: Yes is the default, No the cancel button",
       mtConfirmation,
       {mbNo, mbYes},
       "",
       "Confirm",
       true,
       {"Yes", "No"},
       "Yes",
       7},
      {"no cancel button: Escape does nothing",
       mtError,
       {mbIgnore, mbRetry, mbAbort},
       "",
       "Error",
       true,
       {"Abort", "Retry", "Ignore"},
       "Retry",
       0},
      {"every button in table order",
       mtWarning,
       {mbHelp, mbYesToAll, mbNoToAll, mbAll, mbIgnore, mbRetry, mbAbort, mbCancel, mbOK, mbNo,
        mbYes},
       "",
       "Warning",
       true,
       {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll",
        "Help"},
       "OK",
       2},
      {"custom with its caption and no icon",
       mtCustom,
       {mbOK},
       "Chart",
       "Chart",
       false,
       {"OK"},
       "OK",
       1},
      {"custom without caption: the application's",
       mtCustom,
       {mbOK},
       "",
       "Kestrion",
       false,
       {"OK"},
       "OK",
       1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TSeen> seen;
    // Looks, then presses the first button that closes the box.
    const TScopedMessageFormRunner runner([&seen](TMessageForm& form) {
      seen.push_back(Look(form));
      for (int b = 0; b < kMsgDlgBtnCount; ++b) {
        QPushButton* button = form.Button(static_cast<TMsgDlgBtn>(b));
        if (b != mbHelp && button) {
          button->click();
          break;
        }
      }
      return form.result();
    });
    TMessageDlg dlg;
    dlg.SetCustomCaption(c.customCaption);
    dlg.ShowDlg(QStringLiteral("Line one\r\nLine two"), c.type, c.buttons, 0);
    ASSERT_EQ(seen.size(), 1u);
    const TSeen& s = seen[0];
    EXPECT_EQ(s.caption, c.caption);
    EXPECT_EQ(s.message, QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(s.icon, c.icon);
    EXPECT_EQ(s.buttons, c.order);
    EXPECT_EQ(s.defaultButton, c.defaultButton);
    EXPECT_EQ(s.cancelResult, c.cancelResult);
    EXPECT_FALSE(s.checkBox);
  }
}

// A question whose Yes would destroy data is asked with No as the button Enter presses; a
// default the box does not have leaves the usual rule.
TEST(MessageDlg, TheDefaultButtonCanBeNo) {
  struct TCase {
    const char* name;
    TMsgDlgBtn given;
    QString defaultButton;
  } const cases[] = {{"No", mbNo, "No"}, {"a button the box lacks", mbOK, "Yes"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TScriptedUser user(mbNo);
    TMessageDlg dlg;
    dlg.SetDefaultButton(c.given);
    EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Remove everything?"), mtWarning, {mbYes, mbNo}, 0),
              ButtonResult(mbNo));
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_EQ(user.seen[0].defaultButton, c.defaultButton);
  }
}

TEST(MessageDlg, EachButtonGivesItsOwnResult) {
  const std::pair<TMsgDlgBtn, int> cases[] = {
      {mbOK, 1},  {mbCancel, 2}, {mbAbort, 3}, {mbRetry, 4},   {mbIgnore, 5},
      {mbYes, 6}, {mbNo, 7},     {mbAll, 8},   {mbNoToAll, 9}, {mbYesToAll, 10}};
  for (const auto& [button, result] : cases) {
    SCOPED_TRACE(result);
    TScriptedUser user(button);
    EXPECT_EQ(MessageDlg(QStringLiteral("?"), mtConfirmation, {button}), result);
    EXPECT_EQ(ButtonResult(button), result);
  }
  EXPECT_EQ(ButtonResult(mbHelp), 0);
}

// The real modal loop: keys, or the window's close button, reach the box as a user's would.
constexpr int kCloseButton = 0;
int ExecWithKeys(TMsgDlgButtons buttons, std::vector<int> keys, TMsgDlgBtn thenPress) {
  QTimer::singleShot(0, [keys, thenPress] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    for (int key : keys) {
      if (key == kCloseButton) {
        form->close();
      } else {
        QTest::keyClick(form, static_cast<Qt::Key>(key));
      }
    }
    if (form->isVisible()) static_cast<TMessageForm*>(form)->Button(thenPress)->click();
  });
  TMessageDlg dlg;
  return dlg.ShowDlg(QStringLiteral("Go on?"), mtConfirmation, buttons, 0);
}

TEST(MessageDlg, EscapeEnterAndCloseInTheModalLoop) {
  EXPECT_EQ(ExecWithKeys({mbYes, mbNo}, {Qt::Key_Escape}, mbYes), 7) << "Escape gives No";
  EXPECT_EQ(ExecWithKeys({mbYes, mbNo, mbCancel}, {Qt::Key_Escape}, mbYes), 2);
  EXPECT_EQ(ExecWithKeys({mbYes, mbNo}, {Qt::Key_Return}, mbNo), 6) << "Enter gives Yes";
  EXPECT_EQ(ExecWithKeys({mbAbort, mbRetry, mbIgnore}, {Qt::Key_Escape}, mbIgnore), 5)
      << "Escape does nothing without a cancel button";
  EXPECT_EQ(ExecWithKeys({mbYes, mbNo}, {kCloseButton}, mbYes), 7) << "closing gives No";
  EXPECT_EQ(ExecWithKeys({mbAbort, mbRetry, mbIgnore}, {kCloseButton}, mbAbort), 3)
      << "the box stays open without a cancel button";
}

TEST(MessageDlg, HelpOpensTheTopicAndKeepsTheBoxOpen) {
  QString file;
  int context = -1;
  const THelpHandler old = SetHelpHandler([&](const QString& f, int c) {
    file = f;
    context = c;
  });
  bool stillOpen = false;
  QTimer::singleShot(0, [&stillOpen] {
    auto* form = static_cast<TMessageForm*>(QApplication::activeModalWidget());
    form->Button(mbHelp)->click();
    QApplication::processEvents();
    stillOpen = form->isVisible();
    form->Button(mbOK)->click();
  });
  TMessageDlg dlg;
  dlg.SetHelpFile(QStringLiteral("kesper.chm"));
  EXPECT_EQ(dlg.ShowDlg(QStringLiteral("See the help"), mtInformation, {mbOK, mbHelp}, 27), 1);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(file, QStringLiteral("kesper.chm"));
  EXPECT_EQ(context, 27);
  SetHelpHandler(old);
}

class RememberedAnswers : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }

  QString Ini() const { return tmp_.filePath(QStringLiteral("kesper.ini")); }
  TIniFile ReadIni() const {
    TIniFile ini(Ini().toStdString());
    ini.Load();
    return ini;
  }
  void Remembering(TMessageDlg& dlg, const char* item) {
    dlg.SetCheckBox(true);
    dlg.SetIniFile(Ini());
    dlg.SetIniSection(QStringLiteral("Messages"));
    dlg.SetIniItem(QString::fromLatin1(item));
  }

  QTemporaryDir tmp_;
};

TEST_F(RememberedAnswers, ATickedBoxIsNotShownAgainAndGivesTheAnswer) {
  TMessageDlg dlg;
  Remembering(dlg, "Recalc");
  {
    TScriptedUser user(mbOK, /*tick=*/true);
    EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Charts recalculated"), mtInformation, {mbOK}, 0), 1);
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_TRUE(user.seen[0].checkBox);
    EXPECT_FALSE(user.seen[0].checked);
  }
  EXPECT_TRUE(dlg.GetCheckBoxState());
  const TIniFile ini = ReadIni();
  EXPECT_EQ(ini.ReadString("Messages", "Recalc", ""), "1");
  EXPECT_EQ(ini.ReadString("Messages", "MsgDlgValue", ""), "1");
  EXPECT_EQ(ini.ReadString("Messages", "Recalc.Result", ""), "1");

  TScriptedUser nobody(mbCancel);
  TMessageDlg again;
  Remembering(again, "Recalc");
  EXPECT_EQ(again.ShowDlg(QStringLiteral("Charts recalculated"), mtInformation, {mbOK}, 0), 1);
  EXPECT_TRUE(nobody.seen.empty());
  EXPECT_TRUE(again.Suppressed());
}

TEST_F(RememberedAnswers, BoxesOfOneSectionKeepTheirOwnAnswers) {
  for (const auto& [item, press, result] :
       {std::tuple{"Delete", mbYes, 6}, std::tuple{"Overwrite", mbNo, 7}}) {
    TScriptedUser user(press, /*tick=*/true);
    TMessageDlg dlg;
    Remembering(dlg, item);
    EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Sure?"), mtConfirmation, {mbYes, mbNo}, 0), result);
  }
  TScriptedUser nobody(mbCancel);
  for (const auto& [item, result] : {std::pair{"Delete", 6}, std::pair{"Overwrite", 7}}) {
    TMessageDlg dlg;
    Remembering(dlg, item);
    EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Sure?"), mtConfirmation, {mbYes, mbNo}, 0), result)
        << item;
  }
  EXPECT_TRUE(nobody.seen.empty());
}

TEST_F(RememberedAnswers, AnOlderFileWithTheSharedValueOnlyStillAnswers) {
  TIniFile ini(Ini().toStdString());
  ini.WriteString("Messages", "Delete", "1");
  ini.WriteString("Messages", "MsgDlgValue", "6");
  ASSERT_EQ(ini.UpdateFile(), "");
  TScriptedUser nobody(mbCancel);
  TMessageDlg dlg;
  Remembering(dlg, "Delete");
  EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Sure?"), mtConfirmation, {mbYes, mbNo}, 0), 6);
  EXPECT_TRUE(nobody.seen.empty());
}

TEST_F(RememberedAnswers, AnUntickedBoxShowsAgain) {
  for (int round = 0; round < 2; ++round) {
    TScriptedUser user(mbNo);
    TMessageDlg dlg;
    Remembering(dlg, "Ask");
    EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Sure?"), mtConfirmation, {mbYes, mbNo}, 0), 7);
    EXPECT_EQ(user.seen.size(), 1u);
  }
  EXPECT_EQ(ReadIni().ReadString("Messages", "Ask", ""), "0");
}

TEST_F(RememberedAnswers, TheUsersRegistryFileStandsInForTheRegistry) {
  QStandardPaths::setTestModeEnabled(true);
  TMessageDlg dlg;
  dlg.SetCheckBox(true);
  dlg.SetUseRegistry(true);
  dlg.SetIniFile(QStringLiteral("Software\\Kestrion"));
  dlg.SetIniSection(QStringLiteral("Messages"));
  dlg.SetIniItem(QStringLiteral("Saved%1").arg(QCoreApplication::applicationPid()));
  {
    TScriptedUser user(mbOK, /*tick=*/true);
    EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Saved"), mtInformation, {mbOK}, 0), 1);
  }
  const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/Kestrion/registry.ini");
  TIniFile ini(file.toStdString());
  ini.Load();
  EXPECT_EQ(ini.ReadString("Software\\Kestrion\\Messages", dlg.IniItem().toStdString(), ""), "1");
  TScriptedUser nobody(mbCancel);
  EXPECT_EQ(dlg.Execute(), 1);
  EXPECT_TRUE(nobody.seen.empty());
  ini.EraseSection("Software\\Kestrion\\Messages");
  ini.UpdateFile();
  QStandardPaths::setTestModeEnabled(false);
}

TEST(MessageDlg, MissingIniSettingsAndTheReservedItem) {
  TMessageDlg dlg;
  dlg.SetCheckBox(true);
  const auto message = [&dlg]() -> std::string {
    try {
      dlg.Execute();
    } catch (const EMsgDlgError& e) {
      return e.what();
    }
    return "shown";
  };
  EXPECT_EQ(message(), "IniFile property not specified");
  dlg.SetIniFile(QStringLiteral("x.ini"));
  EXPECT_EQ(message(), "IniSection property not specified");
  dlg.SetIniSection(QStringLiteral("S"));
  EXPECT_EQ(message(), "IniItem property not specified");
  for (const char* reserved : {"MsgDlgValue", "msgdlgvalue", "MSGDLGVALUE"}) {
    EXPECT_THROW(dlg.SetIniItem(QString::fromLatin1(reserved)), EMsgDlgError) << reserved;
  }
  try {
    dlg.SetIniItem(QStringLiteral("MsgDlgValue"));
  } catch (const EMsgDlgError& e) {
    EXPECT_STREQ(e.what(),
                 "MsgDlgValue is reserved for internal use by this component.\nPlease select "
                 "another name for the IniItem property.");
  }
  EXPECT_TRUE(dlg.IniItem().isEmpty());
}

TEST(MessageDlg, WithoutIniSettingsTheCallerKeepsTheCheckState) {
  for (bool preset : {false, true}) {
    SCOPED_TRACE(preset);
    TMessageDlg dlg;
    dlg.SetAllowBlankINI(true);
    dlg.SetCheckBox(true);
    dlg.SetCheckBoxState(preset);
    TScriptedUser user(mbOK, /*tick=*/true);
    EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Notice"), mtInformation, {mbOK}, 0), 1);
    EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Notice"), mtInformation, {mbOK}, 0), 1);
    ASSERT_EQ(user.seen.size(), 2u) << "shown every time: nothing is remembered";
    EXPECT_EQ(user.seen[0].checked, preset);
    EXPECT_TRUE(user.seen[1].checked) << "the state the user left is shown again";
    EXPECT_TRUE(dlg.GetCheckBoxState());
  }
}

TEST(MessageDlg, TheCheckBoxCaption) {
  TMessageDlg dlg;
  EXPECT_EQ(dlg.CheckBoxCaption(), QStringLiteral("&Don't show this message again."));
  dlg.SetCheckBoxCaption(QStringLiteral("&Quiet"));
  dlg.SetAllowBlankINI(true);
  dlg.SetCheckBox(true);
  QString caption;
  TScriptedUser user(mbOK);
  user.before = [&caption](TMessageForm& form) { caption = form.DontShowAgain()->text(); };
  dlg.Execute();
  EXPECT_EQ(caption, QStringLiteral("&Quiet"));
  dlg.SetCheckBoxCaption(QString());
  EXPECT_EQ(dlg.CheckBoxCaption(), QStringLiteral("&Don't show this message again."));
  EXPECT_EQ(dlg.Version(), QStringLiteral("1.3"));
}

TEST(MessageDlg, TheTimeOutCountsDownAndClosesWithItsResult) {
  TMessageDlg dlg;
  dlg.SetTimeOut(5);
  dlg.SetShowCountdown(true);
  std::vector<QString> shown;
  const TScopedMessageFormRunner runner([&](TMessageForm& form) {
    for (int second = 0; second < 5 && form.result() == 0; ++second) {
      shown.push_back(form.Countdown()->text());
      dlg.CountdownTick();
    }
    return form.result();
  });
  EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Closing soon"), mtWarning, {mbOK, mbCancel}, 0), 2);
  EXPECT_EQ(shown, (std::vector<QString>{"5", "4", "3", "2", "1"}));
}

TEST(MessageDlg, ATimeOutWithoutResultStopsAtZero) {
  TMessageDlg dlg;
  dlg.SetTimeOut(2);
  dlg.SetShowCountdown(true);
  dlg.SetTimeOutResult(trNone);
  const TScopedMessageFormRunner runner([&](TMessageForm& form) {
    for (int second = 0; second < 4; ++second) dlg.CountdownTick();
    EXPECT_EQ(form.result(), 0) << "trNone closes nothing";
    EXPECT_EQ(form.Countdown()->text(), QStringLiteral("0")) << "never 255, 254, ...";
    form.Button(mbOK)->click();
    return form.result();
  });
  EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Waiting"), mtWarning, {mbOK}, 0), 1);
}

TEST(MessageDlg, TheTimeOutResultFollowsTheButtons) {
  struct TCase {
    const char* name;
    TMsgDlgButtons buttons;
    TTimeOutResult result;
    int effective;
  } const cases[] = {
      {"its button is there", {mbOK, mbCancel}, trCancel, 2},
      {"else the first button", {mbOK}, trCancel, 1},
      {"first in table order", {mbNo, mbYes}, trAbort, 6},
      {"help does not count", {mbHelp, mbRetry}, trCancel, 4},
      {"none closes nothing", {mbOK}, trNone, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMessageDlg dlg;
    dlg.SetButtons(c.buttons);
    dlg.SetTimeOutResult(c.result);
    EXPECT_EQ(dlg.EffectiveTimeOutResult(), c.effective);
  }
}

// The real timer: one second, then the box closes by itself.
TEST(MessageDlg, TheTimerClosesAModalBox) {
  TMessageDlg dlg;
  dlg.SetTimeOut(1);
  dlg.SetTimeOutResult(trOk);
  EXPECT_EQ(dlg.ShowDlg(QStringLiteral("One second"), mtInformation, {mbOK, mbCancel}, 0), 1);
}

TEST(MessageDlg, ModelessBoxesReturnAtOnceAndFollowTheirMessage) {
  TMessageDlg dlg;
  dlg.SetAllowBlankINI(true);
  dlg.SetCheckBox(true);
  dlg.SetModeless(true);
  EXPECT_FALSE(dlg.CheckBox());
  dlg.SetCheckBox(true);
  EXPECT_FALSE(dlg.CheckBox()) << "never in modeless mode";
  dlg.SetGaugeMaxValue(40);
  dlg.SetGaugeShowText(false);
  TScriptedUser nobody(mbOK);
  EXPECT_EQ(dlg.ShowDlg(QStringLiteral("Loading"), mtInformation, {mbOK}, 0), 0);
  EXPECT_TRUE(nobody.seen.empty()) << "a modeless box is not run modally";
  const QPointer<TMessageForm> form = dlg.Form();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->DontShowAgain(), nullptr);
  ASSERT_NE(form->Gauge(), nullptr);
  EXPECT_EQ(form->Gauge()->maximum(), 40);
  EXPECT_EQ(form->Gauge()->value(), 0);
  EXPECT_FALSE(form->Gauge()->isTextVisible());
  dlg.SetMsg(QStringLiteral("Loading stars"));
  EXPECT_EQ(form->Message()->text(), QStringLiteral("Loading stars"));
  form->Button(mbOK)->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull()) << "released once closed";
}

}  // namespace
}  // namespace kes

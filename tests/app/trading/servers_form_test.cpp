// The servers form, offscreen: what it shows of the first server and of the terminal link,
// the terminal's accounts, entering and adding a server, and Cancel, which leaves every
// setting as it was when the form opened.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/trading/servers_form.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/server_text.h"
#include "core/model/state/trading_state.h"
#include "core/store/server_credentials.h"
#include "tests/support/sample_pictures.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

TServer Server(const std::string& name, int type, const std::string& login,
               const std::string& password) {
  // Every field but the name, type and credentials gets a fixed value, so the form can be checked
  // the same way for each type. ServerID "1" is the second entry of the Visual Trader choice.
  TServer s;
  s.Name = name;
  s.ServerType = type;
  s.Login = login;
  s.Password = password;
  s.Address = "10.0.0.7";
  s.Port = "443";
  s.DeveloperID = "dev-9";
  s.ServerID = "1";
  s.TimeZone = 3;
  return s;
}

// Everything the form can change, as one comparable text (the password included: the test
// compares values it set itself).
std::string Settings() {
  // Each server becomes its text form, then "|" and its password, followed by the server index and
  // the terminal settings. Two calls compare equal only when none of these changed.
  std::string text;
  for (const TServer& s : Preferences.Servers) text += ServerToText(s) + "|" + s.Password + "\n";
  const TTradingPlatform& t = TradingPlatform;
  // The three switches are joined with no blank between them, each written as 0 or 1.
  text += std::to_string(Preferences.ServerIndex) + " " + t.MT4Path + " " +
          std::to_string(t.MT4ServFolderIndex) + " " + t.MT4ServFolderName + " " +
          std::to_string(t.MT4PollPeriod) + " " + std::to_string(t.MT4AutoStart) +
          std::to_string(t.MT4AutoStop) + std::to_string(t.AutoReconnect) + " " +
          std::to_string(t.ReconnectAttempts) + " " + std::to_string(t.ReconnectTimeout);
  return text;
}

class ServersFormTest : public ::testing::Test {
 protected:
  // The form writes straight to the program-wide Preferences and TradingPlatform. Each test starts
  // from default values, and TearDown puts back what was there before.
  void SetUp() override {
    savedPrefs_ = Preferences;
    savedPlatform_ = TradingPlatform;
    Preferences = TPreferences{};
    TradingPlatform = TTradingPlatform{};
  }
  void TearDown() override {
    Preferences = savedPrefs_;
    TradingPlatform = savedPlatform_;
  }

  template <class T>
  static T* Find(const TfrmServers& form, const char* name) {
    T* w = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // A terminal folder with terminal.exe (when asked) and the given server files in config/.
  std::string Terminal(bool withExe, std::initializer_list<const char*> files,
                       const char* config = "config", const char* exe = "terminal.exe") {
    // made_ gives each call its own folder, t1, t2 and so on, so no case sees another's files.
    const fs::path root = fs::path(dir_.path().toStdString()) / ("t" + std::to_string(++made_));
    fs::create_directories(root / config);
    if (withExe) std::ofstream(root / exe) << "MZ";
    for (const char* f : files) std::ofstream(root / config / f) << "x";
    return root.string();
  }

  static QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }

  TPreferences savedPrefs_;
  TTradingPlatform savedPlatform_;
  QTemporaryDir dir_;
  int made_ = 0;
};

TEST_F(ServersFormTest, ShowsTheFirstServerByType) {
  struct TCase {
    const char* name;
    int type;
    bool login, mt4, mbt, vt;
  };
  // The type numbers are the positions in the type combo, so the current index equals c.type.
  // Login and password are open only for Visual Trader and MB Trading, and each group only for its
  // own type.
  const TCase cases[] = {
      {"MetaTrader 4", stMetaTrader4, false, true, false, false},
      {"Visual Trader", stVisualTrader, true, false, false, true},
      {"MB Trading", stMBTrading, true, false, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences.Servers = {Server("Broker", c.type, "john", "s3cret"),
                           Server("Other", 1, "ann", "x")};
    // Index 1 is set on purpose: opening the form resets it to 0.
    Preferences.ServerIndex = 1;
    TfrmServers form;
    EXPECT_EQ(Preferences.ServerIndex, 0) << "always the first server";
    EXPECT_EQ(form.windowTitle(), "Servers configuration");
    EXPECT_EQ(Find<QGroupBox>(form, "gbServers")->title(), " Broker ");
    EXPECT_EQ(Find<QComboBox>(form, "cmbSrvUsed")->currentIndex(), c.type);
    EXPECT_EQ(Items(Find<QComboBox>(form, "cmbSrvUsed")),
              QStringList({"Metatrader 4", "Visual Trader", "MBT Navigator"}));
    auto* login = Find<QLineEdit>(form, "edLogin");
    auto* pass = Find<QLineEdit>(form, "edPass");
    EXPECT_EQ(login->text(), "john");
    EXPECT_EQ(pass->text(), "s3cret");
    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login->isEnabled(), c.login);
    EXPECT_EQ(pass->isEnabled(), c.login);
    EXPECT_EQ(Find<QGroupBox>(form, "gbMT4")->isEnabled(), c.mt4);
    EXPECT_EQ(Find<QGroupBox>(form, "gbMBT")->isEnabled(), c.mbt);
    EXPECT_EQ(Find<QGroupBox>(form, "gbVT")->isEnabled(), c.vt);
    EXPECT_EQ(Find<QLineEdit>(form, "edIP")->text(), "10.0.0.7");
    EXPECT_EQ(Find<QLineEdit>(form, "edPort")->text(), "443");
    EXPECT_EQ(Find<QSpinBox>(form, "spiTZ")->value(), 3);
    EXPECT_EQ(Find<QLineEdit>(form, "edMBTDevID")->text(), "dev-9");
    EXPECT_EQ(Find<QComboBox>(form, "cmbVTSrvID")->currentIndex(), 1);
  }
}

TEST_F(ServersFormTest, TerminalAccounts) {
  struct TCase {
    const char* name;
    std::string folder;
    int savedIndex;
    QStringList accounts;
    int selected;
  };
  // The folders are made when the array is built, before the loop. The .srv files of config are
  // listed by name without extension and other files are skipped. A saved index outside the list
  // selects nothing, and without terminal.exe no account is listed.
  const TCase cases[] = {
      {"accounts by name",
       Terminal(true, {"Beta-Demo.srv", "Alpha.srv", "notes.txt"}),
       1,
       {"Alpha", "Beta-Demo"},
       1},
      {"saved index outside the list", Terminal(true, {"Alpha.srv"}), 4, {"Alpha"}, -1},
      {"no terminal.exe", Terminal(false, {"Alpha.srv"}), 0, {}, -1},
      // Terminals installed under Wine may spell their files in any case.
      {"any case", Terminal(true, {"Gamma.SRV"}, "Config", "Terminal.EXE"), 0, {"Gamma"}, 0},
      {"no folder", "", 0, {}, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TradingPlatform.MT4Path = c.folder;
    TradingPlatform.MT4ServFolderIndex = c.savedIndex;
    TfrmServers form;
    auto* accounts = Find<QComboBox>(form, "cmbMT4ServFolderNames");
    EXPECT_EQ(Items(accounts), c.accounts);
    EXPECT_EQ(accounts->currentIndex(), c.selected);
    EXPECT_EQ(Find<QLineEdit>(form, "edMT4Path")->text().toStdString(), c.folder);
  }
}

TEST_F(ServersFormTest, ChoicesReachTheSettingsAtOnceAndCancelPutsThemBack) {
  Preferences.Servers = {Server("VT broker", stVisualTrader, "john", "pw")};
  TradingPlatform.MT4Path = Terminal(true, {"Alpha.srv", "Beta-Demo.srv"});
  TradingPlatform.MT4ServFolderIndex = 0;
  TradingPlatform.MT4ServFolderName = "Alpha";
  const std::string before = Settings();
  {
    TfrmServers form;
    auto* vt = Find<QComboBox>(form, "cmbVTSrvID");
    vt->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // it is emitted by hand. The choice reaches the server at once.
    emit vt->activated(0);
    EXPECT_EQ(Preferences.Servers[0].ServerID, "0");
    // The account combo belongs to MetaTrader 4: switch the type first.
    auto* type = Find<QComboBox>(form, "cmbSrvUsed");
    type->setCurrentIndex(stMetaTrader4);
    emit type->activated(stMetaTrader4);
    auto* accounts = Find<QComboBox>(form, "cmbMT4ServFolderNames");
    // The account combo opens only once the type is Metatrader 4.
    ASSERT_TRUE(accounts->isEnabled());
    accounts->setCurrentIndex(1);
    emit accounts->activated(1);
    EXPECT_EQ(TradingPlatform.MT4ServFolderIndex, 1);
    EXPECT_EQ(TradingPlatform.MT4ServFolderName, "Beta-Demo");
    Find<QLineEdit>(form, "edLogin")->setText("changed");
    Find<QSpinBox>(form, "spiReconnectAttempts")->setValue(7);
    // Cancel puts back the settings as they were when the form opened, including those each choice
    // had already stored.
    Find<QPushButton>(form, "btCancel")->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  EXPECT_EQ(Settings(), before);
  EXPECT_EQ(TradingPlatform.MT4ServFolderName, "Alpha");
}

TEST_F(ServersFormTest, OKStoresWhatWasEntered) {
  Preferences.Servers = {Server("Broker", stMBTrading, "john", "old"),
                         Server("Other", 1, "a", "b")};
  const std::string second = ServerToText(Preferences.Servers[1]);
  TfrmServers form;
  Find<QLineEdit>(form, "edLogin")->setText("jane");
  Find<QLineEdit>(form, "edPass")->setText("new, secret");
  // The address is stored trimmed, and the comma in the password is kept as typed.
  Find<QLineEdit>(form, "edIP")->setText(" trade.example.org ");
  Find<QLineEdit>(form, "edPort")->setText("8443");
  Find<QSpinBox>(form, "spiTZ")->setValue(-5);
  Find<QLineEdit>(form, "edMBTDevID")->setText("dev-10");
  Find<QSpinBox>(form, "spiMT4PollPeriod")->setValue(2500);
  Find<QCheckBox>(form, "cbMT4AutoStart")->setChecked(true);
  Find<QCheckBox>(form, "cbAutoReconnect")->setChecked(true);
  Find<QSpinBox>(form, "spiReconnectAttempts")->setValue(12);
  Find<QSpinBox>(form, "spiReconnectTimeout")->setValue(90);
  Find<QPushButton>(form, "btExit")->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);

  ASSERT_EQ(Preferences.Servers.size(), 2u);
  const TServer& s = Preferences.Servers[0];
  EXPECT_EQ(s.Name, "Broker");
  EXPECT_EQ(s.Login, "jane");
  EXPECT_EQ(s.Password, "new, secret");
  EXPECT_EQ(s.Address, "trade.example.org");
  EXPECT_EQ(s.Port, "8443");
  EXPECT_EQ(s.TimeZone, -5);
  EXPECT_EQ(s.DeveloperID, "dev-10");
  EXPECT_EQ(s.ServerID, "1") << "the Visual Trader choice is not this type's";
  EXPECT_EQ(s.ServerType, stMBTrading);
  // The second server, never shown, is untouched.
  EXPECT_EQ(ServerToText(Preferences.Servers[1]), second);
  EXPECT_EQ(TradingPlatform.MT4PollPeriod, 2500);
  EXPECT_TRUE(TradingPlatform.MT4AutoStart);
  // AutoStop was never ticked, so it keeps its default false.
  EXPECT_FALSE(TradingPlatform.MT4AutoStop);
  EXPECT_TRUE(TradingPlatform.AutoReconnect);
  EXPECT_EQ(TradingPlatform.ReconnectAttempts, 12);
  EXPECT_EQ(TradingPlatform.ReconnectTimeout, 90);
}

TEST_F(ServersFormTest, AnEmptyListShowsABlankServerThatOKAdds) {
  {
    // Nothing entered: OK adds nothing.
    TfrmServers form;
    // With no servers, the form shows a blank Metatrader 4 server with the login closed. OK with
    // nothing entered adds nothing.
    EXPECT_EQ(Find<QComboBox>(form, "cmbSrvUsed")->currentIndex(), stMetaTrader4);
    EXPECT_FALSE(Find<QLineEdit>(form, "edLogin")->isEnabled());
    EXPECT_TRUE(Find<QGroupBox>(form, "gbMT4")->isEnabled());
    Find<QPushButton>(form, "btExit")->click();
    EXPECT_TRUE(Preferences.Servers.empty());
  }
  {
    TfrmServers form;
    auto* type = Find<QComboBox>(form, "cmbSrvUsed");
    type->setCurrentIndex(stVisualTrader);
    // Switching the type stores the blank server at once, so OK then finds one server with the
    // login and the Visual Trader entry.
    emit type->activated(stVisualTrader);
    ASSERT_TRUE(Find<QLineEdit>(form, "edLogin")->isEnabled());
    ASSERT_TRUE(Find<QGroupBox>(form, "gbVT")->isEnabled());
    EXPECT_FALSE(Find<QGroupBox>(form, "gbMT4")->isEnabled());
    Find<QLineEdit>(form, "edLogin")->setText("vt-user");
    auto* vt = Find<QComboBox>(form, "cmbVTSrvID");
    vt->setCurrentIndex(1);
    emit vt->activated(1);
    Find<QPushButton>(form, "btExit")->click();
  }
  ASSERT_EQ(Preferences.Servers.size(), 1u);
  EXPECT_EQ(Preferences.Servers[0].ServerType, stVisualTrader);
  EXPECT_EQ(Preferences.Servers[0].Login, "vt-user");
  EXPECT_EQ(Preferences.Servers[0].ServerID, "1");
  // No password was typed, so it is stored empty.
  EXPECT_EQ(Preferences.Servers[0].Password, "");
}

TEST_F(ServersFormTest, CancelAfterAddingLeavesTheListEmpty) {
  TfrmServers form;
  auto* type = Find<QComboBox>(form, "cmbSrvUsed");
  type->setCurrentIndex(stMBTrading);
  emit type->activated(stMBTrading);
  // Escape takes back that store, leaving the list empty as it was when the form opened.
  EXPECT_EQ(Preferences.Servers.size(), 1u) << "the type change stores the server";
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(Preferences.Servers.empty());
}

TEST_F(ServersFormTest, APasswordTheKeyringCouldNotGiveStaysUnknown) {
  // kUnknownSecret marks a password the keyring could not give. The field stays empty and shows a
  // hint; OK with it empty keeps the marker, while typed text replaces it.
  Preferences.Servers = {Server("Broker", stVisualTrader, "john", std::string(kUnknownSecret))};
  {
    TfrmServers form;
    auto* pass = Find<QLineEdit>(form, "edPass");
    EXPECT_EQ(pass->text(), "") << "the placeholder is never shown as a password";
    EXPECT_FALSE(pass->placeholderText().isEmpty());
    Find<QPushButton>(form, "btExit")->click();
  }
  EXPECT_EQ(Preferences.Servers[0].Password, kUnknownSecret);
  {
    TfrmServers form;
    Find<QLineEdit>(form, "edPass")->setText("typed");
    Find<QPushButton>(form, "btExit")->click();
  }
  EXPECT_EQ(Preferences.Servers[0].Password, "typed");
}

// A picture of the form for people to look at, beside the other samples.
TEST_F(ServersFormTest, Sample) {
  Preferences.Servers = {Server("Example Broker", stMetaTrader4, "", "")};
  TradingPlatform.MT4Path = Terminal(true, {"Alpha-Live.srv", "Beta-Demo.srv"});
  TradingPlatform.MT4ServFolderIndex = 1;
  TfrmServers form;
  // sizeHint gives the same size on each run, so the picture stays comparable.
  form.resize(form.sizeHint());
  EXPECT_TRUE(form.grab().save(test::SampleFile("servers_form.png")));
}

TEST_F(ServersFormTest, TestButtonGivesThePressBack) {
  TfrmServers form;
  auto* test = Find<QPushButton>(form, "btTest");
  const std::string before = Settings();
  // After one press the button stays enabled and no setting has changed.
  test->click();
  EXPECT_TRUE(test->isEnabled());
  EXPECT_EQ(Settings(), before);
}

}  // namespace
}  // namespace kes

// The Network and Fin.data pages, offscreen: the servers' addresses typed and kept, addresses
// with credentials inside refused without showing them, and a MetaStock index with a torn
// record said in the page without widening the dialog.
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "app/preferences/prefs_services.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "finance/trading/metastock_master.h"
#include "tests/app/preferences/prefs_fixture.h"
#include "tests/support/test_paths.h"

namespace kes::test {
namespace {

using PrefsFinancePages = PrefsFixture;

class TScopedMasterReader {
 public:
  TScopedMasterReader() : previous_(PrefsServices) {
    PrefsServices.ReadMetastockMaster = ReadMetastockMaster;
  }
  ~TScopedMasterReader() { PrefsServices = previous_; }

 private:
  TPrefsServices previous_;
};

void TypeAddress(QLineEdit* edit, const QString& text) {
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

TEST_F(PrefsFinancePages, TheServersAddressesAreTypedAndKeptOnOK) {
  TPrefsUser user;
  Open();
  ShowPage(piNetwork);
  Click("cbShowPassword");
  TypeAddress(Find<QLineEdit>("edPrcServerName"), " https://feed.example.org/cgi-bin/df.asp ");
  EXPECT_EQ(Find<QLineEdit>("edPrcServerName")->text(), " https://feed.example.org/cgi-bin/df.asp ")
      << "the field takes what is typed";
  ASSERT_TRUE(form_->btOKClick()) << user.messages.join("|").toStdString();
  EXPECT_EQ(Preferences.PrcServerName, "https://feed.example.org/cgi-bin/df.asp");
  TIniFile file(IniFileName);
  ASSERT_EQ(file.Load(), "");
  EXPECT_EQ(file.ReadString("System", "PrcServerName", ""),
            "https://feed.example.org/cgi-bin/df.asp");

  // Cancel leaves the address as it was.
  Open();
  TypeAddress(Find<QLineEdit>("edPrcServerName"), "https://other.example.org/");
  form_->btCancelClick();
  EXPECT_EQ(Preferences.PrcServerName, "https://feed.example.org/cgi-bin/df.asp");
}

TEST_F(PrefsFinancePages, AServerAddressWithCredentialsIsRefusedWithoutShowingThem) {
  const struct {
    const char* control;
    const char* typed;
  } cases[] = {
      {"edQuoteHistoryHost", "http://user:s3cr3t@quotes.example.org"},
      {"edBarExportHost", "https://s3cr3t@bars.example.org"},
      {"edPrcServerName", "http://trader:s3cr3t@feed.example.org/cgi-bin/df.asp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    SetUp();
    TPrefsUser user;
    const TPreferences before = Preferences;
    Open();
    ShowPage(piCommon);
    TypeAddress(Find<QLineEdit>(c.control), c.typed);
    EXPECT_FALSE(form_->btOKClick());
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join("|").toStdString();
    EXPECT_TRUE(user.messages[0].contains("user name or password"))
        << user.messages[0].toStdString();
    EXPECT_FALSE(user.messages[0].contains("s3cr3t")) << user.messages[0].toStdString();
    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), piNetwork) << "on the bad value";
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(Preferences.QuoteHistoryHost, before.QuoteHistoryHost);
    EXPECT_EQ(Preferences.BarExportHost, before.BarExportHost);
    EXPECT_EQ(Preferences.PrcServerName, before.PrcServerName);
    EXPECT_FALSE(fs::exists(base_ + "kesper.ini"));
    form_->btCancelClick();
  }
}

// Opened on the Network page for a field (as Connect opens it), the dialog has the keyboard in
// that field, each of the three, labelled as the page labels it; the F.Eph page's first quick
// aspect set is the Ptolemaic one.
TEST_F(PrefsFinancePages, TheNetworkPageOpensOnTheFieldAskedAndTheQuickSetsAreNamed) {
  const struct {
    const char* field;
    const char* label;
  } cases[] = {
      {"edPrcServerName", "Data feed server path"},
      {"edQuoteHistoryHost", "Daily quote history server"},
      {"edBarExportHost", "Hourly bar export server"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(NetworkFieldLabel(c.field).toStdString(), c.label);
    form_ = std::make_unique<TPrefsForm>(nullptr, piNetwork, c.field);
    form_->show();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), piNetwork);
    ASSERT_NE(form_->focusWidget(), nullptr);
    EXPECT_EQ(form_->focusWidget()->objectName().toStdString(), c.field);
    // The label beside it says what the box named.
    const QList<QLabel*> labels = Find<QWidget>("tshNetwork")->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [&](const QLabel* l) { return l->text() == c.label; }));
    form_->btCancelClick();
  }
  EXPECT_EQ(NetworkFieldLabel("edHelpOnlineURL"), "");
  Open();
  EXPECT_EQ(Find<TRadioGroup>("rgQuickAspSet")->Button(0)->text().toStdString(), "Ptolemaic");
  form_->btCancelClick();
}

// With the terminal's history as the source, the Fin.data page checks the folder the
// terminal's files are read from: the history folder when it is set, else the quote folder
// setting of the terminal's history. Only a folder that is not there is said, by its name.
TEST_F(PrefsFinancePages, TheTerminalsFolderIsCheckedWhereItsFilesAreRead) {
  const std::string there = base_ + "terminal/history/";
  const std::string missing = base_ + "no terminal/";
  struct TCase {
    const char* name;
    std::string history, quotes;
    std::string said;  // the folder named, empty: nothing said
  };
  const TCase cases[] = {
      {"the quote folder setting alone", "", there, ""},
      {"neither folder there", "", missing, missing},
      {"the history folder, the other missing", there, missing, ""},
      {"a missing history folder before a good quote folder", missing, there, missing},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    fs::create_directories(there);
    TPrefsUser user;
    Preferences.FinDataSource = 3;
    TradingPlatform.MT4HistPath = c.history;
    MTFinPath = c.quotes;
    Open();
    ShowPage(piFinData);
    QCoreApplication::processEvents();
    if (c.said.empty()) {
      EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("|").toStdString();
    } else {
      ASSERT_EQ(user.messages.size(), 1) << user.messages.join("|").toStdString();
      EXPECT_TRUE(user.messages[0].contains("\n" + QString::fromStdString(c.said) + "\n"))
          << user.messages[0].toStdString();
    }
    form_->btCancelClick();
  }
}

// MASTER bytes: the header, two whole records, and the start of a third.
std::string TornMaster() {
  std::string bytes(kMasterRecordSize, '\0');
  for (const auto& [name, symbol] : {std::pair{"Crude Oil", "CL"}, std::pair{"Gold", "GC"}}) {
    std::string record(kMasterRecordSize, '\0');
    record.replace(kMasterNameOffset, std::strlen(name), name);
    record.replace(kMasterSymbolOffset, std::strlen(symbol), symbol);
    bytes += record;
  }
  return bytes + std::string(20, 'x');
}

TEST_F(PrefsFinancePages, ATornMetaStockIndexIsSaidWithoutWideningTheDialog) {
  const std::string folder =
      base_ + "MetaStock data of the trading desk/daily quotes from the exchange's archive/";
  fs::create_directories(folder);
  WriteAll(folder + "MASTER", TornMaster());
  const TScopedMasterReader reader;
  TPrefsUser user;
  MStockPath = folder;
  Open();
  ShowPage(piFinData);
  QCoreApplication::processEvents();
  const int width = form_->width();
  const int least = form_->minimumSizeHint().width();
  Choose("rgFinDataSource", 1);
  QCoreApplication::processEvents();
  QLabel* said = Find<QLabel>("lbMStock");
  EXPECT_TRUE(said->text().contains("ends inside record 3")) << said->text().toStdString();
  EXPECT_TRUE(said->text().contains(QString::fromStdString(folder))) << "the whole file named";
  EXPECT_EQ(Find<QListWidget>("lstMStock")->count(), 2) << "the whole records are listed";
  EXPECT_EQ(form_->width(), width) << "the dialog keeps its width";
  EXPECT_LE(form_->minimumSizeHint().width(), least) << "nor asks to be wider";
  EXPECT_LE(said->width(), width);
  const fs::path samples = SamplesDir();
  EXPECT_TRUE(form_->grab().save(
      QString::fromStdString((samples / "prefs_fin_data_torn_master.png").string())));
  form_->btCancelClick();
}

// A MetaStock folder with its index lists its instruments; a folder chosen then without one
// puts the source back to the own quote files and leaves no instrument of the folder before
// in the list.
TEST_F(PrefsFinancePages, AFolderWithoutAnIndexLeavesNoInstrumentOfTheFolderBefore) {
  const std::string stock = base_ + "metastock/";
  const std::string other = base_ + "no index";
  fs::create_directories(stock);
  fs::create_directories(other);
  std::string master(kMasterRecordSize, '\0');
  for (const auto& [name, symbol] : {std::pair{"IBM", "IBM"}, std::pair{"Gold", "GC"}}) {
    std::string record(kMasterRecordSize, '\0');
    record.replace(kMasterNameOffset, std::strlen(name), name);
    record.replace(kMasterSymbolOffset, std::strlen(symbol), symbol);
    master += record;
  }
  WriteAll(stock + "MASTER", master);
  const TScopedMasterReader reader;
  TPrefsUser user;
  MStockPath = stock;
  Open();
  ShowPage(piFinData);
  Choose("rgFinDataSource", 1);
  QCoreApplication::processEvents();
  auto* list = Find<QListWidget>("lstMStock");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "Gold=GC") << "sorted";
  EXPECT_EQ(Find<QLabel>("lbMStock")->text(), "2 instruments in the list");

  user.files.push_back(QString::fromStdString(other));
  Click("btMStockPath");
  QCoreApplication::processEvents();
  ASSERT_EQ(user.messages.size(), 1) << user.messages.join("|").toStdString();
  EXPECT_TRUE(user.messages[0].contains("The \"MASTER\" file is missing there"));
  EXPECT_EQ(Find<TRadioGroup>("rgFinDataSource")->ItemIndex(), 0);
  EXPECT_EQ(list->count(), 0) << "no instrument of the folder before";
  EXPECT_EQ(Find<QLabel>("lbMStock")->text(), "No Metastock instruments");
  form_->btCancelClick();
}

// The index of a folder copied from Windows may be named in any case, as the reader finds it:
// the page finds it by the same rule, lists its instruments and takes the source on OK. A
// folder whose only file merely starts with the name has none.
TEST_F(PrefsFinancePages, TheIndexIsFoundInAnyCaseOfItsNameAsTheReaderFindsIt) {
  std::string master(kMasterRecordSize, '\0');
  for (const auto& [name, symbol] : {std::pair{"IBM", "IBM"}, std::pair{"Gold", "GC"}}) {
    std::string record(kMasterRecordSize, '\0');
    record.replace(kMasterNameOffset, std::strlen(name), name);
    record.replace(kMasterSymbolOffset, std::strlen(symbol), symbol);
    master += record;
  }
  const TScopedMasterReader reader;
  const struct {
    const char* file;
    bool found;
  } cases[] = {{"MASTER", true}, {"master", true}, {"Master", true}, {"MASTER.bak", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string stock = base_ + "stock " + c.file + "/";
    fs::create_directories(stock);
    WriteAll(stock + c.file, master);
    TPrefsUser user;
    user.files.push_back(QString::fromStdString(stock));  // the folder dialog, when it comes
    MStockPath = stock;
    Preferences.FinDataSource = 0;
    Open();
    ShowPage(piFinData);
    Choose("rgFinDataSource", 1);
    QCoreApplication::processEvents();
    if (!c.found) {
      ASSERT_EQ(user.messages.size(), 1) << user.messages.join("|").toStdString();
      EXPECT_TRUE(user.messages[0].contains("The \"MASTER\" file is missing there"));
      EXPECT_EQ(Find<TRadioGroup>("rgFinDataSource")->ItemIndex(), 0);
      form_->btCancelClick();
      continue;
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("|").toStdString();
    EXPECT_EQ(Find<QListWidget>("lstMStock")->count(), 2);
    EXPECT_EQ(Find<QLabel>("lbMStock")->text(), "2 instruments in the list");
    ASSERT_TRUE(form_->btOKClick()) << user.messages.join("|").toStdString();
    EXPECT_EQ(Preferences.FinDataSource, 1);
  }
}

}  // namespace
}  // namespace kes::test

// The Network and Fin.data pages, offscreen: the servers' addresses typed and kept, addresses
// with credentials inside refused without showing them, and a MetaStock index with a torn
// record said in the page without widening the dialog.
#include <QLabel>
#include <QLineEdit>

#include "app/preferences/prefs_services.h"
#include "finance/trading/metastock_master.h"
#include "tests/app/preferences/prefs_fixture.h"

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
  const fs::path samples = KES_SAMPLES_DIR;
  fs::create_directories(samples);
  EXPECT_TRUE(form_->grab().save(
      QString::fromStdString((samples / "prefs_fin_data_torn_master.png").string())));
  form_->btCancelClick();
}

}  // namespace
}  // namespace kes::test

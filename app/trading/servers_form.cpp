/*
 * Edits the trading server settings in place. The constructor copies Preferences and
 * TradingPlatform so that Cancel can restore them, and ShowServer fills the fields from the server
 * at Preferences.ServerIndex and from the MetaTrader 4 settings. StoreServer writes the fields
 * back into those globals. Changing the server type stores and then shows again, so the enabled
 * groups follow the new type. The showing_ flag keeps the handlers from writing while ShowServer
 * fills the fields, and OK stores and then accepts.
 */
#include "app/trading/servers_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/model/names/interface_tables.h"
#include "core/model/state/trading_state.h"
#include "core/store/server_credentials.h"
#include "core/ui/spin_edit.h"
#include "finance/trading/mt4_accounts.h"

namespace kes {
namespace {

// The ranges the spin fields accept: poll period, reconnect attempts, reconnect timeout and the
// server's time zone offset.
constexpr int kPollMin = 500, kPollMax = 5000;  // milliseconds
constexpr int kAttemptsMin = 1, kAttemptsMax = 999;
constexpr int kTimeoutMin = 10, kTimeoutMax = 120;  // seconds
constexpr int kZoneLimit = 12;                      // hours either way

QString ServersTr(const char* text) {
  return QCoreApplication::translate("TfrmServers", text);
}

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

template <class T>
T* ServersNamed(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// A whole number typed beyond the range is refused by the field, naming it by caption.
QSpinBox* Spin(const char* name, int min, int max, const QString& caption, QWidget* parent) {
  auto* spin = ServersNamed(new TSpinEdit(parent), name);
  SetFieldCaption(*spin, caption);
  spin->setRange(min, max);
  return spin;
}

QPushButton* ServersButton(const char* name, const char* caption, QWidget* parent) {
  auto* button = ServersNamed(new QPushButton(ServersTr(caption), parent), name);
  // Enter confirms what was typed in a box and presses nothing.
  button->setAutoDefault(false);
  return button;
}

// Empty, or "0" or "1": the Visual Trader server as an index of its combo (demo first).
int VTIndex(const std::string& serverID) {
  // Any other text, such as "2", also gives 0.
  return serverID == "1" ? 1 : 0;
}

}  // namespace

bool RunServersForm(QWidget* parent) {
  TfrmServers form(parent);
  return form.exec() == QDialog::Accepted;
}

TfrmServers::TfrmServers(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmServers"));
  setWindowTitle(ServersTr("Servers configuration"));
  setModal(true);
  // FormCreate: the settings as they are now, for Cancel; always the first server.
  backup_ = Preferences;
  platformBackup_ = TradingPlatform;
  Preferences.ServerIndex = 0;
  Build();
  ShowServer();
  const TTradingPlatform& t = TradingPlatform;
  // The reconnect fields are set here only, not in ShowServer, so changing the server type leaves
  // them as edited.
  cbAutoReconnect->setChecked(t.AutoReconnect);
  spiReconnectAttempts->setValue(t.ReconnectAttempts);
  spiReconnectTimeout->setValue(t.ReconnectTimeout);
  // FormActivate: the server type first.
  cmbSrvUsed->setFocus();
}

void TfrmServers::Build() {
  gbServers = BuildServerGroup();
  gbMT4 = BuildMT4Group();

  gbMBT = ServersNamed(new QGroupBox(ServersTr(" MB Trading "), this), "gbMBT");
  edMBTDevID = ServersNamed(new QLineEdit(gbMBT), "edMBTDevID");
  auto* mbt = new QFormLayout(gbMBT);
  mbt->addRow(ServersTr("Developer ID"), edMBTDevID);

  gbVT = ServersNamed(new QGroupBox(ServersTr(" Visual Trader "), this), "gbVT");
  cmbVTSrvID = ServersNamed(new QComboBox(gbVT), "cmbVTSrvID");
  cmbVTSrvID->addItems({ServersTr("Demo server"), ServersTr("Live server")});
  // activated fires only for a choice the user makes, so the setCurrentIndex calls in ShowServer
  // do not run these handlers.
  connect(cmbVTSrvID, &QComboBox::activated, this, [this] { cmbVTSrvIDClick(); });
  auto* vt = new QFormLayout(gbVT);
  vt->addRow(ServersTr("Server"), cmbVTSrvID);

  auto* gbReconnect = ServersNamed(new QGroupBox(ServersTr(" Reconnect "), this), "gbReconnect");
  cbAutoReconnect = ServersNamed(new QCheckBox(ServersTr("Auto"), gbReconnect), "cbAutoReconnect");
  spiReconnectAttempts =
      Spin("spiReconnectAttempts", kAttemptsMin, kAttemptsMax, ServersTr("Attempts"), gbReconnect);
  spiReconnectTimeout =
      Spin("spiReconnectTimeout", kTimeoutMin, kTimeoutMax, ServersTr("Timeout, s"), gbReconnect);
  auto* reconnect = new QFormLayout(gbReconnect);
  reconnect->addRow(cbAutoReconnect);
  reconnect->addRow(ServersTr("Attempts"), spiReconnectAttempts);
  reconnect->addRow(ServersTr("Timeout, s"), spiReconnectTimeout);

  memInstr = ServersNamed(new QPlainTextEdit(this), "memInstr");
  memInstr->setReadOnly(true);
  btInstr = ServersButton("btInstr", "Get instruments", this);
  btTest = ServersButton("btTest", "Test connection", this);
  connect(btTest, &QPushButton::clicked, this, [this] { btTestClick(); });
  Memo = ServersNamed(new QPlainTextEdit(this), "Memo");
  Memo->setReadOnly(true);
  btExit = ServersButton("btExit", "OK", this);
  connect(btExit, &QPushButton::clicked, this, [this] { btExitClick(); });
  btCancel = ServersButton("btCancel", "Cancel", this);
  connect(btCancel, &QPushButton::clicked, this, [this] { reject(); });

  auto* left = new QVBoxLayout;
  left->addWidget(gbServers);
  left->addWidget(gbMBT);
  left->addWidget(gbVT);
  left->addWidget(gbReconnect);
  left->addStretch(1);
  auto* instruments = new QHBoxLayout;
  instruments->addWidget(memInstr, 1);
  instruments->addWidget(btInstr, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout;
  right->addWidget(gbMT4);
  right->addLayout(instruments, 1);
  right->addWidget(Memo, 1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btTest);
  buttons->addStretch(1);
  buttons->addWidget(btExit);
  buttons->addWidget(btCancel);
  auto* page = new QVBoxLayout(this);
  page->addLayout(columns, 1);
  page->addLayout(buttons);
}

QGroupBox* TfrmServers::BuildServerGroup() {
  auto* box = ServersNamed(new QGroupBox(this), "gbServers");
  cmbSrvUsed = ServersNamed(new QComboBox(box), "cmbSrvUsed");
  for (size_t i = 0; i < TradingPlatformNames.size(); ++i) {
    cmbSrvUsed->addItem(Text(std::string(TradingPlatformNames[i])));
  }
  connect(cmbSrvUsed, &QComboBox::activated, this, [this] { cmbSrvUsedClick(); });
  edLogin = ServersNamed(new QLineEdit(box), "edLogin");
  edPass = ServersNamed(new QLineEdit(box), "edPass");
  edPass->setEchoMode(QLineEdit::Password);
  edIP = ServersNamed(new QLineEdit(box), "edIP");
  edPort = ServersNamed(new QLineEdit(box), "edPort");
  spiTZ = Spin("spiTZ", -kZoneLimit, kZoneLimit, ServersTr("Time zone"), box);
  spiTZ->setToolTip(ServersTr("Server data time zone"));
  auto* form = new QFormLayout(box);
  form->addRow(ServersTr("Type"), cmbSrvUsed);
  form->addRow(ServersTr("Login"), edLogin);
  form->addRow(ServersTr("Password"), edPass);
  form->addRow(ServersTr("IP address or URL"), edIP);
  form->addRow(ServersTr("Port"), edPort);
  form->addRow(ServersTr("Time zone"), spiTZ);
  return box;
}

QGroupBox* TfrmServers::BuildMT4Group() {
  auto* box = ServersNamed(new QGroupBox(ServersTr(" Metatrader 4  "), this), "gbMT4");
  edMT4Path = ServersNamed(new QLineEdit(box), "edMT4Path");
  // A folder typed in lists its accounts at once.
  connect(edMT4Path, &QLineEdit::editingFinished, this, [this] {
    // Skipped while ShowServer fills the fields, since ShowServer lists the accounts itself after
    // setting the path.
    if (!showing_) ListAccounts();
  });
  cmbMT4ServFolderNames = ServersNamed(new QComboBox(box), "cmbMT4ServFolderNames");
  connect(cmbMT4ServFolderNames, &QComboBox::activated, this,
          [this] { cmbMT4ServFolderNamesClick(); });
  spiMT4PollPeriod = Spin("spiMT4PollPeriod", kPollMin, kPollMax, ServersTr("Poll period"), box);
  spiMT4PollPeriod->setSuffix(ServersTr(" ms"));
  cbMT4AutoStart = ServersNamed(new QCheckBox(ServersTr("MT4 auto-start"), box), "cbMT4AutoStart");
  cbMT4AutoStop = ServersNamed(new QCheckBox(ServersTr("MT4 auto-stop"), box), "cbMT4AutoStop");
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(
      new QLabel(ServersTr("Metatrader 4 path (where \"terminal.exe\" file located)"), box));
  layout->addWidget(edMT4Path);
  layout->addWidget(new QLabel(ServersTr("Account names. Select account you run with QVM"), box));
  layout->addWidget(cmbMT4ServFolderNames);
  auto* poll = new QHBoxLayout;
  poll->addWidget(new QLabel(ServersTr("Poll period"), box));
  poll->addWidget(spiMT4PollPeriod, 1);
  layout->addLayout(poll);
  auto* switches = new QHBoxLayout;
  switches->addWidget(cbMT4AutoStart);
  switches->addWidget(cbMT4AutoStop);
  layout->addLayout(switches);
  return box;
}

// A ServerIndex past the end gives a default TServer, so an empty server list shows blank fields.
TServer TfrmServers::ShownServer() const {
  const TServerA& servers = Preferences.Servers;
  return Preferences.ServerIndex < servers.size() ? servers[Preferences.ServerIndex] : TServer{};
}

void TfrmServers::ShowServer() {
  showing_ = true;
  const TServer s = ShownServer();
  // A stored type outside 0 .. kServerTypeCount-1 is shown and enabled as type 0.
  const int type = s.ServerType >= 0 && s.ServerType < kServerTypeCount ? s.ServerType : 0;
  gbMT4->setEnabled(type == stMetaTrader4);
  gbMBT->setEnabled(type == stMBTrading);
  gbVT->setEnabled(type == stVisualTrader);
  gbServers->setTitle(QStringLiteral(" ") + Text(s.Name) + QStringLiteral(" "));
  cmbSrvUsed->setCurrentIndex(type);

  edLogin->setText(Text(s.Login));
  // A password kept in the keyring is not shown: the field stays empty with a placeholder, and
  // StoreServer keeps the stored value while the field is empty.
  passwordUnknown_ = IsUnknownSecret(s.Password);
  edPass->setText(passwordUnknown_ ? QString() : Text(s.Password));
  edPass->setPlaceholderText(passwordUnknown_ ? ServersTr("kept in the keyring") : QString());
  edLogin->setEnabled(type != stMetaTrader4);
  edPass->setEnabled(type != stMetaTrader4);
  edIP->setText(Text(s.Address));
  edPort->setText(Text(s.Port));
  spiTZ->setValue(s.TimeZone);
  edMBTDevID->setText(Text(s.DeveloperID));
  cmbVTSrvID->setCurrentIndex(VTIndex(s.ServerID));

  const TTradingPlatform& t = TradingPlatform;
  edMT4Path->setText(Text(t.MT4Path));
  // The account names depend on the path just set, so they are listed after setText.
  ListAccounts();
  spiMT4PollPeriod->setValue(t.MT4PollPeriod);
  cbMT4AutoStart->setChecked(t.MT4AutoStart);
  cbMT4AutoStop->setChecked(t.MT4AutoStop);
  showing_ = false;
}

void TfrmServers::ListAccounts() {
  cmbMT4ServFolderNames->clear();
  for (const std::string& name : MT4AccountNames(edMT4Path->text().toStdString())) {
    cmbMT4ServFolderNames->addItem(Text(name));
  }
  // The stored account index is kept only when it lies within the names found; otherwise nothing
  // is selected, so index 3 with two accounts shows none.
  const int index = TradingPlatform.MT4ServFolderIndex;
  cmbMT4ServFolderNames->setCurrentIndex(
      index >= 0 && index < cmbMT4ServFolderNames->count() ? index : -1);
}

// Starts from the stored server, so fields the form does not show, such as its Name, are kept.
void TfrmServers::StoreServer() {
  TServer s = ShownServer();
  s.ServerType = cmbSrvUsed->currentIndex();
  s.Login = edLogin->text().toStdString();
  // An empty field over an unknown password leaves the stored one; typing anything replaces it.
  if (!(passwordUnknown_ && edPass->text().isEmpty())) s.Password = edPass->text().toStdString();
  s.Address = edIP->text().trimmed().toStdString();
  s.Port = edPort->text().trimmed().toStdString();
  s.TimeZone = spiTZ->value();
  s.DeveloperID = edMBTDevID->text().trimmed().toStdString();
  // gbVT still reflects the type shown before this store, so after a type change the server id is
  // written only if the server was shown as Visual Trader.
  if (gbVT->isEnabled()) s.ServerID = std::to_string(cmbVTSrvID->currentIndex());

  TServerA& servers = Preferences.Servers;
  // With no server at the index, one is appended only when some field differs from an empty
  // MetaTrader 4 entry with a zero time zone. ServerIndex then points at it, so an untouched form
  // adds nothing.
  if (Preferences.ServerIndex < servers.size()) {
    servers[Preferences.ServerIndex] = s;
  } else if (!s.Login.empty() || !s.Password.empty() || !s.Address.empty() || !s.Port.empty() ||
             !s.DeveloperID.empty() || !s.ServerID.empty() || s.TimeZone != 0 ||
             s.ServerType != stMetaTrader4) {
    servers.push_back(s);
    Preferences.ServerIndex = static_cast<uint8_t>(servers.size() - 1);
  }

  TTradingPlatform& t = TradingPlatform;
  t.MT4Path = edMT4Path->text().trimmed().toStdString();
  t.MT4PollPeriod = spiMT4PollPeriod->value();
  t.MT4AutoStart = cbMT4AutoStart->isChecked();
  t.MT4AutoStop = cbMT4AutoStop->isChecked();
  t.AutoReconnect = cbAutoReconnect->isChecked();
  t.ReconnectAttempts = spiReconnectAttempts->value();
  t.ReconnectTimeout = spiReconnectTimeout->value();
}

// The new type is stored first, then ShowServer reads it back and enables the matching group;
// picking MB Trading over MetaTrader 4 enables gbMBT and the login and password fields.
void TfrmServers::cmbSrvUsedClick() {
  if (showing_) return;
  StoreServer();
  ShowServer();
}

// Writes the server id at once, but only when a server exists at the index.
void TfrmServers::cmbVTSrvIDClick() {
  if (showing_) return;
  TServerA& servers = Preferences.Servers;
  if (Preferences.ServerIndex < servers.size()) {
    servers[Preferences.ServerIndex].ServerID = std::to_string(cmbVTSrvID->currentIndex());
  }
}

// Stores both the index, which ListAccounts uses to reselect the account, and the account's name.
void TfrmServers::cmbMT4ServFolderNamesClick() {
  if (showing_) return;
  TradingPlatform.MT4ServFolderIndex = cmbMT4ServFolderNames->currentIndex();
  TradingPlatform.MT4ServFolderName = cmbMT4ServFolderNames->currentText().toStdString();
}

void TfrmServers::btTestClick() {
  // The form makes no test of its own: the button only gives the press back.
  btTest->setEnabled(false);
  btTest->setEnabled(true);
}

// Stores the fields shown last; earlier stores and handlers have already written into Preferences
// and TradingPlatform.
void TfrmServers::btExitClick() {
  StoreServer();
  accept();
}

// Overrides QDialog::reject, so both Cancel and Escape restore the copies taken in the
// constructor. This undoes every store made in the meantime, type changes included.
void TfrmServers::reject() {
  Preferences = backup_;
  TradingPlatform = platformBackup_;
  QDialog::reject();
}

}  // namespace kes

// TfrmServers, the "Servers configuration" form: the first trading server of the settings
// (type, login, password, address, port, data time zone, MB Trading developer id, Visual
// Trader server), the MetaTrader 4 terminal link (folder, the account chosen from the
// terminal's server files, poll period, automatic start and stop) and the reconnect
// settings. Controls carry the names users and tests know them by (cmbSrvUsed, edLogin,
// edPass, cmbMT4ServFolderNames, ...).
//
// The Visual Trader server and the account reach the settings as soon as they are chosen;
// OK stores the other controls; Cancel (or closing the form) puts back the settings as they
// were when the form opened. A settings list without servers shows an empty one of type
// MetaTrader 4, which OK adds to the list once something was entered. Passwords stay in the
// settings record, from which the preferences save moves them to the credential store.
#pragma once

#include <QDialog>

#include "core/model/settings/preferences.h"
#include "core/model/settings/trading_platform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace kes {

class TfrmServers : public QDialog {
 public:
  explicit TfrmServers(QWidget* parent = nullptr);

  void reject() override;  // Cancel, Escape and the close button

 private:
  void Build();
  QGroupBox* BuildServerGroup();
  QGroupBox* BuildMT4Group();

  // The server of the used index, or a blank one when the list has none.
  TServer ShownServer() const;
  void ShowServer();
  // The controls into the settings: the used server (added when the list has none and
  // something was entered) and the terminal and reconnect settings.
  void StoreServer();
  void ListAccounts();

  void cmbSrvUsedClick();
  void cmbVTSrvIDClick();
  void cmbMT4ServFolderNamesClick();
  void btTestClick();
  void btExitClick();

  TPreferences backup_;
  TTradingPlatform platformBackup_;
  bool passwordUnknown_ = false;  // the shown password could not be read from the keyring
  bool showing_ = false;          // controls are being filled: their handlers do nothing

  QGroupBox* gbServers = nullptr;
  QComboBox* cmbSrvUsed = nullptr;
  QLineEdit* edLogin = nullptr;
  QLineEdit* edPass = nullptr;
  QLineEdit* edIP = nullptr;
  QLineEdit* edPort = nullptr;
  QSpinBox* spiTZ = nullptr;
  QGroupBox* gbMT4 = nullptr;
  QLineEdit* edMT4Path = nullptr;
  QComboBox* cmbMT4ServFolderNames = nullptr;
  QSpinBox* spiMT4PollPeriod = nullptr;
  QCheckBox* cbMT4AutoStart = nullptr;
  QCheckBox* cbMT4AutoStop = nullptr;
  QGroupBox* gbMBT = nullptr;
  QLineEdit* edMBTDevID = nullptr;
  QGroupBox* gbVT = nullptr;
  QComboBox* cmbVTSrvID = nullptr;
  QCheckBox* cbAutoReconnect = nullptr;
  QSpinBox* spiReconnectAttempts = nullptr;
  QSpinBox* spiReconnectTimeout = nullptr;
  QPlainTextEdit* memInstr = nullptr;
  QPushButton* btInstr = nullptr;
  QPushButton* btTest = nullptr;
  QPlainTextEdit* Memo = nullptr;
  QPushButton* btExit = nullptr;
  QPushButton* btCancel = nullptr;
};

// Shows the form modally over parent; true when it closed with OK.
bool RunServersForm(QWidget* parent);

}  // namespace kes

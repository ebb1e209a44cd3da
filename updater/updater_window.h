// TfrmUpdater, the updater's one window: it finds the product program in its folder, looks
// on the update server for a newer archive of the product's edition, downloads it with its
// signature, and on request puts it in place of the files it replaces (Apply update), or
// starts the product again. Everything it reports goes into the log or a message box.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/store/updater_swap.h"
#include "platform/net/transfer.h"
#include "updater/update_server.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kes {

class TCredentialStore;

class TfrmUpdater : public QWidget {
 public:
  // programDir: the updater's current folder, absolute, ending in "/".
  TfrmUpdater(std::string programDir, std::optional<TUpdateKey> key, TCredentialStore& store,
              QWidget* parent = nullptr);
  ~TfrmUpdater() override;

  // The set-up: the product and its version, the server settings. False when the updater is
  // to end (the error boxes were shown).
  bool FormCreate();

  void btCheckUpdateClick();
  void btUpdateAnywayClick();
  void btApplyUpdateClick();
  void btGoBackClick();
  void btExitClick();

  void AddLogLine(const QString& text);

  // What the window holds, for the tests.
  QPlainTextEdit* Memo() const { return memo_; }
  QPushButton* Button(const char* name) const;
  QString StatusText() const;
  const std::string& ProductName() const { return product_; }
  const std::string& ArchiveToApply() const { return archiveToApply_; }
  const TServerSettings& Server() const { return server_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class TDownload { dlDone, dlFailed, dlNotConnected };
  enum class TLogin { lgIn, lgRefused, lgUnreachable };
  // The archive and its signature into the program folder, the signature checked. While the
  // transfer runs every button but Exit is off and the window repaints; Exit or a close
  // cancels it, and the window closes once it has stopped.
  TDownload Download(const std::string& name);
  // The server's listing into listing_; whether the server let the user in, the reason
  // logged when it did not.
  TLogin Connect();
  // Why a transfer failed, in the log.
  void LogTransferError(const TTransferResult& result);
  void Disconnect();
  QString ProductExecutable() const;

  std::string programDir_;
  std::optional<TUpdateKey> key_;
  TCredentialStore& store_;
  TServerSettings server_;

  std::string product_;         // "kesper"
  std::string variantCode_;     // "std"
  std::string variantName_;     // "Standard"
  std::string productVersion_;  // the version without the variant code
  std::string foundArchive_;
  std::string foundVersion_;
  std::string archiveToApply_;
  std::vector<std::string> listing_;
  int64_t kbytes_ = 0;

  bool busy_ = false;  // a transfer runs
  bool closeRequested_ = false;
  bool passwordRead_ = false;

  QPlainTextEdit* memo_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace kes

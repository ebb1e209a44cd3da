#include "updater/updater_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdint>
#include <exception>
#include <filesystem>

#include "core/store/atomic_file.h"
#include "core/store/file_version.h"
#include "core/store/update_journal.h"
#include "core/ui/message_dlg.h"
#include "updater/product.h"
#include "updater/update_apply.h"
#include "updater/update_rules.h"
#include "updater/updater_settings.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// The folder without its trailing "/", as messages show it.
QString FolderText(const std::string& folder) {
  return Q(folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1)
                                                     : folder);
}

void SetBold(QPushButton* button, bool bold) {
  QFont font = button->font();
  font.setBold(bold);
  button->setFont(font);
}

// Runs a handler; an exception it lets out is shown rather than ending the program.
template <class F>
void Guarded(F&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
  }
}

}  // namespace

TfrmUpdater::TfrmUpdater(std::string programDir, std::optional<TUpdateKey> key,
                         TCredentialStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      programDir_(std::move(programDir)),
      key_(std::move(key)),
      store_(store) {
  setObjectName(QStringLiteral("frmUpdater"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 0);
  auto* row = new QHBoxLayout;
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo"));
  memo_->setReadOnly(true);
  row->addWidget(memo_, 1);
  auto* buttons = new QVBoxLayout;
  const std::pair<const char*, const char*> captions[] = {{"btCheckUpdate", "Check for update"},
                                                          {"btApplyUpdate", "Apply update"},
                                                          {"btUpdateAnyway", "Update anyway"},
                                                          {"btGoBack", "Go to the main program"},
                                                          {"btExit", "Exit"}};
  for (const auto& [name, caption] : captions) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  row->addLayout(buttons);
  layout->addLayout(row, 1);
  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("StBar"));
  bar->setSizeGripEnabled(false);
  status_ = new QLabel(this);
  bar->addWidget(status_, 1);
  layout->addWidget(bar);
  setFixedSize(524, 305);

  connect(Button("btCheckUpdate"), &QPushButton::clicked, this,
          [this] { Guarded([this] { btCheckUpdateClick(); }); });
  connect(Button("btApplyUpdate"), &QPushButton::clicked, this,
          [this] { Guarded([this] { btApplyUpdateClick(); }); });
  connect(Button("btUpdateAnyway"), &QPushButton::clicked, this,
          [this] { Guarded([this] { btUpdateAnywayClick(); }); });
  connect(Button("btGoBack"), &QPushButton::clicked, this, [this] { btGoBackClick(); });
  connect(Button("btExit"), &QPushButton::clicked, this, [this] { btExitClick(); });
  Button("btApplyUpdate")->setEnabled(false);
  Button("btUpdateAnyway")->setEnabled(false);
}

TfrmUpdater::~TfrmUpdater() = default;

QPushButton* TfrmUpdater::Button(const char* name) const {
  return findChild<QPushButton*>(QString::fromLatin1(name));
}

QString TfrmUpdater::StatusText() const {
  return status_->text();
}

void TfrmUpdater::AddLogLine(const QString& text) {
  memo_->appendPlainText(text);
}

QString TfrmUpdater::ProductExecutable() const {
  return Q(product_);
}

bool TfrmUpdater::FormCreate() {
  memo_->clear();
  Button("btApplyUpdate")->setEnabled(false);
  bool carryOn = true;

  // An installation cut short is undone before the product is looked for: it may be the
  // file that stood between its two renames.
  const TRecovery recovery = RecoverInterruptedUpdate(programDir_);
  if (recovery.Undone) {
    AddLogLine(
        QStringLiteral("An installation of an update was cut short and has been undone: "
                       "the program's files are as they were before it."));
  }
  if (!recovery.Problems.empty()) MessageDlg(Q(recovery.Problems), mtWarning, {mbOK});

  product_ = FindProduct(programDir_);
  if (product_.empty()) {
    MessageDlg(QStringLiteral(" Updater error. No application exe-files found.\r\n"
                              "Current folder is «%1»\r\n\r\n"
                              "You must run Updater in the same folder where\r\n"
                              "the program to be updated located, e.g «/opt/kestrion»")
                   .arg(FolderText(programDir_)),
               mtError, {mbOK});
    carryOn = false;  // the version check below still runs, as the set-up goes on
  }

  const std::string version = GetFileVersion(programDir_ + product_, true);
  std::string code = version.size() >= 3 ? version.substr(version.size() - 3) : version;
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const int variant = IndexOfText(code, VariantCodes());
  if (variant < 0) {
    MessageDlg(QStringLiteral("Cannot get a product version. \r\nUpdate is impossible and will be "
                              "aborted."),
               mtError, {mbOK});
    return false;
  }
  variantCode_ = code;
  variantName_ = std::string(kVariants[static_cast<size_t>(variant)].Name);
  productVersion_ = version.substr(0, version.size() - 3);
  AddLogLine(Q(product_ + " " + variantName_ + " found"));

  if (const std::string problems = LoadServerSettings(programDir_, server_); !problems.empty()) {
    AddLogLine(Q(problems));
  }
  if (const std::string why = FolderNotWritable(programDir_); !why.empty()) AddLogLine(Q(why));

  const std::string own = QCoreApplication::applicationFilePath().toStdString();
  setWindowTitle(Q(product_ + " Updater " + GetFileVersion(own, false)));
  AddLogLine(QStringLiteral(
      "Check if the internet connection is available and click «Check for update» button."));
  return carryOn;
}

void TfrmUpdater::LogTransferError(const TTransferResult& result) {
  AddLogLine(TUpdateServer::LoginRefused(result)
                 ? QStringLiteral("Error: the server refused the login (%1)").arg(result.status)
                 : Q("Error: " + result.error));
}

TfrmUpdater::TLogin TfrmUpdater::Connect() {
  if (!passwordRead_) {
    if (const std::string e = LoadServerPassword(store_, server_); !e.empty()) AddLogLine(Q(e));
    passwordRead_ = true;
  }
  listing_.clear();
  const TTransferResult listed = TUpdateServer(server_).List(listing_);
  if (TUpdateServer::LoginFailed(listed)) {
    LogTransferError(listed);
    return TUpdateServer::LoginRefused(listed) ? TLogin::lgRefused : TLogin::lgUnreachable;
  }
  AddLogLine(QStringLiteral("Connected"));
  AddLogLine(QStringLiteral("Logged in"));
  // A listing that fails after the login counts as an empty one.
  if (!listed.Ok()) listing_.clear();
  return TLogin::lgIn;
}

void TfrmUpdater::Disconnect() {
  AddLogLine(QStringLiteral("Disconnected"));
}

TfrmUpdater::TDownload TfrmUpdater::Download(const std::string& name) {
  // Every button but Exit off while the transfer runs; the state after it is set by the
  // caller. Exit, like the title bar's close, stops the transfer and closes the window.
  const std::array<const char*, 4> names = {"btCheckUpdate", "btApplyUpdate", "btUpdateAnyway",
                                            "btGoBack"};
  std::array<bool, 4> enabled{};
  for (size_t i = 0; i < names.size(); ++i) {
    enabled[i] = Button(names[i])->isEnabled();
    Button(names[i])->setEnabled(false);
  }
  busy_ = true;
  // However the download ends, an exception included, the window is usable and closable.
  const auto restore = qScopeGuard([&] {
    busy_ = false;
    for (size_t i = 0; i < names.size(); ++i) Button(names[i])->setEnabled(enabled[i]);
    if (closeRequested_) QTimer::singleShot(0, this, &QWidget::close);
  });

  if (!passwordRead_) {
    if (const std::string e = LoadServerPassword(store_, server_); !e.empty()) AddLogLine(Q(e));
    passwordRead_ = true;
  }
  const TUpdateServer server(server_);
  const std::string path = programDir_ + name;
  kbytes_ = 0;
  std::error_code ec;
  // A whole file of an earlier download is kept: its signature decides below.
  if (!fs::exists(fs::symlink_status(path, ec))) {
    const TTransferResult got = server.Fetch(name, path, [this](int64_t received, int64_t) {
      kbytes_ = received / 1024;
      status_->setText(QStringLiteral("%1 kbytes downloaded").arg(kbytes_));
      QCoreApplication::processEvents();
      return !closeRequested_;
    });
    if (TUpdateServer::LoginFailed(got)) {
      LogTransferError(got);
      return TDownload::dlNotConnected;
    }
    if (!got.Ok()) {
      // An empty part holds nothing to go on from: the server had no such file, or sent
      // nothing of it.
      const std::string part = PartialFileName(path);
      if (fs::is_regular_file(fs::symlink_status(part, ec)) && fs::file_size(part, ec) == 0)
        fs::remove(part, ec);
      const bool partial = fs::exists(fs::symlink_status(part, ec));
      AddLogLine(QStringLiteral("%1 kbytes received").arg(kbytes_));
      AddLogLine(Q("Error: " + got.error) +
                 (partial ? QStringLiteral("\r\nThe next attempt goes on from where this one "
                                           "stopped.")
                          : QString()));
      return TDownload::dlFailed;
    }
  }
  // What the program folder holds now, whether this download or an earlier one brought it.
  std::string bytes;
  if (const std::string why = ReadUpdateFile(path, UINT64_MAX - 1, bytes); !why.empty()) {
    AddLogLine(Q("Error: «" + name + "» cannot be read: " + why));
    return TDownload::dlFailed;
  }
  kbytes_ = static_cast<int64_t>(bytes.size() / 1024);
  AddLogLine(QStringLiteral("%1 kbytes received").arg(kbytes_));

  std::string signature;
  if (const TTransferResult sig = server.FetchSignature(name, signature); !sig.Ok()) {
    if (TUpdateServer::FileMissing(sig)) {
      // Without a signature it can never be applied: it goes, as one with a wrong signature.
      fs::remove(path, ec);
      AddLogLine(Q("Error: «" + name +
                   "» has no signature on the server: the file is no update of ours and was "
                   "removed."));
    } else {
      AddLogLine(Q("Error: the signature of «" + name + "» cannot be downloaded: " + sig.error));
    }
    return TDownload::dlFailed;
  }
  if (!key_ || !VerifyUpdateSignature(bytes, signature, *key_)) {
    AddLogLine(Q(key_ ? "Error: the signature of «" + name +
                            "» is not valid: the file is no update of ours and was removed."
                      : std::string("Error: this updater carries no key to check updates with.")));
    if (key_) fs::remove(path, ec);
    return TDownload::dlFailed;
  }
  if (const std::string e = WriteFileAtomic(path + std::string(kSignatureSuffix), signature);
      !e.empty()) {
    AddLogLine(Q("Error: " + e));
    return TDownload::dlFailed;
  }
  return fs::exists(path, ec) ? TDownload::dlDone : TDownload::dlFailed;
}

void TfrmUpdater::btCheckUpdateClick() {
  QPushButton* apply = Button("btApplyUpdate");
  apply->setEnabled(false);
  memo_->clear();
  if (const TLogin login = Connect(); login != TLogin::lgIn) {
    MessageDlg(login == TLogin::lgRefused
                   ? Q("Cannot login to updates server.\r\nThe server refused the user name «" +
                       server_.User + "» or its password.")
                   : QStringLiteral("Cannot login to updates server.\r\nCheck your Internet "
                                    "connection and try again."),
               mtWarning, {mbOK});
    // Nothing was found to apply: "Apply update" stays off, the check can be made again.
    return;
  }
  Button("btCheckUpdate")->setEnabled(false);
  std::vector<std::string> found;
  for (const std::string& name : CandidateArchives(listing_, product_, variantCode_)) {
    // The name becomes a local file name: only an exact archive name is taken.
    if (IsUpdateArchiveName(name, product_, variantCode_)) {
      found.push_back(name);
    } else {
      AddLogLine(Q("Error: «" + name + "» is no update archive name; it is left alone"));
    }
  }
  if (found.empty()) {
    AddLogLine(Q("Updates for «" + product_ + " " + variantName_ + "» not found"));
  } else if (found.size() > 1) {
    AddLogLine(QStringLiteral("Error: several updates were found"));
    for (const std::string& name : found) AddLogLine(Q(name));
  } else {
    foundArchive_ = found[0];
    foundVersion_ = FoundVersion(foundArchive_);
    const std::string running = GetFileVersion(programDir_ + product_, false);
    AddLogLine(Q("Version «" + foundVersion_ + "» found"));
    AddLogLine(Q("You are running the version «" + running + "»"));
    if (IsNewerVersion(running, foundVersion_)) {
      AddLogLine(Q("Version «" + foundVersion_ + "» found and downloading now"));
      if (Download(foundArchive_) == TDownload::dlDone) {
        archiveToApply_ = foundArchive_;
        apply->setEnabled(true);
        SetBold(apply, true);
        AddLogLine(QStringLiteral("\r\nClick APPLY UPDATE button\r\n"));
      }
    } else {
      AddLogLine(QStringLiteral("This is the latest version available."));
      AddLogLine(QStringLiteral(
          "\r\nClick UPDATE ANYWAY if you want to refresh files other than main executable.\r\n"));
      Button("btUpdateAnyway")->setEnabled(true);
    }
  }
  // A check that leaves nothing to apply or refresh can be made again: the next attempt of
  // a stopped download goes on from where it stopped, and the server may change.
  if (!apply->isEnabled() && !Button("btUpdateAnyway")->isEnabled()) {
    Button("btCheckUpdate")->setEnabled(true);
  }
  Disconnect();
}

void TfrmUpdater::btUpdateAnywayClick() {
  memo_->clear();
  QPushButton* apply = Button("btApplyUpdate");
  apply->setEnabled(false);
  AddLogLine(Q("Downloading version «" + foundVersion_ + "»"));
  const TDownload got = Download(foundArchive_);
  if (got == TDownload::dlNotConnected) {
    MessageDlg(QStringLiteral("UpdateAnyway error. FTP disconnected"), mtInformation, {mbOK});
  } else if (got == TDownload::dlDone) {
    Button("btUpdateAnyway")->setEnabled(false);
    archiveToApply_ = foundArchive_;
    apply->setEnabled(true);
    SetBold(apply, true);
    AddLogLine(QStringLiteral("\r\nClick the APPLY UPDATE button\r\n"));
  }
  Disconnect();
}

void TfrmUpdater::btApplyUpdateClick() {
  const std::string program = programDir_ + product_;
  const QString executable = ProductExecutable();
  bool running = ProgramRunning(program);
  if (running) {
    MessageDlg(executable + QStringLiteral(" is running.\r\nQuit it before applying update and "
                                           "click OK"),
               mtInformation, {mbOK});
    running = ProgramRunning(program);
    if (running) {
      MessageDlg(QStringLiteral("Update is impossible because ") + executable +
                     QStringLiteral(" is still running."),
                 mtWarning, {mbOK});
    }
  }
  // The button is on only after a download; without an archive there is nothing to unpack.
  if (!running && !archiveToApply_.empty()) {
    const std::string backup = programDir_ + "tmp/" + productVersion_ + "/";
    const TApplyResult r = ApplyUpdate(programDir_, archiveToApply_, key_, backup);
    if (r.Error.empty()) {
      std::string files;
      for (const std::string& name : r.Updated) files += (files.empty() ? "" : ", ") + name;
      AddLogLine(Q("File " + files + " updated"));
      AddLogLine(Q("Old file moved to " + backup));
    } else {
      QString outcome = QStringLiteral("Update failed. Nothing was changed.");
      if (r.Moved && r.NotRestored.empty()) {
        outcome = QStringLiteral("Update failed. Old file(s) restored");
      } else if (r.Moved) {
        outcome = QStringLiteral("Update failed. These files could not be restored:");
        for (const std::string& f : r.NotRestored) outcome += QStringLiteral("\r\n") + Q(f);
      }
      MessageDlg(Q("Cannot unpack " + archiveToApply_ + "\r\n" + r.Error + "\r\n") + outcome,
                 mtError, {mbOK});
      // The updater ends after a failed update.
      QTimer::singleShot(0, this, &QWidget::close);
    }
  }
  QPushButton* apply = Button("btApplyUpdate");
  SetBold(apply, false);
  apply->setEnabled(false);
  Button("btCheckUpdate")->setEnabled(true);
}

void TfrmUpdater::btGoBackClick() {
  const QString program = Q(programDir_ + product_);
  if (!QProcess::startDetached(program, {}, Q(programDir_))) {
    MessageDlg(QStringLiteral("Cannot start %1").arg(program), mtError, {mbOK});
    return;
  }
  close();
}

void TfrmUpdater::btExitClick() {
  close();
}

void TfrmUpdater::closeEvent(QCloseEvent* event) {
  // A running transfer is cancelled first; the window closes when it has stopped.
  if (busy_) {
    closeRequested_ = true;
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace kes

// The Help menu of the main window: the web help and the offline help, "Report a problem",
// "Make a screenshot", "Check for updates" and the about box.
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "app/about_form.h"
#include "app/charts_manager/record_rules.h"
#include "app/main_tr.h"
#include "app/main_window.h"
#include "app/problem_report.h"
#include "core/model/state/folders.h"
#include "core/model/state/main_window_state.h"
#include "core/store/atomic_file.h"
#include "core/store/program_folders.h"
#include "core/store/updater_swap.h"
#include "core/ui/application_title.h"
#include "core/ui/data_module.h"
#include "platform/picture/picture_file.h"

namespace kes {
namespace {

using main_tr::Tr;

QString FromUtf8(const std::string& s) {
  return QString::fromStdString(s);
}

// The picture of the window in front, with the window manager's frame where the display
// lets a program read the screen (X11); else the window's own inside.
QImage GrabWindow(QWidget* window) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    if (QScreen* screen = window->screen()) {
      const QRect frame = window->frameGeometry().translated(-screen->geometry().topLeft());
      return screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    }
  }
  return window->grab().toImage();
}

// The offline help at page, a file name of the help folder (a form's own page), when it is
// there; else at its index.
void OpenOfflineHelp(const QString& page = {}) {
  const std::string folder = BaseDir + std::string(kHelpFolder);
  const QString pageFile = FromUtf8(folder) + page;
  if (!page.isEmpty() && QFileInfo(page).fileName() == page && QFileInfo(pageFile).isFile()) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(pageFile));
    return;
  }
  const std::string index = folder + std::string(kHelpIndexName);
  if (!QFileInfo(FromUtf8(index)).isFile()) {
    MessageDlg(TDM::FileNotFound() + QStringLiteral("\r\n\"") + FromUtf8(index) + QLatin1Char('"'),
               mtError, {mbOK});
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(FromUtf8(index)));
}

}  // namespace

void TfrmMain::InstallHelpHandler() {
  // A form names its own page of the help folder; anything else opens the index.
  SetHelpHandler([](const QString& page, int) { OpenOfflineHelp(page); });
}

void TfrmMain::miWebHelpClick() {
  const std::optional<QUrl> link = WebLink(HelpOnlineURL);
  if (!link) {
    MessageDlg(
        Tr("Only web addresses (http or https) are opened:\r\n\"%1\"").arg(FromUtf8(HelpOnlineURL)),
        mtWarning, {mbOK});
    return;
  }
  QDesktopServices::openUrl(*link);
}

void TfrmMain::miOfflineHelpClick() {
  OpenOfflineHelp();
}

void TfrmMain::FormHelp() {
  miOfflineHelpClick();
}

void TfrmMain::miReportProblemClick() {
  const std::string file = RepDir + std::string(kSysInfoName);
  const std::vector<std::string> lines = SysInfoLines(CurrentSystemInfo(ScreenShotFileName));
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  if (const std::string error = WriteFileAtomic(file, text); !error.empty()) {
    MessageDlg(FromUtf8(error), mtError, {mbOK});
    return;
  }

  // The mail program may stay open until the message is sent: its answer is awaited in the
  // message loop, not here.
  if (mailer_) return;  // the report before is still being handed over
  mailer_ = new QProcess(this);
  const auto failed = [this, file](int code) {
    mailer_->deleteLater();
    mailer_ = nullptr;
    if (code == kMailSent) return;
    MessageDlg(MailFailureText(code, FromUtf8(file)), mtWarning, {mbOK});
    // No mail program: the file itself, opened as the desktop opens text files.
    QDesktopServices::openUrl(QUrl::fromLocalFile(FromUtf8(file)));
  };
  connect(mailer_, &QProcess::finished, this, [failed](int code, QProcess::ExitStatus status) {
    failed(status == QProcess::NormalExit ? code : -1);
  });
  connect(mailer_, &QProcess::errorOccurred, this, [failed](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) failed(-1);
  });
  mailer_->start(QStringLiteral("xdg-email"), MailArguments(lines, ScreenShotFileName));
}

void TfrmMain::miMakeScreenshotClick() {
  // The menu that gave the command is still on the screen (its item flashes as it closes):
  // the picture is taken once it has gone and the window has painted what it covered.
  QTimer::singleShot(kScreenshotSettleMs, this, [this] { TakeScreenshot(); });
}

void TfrmMain::TakeScreenshot() {
  if (QApplication::activePopupWidget()) {
    QTimer::singleShot(kScreenshotSettleMs, this, [this] { TakeScreenshot(); });
    return;
  }
  QWidget* window = QApplication::activeWindow();
  const QImage picture = GrabWindow(window ? window : this);
  // Saved also when the grab failed: the writer then names the problem.
  const QString file = FromUtf8(RepDir + std::string(kScreenshotName));
  if (const QString error = SavePictureFile(picture, file, pfGif); !error.isEmpty()) {
    MessageDlg(error, mtError, {mbOK});
    return;
  }
  const QString question =
      Tr("%1 active form screenshot\r\nsaved to file \"%2\"\r\n\r\nDo you want to e-mail it to "
         "customer support?")
          .arg(ApplicationTitle(), file);
  if (MessageDlg(question, mtInformation, {mbYes, mbNo}) != ButtonResult(mbYes)) return;
  ScreenShotFileName = file.toStdString();
  miReportProblemClick();
}

void TfrmMain::miCheckForUpdatesClick() {
  const QString question =
      Tr("You are going to run the Kestrion\r\nautomatic update. This will close a current\r\n"
         "program session and run the Updater.\r\n\r\nDo you want to continue?");
  if (MessageDlg(question, mtConfirmation, {mbYes, mbNo}) != ButtonResult(mbYes)) return;
  // One absolute path is tested and started: a relative name would be looked for on PATH.
  const QString updater = FromUtf8(BaseDir + std::string(kUpdaterName));
  const QFileInfo info(updater);
  if (!info.isFile() || !info.isExecutable()) {
    MessageDlg(Tr("Cannot go to Update because\r\nfile %1 not found").arg(updater), mtWarning,
               {mbOK});
    return;
  }
  if (!QProcess::startDetached(updater, {}, FromUtf8(BaseDir))) {
    MessageDlg(Tr("Cannot go to Update because\r\n%1 cannot be started").arg(updater), mtWarning,
               {mbOK});
    return;
  }
  mnExitClick();
}

void TfrmMain::miAboutClick() {
  TAboutForm about(this);
  about.exec();
}

}  // namespace kes

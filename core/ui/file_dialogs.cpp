#include "core/ui/file_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <filesystem>

#include "core/ui/message_dlg.h"

namespace kes {
namespace {

TFileDialogRunner& FileDialogRunner() {
  static TFileDialogRunner runner;
  return runner;
}

QString SystemFileDialog(const TFileDialogRequest& r) {
  if (r.Kind == fdFolder) return QFileDialog::getExistingDirectory(nullptr, r.Caption, r.Folder);
  const QString filter = r.Extension.isEmpty() ? QString() : QStringLiteral("*.") + r.Extension;
  if (r.Kind == fdSaveFile) {
    QFileDialog dialog(nullptr, r.Caption, r.Folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(r.Extension);
    // The dialog's own question misses a file named without its extension, which the suffix
    // then makes: the caller asks, with the name as it will be written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
  }
  return QFileDialog::getOpenFileName(nullptr, r.Caption, r.Folder, filter);
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

QString RunFileDialog(const TFileDialogRequest& request) {
  return FileDialogRunner() ? FileDialogRunner()(request) : SystemFileDialog(request);
}

TScopedFileDialogRunner::TScopedFileDialogRunner(TFileDialogRunner runner)
    : previous_(std::move(FileDialogRunner())) {
  FileDialogRunner() = std::move(runner);
}

TScopedFileDialogRunner::~TScopedFileDialogRunner() {
  FileDialogRunner() = std::move(previous_);
}

TLocateResult LocateMissingFile(std::string& fileName, const std::string& initialFolder,
                                const QString& caption, const QString& extension) {
  TLocateResult result;
  while (!IsFile(fileName)) {
    const QString name = QString::fromStdString(fileName);
    // The button the text names is the box's own Yes, as it reads.
    const QString text =
        QCoreApplication::translate("TDM",
                                    "«%1» not found \r\nClick %2 to find it manually\r\n\r\n"
                                    "Otherwise program will not work properly.")
            .arg(name, ButtonCaption(mbYes).remove(QLatin1Char('&')).toUpper());
    if (CaptionedMessageDlg(caption, text, mtError, {mbYes, mbNo}) != ButtonResult(mbYes)) {
      result.Refused = true;
      return result;
    }
    const QString chosen =
        RunFileDialog({fdOpenFile, QCoreApplication::translate("TDM", "Show the path to ") + name,
                       QString::fromStdString(initialFolder), extension});
    if (!chosen.isEmpty()) {
      fileName = chosen.toStdString();
      result.Chosen = true;
    }
  }
  return result;
}

bool SelectOutputPath(std::string& folder) {
  const QString start = folder.empty() ? QDir::homePath() : QString::fromStdString(folder);
  const QString chosen = RunFileDialog(
      {fdFolder, QCoreApplication::translate("TDM", "Path for output"), start, QString()});
  if (chosen.isEmpty()) return false;
  folder = chosen.toStdString();
  return true;
}

std::string SelectFolder(const std::string& root, const std::string& start,
                         const QString& caption) {
  const QString initial = QString::fromStdString(start.empty() ? root : start);
  const QString chosen = RunFileDialog({fdFolder, caption, initial, QString()});
  return chosen.isEmpty() ? start : chosen.toStdString();
}

}  // namespace kes

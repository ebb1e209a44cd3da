// updater: updates the product program of its current folder from the update server. It
// reads no command line.
#include <QApplication>
#include <QDir>
#include <string>

#include "core/store/credentials.h"
#include "core/store/program_folders.h"
#include "core/store/updater_swap.h"
#include "core/ui/application_title.h"
#include "updater/updater_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("updater"));
  // The title goes into the captions as the updater writes them; Qt would append a display
  // name to every caption.
  kes::SetApplicationTitle(QStringLiteral("KS Updater"));

  std::string folder = QDir::currentPath().toStdString();
  if (folder.empty() || folder.back() != '/') folder += '/';
  // The program's store of secrets: the keyring, or without one the program's file of them.
  kes::TCredentialStore store(
      kes::CredentialFallbackFile(folder + std::string(kes::kPrivateFileName)));
  kes::TfrmUpdater window(folder, kes::BuiltInUpdateKey(), store);
  // The set-up's boxes have told the user why the updater ends.
  if (!window.FormCreate()) return 1;
  window.show();
  window.raise();
  window.activateWindow();
  return QApplication::exec();
}

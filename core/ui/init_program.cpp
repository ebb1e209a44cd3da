#include "core/ui/init_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <clocale>
#include <filesystem>

#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/time_zone_info.h"
#include "core/model/text/language.h"
#include "core/store/desktop_shortcut.h"
#include "core/store/program_folders.h"
#include "core/store/update_journal.h"
#include "core/ui/application_title.h"
#include "core/ui/message_dlg.h"

namespace kes {
namespace {

constexpr qsizetype kLanguageNameLength = 50;

void ShowProblems(const std::string& problems, TMsgDlgType type) {
  if (!problems.empty()) MessageDlg(QString::fromStdString(problems), type, {mbOK});
}

bool InstallerPresent(const std::string& programDir, const std::string& name) {
  const QDir folder(QString::fromStdString(programDir));
  return !folder.entryList({QString::fromStdString(name) + QStringLiteral("_setup*")}, QDir::Files)
              .isEmpty();
}

}  // namespace

TStartPlaces SystemStartPlaces() {
  return {QDir::currentPath().toStdString(), QCoreApplication::applicationDirPath().toStdString(),
          DesktopFolder(), ApplicationTitle()};
}

bool InitProgram(const std::string& name, const TStartPlaces& places,
                 const std::optional<TUpdateKey>& key) {
  std::setlocale(LC_NUMERIC, "C");

  // An update cut short is undone before anything of the folder is read (the program file
  // itself may be what it left out, which decides the base folder), and before a delivered
  // updater of it is taken; the updater works in the base folder when the program starts it.
  ShowProblems(RecoverInterruptedUpdate(places.ProgramDir).Problems, mtWarning);
  SetProgramFolders(BaseFolderOf(places.StartDir, name), name);
  ShowProblems(CreateProgramFolders(), mtError);
  ShowProblems(RecoverInterruptedUpdate(BaseDir).Problems, mtWarning);

  ShowProblems(SwapInUpdater(places.ProgramDir, key), mtWarning);

  if (InstallerPresent(places.ProgramDir, name)) {
    const std::string program = (std::filesystem::path(places.ProgramDir) / name).string();
    ShowProblems(
        CreateDesktopShortcut(program, BaseDir, places.Title.toStdString(), places.DesktopDir),
        mtError);
    QDir::setCurrent(QString::fromStdString(BaseDir));
  }

  UserLanguageName = QLocale::languageToString(QLocale::system().language())
                         .left(kLanguageNameLength)
                         .toStdString();

  if (name != "qvm") {
    std::string placesDb = SysDir;  // built by appends: GCC 12 warns falsely on a + b here
    placesDb.append(kPlacesDbName);
    Preferences.ChartManager.PlacesFile = placesDb;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(placesDb, ec)) {
      MessageDlg(QStringLiteral("Places database\r\n") + QString::fromStdString(placesDb) +
                     QStringLiteral("\r\nnot found"),
                 mtError, {mbOK});
    }
  }

  LoadTimeZoneInfo();
  return true;
}

bool InitProgram(const std::string& name) {
  return InitProgram(name, SystemStartPlaces(), BuiltInUpdateKey());
}

}  // namespace kes

#include "core/store/desktop_shortcut.h"

#include <QStandardPaths>
#include <QString>
#include <filesystem>

#include "core/model/base/errors.h"
#include "core/model/settings/file_names.h"
#include "core/store/atomic_file.h"
#include "core/store/file_version.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

constexpr auto kLauncherMode = fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec;

}  // namespace

std::string DesktopStringValue(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string DesktopExecValue(std::string_view program) {
  if (program.find('=') != std::string_view::npos) {
    throw ConvertError("The program path \"" + std::string(program) +
                       "\" holds \"=\", which a desktop shortcut cannot start");
  }
  std::string quoted = "\"";
  for (const char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return DesktopStringValue(quoted);
}

std::string DesktopEntryText(std::string_view program, std::string_view workingFolder,
                             std::string_view name) {
  return "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + DesktopStringValue(name) +
         "\nExec=" + DesktopExecValue(program) + "\nPath=" + DesktopStringValue(workingFolder) +
         "\nTerminal=false\n";
}

std::string DesktopFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
}

std::string CreateDesktopShortcut(const std::string& program, const std::string& workingFolder,
                                  const std::string& title, const std::string& desktopDir) {
  const std::string name = title + " " + GetFileVersion(program, false);
  try {
    const std::string text = DesktopEntryText(program, workingFolder, name);
    const fs::path file = FileInFolder(desktopDir, name + ".desktop");
    std::error_code ec;
    fs::create_directories(desktopDir, ec);
    if (std::string err = WriteFileAtomic(file.string(), text, kLauncherMode); !err.empty()) {
      return "CreateDesktopShortcut: " + err;
    }
  } catch (const std::exception& e) {
    return std::string("CreateDesktopShortcut: ") + e.what();
  }
  return {};
}

}  // namespace kes

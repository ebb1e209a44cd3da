#include "core/ui/astro_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <stdexcept>

#include "core/model/settings/file_names.h"
#include "core/store/fonts_section.h"

namespace kes {
namespace {

constexpr const char* kTextFontFile = "trebuc.ttf";

// Font-database ids of the registered symbol fonts, removed at close.
std::vector<int> SymbolFontIds;

std::string CannotLoad(const std::string& what) {
  return "LoadAstroFonts() error\r\nCannot load \u00AB" + what + "\u00BB";
}

// Registers sysDir + file; on success returns no message and, when the file reports a
// family, sets family to it.
std::string RegisterFont(const std::string& sysDir, const std::string& file, std::string* family,
                         bool symbol) {
  if (!IsBareFileName(file)) {
    return CannotLoad(file) + ": the name must be a file in " + sysDir;
  }
  const std::string path = sysDir + file;
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
  if (id < 0) return CannotLoad(path);
  if (symbol) SymbolFontIds.push_back(id);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (family && !families.isEmpty()) *family = families.front().toStdString();
  return {};
}

}  // namespace

std::vector<std::string> LoadAstroFonts(TFontPrefs& prefs, const TIniFile& ini,
                                        const std::string& sysDir) {
  if (!qGuiApp) throw std::logic_error("LoadAstroFonts needs the QGuiApplication");
  LoadFontPrefs(ini, prefs);
  RemoveAstroFonts();

  std::vector<std::string> messages;
  const auto add = [&](std::string message) {
    if (!message.empty()) messages.push_back(std::move(message));
  };
  add(RegisterFont(sysDir, prefs.AstroFontFileNameBMP, &prefs.AstroFontNameBMP, true));
  add(RegisterFont(sysDir, prefs.AstroFontFileNameTTF, &prefs.AstroFontNameTTF, true));
  // A text font of the original's installations; we ship none, so it is optional.
  std::error_code ec;
  if (std::filesystem::exists(sysDir + kTextFontFile, ec)) {
    add(RegisterFont(sysDir, kTextFontFile, nullptr, false));
  }
  return messages;
}

void RemoveAstroFonts() {
  for (const int id : SymbolFontIds) QFontDatabase::removeApplicationFont(id);
  SymbolFontIds.clear();
}

}  // namespace kes

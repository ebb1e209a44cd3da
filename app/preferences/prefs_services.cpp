#include "app/preferences/prefs_services.h"

#include <QCoreApplication>
#include <filesystem>
#include <fstream>

#include "core/model/state/folders.h"

namespace kes {
namespace {

bool Readable(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  return in.good();
}

}  // namespace

TPrefsServices PrefsServices{ReadableMetastockMaster, ReadableMT4List};

std::string ReadableMetastockMaster(const std::string& masterFile,
                                    std::vector<std::string>& lines) {
  lines.clear();
  if (!Readable(masterFile)) {
    return QCoreApplication::translate("TPrefsForm", "Cannot read \"%1\"")
        .arg(QString::fromStdString(masterFile))
        .toStdString();
  }
  return {};
}

std::string ReadableMT4List(const std::string& historyFolder) {
  const std::filesystem::path list = std::filesystem::path(SysDir) / "symbols.mt4";
  if (Readable(list)) return {};
  const std::filesystem::path raw = std::filesystem::path(historyFolder) / "symbols.raw";
  if (!historyFolder.empty() && Readable(raw)) return {};
  return QCoreApplication::translate("TPrefsForm", "Neither \"%1\" nor \"%2\" can be read")
      .arg(QString::fromStdString(list.string()), QString::fromStdString(raw.string()))
      .toStdString();
}

}  // namespace kes

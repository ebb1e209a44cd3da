#include "core/store/template_files.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include "core/model/settings/file_names.h"

namespace kes {
namespace {

QString ToQString(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QStringList FilesWithExt(const std::string& folder, std::string_view ext) {
  return QDir(QString::fromStdString(folder))
      .entryList({"*" + ToQString(ext)}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

std::string TemplateFileName(const std::string& folder, std::string_view name, std::string_view ext,
                             std::string& fileName) {
  if (!IsBareFileName(name)) {
    std::string err = "\"";  // built by appends: GCC 12 warns falsely on "\"" + std::string
    return err.append(name).append(
        "\" cannot be the name of a template: a name must not be empty or dots only, nor hold "
        "\"/\", \"\\\", \":\" or control characters");
  }
  const QString wanted = ToQString(name) + ToQString(ext);
  for (const QString& file : FilesWithExt(folder, ext)) {
    if (file.compare(wanted, Qt::CaseInsensitive) == 0) {
      fileName = folder + file.toStdString();
      return {};
    }
  }
  fileName = folder + std::string(name) + std::string(ext);
  return {};
}

std::vector<std::string> TemplateNames(const std::string& folder, std::string_view ext) {
  std::vector<std::string> names;
  for (const QString& file : FilesWithExt(folder, ext)) {
    const QString name = file.left(file.size() - static_cast<qsizetype>(ext.size()));
    if (!name.isEmpty()) names.push_back(name.toStdString());
  }
  return names;
}

}  // namespace kes

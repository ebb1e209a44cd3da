#include "finance/trading/metastock_master.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/model/text/text_edit.h"
#include "core/model/text/utf8.h"

namespace kes {
namespace {

// A field of fixed width: up to its first zero byte, blanks around it removed.
std::string Field(std::string_view record, size_t offset, size_t width) {
  std::string_view field = record.substr(offset, width);
  if (const size_t nul = field.find('\0'); nul != std::string_view::npos) {
    field = field.substr(0, nul);
  }
  return Utf8OrWindows1252(Trim(field));
}

// The file, or else the one file of its folder whose name differs from its only in case;
// empty when there is none.
QString FindMasterNoCase(const QString& file) {
  const QFileInfo info(file);
  if (info.isFile()) return file;
  const QDir folder = info.dir();
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
    if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(name);
  }
  return {};
}

}  // namespace

std::string ParseMetastockMaster(std::string_view bytes, std::vector<std::string>& lines) {
  lines.clear();
  if (bytes.size() < kMasterRecordSize) {
    return "the file is shorter than its " + std::to_string(kMasterRecordSize) + "-byte header";
  }
  std::string_view records = bytes.substr(kMasterRecordSize);
  lines.reserve(records.size() / kMasterRecordSize);
  while (records.size() >= kMasterRecordSize) {
    const std::string_view record = records.substr(0, kMasterRecordSize);
    std::string line = Field(record, kMasterNameOffset, kMasterNameWidth);
    line += '=';
    line += Field(record, kMasterSymbolOffset, kMasterSymbolWidth);
    lines.push_back(std::move(line));
    records.remove_prefix(kMasterRecordSize);
  }
  if (records.empty()) return {};
  return "the file ends inside record " + std::to_string(lines.size() + 1) + " (" +
         std::to_string(records.size()) + " of " + std::to_string(kMasterRecordSize) +
         " bytes); the records before it are listed";
}

std::string MetastockMasterFile(const std::string& folder) {
  if (folder.empty()) return {};
  return FindMasterNoCase(QDir(QString::fromStdString(folder)).filePath(QStringLiteral("MASTER")))
      .toStdString();
}

std::string ReadMetastockMaster(const std::string& file, std::vector<std::string>& lines) {
  const std::string missing =
      "Cannot read Metastock instruments list.\n\rFile " + file + " not found";
  QFile in(QString::fromStdString(file));
  if (!in.open(QIODevice::ReadOnly)) {
    const QString other = FindMasterNoCase(in.fileName());
    if (other.isEmpty()) return missing;
    in.setFileName(other);
    if (!in.open(QIODevice::ReadOnly)) return missing;
  }
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) {
    return "Cannot read Metastock instruments list.\n\rFile " + file + ": " +
           in.errorString().toStdString();
  }
  const std::string problem =
      ParseMetastockMaster(std::string_view(bytes.constData(), bytes.size()), lines);
  return problem.empty() ? problem : "Metastock instruments list " + file + ": " + problem;
}

}  // namespace kes

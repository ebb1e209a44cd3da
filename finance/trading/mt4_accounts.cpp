#include "finance/trading/mt4_accounts.h"

#include <QDir>
#include <QFileInfo>

namespace kes {
namespace {

// The entry of folder named name in any case, of the kinds filters admits; empty when none.
QString EntryNoCase(const QDir& folder, const QString& name, QDir::Filters filters) {
  const QStringList entries = folder.entryList(filters | QDir::Hidden | QDir::NoDotAndDotDot);
  if (entries.contains(name)) return name;
  for (const QString& entry : entries) {
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
  }
  return {};
}

}  // namespace

std::vector<std::string> MT4AccountNames(const std::string& folder) {
  std::vector<std::string> names;
  if (folder.empty()) return names;
  QDir terminal(QString::fromStdString(folder));
  if (!terminal.exists() ||
      EntryNoCase(terminal, QStringLiteral("terminal.exe"), QDir::Files).isEmpty()) {
    return names;
  }
  const QString config = EntryNoCase(terminal, QStringLiteral("config"), QDir::Dirs);
  if (config.isEmpty() || !terminal.cd(config)) return names;
  // Name filters ignore case unless told otherwise.
  const QStringList files = terminal.entryList(
      {QStringLiteral("*.srv")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
  for (const QString& file : files) names.push_back(file.chopped(4).toStdString());
  return names;
}

}  // namespace kes

#include "core/store/orb_files.h"

#include <algorithm>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "core/model/file_names.h"
#include "core/model/folders.h"
#include "core/store/atomic_file.h"

namespace kes {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kOrbExt = ".orb";

QString ToQt(const fs::path& p) {
  return QString::fromStdString(p.string());
}

std::string Quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.append(1, '"').append(text).append(1, '"');
  return out;
}

// Where a path really leads: the target of a link (even a dangling one), made absolute.
fs::path Resolved(const fs::path& p, std::error_code& ec) {
  if (fs::is_symlink(p, ec)) {
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) return {};
    return fs::weakly_canonical(p.parent_path() / target, ec);
  }
  return fs::weakly_canonical(p, ec);
}

}  // namespace

std::string OrbsFolder() {
  return SysDir + "orbs/";
}

std::string OrbSetFile(std::string_view name, fs::path& file) {
  std::error_code ec;
  // Built without the trailing "/" so that it compares equal to a file's parent.
  const fs::path folder = fs::weakly_canonical(fs::path(SysDir) / "orbs", ec);
  if (ec) return "Orb set folder " + Quoted(OrbsFolder()) + ": " + ec.message();
  const std::string fileName = CleanFileName(name) + std::string(kOrbExt);
  const fs::path candidate = folder / fileName;
  const fs::path real = Resolved(candidate, ec);
  if (ec) return "Orb set " + Quoted(name) + ": " + ec.message();
  if (candidate.filename() != fileName || real.parent_path() != folder) {
    return "Orb set " + Quoted(name) + " would lie outside the folder " + folder.string();
  }
  file = candidate;
  return {};
}

std::string SaveOrbs(const TOrbTable& table, std::string_view name) {
  std::error_code ec;
  fs::create_directories(OrbsFolder(), ec);
  if (ec) return "SaveOrbs: cannot create the folder " + Quoted(OrbsFolder()) + ": " + ec.message();
  fs::path file;
  if (std::string err = OrbSetFile(name, file); !err.empty()) return "SaveOrbs: " + err;
  const auto bytes = table.Bytes();
  std::string err = WriteFileAtomic(
      file.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return err.empty() ? err : "SaveOrbs: " + err;
}

bool LoadOrbs(std::string_view name, TOrbTable& table, std::string& err) {
  fs::path path;
  if (std::string e = OrbSetFile(name, path); !e.empty()) {
    err = "LoadOrbs: " + e;
    return false;
  }
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  QFile file(ToQt(path));
  const std::string quoted = Quoted(path.string());
  if (!file.open(QIODevice::ReadOnly)) {
    err = "LoadOrbs: cannot open " + quoted + ": " + file.errorString().toStdString();
    return false;
  }
  if (file.size() != static_cast<qint64>(kOrbTableBytes)) {
    err = "LoadOrbs: the orb set " + quoted + " has " + std::to_string(file.size()) +
          " bytes; an orb set has " + std::to_string(kOrbTableBytes) + " bytes";
    return false;
  }
  // Read aside, so that a failed read leaves the active table whole.
  TOrbTable read;
  const auto bytes = read.Bytes();
  const qint64 n = file.read(reinterpret_cast<char*>(bytes.data()), qint64(bytes.size()));
  if (n != static_cast<qint64>(bytes.size())) {
    err = "LoadOrbs: cannot read " + quoted + ": " +
          (n < 0 ? file.errorString().toStdString()
                 : "only " + std::to_string(n) + " of " + std::to_string(bytes.size()) + " bytes");
    return false;
  }
  table.swap(read);
  return true;
}

std::vector<std::string> OrbSetNames() {
  // Hidden: the set of an empty name is the file ".orb".
  const QStringList files =
      QDir(QString::fromStdString(OrbsFolder()))
          .entryList({QString::fromUtf8(kOrbExt.data(), kOrbExt.size()).prepend('*')},
                     QDir::Files | QDir::Hidden | QDir::CaseSensitive, QDir::Name);
  std::vector<std::string> names;
  for (const QString& f : files) {
    const std::string name = f.toStdString();
    names.push_back(name.substr(0, name.size() - kOrbExt.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string LoadOrbsAtStart(std::string_view name, TOrbTable& table) {
  std::string err;
  if (LoadOrbs(name, table, err)) return {};
  if (!err.empty()) return err;
  std::string message = Quoted(name) +
                        " orbs set file not found\r\nand will be inititialzed with default "
                        "values .";
  ResetOrbs(table);
  if (std::string saveErr = SaveOrbs(table, name); !saveErr.empty()) {
    message += "\r\n" + saveErr;
  }
  return message;
}

}  // namespace kes

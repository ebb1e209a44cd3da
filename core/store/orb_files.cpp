#include "core/store/orb_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include "core/model/state/folders.h"
#include "core/model/text/number_text.h"
#include "core/model/text/problem_list.h"
#include "core/model/text/utf8.h"
#include "core/store/atomic_file.h"

namespace kes {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kOrbExt = ".orb";
// Characters a set's name cannot hold: they would make the name a path, or a file name other
// systems cannot keep.
constexpr std::string_view kOrbNameForbidden = ":?\\/\"";

// Every orb is a number of degrees, 0 or more: +inf would make every pair an aspect, NaN
// none. The first bad entry, or empty.
std::string CheckOrbValues(const TOrbTable& table) {
  const auto bytes = table.Bytes();
  for (size_t i = 0; i < kOrbTableEntries; ++i) {
    double orb = 0;
    std::memcpy(&orb, bytes.data() + i * sizeof orb, sizeof orb);
    if (!std::isfinite(orb) || orb < 0) {
      return "entry " + std::to_string(i) + " is " + FloatToStrDot(orb) +
             ", not a number of degrees of 0 or more";
    }
  }
  return {};
}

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

std::string OrbSetName(std::string_view name) {
  return Utf8OrWindows1252(name);
}

bool IsPlainOrbSetName(std::string_view name) {
  return IsValidUtf8(name) && std::none_of(name.begin(), name.end(), [](char c) {
           const auto u = static_cast<unsigned char>(c);
           return u < 0x20 || u == 0x7F || kOrbNameForbidden.find(c) != std::string_view::npos;
         });
}

namespace {

// ".", ".." and the like: the folder's own names, which would become hidden files beside the
// sets ("..orb"). The empty name is the set of the file ".orb".
bool IsDotsOnlyOrbName(std::string_view name) {
  return !name.empty() && name.find_first_not_of('.') == std::string_view::npos;
}

}  // namespace

std::string OrbSetFile(std::string_view rawName, fs::path& file) {
  const std::string name = OrbSetName(rawName);
  if (!IsPlainOrbSetName(name)) {
    std::string listed;
    for (const char c : kOrbNameForbidden) listed.append(1, c).append(" ");
    return "Orb set " + Quoted(QuoteCut(name)) + ": a name cannot hold the characters " + listed +
           "or control characters";
  }
  if (IsDotsOnlyOrbName(name))
    return "Orb set " + Quoted(name) + ": a name of dots alone names no orb set";
  std::error_code ec;
  // Built without the trailing "/" so that it compares equal to a file's parent.
  const fs::path folder = fs::weakly_canonical(fs::path(SysDir) / "orbs", ec);
  if (ec) return "Orb set folder " + Quoted(OrbsFolder()) + ": " + ec.message();
  const std::string fileName = name + std::string(kOrbExt);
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
  if (const std::string bad = CheckOrbValues(read); !bad.empty()) {
    err = "LoadOrbs: the orb set " + quoted + " is damaged: " + bad;
    return false;
  }
  table.swap(read);
  return true;
}

std::vector<std::string> OrbSetNames() {
  // By the bytes of the file names: a name is listed only when loading it finds its file.
  // Hidden files too: the set of an empty name is the file ".orb".
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(OrbsFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (file.size() < kOrbExt.size() || !file.ends_with(kOrbExt)) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = file.substr(0, file.size() - kOrbExt.size());
    if (IsPlainOrbSetName(name) && !IsDotsOnlyOrbName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string LoadOrbsAtStart(std::string_view name, TOrbTable& table) {
  std::string err;
  if (LoadOrbs(name, table, err)) return {};
  if (!err.empty()) return err;
  // The set earlier versions shipped without a name, the hidden file ".orb", is the default
  // set now: read once more and kept under its name, nothing of it is lost.
  if (name == kDefaultOrbSetName) {
    TOrbTable old;
    std::string oldErr;
    if (LoadOrbs("", old, oldErr)) {
      table.swap(old);
      // A write-protected base folder keeps the old file, read again next time (the start
      // says that nothing is kept).
      return BaseFolderWriteProtected ? std::string() : SaveOrbs(table, name);
    }
  }
  std::string message =
      QCoreApplication::translate("LoadOrbs",
                                  "%1 orbs set file not found\r\nand will be initialized with "
                                  "default values.")
          .arg(QString::fromStdString(Quoted(name)))
          .toStdString();
  ResetOrbs(table);
  if (BaseFolderWriteProtected) return message;
  if (std::string saveErr = SaveOrbs(table, name); !saveErr.empty()) {
    message += "\r\n" + saveErr;
  }
  return message;
}

}  // namespace kes

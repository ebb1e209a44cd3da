#include "core/store/secret_file.h"

#include <QFile>
#include <QString>

#include <filesystem>

#include "core/model/text/percent_text.h"
#include "core/store/atomic_file.h"
#include "core/store/ini_file.h"

namespace kes {
namespace {

constexpr auto kPrivateMode =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Ini names compare without case and cannot hold "=", "[", "]" or start a comment;
// upper-case letters are encoded too, so that two keys differing in case stay apart.
std::string EncodeName(std::string_view name) {
  return PercentEncode(name, "=[];#ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

enum class TLoad { lsMissing, lsLoaded, lsFailed };

// Loads the file into ini; on failure err names the file and the cause. Lines the ini class
// finds malformed are kept and not reported: they might hold a secret.
TLoad LoadFile(const std::string& path, TIniFile& ini, std::string& err) {
  QFile file(QString::fromStdString(path));
  if (!file.exists()) return TLoad::lsMissing;
  if (!file.open(QIODevice::ReadOnly)) {
    err = "Credentials: cannot read the private file \"" + path +
          "\": " + file.errorString().toStdString();
    return TLoad::lsFailed;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    err = "Credentials: cannot read the private file \"" + path +
          "\": " + file.errorString().toStdString();
    return TLoad::lsFailed;
  }
  ini.Parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  return TLoad::lsLoaded;
}

std::string Save(const std::string& path, const TIniFile& ini) {
  const std::string err = WriteFileAtomic(path, ini.Text(), kPrivateMode);
  return err.empty() ? err : "Credentials: " + err;
}

std::string NamesMissing(std::string_view service, std::string_view key) {
  return service.empty() || key.empty() ? "Credentials: a secret needs a service and a key"
                                        : std::string();
}

}  // namespace

TSecretRead TSecretFile::Read(std::string_view service, std::string_view key) const {
  TSecretRead result;
  result.Error = NamesMissing(service, key);
  TIniFile ini;
  if (!result.Error.empty()) return result;
  if (LoadFile(path_, ini, result.Error) != TLoad::lsLoaded) return result;
  const std::string section = EncodeName(service);
  const std::string name = EncodeName(key);
  if (!ini.ValueExists(section, name)) return result;
  result.Found = true;
  result.Secret = PercentDecode(ini.ReadString(section, name, ""));
  return result;
}

std::string TSecretFile::Write(std::string_view service, std::string_view key,
                               std::string_view secret) {
  std::string err = NamesMissing(service, key);
  if (!err.empty()) return err;
  TIniFile ini;
  // A file that exists but cannot be read is not replaced: that would lose its secrets.
  if (LoadFile(path_, ini, err) == TLoad::lsFailed) return err;
  ini.WriteString(EncodeName(service), EncodeName(key), PercentEncode(secret, ""));
  return Save(path_, ini);
}

std::string TSecretFile::Delete(std::string_view service, std::string_view key) {
  std::string err = NamesMissing(service, key);
  if (!err.empty()) return err;
  TIniFile ini;
  if (LoadFile(path_, ini, err) != TLoad::lsLoaded) return err;
  const std::string section = EncodeName(service);
  const std::string name = EncodeName(key);
  if (!ini.ValueExists(section, name)) return {};
  ini.DeleteKey(section, name);
  return Save(path_, ini);
}

}  // namespace kes

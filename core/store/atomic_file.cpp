#include "atomic_file.h"

#include <QFileDevice>
#include <QSaveFile>
#include <QString>

namespace kes {
namespace {

QFileDevice::Permissions ToQt(std::filesystem::perms p) {
  using std::filesystem::perms;
  const auto has = [p](perms bit) { return (p & bit) != perms::none; };
  QFileDevice::Permissions q;
  if (has(perms::owner_read)) q |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
  if (has(perms::owner_write)) q |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
  if (has(perms::owner_exec)) q |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
  if (has(perms::group_read)) q |= QFileDevice::ReadGroup;
  if (has(perms::group_write)) q |= QFileDevice::WriteGroup;
  if (has(perms::group_exec)) q |= QFileDevice::ExeGroup;
  if (has(perms::others_read)) q |= QFileDevice::ReadOther;
  if (has(perms::others_write)) q |= QFileDevice::WriteOther;
  if (has(perms::others_exec)) q |= QFileDevice::ExeOther;
  return q;
}

}  // namespace

TAtomicFile::TAtomicFile(const std::string& path)
    : path_(path), file_(std::make_unique<QSaveFile>(QString::fromStdString(path))) {}

TAtomicFile::~TAtomicFile() {
  if (file_->isOpen()) file_->cancelWriting();
}

std::string TAtomicFile::Error(const char* action) const {
  return std::string("Cannot ") + action + " \"" + path_ +
         "\": " + file_->errorString().toStdString();
}

std::string TAtomicFile::Open() {
  writeError_.clear();
  if (!file_->open(QIODevice::WriteOnly)) return Error("create a temporary file for");
  return {};
}

std::string TAtomicFile::Write(std::string_view data) {
  if (!writeError_.empty()) return writeError_;
  if (!file_->isOpen()) return writeError_ = "Cannot write \"" + path_ + "\": not open";
  while (!data.empty()) {
    const qint64 n = file_->write(data.data(), static_cast<qint64>(data.size()));
    if (n <= 0) {
      writeError_ = Error("write");
      file_->cancelWriting();
      return writeError_;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

std::string TAtomicFile::Commit(std::optional<std::filesystem::perms> perms) {
  if (!writeError_.empty()) return writeError_;
  if (!file_->isOpen()) return "Cannot write \"" + path_ + "\": not open";
  // Bytes still in Qt's buffer are written now: QSaveFile::commit renames the file even when
  // that last write fails (a full disk), which would replace the target with a cut file.
  if (!file_->flush()) {
    const std::string err = Error("write");
    file_->cancelWriting();
    return err;
  }
  // The temporary file takes the mode before it gets the target's name, so a private file
  // is never readable by others, not even for a moment.
  if (perms && !file_->setPermissions(ToQt(*perms))) {
    const std::string err = Error("set the mode of");
    file_->cancelWriting();
    return err;
  }
  if (!file_->commit()) return Error("save");
  return {};
}

std::string WriteFileAtomic(const std::string& path, std::string_view data,
                            std::optional<std::filesystem::perms> perms) {
  TAtomicFile file(path);
  if (std::string err = file.Open(); !err.empty()) return err;
  if (std::string err = file.Write(data); !err.empty()) return err;
  return file.Commit(perms);
}

}  // namespace kes

#include "core/store/work_list_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLockFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/work_list/chart_list.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/base/errors.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/stored/work_list_check.h"
#include "core/store/atomic_file.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

constexpr size_t kBlockBytes = sizeof(TAspectBlock);
constexpr std::string_view kAsideName = ".aspects.dat.prev";

void AddLines(std::string& text, std::string lines) {
  while (lines.size() >= 2 && lines.compare(lines.size() - 2, 2, "\r\n") == 0) {
    lines.resize(lines.size() - 2);
  }
  if (lines.empty()) return;
  if (!text.empty()) text += "\r\n";
  text += lines;
}

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

// A file opened for reading, closed when it goes.
class TReadFile {
 public:
  explicit TReadFile(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), error_(fd_ < 0 ? errno : 0) {}
  ~TReadFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  TReadFile(const TReadFile&) = delete;
  TReadFile& operator=(const TReadFile&) = delete;

  // The error of the open or of the last read, 0 when there was none.
  int Error() const { return error_; }

  // The file's size; only for a regular file.
  std::optional<uint64_t> Size() {
    if (fd_ < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
      error_ = errno;
      return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
      error_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return std::nullopt;
    }
    return static_cast<uint64_t>(st.st_size);
  }

  // Exactly size bytes into data; false on an error or an early end (the file shrank).
  bool Read(void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
      const ssize_t n = ::read(fd_, p, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error_ = n < 0 ? errno : EIO;
        return false;
      }
      p += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
  int error_;
};

std::string Reason(int error) {
  return std::strerror(error);
}

// The data folder's lock, taken for as long as the object lives.
class TWorkListLock {
 public:
  explicit TWorkListLock(std::chrono::milliseconds wait)
      : lock_(QString::fromStdString(DatDir + std::string(kWorkListLockName))) {
    // A lock is stale only when its process is gone: a long save of a live instance is not.
    lock_.setStaleLockTime(0);
    locked_ = lock_.tryLock(static_cast<int>(wait.count()));
  }
  bool Locked() const { return locked_; }
  QLockFile::LockError Error() const { return lock_.error(); }

 private:
  QLockFile lock_;
  bool locked_ = false;
};

std::optional<TAstroChartStaticA> ReadCharts(TReadFile& file, uint64_t size) {
  TAstroChartStaticA list(size / kStaticChartBytes, NewStaticChart());
  if (!list.empty() && !file.Read(list.data(), list.size() * kStaticChartBytes)) {
    return std::nullopt;
  }
  return list;
}

// The blocks of the aspects file when it holds exactly one per chart; otherwise nothing and
// the message why.
std::optional<TAspectsAA> ReadAspects(const std::string& path, size_t charts,
                                      std::string& message) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) {
    message = "Aspects file " + Quoted(path) + " not found";
    return std::nullopt;
  }
  TReadFile file(path);
  const std::optional<uint64_t> size = file.Size();
  if (!size) {
    message = "Aspects file " + Quoted(path) + " cannot be read (" + Reason(file.Error()) +
              "); the charts will be calculated again";
    return std::nullopt;
  }
  if (*size % kBlockBytes != 0 || *size / kBlockBytes != charts) {
    message = "Aspects file " + Quoted(path) + " holds " + std::to_string(*size) +
              " bytes, not one table for each of the " + std::to_string(charts) +
              " charts; the charts will be calculated again";
    return std::nullopt;
  }
  TAspectsAA blocks(charts);
  for (TAspectBlock& block : blocks) {
    if (!file.Read(&block, kBlockBytes)) {
      message = "Aspects file " + Quoted(path) + " cannot be read (" + Reason(file.Error()) +
                "); the charts will be calculated again";
      return std::nullopt;
    }
  }
  return blocks;
}

// A block whose kind bytes lie outside their table is cleared and its chart cast again.
std::string CheckBlocks() {
  std::string text;
  for (size_t i = 0; i < WorkAspects.size(); ++i) {
    try {
      CheckAspectKinds(WorkAspects[i]);
    } catch (const RangeError& e) {
      ClearAllGrids(WorkAspects[i]);
      if (WorkList[i].GroupFlag == 0) WorkList[i].Calculated = 0;
      AddLines(text, "Aspects file: the table of chart #" + std::to_string(i) + " is damaged (" +
                         e.what() + "); the chart will be calculated again");
    }
  }
  return text;
}

void RemoveFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

std::string ChartsFilePath() {
  return DatDir + std::string(kChartsFileName);
}

std::string AspectsFilePath() {
  return DatDir + std::string(kAspectsFileName);
}

namespace {

std::string ReadWorkListFiles(std::chrono::milliseconds lockWait) {
  // Never a path of the current folder: the start-up set-up fixes the data folder first.
  if (DatDir.empty()) return "LoadChartsFile: the data folder is not set";
  const std::string chartsPath = ChartsFilePath();
  const std::string aspectsPath = AspectsFilePath();
  // Another instance's save replaces the files one by one: wait for it to end, but read
  // anyway when it does not (a mismatch of the pair is caught below).
  const TWorkListLock lock(lockWait);
  WorkListLoaded = false;
  WorkList.clear();
  WorkAspects.clear();

  std::error_code ec;
  if (!fs::exists(fs::symlink_status(chartsPath, ec))) {
    RemoveFile(aspectsPath);
    WorkListLoaded = true;  // nothing a save could overwrite
    return "Charts file " + Quoted(chartsPath) + " not found";
  }
  TReadFile file(chartsPath);
  const std::optional<uint64_t> size = file.Size();
  if (!size) {
    return "Charts file " + Quoted(chartsPath) + " cannot be read (" + Reason(file.Error()) +
           "); the work list stays empty and the work-list files are not saved";
  }
  if (*size % kStaticChartBytes != 0) {
    RemoveFile(chartsPath);
    RemoveFile(aspectsPath);
    WorkListLoaded = true;
    return "File " + chartsPath +
           " is damaged or incompatible\r\nwith current program version and will be "
           "deleted\r\nYou have to make a new charts list";
  }
  std::optional<TAstroChartStaticA> charts = ReadCharts(file, *size);
  if (!charts) {
    return "Charts file " + Quoted(chartsPath) + " cannot be read (" + Reason(file.Error()) +
           "); the work list stays empty and the work-list files are not saved";
  }

  std::string text;
  std::string aspectsMessage;
  std::optional<TAspectsAA> blocks = ReadAspects(aspectsPath, charts->size(), aspectsMessage);
  AddLines(text, aspectsMessage);
  WorkList = std::move(*charts);
  AddLines(text, ValidateWorkList(WorkList));
  if (blocks) {
    WorkAspects = std::move(*blocks);
    AddLines(text, CheckBlocks());
  }
  // Without blocks every chart gets a cleared one and is cast again; its message is the
  // aspects file's.
  AlignWorkAspects();
  WorkListLoaded = true;
  return text;
}

}  // namespace

std::string LoadWorkListFiles(std::chrono::milliseconds lockWait) {
  std::string text = ReadWorkListFiles(lockWait);
  ClampWorkChartListIndex();
  return text;
}

std::string SaveChartsFile(std::chrono::milliseconds lockWait) {
  if (!WorkListLoaded) {
    return "SaveChartsFile: the work-list files were not read at start; they are left as they "
           "are";
  }
  if (DatDir.empty()) return "SaveChartsFile: the data folder is not set";
  std::error_code ec;
  fs::create_directories(DatDir, ec);
  const TWorkListLock lock(lockWait);
  if (!lock.Locked()) {
    return lock.Error() == QLockFile::LockFailedError
               ? "SaveChartsFile: another instance of the program is saving the work list; it "
                 "was not saved"
               : "SaveChartsFile: the lock file " + DatDir + std::string(kWorkListLockName) +
                     " cannot be created; the work list was not saved";
  }

  const std::string chartsPath = ChartsFilePath();
  const std::string aspectsPath = AspectsFilePath();
  const auto failed = [](const std::string& err) {
    return "SaveChartsFile: " + err + "; the old work-list files are kept";
  };
  TAtomicFile charts(chartsPath);
  TAtomicFile aspects(aspectsPath);
  if (std::string err = charts.Open(); !err.empty()) return failed(err);
  if (std::string err = aspects.Open(); !err.empty()) return failed(err);
  const std::string_view records(reinterpret_cast<const char*>(WorkList.data()),
                                 WorkList.size() * kStaticChartBytes);
  if (std::string err = charts.Write(records); !err.empty()) return failed(err);
  for (const TAspectBlock& block : WorkAspects) {
    const std::string_view bytes(reinterpret_cast<const char*>(&block), kBlockBytes);
    if (std::string err = aspects.Write(bytes); !err.empty()) return failed(err);
  }

  // Both are complete: the old aspect tables step aside so that they can never pair with
  // the new charts, and come back when the charts cannot be replaced.
  const std::string aside = DatDir + std::string(kAsideName);
  const bool moveAside = fs::is_regular_file(fs::symlink_status(aspectsPath, ec));
  if (moveAside) {
    fs::rename(aspectsPath, aside, ec);
    if (ec) return failed("Cannot move \"" + aspectsPath + "\" aside: " + ec.message());
  }
  if (std::string err = charts.Commit(); !err.empty()) {
    if (moveAside) fs::rename(aside, aspectsPath, ec);
    return failed(err);
  }
  std::string err = aspects.Commit();
  if (moveAside) RemoveFile(aside);
  if (!err.empty()) {
    return "SaveChartsFile: " + err +
           "; the charts were saved and will be calculated again at the next start";
  }
  return {};
}

}  // namespace kes

namespace kes {

std::string DeleteWorkListFiles(std::chrono::milliseconds lockWait) {
  if (!WorkListLoaded) {
    return "DeleteWorkListFiles: the work-list files were not read at start; they are left as "
           "they are";
  }
  if (DatDir.empty()) return "DeleteWorkListFiles: the data folder is not set";
  std::error_code ec;
  if (!fs::is_directory(DatDir, ec)) return {};
  const TWorkListLock lock(lockWait);
  if (!lock.Locked()) {
    return "DeleteWorkListFiles: another instance of the program is saving the work list; the "
           "files were not deleted";
  }
  std::string err;
  for (const std::string& path : {ChartsFilePath(), AspectsFilePath()}) {
    fs::remove(path, ec);
    if (ec)
      err += "DeleteWorkListFiles: \"" + path + "\" cannot be deleted: " + ec.message() + "\r\n";
  }
  return err;
}

}  // namespace kes

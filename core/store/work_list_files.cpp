#include "core/store/work_list_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QString>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/work_list/chart_list.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/base/errors.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/stored/work_list_check.h"
#include "core/model/text/text_edit.h"
#include "core/store/atomic_file.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

constexpr size_t kBlockBytes = kAspectBlockBytes;
// A save writes the new pair under these names first, the tables before the charts; then it
// renames the tables, then the charts, into place. The staged charts file is there from the
// moment both are complete until the pair is in place: while it is there a save is to be
// finished, and without it a staged tables file is debris of a save that never completed.
constexpr std::string_view kStagedChartsName = ".charts.dat.new";
constexpr std::string_view kStagedAspectsName = ".aspects.dat.new";
// Beside the staged tables, written before the staged charts: for each staged table, the
// identity (a hash of the record) of the chart it was worked out for. A staged pair goes into
// place as one only when each staged chart is the one its tables name: a pair of the same
// count in another order, or without this file, is no pair.
constexpr std::string_view kStagedOwnersName = ".aspects.dat.owners";
// The staged tables go into place as a second name of the same file, made under this name
// and renamed over the tables in place; the staged name stays until the charts follow, so
// that a staged charts file always has its own tables beside it.
constexpr std::string_view kTablesLinkName = ".aspects.dat.link";
// What saves of earlier versions left: the old tables set aside, and the charts they belong
// to linked beside them.
constexpr std::string_view kAsideName = ".aspects.dat.prev";
constexpr std::string_view kChartsAsideName = ".charts.dat.prev";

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

  // Exactly size bytes from offset on into data; false on an error or an early end.
  bool ReadAt(void* data, size_t size, uint64_t offset) {
    return ReadExactly(data, size, [this, offset](char* p, size_t n, size_t done) {
      return ::pread(fd_, p, n, static_cast<off_t>(offset + done));
    });
  }

  // Exactly size bytes into data; false on an error or an early end (the file shrank).
  bool Read(void* data, size_t size) {
    return ReadExactly(data, size, [this](char* p, size_t n, size_t) { return ::read(fd_, p, n); });
  }

 private:
  // Exactly size bytes into data in steps of readSome(to, most, done): a read of at most
  // `most` bytes into `to`, `done` bytes being in already. A step cut short by a signal is
  // tried again.
  template <class ReadSome>
  bool ReadExactly(void* data, size_t size, ReadSome readSome) {
    auto* p = static_cast<char*>(data);
    for (size_t done = 0; done < size;) {
      const ssize_t n = readSome(p + done, size - done, done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error_ = n < 0 ? errno : EIO;
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  }

  int fd_;
  int error_;
};

std::string Reason(int error) {
  return std::strerror(error);
}

// The data folder's lock, taken for as long as the object lives: the lock file held with
// flock, which the system lets go of when its process ends, so a lock is stale only when its
// process is gone. The file is written without being flushed to disk (the lock lives in the
// kernel, not in the file) and is removed at the end. A holder that still finds the file it
// opened under the name holds the lock; one whose file was removed meanwhile opens it anew.
// The file names its process (id, program, host) as Qt's lock files do, and Qt's lock files
// take the same flock: either kind waits for the other. A lock file that cannot be written
// fails the lock, as a Qt lock file does.
class TWorkListLock {
 public:
  enum TError : uint8_t { leNone, leBusy, leFailed };

  explicit TWorkListLock(std::chrono::milliseconds wait)
      : path_(DatDir + std::string(kWorkListLockName)) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(10);
    while (!TryOnce()) {
      const auto now = std::chrono::steady_clock::now();
      if (error_ != leBusy || now >= deadline) return;
      std::this_thread::sleep_for(
          std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
      pause = std::min(pause * 2, std::chrono::milliseconds(500));
    }
  }
  ~TWorkListLock() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
  }
  TWorkListLock(const TWorkListLock&) = delete;
  TWorkListLock& operator=(const TWorkListLock&) = delete;

  bool Locked() const { return fd_ >= 0; }
  TError Error() const { return error_; }

 private:
  bool TryOnce() {
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      error_ = leFailed;
      return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      error_ = errno == EWOULDBLOCK ? leBusy : leFailed;
      ::close(fd);
      return false;
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0 || ::stat(path_.c_str(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
      error_ = leBusy;  // the holder before removed it: the next try opens the new one
      ::close(fd);
      return false;
    }
    const std::string owner = std::to_string(::getpid()) + '\n' +
                              QCoreApplication::applicationName().toStdString() + '\n' +
                              QSysInfo::machineHostName().toStdString() + '\n';
    // A folder where these few bytes cannot be written (a full disk) takes no save either.
    if (::ftruncate(fd, 0) != 0 ||
        ::write(fd, owner.data(), owner.size()) != static_cast<ssize_t>(owner.size())) {
      error_ = leFailed;
      ::unlink(path_.c_str());
      ::close(fd);
      return false;
    }
    fd_ = fd;
    error_ = leNone;
    return true;
  }

  std::string path_;
  int fd_ = -1;
  TError error_ = leNone;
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
// Cleared blocks for the charts, in one allocation of a megabyte each. Fresh memory costs a
// trap into the kernel per page touched first, thousands for a work list of some charts; the
// kernel is asked to back it with huge pages where it does so on request, a trap per 2 MB.
TAspectsAA FreshBlocks(size_t charts) {
  TAspectsAA blocks;
  blocks.reserve(charts);
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<uintptr_t>(blocks.data());
  const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (begin + charts * sizeof(TAspectBlock)) & ~(kHugePage - 1);
  if (charts > 0 && end > first) {
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);  // a hint: may fail
  }
#endif
  blocks.resize(charts);
  return blocks;
}

// The blocks of the aspects file, opened and checked; read now, or (deferred, given a place
// for the open file) left to be read at their first use.
std::optional<TAspectsAA> ReadAspects(const std::string& path, size_t charts, std::string& message,
                                      std::shared_ptr<TReadFile>* deferred = nullptr) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) {
    message = "Aspects file " + Quoted(path) + " not found";
    return std::nullopt;
  }
  auto opened = std::make_shared<TReadFile>(path);
  TReadFile& file = *opened;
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
  TAspectsAA blocks = FreshBlocks(charts);
  if (deferred) {
    *deferred = std::move(opened);
    return blocks;
  }
  for (TAspectBlock& block : blocks) {
    if (!file.Read(&block, kBlockBytes)) {
      message = "Aspects file " + Quoted(path) + " cannot be read (" + Reason(file.Error()) +
                "); the charts will be calculated again";
      return std::nullopt;
    }
  }
  return blocks;
}

// The block of entry i is cleared and its chart cast again.
void ClearForCast(size_t i, TAspectBlock& block) {
  ClearAllGrids(block);
  if (WorkList[i].GroupFlag == 0) WorkList[i].Calculated = 0;
}

// A block whose kind bytes lie outside their table is cleared and its chart cast again.
std::string CheckBlock(size_t i, TAspectBlock& block) {
  try {
    CheckAspectKinds(block);
  } catch (const RangeError& e) {
    ClearForCast(i, block);
    return "Aspects file: the table of chart #" + std::to_string(i) + " is damaged (" + e.what() +
           "); the chart will be calculated again";
  }
  return {};
}

std::string CheckBlocks() {
  std::string text;
  for (size_t i = 0; i < WorkAspects.size(); ++i) AddLines(text, CheckBlock(i, WorkAspects[i]));
  return text;
}

// Reads blocks of the open aspects file at their first use. The file stays open until every
// block is read: a save of another copy of the program replaces the file by a new one, so
// the blocks read later are still those of the charts read now.
TBlockReader DeferredReader(std::shared_ptr<TReadFile> file, const std::string& path) {
  return [file = std::move(file), path](size_t entry, size_t stored,
                                        TAspectBlock& block) -> std::string {
    if (!file->ReadAt(block.Grids.data(), kBlockBytes, stored * uint64_t{kBlockBytes})) {
      ClearForCast(entry, block);
      return "Aspects file " + Quoted(path) + ": the table of chart #" + std::to_string(entry) +
             " cannot be read (" + Reason(file->Error()) + "); the chart will be calculated again";
    }
    return CheckBlock(entry, block);
  };
}

void RemoveFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path) {
  TReadFile file(path);
  const std::optional<uint64_t> size = file.Size();
  if (!size) return std::nullopt;
  std::string bytes(*size, '\0');
  if (!bytes.empty() && !file.Read(bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

// What a save compares: whether each file is there, its size, and the charts file's bytes
// (by their hash). Aspect tables are worked out from the charts, so their size suffices.
struct TPairStamp {
  std::string Folder;
  bool ChartsExist = false;
  bool AspectsExist = false;
  uint64_t AspectsSize = 0;
  QByteArray ChartsHash;
  bool operator==(const TPairStamp&) const = default;
};

QByteArray HashOf(std::string_view bytes) {
  return QCryptographicHash::hash(
      QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
      QCryptographicHash::Blake2b_256);
}

// The pair as it is on disk now.
TPairStamp StampPair() {
  TPairStamp p;
  p.Folder = DatDir;
  std::error_code ec;
  p.ChartsExist = fs::exists(fs::symlink_status(ChartsFilePath(), ec));
  if (p.ChartsExist) {
    const std::optional<std::string> bytes = ReadWhole(ChartsFilePath());
    p.ChartsHash = bytes ? HashOf(*bytes) : QByteArray("unreadable");
  }
  struct stat st {};
  p.AspectsExist = ::lstat(AspectsFilePath().c_str(), &st) == 0;
  if (p.AspectsExist) p.AspectsSize = static_cast<uint64_t>(st.st_size);
  return p;
}

TPairStamp& KnownPair() {
  static TPairStamp known;
  return known;
}

// True when the pair on disk is not the one this process last read or wrote, nor the one
// it is about to write (chartsToWrite, with aspectsToWrite bytes of tables).
bool PairChanged(std::optional<std::string_view> chartsToWrite = std::nullopt,
                 uint64_t aspectsToWrite = 0) {
  TPairStamp known = KnownPair();
  if (known.Folder != DatDir) {
    known = TPairStamp{};
    known.Folder = DatDir;
  }
  const TPairStamp now = StampPair();
  if (now == known) return false;
  if (!chartsToWrite) return true;
  const TPairStamp same{DatDir, true, true, aspectsToWrite, HashOf(*chartsToWrite)};
  return !(now == same);
}

// Records the pair as it is on disk when it goes: used where this process has just written
// or read the files under the lock.
struct TStampAtEnd {
  ~TStampAtEnd() { KnownPair() = StampPair(); }
};

std::string ReplacedPath(const std::string& path) {
  return path + std::string(kReplacedSuffix);
}

// The files another copy of the program wrote, kept beside the pair that replaces them:
// linked (or copied) under the names with ".replaced"; error text.
std::string KeepReplacedPair(bool move) {
  for (const std::string& path : {ChartsFilePath(), AspectsFilePath()}) {
    const std::string kept = ReplacedPath(path);
    std::error_code ec;
    fs::remove(kept, ec);
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) continue;
    if (move) {
      fs::rename(path, kept, ec);
    } else if (::link(path.c_str(), kept.c_str()) != 0) {
      fs::copy_file(path, kept, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) return "\"" + path + "\" cannot be kept as \"" + kept + "\": " + ec.message();
  }
  return {};
}

std::string ChangedFilesText() {
  return "the work-list files in " + DatDir +
         " were changed by another copy of the program after this copy read them";
}

// Why nothing can be written into the data folder, from the system, when it says.
std::optional<std::string> FolderWriteProblem() {
  const std::string probe = DatDir + ".charts.lock.probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Reason(errno);
  const char byte = 0;
  const ssize_t n = ::write(fd, &byte, 1);
  const int error = n == 1 ? 0 : (n < 0 ? errno : EIO);
  ::close(fd);
  ::unlink(probe.c_str());
  if (error != 0) return Reason(error);
  return std::nullopt;
}

std::string StagedChartsPath() {
  return DatDir + std::string(kStagedChartsName);
}

std::string StagedAspectsPath() {
  return DatDir + std::string(kStagedAspectsName);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

void SyncDataFolder() {
  const int fd = ::open(DatDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the renames are done either way
  ::close(fd);
}

std::string StagedOwnersPath() {
  return DatDir + std::string(kStagedOwnersName);
}

// A chart's identity: the hash of its record's bytes.
QByteArray ChartIdentity(const char* record) {
  return HashOf(std::string_view(record, kStaticChartBytes));
}

// The identities of the records, one after the other: what the owners file holds.
std::string OwnersOf(std::string_view records) {
  std::string owners;
  for (size_t at = 0; at + kStaticChartBytes <= records.size(); at += kStaticChartBytes) {
    owners += ChartIdentity(records.data() + at).toStdString();
  }
  return owners;
}

// Whether each staged chart is the chart its staged tables were worked out for, by the
// charts' identities: not by their count alone.
bool StagedTablesBelongToCharts(const std::string& stagedCharts) {
  const std::optional<std::string> charts = ReadWhole(stagedCharts);
  const std::optional<std::string> owners = ReadWhole(StagedOwnersPath());
  return charts && owners && *owners == OwnersOf(*charts);
}

std::string TablesLinkPath() {
  return DatDir + std::string(kTablesLinkName);
}

// The size of a regular file (not followed through a link); none for anything else.
std::optional<uint64_t> RegularSize(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

// Whether two names are one file.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string CannotPut(const std::string& staged, const std::string& path, int error) {
  return "Cannot put \"" + staged + "\" in place of \"" + path + "\": " + Reason(error);
}

// The staged pair into place: the tables (as a second name of the staged file, which keeps
// its name), then the charts, then the staged tables' name goes. Error text, empty on
// success; on an error the staged files that are left stay for the next attempt.
std::string PutStagedPairInPlace(const std::string& chartsPath, const std::string& aspectsPath) {
  const std::string stagedAspects = StagedAspectsPath();
  if (Exists(stagedAspects) && !SameFile(stagedAspects, aspectsPath)) {
    const std::string link = TablesLinkPath();
    RemoveFile(link);
    if (::link(stagedAspects.c_str(), link.c_str()) == 0) {
      if (::rename(link.c_str(), aspectsPath.c_str()) != 0) {
        const int error = errno;
        RemoveFile(link);
        return CannotPut(stagedAspects, aspectsPath, error);
      }
    } else if (::rename(stagedAspects.c_str(), aspectsPath.c_str()) != 0) {
      // A file system without second names: moved, the charts follow at once.
      return CannotPut(stagedAspects, aspectsPath, errno);
    }
  }
  if (Exists(StagedChartsPath()) && ::rename(StagedChartsPath().c_str(), chartsPath.c_str()) != 0) {
    return CannotPut(StagedChartsPath(), chartsPath, errno);
  }
  RemoveFile(stagedAspects);
  RemoveFile(StagedOwnersPath());
  SyncDataFolder();
  return {};
}

// What finishing a save cut short came to.
struct TFinished {
  std::string Error;    // a staged pair that belongs together could not be put in place
  std::string Note;     // what was done otherwise, for the user
  bool Recast = false;  // the charts in place have no tables: every one is cast again
};

// What a save cut short left, set right before anything reads or writes the pair: a staged
// pair that was complete and belongs together (the staged tables hold one block for each
// staged chart, worked out for that very chart) goes into place, a staged tables file alone
// is removed, and so are the temporary files of saves whose process is gone. A staged charts
// file without its own tables goes into place without tables (the tables in place are
// removed: they may be another list's), and one that is not a whole number of records is
// dropped. Only under the lock.
TFinished FinishInterruptedSave(const std::string& chartsPath, const std::string& aspectsPath) {
  for (const std::string& path :
       {chartsPath, aspectsPath, StagedChartsPath(), StagedAspectsPath(), StagedOwnersPath()}) {
    RemoveStaleTempFiles(path);
  }
  RemoveFile(TablesLinkPath());  // a second name whose rename never came: the tables stand
  const std::string stagedCharts = StagedChartsPath();
  const std::string stagedAspects = StagedAspectsPath();
  if (!Exists(stagedCharts)) {
    RemoveFile(stagedAspects);
    RemoveFile(StagedOwnersPath());
    return {};
  }
  TFinished done;
  const std::optional<uint64_t> chartsSize = RegularSize(stagedCharts);
  if (!chartsSize || *chartsSize % kStaticChartBytes != 0) {
    // The tables in place are the old list's unless they are the staged ones already.
    done.Recast = Exists(stagedAspects) && SameFile(stagedAspects, aspectsPath);
    RemoveFile(stagedCharts);
    RemoveFile(stagedAspects);
    RemoveFile(StagedOwnersPath());
    if (done.Recast) RemoveFile(aspectsPath);
    done.Note = "a save cut short left a damaged work list in " + Quoted(stagedCharts) +
                "; it is dropped and the list saved before it is read" +
                (done.Recast ? ", its charts calculated again" : "");
    return done;
  }
  const std::optional<uint64_t> tablesSize = RegularSize(stagedAspects);
  if (tablesSize && *tablesSize == *chartsSize / kStaticChartBytes * kBlockBytes &&
      StagedTablesBelongToCharts(stagedCharts)) {
    done.Error = PutStagedPairInPlace(chartsPath, aspectsPath);
    return done;
  }
  std::error_code ec;
  fs::remove(aspectsPath, ec);
  if (ec) {
    done.Error = "Cannot remove \"" + aspectsPath + "\": " + ec.message();
    return done;
  }
  if (::rename(stagedCharts.c_str(), chartsPath.c_str()) != 0) {
    done.Error = CannotPut(stagedCharts, chartsPath, errno);
    return done;
  }
  RemoveFile(stagedAspects);
  RemoveFile(StagedOwnersPath());
  SyncDataFolder();
  done.Recast = true;
  done.Note =
      "a save cut short left charts without the aspect tables that belong to them; the charts "
      "will be calculated again";
  return done;
}

// A file of the pair written under its staged name, complete and synced, with the mode of
// the file it will replace. Error text.
std::string WriteStaged(const std::string& staged, const std::string& path,
                        const std::function<std::string(TAtomicFile&)>& write) {
  std::optional<fs::perms> mode;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) mode = static_cast<fs::perms>(st.st_mode & 07777);
  TAtomicFile file(staged, TAtLink::replaceLink);
  if (std::string err = file.Open(); !err.empty()) return err;
  if (std::string err = write(file); !err.empty()) return err;
  return file.Commit(mode);
}

// A save cut short after the old aspect tables stepped aside and before the new charts
// were in place leaves aspects.dat missing beside the charts the tables belong to: they go
// back. Leftovers of a save that ended otherwise are removed. Only under the lock.
void RestoreSetAside(const std::string& chartsPath, const std::string& aspectsPath) {
  const std::string aside = DatDir + std::string(kAsideName);
  const std::string chartsAside = DatDir + std::string(kChartsAsideName);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(aspectsPath, ec)) &&
      fs::is_regular_file(fs::symlink_status(aside, ec))) {
    const std::optional<std::string> charts = ReadWhole(chartsPath);
    const std::optional<std::string> paired = ReadWhole(chartsAside);
    if (charts && paired && *charts == *paired) fs::rename(aside, aspectsPath, ec);
  }
  RemoveFile(aside);
  RemoveFile(chartsAside);
}

}  // namespace

std::string ChartsFilePath() {
  return DatDir + std::string(kChartsFileName);
}

std::string AspectsFilePath() {
  return DatDir + std::string(kAspectsFileName);
}

namespace {

std::string ReadWorkListFiles(std::chrono::milliseconds lockWait, TBlockReading reading) {
  // Never a path of the current folder: the start-up set-up fixes the data folder first.
  if (DatDir.empty()) return "LoadChartsFile: the data folder is not set";
  const std::string chartsPath = ChartsFilePath();
  const std::string aspectsPath = AspectsFilePath();
  // Another instance's save replaces the files one by one: wait for it to end, but read
  // anyway when it does not (a mismatch of the pair is caught below).
  const TWorkListLock lock(lockWait);
  WorkListLoaded = false;
  DropDeferredWorkAspects();
  WorkList.clear();
  WorkAspects.clear();
  TFinished finished;
  if (lock.Locked()) {
    finished = FinishInterruptedSave(chartsPath, aspectsPath);
    RestoreSetAside(chartsPath, aspectsPath);
  }
  const std::string& unfinished = finished.Error;
  // What finishing the save did, said before what the files hold.
  const auto noted = [&finished](std::string message) {
    if (finished.Note.empty() || finished.Recast) return message;
    std::string text = "LoadChartsFile: " + finished.Note;
    AddLines(text, message);
    return text;
  };
  // What was read is what a later save compares the files with.
  const TStampAtEnd stamp;

  std::error_code ec;
  if (!fs::exists(fs::symlink_status(chartsPath, ec))) {
    RemoveFile(aspectsPath);
    WorkListLoaded = true;  // nothing a save could overwrite
    return noted(QCoreApplication::translate("LoadChartsFile", "Charts file %1 not found")
                     .arg(QString::fromStdString(Quoted(chartsPath)))
                     .toStdString());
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

  std::string text = noted({});
  std::string aspectsMessage;
  std::shared_ptr<TReadFile> deferred;
  std::optional<TAspectsAA> blocks;
  if (!unfinished.empty()) {
    // The tables in place may be those of the charts that could not follow them.
    aspectsMessage = "LoadChartsFile: " + unfinished +
                     "; a save cut short left the work list unfinished, and the charts will be "
                     "calculated again";
  } else if (finished.Recast) {
    aspectsMessage = "LoadChartsFile: " + finished.Note;
  } else {
    blocks = ReadAspects(aspectsPath, charts->size(), aspectsMessage,
                         reading == TBlockReading::brShownFirst ? &deferred : nullptr);
  }
  AddLines(text, aspectsMessage);
  WorkList = std::move(*charts);
  AddLines(text, ValidateWorkList(WorkList));
  if (blocks) {
    WorkAspects = std::move(*blocks);
    if (deferred) {
      DeferWorkAspects(std::vector<bool>(WorkAspects.size(), true),
                       DeferredReader(std::move(deferred), aspectsPath));
      ClampWorkChartListIndex();
      if (!WorkAspects.empty()) {
        WorkAspectBlock(static_cast<size_t>(Preferences.WorkChartListIndex));
        AddLines(text, TakeDeferredBlockProblems());
      }
    } else {
      RecordStoredWorkAspects();
      AddLines(text, CheckBlocks());
    }
  }
  // Without blocks every chart gets a cleared one and is cast again; its message is the
  // aspects file's.
  AlignWorkAspects();
  WorkListLoaded = true;
  return text;
}

}  // namespace

std::string LoadWorkListFiles(std::chrono::milliseconds lockWait, TBlockReading reading) {
  std::string text = ReadWorkListFiles(lockWait, reading);
  ClampWorkChartListIndex();
  return text;
}

bool WorkListFilesChangedOnDisk() {
  return !DatDir.empty() && PairChanged();
}

bool WorkListChangedSinceStored() {
  const std::string_view records(reinterpret_cast<const char*>(WorkList.data()),
                                 WorkList.size() * kStaticChartBytes);
  const TPairStamp& known = KnownPair();
  return known.Folder != DatDir || !known.ChartsExist || !known.AspectsExist ||
         known.AspectsSize != static_cast<uint64_t>(WorkAspects.size()) * kBlockBytes ||
         known.ChartsHash != HashOf(records) || WorkAspectsChangedSinceStored();
}

std::string SaveChartsFile(std::chrono::milliseconds lockWait, TOnChangedFiles onChanged) {
  if (!WorkListLoaded) {
    return "SaveChartsFile: the work-list files were not read at start; they are left as they "
           "are";
  }
  if (DatDir.empty()) return "SaveChartsFile: the data folder is not set";
  // The files already hold what would be written: nothing is read, written or asked.
  if (!WorkListChangedSinceStored()) return {};
  SettleWorkAspects();  // their problems are shown where the program takes them
  std::error_code ec;
  fs::create_directories(DatDir, ec);
  const TWorkListLock lock(lockWait);
  if (!lock.Locked()) {
    if (lock.Error() == TWorkListLock::leBusy) {
      return "SaveChartsFile: another instance of the program is saving the work list; it was "
             "not saved";
    }
    // A full disk or a folder that cannot be written stops the lock file first: the reason
    // is the folder's, not the lock file's.
    if (const std::optional<std::string> why = FolderWriteProblem()) {
      return "SaveChartsFile: nothing can be written in " + DatDir + " (" + *why +
             "); the work list was not saved";
    }
    return "SaveChartsFile: the lock file " + DatDir + std::string(kWorkListLockName) +
           " cannot be created; the work list was not saved";
  }

  const std::string chartsPath = ChartsFilePath();
  const std::string aspectsPath = AspectsFilePath();
  const auto failed = [](const std::string& err) {
    return "SaveChartsFile: " + err + "; the old work-list files are kept";
  };
  // The pair as another save left it, finished first: what is compared below is a whole pair.
  if (std::string err = FinishInterruptedSave(chartsPath, aspectsPath).Error; !err.empty()) {
    return "SaveChartsFile: " + err + "; the work list was not saved";
  }
  for (const std::string& path : {chartsPath, aspectsPath}) {
    if (fs::is_directory(fs::symlink_status(path, ec))) {
      return failed("\"" + path + "\" is a folder");
    }
  }
  const std::string_view records(reinterpret_cast<const char*>(WorkList.data()),
                                 WorkList.size() * kStaticChartBytes);
  if (PairChanged(records, static_cast<uint64_t>(WorkAspects.size()) * kBlockBytes)) {
    switch (onChanged) {
      case ocLeave:
        return {};
      case ocReplace:
        if (std::string err = KeepReplacedPair(false); !err.empty()) return failed(err);
        break;
      default:
        return "SaveChartsFile: " + ChangedFilesText() + "; they were not replaced";
    }
  }
  // From here on the files on disk are this process's.
  const TStampAtEnd stamp;
  // The tables first, then the charts: once the staged charts file exists the new pair is
  // whole, and a save cut short from then on is finished by the next load or save.
  const std::string stagedAspects = StagedAspectsPath();
  if (std::string err = WriteStaged(stagedAspects, aspectsPath,
                                    [](TAtomicFile& file) {
                                      for (const TAspectBlock& block : WorkAspects) {
                                        std::string e = file.Write(StoredBytes(block));
                                        if (!e.empty()) return e;
                                      }
                                      return std::string();
                                    });
      !err.empty()) {
    RemoveFile(stagedAspects);
    return failed(err);
  }
  // Which chart each staged table belongs to, before the staged charts make the pair whole.
  if (std::string err =
          WriteStaged(StagedOwnersPath(), StagedOwnersPath(),
                      [records](TAtomicFile& file) { return file.Write(OwnersOf(records)); });
      !err.empty()) {
    RemoveFile(stagedAspects);
    RemoveFile(StagedOwnersPath());
    return failed(err);
  }
  if (std::string err = WriteStaged(StagedChartsPath(), chartsPath,
                                    [records](TAtomicFile& file) { return file.Write(records); });
      !err.empty()) {
    RemoveFile(stagedAspects);
    RemoveFile(StagedOwnersPath());
    return failed(err);
  }
  if (std::string err = PutStagedPairInPlace(chartsPath, aspectsPath); !err.empty()) {
    return "SaveChartsFile: " + err + "; the new work list is put in place at the next start";
  }
  RecordStoredWorkAspects();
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
  // A save cut short is finished first: its list is the one on disk.
  if (std::string err = FinishInterruptedSave(ChartsFilePath(), AspectsFilePath()).Error;
      !err.empty()) {
    return "DeleteWorkListFiles: " + err + "; the files were not deleted";
  }
  const TStampAtEnd stamp;
  if (PairChanged()) {
    // Another copy's list is not this copy's to delete: it is kept beside.
    if (std::string err = KeepReplacedPair(true); !err.empty()) {
      return "DeleteWorkListFiles: " + err;
    }
    return "DeleteWorkListFiles: " + ChangedFilesText() + "; they are kept as " +
           std::string(kChartsFileName) + std::string(kReplacedSuffix) + " and " +
           std::string(kAspectsFileName) + std::string(kReplacedSuffix);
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

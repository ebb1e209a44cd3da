#include "core/store/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

#include "tests/support/file_size_limit.h"
#include "tests/support/kill_points.h"

namespace kes {
namespace {

using kes::test::ReadAll;
namespace fs = std::filesystem;

size_t FileCount(const fs::path& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    dir_ = tmp_.path().toStdString();
    file_ = (dir_ / "kesper.ini").string();
  }
  QTemporaryDir tmp_;
  fs::path dir_;
  std::string file_;
};

TEST_F(AtomicFileTest, ReplacesTheFileAndKeepsItsMode) {
  ASSERT_EQ(WriteFileAtomic(file_, "old"), "");
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(WriteFileAtomic(file_, "new text"), "");
  EXPECT_EQ(ReadAll(file_), "new text");
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FileCount(dir_), 1u) << "no temporary file left behind";
}

TEST_F(AtomicFileTest, ANewPrivateFileIsNeverReadableByOthers) {
  const auto owner = fs::perms::owner_read | fs::perms::owner_write;
  ASSERT_EQ(WriteFileAtomic(file_, "secret", owner), "");
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all, owner);
}

TEST_F(AtomicFileTest, AMissingFolderIsReportedAndNothingIsCreated) {
  const fs::path inMissing = dir_ / "no such folder" / "kesper.ini";
  const std::string err = WriteFileAtomic(inMissing.string(), "x");
  EXPECT_NE(err.find(inMissing.string()), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(inMissing.parent_path()));
}

TEST_F(AtomicFileTest, AWriteThatFailsMidwayLeavesTheOldFileWhole) {
  const std::string old = "[System]\nLng=1\n";
  ASSERT_EQ(WriteFileAtomic(file_, old), "");

  // Writes smaller and larger than Qt's write buffer: a buffered file cut short at its final
  // flush was once committed and reported saved. Nothing may replace the old file.
  struct Case {
    const char* name;
    rlim_t limit;
    size_t bytes;
  } const cases[] = {{"large", 4096, 64 * 1024},
                     {"20 KB", 4096, 20000},
                     {"5 KB", 4096, 5000},
                     {"buffered", 16, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string openErr, commitErr;
    {
      test::TFileSizeLimit limit(c.limit);
      ASSERT_TRUE(limit.Ok());
      TAtomicFile file(file_);
      openErr = file.Open();
      file.Write(std::string(c.bytes, 'x'));
      commitErr = file.Commit(fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(openErr, "");
    EXPECT_NE(commitErr, "");
    EXPECT_EQ(ReadAll(file_), old);
    EXPECT_EQ(FileCount(dir_), 1u) << "the temporary file is removed";
  }
}

TEST_F(AtomicFileTest, AnUnwritableFolderLeavesTheOldFileWhole) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_EQ(WriteFileAtomic(file_, "old"), "");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string err = WriteFileAtomic(file_, "new");
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_NE(err, "");
  EXPECT_EQ(ReadAll(file_), "old");
}

TEST_F(AtomicFileTest, AnUncommittedFileIsDiscarded) {
  ASSERT_EQ(WriteFileAtomic(file_, "old"), "");
  {
    TAtomicFile file(file_);
    ASSERT_EQ(file.Open(), "");
    ASSERT_EQ(file.Write("half"), "");
  }
  EXPECT_EQ(ReadAll(file_), "old");
  EXPECT_EQ(FileCount(dir_), 1u);
}

// Files of our naming whose save is gone are removed by the next save, however young; a file
// a save still holds (its lock), names of other patterns and other files' are kept.
TEST_F(AtomicFileTest, TemporaryFilesOfSavesThatAreGoneAreRemovedByTheNext) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  struct Case {
    const char* name;
    bool old;
    bool held;
    bool removed;
  } const cases[] = {
      {".kesper.ini.kes-ab12cd", true, false, true},
      {".kesper.ini.kes-zz99zz", true, false, true},
      {".kesper.ini.kes-young1", false, false, true},
      {".kesper.ini.kes-fresh1", false, true, false},  // a save in progress elsewhere
      {".kesper.ini.kes-aged12", true, true, false},
      {".kesper.ini.kes-toolong", true, false, false},
      {".kesper.ini.kes-AB12CD", true, false, false},
      {"kesper.ini.backup", true, false, false},
      {".other.ini.kes-ab12cd", true, false, false},
  };
  std::vector<int> holds;
  for (const auto& c : cases) {
    std::ofstream(dir_ / c.name) << std::string(4096, 'x');
    if (c.old) fs::last_write_time(dir_ / c.name, old);
    if (c.held) {
      const int fd = ::open((dir_ / c.name).c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
      holds.push_back(fd);
    }
  }
  ASSERT_EQ(WriteFileAtomic(file_, "new"), "");
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir_ / c.name), !c.removed) << c.name;
  EXPECT_EQ(FileCount(dir_), std::size(cases) - 3 + 1);
  for (const int fd : holds) ::close(fd);
}

// A save killed after its temporary file got its name (just before the rename that puts it in
// place) leaves that file behind. It is removed once its process is gone, by the next save or
// by RemoveStaleTempFiles, never while the save still runs.
TEST_F(AtomicFileTest, TheFileOfAKilledSaveGoesThatOfARunningSaveStays) {
  ASSERT_EQ(WriteFileAtomic(file_, "old"), "");
  const std::string big(1 << 20, 'n');
  const auto save = [&] { WriteFileAtomic(file_, big); };
  const auto ours = [&] {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (e.path().filename().string().rfind(".kesper.ini.kes-", 0) == 0) found.push_back(e.path());
    }
    return found;
  };

  test::TStoppedChild running = test::RunUntil({"rename", 1}, save);
  ASSERT_TRUE(running.Stopped());
  const std::vector<fs::path> left = ours();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(fs::file_size(left[0]), big.size());
  EXPECT_EQ(RemoveStaleTempFiles(file_), 0u) << "its save still runs";
  ASSERT_EQ(WriteFileAtomic(file_, "mine"), "");
  EXPECT_TRUE(fs::exists(left[0]));
  running.Kill();
  EXPECT_EQ(RemoveStaleTempFiles(file_), 1u) << "its process is gone";
  EXPECT_EQ(ReadAll(file_), "mine");
  EXPECT_EQ(FileCount(dir_), 1u);

  ASSERT_TRUE(test::RunKilledAt({"rename", 1}, save));
  EXPECT_EQ(ours().size(), 1u);
  ASSERT_EQ(WriteFileAtomic(file_, "next"), "");
  EXPECT_EQ(ReadAll(file_), "next");
  EXPECT_EQ(FileCount(dir_), 1u) << "the next save removed it";
}

TEST_F(AtomicFileTest, ALinkIsWrittenThroughAndStaysALink) {
  const fs::path real = dir_ / "real.ini";
  ASSERT_EQ(WriteFileAtomic(real.string(), "old"), "");
  fs::create_symlink("real.ini", file_);
  ASSERT_EQ(WriteFileAtomic(file_, "new"), "");
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(ReadAll(real.string()), "new");
  EXPECT_EQ(FileCount(dir_), 2u);
}

}  // namespace
}  // namespace kes

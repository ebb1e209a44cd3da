// An update's installation killed (SIGKILL) at every point where it changes the program
// folder, then recovered as the next start recovers it: the folder holds all of its old files
// or all of the new ones, byte for byte, whatever the moment of the kill; an undo killed on
// its way is finished by the next; an installation in progress is left alone; a journal that
// cannot be trusted is not acted on.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/store/update_journal.h"
#include "tests/support/file_bytes.h"
#include "tests/updater/kill_driver.h"
#include "tests/updater/update_fixture.h"
#include "updater/update_apply.h"

namespace kes::test {
namespace {

class UpdateKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    prog_ = fs::path(tmp_.path().toStdString()) / "prog";
    archive_ = BuildArchive({{"kesper", kNewProgram, 0100755},
                             {"libnumeron.so", "new library", 0100755},
                             {"SYS/stars.mdb", "new stars", 0100644},
                             {"help/a.html", "new a", 0100644},
                             {"help/b.html", "new b", 0100644},
                             {"help/c.html", "new c", 0100644},
                             {"SYS/sub/", "", 040755},
                             {"SYS/sub/deep.txt", "deep", 0100644},
                             {"new/deeper/file", "added", 0100644},
                             {"updater.new", "next updater", 0100755}});
  }

  // The program folder before the update: the program, its files, the archive with its
  // signature, and a backup an earlier update of the same version left.
  void MakeFolder() {
    fs::remove_all(prog_);
    fs::create_directories(prog_ / "SYS");
    fs::create_directories(prog_ / "help");
    fs::create_directories(prog_ / "tmp/0.1.0.1/help");
    const struct {
      std::string name;
      std::string bytes;
      unsigned mode;
    } files[] = {{"kesper", VersionMarker("0.1.0.1", "std"), 0755},
                 {"libnumeron.so", "old library", 0755},
                 {"SYS/stars.mdb", "old stars", 0644},
                 {"help/a.html", "old a", 0644},
                 {"help/b.html", "old b", 0644},
                 {"help/c.html", "old c", 0644},
                 {"help/kept.html", "kept", 0644},
                 {"tmp/0.1.0.1/help/a.html", "an earlier backup", 0644},
                 {kUpdateArchive, archive_, 0644},
                 {std::string(kUpdateArchive) + ".sig", key_.Sign(archive_), 0644}};
    for (const auto& f : files) {
      WriteAll(prog_ / f.name, f.bytes);
      fs::permissions(prog_ / f.name, static_cast<fs::perms>(f.mode));
    }
  }

  std::string Folder() const { return prog_.string() + "/"; }
  std::vector<std::string> ApplyArgs() const {
    return {"apply", Folder(), kUpdateArchive, Folder() + "tmp/0.1.0.1/", HexOf(key_.Public())};
  }
  // The folder after an installation killed before its killAt-th change.
  TSnapshot Killed(long killAt) {
    MakeFolder();
    const TDriverRun run = RunKillDriver(ApplyArgs(), killAt);
    EXPECT_TRUE(run.Killed) << killAt;
    return Snapshot(prog_);
  }

  static constexpr char kUpdateArchive[] = "kesper_0.1.0.2std.zip";
  static inline const std::string kNewProgram = VersionMarker("0.1.0.2", "std");

  QTemporaryDir tmp_;
  fs::path prog_;
  std::string archive_;
  TTestKey key_;
};

TEST_F(UpdateKillTest, AKillAtAnyPointLeavesAllOldOrAllNewFilesAfterTheRecovery) {
  MakeFolder();
  const TSnapshot allOld = Snapshot(prog_);
  const TDriverRun whole = RunKillDriver(ApplyArgs(), 0);
  ASSERT_EQ(whole.Exit, 0) << whole.Error;
  const TSnapshot allNew = Snapshot(prog_);
  ASSERT_EQ(ReadAll(prog_ / "kesper"), kNewProgram);
  ASSERT_EQ(ReadAll(prog_ / "tmp/0.1.0.1/help/a.html"), "old a");
  ASSERT_GT(whole.Changes, 10);

  int mixed = 0;  // kills that left old and new files side by side until the recovery
  for (long at = 1; at <= whole.Changes; ++at) {
    SCOPED_TRACE("killed before change " + std::to_string(at));
    const TSnapshot killed = Killed(at);
    mixed += killed != allOld && killed != allNew;
    const TRecovery r = RecoverInterruptedUpdate(Folder());
    EXPECT_EQ(r.Problems, "");
    const TSnapshot after = Snapshot(prog_);
    EXPECT_TRUE(after == allOld || after == allNew)
        << "against the old files: " << Difference(after, allOld)
        << "\nagainst the new files: " << Difference(after, allNew);
    // A second start finds nothing more to do.
    EXPECT_FALSE(RecoverInterruptedUpdate(Folder()).Undone);
    EXPECT_EQ(Snapshot(prog_), after);
  }
  EXPECT_GT(mixed, 0) << "the kills reached the renames";
}

TEST_F(UpdateKillTest, AnUndoKilledOnItsWayIsFinishedByTheNext) {
  MakeFolder();
  const TSnapshot allOld = Snapshot(prog_);
  // The first kill that leaves the new program in place and an old help page beside it.
  long at = 1;
  for (; at < 500; ++at) {
    Killed(at);
    if (ReadAll(prog_ / "kesper") == kNewProgram && ReadAll(prog_ / "help/c.html") == "old c")
      break;
  }
  ASSERT_LT(at, 500);
  const TDriverRun undo = RunKillDriver({"recover", Folder()}, 0);
  ASSERT_EQ(undo.Exit, 0) << undo.Error;
  ASSERT_EQ(Snapshot(prog_), allOld);
  ASSERT_GT(undo.Changes, 3);

  for (long undoAt = 1; undoAt <= undo.Changes; ++undoAt) {
    SCOPED_TRACE("the undo killed before change " + std::to_string(undoAt));
    Killed(at);
    EXPECT_TRUE(RunKillDriver({"recover", Folder()}, undoAt).Killed);
    const TRecovery r = RecoverInterruptedUpdate(Folder());
    EXPECT_EQ(r.Problems, "");
    EXPECT_EQ(Snapshot(prog_), allOld) << Difference(Snapshot(prog_), allOld);
  }
}

TEST_F(UpdateKillTest, AnInstallationInProgressIsLeftAlone) {
  MakeFolder();
  const TSnapshot allOld = Snapshot(prog_);
  const TSnapshot killed = Killed(20);
  ASSERT_NE(killed, allOld);
  {
    // Another updater installing: it holds the lock.
    TUpdateLock other(Folder());
    ASSERT_TRUE(other.Held()) << other.Error();
    const TRecovery r = RecoverInterruptedUpdate(Folder());
    EXPECT_FALSE(r.Undone);
    EXPECT_EQ(r.Problems, "");
    EXPECT_EQ(Snapshot(prog_), killed);
    const TApplyResult second =
        ApplyUpdate(Folder(), kUpdateArchive, key_.Public(), Folder() + "tmp/0.1.0.1/");
    EXPECT_EQ(second.Error, "Another update of this program folder is being installed.");
    EXPECT_EQ(Snapshot(prog_), killed);
  }
  EXPECT_TRUE(RecoverInterruptedUpdate(Folder()).Undone);
  EXPECT_EQ(Snapshot(prog_), allOld);
}

// A journal is only acted on when every name in it stays inside the program folder and it
// is whole; otherwise it is told and kept, and no file moves.
TEST_F(UpdateKillTest, AJournalThatCannotBeTrustedIsNotActedOn) {
  const std::string head = "Kestrion install journal 1\nstaging tmp/.staging-abcdef\n";
  struct Case {
    const char* name;
    std::string journal;
    const char* why;
  } const cases[] = {
      {"a name leading out", head + "backup tmp/0.1.0.1\nfile 0 ../outside.txt\nend\n", "line 4"},
      {"an absolute name", head + "backup tmp/0.1.0.1\nfile 0 /etc/outside.txt\nend\n", "line 4"},
      {"a backup folder outside tmp/", head + "backup SYS\nfile 1 kesper\nend\n", "line 3"},
      {"a line of no kind", head + "backup tmp/0.1.0.1\nmove kesper\nend\n", "line 4"},
      {"no end", head + "backup tmp/0.1.0.1\nfile 0 help/a.html\n", "it ends before its end"},
      {"another kind of file", "something else\n", "line 1"},
  };
  MakeFolder();
  fs::create_directories(prog_ / "tmp/.staging-abcdef");
  WriteAll(prog_.parent_path() / "outside.txt", "outside");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(prog_ / "tmp" / kInstallJournalName, c.journal);
    const TSnapshot before = Snapshot(prog_);
    const TRecovery r = RecoverInterruptedUpdate(Folder());
    EXPECT_FALSE(r.Undone);
    EXPECT_NE(r.Problems.find("cannot be read"), std::string::npos) << r.Problems;
    EXPECT_NE(r.Problems.find(c.why), std::string::npos) << r.Problems;
    EXPECT_EQ(Snapshot(prog_), before);
    EXPECT_EQ(ReadAll(prog_.parent_path() / "outside.txt"), "outside");
  }
}

}  // namespace
}  // namespace kes::test

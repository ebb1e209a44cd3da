// An update's installation killed (SIGKILL) at every point where it changes the program
// folder, then recovered as the next start recovers it: the folder holds all of its old files
// or all of the new ones, byte for byte, whatever the moment of the kill; an undo killed on
// its way is finished by the next; an installation in progress is left alone; a journal that
// cannot be trusted is not acted on.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/store/update_journal.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"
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

// Starts the program at path with no arguments and waits for its end: what it wrote to its
// standard error when it did not end with 0 (as the dynamic loader says why it cannot start a
// program); empty when it did.
std::string StartFails(const fs::path& path) {
  int err[2];
  if (::pipe2(err, O_CLOEXEC) != 0) return "no pipe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::string file = path.string();
  char* argv[] = {file.data(), nullptr};
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, file.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(err[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(err[0]);
  if (spawned != 0) return std::strerror(spawned);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.empty() ? "status " + std::to_string(status) : text;
}

// An update of the programs themselves (the program, the updater and the calculation library
// under its soname link), killed at every point: at each, every file of the program stands in
// its place, old or new, and both programs start, so that either can make the recovery at its
// start. The programs here are the start probe, which the dynamic loader starts only when it
// finds the library beside it, as it must for kesper and the updater.
class UpdateKillStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    prog_ = fs::path(tmp_.path().toStdString()) / "prog";
    const std::string program = ReadAll(TargetFile("update_start_probe").string());
    const std::string library = ReadAll(TargetFile("update_start_probe_library").string());
    ASSERT_FALSE(program.empty());
    ASSERT_FALSE(library.empty());
    // Bytes after an ELF file's contents change nothing in how it loads: they tell the old
    // files from the new.
    old_ = {{"kesper", program + VersionMarker("0.1.0.1", "std")},
            {"updater", program + " old updater"},
            {kLibrary, library + " old library"}};
    new_ = {{"kesper", program + VersionMarker("0.1.0.2", "std")},
            {"updater", program + " new updater"},
            {kLibrary, library + " new library"}};
    archive_ = BuildArchive({{"kesper", new_["kesper"], 0100755},
                             {kLibrary, new_[kLibrary], 0100755},
                             {"updater", new_["updater"], 0100755},
                             {"help/index.html", "new help", 0100644}});
  }

  // An installation: the programs, the library under its links, a help page, a backup of the
  // library an earlier update of the same version left, and the archive with its signature.
  void MakeFolder() {
    fs::remove_all(prog_);
    fs::create_directories(prog_ / "help");
    fs::create_directories(prog_ / "tmp/0.1.0.1");
    for (const auto& [name, bytes] : old_) {
      WriteAll(prog_ / name, bytes);
      fs::permissions(prog_ / name, static_cast<fs::perms>(0755));
    }
    fs::create_symlink(kLibrary, prog_ / "libnumeron.so.1");
    fs::create_symlink("libnumeron.so.1", prog_ / "libnumeron.so");
    WriteAll(prog_ / "help/index.html", "old help");
    WriteAll(prog_ / "tmp/0.1.0.1" / kLibrary, "an earlier backup");
    WriteAll(prog_ / kUpdateArchive, archive_);
    WriteAll(prog_ / (std::string(kUpdateArchive) + ".sig"), key_.Sign(archive_));
  }

  std::string Folder() const { return prog_.string() + "/"; }
  std::vector<std::string> ApplyArgs() const {
    return {"apply", Folder(), kUpdateArchive, Folder() + "tmp/0.1.0.1/", HexOf(key_.Public())};
  }

  // Why the folder cannot start its programs: a file of the program neither old nor new (the
  // library read through its links, as the loader finds it), or a program that does not
  // start; empty when both start.
  std::string NotStarting() const {
    std::string why;
    for (const auto& [name, link] : {std::pair<std::string, std::string>{"kesper", "kesper"},
                                     {"updater", "updater"},
                                     {kLibrary, "libnumeron.so.1"},
                                     {kLibrary, "libnumeron.so"}}) {
      const std::string bytes = ReadAll(prog_ / link);
      if (bytes != old_.at(name) && bytes != new_.at(name)) {
        why += link + " is neither the old file nor the new one (" + std::to_string(bytes.size()) +
               " bytes); ";
      }
    }
    for (const char* program : {"kesper", "updater"}) {
      if (const std::string e = StartFails(prog_ / program); !e.empty())
        why += std::string(program) + " does not start: " + e + "; ";
    }
    return why;
  }

  static constexpr char kLibrary[] = "libnumeron.so.0.1.0";
  static constexpr char kUpdateArchive[] = "kesper_0.1.0.2std.zip";

  QTemporaryDir tmp_;
  fs::path prog_;
  std::map<std::string, std::string> old_;
  std::map<std::string, std::string> new_;
  std::string archive_;
  TTestKey key_;
};

// The same on a file system without links, where the backup of a file is a copy.
TEST_F(UpdateKillStartTest, AtEveryPointOfAKillBothProgramsStartAndRecover) {
  for (const bool noLinks : {false, true}) {
    SCOPED_TRACE(noLinks ? "backups copied" : "backups linked");
    MakeFolder();
    ASSERT_EQ(NotStarting(), "");
    const TSnapshot allOld = Snapshot(prog_);
    const TDriverRun whole = RunKillDriver(ApplyArgs(), 0, noLinks);
    ASSERT_EQ(whole.Exit, 0) << whole.Error;
    ASSERT_EQ(ReadAll(prog_ / "libnumeron.so.1"), new_[kLibrary]);
    ASSERT_EQ(ReadAll(prog_ / "tmp/0.1.0.1" / kLibrary), old_[kLibrary]);
    ASSERT_EQ(ModeOf(prog_ / "tmp/0.1.0.1" / kLibrary), 0755u);
    ASSERT_EQ(NotStarting(), "");
    const TSnapshot allNew = Snapshot(prog_);

    for (long at = 1; at <= whole.Changes; ++at) {
      SCOPED_TRACE("killed before change " + std::to_string(at));
      MakeFolder();
      ASSERT_TRUE(RunKillDriver(ApplyArgs(), at, noLinks).Killed);
      EXPECT_EQ(NotStarting(), "");
      const TRecovery r = RecoverInterruptedUpdate(Folder());
      EXPECT_EQ(r.Problems, "");
      const TSnapshot after = Snapshot(prog_);
      // Either of which starts, as seen above.
      EXPECT_TRUE(after == allOld || after == allNew)
          << "against the old files: " << Difference(after, allOld)
          << "\nagainst the new files: " << Difference(after, allNew);
    }
  }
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

// The program folder's tmp/ a link to a folder outside it (made by hand, or by another user's
// program): the start's clean-up removes nothing there, neither staging folders nor what a
// killed save of the journal would leave, and undoes no journal found there.
TEST_F(UpdateKillTest, TheStartsCleanUpActsOnNothingBehindALinkedTmpFolder) {
  const fs::path outside = prog_.parent_path() / "outside-tmp";
  for (const bool journal : {false, true}) {
    SCOPED_TRACE(journal ? "with a journal there" : "without a journal");
    MakeFolder();
    fs::remove_all(outside);
    fs::create_directories(outside / ".staging-abcdef/new");
    WriteAll(outside / ".staging-abcdef/new/file", "someone else's");
    WriteAll(outside / ("." + std::string(kInstallJournalName) + ".kes-abc123"), "half a journal");
    if (journal) {
      WriteAll(outside / kInstallJournalName,
               "Kestrion install journal 1\nstaging tmp/.staging-abcdef\nbackup tmp/0.1.0.1\n"
               "file 0 victim.txt\nend\n");
    }
    WriteAll(prog_ / "victim.txt", "inside");
    fs::remove_all(prog_ / "tmp");
    fs::create_directory_symlink(outside, prog_ / "tmp");
    const TSnapshot outsideBefore = Snapshot(outside);

    RecoverInterruptedUpdate(Folder());
    EXPECT_EQ(Snapshot(outside), outsideBefore) << Difference(Snapshot(outside), outsideBefore);
    EXPECT_EQ(ReadAll(prog_ / "victim.txt"), "inside");
    EXPECT_TRUE(fs::is_symlink(prog_ / "tmp"));
  }
}

// A journal whose names are plain, but which reach out of the program folder through links
// standing in it (a folder, the backup folder, the staging folder): the undo acts on nothing
// outside, tells the names it left alone, and keeps the journal.
TEST_F(UpdateKillTest, TheUndoFollowsNoLinkOutOfTheProgramFolder) {
  const fs::path outside = prog_.parent_path() / "outside";
  const std::string head = "Kestrion install journal 1\n";
  struct Case {
    const char* name;
    const char* link;     // in the program folder
    const char* leadsTo;  // relative to the link's folder
    std::string journal;
    const char* named;  // a name the problems give
  } const cases[] = {
      {"a new file behind a linked folder", "out", "../outside",
       head + "staging tmp/.staging-abcdef\nbackup tmp/0.1.0.1\nfile 0 out/victim.txt\nend\n",
       "out/victim.txt"},
      {"a new folder behind a linked folder", "out", "../outside",
       head + "staging tmp/.staging-abcdef\nbackup tmp/0.1.0.1\nfolder out/empty\nend\n", ""},
      {"a backup folder that is a link", "tmp/0.1.0.9", "../../outside",
       head + "staging tmp/.staging-abcdef\nbackup tmp/0.1.0.9\nfile 1 victim.txt\nend\n",
       "victim.txt"},
      {"a staging folder that is a link", "tmp/.staging-linked", "../../outside",
       head + "staging tmp/.staging-linked\nbackup tmp/0.1.0.1\nfile 2 victim.txt\nend\n",
       "victim.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFolder();
    fs::create_directories(prog_ / "tmp/.staging-abcdef/new");
    fs::remove_all(outside);
    fs::create_directories(outside / "empty");
    fs::create_directories(outside / "earlier");
    WriteAll(outside / "victim.txt", "outside");
    WriteAll(outside / "earlier/victim.txt", "outside, set aside");
    WriteAll(prog_ / "victim.txt", "inside");
    fs::create_symlink(c.leadsTo, prog_ / c.link);
    ASSERT_TRUE(fs::exists(prog_ / c.link / "victim.txt"));
    WriteAll(prog_ / "tmp" / kInstallJournalName, c.journal);
    const TSnapshot outsideBefore = Snapshot(outside);

    const TRecovery r = RecoverInterruptedUpdate(Folder());
    EXPECT_EQ(Snapshot(outside), outsideBefore) << Difference(Snapshot(outside), outsideBefore);
    EXPECT_EQ(ReadAll(prog_ / "victim.txt"), "inside");
    EXPECT_TRUE(fs::is_symlink(prog_ / c.link));
    if (*c.named) {
      EXPECT_FALSE(r.Undone);
      EXPECT_NE(r.Problems.find(c.named), std::string::npos) << r.Problems;
      EXPECT_TRUE(fs::exists(prog_ / "tmp" / kInstallJournalName)) << "kept for a look";
    }
  }
}

}  // namespace
}  // namespace kes::test

// Applying an update to a program folder: a signed archive put in place with its modes and a
// backup of every file it replaces, never writing a file in use; and every hostile archive
// refused before any file moves, the folder left as it was byte for byte, the reason told.
#include <fcntl.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/updater/update_fixture.h"
#include "updater/update_apply.h"

namespace kes::test {
namespace {

constexpr char kArchive[] = "kesper_0.1.0.2std.zip";

class UpdateApplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    const fs::path root = tmp_.path().toStdString();
    prog_ = root / "prog";
    outside_ = root / "outside";
    fs::create_directories(prog_ / "SYS");
    fs::create_directories(prog_ / "help");
    fs::create_directories(outside_);
    Put("kesper", VersionMarker("0.1.0.1", "std"), 0755);
    Put("libnumeron.so", "old library", 0755);
    Put("SYS/stars.mdb", "old stars", 0644);
    Put("help/index.html", "old help", 0644);
    Put("updater", "old updater", 0755);
    // A folder that leads out of the program folder, as an ephemeris folder may.
    fs::create_directory_symlink(outside_, prog_ / "EPH");
  }

  void Put(const std::string& name, const std::string& bytes, unsigned mode) {
    WriteAll(prog_ / name, bytes);
    fs::permissions(prog_ / name, static_cast<fs::perms>(mode));
  }

  // The archive and its signature in the program folder.
  void Deliver(const std::string& archive, const std::string& signature) {
    WriteAll(prog_ / kArchive, archive);
    WriteAll(prog_ / (std::string(kArchive) + ".sig"), signature);
  }
  void DeliverSigned(const std::string& archive) { Deliver(archive, key_.Sign(archive)); }

  TApplyResult Apply(const TArchiveLimits& limits = {}) {
    return ApplyUpdate(prog_.string() + "/", kArchive, key_.Public(),
                       prog_.string() + "/tmp/0.1.0.1/", limits);
  }

  QTemporaryDir tmp_;
  fs::path prog_;
  fs::path outside_;
  TTestKey key_;
};

TEST_F(UpdateApplyTest, ASignedArchiveReplacesTheFilesAndKeepsTheOldOnes) {
  const std::string program = VersionMarker("0.1.0.2", "std");
  DeliverSigned(BuildArchive({
      {"kesper", program, 0100755},
      {"libnumeron.so", "new library", 0},  // from a Windows tool: no Unix mode
      {"SYS\\stars.mdb", "new stars", 0},   // a Windows path
      {"SYS/sub/", "", 040755},
      {"SYS/sub/deep.txt", "deep", 0100600},
      {"help/index.html", "new help", 0100644},
      {"updater.new", "next updater", 0},
      {"setuid", "x", 0104755},
  }));
  // The running program holds its file open, as a loaded program maps it.
  const int running = ::open((prog_ / "kesper").c_str(), O_RDONLY);
  ASSERT_GE(running, 0);

  const TApplyResult r = Apply();
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(r.Updated, (std::vector<std::string>{"kesper", "libnumeron.so", "SYS/stars.mdb",
                                                 "SYS/sub/deep.txt", "help/index.html",
                                                 "updater.new", "setuid"}));
  struct Expect {
    const char* name;
    std::string bytes;
    unsigned mode;
  } const expected[] = {
      {"kesper", program, 0755},
      {"libnumeron.so", "new library", 0755},
      {"SYS/stars.mdb", "new stars", 0644},
      {"SYS/sub/deep.txt", "deep", 0600},
      {"help/index.html", "new help", 0644},
      {"updater.new", "next updater", 0755},
      {"setuid", "x", 0755},  // no set-user bit from an archive
      {"tmp/0.1.0.1/kesper", VersionMarker("0.1.0.1", "std"), 0755},
      {"tmp/0.1.0.1/libnumeron.so", "old library", 0755},
      {"tmp/0.1.0.1/SYS/stars.mdb", "old stars", 0644},
      {"tmp/0.1.0.1/help/index.html", "old help", 0644},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(ReadAll(prog_ / e.name), e.bytes);
    EXPECT_EQ(ModeOf(prog_ / e.name), e.mode);
  }
  EXPECT_FALSE(fs::exists(prog_ / "tmp/0.1.0.1/updater.new")) << "nothing was replaced";
  EXPECT_EQ(ReadAll(prog_ / "updater"), "old updater");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(prog_ / "tmp")) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"0.1.0.1"}) << "no staging folder stays";

  // The open file was never written: it is the backup now, whole.
  std::string seen(200, '\0');
  seen.resize(static_cast<size_t>(::pread(running, seen.data(), seen.size(), 0)));
  ::close(running);
  EXPECT_EQ(seen, VersionMarker("0.1.0.1", "std"));
}

// Patches the 32-bit little-endian field at offset of every local and central header of the
// archive (field offsets after the header's signature: local 18 compressed, 22 size;
// central 20 compressed, 24 size).
std::string PatchSizes(std::string zip, uint32_t size, bool compressedToo) {
  const auto put = [&zip](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>(v >> (8 * i));
  };
  for (size_t at = 0; (at = zip.find("PK\x03\x04", at)) != std::string::npos; at += 4) {
    put(at + 22, size);
    if (compressedToo) put(at + 18, size);
  }
  for (size_t at = 0; (at = zip.find("PK\x01\x02", at)) != std::string::npos; at += 4) {
    put(at + 24, size);
    if (compressedToo) put(at + 20, size);
  }
  return zip;
}

// The archive with every "SYS/y" in its bytes written as "SYS/x".
std::string SameNameTwice(std::string zip) {
  for (size_t at = 0; (at = zip.find("SYS/y", at)) != std::string::npos; at += 5) zip[at + 4] = 'x';
  return zip;
}

TEST_F(UpdateApplyTest, AHostileArchiveIsRefusedBeforeAnyFileMoves) {
  const TMemberSpec good{"kesper", VersionMarker("0.1.0.2", "std"), 0100755};
  const TTestKey other(9);
  const std::string plain = BuildArchive({good});
  const std::string stored =
      BuildArchive({good, {"SYS/data.bin", std::string(300, 'Q'), 0100644, true}});
  std::string badCrc = stored;
  badCrc[badCrc.find(std::string(300, 'Q')) + 150] = 'R';
  const std::string big(100'000, 'z');

  struct Case {
    const char* name;
    std::function<void()> deliver;
    const char* why;  // a part of the error text
    TArchiveLimits limits = {};
  } const cases[] = {
      {"a parent folder part",
       [&] {
         DeliverSigned(BuildArchive({good, {"../evil", "x"}}));
       },
       "\"..\""},
      {"a parent folder part written with backslashes",
       [&] {
         DeliverSigned(BuildArchive({good, {"SYS\\..\\..\\evil", "x"}}));
       },
       "\"..\""},
      {"an absolute path",
       [&] {
         DeliverSigned(BuildArchive({good, {"/tmp/evil", "x"}}));
       },
       "absolute"},
      {"a drive letter",
       [&] {
         DeliverSigned(BuildArchive({good, {"C:\\evil", "x"}}));
       },
       "drive"},
      {"a \".\" part",
       [&] {
         DeliverSigned(BuildArchive({good, {"./kesper2", "x"}}));
       },
       "\".\""},
      {"a control character",
       [&] {
         DeliverSigned(BuildArchive({good, {"a\nb", "x"}}));
       },
       "control"},
      {"a symbolic link",
       [&] {
         DeliverSigned(BuildArchive({good, {"link", "/etc/passwd", 0120777}}));
       },
       "symbolic link"},
      {"a device",
       [&] {
         DeliverSigned(BuildArchive({good, {"dev", "", 0020666}}));
       },
       "device"},
      {"a pipe",
       [&] {
         DeliverSigned(BuildArchive({good, {"fifo", "", 0010644}}));
       },
       "pipe"},
      {"a folder that leads outside",
       [&] {
         DeliverSigned(BuildArchive({good, {"EPH/evil", "x"}}));
       },
       "outside"},
      {"the updater's own folder",
       [&] {
         DeliverSigned(BuildArchive({good, {"tmp/x", "x"}}));
       },
       "tmp/"},
      // Two names for one file once "\\" is read as "/".
      {"a name twice",
       [&] {
         DeliverSigned(BuildArchive({good, {"SYS/x", "1"}, {"SYS\\x", "2"}}));
       },
       "twice"},
      // Written once as "SYS/x" and once as "SYS/y", the second renamed in the bytes: libzip
      // itself never writes a name twice.
      {"the same name twice",
       [&] {
         DeliverSigned(SameNameTwice(BuildArchive({good, {"SYS/x", "1"}, {"SYS/y", "2"}})));
       },
       "The member \"SYS/x\" of \"kesper_0.1.0.2std.zip\" is refused: its name stands twice"},
      {"a file that is also a folder",
       [&] {
         DeliverSigned(BuildArchive({good, {"kesper/x", "x"}}));
       },
       "folder"},
      {"a bad CRC", [&] { DeliverSigned(badCrc); }, "data.bin"},
      {"a bomb: a huge stated size",
       [&] {
         DeliverSigned(PatchSizes(BuildArchive({{"huge", big}}), 0xFFFFFFF0u, false));
       },
       "unpacks to more than 2147483648 bytes"},
      {"more bytes than stated",
       [&] {
         DeliverSigned(PatchSizes(BuildArchive({{"more", big}}), 100, false));
       },
       "more"},
      {"more bytes than the limit",
       [&] {
         DeliverSigned(BuildArchive({good, {"big", big}}));
       },
       "more than 50000 bytes",
       {20'000, 50'000}},
      // Each member fits, the two together do not.
      {"more bytes than the limit in two members",
       [&] {
         DeliverSigned(BuildArchive(
             {good, {"a", std::string(30'000, 'a')}, {"b", std::string(30'000, 'b')}}));
       },
       "more than 50000 bytes",
       {20'000, 50'000}},
      // A compressed member that ends before its stated size: libzip reads it without an
      // error, so only the count of what was written finds it.
      {"fewer bytes than stated",
       [&] {
         DeliverSigned(PatchSizes(BuildArchive({{"short", big}}), 150'000, false));
       },
       "holds 100000 of the 150000 bytes it states"},
      {"more members than the limit",
       [&] {
         DeliverSigned(BuildArchive({good, {"a", "1"}, {"b", "2"}}));
       },
       "more than 2 members",
       {2, uint64_t{1} << 30}},
      {"no zip archive", [&] { DeliverSigned("PK\x03\x04 not really an archive"); },
       "no readable zip"},
      {"no signature", [&] { WriteAll(prog_ / kArchive, plain); }, "missing"},
      {"another key's signature", [&] { Deliver(plain, other.Sign(plain)); }, "not valid"},
      {"the signature of another archive", [&] { Deliver(plain, key_.Sign(stored)); }, "not valid"},
      {"a signature cut short", [&] { Deliver(plain, key_.Sign(plain).substr(0, 63)); },
       "not valid"},
  };
  const TSnapshot before = Snapshot(prog_);
  const TSnapshot outsideBefore = Snapshot(outside_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.deliver();
    const TApplyResult r = Apply(c.limits);
    EXPECT_NE(r.Error.find(c.why), std::string::npos) << r.Error;
    EXPECT_FALSE(r.Moved);
    EXPECT_TRUE(r.Updated.empty());
    // Nothing moved, and the refused archive went with its signature: no later "Apply"
    // finds it again.
    EXPECT_EQ(Snapshot(prog_), before);
    EXPECT_EQ(Snapshot(outside_), outsideBefore);
    fs::remove(prog_ / kArchive);
    fs::remove(prog_ / (std::string(kArchive) + ".sig"));
  }
  EXPECT_FALSE(fs::exists(prog_.parent_path() / "evil"));
}

TEST_F(UpdateApplyTest, AFailureWhileReplacingPutsEveryFileBack) {
  // "SYS" stands in the program folder as a folder; the archive brings a file of that name
  // after two files it replaces or adds, in a new folder.
  DeliverSigned(BuildArchive({{"kesper", "new program", 0100755},
                              {"new/deeper/file", "added", 0100644},
                              {"help/index.html", "new help", 0100644},
                              {"SYS", "a file", 0100644}}));
  const TSnapshot before = Snapshot(prog_);
  const TApplyResult r = Apply();
  EXPECT_NE(r.Error.find("it is a folder"), std::string::npos) << r.Error;
  EXPECT_TRUE(r.Moved);
  EXPECT_TRUE(r.NotRestored.empty());
  EXPECT_EQ(Snapshot(prog_), before) << "every file back, the new folders and tmp/ gone";
}

// A link that stays inside the program folder: an installation through it could not be undone
// by an undo that follows no link, so the archive is refused before any file moves (it stays,
// as it is not at fault).
TEST_F(UpdateApplyTest, AMemberWhoseWayPassesALinkIsRefusedBeforeAnyFileMoves) {
  fs::create_directory_symlink("help", prog_ / "docs");
  DeliverSigned(BuildArchive(
      {{"kesper", "new program", 0100755}, {"docs/index.html", "through the link", 0100644}}));
  const TSnapshot before = Snapshot(prog_);
  const TApplyResult r = Apply();
  EXPECT_EQ(r.Error,
            "Cannot install " + prog_.string() + "/docs/index.html: a link stands in its way");
  EXPECT_FALSE(r.Moved);
  EXPECT_EQ(Snapshot(prog_), before) << "the folder as it was, the archive kept";
}

// Runs a shell command line in folder; its standard output.
std::string Shell(const fs::path& folder, const std::string& command) {
  QProcess p;
  p.setWorkingDirectory(QString::fromStdString(folder.string()));
  p.start("/bin/sh", {"-c", QString::fromStdString(command)});
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0) << command << ": " << p.readAllStandardError().toStdString();
  return p.readAllStandardOutput().toStdString();
}

TEST_F(UpdateApplyTest, AReleaseSignedAsTheReadmeSaysIsAccepted) {
  // The commands of the README: a key pair, the public key's 64 hexadecimal digits for the
  // build, and the signature of the archive.
  const fs::path keys = prog_.parent_path() / "keys";
  fs::create_directories(keys);
  Shell(keys, "openssl genpkey -algorithm ed25519 -out release.pem");
  const std::string hex = Shell(keys,
                                "openssl pkey -in release.pem -pubout -outform DER | tail -c 32 | "
                                "od -An -tx1 -v | tr -d ' \\n'");
  const std::optional<TUpdateKey> key = UpdateKeyFromHex(hex);
  ASSERT_TRUE(key) << hex;
  WriteAll(prog_ / kArchive, BuildArchive({{"kesper", "signed by openssl", 0100755}}));
  Shell(prog_, std::string("openssl pkeyutl -sign -inkey ../keys/release.pem -rawin -in ") +
                   kArchive + " -out " + kArchive + ".sig");
  const TApplyResult r =
      ApplyUpdate(prog_.string() + "/", kArchive, key, prog_.string() + "/tmp/0.1.0.1/");
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(ReadAll(prog_ / "kesper"), "signed by openssl");
}

TEST_F(UpdateApplyTest, WithoutAKeyOrAWritableFolderNothingIsTried) {
  DeliverSigned(BuildArchive({{"kesper", "new", 0100755}}));
  const TSnapshot before = Snapshot(prog_);
  TApplyResult r =
      ApplyUpdate(prog_.string() + "/", kArchive, std::nullopt, prog_.string() + "/tmp/0.1.0.1/");
  EXPECT_NE(r.Error.find("no key"), std::string::npos) << r.Error;
  r = ApplyUpdate(prog_.string() + "/missing/", kArchive, key_.Public(), "");
  EXPECT_NE(r.Error.find("cannot be written"), std::string::npos) << r.Error;
  EXPECT_EQ(Snapshot(prog_), before) << "the archive stays: it was not refused for itself";
}

// What lies at the archive's or the signature's name is read only when it is a file, and a
// signature only up to the size a signature has: a clear refusal, never an exception, and
// no memory for a signature file of any size.
TEST_F(UpdateApplyTest, AnArchiveOrASignatureThatIsNoFileIsRefusedWithAText) {
  const std::string archive = BuildArchive({{"kesper", "new", 0100755}});
  const std::string sig = std::string(kArchive) + ".sig";
  struct Case {
    const char* name;
    std::function<void()> deliver;
    std::string why;
  } const cases[] = {
      {"a folder in the archive's place",
       [&] {
         fs::create_directory(prog_ / kArchive);
         WriteAll(prog_ / sig, key_.Sign(archive));
       },
       "\"" + (prog_ / kArchive).string() + "\" cannot be read: it is not a file"},
      {"a folder in the signature's place",
       [&] {
         WriteAll(prog_ / kArchive, archive);
         fs::create_directory(prog_ / sig);
       },
       "The signature of \"kesper_0.1.0.2std.zip\" cannot be read: it is not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.deliver();
    const TSnapshot delivered = Snapshot(prog_);
    TApplyResult r;
    EXPECT_NO_THROW(r = Apply());
    EXPECT_EQ(r.Error, c.why);
    EXPECT_FALSE(r.Moved);
    EXPECT_EQ(ReadAll(prog_ / "kesper"), VersionMarker("0.1.0.1", "std"));
    fs::remove_all(prog_ / kArchive);
    fs::remove_all(prog_ / sig);
  }
}

// The peak of this process's resident memory in kbytes since the last ResetMemoryPeak().
long MemoryPeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}
long MemoryNowKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}
void ResetMemoryPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

TEST_F(UpdateApplyTest, ASignatureFileIsReadOnlyAsFarAsASignatureGoes) {
  const std::string archive = BuildArchive({{"kesper", "new", 0100755}});
  WriteAll(prog_ / kArchive, archive);
  // A valid signature followed by 100 MB of nothing (a sparse file: no disk, no time).
  const fs::path sig = prog_ / (std::string(kArchive) + ".sig");
  WriteAll(sig, key_.Sign(archive));
  fs::resize_file(sig, 100u << 20);
  ResetMemoryPeak();
  const long start = MemoryNowKb();
  const TApplyResult r = Apply();
  const long grown = MemoryPeakKb() - start;
  EXPECT_NE(r.Error.find("not valid"), std::string::npos) << r.Error;
  EXPECT_LT(grown, 16 * 1024) << "kbytes more at the peak";
  EXPECT_EQ(ReadAll(prog_ / "kesper"), VersionMarker("0.1.0.1", "std"));
}

}  // namespace
}  // namespace kes::test

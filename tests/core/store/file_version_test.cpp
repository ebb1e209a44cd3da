#include "core/store/file_version.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/store/system_facts.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {
namespace fs = std::filesystem;

// The reader's first chunk and the chunks after it, to put markers across their borders.
constexpr size_t kFirstChunk = 1 << 16;
constexpr size_t kChunk = 1 << 20;

// Made at run time: a whole marker written as one literal would lie in this test program,
// which one test reads.
std::string Marker(const char* kind, const std::string& value) {
  return std::string("@@KS-") + kind + "VERSION=" + value + "@@";
}

class FileVersionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }

  std::string Write(const char* name, const std::string& bytes) {
    const std::string path = (fs::path(tmp_.path().toStdString()) / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  QTemporaryDir tmp_;
};

TEST_F(FileVersionTest, ReadsTheMarkerOfTheBuiltLibrary) {
  const std::string lib = (test::BaseDir() / "libnumeron.so").string();
  EXPECT_EQ(GetFileVersion(lib, false), test::FileVersion());
  // The updater's reading: the variant code is the last three characters.
  EXPECT_EQ(GetFileVersion(lib, true), test::FileVersion() + test::VariantCode());
}

// Our binaries carry their marker in their first pages (an ELF note beside the headers), so
// that reading a program's version reads a few kilobytes, not the whole file.
TEST_F(FileVersionTest, OurBinariesCarryTheMarkerInTheirFirstChunk) {
  for (const char* name : {"kesper", "updater", "libnumeron.so", "libkes_keyring.so"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_regular_file(test::BaseDir() / name)) << "built";
    const std::string bytes = test::ReadAll(test::BaseDir() / name);
    const size_t at = bytes.find(Marker("FILE", test::FileVersion()));
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(at, kFirstChunk);
  }
}

// The bytes this process has read so far (read calls, whatever they read from).
uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

TEST_F(FileVersionTest, AFileIsReadNoFurtherThanItsMarkers) {
  const std::string path = Write("large.bin", Marker("FILE", "1.2.3.4") + Marker("PRODUCT", "xyz"));
  fs::resize_file(path, 256u << 20);  // a hole after the markers
  const uint64_t before = BytesRead();
  EXPECT_EQ(GetFileVersion(path, true), "1.2.3.4xyz");
  EXPECT_LE(BytesRead() - before, kFirstChunk + 4096) << "the first chunk (and /proc/self/io)";
}

TEST_F(FileVersionTest, TheReadingCodeItselfIsNoMarker) {
  // This test program holds the reader and its marker prefixes, but no marker.
  EXPECT_EQ(GetFileVersion("/proc/self/exe", true), "GetLastError=0");
}

TEST_F(FileVersionTest, MissingFileAndFileWithoutMarker) {
  const std::string missing = Write("x", "") + "-gone.exe";
  EXPECT_EQ(GetFileVersion(missing, true), missing + " not found");
  const std::string plain = Write("plain.bin", std::string(3000, 'x') + "@@KS-FILE");
  EXPECT_EQ(GetFileVersion(plain, false), "GetLastError=0");
  EXPECT_EQ(GetFileVersion(plain, true), "GetLastError=0");  // the empty product adds nothing
  EXPECT_EQ(GetFileVersion(tmp_.path().toStdString(), false), "GetLastError=21");  // EISDIR
}

TEST_F(FileVersionTest, OnlyRegularFilesAreRead) {
  const std::string fifo = (fs::path(tmp_.path().toStdString()) / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
    std::string version;
  } const cases[] = {
      {"a device without end", "/dev/zero", "GetLastError=22"},
      {"a FIFO without writer", fifo, "GetLastError=22"},
      {"a folder", tmp_.path().toStdString(), "GetLastError=21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetFileVersion(c.path, true), c.version);
  }
}

TEST_F(FileVersionTest, MarkersInFixtures) {
  const std::string file = Marker("FILE", "4.11.920.1436");
  const std::string product = Marker("PRODUCT", "abc");
  struct Case {
    const char* name;
    std::string bytes;
    const char* version;
    const char* withProduct;
  } const cases[] = {
      {"both markers",
       std::string("\x7f"
                   "ELF\0\0",
                   6) +
           file + product + "tail",
       "4.11.920.1436", "4.11.920.1436abc"},
      {"product first", product + std::string(100, '\0') + file, "4.11.920.1436",
       "4.11.920.1436abc"},
      {"across the first chunk's border", std::string(kFirstChunk - 10, '\0') + file + product,
       "4.11.920.1436", "4.11.920.1436abc"},
      {"across a later chunk's border",
       std::string(kFirstChunk + kChunk - 10, '\0') + file + product, "4.11.920.1436",
       "4.11.920.1436abc"},
      {"a bare prefix before the marker",
       std::string("@@KS-FILEVERSION=\0", 18) + Marker("FILE", "") + file, "4.11.920.1436",
       "4.11.920.1436"},
      {"product marker only", std::string(50, 'z') + product, "n/a", "n/aabc"},
      {"value without its end", "@@KS-FILEVERSION=1.2.3.4", "GetLastError=0", "GetLastError=0"},
      {"value too long", Marker("FILE", std::string(65, '1')), "GetLastError=0", "GetLastError=0"},
      {"value with a blank", Marker("FILE", "1.0 beta"), "GetLastError=0", "GetLastError=0"},
      {"value of 64 characters", Marker("FILE", std::string(64, '1')),
       "1111111111111111111111111111111111111111111111111111111111111111",
       "1111111111111111111111111111111111111111111111111111111111111111"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("sample.bin", c.bytes);
    EXPECT_EQ(GetFileVersion(path, false), c.version);
    EXPECT_EQ(GetFileVersion(path, true), c.withProduct);
  }
}

TEST(SystemFacts, LinuxCounterparts) {
  EXPECT_EQ(GetWindowsDir(), "");
  const std::string text = GetWindowsVersionText();
  EXPECT_EQ(text, (QSysInfo::prettyProductName() + ' ' + QSysInfo::kernelVersion()).toStdString());
  EXPECT_NE(text.find(QSysInfo::kernelVersion().toStdString()), std::string::npos);
}

}  // namespace
}  // namespace kes

// Whether a folder takes files: a folder of one's own, one that may not be written, one
// that is not there, a file, and the probe leaves nothing behind.
#include "core/store/folder_access.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/write_protection.h"

namespace kes {
namespace {
namespace fs = std::filesystem;

TEST(FolderAccess, OnlyAFolderThatMayBeWrittenTakesFiles) {
  if (!test::BoundByPermissions()) return;
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const fs::path root = tmp.path().toStdString();
  const fs::path open = root / "open";
  const fs::path closed = root / "closed";
  fs::create_directories(open);
  fs::create_directories(closed);
  std::ofstream(open / "kept.txt") << "kept";
  std::ofstream(root / "file") << "a file";
  fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
  const struct {
    fs::path folder;
    bool takes;
  } cases[] = {
      {open, true},           {open.string() + "/", true},
      {closed, false},        {root / "missing", false},
      {root / "file", false}, {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderTakesFiles(c.folder.string()), c.takes) << c.folder;
  }
  // Nothing of the probe is left in the folder.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(open)) ++files;
  EXPECT_EQ(files, 1u);
  fs::permissions(closed, fs::perms::owner_all);
}

}  // namespace
}  // namespace kes

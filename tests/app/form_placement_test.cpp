// The main window's placement in the program ini: written at close, read at the next start,
// and nothing done with a value that cannot be used.
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/form_placement.h"
#include "core/store/ini_file.h"
#include "tests/support/file_bytes.h"

namespace kes {
namespace {

class FormPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Each test gets its own ini path inside a fresh temporary folder, so no test sees another's
  // file.
  std::string Ini() const { return dir_.filePath("kesper.ini").toStdString(); }
  QTemporaryDir dir_;
};

TEST_F(FormPlacementTest, TheSizeComesBackAndTheRestOfTheFileStays) {
  test::WriteAll(Ini(), "[System]\nActRep=4\n; a comment\n");
  QMainWindow before;
  // The limits are set before the resize; 913x677 lies inside them, so the size asked for is the
  // size kept and saved.
  SetTrackingLimits(before);
  before.resize(913, 677);
  ASSERT_EQ(SaveFormPlacement(before, Ini()), "");

  TIniFile ini(Ini());
  ASSERT_EQ(ini.Load(), "");
  EXPECT_EQ(ini.ReadString("System", "ActRep", ""), "4");
  EXPECT_NE(test::ReadAll(Ini()).find("; a comment"), std::string::npos);

  QMainWindow after;
  SetTrackingLimits(after);
  // Restore reads from the loaded TIniFile rather than the path, so it sees what Save wrote.
  ASSERT_TRUE(RestoreFormPlacement(after, ini));
  EXPECT_EQ(after.size(), QSize(913, 677));
}

TEST_F(FormPlacementTest, TheTrackingLimitsHoldTheSize) {
  QMainWindow w;
  SetTrackingLimits(w);
  w.resize(300, 200);
  // Below the minimum, 300x200 is raised to 800x600; above the maximum, 4000x3000 is cut to
  // 2560x1440.
  EXPECT_EQ(w.size(), QSize(800, 600));
  w.resize(4000, 3000);
  EXPECT_EQ(w.size(), QSize(2560, 1440));
}

TEST_F(FormPlacementTest, AValueThatCannotBeUsedLeavesTheWindowAsItIs) {
  struct TCase {
    const char* name;
    const char* value;
  };
  for (const TCase& c : {TCase{"missing", nullptr}, TCase{"not base64", "%%%"},
                         TCase{"base64 of garbage", "Z2FyYmFnZQ=="}, TCase{"empty", ""}}) {
    TIniFile ini;
    // A null value writes no key at all, so the "missing" case tests an absent key rather than an
    // empty one.
    if (c.value) ini.WriteString(kFormPlacementSection, kFormPlacementKey, c.value);
    QMainWindow w;
    SetTrackingLimits(w);
    // 850x650 lies within the limits, so any change to it could only come from the restore.
    w.resize(850, 650);
    EXPECT_FALSE(RestoreFormPlacement(w, ini)) << c.name;
    EXPECT_EQ(w.size(), QSize(850, 650)) << c.name;
  }
}

TEST_F(FormPlacementTest, AnIniWithoutSectionsIsNotOverwritten) {
  const std::string garbage = "\x01\x02 not an ini file at all\n";
  test::WriteAll(Ini(), garbage);
  QMainWindow w;
  // A file without sections makes Save return an error text, and the file's bytes must stay as
  // written.
  const std::string err = SaveFormPlacement(w, Ini());
  EXPECT_NE(err.find("the file is not overwritten"), std::string::npos) << err;
  EXPECT_EQ(test::ReadAll(Ini()), garbage);
}

}  // namespace
}  // namespace kes

// The request for a missing file and the folder choices, answered as a user would.
#include "core/ui/file_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ui/message_form.h"
#include "tests/support/answering_user.h"
#include "tests/support/file_bytes.h"

namespace kes {
namespace {

using test::TUser;

class LocateMissingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    missing_ = tmp_.filePath("DAT/events.mdb").toStdString();
    found_ = tmp_.filePath("elsewhere.mdb").toStdString();
    test::WriteAll(found_, "db");
  }
  // As the box shows it: its CR LF line breaks become line feeds.
  QString Message() const {
    return QStringLiteral("«") + QString::fromStdString(missing_) +
           QStringLiteral(
               "» not found \nClick YES to find it manually\n\nOtherwise "
               "program will not work properly.");
  }
  QTemporaryDir tmp_;
  std::string missing_;
  std::string found_;
};

TEST_F(LocateMissingFileTest, AnsweredNoTheRequestIsRefused) {
  TUser user({mbNo}, {});
  std::string file = missing_;
  const TLocateResult r = LocateMissingFile(file, "/data/", "Select main DB file", "mdb");
  EXPECT_TRUE(r.Refused);
  EXPECT_FALSE(r.Chosen);
  EXPECT_EQ(file, missing_);
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, "Select main DB file");
  EXPECT_EQ(user.boxes[0].message, Message());
  EXPECT_TRUE(user.dialogs.empty());
}

TEST_F(LocateMissingFileTest, AFileChosenAfterACancelledDialogIsTaken) {
  TUser user({mbYes, mbYes}, {QString(), QString::fromStdString(found_)});
  std::string file = missing_;
  const TLocateResult r = LocateMissingFile(file, "/data/", "Select main DB file", "mdb");
  EXPECT_FALSE(r.Refused);
  EXPECT_TRUE(r.Chosen);
  EXPECT_EQ(file, found_);
  EXPECT_EQ(user.boxes.size(), 2u) << "asked again after the cancelled dialog";
  ASSERT_EQ(user.dialogs.size(), 2u);
  EXPECT_EQ(user.dialogs[0].Kind, fdOpenFile);
  EXPECT_EQ(user.dialogs[0].Caption,
            QStringLiteral("Show the path to ") + QString::fromStdString(missing_));
  EXPECT_EQ(user.dialogs[0].Folder, "/data/");
  EXPECT_EQ(user.dialogs[0].Extension, "mdb");
}

TEST_F(LocateMissingFileTest, AnExistingFileAsksNothing) {
  TUser user({}, {});
  std::string file = found_;
  const TLocateResult r = LocateMissingFile(file, "/data/", "Select main DB file", "mdb");
  EXPECT_FALSE(r.Refused);
  EXPECT_FALSE(r.Chosen);
  EXPECT_TRUE(user.boxes.empty());
}

TEST(FolderChoices, TheChosenFolderOrWhatWasThere) {
  {
    TUser user({}, {QString()});
    EXPECT_EQ(SelectFolder(".", "/data/quotes", "Select Metastock data folder"), "/data/quotes");
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].Kind, fdFolder);
    EXPECT_EQ(user.dialogs[0].Caption, "Select Metastock data folder");
    EXPECT_EQ(user.dialogs[0].Folder, "/data/quotes");
  }
  {
    TUser user({}, {"/srv/ms"});
    EXPECT_EQ(SelectFolder("/srv", "", "Select"), "/srv/ms");
    EXPECT_EQ(user.dialogs[0].Folder, "/srv") << "an empty start opens at the root";
  }
  {
    TUser user({}, {"/out"});
    std::string folder = "/home/ann/rep";
    EXPECT_TRUE(SelectOutputPath(folder));
    EXPECT_EQ(folder, "/out");
    EXPECT_EQ(user.dialogs[0].Caption, "Path for output");
    EXPECT_EQ(user.dialogs[0].Folder, "/home/ann/rep");
  }
  {
    TUser user({}, {QString()});
    std::string folder;
    EXPECT_FALSE(SelectOutputPath(folder));
    EXPECT_EQ(folder, "");
    EXPECT_EQ(user.dialogs[0].Folder, QDir::homePath());
  }
}

}  // namespace
}  // namespace kes

#include "core/store/secret_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

#include "tests/support/file_size_limit.h"

namespace kes {
namespace {

using kes::test::ReadAll;
namespace fs = std::filesystem;

class SecretFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    path_ = tmp_.path().toStdString() + "/private.pvt";
  }
  QTemporaryDir tmp_;
  std::string path_;
};

TEST_F(SecretFileTest, AnyKeyAndSecretSurvive) {
  struct Case {
    const char* service;
    const char* key;
    const char* secret;
  } const cases[] = {
      {"Kestrion", "server/Broker,john", "p,w;d=x"},
      {"Kestrion", "server/broker,john", "differs in case only"},
      {"Kestrion", " [odd] = key; #1 ", "  blanks at both ends  "},
      {"Kestrion", "mail/Пользователь", "пароль\r\nс переводом строки"},
      {"[Other]", "%41", "%41"},
      {"Kestrion", "empty", ""},
  };
  TSecretFile file(path_);
  for (const auto& c : cases) ASSERT_EQ(file.Write(c.service, c.key, c.secret), "") << c.key;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const TSecretRead r = TSecretFile(path_).Read(c.service, c.key);
    EXPECT_EQ(r.Error, "");
    EXPECT_TRUE(r.Found);
    EXPECT_EQ(r.Secret, c.secret);
  }
  EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  EXPECT_EQ(file.Delete("Kestrion", "server/Broker,john"), "");
  EXPECT_FALSE(file.Read("Kestrion", "server/Broker,john").Found);
  EXPECT_TRUE(file.Read("Kestrion", "server/broker,john").Found);
  EXPECT_EQ(file.Delete("Kestrion", "never there"), "");
}

TEST_F(SecretFileTest, MissingFileHoldsNothingAndIsNotCreatedByADelete) {
  TSecretFile file(path_);
  const TSecretRead r = file.Read("Kestrion", "k");
  EXPECT_FALSE(r.Found);
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(file.Delete("Kestrion", "k"), "");
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_NE(file.Write("", "k", "s"), "");
  EXPECT_NE(file.Write("Kestrion", "", "s"), "");
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(SecretFileTest, KeepsWhatItDoesNotKnowAndTightensTheMode) {
  std::ofstream(path_) << "; written by hand\n[Notes]\nfree text line\nx=1\n";
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
  ASSERT_EQ(TSecretFile(path_).Write("Kestrion", "k", "s"), "");
  const std::string text = ReadAll(path_);
  EXPECT_NE(text.find("; written by hand\n[Notes]\nfree text line\nx=1\n"), std::string::npos);
  EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SecretFileTest, FailuresLoseNothingAndNameNoSecret) {
  TSecretFile file(path_);
  ASSERT_EQ(file.Write("Kestrion", "server/Broker,john", "Tr0ub4dor-1"), "");
  const std::string before = ReadAll(path_);
  {
    test::TFileSizeLimit limit(16);
    ASSERT_TRUE(limit.Ok());
    const std::string err = file.Write("Kestrion", "server/Broker,john", "Tr0ub4dor-2");
    EXPECT_NE(err, "");
    EXPECT_NE(err.find(path_), std::string::npos);
    EXPECT_EQ(err.find("Tr0ub4dor"), std::string::npos) << err;
    EXPECT_EQ(err.find("john"), std::string::npos) << err;
  }
  EXPECT_EQ(ReadAll(path_), before);

  // A path that cannot be read is not replaced.
  const std::string folder = tmp_.path().toStdString() + "/a-folder";
  fs::create_directory(folder);
  TSecretFile unreadable(folder);
  EXPECT_NE(unreadable.Read("Kestrion", "k").Error, "");
  EXPECT_NE(unreadable.Write("Kestrion", "k", "s"), "");
  EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
}  // namespace kes

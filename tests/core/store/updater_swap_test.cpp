// The hand-off of a delivered updater: its signature, and the moves that put it in place.
#include "core/store/updater_swap.h"

#include <nettle/eddsa.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

std::string FromHex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return out;
}

// RFC 8032, section 7.1, test 1 (an empty message) and test 2 (one byte, 0x72).
constexpr std::string_view kRfcPublic1 =
    "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a";
constexpr std::string_view kRfcSignature1 =
    "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b"
    "46bd25bf5f0595bbe24655141438e7a100b";
constexpr std::string_view kRfcPublic2 =
    "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c";
constexpr std::string_view kRfcSignature2 =
    "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11"
    "d8c387b2eaeb4302aeeb00d291612bb0c00";

TEST(UpdateSignature, PublishedSignaturesVerifyAndAChangedByteDoesNot) {
  const auto key1 = UpdateKeyFromHex(kRfcPublic1);
  const auto key2 = UpdateKeyFromHex(kRfcPublic2);
  ASSERT_TRUE(key1 && key2);
  const std::string sig1 = FromHex(kRfcSignature1);
  const std::string sig2 = FromHex(kRfcSignature2);
  EXPECT_TRUE(VerifyUpdateSignature("", sig1, *key1));
  EXPECT_TRUE(VerifyUpdateSignature("\x72", sig2, *key2));

  EXPECT_FALSE(VerifyUpdateSignature("\x73", sig2, *key2)) << "another message";
  EXPECT_FALSE(VerifyUpdateSignature("\x72", sig2, *key1)) << "another key";
  std::string flipped = sig2;
  flipped[5] = static_cast<char>(flipped[5] ^ 1);
  EXPECT_FALSE(VerifyUpdateSignature("\x72", flipped, *key2)) << "a changed signature";
  EXPECT_FALSE(VerifyUpdateSignature("\x72", sig2.substr(0, 63), *key2)) << "a short one";
  EXPECT_FALSE(VerifyUpdateSignature("\x72", sig2 + "x", *key2)) << "a long one";
}

TEST(UpdateSignature, KeysAreSixtyFourHexadecimalDigits) {
  const auto key = UpdateKeyFromHex(kRfcPublic1);
  ASSERT_TRUE(key);
  EXPECT_EQ((*key)[0], 0xd7);
  EXPECT_EQ((*key)[31], 0x1a);
  EXPECT_EQ(UpdateKeyFromHex("D75A980182B10AB7D54BFED3C964073A0EE172F3DAA62325AF021A68F707511A"),
            key);
  for (const std::string_view bad :
       {std::string_view(""), kRfcPublic1.substr(0, 62),
        std::string_view("g75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a"),
        std::string_view("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a0")}) {
    EXPECT_FALSE(UpdateKeyFromHex(bad)) << bad;
  }
}

// A key pair of the test's own; the program gets the public key as the build would give it.
class UpdaterSwapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    dir_ = tmp_.path().toStdString();
    for (size_t i = 0; i < sizeof private_; ++i) private_[i] = static_cast<uint8_t>(7 * i + 1);
    ed25519_sha512_public_key(key_.data(), private_);
    for (size_t i = 0; i < sizeof other_; ++i) other_[i] = static_cast<uint8_t>(3 * i + 2);
  }

  std::string Sign(const std::string& data, const uint8_t* privateKey) const {
    uint8_t pub[ED25519_KEY_SIZE];
    ed25519_sha512_public_key(pub, privateKey);
    uint8_t sig[ED25519_SIGNATURE_SIZE];
    ed25519_sha512_sign(pub, privateKey, data.size(), reinterpret_cast<const uint8_t*>(data.data()),
                        sig);
    return std::string(reinterpret_cast<const char*>(sig), sizeof sig);
  }
  fs::path At(const char* name) const { return dir_ / name; }
  unsigned Mode(const char* name) const {
    struct stat st {};
    return ::stat(At(name).c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
  }

  QTemporaryDir tmp_;
  fs::path dir_;
  uint8_t private_[ED25519_KEY_SIZE];
  uint8_t other_[ED25519_KEY_SIZE];
  TUpdateKey key_{};
};

TEST_F(UpdaterSwapTest, ASignedUpdaterReplacesTheCurrentOneWhichIsKept) {
  WriteAll(At("updater"), "current");
  WriteAll(At("updater.old"), "older");
  WriteAll(At("updater.new"), "delivered");
  WriteAll(At("updater.new.sig"), Sign("delivered", private_));
  fs::permissions(At("updater.new"), fs::perms::owner_read | fs::perms::owner_write);

  EXPECT_EQ(SwapInUpdater(dir_, key_), "");
  EXPECT_EQ(ReadAll(At("updater")), "delivered");
  EXPECT_EQ(Mode("updater"), 0755u);
  EXPECT_EQ(ReadAll(At("updater.old")), "current");
  EXPECT_FALSE(fs::exists(At("updater.new")));
  EXPECT_FALSE(fs::exists(At("updater.new.sig")));

  EXPECT_EQ(SwapInUpdater(dir_, key_), "");
  EXPECT_FALSE(fs::exists(At("updater.old"))) << "the next start removes the kept one";
  EXPECT_EQ(ReadAll(At("updater")), "delivered");
}

TEST_F(UpdaterSwapTest, WithoutADeliveredUpdaterOnlyTheKeptOneGoes) {
  WriteAll(At("updater"), "current");
  WriteAll(At("updater.old"), "older");
  EXPECT_EQ(SwapInUpdater(dir_, key_), "");
  EXPECT_FALSE(fs::exists(At("updater.old")));
  EXPECT_EQ(ReadAll(At("updater")), "current");
}

TEST_F(UpdaterSwapTest, AFirstUpdaterNeedsNoneToKeep) {
  WriteAll(At("updater.new"), "delivered");
  WriteAll(At("updater.new.sig"), Sign("delivered", private_));
  EXPECT_EQ(SwapInUpdater(dir_, key_), "");
  EXPECT_EQ(ReadAll(At("updater")), "delivered");
  EXPECT_FALSE(fs::exists(At("updater.old")));
}

// A delivered program that does not verify is never run: it goes, and the current updater
// stays as it is.
TEST_F(UpdaterSwapTest, AnUpdaterThatDoesNotVerifyIsRemoved) {
  struct TCase {
    const char* name;
    std::function<void()> deliver;
    bool withKey;
    const char* why;
  };
  const TCase cases[] = {
      {"no signature file", [&] { WriteAll(At("updater.new"), "delivered"); }, true,
       "its signature file is missing"},
      {"signed by another key",
       [&] {
         WriteAll(At("updater.new"), "delivered");
         WriteAll(At("updater.new.sig"), Sign("delivered", other_));
       },
       true, "its signature is not valid"},
      {"changed after signing",
       [&] {
         WriteAll(At("updater.new"), "delivered!");
         WriteAll(At("updater.new.sig"), Sign("delivered", private_));
       },
       true, "its signature is not valid"},
      {"a signature of the wrong size",
       [&] {
         WriteAll(At("updater.new"), "delivered");
         WriteAll(At("updater.new.sig"), Sign("delivered", private_) + "\n");
       },
       true, "its signature is not valid"},
      {"no key built into the program",
       [&] {
         WriteAll(At("updater.new"), "delivered");
         WriteAll(At("updater.new.sig"), Sign("delivered", private_));
       },
       false, "this program carries no key to check updates with"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(At("updater"), "current");
    c.deliver();
    const std::string problems =
        SwapInUpdater(dir_, c.withKey ? std::optional<TUpdateKey>(key_) : std::nullopt);
    EXPECT_EQ(problems, "The new updater \"" + At("updater.new").string() +
                            "\" was not installed: " + c.why + "; it was removed");
    EXPECT_EQ(ReadAll(At("updater")), "current");
    EXPECT_FALSE(fs::exists(At("updater.new")));
    EXPECT_FALSE(fs::exists(At("updater.new.sig")));
    EXPECT_FALSE(fs::exists(At("updater.old")));
  }
}

// Only regular files are taken, and no link is followed: a link to a correctly signed file
// elsewhere, or a folder in either place, is refused with a message (never an exception that
// ends the program), and what lies behind a link stays as it was.
TEST_F(UpdaterSwapTest, OnlyRegularFilesAreTaken) {
  struct TCase {
    const char* name;
    std::function<void()> deliver;
    const char* why;
  };
  const TCase cases[] = {
      {"the updater a link to a signed file",
       [&] {
         WriteAll(At("elsewhere"), "delivered");
         fs::permissions(At("elsewhere"), fs::perms::owner_read | fs::perms::owner_write);
         fs::create_symlink(At("elsewhere"), At("updater.new"));
         WriteAll(At("updater.new.sig"), Sign("delivered", private_));
       },
       "it is not a regular file"},
      {"the updater a folder",
       [&] {
         fs::create_directory(At("updater.new"));
         WriteAll(At("updater.new.sig"), Sign("", private_));
       },
       "it is not a regular file"},
      {"the signature a folder",
       [&] {
         WriteAll(At("updater.new"), "delivered");
         fs::create_directory(At("updater.new.sig"));
       },
       "its signature file is not a regular file"},
      {"the signature a link to a valid one",
       [&] {
         WriteAll(At("updater.new"), "delivered");
         WriteAll(At("elsewhere"), Sign("delivered", private_));
         fs::create_symlink(At("elsewhere"), At("updater.new.sig"));
       },
       "its signature file is not a regular file"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(At("updater"), "current");
    c.deliver();
    std::string problems;
    ASSERT_NO_THROW(problems = SwapInUpdater(dir_, key_));
    EXPECT_EQ(problems, "The new updater \"" + At("updater.new").string() +
                            "\" was not installed: " + c.why + "; it was removed");
    EXPECT_EQ(ReadAll(At("updater")), "current");
    EXPECT_FALSE(fs::exists(fs::symlink_status(At("updater.new"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(At("updater.new.sig"))));
    if (fs::exists(At("elsewhere"))) {
      EXPECT_NE(Mode("elsewhere"), 0755u) << "no permission change through the link";
      fs::remove(At("elsewhere"));
    }
  }
}

// What is installed is the bytes that were checked, in a file of its own: a second name of
// the delivered file (which could be written after the check) does not reach the program.
TEST_F(UpdaterSwapTest, TheCheckedBytesAreInstalledInAFileOfTheirOwn) {
  WriteAll(At("updater"), "current");
  WriteAll(At("updater.new"), "delivered");
  WriteAll(At("updater.new.sig"), Sign("delivered", private_));
  fs::create_hard_link(At("updater.new"), At("second name"));
  fs::permissions(At("second name"), fs::perms::owner_read | fs::perms::owner_write);

  EXPECT_EQ(SwapInUpdater(dir_, key_), "");
  WriteAll(At("second name"), "changed after the check");
  EXPECT_EQ(ReadAll(At("updater")), "delivered");
  EXPECT_EQ(Mode("updater"), 0755u);
  EXPECT_EQ(Mode("second name"), 0600u);
  EXPECT_FALSE(fs::exists(At("updater.new")));
}

TEST_F(UpdaterSwapTest, AnUpdaterThatCannotBePutInPlaceWaitsForTheNextStart) {
  fs::create_directories(At("updater") / "inside");  // the current one cannot be kept or replaced
  WriteAll(At("updater.new"), "delivered");
  WriteAll(At("updater.new.sig"), Sign("delivered", private_));
  const std::string problems = SwapInUpdater(dir_, key_);
  EXPECT_EQ(problems.rfind(
                "The new updater \"" + At("updater.new").string() + "\" was not installed: ", 0),
            0u)
      << problems;
  EXPECT_TRUE(fs::is_directory(At("updater") / "inside"));
  EXPECT_EQ(ReadAll(At("updater.new")), "delivered");
  EXPECT_TRUE(fs::exists(At("updater.new.sig")));
}

}  // namespace
}  // namespace kes

#include "core/store/zone_cipher.h"

#include <algorithm>

#include <nettle/sha2.h>

#include "core/model/base/errors.h"

namespace kes {
namespace {

void CheckWholeBlocks(std::span<uint8_t> bytes, const char* what) {
  if (bytes.size() % kZoneCipherBlockSize != 0) {
    throw RangeError(std::string(what) + ": " + std::to_string(bytes.size()) +
                     " bytes are not a whole number of blocks");
  }
}

}  // namespace

std::array<uint8_t, kZoneCipherKeySize> ZoneTableKey(std::string_view passPhrase) {
  sha256_ctx sha{};
  sha256_init(&sha);
  sha256_update(&sha, passPhrase.size(), reinterpret_cast<const uint8_t*>(passPhrase.data()));
  std::array<uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&sha, digest.size(), digest.data());
  std::array<uint8_t, kZoneCipherKeySize> key{};
  std::copy_n(digest.begin(), key.size(), key.begin());
  return key;
}

TZoneCipher::TZoneCipher(std::string_view passPhrase) : TZoneCipher(ZoneTableKey(passPhrase)) {}

TZoneCipher::TZoneCipher(const std::array<uint8_t, kZoneCipherKeySize>& key) {
  // 0 means a weak key: its S-boxes repeat entries, and the cipher is not to be used.
  if (blowfish128_set_key(&ctx_, key.data()) == 0) {
    problem_ = "the pass phrase gives a weak Blowfish key";
  }
}

void TZoneCipher::Encipher(std::span<uint8_t> bytes) const {
  CheckWholeBlocks(bytes, "TZoneCipher::Encipher");
  blowfish_encrypt(&ctx_, bytes.size(), bytes.data(), bytes.data());
}

void TZoneCipher::Decipher(std::span<uint8_t> bytes) const {
  CheckWholeBlocks(bytes, "TZoneCipher::Decipher");
  blowfish_decrypt(&ctx_, bytes.size(), bytes.data(), bytes.data());
}

}  // namespace kes

// The hand-off of a new updater program that an update delivered: the update leaves
// "updater.new" with its detached signature "updater.new.sig" in the program folder, and
// the next start of the program puts it in place of "updater", keeping the replaced one as
// "updater.old" until the start after.
//
// A delivered program is run later without asking, so it is installed only when its
// signature verifies: an Ed25519 signature (64 bytes, RFC 8032, as `openssl pkeyutl -sign
// -rawin` makes it) of the whole file by the key built into the program. Without a valid
// signature it is removed, never run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kes {

inline constexpr std::string_view kUpdaterName = "updater";
inline constexpr std::string_view kUpdaterNewName = "updater.new";
inline constexpr std::string_view kUpdaterOldName = "updater.old";
inline constexpr std::string_view kSignatureSuffix = ".sig";

// An Ed25519 public key.
using TUpdateKey = std::array<uint8_t, 32>;

// A key from 64 hexadecimal digits (either case); none for any other text.
std::optional<TUpdateKey> UpdateKeyFromHex(std::string_view hex);

// The key the build put into the program (CMake setting KES_UPDATER_PUBLIC_KEY); none when
// the build was given no key, and then no delivered updater is ever installed.
std::optional<TUpdateKey> BuiltInUpdateKey();

// Whether signature is a valid Ed25519 signature of data by key; false for a signature
// that is not 64 bytes.
bool VerifyUpdateSignature(std::string_view data, std::string_view signature,
                           const TUpdateKey& key);

// In programDir (absolute): removes "updater.old"; then, when "updater.new" exists and its
// signature verifies by key, keeps the current "updater" as "updater.old", writes the bytes
// that verified as a new executable file (0755) that replaces "updater" in one step (so there
// is an updater at every moment), and removes the delivered file and its signature. Both
// must be regular files: no link is followed, and the file read once is the file checked and
// installed. A delivered updater that is not a regular file, whose signature is missing, not
// a regular file or wrong, or with no key, is removed with its signature file. One that
// verified but could not be put in place stays for the next start, the current updater
// untouched. Returns the problems, one line each (CR LF between them); empty when there were
// none.
std::string SwapInUpdater(const std::string& programDir, const std::optional<TUpdateKey>& key);

}  // namespace kes

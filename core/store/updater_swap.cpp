#include "core/store/updater_swap.h"

#include <fcntl.h>
#include <nettle/eddsa.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>

#include "core/store/atomic_file.h"

#ifndef KES_UPDATER_PUBLIC_KEY
#define KES_UPDATER_PUBLIC_KEY ""
#endif

namespace kes {
namespace {

namespace fs = std::filesystem;

static_assert(ED25519_KEY_SIZE == std::tuple_size_v<TUpdateKey>);
constexpr size_t kSignatureBytes = ED25519_SIGNATURE_SIZE;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class TReadFault { none, missing, notRegular, unreadable };

// The bytes of a file that must be a regular file at that very name: opened without following
// a link (nor waiting on a pipe) and checked on the open descriptor, so that what is read is
// what was checked. Reading stops once more than limit bytes are in, which no check takes.
struct TRegularFile {
  std::string Bytes;
  TReadFault Fault = TReadFault::none;
};

TRegularFile ReadRegularFile(const fs::path& file, size_t limit) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {{}, TReadFault::missing};
    return {{}, errno == ELOOP ? TReadFault::notRegular : TReadFault::unreadable};  // ELOOP: a link
  }
  TRegularFile result;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) result.Fault = TReadFault::notRegular;
  char buffer[65536];
  while (result.Fault == TReadFault::none && result.Bytes.size() <= limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result.Fault = TReadFault::unreadable;
    if (n <= 0) break;
    result.Bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return result;
}

void AddLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\r\n";
  text += line;
}

// What was delivered, once its signature verifies: the very bytes checked. Else why it may
// not be installed.
struct TVerified {
  std::string Bytes;
  std::string Refusal;
};

TVerified Verify(const fs::path& file, const fs::path& signatureFile,
                 const std::optional<TUpdateKey>& key) {
  if (!key) return {{}, "this program carries no key to check updates with"};
  TRegularFile program = ReadRegularFile(file, std::numeric_limits<size_t>::max() - 1);
  if (program.Fault == TReadFault::unreadable) return {{}, "it cannot be read"};
  if (program.Fault != TReadFault::none) return {{}, "it is not a regular file"};
  const TRegularFile signature = ReadRegularFile(signatureFile, kSignatureBytes);
  switch (signature.Fault) {
    case TReadFault::none:
      break;
    case TReadFault::missing:
      return {{}, "its signature file is missing"};
    case TReadFault::notRegular:
      return {{}, "its signature file is not a regular file"};
    case TReadFault::unreadable:
      return {{}, "its signature file cannot be read"};
  }
  if (!VerifyUpdateSignature(program.Bytes, signature.Bytes, *key)) {
    return {{}, "its signature is not valid"};
  }
  return {std::move(program.Bytes), {}};
}

// Removes what was delivered under name (a folder only when empty: nothing of the user's
// goes with it); empty on success, else the reason.
std::string RemoveDelivered(const fs::path& name) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(name, ec))) return {};
  fs::remove(name, ec);
  return ec ? ec.message() : std::string();
}

}  // namespace

std::optional<TUpdateKey> UpdateKeyFromHex(std::string_view hex) {
  TUpdateKey key{};
  if (hex.size() != 2 * key.size()) return std::nullopt;
  for (size_t i = 0; i < key.size(); ++i) {
    const int hi = HexDigit(hex[2 * i]);
    const int lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    key[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return key;
}

std::optional<TUpdateKey> BuiltInUpdateKey() {
  return UpdateKeyFromHex(KES_UPDATER_PUBLIC_KEY);
}

bool VerifyUpdateSignature(std::string_view data, std::string_view signature,
                           const TUpdateKey& key) {
  if (signature.size() != kSignatureBytes) return false;
  return ed25519_sha512_verify(key.data(), data.size(),
                               reinterpret_cast<const uint8_t*>(data.data()),
                               reinterpret_cast<const uint8_t*>(signature.data())) == 1;
}

std::string SwapInUpdater(const std::string& programDir, const std::optional<TUpdateKey>& key) {
  const fs::path folder(programDir);
  const fs::path current = folder / kUpdaterName;
  const fs::path old = folder / kUpdaterOldName;
  const fs::path delivered = folder / kUpdaterNewName;
  const fs::path signature =
      folder / (std::string(kUpdaterNewName) + std::string(kSignatureSuffix));
  std::string problems;
  std::error_code ec;

  if (fs::exists(fs::symlink_status(old, ec))) {
    fs::remove(old, ec);
    if (ec) AddLine(problems, "Cannot remove \"" + old.string() + "\": " + ec.message());
  }
  if (!fs::exists(fs::symlink_status(delivered, ec))) return problems;

  const std::string installFailed =
      "The new updater \"" + delivered.string() + "\" was not installed: ";
  TVerified verified = Verify(delivered, signature, key);
  if (!verified.Refusal.empty()) {
    std::string removal = RemoveDelivered(delivered);
    if (const std::string sig = RemoveDelivered(signature); removal.empty()) removal = sig;
    AddLine(problems, installFailed + verified.Refusal +
                          (removal.empty() ? "; it was removed"
                                           : "; it cannot be removed (" + removal + ")"));
    return problems;
  }

  if (fs::exists(fs::symlink_status(current, ec))) {
    // The current updater stays where it is until the rename replaces it.
    fs::create_hard_link(current, old, ec);
    if (ec) {
      ec.clear();
      fs::copy_file(current, old, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) {
      fs::remove(old, ec);
      AddLine(problems,
              installFailed + "the current updater cannot be kept as \"" + old.string() + "\"");
      return problems;
    }
  }
  // The bytes that verified, written anew: the delivered file may change after the check,
  // and the program must not be a link to a file elsewhere.
  const std::string written =
      WriteFileAtomic(current.string(), verified.Bytes,
                      fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec,
                      TAtLink::replaceLink);
  if (!written.empty()) {
    AddLine(problems, installFailed + written);
    return problems;
  }
  fs::remove(delivered, ec);
  fs::remove(signature, ec);
  return problems;
}

}  // namespace kes

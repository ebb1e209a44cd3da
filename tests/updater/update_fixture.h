// What the updater's tests share: a key pair of the test's own, archives built with libzip
// (hostile ones as well), a program folder with a product of a known version, and a
// snapshot of a folder to compare byte for byte.
#pragma once

#include <nettle/eddsa.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/store/updater_swap.h"
#include "tests/support/file_bytes.h"

namespace kes::test {

namespace fs = std::filesystem;

// Signs with a fixed private key of the test's own (or another one).
class TTestKey {
 public:
  explicit TTestKey(uint8_t seed = 1) {
    for (size_t i = 0; i < sizeof private_; ++i) private_[i] = static_cast<uint8_t>(7 * i + seed);
    ed25519_sha512_public_key(public_.data(), private_);
  }
  const TUpdateKey& Public() const { return public_; }
  std::string Sign(const std::string& data) const {
    uint8_t sig[ED25519_SIGNATURE_SIZE];
    ed25519_sha512_sign(public_.data(), private_, data.size(),
                        reinterpret_cast<const uint8_t*>(data.data()), sig);
    return std::string(reinterpret_cast<const char*>(sig), sizeof sig);
  }

 private:
  uint8_t private_[ED25519_KEY_SIZE];
  TUpdateKey public_{};
};

// One member of an archive built for a test.
struct TMemberSpec {
  std::string Name;
  std::string Data;
  uint32_t UnixMode = 0100644;  // 0: written as by a Windows tool, without Unix attributes
  bool Stored = false;          // kept uncompressed, so its bytes can be found and changed
};

// The archive's bytes, made with libzip.
inline std::string BuildArchive(const std::vector<TMemberSpec>& members) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(target);
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  EXPECT_NE(zip, nullptr);
  for (const TMemberSpec& m : members) {
    zip_int64_t index = -1;
    if (!m.Name.empty() && m.Name.back() == '/') {
      index = zip_dir_add(zip, m.Name.c_str(), ZIP_FL_ENC_RAW);
    } else {
      zip_source_t* data = zip_source_buffer(zip, m.Data.data(), m.Data.size(), 0);
      index = zip_file_add(zip, m.Name.c_str(), data, ZIP_FL_ENC_RAW);
    }
    EXPECT_GE(index, 0) << m.Name << ": " << zip_strerror(zip);
    const auto i = static_cast<zip_uint64_t>(index);
    if (m.UnixMode != 0) {
      zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, m.UnixMode << 16);
    } else {
      zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_DOS, 0x20);
    }
    if (m.Stored) zip_set_file_compression(zip, i, ZIP_CM_STORE, 0);
  }
  EXPECT_EQ(zip_close(zip), 0);
  std::string bytes;
  zip_stat_t st;
  zip_source_open(target);
  zip_source_stat(target, &st);
  bytes.resize(st.size);
  zip_source_read(target, bytes.data(), st.size);
  zip_source_close(target);
  zip_source_free(target);
  return bytes;
}

// The version marker of our binaries, as the build writes it.
inline std::string VersionMarker(const std::string& version, const std::string& code) {
  return "\x7F"
         "ELF fake program @@KS-FILEVERSION=" +
         version + "@@@@KS-PRODUCTVERSION=" + code + "@@ end";
}

// Every entry under root: its kind, permission bits and bytes, by relative path.
struct TEntry {
  char Kind;  // f file, d folder, l link
  unsigned Mode;
  std::string Bytes;
  bool operator==(const TEntry&) const = default;
};
// Failures show the kind, the mode and the first bytes of an entry.
inline void PrintTo(const TEntry& e, std::ostream* os) {
  *os << e.Kind << " " << std::oct << e.Mode << std::dec << " " << e.Bytes.size() << " bytes \""
      << e.Bytes.substr(0, 24) << "\"";
}
using TSnapshot = std::map<std::string, TEntry>;

inline TSnapshot Snapshot(const fs::path& root) {
  TSnapshot shot;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    TEntry entry{S_ISDIR(st.st_mode)   ? 'd'
                 : S_ISLNK(st.st_mode) ? 'l'
                                       : 'f',
                 static_cast<unsigned>(st.st_mode & 07777),
                 {}};
    if (entry.Kind == 'f') entry.Bytes = ReadAll(e.path());
    if (entry.Kind == 'l') entry.Bytes = fs::read_symlink(e.path()).string();
    shot[fs::relative(e.path(), root).string()] = entry;
  }
  return shot;
}

// Makes root hold exactly what the snapshot holds.
inline void Restore(const fs::path& root, const TSnapshot& shot) {
  fs::remove_all(root);
  fs::create_directories(root);
  // A folder's name sorts before the names in it.
  for (const auto& [name, entry] : shot) {
    const fs::path p = root / name;
    if (entry.Kind == 'd') {
      fs::create_directory(p);
    } else if (entry.Kind == 'l') {
      fs::create_symlink(entry.Bytes, p);
      continue;
    } else {
      WriteAll(p, entry.Bytes);
    }
    fs::permissions(p, static_cast<fs::perms>(entry.Mode));
  }
}

inline unsigned ModeOf(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace kes::test

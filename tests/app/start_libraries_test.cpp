// The libraries the programs need to start, read from their ELF dynamic sections: those
// loaded at their first use (libcurl with its TLS, Kerberos and LDAP libraries; Qt Network
// with Kerberos and the proxy library; QtKeychain) are not among them, so a start does not
// pay for them.
#include <elf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace {

// The DT_NEEDED names of a 64-bit ELF file; empty when the file is not one.
std::vector<std::string> NeededLibraries(const std::string& path) {
  const std::string bytes = kes::test::ReadAll(path);
  std::vector<std::string> names;
  Elf64_Ehdr header{};
  if (bytes.size() < sizeof header) return names;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    return names;
  const auto section = [&](size_t i) {
    Elf64_Shdr s{};
    const size_t at = header.e_shoff + i * sizeof(Elf64_Shdr);
    if (at + sizeof s <= bytes.size()) std::memcpy(&s, bytes.data() + at, sizeof s);
    return s;
  };
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr dynamic = section(i);
    if (dynamic.sh_type != SHT_DYNAMIC) continue;
    const Elf64_Shdr strings = section(dynamic.sh_link);
    for (size_t at = dynamic.sh_offset;
         at + sizeof(Elf64_Dyn) <= dynamic.sh_offset + dynamic.sh_size &&
         at + sizeof(Elf64_Dyn) <= bytes.size();
         at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry{};
      std::memcpy(&entry, bytes.data() + at, sizeof entry);
      if (entry.d_tag != DT_NEEDED) continue;
      const size_t name = strings.sh_offset + entry.d_un.d_val;
      if (name < bytes.size()) names.emplace_back(bytes.c_str() + name);
    }
  }
  return names;
}

TEST(StartLibraries, ProgramsDoNotLinkWhatTheyLoadAtFirstUse) {
  for (const char* target : {"kesper", "updater"}) {
    const std::string program = kes::test::TargetFile(target).string();
    SCOPED_TRACE(program);
    const std::vector<std::string> needed = NeededLibraries(program);
    // The reader works: the programs do need Qt's core library.
    EXPECT_NE(std::find(needed.begin(), needed.end(), "libQt6Core.so.6"), needed.end());
    for (const std::string& name : needed) {
      for (const char* later : {"libcurl", "libQt6Network", "libqt6keychain"})
        EXPECT_EQ(name.find(later), std::string::npos) << name;
    }
  }
}

}  // namespace

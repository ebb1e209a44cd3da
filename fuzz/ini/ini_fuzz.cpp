// The ini class and its typed readers on any bytes; what it writes reads back unchanged.
#include <algorithm>
#include <vector>

#include "core/model/base/errors.h"
#include "core/model/text/problem_list.h"
#include "core/store/ini_file.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using kes::TIniFile;

// The sections that hold keys.
std::vector<std::string> KeyedSections(const TIniFile& ini) {
  std::vector<std::string> sections = ini.ReadSections();
  std::erase_if(sections, [&](const std::string& s) { return ini.ReadSection(s).empty(); });
  return sections;
}

// Every key of a and b holds the same value, and b has no other keys.
void ExpectSameValues(const TIniFile& a, const TIniFile& b) {
  KES_FUZZ_CHECK(KeyedSections(a) == KeyedSections(b), a.Text());
  for (const std::string& section : KeyedSections(a)) {
    KES_FUZZ_CHECK(a.ReadSection(section) == b.ReadSection(section), section);
    for (const std::string& key : a.ReadSection(section)) {
      KES_FUZZ_CHECK(a.ReadString(section, key, "") == b.ReadString(section, key, "?"), key);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = kes::fuzz::AsText(data, size);
  TIniFile ini;
  const std::string problems = ini.Parse(bytes);
  KES_FUZZ_CHECK(std::count(problems.begin(), problems.end(), '\n') <= long{kes::kMaxProblemLines},
                 problems);
  KES_FUZZ_CHECK(problems.empty() == (ini.ProblemCount() == 0), problems);

  for (const std::string& section : ini.ReadSections()) {
    KES_FUZZ_CHECK(ini.SectionExists(section), section);
    for (const std::string& key : ini.ReadSection(section)) {
      KES_FUZZ_CHECK(ini.ValueExists(section, key), key);
      ini.ReadInteger(section, key, 0);
      ini.ReadBool(section, key, false);
      ini.ReadFloat(section, key, 0);
    }
  }

  // The file as the program saves it reads back as it was, and saves the same again.
  TIniFile back;
  back.Parse(ini.Text());
  KES_FUZZ_CHECK(back.Text() == ini.Text(), ini.Text());
  KES_FUZZ_CHECK(back.ReadSections() == ini.ReadSections(), ini.Text());
  ExpectSameValues(ini, back);

  // Written key by key into a new file, every value reads back as it was read.
  TIniFile written;
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSection(section)) {
      written.WriteString(section, key, ini.ReadString(section, key, ""));
    }
  }
  ExpectSameValues(ini, written);
  TIniFile writtenBack;
  writtenBack.Parse(written.Text());
  ExpectSameValues(ini, writtenBack);

  // The raw bytes as a value: held as the file will give them back.
  TIniFile raw;
  raw.WriteString("S", "k", bytes);
  TIniFile rawBack;
  KES_FUZZ_CHECK(rawBack.Parse(raw.Text()) == "", raw.Text());
  KES_FUZZ_CHECK(rawBack.ReadString("S", "k", "?") == raw.ReadString("S", "k", ""), raw.Text());
  // And as a name: refused, or written and found again.
  try {
    TIniFile named;
    named.WriteString(bytes, bytes, "v");
    TIniFile namedBack;
    namedBack.Parse(named.Text());
    KES_FUZZ_CHECK(namedBack.ReadString(bytes, bytes, "?") == "v", named.Text());
  } catch (const kes::ConvertError&) {
  }
  return 0;
}

// The MetaStock index reader against MASTER files built byte by byte: a 53-byte header and
// 53-byte records with the name at offset 7 (16 bytes) and the symbol at offset 36 (14
// bytes); every other byte is filled with something other than a blank or a zero, so that a
// reader that takes the wrong bytes shows it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "finance/trading/metastock_master.h"

namespace kes {
namespace {

// One record: name and symbol copied into their fields (cut at the field's width), the rest
// of each field zero-filled, as MetaStock writes them.
std::string Record(std::string_view name, std::string_view symbol, char filler = '\x7f') {
  std::string r(kMasterRecordSize, filler);
  r.replace(kMasterNameOffset, kMasterNameWidth, kMasterNameWidth, '\0');
  r.replace(kMasterNameOffset, std::min(name.size(), kMasterNameWidth),
            name.substr(0, kMasterNameWidth));
  r.replace(kMasterSymbolOffset, kMasterSymbolWidth, kMasterSymbolWidth, '\0');
  r.replace(kMasterSymbolOffset, std::min(symbol.size(), kMasterSymbolWidth),
            symbol.substr(0, kMasterSymbolWidth));
  return r;
}

std::string Header() {
  return std::string(kMasterRecordSize, '\x05');
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(MetastockMaster, RecordsToLines) {
  struct TCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const TCase cases[] = {
      {"header only", Header(), {}},
      {"zero-padded symbol", Header() + Record("IBM CORP", "IBM"), {"IBM CORP=IBM"}},
      {"name filling its field",
       Header() + Record("ABCDEFGHIJKLMNOP", "ABC"),
       {"ABCDEFGHIJKLMNOP=ABC"}},
      {"symbol filling its field", Header() + Record("X", "SYMBOL14CHARSX"), {"X=SYMBOL14CHARSX"}},
      // MetaStock pads with blanks as well: they go, blanks inside stay.
      {"blank padded", Header() + Record("  Gold        ", "XAU           "), {"Gold=XAU"}},
      {"blank inside", Header() + Record("Dow Jones", " ^DJI "), {"Dow Jones=^DJI"}},
      // Text after the first zero byte of a field is not part of it.
      {"zero inside", Header() + Record(std::string("AB\0CD", 5), "X"), {"AB=X"}},
      {"Windows-1252 name",
       Header() + Record("Soci\xe9t\xe9", "GLE"),
       {"Soci\xc3\xa9t\xc3\xa9=GLE"}},
      {"empty fields", Header() + Record("", ""), {"="}},
      {"file order kept",
       Header() + Record("Zinc", "ZN") + Record("Aluminium", "AL"),
       {"Zinc=ZN", "Aluminium=AL"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines{"old"};
    EXPECT_EQ(ParseMetastockMaster(c.bytes, lines), "");
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(MetastockMaster, TornFileKeepsWholeRecords) {
  std::vector<std::string> lines;
  const std::string bytes =
      Header() + Record("Gold", "XAU") + Record("Silver", "XAG").substr(0, 40);
  const std::string err = ParseMetastockMaster(bytes, lines);
  EXPECT_EQ(lines, std::vector<std::string>{"Gold=XAU"});
  EXPECT_NE(err.find("record 2"), std::string::npos) << err;
  EXPECT_NE(err.find("40 of 53"), std::string::npos) << err;

  for (const std::string& shortFile : {std::string(), Header().substr(0, 52)}) {
    lines = {"old"};
    EXPECT_NE(ParseMetastockMaster(shortFile, lines).find("shorter than its 53-byte header"),
              std::string::npos);
    EXPECT_TRUE(lines.empty());
  }
}

TEST(MetastockMaster, FileFoundInAnyCase) {
  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  WriteFile(folder / "Master", Header() + Record("Gold", "XAU"));
  std::vector<std::string> lines;
  EXPECT_EQ(ReadMetastockMaster((folder / "MASTER").string(), lines), "");
  EXPECT_EQ(lines, std::vector<std::string>{"Gold=XAU"});
}

TEST(MetastockMaster, MissingFileLeavesListAlone) {
  QTemporaryDir dir;
  const std::string file = (std::filesystem::path(dir.path().toStdString()) / "MASTER").string();
  std::vector<std::string> lines{"kept"};
  EXPECT_EQ(ReadMetastockMaster(file, lines),
            "Cannot read Metastock instruments list.\n\rFile " + file + " not found");
  EXPECT_EQ(lines, std::vector<std::string>{"kept"});
  // A folder of that name is no file either.
  std::filesystem::create_directory(file);
  EXPECT_NE(ReadMetastockMaster(file, lines).find("not found"), std::string::npos);
  EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST(MetastockMaster, TornFileNamedInMessage) {
  QTemporaryDir dir;
  const std::string file = (std::filesystem::path(dir.path().toStdString()) / "MASTER").string();
  WriteFile(file, Header() + Record("Gold", "XAU") + "\x01\x02");
  std::vector<std::string> lines;
  const std::string err = ReadMetastockMaster(file, lines);
  EXPECT_NE(err.find(file), std::string::npos) << err;
  EXPECT_EQ(lines, std::vector<std::string>{"Gold=XAU"});
}

}  // namespace
}  // namespace kes

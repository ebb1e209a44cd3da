// dBASE tables through shapelib: what a written table holds byte for byte, texts that do not
// fit refused whole, a single-byte table's code page at the boundary, and a failed write
// reported rather than lost.
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/dbase/dbf_table.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;

class DbfTableTest : public ::testing::Test {
 protected:
  std::string File(const char* name) const { return (fs::path(dir_.path().toStdString()) / name); }

  // A table with a 12-byte text and a number of width 7 with 2 decimals.
  std::unique_ptr<TDbfTable> Create(const std::string& file) {
    std::string error;
    auto table = TDbfTable::Create(file, {{"name", 'C', 12, 0}, {"value", 'N', 7, 2}}, error);
    EXPECT_TRUE(table) << error;
    return table;
  }

  QTemporaryDir dir_;
};

uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

TEST_F(DbfTableTest, AWrittenTableHoldsTheDBaseLayoutAndReadsBack) {
  const std::string file = File("t.dbf");
  {
    auto table = Create(file);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->SetText(0, 0, "Москва"), "");
    EXPECT_EQ(table->SetNumber(0, 1, -1.5), "");
    EXPECT_EQ(table->SetText(1, 0, "Paris"), "");
    EXPECT_EQ(table->SetNumber(1, 1, 1234.567), "") << "rounded to the field's decimals";
    EXPECT_EQ(table->Close(), "");
  }
  const std::string bytes = ReadAll(file);
  ASSERT_GE(bytes.size(), 97u + 2 * 20u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 3) << "dBASE III";
  EXPECT_EQ(Le16(bytes, 4), 2) << "record count";
  EXPECT_EQ(Le16(bytes, 8), 32 + 2 * 32 + 1) << "header length";
  EXPECT_EQ(Le16(bytes, 10), 1 + 12 + 7) << "record length";
  EXPECT_EQ(bytes.substr(32, 5), std::string("name\0", 5));
  EXPECT_EQ(bytes[32 + 11], 'C');
  EXPECT_EQ(static_cast<uint8_t>(bytes[32 + 16]), 12);
  EXPECT_EQ(bytes[64 + 11], 'N');
  EXPECT_EQ(static_cast<uint8_t>(bytes[64 + 17]), 2) << "decimals";
  // The records: the deletion flag, the text left-aligned, the number right-aligned.
  EXPECT_EQ(bytes.substr(97, 20), " Москва  -1.50");
  EXPECT_EQ(bytes.substr(117, 20), " Paris       1234.57");
  EXPECT_EQ(ReadAll(File("t.cpg")), "UTF-8");

  std::string error;
  auto table = TDbfTable::Open(file, error);
  ASSERT_TRUE(table) << error;
  EXPECT_TRUE(table->Utf8());
  EXPECT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->FieldIndex("NAME"), 0) << "any case";
  EXPECT_EQ(table->FieldIndex("nope"), -1);
  EXPECT_EQ(table->Text(0, 0), "Москва");
  EXPECT_EQ(table->Number(0, 1), -1.5);
  EXPECT_EQ(table->Text(1, 0), "Paris");
  EXPECT_DOUBLE_EQ(table->Number(1, 1), 1234.57);
  EXPECT_FALSE(table->Deleted(1));
  EXPECT_THROW(table->Text(2, 0), std::range_error);
  EXPECT_THROW(table->Text(0, 2), std::range_error);
}

TEST_F(DbfTableTest, ATextThatDoesNotFitWholeIsRefusedAndNothingIsWritten) {
  const std::string file = File("t.dbf");
  auto table = Create(file);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->SetText(0, 0, "old"), "");
  struct Case {
    const char* name;
    std::string text;
    bool fits;
  } const cases[] = {
      {"twelve ASCII bytes", "abcdefghijkl", true},
      {"thirteen ASCII bytes", "abcdefghijklm", false},
      {"six Cyrillic letters, twelve bytes", "Абвгде", true},
      {"seven Cyrillic letters", "Абвгдеж", false},
      {"a cut UTF-8 sequence", "ab\xD0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table->TextRefusal(0, c.text).empty(), c.fits);
    EXPECT_EQ(table->SetText(0, 0, "old"), "");
    EXPECT_EQ(table->SetText(0, 0, c.text).empty(), c.fits);
    EXPECT_EQ(table->Text(0, 0), c.fits ? c.text : "old");
  }
  EXPECT_NE(table->SetNumber(0, 1, 123456.0), "") << "seven characters hold no 123456.00";
  EXPECT_NE(table->SetNumber(0, 1, std::nan("")), "");
}

TEST_F(DbfTableTest, ASingleByteTableIsReadAndWrittenInItsCodePage) {
  // One C 8 field, one record "Киев" in Windows-1251, language driver 201 (Russian).
  std::string bytes(32, '\0');
  bytes[0] = 3;
  bytes[4] = 1;
  bytes[8] = 65;  // header length
  bytes[10] = 9;  // record length
  bytes[29] = static_cast<char>(201);
  std::string field(32, '\0');
  field.replace(0, 4, "name");
  field[11] = 'C';
  field[16] = 8;
  bytes += field + "\x0D";
  bytes += std::string(" \xCA\xE8\xE5\xE2    ", 9) + "\x1A";
  const std::string file = File("ru.dbf");
  WriteAll(file, bytes);

  std::string error;
  auto table = TDbfTable::Open(file, error);
  ASSERT_TRUE(table) << error;
  EXPECT_FALSE(table->Utf8());
  EXPECT_EQ(table->Text(0, 0), "Киев");
  EXPECT_NE(table->SetText(0, 0, "Zürich"), "") << "Windows-1251 has no ü";
  EXPECT_EQ(table->SetText(0, 0, "Тверь"), "");
  EXPECT_EQ(table->SetText(0, 0, "Ивантеев"), "") << "eight letters, eight bytes here";
  EXPECT_EQ(table->Close(), "");
  EXPECT_EQ(ReadAll(file).substr(66, 8), "\xC8\xE2\xE0\xED\xF2\xE5\xE5\xE2");
}

TEST_F(DbfTableTest, AFailedWriteIsReported) {
  const std::string file = File("t.dbf");
  auto table = Create(file);
  ASSERT_TRUE(table);
  std::string errors;
  {
    const TFileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Ok());
    for (int r = 0; r < 400 && errors.empty(); ++r) {
      errors = table->SetText(r, 0, "row");
      if (errors.empty()) errors = table->Flush();
    }
  }
  EXPECT_NE(errors, "") << "a table past the limit cannot be written whole";
}

}  // namespace
}  // namespace kes::test

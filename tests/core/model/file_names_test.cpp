#include "core/model/settings/file_names.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"

namespace kes {
namespace {

TEST(SafeFileName, KeepsOnlyNameCharacters) {
  struct Case {
    const char* name;
    const char* expected;
  } const cases[] = {
      {"IBM_1440.csv", "IBM_1440.csv"},
      {"EUR/USD", "EUR_USD"},
      {"../../x", ".._.._x"},
      {"C:\\Windows", "C__Windows"},
      {"a b*c?", "a_b_c_"},
      {"Газпром-2", "Газпром-2"},
      {"Bélier", "Bélier"},
      {"a\x01"
       "b",
       "a_b"},
      {"\xFF\xFE", "__"},  // malformed bytes
      {"...", "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeFileName(c.name), c.expected) << c.name;
  for (const char* bad : {"", ".", ".."}) EXPECT_THROW(SafeFileName(bad), ConvertError) << bad;
}

TEST(FileInFolder, StaysInTheFolder) {
  EXPECT_EQ(FileInFolder("/base/Fin/", "EUR/USD_60.csv"), "/base/Fin/EUR_USD_60.csv");
  EXPECT_EQ(FileInFolder("TPL", "my template.gep"), "TPL/my_template.gep");
  EXPECT_THROW(FileInFolder("/base/TPL/", ".."), ConvertError);
  // CleanFileName keeps ".." and a path from it is refused.
  EXPECT_EQ(CleanFileName(".."), "..");
  EXPECT_THROW(FileInFolder("/base/TPL/", CleanFileName("..")), ConvertError);
}

TEST(IsBareFileName, OnlyNamesOfAFileInTheFolder) {
  for (const char* good : {"kesper.ttf", "my symbols.ttf", ".hidden", "a..b", "Шрифт.ttf"}) {
    EXPECT_TRUE(IsBareFileName(good)) << good;
  }
  for (const char* bad :
       {"", ".", "..", "...", "../kesper.ttf", "/usr/share/fonts/x.ttf", "sub/kesper.ttf",
        "..\\kesper.ttf", "C:kesper.ttf", "tab\tname", "del\x7f"}) {
    EXPECT_FALSE(IsBareFileName(bad)) << bad;
  }
}

TEST(InstrumentFileName, CodeAndTimeFrameInTheQuoteFolder) {
  struct Case {
    const char* code;
    int32_t tf;
    const char* expected;
  } const cases[] = {
      {"IBM", 1440, "/q/Fin/IBM_1440.csv"},
      {"EUR/USD", 60, "/q/Fin/EUR_USD_60.csv"},
      {"../../etc/passwd", 5, "/q/Fin/.._.._etc_passwd_5.csv"},
      {"$EURUSD", 15, "/q/Fin/_EURUSD_15.csv"},
      {"", 0, "/q/Fin/_0.csv"},
  };
  for (const auto& c : cases) {
    const std::string name = InstrumentFileName("/q/Fin/", TInstrument{"name", c.code, c.tf});
    EXPECT_EQ(name, c.expected) << c.code;
    EXPECT_EQ(std::filesystem::path(name).parent_path(), "/q/Fin") << c.code;
  }
}

TEST(ValidFileName, ReplacesSixCharacters) {
  std::string empty;
  EXPECT_FALSE(ValidFileName(empty));
  std::string question = "a?b";
  EXPECT_FALSE(ValidFileName(question));
  EXPECT_EQ(question, "a_b");
  std::string all = "x\"*<>?|";
  EXPECT_FALSE(ValidFileName(all));
  EXPECT_EQ(all, "x______");
  std::string fine = "Bradley 2024";
  EXPECT_TRUE(ValidFileName(fine));
  EXPECT_EQ(fine, "Bradley 2024");
}

TEST(CleanFileName, RemovesFiveCharacters) {
  EXPECT_EQ(CleanFileName("a:b?c\\d/e\"f g"), "abcdef g");
}

}  // namespace
}  // namespace kes

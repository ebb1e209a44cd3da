#include "core/model/text/text_edit.h"

#include <string>

#include <gtest/gtest.h>

namespace kes {
namespace {

std::string Replaced(std::string text, const char* pattern, const char* replacement) {
  ReplaceAll(text, pattern, replacement);
  return text;
}

std::string Repeat(const char* s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ReplaceAll, OnePassForOneCharacterThirteenForLonger) {
  EXPECT_EQ(Replaced("aaa", "a", "b"), "baa");
  EXPECT_EQ(Replaced(Repeat("xx", 20), "xx", "y"), Repeat("y", 13) + Repeat("xx", 7));
  // The degree sign is one character in two bytes.
  EXPECT_EQ(Replaced("1°2°", "°", "d"), "1d2°");
  // A replacement holding its own pattern stops after 13 passes.
  EXPECT_EQ(Replaced("ab", "ab", "abab"), Repeat("ab", 14));
  EXPECT_EQ(Replaced("a-b-c", "-", ""), "ab-c");
  EXPECT_EQ(Replaced("abc", "", "x"), "abc");
  EXPECT_EQ(Replaced("abc", "zz", "x"), "abc");
}

TEST(RemoveChars, DefaultAndGivenSets) {
  EXPECT_EQ(RemoveChars("New York, N.Y. <a@b> +1:2", ""), "NewYorkNYab12");
  EXPECT_EQ(RemoveChars("x:y?z", ":?"), "xyz");
  EXPECT_EQ(RemoveChars("12°30'", "°'"), "1230");
  EXPECT_EQ(RemoveChars("Ñandú", "ú"), "Ñand");  // a character, not a byte of it
  EXPECT_EQ(RemoveChars(" \t ", ""), " \t ");    // blank texts stay as they are
  EXPECT_EQ(RemoveChars("a\xB0"
                        "b",
                        "\xB0"),
            "a\xB0"
            "b");  // a stray byte is no character
}

TEST(SmallTextRoutines, BlanksAndTrim) {
  EXPECT_EQ(RemoveSpaces(" a b  c "), "abc");
  EXPECT_EQ(SpacesToPlus("New York NY"), "New+York+NY");
  EXPECT_EQ(Trim("\t a b \r\n"), "a b");
  EXPECT_EQ(Trim(" \x01 "), "");
}

TEST(ReplaceWord, WholeWordsByCodeValue) {
  struct Case {
    const char* text;
    const char* word;
    const char* replacement;
    bool replaced;
    const char* expected;
  } const cases[] = {
      {"abc,d", "d", "e", true, "abc,e"},
      {"ad", "d", "e", false, "ad"},
      {"0d", "d", "e", true, "0e"},   // "0" is no word character
      {"1d", "d", "e", false, "1d"},  // "1" is
      {"d_", "d", "e", false, "d_"},  // so are _ [ \ ] ^ and the backquote
      {"d]", "d", "e", false, "d]"},
      {"d{", "d", "e", true, "e{"},  // 123 is beyond "z"
      {"жd", "d", "e", true, "жe"},  // characters above 127 are no word characters
      {"d x d", "d", "", true, " x d"},
      {"xd d", "d", "e", false, "xd d"},  // only the first occurrence is tried
      {"a,x", ",x", "", true, "a"},       // a word beginning with "," needs no boundary
      {"abc", "", "e", false, "abc"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(ReplaceWord(text, c.word, c.replacement), c.replaced) << c.text;
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(SplitStr, TrimmedParts) {
  struct Case {
    const char* text;
    char separator;
    TStrA parts;
  } const cases[] = {
      {"a, b,,c", ',', {"a", "b", "", "c"}},
      {"", ',', {}},
      {"   ", ',', {}},
      {"abc", ',', {"abc"}},
      {"a,", ',', {"a", ""}},
      {"  x ; y ", ';', {"x", "y"}},
      {"100 100", ' ', {"100", "100"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitStr(c.text, c.separator), c.parts) << c.text;
}

}  // namespace
}  // namespace kes

#include "core/model/text/markup.h"

#include <string>

#include <gtest/gtest.h>

#include "core/model/state/view_state.h"

namespace kes {
namespace {

class Markup : public ::testing::Test {
 protected:
  void TearDown() override { OutputMode = 0; }
};

TEST_F(Markup, WrappersFollowTheOutputMode) {
  struct TCase {
    uint8_t mode;
    const char* bold;
    const char* center;
  } cases[] = {
      {0, "Sun", "Sun"},
      {omHtml, "<b>Sun</b>", "<CENTER>Sun</CENTER>"},
      {omRtf, "\\b Sun\\b0 ", "\\qc Sun"},
      {7, "Sun", "Sun"},  // any other value is plain text
  };
  for (const auto& c : cases) {
    OutputMode = c.mode;
    EXPECT_EQ(BoldText("Sun"), c.bold) << int(c.mode);
    EXPECT_EQ(CenterText("Sun"), c.center) << int(c.mode);
  }
  OutputMode = omHtml;
  EXPECT_EQ(BoldText(""), "<b></b>");
}

TEST_F(Markup, HtmlRoutinesIgnoreTheMode) {
  OutputMode = omRtf;
  EXPECT_EQ(WrapInTag("x", "i"), "<i>x</i>");
  EXPECT_EQ(TableCell("12", ""), "<td >12</td>\r\n");
  EXPECT_EQ(TableCell("12", "width=40"), "<td width=40>12</td>\r\n");
  struct TCase {
    uint32_t color;
    const char* html;
  } colors[] = {
      {255, "#FF0000"},         // Windows red: the low byte
      {65280, "#00FF00"},       // green
      {0x00804020, "#204080"},  // blue 80, green 40, red 20
      {0xFF0000FF, "#FF0000"},  // the system-colour byte never shows
  };
  for (const auto& c : colors) {
    EXPECT_EQ(ColorText("Mars", c.color),
              std::string("<FONT COLOR= \"") + c.html + "\">Mars</FONT>");
  }
}

TEST_F(Markup, UserTextIsEscapedForEachMode) {
  struct TCase {
    const char* name;
    std::string text;
    const char* html;
    const char* rtf;
  } cases[] = {
      {"markup characters", "{a\\b} <i> & \"q\"", "{a\\b} &lt;i&gt; &amp; &quot;q&quot;",
       "\\{a\\\\b\\} <i> & \"q\""},
      {"degree sign", "12\xC2\xB0", "12\xC2\xB0", "12\\u176?"},
      {"Cyrillic", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
       "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
       "\\u1052?\\u1086?\\u1089?\\u1082?\\u1074?\\u1072?"},
      {"above 0x7FFF counts negative", "\xEF\xBC\x81", "\xEF\xBC\x81", "\\u-255?"},
      {"beyond the BMP as two units", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80",
       "\\u-10179?\\u-8704?"},
      {"a malformed byte", "a\xFF", "a\xFF", "a\\u-3?"},
      {"tab kept, line breaks and controls dropped",
       "a\tb\r\nc\x01"
       "d",
       "a\tb\r\nc\x01"
       "d",
       "a\\tab b"
       "cd"},
      {"a planted field stays text", "{\\field{\\*\\fldinst x}}", "{\\field{\\*\\fldinst x}}",
       "\\{\\\\field\\{\\\\*\\\\fldinst x\\}\\}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EscapeHtml(c.text), c.html);
    EXPECT_EQ(EscapeRtf(c.text), c.rtf);
    OutputMode = omHtml;
    EXPECT_EQ(EscapeText(c.text), c.html);
    OutputMode = omRtf;
    EXPECT_EQ(EscapeText(c.text), c.rtf);
    OutputMode = 0;
    EXPECT_EQ(EscapeText(c.text), c.text);
  }
}

TEST_F(Markup, AsciiPassWritesOnlyTheCharactersBeyondAscii) {
  // Control words, escapes and groups stay; the degree sign and Cyrillic become \uN?.
  EXPECT_EQ(RtfAsciiPass("{\\b 12\xC2\xB0\\{\xD0\x9F\\}\\par}"),
            "{\\b 12\\u176?\\{\\u1055?\\}\\par}");
  EXPECT_EQ(RtfAsciiPass("\xF0\x9F\x98\x80"), "\\u-10179?\\u-8704?");
  // Idempotent: its output is ASCII.
  const std::string once = RtfAsciiPass("\xD0\x9C\xD0\xBE\\u1055?");
  EXPECT_EQ(RtfAsciiPass(once), once);
}

TEST_F(Markup, EscapedTextNestsInTheWrappers) {
  OutputMode = omRtf;
  EXPECT_EQ(CenterText(BoldText(EscapeText("{Ann}"))), "\\qc \\b \\{Ann\\}\\b0 ");
  OutputMode = omHtml;
  EXPECT_EQ(CenterText(BoldText(EscapeText("<Ann>"))), "<CENTER><b>&lt;Ann&gt;</b></CENTER>");
}

}  // namespace
}  // namespace kes

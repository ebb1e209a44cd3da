// TRCKParcer: the tokenizer of the formula language. It reads a text of Unicode code points
// one token at a time; blanks (characters 1 to 32) and comments in braces, which nest, stand
// between tokens.
//
// Tokens: one of ( ) * + - / ; < = > (a symbol); a name (a letter or "_", then letters,
// digits, "_" and "."); a string of quoted parts ('It''s') and character codes (#65) without
// blanks between them, wide when a character does not fit a byte; "$" and hexadecimal digits
// (an integer); a number (an integer of digits alone, else a float, with "." or "," before the
// fraction, which only "." converts); the end of the text; any other character on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kes {

enum TTokenCode : uint8_t {
  tcEnd = 0,
  tcSymbol = 1,
  tcName = 3,
  tcString = 4,
  tcInteger = 5,
  tcFloat = 6,
  tcWideString = 7,
  tcOther = 8,  // a character outside the table; TokenChar() is the character
};

class TRCKParcer {
 public:
  // Keeps its own copy of text and reads the first token.
  void SetText(std::u32string text);

  // Reads the next token and returns its code. ERCKParserError for a string or comment that
  // does not end, or a "}" outside any comment.
  TTokenCode NextToken();
  TTokenCode Token() const { return code_; }

  // An 8-bit string token: its decoded characters as Latin-1 bytes. Any other token: its
  // source text from the token start to the read position (a name, a number).
  const std::string& TokenString() const { return text8_; }
  // The token's text as a 32-bit integer; EIntegerConvertError when it is none.
  int32_t TokenInt() const;
  // The token's text as a double; EFloatConvertError when it is none ("1,5").
  double TokenFloat() const;
  // A wide string token: its characters.
  const std::u32string& TokenWideString() const { return wide_; }
  // The first character of the token; for a symbol or another character, the character.
  char32_t TokenChar() const { return start_ < text_.size() ? text_[start_] : U'\0'; }

  [[noreturn]] void ParserError(const std::string& message) const;

 private:
  void SkipBlanks();
  void ReadString();

  std::u32string text_;
  size_t pos_ = 0;    // read position
  size_t start_ = 0;  // start of the current token
  TTokenCode code_ = tcEnd;
  std::string text8_;
  std::u32string wide_;
};

}  // namespace kes

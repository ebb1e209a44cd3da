#include "core/formula/tokenizer.h"

#include "core/formula/formula_errors.h"
#include "core/formula/number_syntax.h"
#include "core/model/text/utf8.h"

namespace kes {
namespace {

constexpr char32_t kLastCode = 0x10FFFF;

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

bool IsLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_';
}

bool IsHexDigit(char32_t c) {
  return IsDigit(c) || (c >= U'A' && c <= U'F') || (c >= U'a' && c <= U'f');
}

bool IsSymbol(char32_t c) {
  switch (c) {
    case U'(':
    case U')':
    case U'*':
    case U'+':
    case U'-':
    case U'/':
    case U';':
    case U'<':
    case U'=':
    case U'>':
      return true;
    default:
      return false;
  }
}

}  // namespace

void TRCKParcer::SetText(std::u32string text) {
  text_ = std::move(text);
  pos_ = start_ = 0;
  NextToken();
}

void TRCKParcer::ParserError(const std::string& message) const {
  throw ERCKParserError(message);
}

void TRCKParcer::SkipBlanks() {
  int depth = 0;
  for (;;) {
    if (pos_ >= text_.size()) {
      if (depth != 0) ParserError("Error in comment line !");
      return;
    }
    const char32_t c = text_[pos_];
    if (c == U'{') {
      ++depth;
    } else if (c == U'}') {
      if (--depth < 0) ParserError("UnExpected comment end !");
    } else if (c > 32 || c == 0) {
      if (depth == 0) return;
    }
    ++pos_;
  }
}

void TRCKParcer::ReadString() {
  wide_.clear();
  bool wide = false;
  for (;;) {
    if (pos_ < text_.size() && text_[pos_] == U'\'') {
      ++pos_;
      for (;;) {
        if (pos_ >= text_.size() || text_[pos_] == U'\r' || text_[pos_] == U'\n') {
          ParserError("Invalid string !");
        }
        const char32_t c = text_[pos_++];
        if (c == U'\'') {
          if (pos_ < text_.size() && text_[pos_] == U'\'') {
            ++pos_;
          } else {
            break;
          }
        }
        wide |= c > 255;
        wide_.push_back(c);
      }
    } else if (pos_ < text_.size() && text_[pos_] == U'#') {
      ++pos_;
      char32_t code = 0;
      while (pos_ < text_.size() && IsDigit(text_[pos_])) {
        code = code * 10 + (text_[pos_++] - U'0');
        // A code beyond Unicode is no character.
        if (code > kLastCode) ParserError("Invalid string !");
      }
      wide |= code > 255;
      wide_.push_back(code);
    } else {
      break;
    }
  }
  if (wide) {
    code_ = tcWideString;
    text8_.clear();
    return;
  }
  code_ = tcString;
  text8_.assign(wide_.size(), '\0');
  for (size_t i = 0; i < wide_.size(); ++i) text8_[i] = static_cast<char>(wide_[i]);
}

TTokenCode TRCKParcer::NextToken() {
  SkipBlanks();
  start_ = pos_;
  if (pos_ >= text_.size()) {
    text8_.clear();
    return code_ = tcEnd;
  }
  const char32_t c = text_[pos_];
  const auto digits = [this] {
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
  };
  const auto exponent = [this, &digits] {
    if (pos_ < text_.size() && (text_[pos_] == U'e' || text_[pos_] == U'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == U'+' || text_[pos_] == U'-')) ++pos_;
      digits();
      return true;
    }
    return false;
  };
  if (IsSymbol(c)) {
    ++pos_;
    code_ = tcSymbol;
  } else if (IsLetter(c)) {
    ++pos_;
    while (pos_ < text_.size() &&
           (IsLetter(text_[pos_]) || IsDigit(text_[pos_]) || text_[pos_] == U'.')) {
      ++pos_;
    }
    code_ = tcName;
  } else if (c == U'\'' || c == U'#') {
    ReadString();
    return code_;
  } else if (c == U'$') {
    ++pos_;
    while (pos_ < text_.size() && IsHexDigit(text_[pos_])) ++pos_;
    code_ = tcInteger;
  } else if (IsDigit(c)) {
    digits();
    bool fraction = false;
    if (pos_ < text_.size() && (text_[pos_] == U'.' || text_[pos_] == U',')) {
      ++pos_;
      digits();
      fraction = true;
    }
    code_ = exponent() || fraction ? tcFloat : tcInteger;
  } else if (c == U'.' || c == U',') {
    ++pos_;
    digits();
    exponent();
    code_ = tcFloat;
  } else {
    ++pos_;
    code_ = tcOther;
  }
  text8_.clear();
  for (size_t i = start_; i < pos_; ++i) AppendUtf8(text8_, text_[i]);
  return code_;
}

int32_t TRCKParcer::TokenInt() const {
  const auto value = ParseIntegerText(text8_);
  if (!value) throw EIntegerConvertError("'" + text8_ + "' is not a valid integer value");
  return *value;
}

double TRCKParcer::TokenFloat() const {
  const auto value = ParseFloatText(text8_);
  if (!value) throw EFloatConvertError("'" + text8_ + "' is not a valid floating point value");
  return *value;
}

}  // namespace kes

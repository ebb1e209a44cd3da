#include "core/model/text/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/model/base/errors.h"
#include "core/model/text/language.h"
#include "core/model/text/utf8.h"

namespace kes {
namespace {

// One code page both ways: the character of every byte, and the bytes of every character
// (sorted by character for the search).
struct TCodePageTable {
  std::array<char32_t, 256> Chars{};
  std::vector<std::pair<char32_t, uint8_t>> Bytes;
};

// The character of one byte through glibc's converter; U+FFFD when the code page leaves the
// byte undefined or the converter is missing.
char32_t DecodeByte(iconv_t cd, uint8_t byte) {
  char in[1] = {static_cast<char>(byte)};
  char32_t out[2] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t inLeft = 1, outLeft = sizeof(out);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
      outLeft != sizeof(out) - sizeof(char32_t)) {
    return kReplacementChar;
  }
  return out[0];
}

TCodePageTable MakeTable(const char* name) {
  TCodePageTable t;
  for (int b = 0; b < 128; ++b) t.Chars[b] = static_cast<char32_t>(b);
  for (int b = 128; b < 256; ++b) t.Chars[b] = kReplacementChar;
  const iconv_t cd = iconv_open("UTF-32LE", name);
  if (cd != reinterpret_cast<iconv_t>(-1)) {
    for (int b = 128; b < 256; ++b) t.Chars[b] = DecodeByte(cd, static_cast<uint8_t>(b));
    iconv_close(cd);
  }
  for (int b = 0; b < 256; ++b) {
    if (t.Chars[b] != kReplacementChar) t.Bytes.emplace_back(t.Chars[b], static_cast<uint8_t>(b));
  }
  std::sort(t.Bytes.begin(), t.Bytes.end());
  return t;
}

const TCodePageTable& Table(uint16_t cp) {
  static const TCodePageTable cp1251 = MakeTable("CP1251");
  static const TCodePageTable cp1252 = MakeTable("CP1252");
  if (cp == 1251) return cp1251;
  if (cp == 1252) return cp1252;
  throw RangeError("Code page " + std::to_string(cp) + " is not 1251 or 1252");
}

}  // namespace

uint16_t InterfaceCodePage() {
  return LanguageCodePages[Lng];
}

std::string CodePageToUtf8(std::span<const uint8_t> bytes, uint16_t cp) {
  const TCodePageTable& t = Table(cp);
  std::string text;
  for (const uint8_t b : bytes) AppendUtf8(text, t.Chars[b]);
  return text;
}

std::string Utf8ToCodePage(std::string_view text, uint16_t cp, size_t maxBytes) {
  const TCodePageTable& t = Table(cp);
  std::string out;
  size_t pos = 0;
  while (pos < text.size() && out.size() < maxBytes) {
    const char32_t c = NextCodePoint(text, pos);
    const auto it = std::lower_bound(t.Bytes.begin(), t.Bytes.end(), std::pair{c, uint8_t{0}});
    const bool found = c != kReplacementChar && it != t.Bytes.end() && it->first == c;
    out += found ? static_cast<char>(it->second) : '?';
  }
  return out;
}

}  // namespace kes

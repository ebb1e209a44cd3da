#include "core/model/stored/astro_chart_static.h"

#include <algorithm>
#include <cstring>

#include "core/model/base/errors.h"
#include "core/model/text/code_page.h"
#include "core/model/text/utf8.h"

namespace kes {

TAstroChartStaticA WorkList;
bool WorkListLoaded = false;

TAstroChartStatic NewStaticChart() {
  TAstroChartStatic rec;
  std::memset(&rec, 0, sizeof rec);
  return rec;
}

std::span<const std::byte, kStaticChartBytes> StaticChartBytes(const TAstroChartStatic& rec) {
  return std::span<const std::byte, kStaticChartBytes>(reinterpret_cast<const std::byte*>(&rec),
                                                       kStaticChartBytes);
}

TAstroChartStatic StaticChartFromBytes(std::span<const std::byte> bytes) {
  if (bytes.size() != kStaticChartBytes) {
    throw RangeError("StaticChartFromBytes: " + std::to_string(bytes.size()) +
                     " bytes, a stored chart has " + std::to_string(kStaticChartBytes));
  }
  TAstroChartStatic rec;
  std::memcpy(&rec, bytes.data(), kStaticChartBytes);
  return rec;
}

std::string StaticText(const TStaticString& s) {
  const std::string_view bytes(reinterpret_cast<const char*>(s + 1), s[0]);
  if (IsValidUtf8(bytes)) return std::string(bytes);
  // Written by a version that stored the code page of its interface language.
  return CodePageToUtf8(std::span<const uint8_t>(s + 1, s[0]), InterfaceCodePage());
}

void SetStaticText(TStaticString& s, std::string_view text) {
  // Whole characters only: a character that would cross the 255th byte is left out.
  std::string bytes;
  for (size_t at = 0; at < text.size();) {
    std::string one;
    AppendUtf8(one, NextCodePoint(text, at));
    if (bytes.size() + one.size() > kStaticStringBytes) break;
    bytes += one;
  }
  std::fill(s, s + kStaticStringBytes + 1, uint8_t{0});
  s[0] = static_cast<uint8_t>(bytes.size());
  std::memcpy(s + 1, bytes.data(), bytes.size());
}

}  // namespace kes

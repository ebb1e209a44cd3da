#include "core/store/rtf_color_file.h"

#include <QFile>

#include "core/model/settings/printer_prefs.h"
#include "core/model/text/problem_list.h"
#include "core/model/text/text_edit.h"

namespace kes {

constinit const std::array<TRTFColor, kRTFColorCount> BuiltInRTFColors = {{
    {0x00, 0x00, 0x00},  // 1 text
    {0x00, 0x00, 0x80},  // 2 navy
    {0xA0, 0xA0, 0xA0},  // 3 table borders
    {0x00, 0x70, 0x00},  // 4 positive speed and dignity sum
    {0x80, 0x80, 0x00},  // 5 olive
    {0x1F, 0x3F, 0x7F},  // 6 headings, names, calendar heading shading
    {0x00, 0x00, 0xC0},  // 7 northern declination
    {0x00, 0x80, 0x80},  // 8 teal
    {0xC8, 0xD8, 0xF0},  // 9 chart-summary heading shading
    {0xC0, 0x00, 0x00},  // 10 southern declination, sum <= 0, weekends
    {0x80, 0x00, 0x00},  // 11 maroon
    {0x80, 0x80, 0x80},  // 12 grey
    {0xFF, 0xFF, 0xFF},  // 13 calendar heading text
    {0xC0, 0xC0, 0xC0},  // 14 silver
    {0x90, 0x00, 0x90},  // 15 negative speed
    {0xFF, 0x80, 0x00},  // 16 orange
    {0x00, 0x80, 0x00},  // 17 green
    {0x00, 0x00, 0xFF},  // 18 blue
    {0xFF, 0x00, 0x00},  // 19 red
    {0xF2, 0xF2, 0xF2},  // 20 every second calendar row
}};

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The six digits RRGGBB at the start of digits; false when they are not all there.
bool ReadHexColor(std::string_view digits, TRTFColor& color) {
  if (digits.size() < 6) return false;
  uint8_t parts[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    parts[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  color = {parts[0], parts[1], parts[2]};
  return true;
}

TRTFColor BuiltInColor(size_t index) {
  return index < BuiltInRTFColors.size() ? BuiltInRTFColors[index] : TRTFColor{};
}

}  // namespace

TRTFColors ParseRTFColors(std::string_view text, std::string& problems) {
  TRTFColors colors;
  TProblemList bad;
  int lineNo = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNo;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    // The digits follow the first blank; a line without one is all digits.
    const size_t blank = line.find(' ');
    const std::string_view digits = blank == std::string_view::npos ? line : line.substr(blank + 1);
    TRTFColor color;
    if (!ReadHexColor(digits, color)) {
      color = BuiltInColor(colors.size());
      bad.Add("line " + std::to_string(lineNo) + " (colour " + std::to_string(colors.size() + 1) +
              ") is not a name and RRGGBB: \"" + QuoteCut(line) + "\"");
    }
    colors.push_back(color);
  }
  if (!bad.Empty()) problems += bad.Text() + "\r\n";
  if (colors.size() < BuiltInRTFColors.size()) {
    problems += "it holds " + std::to_string(colors.size()) + " colours; colours " +
                std::to_string(colors.size() + 1) + " to " + std::to_string(kRTFColorCount) +
                " are the built-in ones\r\n";
    colors.insert(colors.end(), BuiltInRTFColors.begin() + static_cast<long>(colors.size()),
                  BuiltInRTFColors.end());
  }
  return colors;
}

std::string RTFColorTableText(const TRTFColors& colors) {
  std::string out = "{{\\colortbl; ";
  for (const TRTFColor& c : colors) {
    out += "\\red" + std::to_string(c.Red) + "\\green" + std::to_string(c.Green) + "\\blue" +
           std::to_string(c.Blue) + "; ";
  }
  out += "}";
  return out;
}

std::string LoadRTFColors(const std::string& fileName) {
  const TRTFColors builtIn(BuiltInRTFColors.begin(), BuiltInRTFColors.end());
  const auto fallBack = [&](const std::string& why) {
    RTFColorTable = RTFColorTableText(builtIn);
    return "Report colours: the file " + fileName + " " + why +
           "; the built-in colours are used.\r\n";
  };
  QFile file(QString::fromStdString(fileName));
  if (!file.exists()) return fallBack("was not found");
  if (!file.open(QIODevice::ReadOnly)) {
    return fallBack("cannot be read (" + file.errorString().toStdString() + ")");
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    return fallBack("cannot be read (" + file.errorString().toStdString() + ")");
  }
  std::string problems;
  RTFColorTable = RTFColorTableText(ParseRTFColors(bytes.toStdString(), problems));
  if (problems.empty()) return {};
  return "Report colours: the file " + fileName +
         " is damaged; the built-in colours stand in for:\r\n" + problems;
}

}  // namespace kes

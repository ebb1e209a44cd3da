#include "core/model/text/markup.h"

#include <cstdio>

#include "core/model/text/utf8.h"

namespace kes {

uint8_t OutputMode = 0;

namespace {

void AppendRtfUnit(std::string& out, char32_t unit) {
  // RTF counts \u in signed 16-bit values: units from 0x8000 up are written negative.
  const int n = unit < 0x8000 ? static_cast<int>(unit) : static_cast<int>(unit) - 0x10000;
  out += "\\u" + std::to_string(n) + "?";
}

// A code point beyond ASCII as one or two UTF-16 units.
void AppendRtfUnicode(std::string& out, char32_t c) {
  if (c < 0x10000) {
    AppendRtfUnit(out, c);
  } else {
    const char32_t v = c - 0x10000;
    AppendRtfUnit(out, 0xD800 + (v >> 10));
    AppendRtfUnit(out, 0xDC00 + (v & 0x3FF));
  }
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string EscapeRtf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = NextCodePoint(text, pos);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c < 0x20) {
      continue;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      AppendRtfUnicode(out, c);
    }
  }
  return out;
}

std::string RtfAsciiPass(std::string_view rtf) {
  std::string out;
  out.reserve(rtf.size());
  for (size_t pos = 0; pos < rtf.size();) {
    if (static_cast<unsigned char>(rtf[pos]) < 0x80) {
      out += rtf[pos++];
    } else {
      AppendRtfUnicode(out, NextCodePoint(rtf, pos));
    }
  }
  return out;
}

std::string EscapeText(std::string_view text) {
  switch (OutputMode) {
    case omHtml:
      return EscapeHtml(text);
    case omRtf:
      return EscapeRtf(text);
    default:
      return std::string(text);
  }
}

std::string WrapInTag(std::string_view text, std::string_view tag) {
  std::string out;
  out.reserve(text.size() + 2 * tag.size() + 5);
  out.append("<").append(tag).append(">").append(text).append("</").append(tag).append(">");
  return out;
}

std::string BoldText(std::string_view text) {
  switch (OutputMode) {
    case omHtml:
      return WrapInTag(text, "b");
    // The blanks end the control words, so the next word is never glued to them.
    case omRtf:
      return "\\b " + std::string(text) + "\\b0 ";
    default:
      return std::string(text);
  }
}

std::string CenterText(std::string_view text) {
  switch (OutputMode) {
    case omHtml:
      return "<CENTER>" + std::string(text) + "</CENTER>";
    case omRtf:
      return "\\qc " + std::string(text);
    default:
      return std::string(text);
  }
}

std::string TableCell(std::string_view text, std::string_view attributes) {
  return "<td " + std::string(attributes) + ">" + std::string(text) + "</td>\r\n";
}

std::string ColorText(std::string_view text, uint32_t color) {
  const unsigned red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
  char hex[8];
  std::snprintf(hex, sizeof hex, "%06X", red << 16 | green << 8 | blue);
  return "<FONT COLOR= \"#" + std::string(hex) + "\">" + std::string(text) + "</FONT>";
}

}  // namespace kes

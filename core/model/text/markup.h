// Markup of the small text routines of the reports: HTML, RTF or plain text, chosen by the
// program-wide OutputMode.
//
// The wrappers take markup: they nest (CenterText(BoldText(heading))) and leave their
// argument as it is. Text that comes from the user (chart names, places, notes) goes through
// EscapeText first, so that a "{" or "<" in a name cannot change the document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kes {

enum TOutputMode : uint8_t {
  omPlain = 0,  // and every value other than 1 and 2
  omHtml = 1,
  omRtf = 2,
};

// Markup written by the small text routines: 1 HTML, 2 RTF, anything else plain text.
extern uint8_t OutputMode;

// Plain text as HTML: & < > and the double quote become entities.
std::string EscapeHtml(std::string_view text);
// Plain UTF-8 text as RTF: \ { } get a backslash; a tab becomes "\tab "; carriage returns,
// line feeds and the other control characters are dropped (the texts are single lines);
// every character beyond ASCII becomes \uN? with N the signed 16-bit value of its UTF-16
// unit (two units above U+FFFF), since RTF readers decode bytes in the document's code
// page. The result is ASCII, and no text can open or close a group or start a control word.
std::string EscapeRtf(std::string_view text);
// The last pass over a finished RTF text: every character beyond ASCII becomes \uN? as in
// EscapeRtf, everything else stays. Safe on markup, whose control words are ASCII; it also
// removes the mismatch between a Russian head's code page and the fonts' character sets.
std::string RtfAsciiPass(std::string_view rtf);
// EscapeHtml or EscapeRtf by OutputMode; plain text is returned unchanged.
std::string EscapeText(std::string_view text);

// "<tag>text</tag>", whatever the mode.
std::string WrapInTag(std::string_view text, std::string_view tag);
// HTML "<b>text</b>", RTF "\b text\b0 ", plain text unchanged.
std::string BoldText(std::string_view text);
// HTML "<CENTER>text</CENTER>", RTF "\qc text" (the paragraph stays centred until the caller
// changes its alignment), plain text unchanged.
std::string CenterText(std::string_view text);
// "<td attributes>text</td>" and CR LF, whatever the mode; attributes go in as they are.
std::string TableCell(std::string_view text, std::string_view attributes);
// "<FONT COLOR= "#RRGGBB">text</FONT>" from a Windows colour value (red in the low byte); the
// high byte (system-colour flag) is dropped.
std::string ColorText(std::string_view text, uint32_t color);

}  // namespace kes

/*
 * Reads the subset of RTF that the report writers produce into a QTextDocument as paragraphs,
 * tables and pictures. TRtfReader walks the text byte by byte with a stack of group states: each
 * '{' pushes a copy of the current state and each '}' drops it. A character goes to the body, the
 * font table, the colour table or a picture's hex, by its group's destination. Body text gathers
 * into runs of one format within a paragraph, and paragraphs marked \intbl gather into cells and
 * rows. A table's rows wait until a paragraph outside it, a \page or the end writes them as one
 * QTextTable. ReadRTF reads everything at once, while TRtfSteps keeps the text and reads it a
 * table at a time.
 */
#include "present/reports/rtf_reader.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "present/reports/report_pictures.h"

namespace kes {
namespace rtf_detail {

// A '{' that finds this many groups open besides the root stops all reading, so the stack holds at
// most 257 states.
constexpr int kMaxDepth = 256;
constexpr int kDefaultHalfPoints = 24;  // 12 points
// Longer control words are still read to their last letter, but only their first 32 letters are
// matched.
constexpr int kMaxWordLength = 32;
// Further digits are read but ignored, so a parameter stays below 10^9 and fits an int, with or
// without its sign.
constexpr int kMaxParamDigits = 9;
constexpr double kTwipsPerPixel = 15;  // at 96 dpi
// The largest side of a picture, twips: 22 inches, Word's own limit, more than any page
// shows. Larger pictures are scaled down to it, keeping their proportions.
constexpr double kMaxPictureTwips = 31680;
// Tables: cells per row (Word's limit) and cells of all the document's tables together, so
// that a few kilobytes of "\row" cannot make millions of cells. The largest report table
// has a few thousand.
constexpr size_t kMaxTableColumns = 63;
// The limit is also lowered by the text's length in EndRow, so short texts get proportionally
// fewer cells.
constexpr size_t kMaxTableCells = 100000;

// Destinations whose groups are skipped whole.
constexpr std::array<std::string_view, 16> kSkippedDestinations = {
    "info",    "stylesheet", "header",    "headerl",   "headerr", "headerf",
    "footer",  "footerl",    "footerr",   "footerf",   "object",  "pntext",
    "fldinst", "listtable",  "themedata", "nonshppict"};

// skip drops every character and word until the group closes, and picture collects hex digits.
enum class TDest : uint8_t { body, skip, fontTable, colorTable, picture };

// The character formatting in force. It is compared whole in CharFormat's cache, so a new field
// must also be read there.
struct TCharState {
  bool bold = false;
  bool italic = false;
  int halfPoints = kDefaultHalfPoints;
  int color = 0;  // 0: the reader's default colour
  // -1: no \f and no \deff seen, so no font family is set.
  int font = -1;

  bool operator==(const TCharState&) const = default;
};

// Copied whole onto the stack at '{': a group starts with its parent's formatting and destination,
// and everything it changes is undone at its '}'.
struct TGroupState {
  TCharState chr;
  Qt::Alignment align = Qt::AlignLeft;
  bool inTable = false;
  TDest dest = TDest::body;
  int uc = 1;  // characters that stand in after \uN
};

struct TRun {
  QString text;
  QTextCharFormat format;  // a QTextImageFormat for a picture
};

// Paragraphs are built here first, and go into the document only when they end, because table
// cells must be collected before their table is inserted.
struct TParagraph {
  std::vector<TRun> runs;
  Qt::Alignment align = Qt::AlignLeft;
  QTextCharFormat endFormat;  // sets the height of an empty paragraph
};

struct TCellDef {
  int right = 0;  // twips from the row's left edge
  int shade = 0;  // colour index; 0 none
};

// defs come from \cellx (right edges and shades), and cells come from \cell. The two counts may
// differ, and the table takes the larger.
struct TRow {
  std::vector<TCellDef> defs;
  std::vector<std::vector<TParagraph>> cells;
  Qt::Alignment align = Qt::AlignLeft;
};

// width and height are \picw and \pich. The goal sizes, when they are greater than 0, take
// precedence in EndPicture.
struct TPicture {
  QByteArray hex;
  int width = 0;  // pixels
  int height = 0;
  int goalWidth = 0;  // twips
  int goalHeight = 0;
};

// One reading of one text into one document. The state lasts across calls to ReadOn, so a reading
// that stopped after a table goes on exactly where it was.
class TRtfReader {
 public:
  // The text must outlive the reader.
  TRtfReader(std::string_view rtf, QTextDocument& document)
      : document_(document), cursor_(&document), text_(rtf) {
    // The root state, which no '}' may remove (CloseGroup).
    stack_.push_back({});
  }

  // Reads on until `tables` more tables are in the document, or to the end of the text;
  // true at the end. One edit block for what it reads: outside one, every insertion lays out
  // and records again what is there, so reading took time in the square of the text runs.
  bool ReadOn(size_t tables) {
    // Once at the end, further calls read nothing and return at once.
    if (atEnd_) return true;
    cursor_.beginEditBlock();
    // Saturates: ReadOn(SIZE_MAX) would otherwise wrap the sum and stop before reading anything.
    const size_t goal = tables > SIZE_MAX - tablesRead_ ? SIZE_MAX : tablesRead_ + tables;
    while (pos_ < text_.size() && !stopped_ && tablesRead_ < goal) Step();
    // The pending paragraph, row and table are finished only at the real end. A stop after a table
    // leaves them for the next call.
    if (pos_ >= text_.size() || stopped_) {
      if (stack_.size() > 1) {
        Problem("groups not closed at the end: " + std::to_string(stack_.size() - 1));
      }
      Finish();
      atEnd_ = true;
    }
    cursor_.endEditBlock();
    return atEnd_;
  }

  bool AtEnd() const { return atEnd_; }
  const std::string& Problems() const { return problems_; }

 private:
  TGroupState& State() { return stack_.back(); }

  // Each distinct message is kept once, so a fault repeated throughout the text makes a single
  // line.
  void Problem(const std::string& what) {
    const std::string line = "ReadRTF: " + what + "\r\n";
    if (problems_.find(line) == std::string::npos) problems_ += line;
  }

  // Handles one byte, or a control word with its parameter. A bare CR or LF is only formatting,
  // while "\" followed by a line break counts as \par (Symbol).
  void Step() {
    const char c = text_[pos_++];
    switch (c) {
      case '{':
        skip_ = 0;
        // Depth counts the root state too. Past the limit, stopped_ ends the loop in ReadOn, which
        // then finishes what was read.
        if (stack_.size() > kMaxDepth) {
          Problem("groups are nested deeper than " + std::to_string(kMaxDepth) +
                  "; the rest is not read");
          stopped_ = true;
          return;
        }
        stack_.push_back(stack_.back());
        return;
      case '}':
        skip_ = 0;
        CloseGroup();
        return;
      case '\\':
        Control();
        return;
      case '\r':
      case '\n':
        return;
      default:
        // Bytes from 0x80 up are in the code page of \ansicpg. Control characters other than tab
        // are dropped.
        if (static_cast<unsigned char>(c) >= 0x80) {
          Char(Decode(c));
        } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
          Char(QString(QChar::fromLatin1(c)));
        }
    }
  }

  // For a single-byte code page each byte gives one character. Without a usable decoder the byte
  // is taken as Latin-1.
  QString Decode(char byte) {
    if (!decoder_.isValid()) return QString(QChar::fromLatin1(byte));
    return decoder_.decode(QByteArrayView(&byte, 1));
  }

  // A stray '}' is reported and ignored, so the root state stays in place.
  void CloseGroup() {
    if (stack_.size() < 2) {
      Problem("a \"}\" closes no group");
      return;
    }
    const TDest dest = State().dest;
    stack_.pop_back();
    // Only closing the group that opened \pict ends the picture. Inner groups inherit the picture
    // destination and close without ending it.
    if (dest == TDest::picture && State().dest != TDest::picture) EndPicture();
  }

  // A backslash followed by a letter starts a control word and its optional signed number.
  // Anything else after it is a control symbol of one character.
  void Control() {
    if (pos_ >= text_.size()) return;
    const char c = text_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      Symbol(c);
      return;
    }
    const size_t start = pos_;
    while (pos_ < text_.size() && IsLetter(text_[pos_])) ++pos_;
    // The word stays a view into the text, since the caller owns that text for the reader's whole
    // life.
    const std::string_view word =
        text_.substr(start, std::min<size_t>(pos_ - start, kMaxWordLength));
    bool hasParam = false;
    long long param = 0;
    bool negative = false;
    // A '-' counts as a sign only before a digit: "\fs-" has no parameter, and the '-' is then
    // read as text.
    if (pos_ + 1 < text_.size() && text_[pos_] == '-' && IsDigit(text_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    int digits = 0;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) {
      hasParam = true;
      if (digits++ < kMaxParamDigits) param = param * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    // One space after a word only ends it and is not shown, but a second space is text.
    if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    skip_ = 0;
    Word(word, hasParam, static_cast<int>(negative ? -param : param));
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void Symbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}':
        skip_ = 0;
        Char(QString(QChar::fromLatin1(c)));
        return;
      case '\'':
        Hex();
        return;
      case '~':
        skip_ = 0;
        Char(QString(QChar(0x00A0)));
        return;
      case '_':
        skip_ = 0;
        Char(QString(QChar(0x2011)));
        return;
      // \* marks an optional destination, and the reader skips such groups whole, even a known
      // destination word that follows in the same group.
      case '*':
        skip_ = 0;
        State().dest = TDest::skip;
        return;
      case '\r':
      case '\n':
        skip_ = 0;
        Word("par", false, 0);
        return;
      default:
        skip_ = 0;  // \- and the others show nothing
    }
  }

  // Reads \'hh: two hex digits give one byte of the code page. For example, \'e9 is 0xE9, decoded
  // as Decode decodes a raw byte.
  void Hex() {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
      const char h = pos_ < text_.size() ? text_[pos_] : '\0';
      const int d = IsDigit(h)             ? h - '0'
                    : h >= 'a' && h <= 'f' ? h - 'a' + 10
                    : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                           : -1;
      // The first bad character is left in the text and read as ordinary text. A first digit that
      // was already read is lost.
      if (d < 0) {
        Problem("\\' without two hexadecimal digits");
        return;
      }
      value = value * 16 + d;
      ++pos_;
    }
    Char(Decode(static_cast<char>(value)));
  }

  // One character of text, or one that stands in after \uN.
  void Char(const QString& s) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    TGroupState& st = State();
    switch (st.dest) {
      case TDest::body:
        AppendText(s);
        return;
      case TDest::fontTable:
        // ';' ends a font entry, which is stored under the number of its \f word, while the tags
        // of the entry go to Word.
        if (s == ";") {
          if (fontNo_ >= 0) fonts_[fontNo_] = FontName(fontName_);
          // Cached formats hold font families, so a changed font table must not reuse them.
          lastFormat_.reset();
          fontName_.clear();
        } else {
          fontName_ += s;
        }
        return;
      case TDest::colorTable:
        if (s == ";") {
          // An entry with no \red, \green or \blue, as the usual leading ";" of a table, gives an
          // invalid colour: the reader's default (CharFormat, Color).
          colors_.push_back(colorSeen_ ? QColor(red_, green_, blue_) : QColor());
          lastFormat_.reset();
          red_ = green_ = blue_ = 0;
          colorSeen_ = false;
        }
        return;
      case TDest::picture:
        // The hex is capped at kMaxPictureHex characters. Further digits are dropped, so such a
        // picture may fail to load.
        if (picture_.hex.size() < kMaxPictureHex) picture_.hex += s.toLatin1();
        return;
      case TDest::skip:
        return;
    }
  }

  // Consecutive characters of equal format join one run, so each run becomes a single insertText
  // call. Picture runs never absorb text.
  void AppendText(const QString& s) {
    const QTextCharFormat format = CharFormat(State().chr);
    if (!para_.runs.empty() && para_.runs.back().format == format && !format.isImageFormat()) {
      para_.runs.back().text += s;
    } else {
      para_.runs.push_back({s, format});
    }
  }

  // The format of the last state asked for is kept (text comes a few characters at a time,
  // mostly in one state): the same state gives the same format, shared, until a font or
  // colour table changes.
  QTextCharFormat CharFormat(const TCharState& c) const {
    // The format is rebuilt only when the state differs from the last one asked for.
    if (lastFormat_ && lastFormat_->first == c) return lastFormat_->second;
    QTextCharFormat f;
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    if (c.italic) f.setFontItalic(true);
    f.setFontPointSize(c.halfPoints / 2.0);
    // Colour 0 and indexes past the table leave the foreground unset, so the document's default
    // colour applies.
    if (c.color > 0 && static_cast<size_t>(c.color) < colors_.size() &&
        colors_[c.color].isValid()) {
      f.setForeground(colors_[c.color]);
    }
    if (const auto font = fonts_.find(c.font); font != fonts_.end() && !font->second.isEmpty()) {
      f.setFontFamilies(QStringList{font->second});
    }
    lastFormat_.emplace(c, f);
    return f;
  }

  // Sends a control word to the handler of the group's destination. A destination word only
  // changes the current group, and its parent's destination returns at the matching '}'.
  void Word(std::string_view w, bool hasParam, int param) {
    TGroupState& st = State();
    // No word may change a skipped group, so everything nested in it is dropped as well.
    if (st.dest == TDest::skip) return;
    if (std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), w) !=
        kSkippedDestinations.end()) {
      st.dest = TDest::skip;
    } else if (w == "fonttbl") {
      st.dest = TDest::fontTable;
    } else if (w == "colortbl") {
      st.dest = TDest::colorTable;
      // A second colour table replaces the first, and its indexes restart at 0.
      colors_.clear();
      lastFormat_.reset();
    } else if (w == "pict") {
      st.dest = TDest::picture;
      // Each \pict starts a fresh picture, so sizes left over from an earlier one are not reused.
      picture_ = {};
    } else if (st.dest == TDest::fontTable) {
      // A font's name may hold characters beyond the code page, as \uN.
      if (w == "f") fontNo_ = param;
      if (w == "u" || w == "uc") UnicodeWord(w, hasParam, param);
    } else if (st.dest == TDest::colorTable) {
      ColorWord(w, param);
    } else if (st.dest == TDest::picture) {
      PictureWord(w, param);
    } else {
      BodyWord(w, hasParam, param);
    }
  }

  void ColorWord(std::string_view w, int param) {
    const int v = std::clamp(param, 0, 255);
    if (w == "red") red_ = v, colorSeen_ = true;
    if (w == "green") green_ = v, colorSeen_ = true;
    if (w == "blue") blue_ = v, colorSeen_ = true;
  }

  void PictureWord(std::string_view w, int param) {
    const int v = std::max(param, 0);
    if (w == "picw") picture_.width = v;
    if (w == "pich") picture_.height = v;
    if (w == "picwgoal") picture_.goalWidth = v;
    if (w == "pichgoal") picture_.goalHeight = v;
  }

  // Body words change the group's character or paragraph state, or they end a paragraph, cell or
  // row. Words not listed here are ignored.
  void BodyWord(std::string_view w, bool hasParam, int param) {
    TGroupState& st = State();
    TCharState& c = st.chr;
    if (w == "par") {
      EndParagraph();
    } else if (w == "pard") {
      st.align = Qt::AlignLeft;
      st.inTable = false;
    } else if (w == "plain") {
      // \plain resets the character state but keeps the document's default font from \deff, which
      // still applies.
      c = TCharState{};
      c.font = defaultFont_;
    } else if (w == "ql") {
      st.align = Qt::AlignLeft;
    } else if (w == "qc") {
      st.align = Qt::AlignHCenter;
    } else if (w == "qr") {
      st.align = Qt::AlignRight;
    } else if (w == "qj") {
      st.align = Qt::AlignJustify;
    } else if (w == "b") {
      // Follows the RTF toggle rule: \b and \b1 switch bold on, \b0 switches it off.
      c.bold = !hasParam || param != 0;
    } else if (w == "i") {
      c.italic = !hasParam || param != 0;
    } else if (w == "fs") {
      // Sizes are half-points capped at 3276, that is 1638 points. A size of 0 or less keeps the
      // current size.
      if (param > 0) c.halfPoints = std::min(param, 3276);
    } else if (w == "cf") {
      c.color = std::max(param, 0);
    } else if (w == "f") {
      c.font = param;
    } else if (w == "deff") {
      defaultFont_ = param;
      if (c.font < 0) c.font = param;
    } else if (w == "ansicpg") {
      // An unknown code page makes the decoder invalid, and Decode then falls back to Latin-1 for
      // every later byte.
      decoder_ = QStringDecoder(("windows-" + std::to_string(param)).c_str());
    } else if (w == "u" || w == "uc") {
      UnicodeWord(w, hasParam, param);
    } else if (w == "tab") {
      Char(QStringLiteral("\t"));
    } else if (w == "line") {
      Char(QString(QChar::LineSeparator));
    } else if (w == "page") {
      // A page break ends the paragraph only if it has text, and it writes any pending table so
      // the break falls after it. pageBreak_ then marks the next block or table.
      if (!para_.runs.empty()) EndParagraph();
      FlushTable();
      pageBreak_ = true;
    } else if (w == "intbl") {
      st.inTable = true;
    } else if (w == "trowd") {
      // \trowd resets the row's cell edges and alignment. Cells already read for the row stay
      // until EndRow.
      row_.defs.clear();
      row_.align = Qt::AlignLeft;
      shade_ = 0;
    } else if (w == "trql") {
      row_.align = Qt::AlignLeft;
    } else if (w == "trqc") {
      row_.align = Qt::AlignHCenter;
    } else if (w == "trqr") {
      row_.align = Qt::AlignRight;
    } else if (w == "clcbpat") {
      shade_ = std::max(param, 0);
    } else if (w == "cellx") {
      if (row_.defs.size() < kMaxTableColumns) {
        // A shade from \clcbpat belongs to the next \cellx only, and is reset after it.
        row_.defs.push_back({std::max(param, 0), shade_});
      } else {
        TooManyColumns();
      }
      shade_ = 0;
    } else if (w == "brdrcf") {
      borderColor_ = std::max(param, 0);
    } else if (w == "cell") {
      EndCell();
    } else if (w == "row") {
      EndRow();
    }
  }

  // A font's name as text: without the tabs and line breaks that may have come in with it.
  static QString FontName(QString text) {
    // Removes control characters and line separators that a name may have picked up from line
    // breaks inside the table.
    text.removeIf([](QChar c) {
      return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    return text.trimmed();
  }

  void UnicodeWord(std::string_view w, bool hasParam, int param) {
    TGroupState& st = State();
    if (w == "u" && hasParam) {
      // A signed 16-bit unit; surrogate pairs come as two of them.
      Char(QString(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param))));
      skip_ = st.uc;
    } else if (w == "uc") {
      st.uc = std::max(param, 0);
    }
  }

  void CloseParagraph() {
    para_.align = State().align;
    para_.endFormat = CharFormat(State().chr);
  }

  void EndParagraph() {
    CloseParagraph();
    // A paragraph in a table becomes part of the current cell. Outside a table, any pending table
    // is written first, so the document keeps the order of the text.
    if (State().inTable) {
      cell_.push_back(std::move(para_));
    } else {
      FlushTable();
      EmitParagraph(para_);
    }
    para_ = {};
  }

  void EndCell() {
    CloseParagraph();
    cell_.push_back(std::move(para_));
    para_ = {};
    // Past 63 cells a row drops the others. The cell is still closed, so its paragraphs do not
    // leak into the next one.
    if (row_.cells.size() < kMaxTableColumns) {
      row_.cells.push_back(std::move(cell_));
    } else {
      TooManyColumns();
    }
    cell_.clear();
  }

  void TooManyColumns() {
    Problem("a table row has more than " + std::to_string(kMaxTableColumns) +
            " cells; the others are not shown");
  }

  void EndRow() {
    if (!cell_.empty()) EndCell();
    // The table becomes rows x its widest row's cells.
    const size_t columns = std::max({tableColumns_, row_.defs.size(), row_.cells.size()});
    // Cells the text pays for: a row may take its many cell edges from the row before, so
    // that each "\row" would make them all anew.
    const size_t limit = std::min(kMaxTableCells, text_.size() / kRtfBytesPerTableCell);
    // The whole pending table is counted at the new width, as FlushTable will make rows × columns
    // cells. For example, with 2 rows of 5 pending, a third 5-cell row adds 15 to documentCells_.
    if (documentCells_ + (rows_.size() + 1) * columns > limit) {
      Problem("the tables hold more than " + std::to_string(limit) +
              " cells; the rows beyond are not shown");
    } else {
      // Copies the row: its defs stay for the next row, which may reuse the cell edges without a
      // new \trowd.
      rows_.push_back(row_);
      tableColumns_ = columns;
    }
    // A refused row drops its cells as well, so the next row starts empty either way.
    row_.cells.clear();
  }

  // Decodes the collected hex into an image and adds it to the document under a URL unique within
  // this reading. A run that refers to that URL joins the current paragraph.
  void EndPicture() {
    const QByteArray bytes = QByteArray::fromHex(picture_.hex);
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes)) {
      Problem("a picture could not be read");
      return;
    }
    const QUrl url(QStringLiteral("kes-rtf-picture:%1").arg(++pictureCount_));
    document_.addResource(QTextDocument::ImageResource, url, image);
    // In doubles: pixels times 15 overflow an int long before a parameter does.
    double twipsW = picture_.goalWidth > 0
                        ? picture_.goalWidth
                        : (picture_.width > 0 ? picture_.width : image.width()) * kTwipsPerPixel;
    double twipsH = picture_.goalHeight > 0
                        ? picture_.goalHeight
                        : (picture_.height > 0 ? picture_.height : image.height()) * kTwipsPerPixel;
    // Example: \picw3000 \pich1500 and no goal sizes give 45000 by 22500 twips. Scaled by
    // 31680/45000 that is 31680 by 15840 twips, shown at 2112 by 1056 pixels.
    if (const double larger = std::max(twipsW, twipsH); larger > kMaxPictureTwips) {
      twipsW = std::max(1.0, std::round(twipsW * kMaxPictureTwips / larger));
      twipsH = std::max(1.0, std::round(twipsH * kMaxPictureTwips / larger));
    }
    QTextImageFormat f;
    f.setName(url.toString());
    f.setWidth(twipsW / kTwipsPerPixel);
    f.setHeight(twipsH / kTwipsPerPixel);
    f.setProperty(kPictureTwipsWidth, static_cast<int>(twipsW));
    f.setProperty(kPictureTwipsHeight, static_cast<int>(twipsH));
    // The picture is a run of its own, one object character wide, inserted by InsertRuns as an
    // image.
    para_.runs.push_back({QString(QChar::ObjectReplacementCharacter), f});
  }

  static void InsertRuns(QTextCursor& cursor, const TParagraph& p) {
    for (const TRun& run : p.runs) {
      if (run.format.isImageFormat()) {
        cursor.insertImage(run.format.toImageFormat());
      } else {
        cursor.insertText(run.text, run.format);
      }
    }
  }

  // A pending \page attaches to the first block or table written after it, and only to that one.
  QTextBlockFormat BlockFormat(const TParagraph& p) {
    QTextBlockFormat f;
    f.setAlignment(p.align);
    if (pageBreak_) {
      f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      pageBreak_ = false;
    }
    return f;
  }

  void EmitParagraph(const TParagraph& p) {
    const QTextBlockFormat f = BlockFormat(p);
    // The document's first block, and the empty block that follows a table, get their formats
    // without inserting a block, so no empty paragraph appears before the text.
    if (freshBlock_) {
      cursor_.setBlockFormat(f);
      cursor_.setBlockCharFormat(p.endFormat);
      freshBlock_ = false;
    } else {
      cursor_.insertBlock(f, p.endFormat);
    }
    InsertRuns(cursor_, p);
  }

  QColor Color(int index) const {
    return index > 0 && static_cast<size_t>(index) < colors_.size() ? colors_[index] : QColor();
  }

  // Writes all pending rows as one table at the cursor, as wide as its widest row. Rows that have
  // neither edges nor cells are dropped.
  void FlushTable() {
    if (rows_.empty()) return;
    size_t columns = 0;
    for (const TRow& r : rows_) columns = std::max({columns, r.defs.size(), r.cells.size()});
    if (columns == 0) {
      rows_.clear();
      tableColumns_ = 0;
      return;
    }
    QTextTableFormat tf;
    tf.setCellSpacing(0);
    tf.setCellPadding(2);
    tf.setBorder(1);
    tf.setBorderCollapse(true);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    // \brdrcf is document-wide here: the last one read colours the table's borders.
    if (const QColor border = Color(borderColor_); border.isValid()) tf.setBorderBrush(border);
    // Alignment (\trqc and the like) is taken from the table's first row.
    tf.setAlignment(rows_.front().align);
    if (pageBreak_) {
      tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      pageBreak_ = false;
    }
    QList<QTextLength> widths;
    int left = 0;
    for (size_t c = 0; c < columns; ++c) {
      const auto& defs = rows_.front().defs;
      // Fixed widths come from the first row's edges. For example, \cellx1500\cellx4500 gives 100
      // and 200 pixels. An edge that does not grow, or a missing one, leaves the column variable.
      if (c < defs.size() && defs[c].right > left) {
        widths.append(
            QTextLength(QTextLength::FixedLength, (defs[c].right - left) / kTwipsPerPixel));
        left = defs[c].right;
      } else {
        widths.append(QTextLength(QTextLength::VariableLength, 0));
      }
    }
    tf.setColumnWidthConstraints(widths);

    // Counts this table toward kMaxTableCells before inserting it, and clears the width that
    // EndRow kept for it.
    documentCells_ += rows_.size() * columns;
    tableColumns_ = 0;
    QTextTable* table =
        cursor_.insertTable(static_cast<int>(rows_.size()), static_cast<int>(columns), tf);
    for (size_t r = 0; r < rows_.size(); ++r) {
      const TRow& row = rows_[r];
      for (size_t c = 0; c < columns; ++c) {
        QTextTableCell cell = table->cellAt(static_cast<int>(r), static_cast<int>(c));
        if (c < row.cells.size()) FillCell(cell, row.cells[c]);
        // The cell's format is that of its first block: set after the text.
        if (c < row.defs.size()) {
          if (const QColor shade = Color(row.defs[c].shade); shade.isValid()) {
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setBackground(shade);
            cell.setFormat(cf);
          }
        }
      }
    }
    rows_.clear();
    // After insertTable the cursor is inside the table. At the end of the document it stands in
    // the empty block after the table, which the next paragraph reuses.
    cursor_.movePosition(QTextCursor::End);
    freshBlock_ = true;
    // ReadOn counts this to stop after the tables asked for.
    ++tablesRead_;
  }

  // A new cell already holds one empty block: the first paragraph takes it over, and the others
  // follow as new blocks.
  static void FillCell(const QTextTableCell& cell, const std::vector<TParagraph>& paragraphs) {
    QTextCursor cc = cell.firstCursorPosition();
    bool first = true;
    for (const TParagraph& p : paragraphs) {
      QTextBlockFormat bf;
      bf.setAlignment(p.align);
      if (first) {
        cc.setBlockFormat(bf);
        cc.setBlockCharFormat(p.endFormat);
        first = false;
      } else {
        cc.insertBlock(bf, p.endFormat);
      }
      InsertRuns(cc, p);
    }
  }

  // Closes what the text left open. A row that lacks its \cell or \row is still shown, then the
  // pending table, then a last paragraph without \par.
  void Finish() {
    if (State().inTable || !cell_.empty() || !row_.cells.empty()) {
      if (!para_.runs.empty() || !cell_.empty()) EndCell();
      if (!row_.cells.empty()) EndRow();
    }
    FlushTable();
    // A trailing paragraph with no runs is not written, so the document does not end in an empty
    // block.
    if (!para_.runs.empty()) {
      CloseParagraph();
      EmitParagraph(para_);
    }
  }

  // 2^28 hex characters, at most 2^27 bytes of picture data.
  static constexpr qsizetype kMaxPictureHex = qsizetype{1} << 28;

  QTextDocument& document_;
  QTextCursor cursor_;
  std::string_view text_;
  size_t pos_ = 0;
  bool stopped_ = false;
  std::string problems_;
  std::vector<TGroupState> stack_;
  int skip_ = 0;
  // Until \ansicpg says otherwise, bytes are read as Windows-1252.
  QStringDecoder decoder_{"windows-1252"};

  std::map<int, QString> fonts_;
  int fontNo_ = -1;
  QString fontName_;
  int defaultFont_ = -1;

  std::vector<QColor> colors_;
  // The cache of CharFormat, cleared when the font or colour table changes.
  mutable std::optional<std::pair<TCharState, QTextCharFormat>> lastFormat_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorSeen_ = false;

  TPicture picture_;
  int pictureCount_ = 0;

  TParagraph para_;
  std::vector<TParagraph> cell_;
  TRow row_;
  std::vector<TRow> rows_;
  size_t tableColumns_ = 0;   // the widest row of rows_
  size_t documentCells_ = 0;  // cells of the tables already in the document
  // Shade of the next \cellx, from \clcbpat.
  int shade_ = 0;
  int borderColor_ = 0;
  // Set by \page and cleared by the first block or table it is applied to.
  bool pageBreak_ = false;
  // True while the cursor's block is empty and may take the next paragraph's formats
  // (EmitParagraph).
  bool freshBlock_ = true;
  size_t tablesRead_ = 0;  // tables put into the document
  bool atEnd_ = false;
};

}  // namespace rtf_detail

using rtf_detail::TRtfReader;

// Clears the document, so nothing of an earlier text stays. Returns the problem lines, which are
// empty when all was read.
std::string ReadRTF(std::string_view rtf, QTextDocument& document) {
  document.clear();
  TRtfReader reader(rtf, document);
  reader.ReadOn(SIZE_MAX);
  return reader.Problems();
}

// The text is moved into rtf_ before the reader is made, because the reader keeps only a view into
// it.
TRtfSteps::TRtfSteps(std::string rtf, QTextDocument& document) : rtf_(std::move(rtf)) {
  document.clear();
  reader_ = std::make_unique<TRtfReader>(rtf_, document);
}

TRtfSteps::~TRtfSteps() = default;

// Returns true when the reading has reached the end. Otherwise it stops right after one more table
// is in the document.
bool TRtfSteps::ReadTable() {
  return reader_->ReadOn(1);
}

void TRtfSteps::ReadRest() {
  reader_->ReadOn(SIZE_MAX);
}

bool TRtfSteps::AtEnd() const {
  return reader_->AtEnd();
}

const std::string& TRtfSteps::Problems() const {
  return reader_->Problems();
}

}  // namespace kes

#include "present/reports/rtf_writer.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/canvas/image_canvas.h"
#include "present/reports/report_pictures.h"

namespace kes {
namespace {

constexpr int kTwipsPerPoint = 20;
constexpr int kTwipsPerInch = 1440;
constexpr double kDefaultPoints = 10;

class TRtfWriter {
 public:
  // Font 0, the default of every run (\deff0), is the document's own default: a run without a
  // font of its own reads back in it, and a run in it is written without naming it, so that
  // writing what was read gives the same bytes.
  TRtfWriter(const QTextDocument& document, int textWidth)
      : document_(document), textWidth_(std::max(textWidth, 1)) {
    const QString family = document.defaultFont().family();
    fonts_.push_back(family.isEmpty() ? QStringLiteral("Arial") : family);
  }

  std::string Write() {
    WriteFrame(*document_.rootFrame(), false);
    std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (size_t i = 0; i < fonts_.size(); ++i) {
      head += "{\\f" + std::to_string(i) + "\\fnil " + Ascii(fonts_[i]) + ";}";
    }
    head += "}{\\colortbl;";
    for (const QColor& c : colors_) {
      head += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
              std::to_string(c.blue()) + ";";
    }
    head += "}\r\n";
    return head + body_ + "}";
  }

 private:
  // Text as RTF: the escapes of the three special characters, \uN? beyond ASCII and for the
  // control characters, DEL included, which the reader keeps as they are (a form feed, a
  // vertical tab).
  static std::string Ascii(const QString& text) {
    std::string out;
    for (const QChar ch : text) {
      const char16_t u = ch.unicode();
      if (u == '\\' || u == '{' || u == '}') {
        out += '\\';
        out += static_cast<char>(u);
      } else if (u == '\t') {
        out += "\\tab ";
      } else if (u == QChar::LineSeparator || u == '\n') {
        out += "\\line ";
      } else if (u >= 0x20 && u < 0x7F) {
        out += static_cast<char>(u);
      } else {
        out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
      }
    }
    return out;
  }

  int FontIndex(const QString& family) {
    const auto it = std::find(fonts_.begin(), fonts_.end(), family);
    if (it != fonts_.end()) return static_cast<int>(it - fonts_.begin());
    fonts_.push_back(family);
    return static_cast<int>(fonts_.size()) - 1;
  }

  // 1-based index in the colour table (0 is the reader's default).
  int ColorIndex(const QColor& color) {
    const QColor rgb = color.toRgb();
    for (size_t i = 0; i < colors_.size(); ++i) {
      if (colors_[i].rgb() == rgb.rgb()) return static_cast<int>(i) + 1;
    }
    colors_.push_back(rgb);
    return static_cast<int>(colors_.size());
  }

  void WriteFrame(const QTextFrame& frame, bool inTable) {
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
      if (QTextFrame* child = it.currentFrame()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
          WriteTable(*table);
        } else {
          WriteFrame(*child, inTable);
        }
      } else if (it.currentBlock().isValid()) {
        WriteBlock(it.currentBlock(), inTable);
        body_ += "\\par\r\n";
      }
    }
  }

  void WriteBlock(const QTextBlock& block, bool inTable) {
    const QTextBlockFormat format = block.blockFormat();
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) body_ += "\\page\r\n";
    body_ += inTable ? "\\pard\\intbl" : "\\pard";
    const Qt::Alignment align = format.alignment();
    if (align & Qt::AlignHCenter) {
      body_ += "\\qc";
    } else if (align & Qt::AlignRight) {
      body_ += "\\qr";
    } else if (align & Qt::AlignJustify) {
      body_ += "\\qj";
    }
    body_ += ' ';
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.isValid()) WriteFragment(fragment);
    }
  }

  void WriteFragment(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
      WriteImage(format.toImageFormat());
      return;
    }
    std::string run = "{\\plain";
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty()) {
      if (const int font = FontIndex(families.front()); font != 0)
        run += "\\f" + std::to_string(font);
    }
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : kDefaultPoints;
    run += "\\fs" + std::to_string(static_cast<int>(points * 2 + 0.5));
    if (format.fontWeight() >= QFont::Bold) run += "\\b";
    if (format.fontItalic()) run += "\\i";
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush) {
      run += "\\cf" + std::to_string(ColorIndex(format.foreground().color()));
    }
    body_ += run + ' ' + Ascii(fragment.text()) + "}";
  }

  void WriteImage(const QTextImageFormat& format) {
    const QVariant resource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image = resource.value<QImage>();
    if (image.isNull()) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return;
    body_ +=
        "{\\pict\\pngblip\\picw" + std::to_string(image.width()) + "\\pich" +
        std::to_string(image.height()) + "\\picwgoal" +
        std::to_string(GoalTwips(format, kPictureTwipsWidth, format.width(), image.width())) +
        "\\pichgoal" +
        std::to_string(GoalTwips(format, kPictureTwipsHeight, format.height(), image.height())) +
        "\r\n" + png.toHex().toStdString() + "}";
  }

  // The size a picture is shown at, twips: the size it was read or inserted with, kept in the
  // format, which the shown size in pixels rounds; else the shown size, else the image's.
  static int GoalTwips(const QTextImageFormat& format, int twipsProperty, double shownPixels,
                       int imagePixels) {
    if (const int twips = format.intProperty(twipsProperty); twips > 0) return twips;
    const double pixels = shownPixels > 0 ? shownPixels : imagePixels;
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / kScreenDpi));
  }

  // Right edges of the columns, twips.
  std::vector<int> ColumnEdges(const QTextTable& table) const {
    const int columns = table.columns();
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    std::vector<int> edges;
    int x = 0;
    for (int c = 0; c < columns; ++c) {
      int w = textWidth_ / std::max(columns, 1);
      if (c < widths.size()) {
        const QTextLength& l = widths[c];
        if (l.type() == QTextLength::PercentageLength) {
          w = static_cast<int>(std::lround(l.rawValue() * textWidth_ / 100.0));
        } else if (l.type() == QTextLength::FixedLength) {
          w = static_cast<int>(std::lround(l.rawValue() * kTwipsPerInch / kScreenDpi));
        }
      }
      x += std::max(w, kTwipsPerPoint);
      edges.push_back(x);
    }
    return edges;
  }

  void WriteTable(const QTextTable& table) {
    const std::vector<int> edges = ColumnEdges(table);
    if (table.format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
      body_ += "\\page\r\n";
    }
    for (int r = 0; r < table.rows(); ++r) {
      std::string row = "\\trowd";
      const Qt::Alignment align = table.format().alignment();
      if (align & Qt::AlignHCenter) row += "\\trqc";
      if (align & Qt::AlignRight) row += "\\trqr";
      for (int c = 0; c < table.columns(); ++c) {
        const QTextTableCell cell = table.cellAt(r, c);
        if (cell.isValid()) {
          const QBrush shade = cell.format().background();
          if (shade.style() != Qt::NoBrush) {
            row += "\\clcbpat" + std::to_string(ColorIndex(shade.color()));
          }
        }
        row += "\\cellx" + std::to_string(edges[c]);
      }
      body_ += row + "\r\n";
      for (int c = 0; c < table.columns(); ++c) {
        const QTextTableCell cell = table.cellAt(r, c);
        bool first = true;
        if (cell.isValid() && cell.row() == r && cell.column() == c) {
          for (auto it = cell.begin(); !it.atEnd(); ++it) {
            if (!it.currentBlock().isValid()) continue;
            if (!first) body_ += "\\par ";
            WriteBlock(it.currentBlock(), true);
            first = false;
          }
        }
        if (first) body_ += "\\pard\\intbl ";
        body_ += "\\cell\r\n";
      }
      body_ += "\\row\r\n";
    }
    body_ += "\\pard\r\n";
  }

  const QTextDocument& document_;
  int textWidth_;
  std::string body_;
  std::vector<QString> fonts_;
  std::vector<QColor> colors_;
};

}  // namespace

std::string DocumentToRTF(const QTextDocument& document, int textWidth) {
  return TRtfWriter(document, textWidth).Write();
}

}  // namespace kes

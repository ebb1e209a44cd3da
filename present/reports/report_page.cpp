#include "present/reports/report_page.h"

#include <QAbstractTextDocumentLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>

#include "present/reports/rtf_reader.h"

namespace kes {
namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;
constexpr std::string_view kFieldStart = "{\\field";

int ToDevice(double twips, int dpi) {
  return static_cast<int>(std::nearbyint(twips * dpi / kTwipsPerInch));
}

// The index just past the group that opens at start, or npos when it does not close.
size_t GroupEnd(std::string_view rtf, size_t start) {
  int depth = 0;
  for (size_t i = start; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '\\') {
      ++i;  // an escaped brace or backslash is text
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// A text of the header or footer laid out for the printer, as wide as the body.
std::unique_ptr<QTextDocument> FrameDocument(const std::string& rtf, int page, QPrinter& printer,
                                             double width, std::string& problems) {
  auto doc = std::make_unique<QTextDocument>();
  doc->documentLayout()->setPaintDevice(&printer);
  doc->setDocumentMargin(0);
  if (!rtf.empty()) problems += ReadRTF(ExpandPageField(rtf, page), *doc);
  doc->setTextWidth(width);
  return doc;
}

bool PageWanted(int page, const QPageRanges& ranges, const TPrintParams& params) {
  if (!ranges.isEmpty() && !ranges.contains(page)) return false;
  if (params.PageSides == psOddPages) return page % 2 == 1;
  if (params.PageSides == psEvenPages) return page % 2 == 0;
  return true;
}

}  // namespace

std::string ExpandPageField(std::string_view rtf, int page) {
  std::string out;
  size_t at = 0;
  while (true) {
    const size_t field = rtf.find(kFieldStart, at);
    const size_t end = field == std::string_view::npos ? field : GroupEnd(rtf, field);
    if (end == std::string_view::npos) break;
    const std::string_view group = rtf.substr(field, end - field);
    out.append(rtf.substr(at, field - at));
    if (group.find("PAGE") != std::string_view::npos) {
      out += std::to_string(page);
    } else {
      out.append(group);
    }
    at = end;
  }
  out.append(rtf.substr(at));
  return out;
}

bool ParsePageList(std::string_view list, QPageRanges& ranges) {
  const QString text = QString::fromUtf8(list.data(), static_cast<qsizetype>(list.size()));
  ranges = QPageRanges();
  if (text.trimmed().isEmpty()) return true;
  ranges = QPageRanges::fromString(text.trimmed());
  return !ranges.isEmpty();
}

std::string PrintReport(const QTextDocument& document, const TReportPage& page,
                        const TReportFrame& frame, const TPrintParams& params, QPrinter& printer,
                        TPrintResult* result) {
  if (result) *result = {};
  QPageRanges ranges;
  if (!ParsePageList(params.PageList, ranges)) {
    return "PrintReport: the page list \"" + params.PageList + "\" cannot be read\r\n";
  }
  if (page.PageWidth <= 0 || page.PageHeight <= 0) {
    return "PrintReport: the page has no size\r\n";
  }

  // The paper is the page; the margins are ours, drawn in the loop.
  const QSizeF points(page.PageWidth / kTwipsPerPoint, page.PageHeight / kTwipsPerPoint);
  const bool landscape = points.width() > points.height();
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(landscape ? points.transposed() : points, QPageSize::Point,
                                QString(), QPageSize::ExactMatch));
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);

  const int dpi = printer.resolution();
  const int paperW = ToDevice(page.PageWidth, dpi);
  const int paperH = ToDevice(page.PageHeight, dpi);
  const int left = ToDevice(page.LeftMargin, dpi);
  const int right = ToDevice(page.RightMargin, dpi);
  const double bodyW = paperW - left - right;
  if (bodyW <= 0) return "PrintReport: the margins leave no room across the page\r\n";

  std::string problems;
  const auto header = FrameDocument(frame.Header, 1, printer, bodyW, problems);
  const auto footer = FrameDocument(frame.Footer, 1, printer, bodyW, problems);
  const int headerTop = ToDevice(page.HeaderMargin, dpi);
  const int footerBottom = paperH - ToDevice(page.FooterMargin, dpi);
  const double headerH = frame.Header.empty() ? 0 : header->size().height();
  const double footerH = frame.Footer.empty() ? 0 : footer->size().height();
  // The body starts below the header when the header reaches below the top margin, and ends
  // above the footer in the same way.
  const double top = std::max<double>(ToDevice(page.TopMargin, dpi), headerTop + headerH);
  const double bottom =
      std::min<double>(paperH - ToDevice(page.BottomMargin, dpi), footerBottom - footerH);
  const double bodyH = bottom - top;
  if (bodyH <= 0) return "PrintReport: the margins leave no room down the page\r\n";

  std::unique_ptr<QTextDocument> body(document.clone());
  body->documentLayout()->setPaintDevice(&printer);
  body->setDocumentMargin(0);
  body->setPageSize(QSizeF(bodyW, bodyH));
  // A table wider than the body (its columns as wide as their texts) is not cut at the right
  // margin: the body is laid out on larger pages of the same shape, as wide as the document,
  // and each is printed scaled down to the margins.
  double scale = 1;
  for (int pass = 0; pass < 3 && body->size().width() > bodyW / scale + 0.5; ++pass) {
    scale = bodyW / body->size().width();
    body->setPageSize(QSizeF(bodyW / scale, bodyH / scale));
  }
  const double docW = bodyW / scale, docH = bodyH / scale;
  const int pages = std::max(1, body->pageCount());
  std::vector<int> wanted;
  for (int p = 1; p <= pages; ++p) {
    if (PageWanted(p, ranges, params)) wanted.push_back(p);
  }
  if (result) result->DocumentPages = pages;
  if (wanted.empty()) {
    return "PrintReport: none of the document's " + std::to_string(pages) +
           " pages is to be printed\r\n";
  }

  QPainter painter;
  if (!painter.begin(&printer)) return "PrintReport: the printer cannot start a document\r\n";
  for (size_t n = 0; n < wanted.size(); ++n) {
    const int p = wanted[n];
    if (n > 0 && !printer.newPage()) {
      painter.end();
      return "PrintReport: the printer refused page " + std::to_string(p) + "\r\n";
    }
    // Mirrored margins: the left margin is the inner one, on the right of even pages.
    const double x = params.Mirror && p % 2 == 0 ? right : left;
    painter.save();
    painter.translate(x, top);
    painter.scale(scale, scale);
    painter.translate(0, -(p - 1) * docH);
    body->drawContents(&painter, QRectF(0, (p - 1) * docH, docW, docH));
    painter.restore();
    if (!frame.Header.empty()) {
      const auto h = FrameDocument(frame.Header, p, printer, bodyW, problems);
      painter.save();
      painter.translate(x, headerTop);
      h->drawContents(&painter);
      painter.restore();
    }
    if (!frame.Footer.empty()) {
      const auto f = FrameDocument(frame.Footer, p, printer, bodyW, problems);
      painter.save();
      painter.translate(x, footerBottom - footerH);
      f->drawContents(&painter);
      painter.restore();
    }
    if (result) result->Printed.push_back(p);
  }
  if (!painter.end()) return "PrintReport: the printed document could not be finished\r\n";
  // What the reader skipped of the frame texts (the program's own) does not stop printing.
  (void)problems;
  return {};
}

}  // namespace kes

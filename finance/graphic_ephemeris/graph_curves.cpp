// The curves of the graph with the labels that name them: transit labels at the left edge,
// one glyph column per further chart type at the right edge, glyphs where a curve wraps
// around the Y range; and the fixed-star levels.
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/model/chart/chart_codes.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/color_sets.h"
#include "core/model/text/symbol_glyph.h"
#include "finance/graphic_ephemeris/graph_painter.h"
#include "platform/canvas/pixel_round.h"

namespace kes {
namespace {

// The letter above a chart type's glyph column, by chart type (natal, four progressions,
// two directions, transit, return, progression day for an hour).
constexpr std::array<char, kChartKindCount> kChartKindSymbols = {'N', 'P', 'P', 'P', 'D',
                                                                 'D', 'T', 'R', 'H'};
constexpr int kPrinterCurveFactor = 5;

struct TLabelPos {
  int Obj = 0;
  int Y = 0;
  int X = 0;
  QString Text;
  QColor Color;
};

QString GlyphOf(int obj, const std::string& text) {
  if (obj >= 0 && obj < kObjectCount)
    return QString::fromStdString(SymbolGlyphText(ObjectGlyphs[obj]));
  return QString::fromStdString(text);
}

bool IsAsteroid(int obj) {
  return obj >= kFirstAsteroidNumber;
}

// Labels sorted by y, each at least one height below the one before.
void SpreadDown(std::vector<TLabelPos>& labels, int height) {
  std::stable_sort(labels.begin(), labels.end(),
                   [](const TLabelPos& a, const TLabelPos& b) { return a.Y < b.Y; });
  bool first = true;
  int previous = 0;
  for (TLabelPos& l : labels) {
    l.Y -= height / 2;
    if (!first && l.Y < previous + height) l.Y = previous + height;
    previous = l.Y;
    first = false;
  }
}

}  // namespace

void TGraphPainter::DrawCurves() {
  const TGraphicEphemeris& ge = g_.GE;
  const TChartTypeAttributesA& types = ChartTypeAttributes[1];
  const double yV0 = ax_.Y.V0, yVMax = ax_.Y.VMax;
  const double yScale = std::fabs(ax_.Y.Scale);
  const int symbolHeight = cv_.textHeight("0");

  std::vector<TLabelPos> leftLabels;
  std::vector<std::vector<TLabelPos>> columns;
  std::vector<TLabelPos> wraps;

  for (const TPixs& series : g_.Curves) {
    if (series.empty()) continue;
    const TPix& head = series.front();
    const bool object = head.IsObject != 0;
    const int obj = head.Obj;
    QColor color;
    int width = 1;
    if (!object) {
      const TOtherGraphStyle& style = ge.OtherGraphStyles.at(head.Kind);
      color = Color(style.LineColorFor(palette_));
      width = style.LineWidth;
    } else {
      const TChartTypeAttributes& type = types.at(head.Kind);
      width = type.LineWidth;
      if (IsAsteroid(obj)) {
        color = Color(g_.Colors.Exot);
      } else if (head.Kind == ckNatal || head.Kind == ckTransit) {
        color = Color(g_.Colors.ObjColor.at(obj));
      } else {
        color = Color(type.LineColorFor(palette_));
      }
    }
    width = std::max(1, width) * (printer_ ? kPrinterCurveFactor : 1);
    const int jump = object ? g_.JumpLimit / 2 : g_.JumpLimit;

    QPolygon segment;
    int previousY = 0;
    const auto flush = [&] {
      cv_.polyline(segment);
      segment.clear();
    };
    for (size_t i = 0; i < series.size(); ++i) {
      const TPix& p = series[i];
      double v = p.Value;
      if (yVMax < yV0) v = yV0 - v;
      if (yVMax + yV0 < 0.01) v -= yV0;  // a range symmetric about 0
      const double dyReal = std::clamp(v / yScale, -kPixelLimit, kPixelLimit);
      if (!std::isfinite(dyReal)) continue;
      const int dy = PixelRound(dyReal);
      const int y = dy < g_.PlotBottom ? g_.PlotBottom - dy : g_.PlotBottom;
      const int x = g_.PlotLeft + static_cast<int>(i);
      if (i > 0 && std::abs(y - previousY) > jump) {
        cv_.setPen(color, width, static_cast<TPenStyle>(std::min<int>(p.PenStyle, psClear)));
        flush();
        if (object) wraps.push_back({obj, 0, x - 1, GlyphOf(obj, p.Text), color});
      }
      if (segment.isEmpty()) {
        cv_.setPen(color, width, static_cast<TPenStyle>(std::min<int>(p.PenStyle, psClear)));
      }
      segment << QPoint(x, y);
      previousY = y;
      if (object && i == 0 && head.Kind == ckTransit) {
        const QColor labelColor = IsAsteroid(obj) ? Color(g_.Colors.Label) : color;
        leftLabels.push_back({obj, y, 0, GlyphOf(obj, p.Text) + " ", labelColor});
      }
      const bool columnType = head.Kind <= ckProgMonthYear || head.Kind == ckProgDayHour;
      if (object && i + 1 == series.size() && columnType && head.ChartNo >= 0) {
        if (columns.size() <= static_cast<size_t>(head.ChartNo)) columns.resize(head.ChartNo + 1);
        columns[head.ChartNo].push_back({obj, y, 0, GlyphOf(obj, p.Text), color});
      }
    }
    flush();
  }

  // Transit labels, right-aligned to the plot's left edge.
  SpreadDown(leftLabels, symbolHeight);
  for (const TLabelPos& l : leftLabels) {
    cv_.setTextColor(l.Color);
    cv_.textOut(g_.PlotLeft - cv_.textWidth(l.Text), l.Y, l.Text);
  }

  // A glyph column per chart type shown right of the plot, its symbol above it.
  const int columnWidth = cv_.textWidth("W");
  int c = 0;
  for (size_t type = 0; type < g_.ChartColumns.size() && type < types.size(); ++type) {
    if (!g_.ChartColumns[type] || type == ckTransit) continue;
    const int x = g_.PlotRight + c * columnWidth;
    cv_.setTextColor(Color(types[type].LineColorFor(palette_)));
    cv_.textOut(x, g_.PlotTop - symbolHeight, QString(QChar(kChartKindSymbols[type])));
    if (static_cast<size_t>(c) < columns.size()) {
      SpreadDown(columns[c], symbolHeight);
      for (const TLabelPos& l : columns[c]) {
        cv_.setTextColor(l.Color);
        cv_.textOut(x + 2, l.Y, l.Text);
      }
    }
    ++c;
  }

  // Wrap glyphs above the plot and on its bottom edge, each clear of the one before.
  std::stable_sort(wraps.begin(), wraps.end(),
                   [](const TLabelPos& a, const TLabelPos& b) { return a.X < b.X; });
  int previousRight = std::numeric_limits<int>::min();
  const int top = g_.PlotTop - PixelRound(1.2 * symbolHeight);
  for (const TLabelPos& l : wraps) {
    const int width = cv_.textWidth(l.Text);
    int x = l.X - width / 2;
    if (x <= previousRight) x = previousRight + 1;
    cv_.setTextColor(l.Color);
    cv_.textOut(x, top, l.Text);
    cv_.textOut(x, g_.PlotBottom, l.Text);
    previousRight = x + width;
  }
  DrawStarLines();
}

void TGraphPainter::DrawStarLines() {
  if (g_.StarLines.empty()) return;
  const int width = std::max<int>(1, ChartTypeAttributes[1][ckNatal].LineWidth) *
                    (printer_ ? kPrinterCurveFactor : 1);
  const int symbolHeight = cv_.textHeight("0");
  bool first = true;
  int previous = 0;
  for (const TStaticMark& star : g_.StarLines) {
    const int y = YFromBottom(star.Value);
    cv_.setPen(Color(g_.Colors.Star), width, psDot);
    cv_.line(g_.PlotLeft, y, g_.PlotRight, y);
    int ny = y - symbolHeight / 2;
    if (!first && std::abs(ny - previous) < symbolHeight / 2) ny = previous + symbolHeight;
    previous = ny;
    first = false;
    cv_.setTextColor(Color(g_.Colors.Label));
    cv_.textOut(g_.PlotRight + 2, ny, QString::fromStdString(star.Name));
  }
  cv_.setPenStyle(psSolid);
}

}  // namespace kes

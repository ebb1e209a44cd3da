// The frame of the graph: the plot rectangle, the Y labels in prices or degrees, the date
// axis under the plot, and the titles.
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/astro/math/zodiac.h"
#include "core/astro/time/calendar.h"
#include "core/model/names/sign_tables.h"
#include "core/model/names/time_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/model/text/symbol_glyph.h"
#include "finance/graphic_ephemeris/graph_painter.h"
#include "platform/canvas/pixel_round.h"
#include "platform/canvas/tcolor.h"

namespace kes {
namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Loops over calendar steps stop here whatever the range: a damaged range never hangs.
constexpr int kMaxTicks = 200000;
constexpr int kAxisPoints = 9;        // the date axis's text size
constexpr int kAxisMargin = 2;        // pixels kept free below the date axis
constexpr double kSameMoment = 1e-6;  // days: moments closer than this are one

}  // namespace

CanvasFont GraphTextFont(const TFontPrefs& fonts, int points) {
  CanvasFont font;
  font.families = {Q(fonts.TextFontName)};
  font.points = points > 0 ? points : fonts.TextFontSize;
  return font;
}

TDateAxisRows DateAxisRows(ICanvas& canvas, const TFontPrefs& fonts, bool shortSpan,
                           double spanDays, int plotWidth, int penWidth) {
  const CanvasFont keep = canvas.font();
  CanvasFont font = GraphTextFont(fonts, kAxisPoints);
  TDateAxisRows r;
  if (shortSpan) {
    font.points = std::max(1, font.points - 1);
    canvas.setFont(font);
    r.HourTicks = true;
    r.TextHeight = canvas.textHeight("W");
    // A gap, the hours, and the two days under a midnight.
    r.Room = 3 * r.TextHeight + kAxisMargin;
  } else {
    canvas.setFont(font);
    const double days = std::isfinite(spanDays) ? std::fabs(spanDays) : 0;
    const int d = PixelRound(std::min(days, 1e7));
    const double w = plotWidth;
    r.TextHeight = canvas.textHeight("W");
    r.BandHeight = PixelRound(1.2 * r.TextHeight) + 2 * penWidth;
    r.Days = d < w / canvas.textWidth("29");
    r.Weekdays = d < w / canvas.textWidth("29 WED");
    r.Months = d / 31.0 < w / canvas.textWidth(" APR");
    r.MonthYears = d / 31.0 < w / canvas.textWidth("APR 2007");
    // The bands stack down from a text height under the plot, each sharing its top line with
    // the bottom line of the one above; the year band is always there.
    const int bands = 1 + (r.Days ? 1 : 0) + (r.Months ? 1 : 0);
    r.Room = r.TextHeight + (bands - 1) * (r.BandHeight - penWidth) + r.BandHeight + penWidth +
             kAxisMargin;
  }
  canvas.setFont(keep);
  return r;
}

TGraphPainter::TGraphPainter(TAstroGraph& graph, ICanvas& canvas)
    : g_(graph),
      cv_(canvas),
      ax_(graph.axes_),
      fonts_(Preferences.Fonts),
      printer_(canvas.kind() == ckPrinter),
      palette_(LinePalette(graph.GE.ColorPaletteIndex)) {}

QColor TGraphPainter::Color(TColor c) const {
  return ColorFromTColor(c);
}

int TGraphPainter::PrinterLineWidth() const {
  return std::max<int>(1, g_.PrintPrefs.ThinnestPen);
}

void TGraphPainter::SetSymbolFont() {
  cv_.setFont(printer_ ? SymbolFont(Q(fonts_.AstroFontNameTTF), fonts_.AstroFontSizeTTF)
                       : SymbolFont(Q(fonts_.AstroFontNameBMP), fonts_.AstroFontSizeBMP));
}

void TGraphPainter::SetTextFont(int points) {
  cv_.setFont(GraphTextFont(fonts_, points));
}

void TGraphPainter::DottedLine(int x1, int y1, int x2, int y2, int step) {
  if (printer_) {
    const CanvasPen keep = cv_.pen();
    cv_.setPenWidth(PrinterLineWidth());
    cv_.setPenStyle(psSolid);
    cv_.line(x1, y1, x2, y2);
    cv_.setPen(keep);
    return;
  }
  const QColor c = cv_.pen().color;
  const bool vertical = x1 == x2;
  int from = vertical ? std::min(y1, y2) : std::min(x1, x2);
  const int to = vertical ? std::max(y1, y2) : std::max(x1, x2);
  // Off the multiples of the step the run advances by the step, on them by one pixel.
  for (int p = from; p <= to; p += (p % step != 0) ? step : 1) {
    if (vertical) {
      cv_.setPixel(x1, p, c);
    } else {
      cv_.setPixel(p, y1, c);
    }
  }
}

int TGraphPainter::XOf(double jd) const {
  const double x = (jd - ax_.X.V0) / ax_.X.Scale;
  return g_.PlotLeft + PixelRound(std::clamp(x, -kPixelLimit, kPixelLimit));
}

int TGraphPainter::YFromBottom(double offset) const {
  const double y = offset / ax_.Y.Scale;
  return g_.PlotBottom - PixelRound(std::clamp(y, -kPixelLimit, kPixelLimit));
}

void TGraphPainter::DrawFrame() {
  const TColorSet& c = g_.Colors;
  if (printer_) {
    cv_.setPen(Qt::black, PrinterLineWidth());
  } else {
    cv_.setPen(Color(c.Grid), 1);
  }
  cv_.setBrush(Color(c.Background), bsSolid);
  cv_.rectangle(g_.PlotLeft, g_.PlotTop, g_.PlotRight, g_.PlotBottom);

  const bool yUsable = ax_.Y.Pixels > 0 && std::isfinite(ax_.Y.Scale) && ax_.Y.Scale != 0;
  const TValueRange& prices = g_.GE.OtherGraphRanges[ogPrice];
  const bool priceOn = g_.GE.OtherGraphs.size() > ogPrice && g_.GE.OtherGraphs[ogPrice];
  if (!yUsable) {
    g_.messages_ += "TAstroGraph.DrawFrame error\r\nThe Y axis has no extent: no labels\r\n";
  } else if (priceOn && g_.GE.YAxisLabels == 1 && prices.Max - prices.Min != 0) {
    PriceLabels(prices.Min, prices.Max);
  } else {
    DegreeLabels();
  }
  if (ax_.Y.V0 < 0) {
    // The zero line alone is red: the date bands and the day grid below keep the frame's pen.
    const CanvasPen frame = cv_.pen();
    cv_.setPenColor(Qt::red);
    const int y = g_.PlotBottom - ax_.Y.Pixels / 2;
    cv_.line(g_.PlotLeft, y, g_.PlotRight, y);
    cv_.setPen(frame);
  }
  SetTextFont(kAxisPoints);
  cv_.setTextColor(Color(c.Label));
  XAxis();
}

void TGraphPainter::PriceLabels(double minimum, double maximum) {
  SetTextFont(0);
  const int h = cv_.textHeight("0");
  const int spacing = std::max(1, PixelRound(1.5 * h));
  const int lines = std::max(1, ax_.Y.Pixels / spacing);
  const double range = maximum - minimum;
  const double factor = std::fabs(ax_.Y.VMax - ax_.Y.V0) / range;
  const bool yen = g_.GE.Instrument.Code.find("JPY") != std::string::npos;
  const double step = PriceLabelStep(range / lines, yen);
  if (!(step > 0) || !std::isfinite(step)) return;
  cv_.setTextColor(Color(g_.Colors.Label));
  double offset = 0;
  for (int i = 0; i < kMaxTicks; ++i) {
    const double price = minimum + i * step;
    if (price > maximum) break;
    const int y = YFromBottom(offset);
    if (g_.GE.YGrid) DottedLine(g_.PlotLeft, y, g_.PlotRight, y, 3);
    const char* format = price >= 1000 ? "%4.0f" : price >= 10 ? "%6.2f" : "%3.4f";
    cv_.textOut(g_.Area.Left + 1, y - PixelRound(h / 2.0), Q(FormatDot(format, price)));
    offset += step * factor;
  }
}

void TGraphPainter::DegreeLabels() {
  const TGraphicEphemeris& ge = g_.GE;
  int n = 0;
  // Latitudes and declinations share one axis: 12 bands of 5 degrees, or 6 on 0..30.
  if (ge.DataType == 0 || ge.DataType == 5) {
    n = ge.Contraparallel ? 6 : 12;
  } else if (ge.HarmInd < ge.YLinesNum.size()) {
    n = ge.YLinesNum[ge.HarmInd];
  }
  if (n <= 0) {
    g_.messages_ += "TAstroGraph.DrawFrame error\r\nNo Y lines for harmonic index " +
                    std::to_string(ge.HarmInd) + "\r\n";
    return;
  }
  const double range = std::fabs(ax_.Y.VMax - ax_.Y.V0);
  const double step = std::copysign(range / n, ax_.Y.Scale);
  const int h = cv_.textHeight("0");
  const QString units = Q(ax_.Y.Units);
  for (int i = 0; i <= n; ++i) {
    const double offset = i * step;
    const int y = YFromBottom(offset);
    const double value = offset + ax_.Y.V0;
    if (ge.YGrid) DottedLine(g_.PlotLeft, y, g_.PlotRight, y, 3);
    const bool whole = std::fabs(value - std::nearbyint(value)) < 1e-9;
    const QString label = Q(FormatDot(whole ? "%3.0f" : "%6.2f", value)) + units;
    cv_.setTextColor(Color(g_.Colors.Label));
    cv_.textOut(g_.Area.Left, y - PixelRound(h / 2.0), label);
    if (range >= 360 && n == 12 && i < n) {
      // The sign's glyph in the middle of its 30-degree band.
      const int sign = SignOf(value);
      cv_.setTextColor(Color(g_.Colors.SignColor[sign - 1]));
      const int gy = y - PixelRound(step / 2 / ax_.Y.Scale) - PixelRound(h / 2.0);
      cv_.textOut(g_.Area.Left + 3, gy, Q(SymbolGlyphText(SignGlyphs[sign])));
    }
  }
}

void TGraphPainter::XAxis() {
  if (ax_.X.V0 <= 0) {
    g_.messages_ += "TAstroGraph.XAxis error: FAxes.X.V0<=0\r\n";
    return;
  }
  if (ax_.X.Pixels <= 0 || !std::isfinite(ax_.X.Scale) || ax_.X.Scale == 0) return;
  if (IsShortSpan(g_.GE)) {
    HourTicks();
  } else {
    DateBands();
  }
}

void TGraphPainter::DateBands() {
  const TGraphicEphemeris& ge = g_.GE;
  // The bands follow the drawing's local clock: days, months and years begin at its midnight,
  // where the day, five-day and month lines all stand.
  const double offset = ge.LocalOffset;
  const double l0 = ax_.X.V0 + offset, l1 = ax_.X.VMax + offset;
  const double span = std::fabs(l1 - l0);
  const int d = PixelRound(std::min(span, 1e7));
  const double w = ax_.X.Pixels;
  const int pw = std::max(1, cv_.pen().width);
  const TDateAxisRows rows = DateAxisRows(cv_, fonts_, false, span, ax_.X.Pixels, pw);
  const int bandHeight = rows.BandHeight;
  const QColor label = Color(g_.Colors.Label);
  const int left = g_.PlotLeft, right = g_.PlotRight;
  int top = g_.PlotBottom + rows.TextHeight;

  // x of a moment of the local clock.
  const auto xOf = [&](double local) { return XOf(local - offset); };
  // A label centred between the ticks before and at x, unless it is wider than its cell.
  const auto cellLabel = [&](int prevX, int x, const QString& text, bool dropWide) {
    const int width = cv_.textWidth(text);
    if (dropWide && width > x - prevX) return;
    cv_.textOut(prevX + (x - prevX) / 2 - width / 2, top + pw, text);
  };
  const auto tick = [&](int x) {
    x = std::min(x, right);
    cv_.line(x, top + bandHeight, x, top);
    return x;
  };

  if (rows.Days) {
    cv_.rectangle(left, top, right, top + bandHeight);
    const CanvasFont font = cv_.font();
    // The day whose noon is given, between two ticks; a part of a day at either end of the
    // graph is named only where its label fits.
    const auto dayLabel = [&](double noon, int fromX, int toX, bool part) {
      QString text = QString::number(DayOfJD(noon));
      if (rows.Weekdays) {
        text += " " + Q(std::string(WeekdayAbbrevs.Name(DayOfWeekJD(0, noon) - 1, Lng)));
      }
      // Thursdays and Fridays (5 and 6 counted from Sunday) stand out: red, or two points
      // smaller on a printer of few colours.
      const int sundayFirst = DayOfWeekJD(2, noon);
      const bool marked = sundayFirst == 5 || sundayFirst == 6;
      CanvasFont f = font;
      f.bold = f.italic = false;
      cv_.setTextColor(label);
      if (marked && printer_ && g_.PrintPrefs.Colors < 3) {
        f.points = std::max(1, f.points - 2);
      } else if (marked) {
        cv_.setTextColor(Qt::red);
      }
      cv_.setFont(f);
      cellLabel(fromX, toX, text, part);
    };
    int prevX = left;
    double midnight = std::floor(l0 - 0.5) + 1.5;  // the first midnight after the start
    for (int k = 0; k < kMaxTicks && midnight <= l1 + kSameMoment; ++k, midnight += 1) {
      const int x = tick(xOf(midnight));
      if (ge.XGrid) DottedLine(x, g_.PlotTop, x, g_.PlotBottom, 3);
      dayLabel(midnight - 0.5, prevX, x, midnight - 1 < l0 - kSameMoment);
      prevX = x;
    }
    if (prevX < right) dayLabel(midnight - 0.5, prevX, right, true);
    cv_.setFont(font);
    cv_.setTextColor(label);
    top += bandHeight - pw;
  }

  if (rows.Months) {
    cv_.rectangle(left, top, right, top + bandHeight);
    const bool fiveDayLines = ge.TimeRange.Years < 1 && ge.TimeRange.Months < 13;
    double t = l0;
    int prevX = left;
    for (int i = 0; i < kMaxTicks && t < l1; ++i) {
      const TCalendarDate date = RevJul(t, IsJulianJD(t));
      int month = date.Month + 1, year = date.Year;
      MonthCarry(month, year);
      double next = i == 0 ? JulDay(1, month, year, 0) : IncJD(0, 0, 1, t, 0);
      if (!(next > t)) break;
      next = std::min(next, l1);
      const int x = tick(xOf(next));
      if (ge.XGrid) {
        DottedLine(x, g_.PlotTop, x, g_.PlotBottom, 3);
        if (fiveDayLines) {
          const double monthStart = JulDay(1, date.Month, date.Year, 0);
          for (int k = 1; k <= 5; ++k) {
            const double line = monthStart + 5.0 * k;
            if (line <= t || line >= next) continue;
            const int lx = xOf(line);
            DottedLine(lx, g_.PlotTop, lx, g_.PlotBottom, 3);
          }
        }
      }
      QString text = " " + Q(std::string(MonthAbbrevs.Name(date.Month - 1, Lng))).toUpper();
      if (rows.MonthYears) text += " " + QString::number(date.Year);
      cellLabel(prevX, x, text, true);
      prevX = x;
      t = next;
    }
    top += bandHeight - pw;
  }

  cv_.rectangle(left, top, right, top + bandHeight);
  const int step = d / 366.0 >= w / cv_.textWidth(" 2000's") ? 10 : 1;
  double t = l0;
  int prevX = left;
  for (int i = 0; i < kMaxTicks && t < l1; ++i) {
    const TCalendarDate date = RevJul(t, false);
    const bool newYear = t == JulDayGregorian(1, 1, date.Year, 0);
    double next = JulDayGregorian(1, 1, date.Year + (newYear ? step : 1), 0);
    if (!(next > t)) break;
    // A part of a year at either end of the graph is named only where its label fits.
    const bool part = !newYear || next > l1;
    next = std::min(next, l1);
    const int x = tick(xOf(next));
    QString text = QString::number(date.Year);
    if (step == 10) text += "'s";
    cellLabel(prevX, x, text, part);
    prevX = x;
    t = next;
  }

  cv_.setBrushStyle(bsClear);
  cv_.rectangle(left, g_.PlotTop, right, g_.PlotBottom);
  cv_.setBrushStyle(bsSolid);
}

void TGraphPainter::HourTicks() {
  const TGraphicEphemeris& ge = g_.GE;
  CanvasFont font = cv_.font();
  font.points = std::max(1, font.points - 1);
  cv_.setFont(font);
  const int hours = ge.TimeRange.Days * 24 + ge.TimeRange.Hours;
  const double perHour = hours > 24 ? 0.5 : hours > 11 ? 1 : hours > 7 ? 2 : 4;
  const double step = 1 / (perHour * 24);
  const int hW = cv_.textHeight("W");
  const int y = g_.PlotBottom + hW;
  for (int i = 0; i < kMaxTicks; ++i) {
    const double t = ax_.X.V0 + i * step;
    if (!(t < ax_.X.VMax)) break;
    const double local = t + ge.LocalOffset;
    const TCalendarMoment m = RevJulHMS(local, IsJulianJD(local));
    const int x = XOf(t);
    DottedLine(x, g_.PlotTop, x, g_.PlotBottom, 3);
    const QString text = QString::number(m.Hour) + ":" + QString::asprintf("%.2d", m.Minute);
    cv_.textOut(x - cv_.textWidth(text) / 2, y, text);
    if (m.Hour == 0 && m.Minute == 0 && m.Day > 1) {
      const QString days = QString::number(m.Day - 1) + " | " + QString::number(m.Day);
      cv_.textOut(x - cv_.textWidth(days) / 2, y + hW, days);
    }
  }
}

void TGraphPainter::DrawTitles() {
  SetTextFont(9 - 1);
  cv_.setTextColor(Color(g_.Colors.Text));
  cv_.setBrush(Color(g_.Colors.Background), bsSolid);
  const QString notice = Q(g_.Notice);
  cv_.textOut(ax_.X.Size - cv_.textWidth(notice), g_.Area.Top, notice);
  cv_.textOut(g_.Area.Left + 2, g_.Area.Top, Q(g_.Caption));
}

}  // namespace kes

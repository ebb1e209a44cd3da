#include "app/picture_mouse.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/model/base/clock.h"
#include "core/model/text/number_text.h"
#include "finance/graphic_ephemeris/graph_types.h"

namespace kes {
namespace {

// A finite value that fits a 64-bit integer once rounded half to even; none otherwise.
std::optional<long long> RoundedWhole(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  const double r = std::nearbyint(x);
  if (std::abs(r) >= 9.0e18) return std::nullopt;
  return static_cast<long long>(r);
}

}  // namespace

bool RectsMeet(const TRect& a, const TRect& b) {
  // 64-bit arithmetic: a rectangle from a file may hold any 32-bit number.
  const int64_t left = std::max<int64_t>(a.Left, b.Left);
  const int64_t right = std::min<int64_t>(a.Right, b.Right);
  const int64_t top = std::max<int64_t>(a.Top, b.Top);
  const int64_t bottom = std::min<int64_t>(a.Bottom, b.Bottom);
  return left < right && top < bottom;
}

TRect ClickRect(QPoint point) {
  return {point.x() - 1, point.y() - 1, point.x() + 1, point.y() + 1};
}

bool PointInRect(const TRect& rect, QPoint point) {
  return point.x() >= rect.Left && point.x() < rect.Right && point.y() >= rect.Top &&
         point.y() < rect.Bottom;
}

std::optional<std::pair<int, int>> AspectGlyphAt(const TAspectGrid& grid, QPoint point,
                                                 bool whole) {
  const TRect click = ClickRect(point);
  for (int i = 0; i < kObjectCount; ++i) {
    for (int j = whole ? 0 : i + 1; j < kObjectCount; ++j) {
      if (RectsMeet(click, grid.GlyphRect[i][j])) return std::pair{i, j};
    }
  }
  return std::nullopt;
}

std::optional<size_t> NewsLabelAt(const TChartLabelA& labels, QPoint point) {
  const TRect click = ClickRect(point);
  std::optional<size_t> met;
  for (size_t i = 0; i < labels.size(); ++i) {
    if (RectsMeet(click, labels[i].Rect)) met = i;
  }
  return met;
}

bool InPlot(const TSavedAxes& axes, QPoint point) {
  return point.x() >= axes.PlotLeft && point.x() <= axes.PlotRight && point.y() >= axes.PlotTop &&
         point.y() <= axes.PlotBottom;
}

double RulerTimeFactor(uint8_t unit) {
  static constexpr std::array<double, 3> kFactors{1440, 24, 1};
  return kFactors[std::min<size_t>(unit, kFactors.size() - 1)];
}

QString RulerLabel(const TGraphicEphemeris& ge, QPoint press, QPoint release) {
  const TSavedAxes& a = ge.Axes;
  const double factor = RulerTimeFactor(ge.RulerTimeUnit);
  // The span in days; none without a plot width.
  std::optional<double> span;
  const double width = std::abs(static_cast<double>(a.PlotRight) - a.PlotLeft);
  if (width > 0) {
    const double daysPerPixel = std::abs(a.XVMax - a.XV0) / width;
    const double s = std::abs(press.x() - release.x()) * daysPerPixel;
    if (std::isfinite(s)) span = s;
  }
  // The price difference in points; 0 with the price switch off, none without a plot height.
  std::optional<long long> points = 0;
  QString days;
  QString price;
  QString speed;
  if (ge.RulerDays && span) {
    days = QString::fromStdString(FormatDot("%4.1f", *span * factor));
  }
  if (ge.RulerPrice) {
    points.reset();
    const double height = std::abs(static_cast<double>(a.PlotTop) - a.PlotBottom);
    const TValueRange& prices = ge.OtherGraphRanges[ogPrice];
    if (height > 0) {
      const double pricePerPixel = std::abs(prices.Max - prices.Min) / height;
      points = RoundedWhole(std::abs(press.y() - release.y()) * 10000.0 * pricePerPixel);
    }
    if (points) price = QString::number(*points);
  }
  if (ge.RulerSpeed && span && points) {
    // A drag of no width has no speed.
    const double time = *span * factor;
    if (time > 0) {
      if (const std::optional<long long> v = RoundedWhole(*points / time)) {
        speed = QString::number(*v);
      }
    }
  }
  if (!days.isEmpty() && !price.isEmpty()) days += QLatin1Char('-');
  if ((!days.isEmpty() || !price.isEmpty()) && !speed.isEmpty()) speed.prepend(QLatin1Char('-'));
  return days + price + speed;
}

double MarkerJD(const TSavedAxes& axes, int readoutX, int daylightBiasMinutes) {
  const double width = static_cast<double>(axes.PlotRight) - axes.PlotLeft;
  const double bias = std::abs(daylightBiasMinutes) / 60.0 / 24.0;
  if (width == 0) return axes.XV0 - bias;
  return axes.XV0 + (readoutX - axes.PlotLeft) * (axes.XVMax - axes.XV0) / width - bias;
}

int SystemDaylightBiasMinutes() {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  if (!zone.isValid() || !zone.hasDaylightTime()) return 0;
  // The offsets of the middle of the year's first and seventh months: one is standard time,
  // the other daylight time, on either side of the equator.
  const auto now = std::chrono::system_clock::to_time_t(ClockNow());
  const int year = QDateTime::fromSecsSinceEpoch(now, zone).date().year();
  const int january = zone.offsetFromUtc(QDateTime(QDate(year, 1, 15), QTime(12, 0), zone));
  const int july = zone.offsetFromUtc(QDateTime(QDate(year, 7, 15), QTime(12, 0), zone));
  return std::abs(july - january) / 60;
}

}  // namespace kes

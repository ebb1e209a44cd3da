#include "core/ui/window_metrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include "core/model/state/window_state.h"

namespace kes {
namespace {

constexpr int kFallbackHeight = 18;
constexpr int kMaxCaptionHeight = 20;

}  // namespace

TWindowMetrics ClampWindowMetrics(TWindowMetrics m) {
  if (m.CaptionHeight < 0 || m.CaptionHeight > kMaxCaptionHeight) m.CaptionHeight = kFallbackHeight;
  if (m.MenuHeight < kFallbackHeight) m.MenuHeight = kFallbackHeight;
  if (m.ScrollWidth < kFallbackHeight) m.ScrollWidth = kFallbackHeight;
  return m;
}

void ReadWindowMetrics() {
  const QStyle* style = QApplication::style();
  TWindowMetrics m;
  m.CaptionHeight = style->pixelMetric(QStyle::PM_TitleBarHeight);
  m.MenuHeight = QFontMetrics(QApplication::font("QMenu")).height();
  m.ScrollWidth = style->pixelMetric(QStyle::PM_ScrollBarExtent);
  m = ClampWindowMetrics(m);
  MetricsDivisor = 1;
  CaptionHeight = m.CaptionHeight;
  MenuHeight = m.MenuHeight;
  ScrollWidth = m.ScrollWidth;
}

}  // namespace kes

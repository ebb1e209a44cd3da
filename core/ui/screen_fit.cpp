#include "core/ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kes {
namespace {

// The frame's widths around the inside of a window; none while it has no frame yet.
QMargins FrameMargins(const QWidget& window) {
  const QRect inside = window.geometry();
  const QRect frame = window.frameGeometry();
  return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
          frame.bottom() - inside.bottom()};
}

}  // namespace

bool FrameKnown(const QWidget& window) {
  return !FrameMargins(window).isNull();
}

QRect WindowFrame(const QWidget& window) {
  if (!window.isVisible()) return window.frameGeometry();
  // The inside's position from the window system: Qt's own can lag behind a window manager
  // that placed the frame itself.
  const QMargins m = FrameMargins(window);
  const QPoint inside = window.mapToGlobal(QPoint(0, 0));
  return QRect(inside - QPoint(m.left(), m.top()), window.size().grownBy(m));
}

namespace {

void Fit(QWidget& window, const QPoint* frameTopLeft) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  QMargins m = FrameMargins(window);
  if (m.isNull() && window.parentWidget()) m = FrameMargins(*window.parentWidget()->window());
  const QSize room(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
  window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
  const QSize frame = window.size().grownBy(m);
  QPoint at = frameTopLeft ? *frameTopLeft
                           : area.topLeft() + QPoint((area.width() - frame.width()) / 2,
                                                     (area.height() - frame.height()) / 2);
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
  // A top-level window's position is its frame's.
  window.move(at);
}

}  // namespace

void FitToAvailableArea(QWidget& window, bool centre) {
  const QPoint here = WindowFrame(window).topLeft();
  Fit(window, centre ? nullptr : &here);
}

}  // namespace kes

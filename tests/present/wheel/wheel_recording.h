// Reading a wheel back from a recording canvas: its circles, the chart angle of a point, the
// texts and lines it drew.
#pragma once

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/model/chart/astro_chart.h"
#include "platform/canvas/recording_canvas.h"

namespace kes::test {

// A circle the wheel drew: centre and radius of its edges-exclusive box.
struct TCircle {
  QPoint Centre;
  int Radius = 0;
};

// Distinct circles, largest first.
inline std::vector<TCircle> CirclesOf(const RecordingCanvas& canvas) {
  std::vector<TCircle> found;
  for (const CanvasCall* c : canvas.circles()) {
    found.push_back(
        {QPoint(c->rect.left() + c->rect.width() / 2, c->rect.top() + c->rect.height() / 2),
         c->rect.width() / 2});
  }
  std::sort(found.begin(), found.end(),
            [](const TCircle& a, const TCircle& b) { return a.Radius > b.Radius; });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const TCircle& a, const TCircle& b) { return a.Radius == b.Radius; }),
              found.end());
  return found;
}

// Chart angle of p seen from centre: 0 at the left, 90 at the top, degrees 0..360.
inline double AngleOf(QPoint centre, QPointF p) {
  const double a = std::atan2(centre.y() - p.y(), centre.x() - p.x()) * 180 / std::numbers::pi;
  return a < 0 ? a + 360 : a;
}

inline double DistanceOf(QPoint centre, QPointF p) {
  return std::hypot(p.x() - centre.x(), p.y() - centre.y());
}

// The smaller difference of two angles, degrees.
inline double AngleGap(double a, double b) {
  const double d = std::fabs(std::fmod(a - b + 720.0, 360.0));
  return std::min(d, 360 - d);
}

inline QPointF CentreOf(const QRect& r) {
  return {r.left() + r.width() / 2.0, r.top() + r.height() / 2.0};
}

inline QRect FromTRect(const TRect& r) {
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// True when every corner of r lies between the two radii (tolerance tol pixels).
inline bool InsideRing(const QRect& r, QPoint centre, double rInner, double rOuter,
                       double tol = 1.0) {
  const QPointF corners[] = {QPointF(r.left(), r.top()), QPointF(r.left() + r.width(), r.top()),
                             QPointF(r.left(), r.top() + r.height()),
                             QPointF(r.left() + r.width(), r.top() + r.height())};
  for (const QPointF& p : corners) {
    const double d = DistanceOf(centre, p);
    if (d < rInner - tol || d > rOuter + tol) return false;
  }
  return true;
}

// Lines whose both ends lie on the ray of chart angle a (within tol degrees) from centre.
inline std::vector<const CanvasCall*> LinesAlong(const RecordingCanvas& canvas, QPoint centre,
                                                 double a, double tol = 0.6) {
  std::vector<const CanvasCall*> found;
  for (const CanvasCall* l : canvas.lines()) {
    if (AngleGap(AngleOf(centre, l->from()), a) < tol &&
        AngleGap(AngleOf(centre, l->to()), a) < tol) {
      found.push_back(l);
    }
  }
  return found;
}

}  // namespace kes::test

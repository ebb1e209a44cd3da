#include "platform/map/map_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kes {
namespace {

constexpr double kClipDeg = std::numbers::pi / 180.0;
constexpr int kGraticulePointStep = 2;  // degrees between the points of a graticule line

// Collects the points of pieces: a piece ends when the line leaves the visible part.
class TPieceSink {
 public:
  explicit TPieceSink(std::vector<QPolygonF>& pieces) : pieces_(pieces) {}
  void Add(QPointF p) { current_ << p; }
  void End() {
    if (current_.size() >= 2) pieces_.push_back(current_);
    current_.clear();
  }

 private:
  std::vector<QPolygonF>& pieces_;
  QPolygonF current_;
};

// The globe: points as unit vectors, projected on the plane through the centre that faces
// the viewer.
class TSphereProjector {
 public:
  explicit TSphereProjector(const TMapProjection& p)
      : centre_(p.CentreVector()), scale_(p.EffectiveScale()), origin_(p.Origin()) {
    const double lon0 = p.CentreLon() * kClipDeg;
    const double lat0 = p.CentreLat() * kClipDeg;
    east_ = {-std::sin(lon0), std::cos(lon0), 0};
    north_ = {-std::sin(lat0) * std::cos(lon0), -std::sin(lat0) * std::sin(lon0), std::cos(lat0)};
  }
  QPointF Screen(const TVec3& v) const {
    const double k = scale_ * kEarthRadiusM;
    return {origin_.x() + k * Dot(v, east_), origin_.y() - k * Dot(v, north_)};
  }
  double Facing(const TVec3& v) const { return Dot(v, centre_); }

 private:
  TVec3 centre_, east_, north_;
  double scale_;
  QPointF origin_;
};

void SphericalPieces(const TMapProjection& projection, const TGeoPoint* points, size_t count,
                     TPieceSink& sink) {
  const TSphereProjector projector(projection);
  TVec3 prev;
  double prevC = 0;
  bool havePrev = false;
  for (size_t i = 0; i < count; ++i) {
    if (!std::isfinite(points[i].Lon) || !std::isfinite(points[i].Lat)) {
      sink.End();  // a bad point breaks the line
      havePrev = false;
      continue;
    }
    const TVec3 v = UnitVector(points[i]);
    const double c = projector.Facing(v);
    if (havePrev && (c >= 0) != (prevC >= 0)) {
      // The great circle between the two points meets the horizon where the facing cosine,
      // linear along the chord, is zero.
      const double t = prevC / (prevC - c);
      TVec3 h{prev.X + t * (v.X - prev.X), prev.Y + t * (v.Y - prev.Y),
              prev.Z + t * (v.Z - prev.Z)};
      const double n = std::sqrt(Dot(h, h));
      if (n > 0) h = {h.X / n, h.Y / n, h.Z / n};
      sink.Add(projector.Screen(h));
      if (c < 0) sink.End();
    }
    if (c >= 0) sink.Add(projector.Screen(v));
    prev = v;
    prevC = c;
    havePrev = true;
  }
  sink.End();
}

// Mercator: (relative longitude, latitude) pairs, split at the map's side edges, then clipped
// to the band between the caps.
class TMercatorClipper {
 public:
  TMercatorClipper(const TMapProjection& p, TPieceSink& sink) : projection_(p), sink_(sink) {}

  // The next point of an unbroken run (x: longitude from the centre, may pass +-180 by
  // less than 180 when it continues a run).
  void Segment(double x0, double y0, double x1, double y1) {
    // Clip the segment to |y| <= cap (Liang-Barsky on y alone).
    double t0 = 0, t1 = 1;
    const double dy = y1 - y0;
    const double cap = kMercatorCapDeg;
    if (dy == 0) {
      if (std::abs(y0) > cap) {
        sink_.End();
        return;
      }
    } else {
      const double ta = (-cap - y0) / dy;
      const double tb = (cap - y0) / dy;
      t0 = std::max(t0, std::min(ta, tb));
      t1 = std::min(t1, std::max(ta, tb));
      if (t0 > t1) {
        sink_.End();
        return;
      }
    }
    const double dx = x1 - x0;
    if (t0 > 0 || !open_) {
      sink_.End();
      sink_.Add(Screen(x0 + t0 * dx, y0 + t0 * dy));
    }
    sink_.Add(Screen(x0 + t1 * dx, y0 + t1 * dy));
    open_ = t1 >= 1;
    if (!open_) sink_.End();
  }
  void Break() {
    sink_.End();
    open_ = false;
  }
  // The first point of a run.
  void Start() { open_ = false; }

 private:
  QPointF Screen(double x, double lat) const {
    return projection_.PlaneToScreen(QPointF(kEarthRadiusM * x * kClipDeg, MercY(lat)));
  }
  double MercY(double lat) const {
    const double phi = lat * kClipDeg;
    const double lat0 = std::clamp(projection_.CentreLat(), -kMercatorCapDeg, kMercatorCapDeg);
    return kEarthRadiusM * (std::log(std::tan(std::numbers::pi / 4 + phi / 2)) -
                            std::log(std::tan(std::numbers::pi / 4 + lat0 * kClipDeg / 2)));
  }

  const TMapProjection& projection_;
  TPieceSink& sink_;
  bool open_ = false;
};

void MercatorPieces(const TMapProjection& projection, const TGeoPoint* points, size_t count,
                    TPieceSink& sink) {
  TMercatorClipper clipper(projection, sink);
  bool have = false;
  double px = 0, py = 0;
  for (size_t i = 0; i < count; ++i) {
    const TGeoPoint& p = points[i];
    if (!std::isfinite(p.Lon) || !std::isfinite(p.Lat)) {
      clipper.Break();
      have = false;
      continue;
    }
    const double x = projection.RelativeLon(p.Lon);
    const double y = p.Lat;
    if (have) {
      if (std::abs(x - px) > 180) {
        // The line leaves by one side edge and comes back by the other: end it at the edge
        // and go on from the opposite edge at the same latitude.
        const double edge = px > 0 ? 180.0 : -180.0;
        const double xu = x + (px > 0 ? 360.0 : -360.0);  // x continued past the edge
        const double t = xu == px ? 0.0 : (edge - px) / (xu - px);
        const double ye = py + t * (y - py);
        clipper.Segment(px, py, edge, ye);
        clipper.Break();
        clipper.Segment(-edge, ye, x, y);
      } else {
        clipper.Segment(px, py, x, y);
      }
    } else {
      clipper.Start();
    }
    px = x;
    py = y;
    have = true;
  }
  clipper.Break();
}

}  // namespace

void AppendScreenPieces(const TMapProjection& projection, const TGeoPoint* points, size_t count,
                        std::vector<QPolygonF>& pieces) {
  if (count < 2 || projection.EffectiveScale() <= 0) return;
  TPieceSink sink(pieces);
  if (projection.Kind() == TProjectionKind::Mercator) {
    MercatorPieces(projection, points, count, sink);
  } else {
    SphericalPieces(projection, points, count, sink);
  }
}

std::vector<TGeoLine> Graticule(int stepDegrees) {
  std::vector<TGeoLine> lines;
  if (stepDegrees <= 0) return lines;
  for (int lon = -180; lon < 180; lon += stepDegrees) {
    TGeoLine meridian;
    for (int lat = -90; lat <= 90; lat += kGraticulePointStep)
      meridian.push_back({double(lon), double(lat)});
    lines.push_back(std::move(meridian));
  }
  for (int lat = -90 + stepDegrees; lat < 90; lat += stepDegrees) {
    TGeoLine parallel;
    for (int lon = -180; lon <= 180; lon += kGraticulePointStep)
      parallel.push_back({double(lon), double(lat)});
    lines.push_back(std::move(parallel));
  }
  return lines;
}

}  // namespace kes

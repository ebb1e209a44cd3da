#include "platform/map/geo_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kes {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// The globe takes this share of the shorter side when it fits, so that its rim shows.
constexpr double kGlobeFitShare = 0.95;

}  // namespace

TVec3 UnitVector(TGeoPoint p) {
  const double lat = p.Lat * kDeg;
  const double lon = p.Lon * kDeg;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double Dot(const TVec3& a, const TVec3& b) {
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

QString ProjectionClassName(TProjectionKind kind) {
  return kind == TProjectionKind::Mercator ? QStringLiteral("TGMercatorPrj")
                                           : QStringLiteral("TGSphericalPrj");
}

std::optional<TProjectionKind> ProjectionKindOf(const QString& className) {
  if (className == QLatin1String("TGSphericalPrj")) return TProjectionKind::Spherical;
  if (className == QLatin1String("TGMercatorPrj")) return TProjectionKind::Mercator;
  return std::nullopt;
}

void TMapProjection::SetCentre(double lon, double lat) {
  centreLon_ = std::isfinite(lon) ? lon : 0.0;
  centreLat_ = std::isfinite(lat) ? std::clamp(lat, -90.0, 90.0) : 0.0;
}

void TMapProjection::SetScaleFactor(double pixelsPerMetre) {
  scale_ = std::isfinite(pixelsPerMetre) && pixelsPerMetre > 0 ? pixelsPerMetre : 0.0;
  if (scale_ == 0) shift_ = {};
}

double TMapProjection::MercatorY(double lat) const {
  const double phi = std::clamp(lat, -kMercatorCapDeg, kMercatorCapDeg) * kDeg;
  return kEarthRadiusM * std::log(std::tan(std::numbers::pi / 4 + phi / 2));
}

double TMapProjection::FitScale() const {
  const double w = viewport_.width();
  const double h = viewport_.height();
  if (w <= 0 || h <= 0) return 0;
  if (kind_ == TProjectionKind::Spherical) {
    return kGlobeFitShare * std::min(w, h) / (2 * kEarthRadiusM);
  }
  // The square world; a fitting map puts its middle in the middle of the area (Origin).
  return std::min(w, h) / (2 * std::numbers::pi * kEarthRadiusM);
}

double TMapProjection::EffectiveScale() const {
  const double fit = FitScale();
  if (fit <= 0) return scale_;
  if (scale_ <= 0) return fit;
  // The limits themselves are taken (a zoom clamped to them lands there within rounding).
  constexpr double kSlack = 1e-9;
  const double zoom = scale_ / fit;
  return zoom < kMinZoom * (1 - kSlack) || zoom > kMaxZoom * (1 + kSlack) ? fit : scale_;
}

double TMapProjection::ReportedScale() const {
  return scale_ > 0 && EffectiveScale() == scale_ ? scale_ : 0.0;
}

QPointF TMapProjection::Origin() const {
  const QPointF middle(viewport_.width() / 2.0, viewport_.height() / 2.0);
  if (kind_ == TProjectionKind::Mercator && ReportedScale() == 0) {
    // A fitting Mercator map: the equator in the middle, whatever the centre's latitude.
    return middle + QPointF(shift_.x(), -EffectiveScale() * MercatorY(centreLat_));
  }
  return middle + shift_;
}

void TMapProjection::SetXOrigin(double x) {
  shift_.setX(x - viewport_.width() / 2.0);
}

double TMapProjection::ZoomAbout(double factor, QPointF p) {
  const double fit = FitScale();
  const double s = EffectiveScale();
  if (fit <= 0 || s <= 0 || !std::isfinite(factor) || factor <= 0) return 1.0;
  const double target = std::clamp(s * factor, kMinZoom * fit, kMaxZoom * fit);
  const double applied = target / s;
  const QPointF origin = p + (Origin() - p) * applied;
  shift_ = origin - QPointF(viewport_.width() / 2.0, viewport_.height() / 2.0);
  scale_ = target;
  return applied;
}

std::optional<TGeoPoint> TMapProjection::CentreShowingAt(TGeoPoint ground, QPointF plane) const {
  // The globe puts ground (latitude p, longitude l) at x = R cos p sin(l - l0) and
  // y = R (cos p0 sin p - sin p0 cos p cos(l - l0)): the second is r cos(p0 + d) with
  // r cos d = sin p and r sin d = cos p cos(l - l0).
  const double phi = ground.Lat * kDeg;
  const double cosPhi = std::cos(phi);
  if (cosPhi < 1e-12) return std::nullopt;
  const double sine = plane.x() / (kEarthRadiusM * cosPhi);
  if (std::abs(sine) > 1) return std::nullopt;
  std::optional<TGeoPoint> best;
  double nearest = 3;  // 1 - cos of the turn; at most 2
  const double first = std::asin(sine);
  for (const double dl : {first, std::numbers::pi - first}) {
    const double a = std::sin(phi);
    const double b = cosPhi * std::cos(dl);
    const double r = std::hypot(a, b);
    if (r < 1e-12 || std::abs(plane.y() / kEarthRadiusM) > r) continue;
    const double d = std::atan2(b, a);
    const double c = std::acos(std::clamp(plane.y() / kEarthRadiusM / r, -1.0, 1.0));
    for (const double phi0 : {std::remainder(c - d, 2 * std::numbers::pi),
                              std::remainder(-c - d, 2 * std::numbers::pi)}) {
      if (std::abs(phi0) > std::numbers::pi / 2 + 1e-12) continue;
      const TGeoPoint centre{std::remainder(ground.Lon - dl / kDeg, 360.0),
                             std::clamp(phi0 / kDeg, -90.0, 90.0)};
      // The ground on the side of the globe that faces the viewer.
      if (Dot(UnitVector(centre), UnitVector(ground)) < 0) continue;
      const double turn = 1 - Dot(UnitVector(centre), CentreVector());
      if (turn < nearest) {
        nearest = turn;
        best = centre;
      }
    }
  }
  return best;
}

void TMapProjection::TurnBy(QPointF from, QPointF to) {
  const double s = EffectiveScale();
  if (s <= 0 || from == to) return;
  const double dx = (to.x() - from.x()) / (s * kEarthRadiusM);  // radians of ground
  const double dy = (to.y() - from.y()) / (s * kEarthRadiusM);
  if (kind_ == TProjectionKind::Mercator) {
    centreLon_ = std::remainder(centreLon_ - dx / kDeg, 360.0);
    // A fitting map shows every latitude: it only slides east or west.
    if (ReportedScale() == 0) return;
    // Dragged down, the map shows more of the north: the centre moves north.
    const double y = MercatorY(centreLat_) + (to.y() - from.y()) / s;
    const double lat = (2 * std::atan(std::exp(y / kEarthRadiusM)) - std::numbers::pi / 2) / kDeg;
    centreLat_ = std::clamp(lat, -kMercatorCapDeg, kMercatorCapDeg);
    return;
  }
  // The ground grabbed comes under the pointer, north up, where a centre does that.
  if (const std::optional<TGeoPoint> grabbed = ToGeo(from)) {
    const QPointF o = Origin();
    const QPointF plane((to.x() - o.x()) / s, (o.y() - to.y()) / s);
    if (const std::optional<TGeoPoint> centre = CentreShowingAt(*grabbed, plane)) {
      centreLon_ = centre->Lon;
      centreLat_ = centre->Lat;
      return;
    }
  }
  // Beside the globe, or ground no centre brings there: along the parallel and the meridian
  // through the centre, the parallel taken no shorter than a tenth of the equator.
  const double along = std::max(std::cos(centreLat_ * kDeg), 0.1);
  centreLon_ = std::remainder(centreLon_ - dx / along / kDeg, 360.0);
  centreLat_ = std::clamp(centreLat_ + dy / kDeg, -90.0, 90.0);
}

double TMapProjection::RelativeLon(double lon) const {
  double d = std::fmod(lon - centreLon_ + 180.0, 360.0);
  if (d < 0) d += 360.0;
  return d - 180.0;
}

double TMapProjection::FacingCos(TGeoPoint p) const {
  return Dot(CentreVector(), UnitVector(p));
}

QPointF TMapProjection::ToPlane(TGeoPoint p) const {
  if (kind_ == TProjectionKind::Mercator) {
    return {kEarthRadiusM * RelativeLon(p.Lon) * kDeg, MercatorY(p.Lat) - MercatorY(centreLat_)};
  }
  const double lat = p.Lat * kDeg;
  const double lat0 = centreLat_ * kDeg;
  const double dl = (p.Lon - centreLon_) * kDeg;
  return {kEarthRadiusM * std::cos(lat) * std::sin(dl),
          kEarthRadiusM *
              (std::cos(lat0) * std::sin(lat) - std::sin(lat0) * std::cos(lat) * std::cos(dl))};
}

QPointF TMapProjection::PlaneToScreen(QPointF plane) const {
  const double s = EffectiveScale();
  const QPointF o = Origin();
  return {o.x() + s * plane.x(), o.y() - s * plane.y()};
}

std::optional<QPointF> TMapProjection::ToScreen(TGeoPoint p) const {
  if (!std::isfinite(p.Lon) || !std::isfinite(p.Lat)) return std::nullopt;
  if (kind_ == TProjectionKind::Mercator) {
    if (std::abs(p.Lat) > kMercatorCapDeg) return std::nullopt;
  } else if (FacingCos(p) < 0) {
    return std::nullopt;
  }
  return PlaneToScreen(ToPlane(p));
}

std::optional<TGeoPoint> TMapProjection::ToGeo(QPointF pixel) const {
  const double s = EffectiveScale();
  if (s <= 0) return std::nullopt;
  const QPointF o = Origin();
  const double x = (pixel.x() - o.x()) / s;
  const double y = (o.y() - pixel.y()) / s;
  if (kind_ == TProjectionKind::Mercator) {
    if (std::abs(x) > std::numbers::pi * kEarthRadiusM) return std::nullopt;
    const double lat = (2 * std::atan(std::exp((y + MercatorY(centreLat_)) / kEarthRadiusM)) -
                        std::numbers::pi / 2) /
                       kDeg;
    if (std::abs(lat) > kMercatorCapDeg) return std::nullopt;
    double lon = centreLon_ + x / kEarthRadiusM / kDeg;
    lon = std::remainder(lon, 360.0);
    return TGeoPoint{lon, lat};
  }
  const double rho = std::hypot(x, y);
  if (rho > kEarthRadiusM) return std::nullopt;
  const double lat0 = centreLat_ * kDeg;
  if (rho == 0) return TGeoPoint{centreLon_, centreLat_};
  const double c = std::asin(rho / kEarthRadiusM);
  const double lat = std::asin(
      std::clamp(std::cos(c) * std::sin(lat0) + y * std::sin(c) * std::cos(lat0) / rho, -1.0, 1.0));
  double lon = centreLon_ + std::atan2(x * std::sin(c), rho * std::cos(c) * std::cos(lat0) -
                                                            y * std::sin(c) * std::sin(lat0)) /
                                kDeg;
  lon = std::remainder(lon, 360.0);
  return TGeoPoint{lon, lat / kDeg};
}

}  // namespace kes

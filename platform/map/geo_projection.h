// The map's projections of the Earth (a sphere of the mean radius): the globe seen from far
// away (orthographic, "TGSphericalPrj") and Mercator ("TGMercatorPrj"), and where the map
// lies in its client area: the scale in pixels per metre at the projection centre and the
// pixel that the centre falls on.
#pragma once

#include <QPointF>
#include <QSize>
#include <QString>
#include <optional>

namespace kes {

inline constexpr double kEarthRadiusM = 6371008.8;  // mean radius, metres
// Mercator's edge: the latitude where the world becomes a square (y = +-pi R). Mercator is
// infinite at the poles, so nothing is drawn beyond it.
inline constexpr double kMercatorCapDeg = 85.0511287798066;
// A scale outside these multiples of the fit is not taken: the map fits the area instead.
// (A stored scale of the old map component, 5e-06, is a fraction of that: the map fits.)
inline constexpr double kMinZoom = 0.5;
inline constexpr double kMaxZoom = 1000.0;

enum class TProjectionKind { Spherical, Mercator };

// Degrees, east and north positive.
struct TGeoPoint {
  double Lon = 0;
  double Lat = 0;
  bool operator==(const TGeoPoint&) const = default;
};

// A point of the unit sphere.
struct TVec3 {
  double X = 0, Y = 0, Z = 0;
};
TVec3 UnitVector(TGeoPoint p);
double Dot(const TVec3& a, const TVec3& b);

// The projection's class names, as the settings and the map's users give them.
QString ProjectionClassName(TProjectionKind kind);
// "TGSphericalPrj" or "TGMercatorPrj"; nothing for any other name.
std::optional<TProjectionKind> ProjectionKindOf(const QString& className);

class TMapProjection {
 public:
  TProjectionKind Kind() const { return kind_; }
  void SetKind(TProjectionKind kind) { kind_ = kind; }

  // The projection centre, degrees. Mercator takes the latitude within its cap.
  double CentreLon() const { return centreLon_; }
  double CentreLat() const { return centreLat_; }
  void SetCentre(double lon, double lat);

  // The client area the map is drawn into, pixels.
  QSize Viewport() const { return viewport_; }
  void SetViewport(QSize size) { viewport_ = size; }

  // Pixels per metre at the projection centre as set; 0 fits the whole map into the area.
  double ScaleFactor() const { return scale_; }
  // Sets the scale; 0 also puts the centre back in the middle of the area.
  void SetScaleFactor(double pixelsPerMetre);
  // The scale that fits the whole map into the viewport (0 for an empty viewport).
  double FitScale() const;
  // The scale drawn with: the one set, unless it is 0 or gives a world smaller than
  // kMinZoom or larger than kMaxZoom times the fit.
  double EffectiveScale() const;
  // The scale set, as the map reports it: 0 while the map fits or the value is not taken.
  double ReportedScale() const;

  // The pixel of the projection centre. Its x is the horizontal origin; both follow the
  // middle of the area until a zoom moves them.
  QPointF Origin() const;
  void SetXOrigin(double x);
  // The centre's pixel from the middle of the area.
  QPointF Shift() const { return shift_; }
  void SetShift(QPointF shift) { shift_ = shift; }

  // Scales the map by factor about the client point p (p keeps its place on the ground),
  // within the zoom limits; the factor applied is returned (1 at a limit).
  double ZoomAbout(double factor, QPointF p);
  // Turns the map as a drag from pixel from to pixel to turns it: the ground under from
  // comes under to, north staying up. Mercator's map slides along the parallels (and, once
  // zoomed in, along the meridians). Where no centre of the globe brings the ground there (a
  // drag off the globe), a pixel turns it by the ground a pixel spans at the centre.
  void TurnBy(QPointF from, QPointF to);

  // Plane coordinates (metres, y north) of a point, without any visibility test. For
  // Mercator the longitude runs from the centre's -180 to +180.
  QPointF ToPlane(TGeoPoint p) const;
  QPointF PlaneToScreen(QPointF plane) const;
  // A visible point's pixel; nothing for a point behind the globe or beyond Mercator's cap.
  std::optional<QPointF> ToScreen(TGeoPoint p) const;
  // The ground under a pixel; nothing off the globe or beyond Mercator's cap.
  std::optional<TGeoPoint> ToGeo(QPointF pixel) const;
  // Cosine of the angle between the centre and the point: below 0 behind the globe.
  double FacingCos(TGeoPoint p) const;
  TVec3 CentreVector() const { return UnitVector({centreLon_, centreLat_}); }
  // Longitude from the centre's meridian in [-180, 180).
  double RelativeLon(double lon) const;

 private:
  double MercatorY(double lat) const;  // metres, unscaled, from the equator
  // The globe's centre that shows ground at the plane point (metres from the centre's pixel,
  // y north), the one nearest the centre now; nothing when none does.
  std::optional<TGeoPoint> CentreShowingAt(TGeoPoint ground, QPointF plane) const;

  TProjectionKind kind_ = TProjectionKind::Spherical;
  double centreLon_ = 0;
  double centreLat_ = 0;
  double scale_ = 0;
  QSize viewport_;
  QPointF shift_;  // the centre's pixel from the middle of the area
};

}  // namespace kes

// The world map control: its projections against their formulas' round trips, the fit and
// the zoom limits, the cutting of lines at the horizon, Mercator's side edges and cap, the
// drawing order and pens on the recording canvas, the layers and the mouse wheel.
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/canvas/recording_canvas.h"
#include "platform/map/map_painter.h"
#include "platform/map/map_widget.h"

namespace kes {
namespace {

constexpr double kTolDeg = 1e-9;
const QSize kViewport(600, 400);

TMapProjection Projection(TProjectionKind kind, double lon = -70, double lat = 25) {
  TMapProjection p;
  p.SetKind(kind);
  p.SetCentre(lon, lat);
  p.SetViewport(kViewport);
  return p;
}

TEST(MapProjection, PointsComeBackFromTheScreenAndHiddenOnesHaveNoPixel) {
  struct Case {
    const char* name;
    TProjectionKind kind;
    TGeoPoint point;
    bool visible;
  };
  const Case cases[] = {
      {"globe centre", TProjectionKind::Spherical, {-70, 25}, true},
      {"globe south-east", TProjectionKind::Spherical, {-20, -30}, true},
      {"globe near the rim", TProjectionKind::Spherical, {15, 20}, true},
      {"globe far side", TProjectionKind::Spherical, {110, -25}, false},
      {"mercator east of the seam", TProjectionKind::Mercator, {109.5, 60}, true},
      {"mercator west of the seam", TProjectionKind::Mercator, {-249.5 + 360, -60}, true},
      {"mercator at the cap", TProjectionKind::Mercator, {0, 85.05}, true},
      {"mercator beyond the cap", TProjectionKind::Mercator, {0, 86.4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TMapProjection p = Projection(c.kind);
    const std::optional<QPointF> pixel = p.ToScreen(c.point);
    ASSERT_EQ(pixel.has_value(), c.visible);
    if (!pixel) continue;
    const std::optional<TGeoPoint> back = p.ToGeo(*pixel);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->Lat, c.point.Lat, kTolDeg);
    EXPECT_NEAR(std::remainder(back->Lon - c.point.Lon, 360.0), 0, kTolDeg);
  }
}

// Known answers away from the usual centre: a Mercator map centred at 150 E puts 170 W 40
// degrees east of its centre and 130 E 20 degrees west (the longitude wraps at the centre's
// antimeridian, 30 W); the globe hides every point more than 90 degrees from its centre, not
// only the antipode, and draws nothing of a marker there.
TEST(MapProjection, MercatorWrapsAtTheCentresAntimeridianAndTheGlobeHidesItsFarSide) {
  const TMapProjection merc = Projection(TProjectionKind::Mercator, 150, 0);
  const double perDegree = merc.EffectiveScale() * kEarthRadiusM * std::numbers::pi / 180;
  const double ox = merc.Origin().x();
  struct Case {
    double Lon;
    double DegreesEast;  // of the centre, on the map
  };
  for (const Case c : {Case{-170, 40}, Case{190, 40}, Case{130, -20}, Case{-31, 179},
                       Case{-29, -179}, Case{150, 0}}) {
    SCOPED_TRACE(c.Lon);
    EXPECT_NEAR(merc.RelativeLon(c.Lon), c.DegreesEast, 1e-9);
    const std::optional<QPointF> pixel = merc.ToScreen({c.Lon, 10});
    ASSERT_TRUE(pixel);
    EXPECT_NEAR(pixel->x() - ox, c.DegreesEast * perDegree, 1e-6);
    const std::optional<TGeoPoint> back = merc.ToGeo(*pixel);
    ASSERT_TRUE(back);
    EXPECT_NEAR(std::remainder(back->Lon - c.Lon, 360.0), 0, kTolDeg);
  }

  // The globe centred at 20 E 30 N: points at 89, 91 and 99 degrees along four directions.
  const TMapProjection globe = Projection(TProjectionKind::Spherical, 20, 30);
  const TVec3 centre = globe.CentreVector();
  for (const double bearing : {0.0, 90.0, 180.0, 270.0}) {
    for (const double distance : {89.0, 91.0, 99.0}) {
      SCOPED_TRACE(testing::Message() << "bearing " << bearing << ", " << distance << " degrees");
      // The point at that great-circle distance and bearing from the centre.
      const double lat1 = 30 * std::numbers::pi / 180, b = bearing * std::numbers::pi / 180;
      const double d = distance * std::numbers::pi / 180;
      const double lat2 =
          std::asin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(b));
      const double dLon = std::atan2(std::sin(b) * std::sin(d) * std::cos(lat1),
                                     std::cos(d) - std::sin(lat1) * std::sin(lat2));
      const TGeoPoint point{20 + dLon * 180 / std::numbers::pi, lat2 * 180 / std::numbers::pi};
      ASSERT_NEAR(std::acos(Dot(centre, UnitVector(point))) * 180 / std::numbers::pi, distance,
                  1e-9);
      EXPECT_EQ(globe.ToScreen(point).has_value(), distance < 90);

      TMapLayer layer(QStringLiteral("Temp Layer"), 1);
      layer.Presenters().push_back({1, TPresenterKind::Point, 10, ppTriangleUp, Qt::black, 0, 0});
      TMapObject marker;
      marker.PresenterID = 1;
      marker.Location = point;
      layer.AddObject(marker);
      RecordingCanvas canvas(ckScreen, 96, kViewport);
      DrawMap(canvas, QRect(QPoint(0, 0), kViewport), globe, TCoastlines{}, {&layer});
      EXPECT_EQ(canvas.ofKind(ccPolygon).size(), distance < 90 ? 1u : 0u);
    }
  }
}

TEST(MapProjection, TheWholeMapFitsAndAScaleOutOfReachFitsToo) {
  TMapProjection globe = Projection(TProjectionKind::Spherical);
  const double r = globe.EffectiveScale() * kEarthRadiusM;
  EXPECT_LE(2 * r, 400.0);
  EXPECT_GE(2 * r, 0.9 * 400);
  EXPECT_EQ(globe.ReportedScale(), 0);

  TMapProjection merc = Projection(TProjectionKind::Mercator);
  for (const TGeoPoint corner : {TGeoPoint{109.999, 85.05}, TGeoPoint{-249.999, -85.05}}) {
    const QPointF p = *merc.ToScreen(corner);
    EXPECT_GE(p.x(), -0.5);
    EXPECT_LE(p.x(), 600.5);
    EXPECT_GE(p.y(), -0.5);
    EXPECT_LE(p.y(), 400.5);
  }

  // A scale that gives a world below half the fit or beyond 1000 times it is not taken.
  const double fit = globe.FitScale();
  for (const auto& [factor, taken] : {std::pair{0.5, true}, std::pair{0.45, false},
                                      std::pair{900.0, true}, std::pair{1100.0, false}}) {
    globe.SetScaleFactor(fit * factor);
    EXPECT_EQ(globe.EffectiveScale() == fit * factor, taken) << factor;
    EXPECT_EQ(globe.ReportedScale(), taken ? fit * factor : 0.0) << factor;
  }
}

TEST(MapProjection, ZoomKeepsTheGroundUnderTheMouseAndStopsAtItsLimits) {
  for (TProjectionKind kind : {TProjectionKind::Spherical, TProjectionKind::Mercator}) {
    TMapProjection p = Projection(kind);
    const QPointF mouse(400, 150);
    const TGeoPoint under = *p.ToGeo(mouse);
    EXPECT_DOUBLE_EQ(p.ZoomAbout(1.1, mouse), 1.1);
    const TGeoPoint after = *p.ToGeo(mouse);
    EXPECT_NEAR(after.Lat, under.Lat, 1e-9);
    EXPECT_NEAR(after.Lon, under.Lon, 1e-9);
    // Up and down at the same point: the scale and the map's place come back.
    const double scale = p.EffectiveScale();
    const QPointF origin = p.Origin();
    p.ZoomAbout(1.1, {100, 300});
    p.ZoomAbout(1 / 1.1, {100, 300});
    EXPECT_NEAR(p.EffectiveScale() / scale, 1, 1e-12);
    EXPECT_NEAR(p.Origin().x(), origin.x(), 1e-6);
    EXPECT_NEAR(p.Origin().y(), origin.y(), 1e-6);
    // The limits cut in: the largest and the smallest map, then nothing more.
    const double fit = p.FitScale();
    p.ZoomAbout(1e9, mouse);
    EXPECT_DOUBLE_EQ(p.EffectiveScale(), kMaxZoom * fit);
    EXPECT_DOUBLE_EQ(p.ZoomAbout(1.1, mouse), 1.0);
    p.ZoomAbout(1e-12, mouse);
    EXPECT_DOUBLE_EQ(p.EffectiveScale(), kMinZoom * fit);
    EXPECT_DOUBLE_EQ(p.ZoomAbout(1 / 1.1, mouse), 1.0);
    EXPECT_GT(p.ReportedScale(), 0) << "a zoomed map reports its scale";
  }
}

// A drag turns the map so that the ground grabbed comes under the pointer, north up: on the
// globe from several centres (one by a pole), and on Mercator's map once zoomed in; a fitting
// Mercator map only slides along the parallels. Off the globe the map still turns.
TEST(MapProjection, ADragBringsTheGroundGrabbedUnderThePointer) {
  struct Case {
    const char* name;
    TProjectionKind kind;
    double lon, lat, zoom;  // the centre, the scale as a multiple of the fit (0: fitting)
    QPointF from, to;
  } const cases[] = {
      {"globe", TProjectionKind::Spherical, -70, 25, 0, {300, 200}, {380, 150}},
      // (Dragged up: with north up, no centre lies beyond the pole.)
      {"globe by the pole", TProjectionKind::Spherical, 10, 80, 0, {300, 260}, {360, 230}},
      {"zoomed globe", TProjectionKind::Spherical, 120, -60, 3, {250, 180}, {200, 240}},
      {"zoomed Mercator", TProjectionKind::Mercator, 30, 40, 4, {320, 210}, {250, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMapProjection p = Projection(c.kind, c.lon, c.lat);
    if (c.zoom > 0) p.SetScaleFactor(c.zoom * p.FitScale());
    const std::optional<TGeoPoint> grabbed = p.ToGeo(c.from);
    ASSERT_TRUE(grabbed);
    // In steps, as the mouse moves.
    for (int step = 1; step <= 5; ++step) {
      p.TurnBy(c.from + (c.to - c.from) * (step - 1) / 5, c.from + (c.to - c.from) * step / 5);
    }
    const std::optional<TGeoPoint> under = p.ToGeo(c.to);
    ASSERT_TRUE(under);
    EXPECT_NEAR(under->Lat, grabbed->Lat, 1e-7);
    EXPECT_NEAR(std::remainder(under->Lon - grabbed->Lon, 360), 0, 1e-7);
  }
  TMapProjection fitting = Projection(TProjectionKind::Mercator);
  const double perPixel = 1 / (fitting.EffectiveScale() * kEarthRadiusM) * 180 / std::numbers::pi;
  fitting.TurnBy({300, 200}, {340, 260});
  EXPECT_NEAR(fitting.CentreLon(), -70 - 40 * perPixel, 1e-9);
  EXPECT_EQ(fitting.CentreLat(), 25);
  TMapProjection globe = Projection(TProjectionKind::Spherical);
  globe.TurnBy({2, 2}, {12, 22});  // beside the disc
  EXPECT_LT(globe.CentreLon(), -70);
  EXPECT_GT(globe.CentreLat(), 25);
}

double Length(const QPointF& v) {
  return std::hypot(v.x(), v.y());
}

TEST(MapClip, LinesAreCutAtTheHorizonTheSideEdgesAndTheCap) {
  // Samples of eclipse paths where they cross the antimeridian (2028-07-22 central line) and
  // climb towards the pole (2026-08-12 central line at 87.81 N; 2025-03-29 at 86.40 N).
  const TGeoLine dateline{{172.557, -46.925}, {-179.568, -50.409}};
  const TGeoLine polar{{20, 80}, {10, 87.81}, {-5, 84}};
  TMapProjection merc = Projection(TProjectionKind::Mercator, 0, 0);
  const double half = merc.EffectiveScale() * std::numbers::pi * kEarthRadiusM;
  const double ox = merc.Origin().x();

  auto pieces = ScreenPieces(merc, dateline);
  ASSERT_EQ(pieces.size(), 2u) << "split where it leaves by one side and comes back by the other";
  EXPECT_NEAR(pieces[0].back().x(), ox + half, 1e-6);
  EXPECT_NEAR(pieces[1].front().x(), ox - half, 1e-6);
  EXPECT_NEAR(pieces[0].back().y(), pieces[1].front().y(), 1e-9);
  for (const QPolygonF& piece : pieces) {
    EXPECT_LT(piece.boundingRect().width(), half) << "no piece runs across the map";
  }
  // Centred elsewhere the same line is one piece.
  EXPECT_EQ(ScreenPieces(Projection(TProjectionKind::Mercator), dateline).size(), 1u);
  // On the globe it is one piece as well: the globe has no edge there.
  EXPECT_EQ(ScreenPieces(Projection(TProjectionKind::Spherical, 175, -45), dateline).size(), 1u);

  pieces = ScreenPieces(merc, polar);
  ASSERT_EQ(pieces.size(), 2u) << "out over the cap and back";
  const double capY = merc.ToScreen({0, kMercatorCapDeg})->y();
  EXPECT_NEAR(pieces[0].back().y(), capY, 1e-6);
  EXPECT_NEAR(pieces[1].front().y(), capY, 1e-6);
  for (const QPolygonF& piece : pieces) {
    for (const QPointF& p : piece) EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
  }
  EXPECT_TRUE(ScreenPieces(merc, {{0, 86}, {40, 89}}).empty()) << "all beyond the cap";

  // From the globe's centre to its far side: cut at the rim, not dropped.
  TMapProjection globe = Projection(TProjectionKind::Spherical, 0, 0);
  pieces = ScreenPieces(globe, {{0, 0}, {60, 0}, {120, 0}, {170, 0}, {100, 10}, {60, 20}});
  ASSERT_EQ(pieces.size(), 2u);
  const double rim = globe.EffectiveScale() * kEarthRadiusM;
  EXPECT_NEAR(Length(pieces[0].back() - globe.Origin()), rim, 1e-6);
  EXPECT_NEAR(Length(pieces[1].front() - globe.Origin()), rim, 1e-6);
  EXPECT_EQ(pieces[0].size(), 3);
}

TEST(MapPainter, OceanCoastGraticuleThenTheLayerBlendedAsOneStroke) {
  TMapProjection p = Projection(TProjectionKind::Spherical, 0, 0);
  TCoastlines coast;
  coast.Crude = {{{-10, 10}, {0, 12}, {10, 10}}};
  TMapLayer layer(QStringLiteral("Temp Layer"), 1);
  layer.SetAlphaBlend(128);
  layer.Presenters().push_back({1, TPresenterKind::Point, 10, ppTriangleUp, Qt::black, 0, 0});
  layer.Presenters().push_back(
      {2, TPresenterKind::Line, 10, ppTriangleUp, QColor(128, 128, 128), 10, 0});
  TMapObject track;
  track.Kind = TMapObjectKind::Poly;
  track.PresenterID = 2;
  for (int i = 0; i <= 50; ++i) track.Chain.push_back({-25.0 + i, 5 + 0.2 * i});
  layer.AddObject(track);
  TMapObject marker;
  marker.PresenterID = 1;
  marker.Location = {-25, 5};
  layer.AddObject(marker);

  RecordingCanvas canvas(ckScreen, 96, kViewport);
  const QRect area(20, 30, 600, 400);
  DrawMap(canvas, area, p, coast, {&layer});
  const auto& calls = canvas.calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].kind, ccFillRect);
  EXPECT_EQ(calls[0].color, QColor(Qt::white));
  ASSERT_EQ(calls[1].kind, ccEllipse);
  EXPECT_EQ(calls[1].brush.color, QColor(0, 255, 255));
  const QPointF o = p.Origin() + QPointF(area.topLeft());
  EXPECT_NEAR(calls[1].rect.center().x(), o.x(), 1.0);
  EXPECT_NEAR(calls[1].rect.width() / 2.0, p.EffectiveScale() * kEarthRadiusM, 1.0);

  std::vector<const CanvasCall*> coastLines, graticule, tracks;
  for (const CanvasCall* c : canvas.ofKind(ccPolyline)) {
    if (c->pen.color == QColor(0, 0, 128)) coastLines.push_back(c);
    if (c->pen.color == QColor(192, 192, 192)) graticule.push_back(c);
    if (c->pen.color.alpha() == 128) tracks.push_back(c);
    EXPECT_EQ(c->clip, area);
  }
  ASSERT_EQ(coastLines.size(), 1u);
  EXPECT_EQ(coastLines[0]->points.size(), 3);
  EXPECT_GE(graticule.size(), 17u + 17u) << "the near meridians and the parallels";
  EXPECT_EQ(graticule[0]->pen.width, 1);
  ASSERT_EQ(tracks.size(), 1u) << "the whole track is one polyline, not one per segment";
  EXPECT_EQ(tracks[0]->points.size(), 51);
  EXPECT_EQ(tracks[0]->pen.color.rgb(), QColor(128, 128, 128).rgb());
  EXPECT_EQ(tracks[0]->pen.width, 1) << "10 km on the whole globe: one pixel";
  EXPECT_LT(coastLines[0] - &calls[0], graticule[0] - &calls[0]);
  EXPECT_LT(graticule.back() - &calls[0], tracks[0] - &calls[0]);
  const auto markers = canvas.ofKind(ccPolygon);
  ASSERT_EQ(markers.size(), 1u);
  const QRect box = markers[0]->points.boundingRect();
  EXPECT_NEAR(box.width(), 10, 1);
  EXPECT_EQ(markers[0]->points[0].y(), box.top()) << "a triangle pointing up";
  EXPECT_EQ(markers[0]->brush.color.alpha(), 128);

  // Zoomed in on the track, it is 10 km wide in pixels at the centre's scale.
  p.SetCentre(0, 10);
  p.SetScaleFactor(p.FitScale() * 100);
  canvas.clear();
  DrawMap(canvas, area, p, coast, {&layer});
  int width = 0;
  for (const CanvasCall* c : canvas.ofKind(ccPolyline)) {
    if (c->pen.color.alpha() == 128) width = c->pen.width;
  }
  EXPECT_EQ(width, std::lround(10000 * p.EffectiveScale()));
}

// A line presenter's least width in pixels holds while its width on the ground is thinner
// (the whole globe), and gives way to the ground width once that is wider (zoomed in); on a
// printer of three times the screen's resolution it is three times as many pixels.
TEST(MapPainter, ALinesLeastWidthHoldsUntilTheGroundWidthIsWider) {
  TMapProjection p = Projection(TProjectionKind::Spherical, 0, 0);
  TMapLayer layer(QStringLiteral("Temp Layer"), 1);
  TMapPresenter line{2, TPresenterKind::Line, 10, ppTriangleUp, QColor(128, 128, 128), 10, 0};
  line.MinPixels = 3;
  layer.Presenters().push_back(line);
  TMapObject track;
  track.Kind = TMapObjectKind::Poly;
  track.PresenterID = 2;
  track.Chain = {{-5, 0}, {0, 1}, {5, 2}};
  layer.AddObject(track);
  const auto widthOf = [&](const RecordingCanvas& canvas) {
    const auto lines = canvas.ofKind(ccPolyline);
    return lines.empty() ? -1 : lines.back()->pen.width;
  };
  struct Case {
    const char* Name;
    double Zoom;  // times the fit
    double Dpi;
    int Width;
  };
  const double fit = p.FitScale();
  for (const Case c :
       {Case{"whole globe", 1, 96, 3}, Case{"whole globe, printed", 1, 288, 9},
        Case{"zoomed in", 200, 96, static_cast<int>(std::lround(10000 * fit * 200))}}) {
    SCOPED_TRACE(c.Name);
    p.SetScaleFactor(c.Zoom == 1 ? 0 : fit * c.Zoom);
    RecordingCanvas canvas(ckScreen, c.Dpi, kViewport);
    DrawMap(canvas, QRect(QPoint(0, 0), kViewport), p, TCoastlines{}, {&layer});
    EXPECT_EQ(widthOf(canvas), c.Width);
  }
  ASSERT_GT(std::lround(10000 * fit * 200), 3) << "the zoomed case is wider than the least";
}

TEST(MapPainter, ZoomedViewsDrawTheLowResolution) {
  TMapProjection p = Projection(TProjectionKind::Mercator);
  TCoastlines coast;
  coast.Crude = {{{0, 0}, {1, 1}}};
  coast.Low = {{{0, 0}, {0.5, 0.4}, {1, 1}}};
  EXPECT_EQ(&CoastlinesFor(coast, p), &coast.Crude);
  p.SetScaleFactor(p.FitScale() * kLowResolutionZoom);
  EXPECT_EQ(&CoastlinesFor(coast, p), &coast.Low);
  coast.Low.clear();
  EXPECT_EQ(&CoastlinesFor(coast, p), &coast.Crude);
}

class TCountingSource : public IMapObjectSource {
 public:
  std::string StoreObject(const TMapLayer&, const TMapObject&, int64_t& id) override {
    id = ++stored;
    return {};
  }
  std::string ClearObjects(const TMapLayer&) override {
    ++cleared;
    return {};
  }
  int stored = 0;
  int cleared = 0;
};

TEST(MapLayer, CommitsEachObjectOnceAndClearsTheSourceToo) {
  TCountingSource source;
  TMapLayer layer(QStringLiteral("Temp Layer"), 7);
  layer.SetObjectSource(&source);
  const size_t a = layer.AddObject({});
  const size_t b = layer.AddObject({});
  EXPECT_EQ(layer.Commit(a), "");
  EXPECT_EQ(layer.Commit(a), "");
  EXPECT_EQ(source.stored, 1) << "a committed object is not stored again";
  EXPECT_EQ(layer.Objects()[b].StoredId, 0) << "an object never committed stays unstored";
  EXPECT_EQ(layer.Clear(), "");
  EXPECT_TRUE(layer.Objects().empty());
  EXPECT_EQ(source.cleared, 1);
  layer.Presenters().push_back({2, TPresenterKind::Line});
  EXPECT_NE(layer.FindPresenter(2), nullptr);
  EXPECT_EQ(layer.FindPresenter(3), nullptr);
}

TEST(MapWidget, WheelStepsAddUpToNotchesAboutTheMouse) {
  TMapWidget map;
  map.resize(kViewport);
  std::vector<std::pair<bool, QPoint>> notches;
  map.OnWheelNotch = [&](bool up, QPoint p) { notches.emplace_back(up, p); };
  const auto wheel = [&](int delta, QPoint at) {
    QWheelEvent e(QPointF(at), QPointF(map.mapToGlobal(at)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&map, &e);
  };
  for (int i = 0; i < 3; ++i) wheel(40, {100, 50});  // a touchpad's small steps
  ASSERT_EQ(notches.size(), 1u);
  EXPECT_TRUE(notches[0].first);
  EXPECT_EQ(notches[0].second, QPoint(100, 50));
  wheel(-240, {10, 20});
  ASSERT_EQ(notches.size(), 3u);
  EXPECT_FALSE(notches[2].first);

  // A press let go where it was is a click; a drag turns the map and is no click.
  int clicks = 0;
  map.OnClick = [&] { ++clicks; };
  const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(map.mapToGlobal(at)), Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(&map, &e);
  };
  mouse(QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton);
  mouse(QEvent::MouseMove, {302, 201}, Qt::LeftButton);  // a hand's tremor
  mouse(QEvent::MouseButtonRelease, {302, 201}, Qt::NoButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(map.CenterLongitude(), 0) << "a click turns nothing";
  mouse(QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton);
  mouse(QEvent::MouseMove, {340, 200}, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, {340, 200}, Qt::NoButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(map.CenterLongitude(), 0) << "dragged east, the map shows the west";

  EXPECT_FALSE(map.SetProjectionClass(QStringLiteral("TGOtherPrj")));
  EXPECT_EQ(map.ProjectionClass(), QStringLiteral("TGSphericalPrj"));
  EXPECT_TRUE(map.SetProjectionClass(QStringLiteral("TGMercatorPrj")));
  EXPECT_EQ(map.ProjectionClass(), QStringLiteral("TGMercatorPrj"));
}

}  // namespace
}  // namespace kes

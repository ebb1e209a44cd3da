// The world map on an 800 x 800 screen bitmap: the globe with its coastlines, graticule and
// the central line of the 2024-04-08 eclipse on a layer, against the coastlines alone; and
// the same on Mercator. The coastlines come from the base folder's SYS/TGlobe.sdb.
#include <QGuiApplication>

#include <memory>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench/bench_main.h"
#include "core/store/map_database.h"
#include "platform/canvas/image_canvas.h"
#include "platform/map/map_painter.h"

namespace {

constexpr int kSide = 800;

std::unique_ptr<QGuiApplication>& App() {
  static std::unique_ptr<QGuiApplication> app;
  return app;
}

void EndProgram() {
  App().reset();
}

struct TMapData {
  kes::TCoastlines Coast;
  std::unique_ptr<kes::TMapLayer> Layer;
};

kes::TGeoLine GeoLine(const kes::TMicroPolyline& points) {
  kes::TGeoLine line;
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    line.push_back({kes::FromMicroDegrees(points[i]), kes::FromMicroDegrees(points[i + 1])});
  }
  return line;
}

const TMapData& Data() {
  static TMapData data = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "map_bench";
    static char* argv[] = {name, nullptr};
    App() = std::make_unique<QGuiApplication>(argc, argv);
    kes::bench::AtEndOfRun(EndProgram);
    TMapData d;
    kes::TMapDatabase db;
    if (!db.Open(KES_BASE_DIR "/SYS/TGlobe.sdb").empty()) std::abort();
    std::vector<kes::TMicroPolyline> lines;
    db.ReadCoast(kes::kCoastCrude, lines);
    for (const auto& l : lines) d.Coast.Crude.push_back(GeoLine(l));
    db.ReadCoast(kes::kCoastLow, lines);
    for (const auto& l : lines) d.Coast.Low.push_back(GeoLine(l));
    // The central line of 2024-04-08, a sample a minute (Julian days UT).
    d.Layer = std::make_unique<kes::TMapLayer>("Temp Layer", 1);
    d.Layer->SetAlphaBlend(128);
    d.Layer->Presenters().push_back({1, kes::TPresenterKind::Point});
    d.Layer->Presenters().push_back(
        {2, kes::TPresenterKind::Line, 10, kes::ppTriangleUp, Qt::red, 10});
    kes::TMapObject track;
    track.Kind = kes::TMapObjectKind::Poly;
    track.PresenterID = 2;
    double geopos[10], attr[20];
    char serr[AS_MAXCH];
    for (double t = 2460409.19445184; t <= 2460409.32943928; t += 1.0 / 1440) {
      swe_sol_eclipse_where(t, SEFLG_SWIEPH, geopos, attr, serr);
      track.Chain.push_back({geopos[0], geopos[1]});
    }
    d.Layer->AddObject(track);
    return d;
  }();
  return data;
}

kes::TMapProjection Projection(kes::TProjectionKind kind) {
  kes::TMapProjection p;
  p.SetKind(kind);
  p.SetCentre(-90, 30);
  p.SetViewport({kSide, kSide});
  return p;
}

void MapWithPath(benchmark::State& state, kes::TProjectionKind kind) {
  const TMapData& d = Data();
  kes::ImageCanvas canvas(kSide, kSide);
  const kes::TMapProjection p = Projection(kind);
  for (auto _ : state) {
    kes::DrawMap(canvas, {0, 0, kSide, kSide}, p, d.Coast, {d.Layer.get()});
  }
}

void CoastlinesAlone(benchmark::State& state, kes::TProjectionKind kind) {
  const TMapData& d = Data();
  kes::ImageCanvas canvas(kSide, kSide);
  const kes::TMapProjection p = Projection(kind);
  std::vector<QPolygonF> pieces;
  for (auto _ : state) {
    canvas.fillRect({0, 0, kSide, kSide}, Qt::white);
    for (const kes::TGeoLine& line : d.Coast.Crude) {
      pieces.clear();
      kes::AppendScreenPieces(p, line.data(), line.size(), pieces);
      for (const QPolygonF& piece : pieces) canvas.polyline(piece.toPolygon());
    }
  }
}

void BM_GlobeWithPath(benchmark::State& s) {
  MapWithPath(s, kes::TProjectionKind::Spherical);
}
void BM_GlobeCoastlinesAlone(benchmark::State& s) {
  CoastlinesAlone(s, kes::TProjectionKind::Spherical);
}
void BM_MercatorWithPath(benchmark::State& s) {
  MapWithPath(s, kes::TProjectionKind::Mercator);
}
void BM_MercatorCoastlinesAlone(benchmark::State& s) {
  CoastlinesAlone(s, kes::TProjectionKind::Mercator);
}
BENCHMARK(BM_GlobeWithPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlobeCoastlinesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MercatorWithPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MercatorCoastlinesAlone)->Unit(benchmark::kMillisecond);

const bool kCompared = [] {
  using kes::bench::CompareAfterRun;
  CompareAfterRun({"BM_GlobeWithPath",
                   "the globe, 800 x 800: ocean, coastlines, graticule and one eclipse path"},
                  {"BM_GlobeCoastlinesAlone", "its coastlines alone"});
  CompareAfterRun({"BM_MercatorWithPath", "the same map on Mercator"},
                  {"BM_MercatorCoastlinesAlone", "its coastlines alone"});
  return true;
}();

}  // namespace

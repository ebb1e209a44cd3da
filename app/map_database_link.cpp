#include "app/map_database_link.h"

#include "core/model/base/errors.h"
#include "platform/map/map_widget.h"

namespace kes {
namespace {

std::vector<TGeoLine> GeoLines(const std::vector<TMicroPolyline>& lines) {
  std::vector<TGeoLine> out;
  out.reserve(lines.size());
  for (const TMicroPolyline& line : lines) out.push_back(GeoLineOf(line));
  return out;
}

void Join(std::string& errors, const std::string& err) {
  if (!err.empty()) errors += (errors.empty() ? "" : "\r\n") + err;
}

}  // namespace

TGeoLine GeoLineOf(const TMicroPolyline& points) {
  TGeoLine line;
  line.reserve(points.size() / 2);
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    line.push_back({FromMicroDegrees(points[i]), FromMicroDegrees(points[i + 1])});
  }
  return line;
}

std::string TMapDatabaseLink::Activate(const std::string& file, TMapWidget& map) {
  if (std::string err = db_.Open(file); !err.empty()) return err;
  std::string errors;
  TCoastlines coast;
  std::vector<TMicroPolyline> lines;
  Join(errors, db_.ReadCoast(kCoastCrude, lines));
  coast.Crude = GeoLines(lines);
  Join(errors, db_.ReadCoast(kCoastLow, lines));
  coast.Low = GeoLines(lines);
  map.SetCoastlines(std::move(coast));

  std::vector<TStoredLayer> layers;
  Join(errors, db_.ReadLayers(layers));
  map.RemoveLayers();
  for (const TStoredLayer& stored : layers) {
    TMapLayer& layer = map.AddLayer(QString::fromStdString(stored.Title), stored.Id);
    layer.SetAlphaBlend(stored.Alpha);
    layer.SetObjectSource(this);
    std::vector<TStoredTrack> tracks;
    Join(errors, db_.ReadTracks(stored.Id, tracks));
    for (const TStoredTrack& t : tracks) {
      TMapObject object;
      object.Kind = TMapObjectKind::Poly;
      object.Title = QString::fromStdString(t.Title);
      object.PresenterID = t.Presenter;
      object.Closed = t.Closed;
      object.Chain = GeoLineOf(t.Points);
      object.StoredId = t.Id;
      layer.AddObject(std::move(object));
    }
  }
  return errors;
}

std::string TMapDatabaseLink::CreateLayer(TMapWidget& map, const QString& title, int alpha,
                                          TMapLayer*& layer) {
  layer = nullptr;
  int64_t id = 0;
  if (std::string err = db_.CreateLayer(title.toStdString(), alpha, id); !err.empty()) return err;
  layer = &map.AddLayer(title, id);
  layer->SetAlphaBlend(alpha);
  layer->SetObjectSource(this);
  return {};
}

std::string TMapDatabaseLink::StoreObject(const TMapLayer& layer, const TMapObject& object,
                                          int64_t& storedId) {
  if (!db_.IsOpen()) return "TMapDatabase error. The map database is not open";
  TStoredTrack track;
  track.Layer = layer.Id();
  track.Title = object.Title.toStdString();
  track.Presenter = object.PresenterID;
  track.Closed = object.Closed;
  try {
    const TGeoLine points =
        object.Kind == TMapObjectKind::Poly ? object.Chain : TGeoLine{object.Location};
    for (const TGeoPoint& p : points) {
      track.Points.push_back(ToMicroDegrees(p.Lon));
      track.Points.push_back(ToMicroDegrees(p.Lat));
    }
  } catch (const RangeError& e) {
    return e.what();
  }
  std::string err = db_.StoreTrack(track);
  if (err.empty()) storedId = track.Id;
  return err;
}

std::string TMapDatabaseLink::ClearObjects(const TMapLayer& layer) {
  return db_.IsOpen() ? db_.ClearTracks(layer.Id()) : std::string();
}

}  // namespace kes

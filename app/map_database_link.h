// The map's database behind the map control: activating it loads the coastlines and the
// stored layers with their objects into the control; the layers then commit and clear their
// objects through it.
#pragma once

#include <string>

#include "core/store/map_database.h"
#include "platform/map/map_layer.h"

namespace kes {

class TMapWidget;

class TMapDatabaseLink final : public IMapObjectSource {
 public:
  // Opens the file and fills the map: coastlines, then every stored layer with its objects.
  // The error text names the file; the map keeps what could be read.
  std::string Activate(const std::string& file, TMapWidget& map);
  bool IsActive() const { return db_.IsOpen(); }
  // A new layer in the database (a new identifier), added to the map.
  std::string CreateLayer(TMapWidget& map, const QString& title, int alpha, TMapLayer*& layer);

  std::string StoreObject(const TMapLayer& layer, const TMapObject& object,
                          int64_t& storedId) override;
  std::string ClearObjects(const TMapLayer& layer) override;

 private:
  TMapDatabase db_;
};

TGeoLine GeoLineOf(const TMicroPolyline& points);

}  // namespace kes

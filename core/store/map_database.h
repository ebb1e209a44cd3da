// The map's spatial database SYS/TGlobe.sdb (SQLite): the coastlines converted from GSHHG at
// build time (table coast, only read by the program), the map's layers (table layers) and
// the objects committed to them (table tracks). Polylines are stored as blobs of
// little-endian 32-bit (longitude, latitude) pairs in micro-degrees.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/sqlite_db.h"

namespace kes {

// (longitude, latitude) pairs, micro-degrees.
using TMicroPolyline = std::vector<int32_t>;

// The two coastline resolutions the file holds: crude and low.
inline constexpr char kCoastCrude = 'c';
inline constexpr char kCoastLow = 'l';

struct TCoastRow {
  char Resolution = kCoastCrude;
  uint8_t Level = 1;  // 1 land, 2 lake, 3 island in a lake, ...
  TMicroPolyline Points;
};

struct TStoredLayer {
  int64_t Id = 0;
  std::string Title;
  int Alpha = 255;
};

struct TStoredTrack {
  int64_t Id = 0;
  int64_t Layer = 0;
  std::string Title;
  int Presenter = 0;
  bool Closed = false;
  TMicroPolyline Points;
};

// Degrees to micro-degrees (checked: RangeError for NaN or beyond +-2147 degrees) and back.
int32_t ToMicroDegrees(double degrees);
inline double FromMicroDegrees(int32_t micro) {
  return micro / 1e6;
}
std::string PackPoints(const TMicroPolyline& points);
// False for a blob that is not whole pairs or holds a latitude beyond +-90 or a longitude
// beyond +-360 degrees.
bool UnpackPoints(std::string_view blob, TMicroPolyline& points);

// The tables of a new map database, and one coastline row of it (the converter's part).
std::string CreateMapSchema(TSqliteDb& db);
std::string AddCoastRow(TSqliteDb& db, const TCoastRow& row);

class TMapDatabase {
 public:
  // Opens an existing map database for reading and writing; its three tables must exist.
  std::string Open(const std::string& file);
  void Close() { db_.Close(); }
  bool IsOpen() const { return db_.IsOpen(); }
  const std::string& File() const { return db_.File(); }

  // The coastline polylines of a resolution, in the file's order. A damaged row is left out
  // and named in the error text; the others are read.
  std::string ReadCoast(char resolution, std::vector<TMicroPolyline>& lines);
  std::string ReadLayers(std::vector<TStoredLayer>& layers);
  // A new layer with a new identifier.
  std::string CreateLayer(const std::string& title, int alpha, int64_t& id);
  std::string ReadTracks(int64_t layer, std::vector<TStoredTrack>& tracks);
  // Stores a new track; its key in track.Id.
  std::string StoreTrack(TStoredTrack& track);
  // Deletes every track of the layer.
  std::string ClearTracks(int64_t layer);

 private:
  TSqliteDb db_;
};

}  // namespace kes

#include "core/store/map_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

#include "core/model/base/errors.h"

namespace kes {
namespace {

constexpr std::string_view kMapRoutine = "TMapDatabase";
constexpr int64_t kMicro = 1000000;

void PutLE32(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

int32_t GetLE32(std::string_view in, size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(static_cast<uint8_t>(in[at + i])) << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace

int32_t ToMicroDegrees(double degrees) {
  if (!std::isfinite(degrees) || std::abs(degrees) > 2147.0) {
    throw RangeError("ToMicroDegrees: " + std::to_string(degrees) + " degrees out of range");
  }
  return static_cast<int32_t>(std::llround(degrees * kMicro));
}

std::string PackPoints(const TMicroPolyline& points) {
  std::string blob;
  blob.reserve(points.size() * 4);
  for (int32_t v : points) PutLE32(blob, v);
  return blob;
}

bool UnpackPoints(std::string_view blob, TMicroPolyline& points) {
  points.clear();
  if (blob.size() % 8 != 0) return false;
  points.reserve(blob.size() / 4);
  for (size_t at = 0; at < blob.size(); at += 8) {
    const int32_t lon = GetLE32(blob, at);
    const int32_t lat = GetLE32(blob, at + 4);
    if (std::abs(int64_t(lat)) > 90 * kMicro || std::abs(int64_t(lon)) > 360 * kMicro) {
      points.clear();
      return false;
    }
    points.push_back(lon);
    points.push_back(lat);
  }
  return true;
}

std::string CreateMapSchema(TSqliteDb& db) {
  return db.Exec(
      "CREATE TABLE coast(id INTEGER PRIMARY KEY, resolution TEXT NOT NULL, "
      "level INTEGER NOT NULL, points BLOB NOT NULL);"
      "CREATE INDEX coast_resolution ON coast(resolution);"
      "CREATE TABLE layers(id INTEGER PRIMARY KEY, title TEXT NOT NULL UNIQUE, "
      "alpha INTEGER NOT NULL DEFAULT 255);"
      "CREATE TABLE tracks(id INTEGER PRIMARY KEY, layer INTEGER NOT NULL, title TEXT NOT NULL, "
      "presenter INTEGER NOT NULL, closed INTEGER NOT NULL, points BLOB NOT NULL);"
      "CREATE INDEX tracks_layer ON tracks(layer);",
      kMapRoutine);
}

std::string AddCoastRow(TSqliteDb& db, const TCoastRow& row) {
  TSqliteStatement st(db, "INSERT INTO coast(resolution, level, points) VALUES(?, ?, ?)",
                      kMapRoutine);
  return st.Bind(1, std::string_view(&row.Resolution, 1))
      .Bind(2, int64_t{row.Level})
      .BindBlob(3, PackPoints(row.Points))
      .Run();
}

std::string TMapDatabase::Open(const std::string& file) {
  db_.Close();
  std::string err = db_.Open(file, "coast", kMapRoutine);
  for (const char* table : {"layers", "tracks"}) {
    if (!err.empty()) break;
    if (!db_.TableExists(table, kMapRoutine, &err) && err.empty()) {
      err = std::string(kMapRoutine) + " error. File " + file + ": table " + table + " missing";
    }
  }
  if (!err.empty()) db_.Close();
  return err;
}

std::string TMapDatabase::ReadCoast(char resolution, std::vector<TMicroPolyline>& lines) {
  lines.clear();
  TSqliteStatement st(db_, "SELECT id, points FROM coast WHERE resolution = ? ORDER BY id",
                      kMapRoutine);
  st.Bind(1, std::string_view(&resolution, 1));
  std::string damaged;
  TSqliteStatement::TStep step;
  while ((step = st.Step()) == TSqliteStatement::TStep::row) {
    TMicroPolyline points;
    if (UnpackPoints(st.ColumnBlob(1), points)) {
      lines.push_back(std::move(points));
    } else {
      damaged += (damaged.empty() ? "" : ", ") + std::to_string(st.ColumnInt64(0));
    }
  }
  if (step == TSqliteStatement::TStep::error) return st.Error();
  if (!damaged.empty()) {
    return std::string(kMapRoutine) + " error. File " + db_.File() + ": damaged coastline rows " +
           damaged;
  }
  return {};
}

std::string TMapDatabase::ReadLayers(std::vector<TStoredLayer>& layers) {
  layers.clear();
  TSqliteStatement st(db_, "SELECT id, title, alpha FROM layers ORDER BY id", kMapRoutine);
  TSqliteStatement::TStep step;
  while ((step = st.Step()) == TSqliteStatement::TStep::row) {
    const int64_t alpha = st.ColumnInt64(2);
    layers.push_back({st.ColumnInt64(0), st.ColumnText(1),
                      static_cast<int>(std::clamp<int64_t>(alpha, 0, 255))});
  }
  return step == TSqliteStatement::TStep::error ? st.Error() : std::string();
}

std::string TMapDatabase::CreateLayer(const std::string& title, int alpha, int64_t& id) {
  TSqliteStatement st(db_, "INSERT INTO layers(title, alpha) VALUES(?, ?)", kMapRoutine);
  std::string err = st.Bind(1, std::string_view(title)).Bind(2, int64_t{alpha}).Run();
  if (err.empty()) id = sqlite3_last_insert_rowid(db_.Handle());
  return err;
}

std::string TMapDatabase::ReadTracks(int64_t layer, std::vector<TStoredTrack>& tracks) {
  tracks.clear();
  TSqliteStatement st(
      db_, "SELECT id, title, presenter, closed, points FROM tracks WHERE layer = ? ORDER BY id",
      kMapRoutine);
  st.Bind(1, layer);
  std::string damaged;
  TSqliteStatement::TStep step;
  while ((step = st.Step()) == TSqliteStatement::TStep::row) {
    TStoredTrack t;
    t.Id = st.ColumnInt64(0);
    t.Layer = layer;
    t.Title = st.ColumnText(1);
    t.Presenter = static_cast<int>(std::clamp<int64_t>(st.ColumnInt64(2), 0, 1 << 30));
    t.Closed = st.ColumnInt64(3) != 0;
    if (UnpackPoints(st.ColumnBlob(4), t.Points)) {
      tracks.push_back(std::move(t));
    } else {
      damaged += (damaged.empty() ? "" : ", ") + std::to_string(t.Id);
    }
  }
  if (step == TSqliteStatement::TStep::error) return st.Error();
  if (!damaged.empty()) {
    return std::string(kMapRoutine) + " error. File " + db_.File() + ": damaged tracks " + damaged;
  }
  return {};
}

std::string TMapDatabase::StoreTrack(TStoredTrack& track) {
  TSqliteStatement st(
      db_, "INSERT INTO tracks(layer, title, presenter, closed, points) VALUES(?, ?, ?, ?, ?)",
      kMapRoutine);
  std::string err = st.Bind(1, track.Layer)
                        .Bind(2, std::string_view(track.Title))
                        .Bind(3, int64_t{track.Presenter})
                        .Bind(4, int64_t{track.Closed ? 1 : 0})
                        .BindBlob(5, PackPoints(track.Points))
                        .Run();
  if (err.empty()) track.Id = sqlite3_last_insert_rowid(db_.Handle());
  return err;
}

std::string TMapDatabase::ClearTracks(int64_t layer) {
  TSqliteStatement st(db_, "DELETE FROM tracks WHERE layer = ?", kMapRoutine);
  return st.Bind(1, layer).Run();
}

}  // namespace kes

// The map's layers: titled lists of map objects (points and poly-lines) drawn through the
// layer's presenters, blended over the map at the layer's alpha. Objects are committed to
// the layer's object source, which keeps them for the next session.
#pragma once

#include <QColor>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/map/geo_projection.h"
#include "platform/map/map_clip.h"

namespace kes {

enum class TPresenterKind { Point, Line };
enum TPointType : uint8_t { ppTriangleUp };

// How a layer draws the objects that name its PresenterID.
struct TMapPresenter {
  int PresenterID = 0;
  TPresenterKind Kind = TPresenterKind::Point;
  // Point presenters: the symbol and its size, pixels.
  int PointSize = 10;
  TPointType PointType = ppTriangleUp;
  // Line presenters: the pen's colour and its width on the ground, kilometres, but at least
  // MinPixels screen pixels wide; EdgePixels draws an edge of that many pixels in a darker
  // colour.
  QColor PenColor{Qt::black};
  double PenWidthKm = 1;
  int EdgePixels = 0;
  int MinPixels = 1;
  // Line presenters: each line's title is written beside the first point of it in sight.
  bool ShowTitles = false;
};

enum class TMapObjectKind { Point, Poly };

struct TMapObject {
  TMapObjectKind Kind = TMapObjectKind::Point;
  QString Title;  // the first attribute value
  int PresenterID = 0;
  TGeoPoint Location;  // points
  TGeoLine Chain;      // poly-lines: the first chain
  bool Closed = false;
  int64_t StoredId = 0;  // the source's key once committed; 0 before
};

class TMapLayer;

// Where a layer's committed objects are kept (the map's database).
class IMapObjectSource {
 public:
  virtual ~IMapObjectSource() = default;
  // Stores the object for the layer; the key in storedId. The error text, empty on success.
  virtual std::string StoreObject(const TMapLayer& layer, const TMapObject& object,
                                  int64_t& storedId) = 0;
  // Removes every stored object of the layer.
  virtual std::string ClearObjects(const TMapLayer& layer) = 0;
};

class TMapLayer {
 public:
  TMapLayer(QString title, int64_t id) : title_(std::move(title)), id_(id) {}

  const QString& Title() const { return title_; }
  int64_t Id() const { return id_; }

  // 0 transparent .. 255 opaque.
  int AlphaBlend() const { return alpha_; }
  void SetAlphaBlend(int alpha) { alpha_ = std::clamp(alpha, 0, 255); }

  std::vector<TMapPresenter>& Presenters() { return presenters_; }
  const std::vector<TMapPresenter>& Presenters() const { return presenters_; }
  // The presenter with that id (the last one added wins), or null.
  const TMapPresenter* FindPresenter(int presenterId) const;

  const std::vector<TMapObject>& Objects() const { return objects_; }
  // Adds an object; its index in Objects().
  size_t AddObject(TMapObject object);
  // The chain of poly-line index (points are appended while it is edited).
  TMapObject& Object(size_t index) { return objects_.at(index); }
  // Commits object index to the source (once; a committed object is not stored again).
  // The error text, empty on success or without a source.
  std::string Commit(size_t index);
  // Removes every object, stored ones from the source too. The error text of the source.
  std::string Clear();
  // Removes the objects not committed (the source keeps the others); the number removed.
  size_t RemoveUncommitted();

  void SetObjectSource(IMapObjectSource* source) { source_ = source; }

 private:
  QString title_;
  int64_t id_;
  int alpha_ = 255;
  std::vector<TMapPresenter> presenters_;
  std::vector<TMapObject> objects_;
  IMapObjectSource* source_ = nullptr;
};

}  // namespace kes

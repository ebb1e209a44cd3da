// Ground polylines as the projection shows them: pieces of pixel polylines. Nothing behind
// the globe is drawn and a line that crosses the horizon is cut where it crosses; Mercator
// splits a line where it crosses the map's left and right edge (the centre's antimeridian)
// and clips it at the cap, so no piece runs across the whole map and no coordinate is
// infinite.
#pragma once

#include <QPolygonF>
#include <vector>

#include "platform/map/geo_projection.h"

namespace kes {

using TGeoLine = std::vector<TGeoPoint>;

// Appends the visible pieces of the polyline (each of two points or more) to pieces.
void AppendScreenPieces(const TMapProjection& projection, const TGeoPoint* points, size_t count,
                        std::vector<QPolygonF>& pieces);

inline std::vector<QPolygonF> ScreenPieces(const TMapProjection& projection, const TGeoLine& line) {
  std::vector<QPolygonF> pieces;
  AppendScreenPieces(projection, line.data(), line.size(), pieces);
  return pieces;
}

// The graticule every step degrees: meridians from pole to pole and parallels between the
// poles, as ground polylines (points every 2 degrees).
std::vector<TGeoLine> Graticule(int stepDegrees);

}  // namespace kes

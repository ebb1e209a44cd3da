// Draws the world map on a canvas: the ocean (the globe's disc, or Mercator's square), the
// coastlines as open polylines, the graticule, then the layers, each blended at its alpha.
#pragma once

#include <QColor>
#include <QRect>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/map/geo_projection.h"
#include "platform/map/map_clip.h"
#include "platform/map/map_layer.h"

namespace kes {

// The coastlines at two resolutions: crude for the whole map, low for zoomed views.
struct TCoastlines {
  std::vector<TGeoLine> Crude;
  std::vector<TGeoLine> Low;
};

// From this zoom (times the fit) on, the low resolution is drawn when there is one.
inline constexpr double kLowResolutionZoom = 2.5;
inline constexpr int kGraticuleStep = 10;  // degrees

struct TMapStyle {
  QColor Background{Qt::white};
  QColor Ocean{0, 255, 255};        // aqua
  QColor Coast{0, 0, 128};          // navy
  QColor Graticule{192, 192, 192};  // silver
};

// The coastlines drawn at the projection's scale.
const std::vector<TGeoLine>& CoastlinesFor(const TCoastlines& coast,
                                           const TMapProjection& projection);

// Draws the map into area. The projection's viewport is the area's size and its pixels
// count from the area's top-left corner. Sizes given in pixels (the 1-pixel lines, the point
// symbols) are screen pixels: a canvas of another resolution scales them by its dpi / 96.
void DrawMap(ICanvas& canvas, const QRect& area, const TMapProjection& projection,
             const TCoastlines& coast, const std::vector<const TMapLayer*>& layers,
             const TMapStyle& style = {});

}  // namespace kes

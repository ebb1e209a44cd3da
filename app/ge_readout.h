// The readout of the graphic ephemeris under the mouse: the moment and the value of a picture
// point on the saved axes of the last drawing, as the status bar shows them.
#pragma once

#include <QPoint>
#include <QString>
#include <optional>

#include "core/model/settings/graphic_ephemeris.h"

namespace kes {

struct TGEPoint {
  double JD = 0;     // Julian day UT
  double Value = 0;  // on the Y axis
  int Height = 0;    // pixels above the plot's bottom line
};

// The point's moment and value; none outside the plot (its edges included) or without saved
// axes.
std::optional<TGEPoint> GEPixelValue(const TGraphicEphemeris& ge, QPoint point);

struct TGEReadout {
  QString Date;   // status panel 2
  QString Value;  // status panel 3
};

// The texts of the point (both empty where there is no value): the date in the local time of
// the graph's place; the value as a price when the price overlay is on and has a range, as a
// position in the zodiac for longitudes and right ascensions without a harmonic, else in
// degrees and minutes.
TGEReadout GEReadoutTexts(const TGraphicEphemeris& ge, QPoint point, int language);

}  // namespace kes

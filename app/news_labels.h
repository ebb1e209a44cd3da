// The news labels of the graphic ephemeris: the economic calendar's releases within the
// picture's span, each marked by " N" on the plot's bottom line at its moment.
#pragma once

#include <QSize>
#include <vector>

#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/trading_platform.h"

namespace kes {

inline constexpr char kNewsLabelText[] = " N";

// True when the graph's span (its end, or the end of its time range, less its start) has at
// most one whole day: longer graphs get no news labels.
bool NewsLabelsFit(const TGraphicEphemeris& ge);

// The labels of events (date-times in local time, localOffset days ahead of UT) on the saved
// axes of the last drawing: each text of textSize centred on the plot's bottom line at the
// event's x. Events that have no x (an empty saved range) get no label.
TChartLabelA PlaceNewsLabels(const std::vector<double>& events, const TGraphicEphemeris& ge,
                             double localOffset, QSize textSize);

}  // namespace kes

#include "app/news_labels.h"

#include <cmath>

#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"
#include "finance/graphic_ephemeris/astro_graph.h"

namespace kes {

bool NewsLabelsFit(const TGraphicEphemeris& ge) {
  const TTimeRange& r = ge.TimeRange;
  double end = r.EndJD;
  if (std::fabs(end) <= 1e-12) end = StepJD({r.Hours, r.Days, r.Months, r.Years, r.StartJD});
  return std::trunc(end - r.StartJD) <= 1;
}

TChartLabelA PlaceNewsLabels(const std::vector<double>& events, const TGraphicEphemeris& ge,
                             double localOffset, QSize textSize) {
  TChartLabelA labels;
  const int w = textSize.width();
  const int h = textSize.height();
  const int bottom = ge.Axes.PlotBottom;
  for (const double dt : events) {
    const std::optional<int32_t> x = CalcXPosValue(ge, DateTimeToJD(dt - localOffset));
    if (!x) continue;
    labels.push_back(
        {{*x - w / 2, bottom - h / 2, *x + w / 2, bottom + h / 2}, kNewsLabelText, dt});
  }
  return labels;
}

}  // namespace kes

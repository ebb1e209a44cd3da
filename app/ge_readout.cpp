#include "app/ge_readout.h"

#include <cmath>

#include "core/astro/math/zodiac.h"
#include "core/astro/time/date_text.h"
#include "core/model/text/language.h"
#include "core/model/text/text_format.h"
#include "finance/graphic_ephemeris/graph_types.h"

namespace kes {
namespace {

// Decimals of a price by the top of the overlay's range.
int PriceDecimals(double top) {
  if (top > 1000) return 0;
  if (top > 10) return 2;
  return 4;
}

}  // namespace

std::optional<TGEPoint> GEPixelValue(const TGraphicEphemeris& ge, QPoint point) {
  const TSavedAxes& a = ge.Axes;
  const int width = a.PlotRight - a.PlotLeft;
  const int height = a.PlotBottom - a.PlotTop;
  if (width <= 0 || height <= 0 || !(a.XVMax != a.XV0)) return std::nullopt;
  if (point.x() < a.PlotLeft || point.x() > a.PlotRight || point.y() < a.PlotTop ||
      point.y() > a.PlotBottom) {
    return std::nullopt;
  }
  TGEPoint p;
  p.Height = a.PlotBottom - point.y();
  p.JD = a.XV0 + (point.x() - a.PlotLeft) * (a.XVMax - a.XV0) / width;
  p.Value = a.YV0 + p.Height * (a.YVMax - a.YV0) / height;
  if (!std::isfinite(p.JD) || !std::isfinite(p.Value)) return std::nullopt;
  return p;
}

TGEReadout GEReadoutTexts(const TGraphicEphemeris& ge, QPoint point, int language) {
  const std::optional<TGEPoint> p = GEPixelValue(ge, point);
  if (!p) return {};
  TGEReadout r;
  const TValueRange& prices = ge.OtherGraphRanges[ogPrice];
  const bool priceOn = ge.OtherGraphs.size() > ogPrice && ge.OtherGraphs[ogPrice];
  const int plotHeight = std::abs(ge.Axes.PlotTop - ge.Axes.PlotBottom);
  if (priceOn && prices.Max > 0 && prices.Max > prices.Min && plotHeight > 0) {
    const double price = p->Height / (plotHeight / (prices.Max - prices.Min)) + prices.Min;
    r.Value = QStringLiteral("$") + QString::number(price, 'f', PriceDecimals(prices.Max));
  } else if ((ge.DataType == 1 || ge.DataType == 4) && ge.HarmInd == 0) {
    const double lon = std::fmod(std::fmod(p->Value, 360.0) + 360.0, 360.0);
    r.Value = QString::fromStdString(FormatZodiac("dd°mm' za", language, lon));
  } else {
    r.Value = QString::fromStdString(FormatDegrees("dd°mm ", 2, p->Value));
  }
  // Hours and minutes where a pixel column is less than two days and not whole days.
  // The date as the language writes it, short enough for its panel: "Jun, 15 1990 Fri",
  // "15.06.1990 Пт".
  std::string picture = language == lngRussian ? "dd.oo.yyyy dow " : "M, dd yyyy dow ";
  if (ge.StepDays < 2 && ge.StepDays != std::trunc(ge.StepDays)) picture += "hh:mm ";
  r.Date = QString::fromStdString(FormatJD(picture, language, false, p->JD + ge.LocalOffset));
  return r;
}

}  // namespace kes

// The price and weather series of the graph: read from the bars and the weather file into
// points on the X range.
#include <algorithm>
#include <string>

#include "core/astro/time/date_time.h"
#include "finance/graphic_ephemeris/astro_graph.h"
#include "finance/price_chart/applied_price.h"

namespace kes {
namespace {

constexpr double kRangeStartMin = 999999;
constexpr double kRangeStartMax = -999999;
constexpr double kNoFirstDate = 9999999;
constexpr double kNoLastDate = -9999999;

TPix SeriesPoint(double time, double value) {
  TPix p;
  p.Obj = -1;
  p.Time = time;
  p.Value = value;
  p.ChartNo = -1;
  return p;
}

}  // namespace

std::string TAstroGraph::PlotPriceSeries(const TPriceBarA& bars, TGraphicEphemeris& ge) {
  if (bars.empty()) return {};
  SeriesMin = kRangeStartMin;
  SeriesMax = kRangeStartMax;
  ge.FirstPriceDate = kNoFirstDate;
  ge.LastPriceDate = kNoLastDate;
  TPixs& row = PriceRows.emplace_back();
  double previous = 1.7e308;
  int badPrices = 0;
  for (const TPriceBar& bar : bars) {
    const double t = DateTimeToJD(bar.Time);
    ge.FirstPriceDate = std::min(ge.FirstPriceDate, t);
    ge.LastPriceDate = std::max(ge.LastPriceDate, t);
    // Newest first: a bar that is not older than the last one taken is out of order.
    if (t < axes_.X.V0 || t > axes_.X.VMax || !(t < previous)) continue;
    const double price = AppliedPrice(bar, ge.PriceType);
    if (IsBadPrice(price)) {
      ++badPrices;
      continue;
    }
    row.push_back(SeriesPoint(t, price));
    previous = t;
    SeriesMin = std::min(SeriesMin, price);
    SeriesMax = std::max(SeriesMax, price);
  }
  std::string err;
  if (badPrices > 0) {
    err += "TAstroGraph.PlotPriceSeries() error. " + std::to_string(badPrices) +
           " bars have no usable price\r\n";
  }
  if (row.empty()) {
    if (ge.OtherGraphs.size() > ogPrice) ge.OtherGraphs[ogPrice] = false;
    return err + "TAstroGraph.PlotPriceSeries() error. No bar of \"" + ge.Instrument.Code +
           "\" lies in the time range\r\n";
  }
  SmoothSeries(row, ge.MANumPer);
  TValueRange& range = ge.OtherGraphRanges[ogPrice];
  range = {SeriesMin, SeriesMax};
  RoundPriceRange(range);
  return err;
}

std::string TAstroGraph::PlotWeather(const std::string& fileName, TGraphicEphemeris& ge) {
  const std::string err = ReadGHCNDaily(fileName, Meteo);
  SeriesMin = kRangeStartMin;
  SeriesMax = kRangeStartMax;
  for (const TMeteoMonth& month : Meteo) {
    for (const TMeteoDay& day : month.Days) {
      const double jd = DateTimeToJD(day.Date);
      if (jd < axes_.X.V0 || jd > axes_.X.VMax) continue;
      const double value = day.PRCP == kMissingWeatherValue ? 0 : day.PRCP;
      WeatherSeries.push_back(SeriesPoint(jd, value));
      SeriesMin = std::min(SeriesMin, value);
      SeriesMax = std::max(SeriesMax, value);
    }
  }
  ge.OtherGraphRanges[ogPrecipitation] = {SeriesMin, SeriesMax};
  return err;
}

}  // namespace kes

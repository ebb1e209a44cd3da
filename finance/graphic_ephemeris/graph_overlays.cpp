// What the graph draws over its curves: the price, weather and econograph lines scaled into
// the Y range, the graph marks, the aspect events and, for short spans, the risings,
// settings and culminations of the planets.
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <memory>
#include <string>

#include "core/astro/math/angle_math.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/model/chart/record_routines.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "finance/graphic_ephemeris/ge_services.h"
#include "finance/graphic_ephemeris/graph_painter.h"
#include "platform/canvas/pixel_round.h"

namespace kes {
namespace {

constexpr int kPrinterLineFactor = 3;

bool IsCuspObject(int obj) {
  return obj >= obCusp1 && obj <= obCusp12;
}

}  // namespace

void TGraphPainter::DrawValueLine(const TPixs& row, int graph, int printerFactor,
                                  double localOffset) {
  if (row.empty()) return;
  const TGraphicEphemeris& ge = g_.GE;
  const TOtherGraphStyle& style = ge.OtherGraphStyles.at(graph);
  const TValueRange& range = ge.OtherGraphRanges.at(graph);
  const double spread = range.Max - range.Min;
  const double factor =
      spread != 0 && std::isfinite(spread) ? (ax_.Y.VMax - ax_.Y.V0) / spread : 1.0;
  cv_.setPen(Color(style.LineColorFor(palette_)),
             std::max<int>(1, style.LineWidth) * (printer_ ? printerFactor : 1));
  QPolygon line;
  for (const TPix& p : row) {
    const double y =
        std::clamp((p.Value - range.Min) * factor / ax_.Y.Scale, -kPixelLimit, kPixelLimit);
    if (!std::isfinite(y)) continue;
    line << QPoint(XOf(p.Time - localOffset), g_.PlotBottom - PixelRound(y));
  }
  cv_.polyline(line);
}

void TGraphPainter::DrawPriceSeries(const TPixs& row) {
  DrawValueLine(row, ogPrice, kPrinterLineFactor, 0);
}

void TGraphPainter::DrawWeather() {
  DrawValueLine(g_.WeatherSeries, ogPrecipitation, kPrinterLineFactor, 0);
}

void TGraphPainter::DrawEconograph() {
  const TEconographA& list = g_.GE.Econographs;
  if (list.size() <= 2) return;
  TPixs row;
  row.reserve(list.size());
  for (const TEconograph& e : list) {
    TPix p;
    p.Time = e.JD;
    p.Value = e.Weight;
    row.push_back(p);
  }
  // The entries are dated on the place's local clock; the axis runs in UT.
  DrawValueLine(row, ogEconograph, kPrinterLineFactor, g_.GE.LocalOffset);
}

void TGraphPainter::DrawGraphMarks() {
  if (g_.GE.GraphMarks.empty()) return;
  const CanvasPen keep = cv_.pen();
  cv_.setPen({Qt::red, 1, psDot, printer_ ? pmCopy : pmNotXor});
  for (const TGraphMark& mark : g_.GE.GraphMarks) {
    const int x = XOf(mark.JD);
    cv_.line(x, g_.PlotBottom, x, g_.PlotTop);
  }
  cv_.setPen(keep);
}

void TGraphPainter::DrawAspectMarks() {
  const TGraphicEphemeris& ge = g_.GE;
  if (!(ge.DataType == 1 || ge.DataType == 4) || ge.ShowAspAs == 0) return;
  const bool shortSpan = IsShortSpan(ge);
  const double band = 360.0 / (ge.HarmInd + 1);
  const bool priceOn = ge.OtherGraphs.size() > ogPrice && ge.OtherGraphs[ogPrice];
  const int h = cv_.textHeight("0");
  const QColor background = Color(g_.Colors.Background);
  for (const TGraphAspect& m : g_.AspectMarks) {
    if (!shortSpan && (IsCuspObject(m.P0) || IsCuspObject(m.P1))) continue;
    const int x = XOf(m.JD - ge.LocalOffset);
    const double r = FMod(360 - m.Lon, band);
    const int y = g_.PlotTop + PixelRound(std::clamp(r / ax_.Y.Scale, -kPixelLimit, kPixelLimit));

    const bool sunMoon = (m.P0 == obSun && m.P1 == obMoon) || (m.P0 == obMoon && m.P1 == obSun);
    if (sunMoon && m.Typ <= 1 && ge.Lunations && !ge.Heliocentric) {
      // Full Moon "F" black on yellow, New Moon "N" yellow on black.
      const bool full = m.Typ == 1;
      const int radius = PixelRound(0.6 * h);
      cv_.setPen(Color(g_.Colors.Text), 1);
      cv_.setBrush(full ? Qt::yellow : Qt::black, bsSolid);
      cv_.ellipse(x - radius, y - radius, x + radius, y + radius);
      const QString letter = full ? "F" : "N";
      cv_.setTextColor(full ? Qt::black : Qt::yellow);
      cv_.textOut(x - cv_.textWidth(letter) / 2, y - h / 2, letter);
      cv_.setBrush(background, bsSolid);
      continue;
    }

    const QString glyph = ge.ShowAspAs == 1
                              ? QString::fromStdString(SymbolGlyphText(AspectGlyphs[m.Typ]))
                              : QString::fromStdString(std::string(AspectAbbrevs[m.Typ]));
    if (ge.AspGlTransp) {
      cv_.setBrush(background, bsClear);
    } else {
      cv_.setBrush(background, bsSolid);
    }
    TAspect key;
    key.P0 = m.P0;
    key.P1 = m.P1;
    key.Typ = m.Typ;
    if (priceOn && FindAspect(key, ge.Aspects) >= 0) cv_.setBrush(Qt::white, bsSolid);
    if (ge.AspGoodBad) {
      const int planet = AspectWeights[m.Typ] < 0 ? obMars : obJupiter;
      cv_.setTextColor(Color(g_.Colors.ObjColor[planet]));
    } else {
      cv_.setTextColor(Color(g_.Colors.Text));
    }
    if (ge.ShowAspectMarkLine) {
      cv_.setPen(Qt::red, 1);
      DottedLine(x, g_.PlotTop, x, g_.PlotBottom, 3);
    }
    cv_.textOut(x - cv_.textWidth(glyph) / 2, y - h / 2, glyph);
    if (ge.ShowAspectTime) {
      const CanvasFont font = cv_.font();
      CanvasFont smaller = font;
      smaller.points = std::max(1, font.points - 1);
      cv_.setFont(smaller);
      const QString time = QString::fromStdString(FormatJD("hh:mm", Lng, false, m.JD));
      int top = y + h / 2;
      if (g_.PlotBottom - top < h) top -= PixelRound(1.5 * h);
      cv_.textOut(x - cv_.textWidth(time) / 2, top, time);
      cv_.setFont(font);
    }
  }
  cv_.setBrush(background, bsSolid);
}

void TGraphPainter::DrawRiseSetMarks() {
  const TGraphicEphemeris& ge = g_.GE;
  if (ge.ShowRiseSet == 0 || !GEServices.RiseSet) return;
  auto chart = std::make_unique<TAstroChart>();
  chart->ChartName = "Chart";
  chart->PlaceName = ge.NatPlace.Name;
  chart->GeoLat = ge.NatPlace.Lat;
  chart->GeoLon = ge.NatPlace.Lon;
  chart->ZoneHours = ge.NatPlace.ZoneHours;
  chart->DSTHours = ge.NatPlace.DSTHours;
  chart->JD = SetHoursOfJD(ax_.X.V0, 0);
  chart->ObjOn.assign(kObjectCount, 0);
  std::bitset<256> planets;
  for (int obj = obSun; obj <= obPluto; ++obj) {
    chart->ObjOn[obj] = 1;
    planets.set(obj);
  }
  const std::string err = GEServices.RiseSet(*chart, ge.ShowRiseSet & 15, planets);
  if (!err.empty()) g_.messages_ += err;

  const int h = cv_.textHeight("0");
  struct TEvent {
    uint16_t Bit;
    const TObjectArray<double>* Times;
    bool Top;
  };
  const TEvent events[] = {{1, &chart->RiseJD, true},
                           {2, &chart->SetJD, false},
                           {4, &chart->UpperTransitJD, true},
                           {8, &chart->LowerTransitJD, false}};
  for (int obj = obSun; obj <= obPluto; ++obj) {
    const QColor color = Color(g_.Colors.ObjColor[obj]);
    const QString glyph = QString::fromStdString(SymbolGlyphText(ObjectGlyphs[obj]));
    for (const TEvent& e : events) {
      if (!(ge.ShowRiseSet & e.Bit)) continue;
      // Julian days UT, placed on the UT axis as they are.
      const double jd = (*e.Times)[obj];
      if (jd == 0 || jd < ax_.X.V0 || jd > ax_.X.VMax) continue;
      const int x = XOf(jd);
      cv_.setPen(color, 1);
      DottedLine(x, g_.PlotTop, x, g_.PlotBottom, 2);
      cv_.setTextColor(color);
      const int y = e.Top ? g_.PlotTop + 1 : g_.PlotBottom - h - 1;
      cv_.textOut(x - cv_.textWidth(glyph) / 2, y, glyph);
    }
  }
}

}  // namespace kes

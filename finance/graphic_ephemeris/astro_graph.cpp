#include "finance/graphic_ephemeris/astro_graph.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/astro/time/date_time.h"
#include "core/model/base/checked.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "finance/graphic_ephemeris/graph_painter.h"
#include "platform/canvas/pixel_round.h"

namespace kes {
namespace {

constexpr double kDefaultSpanDays = 365.25;

bool UsableAxis(const TAxis& a) {
  return a.Pixels > 0 && std::isfinite(a.Scale) && a.Scale != 0;
}

}  // namespace

TAstroGraph::TAstroGraph() {
  axes_.X.V0 = DateTimeToJD(NowDateTimeUTC());
  axes_.X.VMax = kDefaultSpanDays;
  axes_.Y.V0 = 0;
  axes_.Y.VMax = 360;
  axes_.Y.Units = "°";
}

int TAstroGraph::CountChartColumns() const {
  int n = 0;
  for (size_t i = 0; i < ChartColumns.size(); ++i) {
    if (ChartColumns[i] && i != ckTransit) ++n;
  }
  return n;
}

void TAstroGraph::InitGraph(ICanvas& canvas, TAxes& axes) {
  CanvasStateGuard keep(canvas);
  const TFontPrefs& f = Preferences.Fonts;
  const bool printer = canvas.kind() == ckPrinter;
  const std::string& family = printer ? f.AstroFontNameTTF : f.AstroFontNameBMP;
  canvas.setFont(SymbolFont(QString::fromStdString(family),
                            printer ? f.AstroFontSizeTTF : f.AstroFontSizeBMP));
  if (!QFontDatabase::families().contains(QString::fromStdString(family))) {
    messages_ += "TAstroGraph.InitGraph error\r\nFont not found\r\n";
  }
  const int h = canvas.textHeight("0");
  if (h < 6) {
    messages_ +=
        "TAstroGraph.InitGraph error\r\nFont size is too small:" + std::to_string(h) + "\r\n";
  }

  PlotLeft = Area.Left + canvas.textWidth("00000_W_");
  PlotRight = Area.Right - canvas.textWidth("W ") * CountChartColumns();
  if (!Stars.empty() && GE.ShowStars) PlotRight -= canvas.textWidth("alCap_");
  const int lines = Caption.empty() ? 1 : 2;
  PlotTop = Area.Top + PixelRound(1.1 * h * lines);
  // Four symbol heights under the plot, or more where the date axis needs them: its last
  // row stays inside the picture.
  const int pen = printer ? std::max<int>(1, PrintPrefs.ThinnestPen) : 1;
  const TDateAxisRows rows =
      DateAxisRows(canvas, f, IsShortSpan(GE), axes.X.VMax - axes.X.V0, PlotRight - PlotLeft, pen);
  PlotBottom = Area.Bottom - std::max(4 * h, rows.Room);

  axes.X.Pixels = PlotRight - PlotLeft;
  axes.Y.Pixels = PlotBottom - PlotTop;
  // An area too small for a plot leaves the scales at 0: Draw then draws the frame only.
  axes.X.Scale = axes.X.Pixels > 0 ? (axes.X.VMax - axes.X.V0) / axes.X.Pixels : 0;
  axes.Y.Scale = axes.Y.Pixels > 0 ? (axes.Y.VMax - axes.Y.V0) / axes.Y.Pixels : 0;
  if (axes.X.Pixels <= 0 || axes.Y.Pixels <= 0) {
    messages_ += "TAstroGraph.InitGraph error\r\nNo room for the plot in " +
                 std::to_string(Area.Right - Area.Left) + " x " +
                 std::to_string(Area.Bottom - Area.Top) + " pixels\r\n";
  }
  axes_ = axes;
  Ready = true;
}

void TAstroGraph::Draw(ICanvas& canvas) {
  if (!Ready) {
    messages_ += "TAstroGraph is not initialized. Call SetAxes(..) first.\r\n";
    return;
  }
  CanvasStateGuard keep(canvas);
  CanvasCode = canvas.kind();
  Colors = ColorSets[CheckedIndex(GE.ColorPaletteIndex, kPaletteCount, "TAstroGraph.Draw")];
  TGraphPainter p(*this, canvas);

  const QColor background = p.Color(Colors.Background);
  if (!p.Printer()) canvas.fillRect(QRect(0, 0, axes_.X.Size, axes_.Y.Size), background);
  canvas.setBrush(background, bsSolid);
  canvas.setPenColor(background);

  p.DrawFrame();

  canvas.setPenColor(p.Color(Colors.Label));
  p.SetSymbolFont();
  if (UsableAxis(axes_.X) && UsableAxis(axes_.Y)) {
    if (!Curves.empty()) p.DrawCurves();
    for (const TPixs& row : PriceRows) p.DrawPriceSeries(row);
    if (!WeatherSeries.empty()) p.DrawWeather();
    p.DrawGraphMarks();
    p.DrawEconograph();
    p.DrawAspectMarks();
    if (IsShortSpan(GE)) p.DrawRiseSetMarks();
  } else {
    messages_ += "TAstroGraph.Draw error\r\nThe plot has no extent: nothing plotted\r\n";
  }
  p.DrawTitles();
  Ready = false;
}

void TAstroGraph::GetAxes(TSavedAxes& axes) const {
  axes.PlotLeft = PlotLeft;
  axes.PlotTop = PlotTop;
  axes.PlotRight = PlotRight;
  axes.PlotBottom = PlotBottom;
  axes.XV0 = axes_.X.V0;
  axes.XVMax = axes_.X.VMax;
  axes.YV0 = axes_.Y.V0;
  axes.YVMax = axes_.Y.VMax;
  axes.XScale = axes_.X.Scale;
  axes.YScale = axes_.Y.Scale;
  axes.Reserved = 0;
}

bool IsShortSpan(const TGraphicEphemeris& ge) {
  return ge.TimeRange.Days < 2 && ge.TimeRange.Months == 0 && ge.TimeRange.Years == 0;
}

std::optional<int32_t> CalcXPosValue(const TGraphicEphemeris& ge, double jd) {
  const TSavedAxes& a = ge.Axes;
  const double span = std::fabs(a.XVMax - a.XV0);
  if (!(span > 0) || !std::isfinite(jd)) return std::nullopt;
  const double x = a.PlotLeft + (a.PlotRight - a.PlotLeft) / span * (jd - a.XV0);
  if (!(std::fabs(x) < 1e9)) return std::nullopt;
  return PixelRound(x);
}

void SmoothSeries(TPixs& row, int n) {
  if (n < 2 || row.size() < static_cast<size_t>(n)) return;
  // Newest first: the window of point i reaches back to the older points i + 1 .. i + n - 1.
  // A running sum over the raw values, so that no mean reads an already smoothed point.
  double sum = 0;
  for (size_t j = 0; j < static_cast<size_t>(n); ++j) sum += row[j].Value;
  for (size_t i = 0; i + n <= row.size(); ++i) {
    const double raw = row[i].Value;
    row[i].Value = sum / n;
    if (i + n < row.size()) sum += row[i + n].Value - raw;
  }
}

void RoundPriceRange(TValueRange& range) {
  const double m = range.Min * 1000;
  const double mWhole = std::trunc(m);
  range.Min = (m - mWhole > 0.5 ? mWhole + 0.5 : mWhole) / 1000;
  const double M = range.Max * 1000;
  const double MWhole = std::trunc(M);
  range.Max = (M - MWhole > 0.5 ? MWhole + 1 : MWhole + 0.5) / 1000;
}

double PriceLabelStep(double raw, bool yen) {
  // The bounds are inclusive: a raw step that is exactly a table value keeps that value
  // (0.02 over 20 lines is 0.001).
  struct TStepRow {
    double Bound, Step;
  };
  constexpr TStepRow kRows[] = {{0.0005, 0.0005}, {0.001, 0.001}, {0.01, 0.005}, {0.015, 0.01},
                                {0.05, 0.05},     {0.1, 0.1},     {0.25, 0.25},  {0.5, 0.5},
                                {1, 1},           {5, 5},         {10, 10}};
  double step = raw;
  for (const TStepRow& r : kRows) {
    if (raw <= r.Bound) {
      step = r.Step;
      break;
    }
  }
  return yen ? 2 * step : step;
}

}  // namespace kes

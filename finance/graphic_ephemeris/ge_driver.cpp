#include "finance/graphic_ephemeris/ge_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/astro/chart/ayanamsa_text.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/astro/time/date_time.h"
#include "core/model/chart/record_routines.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/astro_names.h"
#include "core/model/names/short_labels.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/settings/star.h"
#include "core/model/state/credit_line.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "finance/graphic_ephemeris/bradley.h"
#include "finance/graphic_ephemeris/ge_aspects.h"
#include "finance/graphic_ephemeris/ge_chart_setup.h"
#include "finance/graphic_ephemeris/ge_plotter.h"
#include "finance/graphic_ephemeris/ge_services.h"
#include "platform/canvas/pixel_round.h"
#include "platform/canvas/printer_canvas.h"
#include "platform/canvas/tcolor.h"

namespace kes {
namespace {

constexpr int kMinAreaSum = 200;  // width + height
constexpr uint8_t kPrinterPalette = 2;
constexpr double kJumpShare = 0.65;  // of the picture height
constexpr int kDataTypeCount = 10;
constexpr int kMaxYLines = 1000;
constexpr int32_t kMaxDelayDays = 3'000'000;

// The words of the graph's caption and of its stops, English and Russian.
// clang-format off
constexpr auto kGEWords = std::to_array<std::string_view>({
    " Natal: ", " yyyy-oo-dd hh:mm LT. ", " Helio", " Geo", " Delay=",
    "Graphic Ephemeris.\r\nNo planets selected", "The time range is empty\r\n",
    "The time range ends before it starts\r\n",
    "The time range lies outside the program's dates (Julian days ",
    "The time range lies beyond the ephemeris files: missing",
    "PlotGE() error. Can't plot:\r\n", "PlotGE() error. Can't plot. Image too small",
    " Натал: ", " yyyy-oo-dd hh:mm МВ. ", " Гелио", " Гео", " Задержка=",
    "Графическая эфемерида.\r\nНе выбрано ни одной планеты", "Диапазон дат пуст\r\n",
    "Диапазон дат кончается раньше, чем начинается\r\n",
    "Диапазон дат выходит за даты программы (юлианские дни ",
    "Диапазон дат выходит за файлы эфемерид: нет файлов",
    "График не построить:\r\n", "График не построить: рисунок слишком мал",
});
// clang-format on
constinit const TNameTable GEWords(kGEWords, 12, "GEWords");
enum TGEWord {
  gwNatal,
  gwNatalMoment,
  gwHelio,
  gwGeo,
  gwDelay,
  gwNoPlanets,
  gwEmptyRange,
  gwReversedRange,
  gwRangeOutside,
  gwRangeBeyondFiles,
  gwCannotPlot,
  gwTooSmall
};

std::string Word(TGEWord word) {
  return std::string(GEWords[word]);
}

// The caller's palette and price switch come back as they were, however the drawing ends.
class TSettingsRestore {
 public:
  explicit TSettingsRestore(TGraphicEphemeris& ge)
      : ge_(ge),
        palette_(ge.ColorPaletteIndex),
        price_(ge.OtherGraphs.size() > ogPrice && ge.OtherGraphs[ogPrice]) {}
  ~TSettingsRestore() {
    ge_.ColorPaletteIndex = palette_;
    if (ge_.OtherGraphs.size() > ogPrice) ge_.OtherGraphs[ogPrice] = price_;
  }
  TSettingsRestore(const TSettingsRestore&) = delete;
  TSettingsRestore& operator=(const TSettingsRestore&) = delete;

 private:
  TGraphicEphemeris& ge_;
  uint8_t palette_;
  bool price_;
};

// The Y range and unit of a data type.
void SetYRange(const TGraphicEphemeris& ge, TAxis& y) {
  switch (ge.DataType) {
    case 0:
    case 5:
      y.V0 = ge.Contraparallel ? 0 : -30;
      y.VMax = 30;
      y.Units.clear();
      break;
    case 2:
    case 3:
    case 6:  // speeds of right ascension and declination share the speeds' range
    case 7:
      y.V0 = -3;
      y.VMax = 3;
      y.Units.clear();
      break;
    case 1:
    case 4:
      y.V0 = 0;
      y.VMax = 360.0 / (ge.HarmInd + 1);
      y.Units = "°";
      break;
    default:
      break;
  }
}

double EndOf(const TGraphicEphemeris& ge) {
  const TTimeRange& r = ge.TimeRange;
  if (r.EndJD != 0) return r.EndJD;
  return r.StartJD + StepSpanDays({r.Hours, r.Days, r.Months, r.Years, r.StartJD});
}

std::string ListProblem(const char* name, size_t size, size_t least) {
  if (size >= least) return {};
  return std::string(name) + " has " + std::to_string(size) + " entries, fewer than " +
         std::to_string(least) + "\r\n";
}

// Empty when the span lies within the program's dates and, with the ephemeris files as
// source, within the files present.
std::string SpanProblem(double start, double end) {
  if (end == start) return Word(gwEmptyRange);
  if (!(end > start)) return Word(gwReversedRange);
  if (start < kFirstProgramJD || end > kLastProgramJD) {
    return Word(gwRangeOutside) + FormatJD("yyyy-oo-dd", lngEnglish, IsJulianJD(start), start) +
           " .. " + FormatJD("yyyy-oo-dd", lngEnglish, IsJulianJD(end), end) + ")\r\n";
  }
  if (EphemerisMode != emExternal) return {};
  std::string missing;
  const int first = YearOfJD(start), last = YearOfJD(end);
  for (int year = first;; year = std::min(year + 600, last)) {
    const TEphemerisFilePair files = EphemerisFilesOfYear(year);
    for (const std::string& f : {files.Planets, files.Moon}) {
      if (!EphemerisFileExists(f) && missing.find(f) == std::string::npos) missing += " " + f;
    }
    if (year == last) break;
  }
  if (missing.empty()) return {};
  return Word(gwRangeBeyondFiles) + missing + "\r\n";
}

// A frame with its axes and no curves, for a drawing that cannot be made.
void DrawEmptyFrame(const TGraphicEphemeris& settings, ICanvas& canvas, TRect area,
                    std::string& errors) {
  auto graph = std::make_unique<TAstroGraph>();
  TAstroGraph& g = *graph;
  g.GE = settings;
  TGraphicEphemeris& ge = g.GE;
  // Whatever the settings hold, the frame is drawn from values it can index.
  if (ge.ColorPaletteIndex >= kPaletteCount) ge.ColorPaletteIndex = 1;
  if (canvas.kind() == ckPrinter) ge.ColorPaletteIndex = kPrinterPalette;
  if (ge.DataType >= kDataTypeCount) ge.DataType = 1;
  if (ge.OtherGraphs.size() > ogPrice) ge.OtherGraphs[ogPrice] = false;
  ge.ShowAspAs = 0;
  g.PrintPrefs = PrinterPrefs;
  g.Area = area;
  g.JumpLimit = PixelRound(kJumpShare * (area.Bottom - area.Top));
  TAxes axes = g.Axes();
  axes.X.Size = area.Right - area.Left;
  axes.Y.Size = area.Bottom - area.Top;
  const double start = ge.TimeRange.StartJD;
  if (std::isfinite(start) && start > 0) axes.X.V0 = start;
  const double end = EndOf(ge);
  axes.X.VMax = std::isfinite(end) && end > axes.X.V0 ? end : axes.X.V0;
  if (ge.HarmInd < ge.YLinesNum.size() || ge.DataType == 0 || ge.DataType == 5) {
    SetYRange(ge, axes.Y);
  }
  g.InitGraph(canvas, axes);
  auto* printer = dynamic_cast<PrinterCanvas*>(&canvas);
  if (printer) {
    PrintSession session(*printer);
    if (!session.error().isEmpty()) {
      errors += "PlotGE() error. " + session.error().toStdString() + "\r\n";
      return;
    }
    g.Draw(canvas);
  } else {
    g.Draw(canvas);
  }
  errors += g.Messages();
}

TGEResult Stopped(const std::string& text, TGEStopKind kind) {
  TGEResult r;
  r.Stop = text;
  r.StopKind = kind;
  return r;
}

TGEResult Plot(TGraphicEphemeris& callerGE, ICanvas& canvas, TRect area, const TPriceBarA& bars) {
  TGEResult result;
  TSettingsRestore restore(callerGE);
  callerGE.GraphMarks.clear();
  const bool printer = canvas.kind() == ckPrinter;
  if (printer) {
    callerGE.ColorPaletteIndex = kPrinterPalette;
  } else {
    canvas.fillRect(QRect(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top),
                    canvas.brush().color);
  }

  // The work chart at the place of the transits. Its zone is that of the drawing's start:
  // the local times of the axis, the events and the title are those of the graph's own
  // dates, whatever season the day it is drawn on has.
  auto work = std::make_unique<TAstroChart>();
  TAstroChart& c = *work;
  InitGEChart(c, callerGE);
  TPlace& place = callerGE.NatPlace;
  place.JD = callerGE.TimeRange.StartJD;
  if (GEServices.PlaceZone) GEServices.PlaceZone(place);  // its error text is not reported
  c.PlaceName = place.Name;
  c.GeoLon = place.Lon;
  c.GeoLat = place.Lat;
  c.ZoneHours = place.ZoneHours;
  c.DSTHours = place.DSTHours;
  callerGE.LocalOffset = (place.ZoneHours + place.DSTHours) / 24;
  const double start = callerGE.TimeRange.StartJD;
  c.JD = start + (callerGE.DelayOn ? callerGE.Delay : 0);
  // The graph's own zodiac (AyanTyp, which InitGEChart gave the chart), not the program's
  // default for new charts: the selector and the settings' choice are what is drawn.
  c.Ayanamsa.JD = c.JD;

  auto graph = std::make_unique<TAstroGraph>();
  TAstroGraph& g = *graph;
  g.PrintPrefs = PrinterPrefs;
  g.GE = callerGE;
  g.Notice = CreditLine;
  g.Area = area;
  g.JumpLimit = PixelRound(kJumpShare * (area.Bottom - area.Top));
  g.ChartColumns = callerGE.ChartTypeOn;
  TAxes axes = g.Axes();
  axes.X.Size = area.Right - area.Left;
  axes.Y.Size = area.Bottom - area.Top;
  axes.X.V0 = start;
  axes.X.VMax = EndOf(callerGE);
  axes.Y.Units = "°";
  g.InitGraph(canvas, axes);
  TGraphicEphemeris& ge = g.GE;
  ge.StepDays = axes.X.Scale;
  ge.YScale = axes.Y.Scale;
  if (axes.X.Pixels <= 0 || axes.Y.Pixels <= 0) {
    DrawEmptyFrame(callerGE, canvas, area, result.Errors);
    result.Stop = "PlotGE() error. Can't plot. Image too small";
    result.StopKind = gsMessage;
    return result;
  }
  SetYRange(ge, axes.Y);

  TGEPlot plot{g, ge, axes, result, std::move(work), nullptr, {}, c.JD, {}, -1, -1, 0, {}};
  plot.StepJD.resize(axes.X.Pixels);
  for (int r = 0; r < axes.X.Pixels; ++r) plot.StepJD[r] = start + r * axes.X.Scale;
  plot.SiderealLabel = AyanamsaText(plot.Work->Ayanamsa, false);

  GEChartRows.clear();
  GEMaxAbsValue = 0;
  ge.Econographs.clear();
  ge.OtherGraphRanges[ogEconograph] = {999999, -999999};

  if (ge.ChartTypeOn[ckTransit] && !plot.Transits()) {
    DrawEmptyFrame(callerGE, canvas, area, result.Errors);
    result.Stop = Word(gwNoPlanets);
    result.StopKind = gsWarning;
    return result;
  }
  if (ge.OtherGraphs[ogDeclination]) plot.Declinations();
  plot.StarLevels();
  if (ge.OtherGraphs[ogPrice]) {
    result.Errors += g.PlotPriceSeries(bars, ge);
    g.Caption += ge.Instrument.Name + " M" + std::to_string(ge.Instrument.TF);
    if (ge.MANumPer > 1) g.Caption += " MA" + std::to_string(ge.MANumPer);
    if (!ge.PriceNote.empty()) g.Caption += " " + ge.PriceNote;
  }
  if (ge.OtherGraphs[ogPrecipitation])
    result.Errors += g.PlotWeather(GeoDir + kWeatherFileName, ge);

  // The natal chart: the current chart in the graph's sidereal mode and coordinates.
  const bool natalWanted = ge.ChartTypeOn[ckNatal] || ge.ChartTypeOn[ckProgDayYear] ||
                           (ge.OtherGraphs[ogBradley] && Preferences.Bradley.TransitNatal);
  if (natalWanted) {
    if (!(CurrentChart.JD >= kFirstProgramJD && CurrentChart.JD <= kLastProgramJD)) {
      result.Errors += "PlotGE() error. The current chart has no moment: no natal curves\r\n";
    } else {
      plot.Natal = std::make_unique<TAstroChart>(CurrentChart);
      TAstroChart& natal = *plot.Natal;
      SetChartAyanamsa(natal, static_cast<uint8_t>(ge.AyanTyp));
      natal.CalcFlags = 0;
      natal.ChartKind = ckNatal;
      SetGEChartFlag(ge.DataType, natal);
      const auto& vis = ChartTypeAttributes[1][ckNatal].PlanetVis;
      natal.ObjOn.assign(kObjectCount, 0);
      for (int obj = 0; obj < kObjectCount; ++obj) natal.ObjOn[obj] = vis[obj] ? 1 : 0;
      if (ge.OtherGraphs[ogBradley]) {
        for (int obj = obSun; obj <= obNorthNode; ++obj) natal.ObjOn[obj] = 1;
      }
      natal.ObjShown = natal.ObjOn;
      CalcChart(natal);
    }
  }
  if (ge.ChartTypeOn[ckNatal] && plot.Natal) plot.Natal0();
  if (ge.ChartTypeOn[ckProgDayYear] && plot.Natal) plot.Progression();
  if (ge.ChartTypeOn[ckNatal] && plot.Natal) {
    // Anonymous mode names neither the chart nor its birth moment.
    g.Caption =
        Word(gwNatal) +
        (HideChartLegend ? std::string(HiddenDataText()) + ". "
                         : CurrentChart.ChartName + FormatJD(GEWords[gwNatalMoment], Lng, false,
                                                             ChartLocalJD(CurrentChart))) +
        g.Caption;
  }
  if (ge.OtherGraphs[ogBradley]) plot.BradleyCurve(bmSiderograph);
  if (ge.OtherGraphs[ogPlanetIndex]) plot.BradleyCurve(bmPlanetIndex);
  if (ge.OtherGraphs[ogMoonDistance]) plot.MoonDistanceCurve();
  if (ge.OtherGraphs[ogBarbault]) plot.BarbaultCurve();

  if (ge.ChartTypeOn[ckNatal] || ge.ChartTypeOn[ckTransit]) {
    g.Caption += Word(ge.Heliocentric ? gwHelio : gwGeo);
    g.Caption += "-" + std::string(GEQuantityNames.Name(ge.DataType, Lng));
    g.Caption += " " + plot.SiderealLabel;
    if (ge.DelayOn && ge.Delay != 0) g.Caption += Word(gwDelay) + std::to_string(ge.Delay);
  }

  g.InitGraph(canvas, axes);
  ge.YScale = axes.Y.Scale;
  if (ge.ShowAspAs != 0) g.AspectMarks = FindGraphAspects(GEChartRows, ge);

  if (auto* printerCanvas = printer ? dynamic_cast<PrinterCanvas*>(&canvas) : nullptr) {
    PrintSession session(*printerCanvas);
    if (!session.error().isEmpty()) {
      result.Errors += "PlotGE() error. " + session.error().toStdString() + "\r\n";
    } else {
      g.Draw(canvas);
    }
  } else {
    g.Draw(canvas);
    if (!printer) g.GetAxes(ge.Axes);
  }
  result.Errors += g.Messages();
  GELastArea = area;
  callerGE = ge;
  return result;
}

}  // namespace

bool NothingToDraw(const TGraphicEphemeris& ge) {
  const auto on = [](const TBoolA& list, int i) {
    return static_cast<size_t>(i) < list.size() && list[i];
  };
  for (const int type : {ckNatal, ckProgDayYear, ckTransit}) {
    if (on(ge.ChartTypeOn, type)) return false;
  }
  for (int graph = 0; graph < kOtherGraphCount; ++graph) {
    if (graph != ogTemperature && on(ge.OtherGraphs, graph)) return false;
  }
  return !(ge.ShowStars && !Stars.empty());
}

TGEMissingLines MissingLines(const TGraphicEphemeris& ge) {
  TGEMissingLines missing;
  for (const int type : {ckNatal, ckProgDayYear, ckTransit}) {
    const auto& vis = ChartTypeAttributes[1][type].PlanetVis;
    const bool planets = std::any_of(vis.begin(), vis.end(), [](bool v) { return v; });
    const bool on = static_cast<size_t>(type) < ge.ChartTypeOn.size() && ge.ChartTypeOn[type];
    if (!on && planets) missing.OffWithPlanets.push_back(type);
    if (on && !planets && type != ckTransit) missing.OnWithoutPlanets.push_back(type);
  }
  return missing;
}

std::string CheckGESettings(const TGraphicEphemeris& ge) {
  std::string p;
  if (ge.DataType >= kDataTypeCount) {
    p += "DataType " + std::to_string(ge.DataType) + " is outside 0.." +
         std::to_string(kDataTypeCount - 1) + "\r\n";
  }
  if (ge.ColorPaletteIndex >= kPaletteCount) {
    p += "ColorPaletteIndex " + std::to_string(ge.ColorPaletteIndex) + " is outside 0..3\r\n";
  }
  if (ge.AyanTyp < 0 || ge.AyanTyp > numMaxAyanamsaMode) {
    p += "AyanTyp " + std::to_string(ge.AyanTyp) + " is outside 0..22\r\n";
  } else if (ge.AyanTyp == 1) {
    // Its epoch and offset are nowhere in the settings: it is refused as the selectors do.
    p += "AyanTyp 1, the user's own, is not available in this version\r\n";
  }
  if (ge.ShowAspAs > 2) p += "ShowAspAs " + std::to_string(ge.ShowAspAs) + " is outside 0..2\r\n";
  if (ge.DataType != 0 && ge.DataType != 5) {
    if (ge.HarmInd >= ge.YLinesNum.size()) {
      p += "HarmInd " + std::to_string(ge.HarmInd) + " has no entry in YLinesNum\r\n";
    } else if (ge.YLinesNum[ge.HarmInd] < 1 || ge.YLinesNum[ge.HarmInd] > kMaxYLines) {
      p += "YLinesNum of HarmInd " + std::to_string(ge.HarmInd) + " is " +
           std::to_string(ge.YLinesNum[ge.HarmInd]) + ", outside 1.." + std::to_string(kMaxYLines) +
           "\r\n";
    }
  }
  p += ListProblem("OtherGraphs", ge.OtherGraphs.size(), kOtherGraphCount);
  p += ListProblem("ChartTypeOn", ge.ChartTypeOn.size(), kChartKindCount);
  p += ListProblem("ExotChecked", ge.ExotChecked.size(), kExoticCount);
  p += ListProblem("AON", ge.AON.size(), kAspectCount);
  p += ListProblem("BayerRules", ge.BayerRules.size(), 1);
  if (ge.DelayOn && (ge.Delay < -kMaxDelayDays || ge.Delay > kMaxDelayDays)) {
    p += "Delay " + std::to_string(ge.Delay) + " days is out of range\r\n";
  }
  const TPlace& place = ge.NatPlace;
  if (!std::isfinite(place.ZoneHours + place.DSTHours) ||
      std::fabs(place.ZoneHours + place.DSTHours) > 26) {
    p += "The zone of the place is out of range\r\n";
  }
  const double start = ge.TimeRange.StartJD;
  if (!std::isfinite(start) || !std::isfinite(EndOf(ge))) {
    p += "The time range is not a number\r\n";
  } else {
    p += SpanProblem(start, EndOf(ge));
    const double delayed = start + (ge.DelayOn ? ge.Delay : 0);
    if (delayed != start) p += SpanProblem(delayed, EndOf(ge) + (delayed - start));
  }
  return p;
}

TGEResult PlotGE(TGraphicEphemeris& ge, ICanvas& canvas, TRect area, const TPriceBarA& bars) {
  if ((area.Right - area.Left) + (area.Bottom - area.Top) < kMinAreaSum) {
    return Stopped(Word(gwTooSmall), gsMessage);
  }
  std::string errors;
  try {
    const std::string problems = CheckGESettings(ge);
    if (!problems.empty()) {
      DrawEmptyFrame(ge, canvas, area, errors);
      TGEResult r = Stopped(Word(gwCannotPlot) + problems, gsError);
      r.Errors = errors;
      return r;
    }
    return Plot(ge, canvas, area, bars);
  } catch (const std::exception& e) {
    TGEResult r = Stopped(std::string("PlotGE() error. ") + e.what() + "\r\n", gsError);
    r.Errors = errors;
    return r;
  }
}

}  // namespace kes

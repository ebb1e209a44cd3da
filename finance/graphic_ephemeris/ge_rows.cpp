// The curves of the chart types: transits cast at every step (with the minor planets and
// the Bayer marks), the natal positions, and the day-for-a-year progression.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <string>
#include <vector>

#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/progressed_moment.h"
#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/astro/ephemeris/library_positions.h"
#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/math/angle_math.h"
#include "core/model/chart/record_routines.h"
#include "core/model/names/astro_names.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/color_sets.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "core/model/text/text_format.h"
#include "finance/graphic_ephemeris/ge_aspects.h"
#include "finance/graphic_ephemeris/ge_chart_setup.h"
#include "finance/graphic_ephemeris/ge_plotter.h"
#include "numeron.h"

namespace kes {
namespace {

constexpr double kBayerLow = 0.983;  // degrees a day: 59 arc minutes, give or take 1
constexpr double kBayerHigh = 1.017;
constexpr double kBayerGapDays = 2;

std::string OneLine(const std::string& text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '\n', ' ');
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}

// The speed of the latitude (or declination in an equatorial chart) of the bodies Sun ..
// Vesta and the nodes, degrees a day; 0 for every other point. Where the library fails the
// curve gets 0 and the errors one line per body, however many steps fail.
class TLatitudeSpeeds {
 public:
  explicit TLatitudeSpeeds(std::string& errors) : errors_(errors) {}

  double operator()(const TAstroChart& chart, int obj) {
    if (obj < obSun || obj > obSouthNode) return 0;
    const swe::TPosition p = swe::CalcUT(chart.JD, SweBodyOf(obj, chart.TrueNode != 0),
                                         LibraryFlags(chart, EphemerisModeInUse));
    if (p.Ok()) return obj == obSouthNode ? -p.X[4] : p.X[4];
    if (!reported_.test(obj)) {
      errors_ += "PlotGE error. " + std::string(ObjectNames[obj]) + ": " + OneLine(p.Text) + "\r\n";
      reported_.set(obj);
    }
    return 0;
  }

 private:
  std::string& errors_;
  std::bitset<kObjectCount> reported_;
};

bool NeedsLatitudeSpeed(const TGraphicEphemeris& ge) {
  return ge.DataType == 2 || ge.DataType == 7;
}

std::vector<bool> VisibleList(int chartType) {
  const auto& vis = ChartTypeAttributes[1][chartType].PlanetVis;
  return std::vector<bool>(vis.begin(), vis.end());
}

int ExoticIndex(int32_t number) {
  for (int i = 0; i < kExoticCount; ++i) {
    if (ExoticNumbers[i] == number) return i;
  }
  return -1;
}

// The last position of a minor planet the library gave; kept while it fails.
struct TExoticState {
  double Lat = 0, Lon = 0, LatSpeed = 0, LonSpeed = 0;
  bool Reported = false;
};

std::vector<uint8_t> OnBytes(const std::vector<bool>& list) {
  std::vector<uint8_t> bytes(kObjectCount, 0);
  for (size_t i = 0; i < list.size() && i < bytes.size(); ++i) bytes[i] = list[i] ? 1 : 0;
  return bytes;
}

}  // namespace

std::vector<bool> TransitList(const TGraphicEphemeris& ge) {
  std::vector<bool> list = VisibleList(ckTransit);
  if (ge.Heliocentric) {
    list[obEarth] = true;
    list[obMoon] = list[obNorthNode] = list[obSouthNode] = false;
  } else {
    list[obEarth] = false;
  }
  if (!(IsShortSpan(ge) && !ge.Heliocentric && ge.DataType == 1)) {
    for (int h = 1; h <= 12; ++h) list[CuspObject(h)] = false;
  }
  return list;
}

// A point of an object curve.
void SetObjectPoint(TPix& p, uint8_t kind, int32_t obj, int32_t chartNo, double time,
                    double value) {
  p.Kind = kind;
  p.IsObject = 1;
  p.Obj = obj;
  p.ChartNo = chartNo;
  p.Time = time;
  p.Value = value;
  if (obj < kObjectCount) p.Text = SymbolGlyphText(ObjectGlyphs[obj]);
}

double CurveValue(const TGraphicEphemeris& ge, double lat, double lon, double latSpeed,
                  double lonSpeed) {
  switch (ge.DataType) {
    case 0:
    case 5:
      return ge.Contraparallel ? std::fabs(lat) : lat;
    case 2:
    case 7:
      return latSpeed;
    case 3:
    case 6:
      return lonSpeed;
    default:
      return FMod(lon, 360.0 / (ge.HarmInd + 1));
  }
}

void RescaleSeries(TPixs& series, double minimum, double maximum, const TAxis& y) {
  const double range = std::fabs(y.VMax - y.V0);
  const double spread = maximum - minimum;
  for (TPix& p : series) {
    p.Value = spread > 0 ? y.V0 + (p.Value - minimum) * range / spread : y.V0 + range / 2;
  }
}

TPixs& TGEPlot::AddSeries(int32_t obj) {
  Objects.push_back(obj);
  return Graph.Curves.emplace_back(Steps());
}

bool TGEPlot::Transits() {
  const std::vector<bool> list = TransitList(GE);
  const bool anyExotic = GE.ShowExotic && std::find(GE.ExotChecked.begin(), GE.ExotChecked.end(),
                                                    true) != GE.ExotChecked.end();
  if (std::find(list.begin(), list.end(), true) == list.end() && !anyExotic) return false;

  const TPlace& place = GE.NatPlace;
  Graph.Caption =
      "GMT" + FormatHours("+hh:mm", place.ZoneHours + place.DSTHours) + " (" + place.Name + ") ";
  TAstroChartA& row = GEChartRows.emplace_back();
  row.reserve(Steps());
  const size_t firstEntry = Objects.size();
  int32_t first = First, last = Last;
  std::vector<int32_t> entries;
  AddSelectedIndexes(entries, list, first, last);
  if (GE.ShowExotic) {
    // The minor planets are read from the program's ephemeris folder.
    if (LibraryEphemerisFolder().empty() && !EphDir.empty()) {
      TShortString err;
      SetEphePath(&err, EphDir.c_str());
    }
    AddSelectedAsteroids(entries, GE.ExotChecked, first, last);
  }
  First = first;
  Last = last;
  for (const int32_t obj : entries) AddSeries(obj);

  TAstroChart& c = *Work;
  c.ChartKind = ckTransit;
  c.ObjShown = OnBytes(list);
  c.ObjOn = c.ObjShown;
  const bool econograph = GE.OtherGraphs[ogEconograph];
  const bool bayer = GE.BayerRules[0] && GE.DataType == 3;
  if (econograph) {
    for (int obj = obSun; obj <= obNeptune; ++obj) c.ObjOn[obj] = 1;
  }
  if (bayer) c.ObjOn[obMercury] = c.ObjOn[obMars] = 1;

  const auto& planetVis = ChartTypeAttributes[1][ckTransit].PlanetVis;
  const bool latSpeeds = NeedsLatitudeSpeed(GE);
  TLatitudeSpeeds latitudeSpeed(Result.Errors);
  const int32_t exoticFlags =
      numFlagsFiles + (GE.DataType >= 4 && GE.DataType <= 7 ? numFlagEquatorial : 0);
  std::vector<TExoticState> exotic(entries.size());
  double minimum = 9999, maximum = -9999;
  const double step = Axes.X.Scale;
  for (int r = 0; r < Steps(); ++r) {
    c.JD = FirstJD + r * step;
    CalcChart(c);
    row.push_back(c);
    if (econograph && r >= 2 && r <= Steps() - 2) {
      FindStepAspects(row[r - 2], row[r], GE, row[r - 1].JD);
    }
    for (size_t k = 0; k < entries.size(); ++k) {
      const int32_t obj = entries[k];
      double lat, lon, latSpeed, lonSpeed;
      std::string text;
      const bool asteroid = obj >= kFirstAsteroidNumber;
      if (asteroid) {
        TExoticState& s = exotic[k];
        const swe::TPosition pos = swe::CalcUT(c.JD, obj + kMinorPlanetOffset, exoticFlags);
        if (pos.Ok() && pos.Text.empty()) {
          s.Lon = pos.X[0];
          s.Lat = pos.X[1];
          s.LonSpeed = pos.X[3];
          s.LatSpeed = pos.X[4];
        } else if (!s.Reported) {
          // One line per minor planet, however many steps fail.
          Result.Errors +=
              "PlotGE error. " + ExoticLabel(ExoticIndex(obj)) + ": " + OneLine(pos.Text) + "\r\n";
          s.Reported = true;
        }
        lat = s.Lat, lon = s.Lon, latSpeed = s.LatSpeed, lonSpeed = s.LonSpeed;
        text = ExoticLabel(ExoticIndex(obj));
      } else {
        lat = c.ObjLat[obj];
        lon = c.ObjLon[obj];
        lonSpeed = c.ObjSpeed[obj];
        latSpeed = latSpeeds ? latitudeSpeed(c, obj) : 0;
        text = SymbolGlyphText(ObjectGlyphs[obj]);
      }
      TPix& p = Graph.Curves[firstEntry + k][r];
      SetObjectPoint(p, ckTransit, obj, 0, c.JD, CurveValue(GE, lat, lon, latSpeed, lonSpeed));
      p.Text = std::move(text);
      minimum = std::min(minimum, p.Value);
      maximum = std::max(maximum, p.Value);
      if (asteroid || planetVis[obj]) GEMaxAbsValue = std::max(GEMaxAbsValue, std::fabs(p.Value));
    }
    if (bayer) {
      const double gap = std::fabs(c.ObjSpeed[obMercury] - c.ObjSpeed[obMars]);
      const bool clear = GE.GraphMarks.empty() || c.JD - GE.GraphMarks.back().JD > kBayerGapDays;
      if (gap >= kBayerLow && gap <= kBayerHigh && clear) {
        GE.GraphMarks.push_back({c.JD, std::string(PositionSpeedNotes.Name(0, Lng))});
      }
    }
  }
  GE.TransitRange = {minimum, maximum};
  return true;
}

void TGEPlot::Natal0() {
  TAstroChartA& row = GEChartRows.emplace_back();
  const std::vector<bool> list = VisibleList(ckNatal);
  std::vector<int32_t> entries;
  AddSelectedIndexes(entries, list, First, Last);
  const size_t firstEntry = Objects.size();
  for (const int32_t obj : entries) AddSeries(obj);
  const TAstroChart& natal = *Natal;
  const bool latSpeeds = NeedsLatitudeSpeed(GE);
  TLatitudeSpeeds latitudeSpeed(Result.Errors);
  std::vector<double> values(entries.size());
  for (size_t k = 0; k < entries.size(); ++k) {
    const int obj = entries[k];
    values[k] = CurveValue(GE, natal.ObjLat[obj], natal.ObjLon[obj],
                           latSpeeds ? latitudeSpeed(natal, obj) : 0, natal.ObjSpeed[obj]);
  }
  row.reserve(Steps());
  for (int r = 0; r < Steps(); ++r) {
    TAstroChart& c = row.emplace_back(natal);
    c.JD = StepJD[r];
    c.ChartKind = ckNatal;
    for (size_t k = 0; k < entries.size(); ++k) {
      SetObjectPoint(Graph.Curves[firstEntry + k][r], ckNatal, entries[k], ChartCounter, StepJD[r],
                     values[k]);
    }
  }
  ++ChartCounter;
}

void TGEPlot::Progression() {
  TAstroChartA& row = GEChartRows.emplace_back();
  const std::vector<bool> list = VisibleList(ckProgDayYear);
  std::vector<int32_t> entries;
  AddSelectedIndexes(entries, list, First, Last);
  const size_t firstEntry = Objects.size();
  for (const int32_t obj : entries) AddSeries(obj);

  auto chart = std::make_unique<TAstroChart>(CurrentChart);
  TAstroChart& c = *chart;
  c.ChartKind = ckProgDayYear;
  c.NatalJD = CurrentChart.JD;
  SetGEChartFlag(GE.DataType, c);
  c.ObjOn = c.ObjShown = OnBytes(list);
  const auto& planetOn = ChartTypeAttributes[1][ckProgDayYear].PlanetOn;
  const bool latSpeeds = NeedsLatitudeSpeed(GE);
  TLatitudeSpeeds latitudeSpeed(Result.Errors);
  row.reserve(Steps());
  for (int r = 0; r < Steps(); ++r) {
    // A day after birth for each year of life.
    c.TargetJD = StepJD[r];
    c.JD = ProgressedJD(ckProgDayYear, c.TargetJD, c.NatalJD);
    CalcChart(c);
    row.push_back(c);
    for (size_t k = 0; k < entries.size(); ++k) {
      const int obj = entries[k];
      TPix& p = Graph.Curves[firstEntry + k][r];
      SetObjectPoint(p, ckProgDayYear, obj, ChartCounter, StepJD[r],
                     CurveValue(GE, c.ObjLat[obj], c.ObjLon[obj],
                                latSpeeds ? latitudeSpeed(c, obj) : 0, c.ObjSpeed[obj]));
      if (planetOn[obj]) GEMaxAbsValue = std::max(GEMaxAbsValue, std::fabs(p.Value));
    }
  }
  Graph.Caption += ',';
  Graph.Caption += ChartKindShortNames.Name(ckProgDayYear, Lng);
  ++ChartCounter;
}

}  // namespace kes

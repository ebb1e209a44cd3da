#include "app/charts_manager/work_entries.h"

#include <cmath>
#include <string_view>

#include "app/charts_manager/record_rules.h"
#include "core/astro/chart/progressed_moment.h"
#include "core/astro/search/returns.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/model/base/date_range.h"
#include "core/model/chart/objects.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/zone_tables.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/text_edit.h"

namespace kes {
namespace {

constexpr uint16_t kEntryPalette = 1;
constexpr uint8_t kSingleStyle = 1;  // wheel style of entries added one by one
constexpr int kLastComputed = 17;    // objects 1..17 (Sun .. south node) are computed
constexpr int kLastShownPlanet = 10;
constexpr double kAfterReturnDays = 1.0 / 24;  // one hour
// The DST types of one and two hours of summer time.
constexpr int64_t kSummerTime = 1;
constexpr int64_t kDoubleSummerTime = 3;
constexpr std::string_view kNewRecordZoneAbbreviation = "LOC";

std::string TrimmedName(const TChartRecord& rec) {
  return std::string(Trim(rec.Name));
}

// The record's moment, place and zone in a chart of the given kind; objects and the rest as
// every entry of the form has them.
TAstroChart RecordChart(const TChartRecord& rec, uint8_t kind, uint8_t dstType) {
  TAstroChart c;
  c.ChartKind = kind;
  c.JD = rec.JD;
  c.NatalJD = rec.JD;
  c.ZoneHours = rec.TZ;
  c.DSTHours = DSTHours[dstType];
  c.GeoLat = rec.Lat;
  c.GeoLon = rec.Lon;
  c.PlaceName = std::string(Trim(rec.Place));
  c.OrbScale = 1.0;
  c.Palette = kEntryPalette;
  c.AspectFilter = afAll;
  c.ObjOn.assign(kObjectCount, 0);
  c.ObjShown.assign(kObjectCount, 0);
  for (int i = obSun; i <= kLastComputed; ++i) c.ObjOn[static_cast<size_t>(i)] = 1;
  for (int i = obSun; i <= kLastShownPlanet; ++i) c.ObjShown[static_cast<size_t>(i)] = 1;
  c.ObjShown[obNorthNode] = c.ObjShown[obSouthNode] = 1;
  return c;
}

std::string KindName(uint8_t kind, uint8_t language) {
  return std::string(ChartKindShortNames.Name(kind, language));
}

// The return found for the chart's natal moment from its target date, in the chart's JD
// and target date; error text.
std::string FindReturn(TAstroChart& c, int planet) {
  TAstroChartStatic probe = NewStaticChart();
  probe.NatalJD = c.NatalJD;
  probe.TargetJD = c.TargetJD;
  probe.JD = c.NatalJD;
  const std::string error = CalcPlanetReturn(planet, probe);
  if (!error.empty()) return error;
  c.JD = probe.JD;  // by value: packed field
  c.TargetJD = c.JD;
  return {};
}

std::string CannotAddReturn(uint8_t language) {
  return language == lngRussian ? "Карту возвращения добавить нельзя.\r\n"
                                : "Cannot add a planetary return chart.\r\n";
}

// The return chart of the request found from the Julian day from: moment, label and the
// rest as every entry of the form has them; error text.
std::string ReturnChart(const TChartRecord& rec, const TWorkChartRequest& req, double from,
                        TAstroChart& chart) {
  const uint8_t lang = req.Language;
  if (req.ReturnPlanet < obSun || req.ReturnPlanet > obPluto) {
    return CannotAddReturn(lang) + (lang == lngRussian ? "Планета " : "Return planet ") +
           std::to_string(req.ReturnPlanet) +
           (lang == lngRussian ? " не из ряда Солнце .. Плутон"
                               : " is not one of the Sun .. Pluto");
  }
  TAstroChart c = RecordChart(rec, ckReturn, req.DSTType);
  c.HouseSystem = req.HouseSystem;
  c.ChartStyle = kSingleStyle;
  c.MCMethod = mmTime;
  c.TargetJD = from;
  if (std::string error = FindReturn(c, req.ReturnPlanet); !error.empty()) {
    return CannotAddReturn(lang) + error;
  }
  c.ChartName = TrimmedName(rec) + ": " + std::string(ObjectNames.Name(req.ReturnPlanet, lang)) +
                " " + KindName(ckReturn, lang) + " " +
                FormatJD(req.ReturnPlanet == obMoon ? "yyyy-oo" : "yyyy", lang, false, c.JD);
  chart = std::move(c);
  return {};
}

}  // namespace

std::string CheckWorkChartRequest(const TChartRecord& rec, const TWorkChartRequest& req) {
  const uint8_t lang = req.Language;
  if (IsBlankName(rec.Name)) return std::string(kNoNameWarning);
  if (req.Kind == ckProgDayHour) {
    const double p = ProgressedJD(ckProgDayHour, req.TargetJD, rec.JD);
    if (!(p >= kProgramFirstJD && p <= kProgramLastJD)) {
      const std::string year =
          std::isfinite(p) && std::abs(p) < 1e9 ? std::to_string(YearOfJD(p)) : "?";
      const std::string limits = std::to_string(YearOfJD(kProgramFirstJD)) + " - " +
                                 std::to_string(YearOfJD(kProgramLastJD));
      if (lang == lngRussian) {
        return "Для этого типа прогрессии нужны эфемериды на " + year +
               " год;\r\nв текущей версии она не рассчитывается:\r\nпределы версии " + limits;
      }
      return "This progression type requires ephemeris for year " + year +
             "\r\nand cannot be calculated in current version that has\r\n" + limits + " limit";
    }
  }
  if (ProgressionKinds.Contains(req.Kind) && req.MCMethod != mmTime &&
      !ProgressedHouseSystems.Contains(req.HouseSystem)) {
    if (lang == lngRussian) {
      // The systems as the house-system lists name them.
      std::string systems;
      for (const int h : {0, 1, 6, 5, 3, 10}) {
        if (!systems.empty()) systems += h == 3 ? "\r\n" : h == 10 ? " и " : ", ";
        systems += HouseSystemNames.Name(h, lang);
      }
      return "Для этого сочетания типа карты (" + KindName(req.Kind, lang) +
             ")\r\nи метода прогрессии куспидов (" +
             std::string(MCMethodNames.Name(req.MCMethod, lang)) +
             ")\r\nможно выбрать только такие системы домов:\r\n\r\n" + systems;
    }
    return "For this combination of chart type (" + KindName(req.Kind, lang) +
           ")\r\nand cusps progressing method (" +
           std::string(MCMethodNames.Name(req.MCMethod, lang)) +
           ")\r\nyou may select only the following house systems:\r\n\r\n"
           "Placidus, Koch, Porphyrius, Regiomontanus\r\nCampanus and Equal (Asc)";
  }
  return {};
}

std::string BuildWorkChart(const TChartRecord& rec, const TWorkChartRequest& req,
                           TAstroChart& chart) {
  const uint8_t lang = req.Language;
  TAstroChart c = RecordChart(rec, req.Kind, req.DSTType);
  c.HouseSystem = req.HouseSystem;
  c.ChartStyle = kSingleStyle;
  c.MCMethod = ProgressionKinds.Contains(req.Kind) ? req.MCMethod : uint8_t{mmTime};
  std::string label = TrimmedName(rec) + ": " + KindName(req.Kind, lang);
  if (ProgressionKinds.Contains(req.Kind)) {
    label.append("-").append(MCMethodNames.Name(c.MCMethod, lang));
  }
  switch (req.Kind) {
    case ckNatal:
      break;
    case ckReturn:
      return ReturnChart(rec, req, req.TargetJD, chart);
    case ckDirSolarArc:
      c.TargetJD = req.TargetJD;
      break;
    case ckTransit:
      // A transit chart shows the sky at its date, as the tri-wheel's transit ring does; the
      // natal moment stays in NatalJD.
      c.TargetJD = req.TargetJD;
      c.JD = c.TargetJD;
      break;
    default:
      c.TargetJD = req.TargetJD;
      c.JD = ProgressedJD(req.Kind, c.TargetJD, c.NatalJD);
      break;
  }
  c.ChartName = label;
  chart = std::move(c);
  return {};
}

std::string BuildReturnCharts(const TChartRecord& rec, const TWorkChartRequest& req,
                              std::vector<TAstroChart>& charts) {
  charts.clear();
  if (req.ReturnPeriods < kMinReturnPeriods || req.ReturnPeriods > kMaxReturnPeriods) {
    return CannotAddReturn(req.Language) +
           "BuildReturnCharts(): " + std::to_string(req.ReturnPeriods) + " periods are outside " +
           std::to_string(kMinReturnPeriods) + ".." + std::to_string(kMaxReturnPeriods);
  }
  std::vector<TAstroChart> found(static_cast<size_t>(req.ReturnPeriods));
  double from = req.TargetJD;
  for (TAstroChart& chart : found) {
    if (std::string error = ReturnChart(rec, req, from, chart); !error.empty()) return error;
    // The search takes a return at its start: the next one is looked for from a moment
    // after this one (the slowest planet moves some 0.0002 degrees in it, far more than the
    // search's tolerance).
    from = chart.JD + kAfterReturnDays;
  }
  charts = std::move(found);
  return {};
}

TChartRecord RecordOfWorkEntry(const TAstroChartStatic& e) {
  TChartRecord r;
  r.Name = std::string(Trim(StaticText(e.ChartName)));
  r.Place = std::string(Trim(StaticText(e.PlaceName)));
  r.JD = e.JD;  // by value: packed fields
  r.TZ = e.ZoneHours;
  const double dst = e.DSTHours;
  r.DSTCode = dst >= 1.5 ? kDoubleSummerTime : dst >= 0.5 ? kSummerTime : 0;
  r.Lat = e.GeoLat;
  r.Lon = e.GeoLon;
  r.HSys = e.HouseSystem;
  r.Ayan = e.Ayanamsa.Mode;
  r.TZAbb = std::string(kNewRecordZoneAbbreviation);
  return r;
}

TTriWheelCharts BuildTriWheel(const TChartRecord& rec, uint8_t progKind, uint8_t mcMethod,
                              double targetJD, uint8_t dstType, uint8_t language) {
  TTriWheelCharts out;
  const std::string name = TrimmedName(rec);

  TAstroChart& transit = out.Rings[0];
  transit = RecordChart(rec, ckTransit, dstType);
  transit.JD = targetJD;
  transit.ChartName = name + ":Transit";

  TAstroChart& progression = out.Rings[1];
  progression = RecordChart(rec, progKind, dstType);
  progression.MCMethod = mcMethod;
  progression.TargetJD = targetJD;
  progression.JD = ProgressedJD(progKind, targetJD, rec.JD);
  progression.ChartName = name + ":" + KindName(progKind, language);

  TAstroChart& natal = out.Rings[2];
  natal = RecordChart(rec, ckNatal, dstType);
  natal.ChartName = name + ":Natal";

  out.GroupName = rec.Name + ":T+P+N";
  return out;
}

}  // namespace kes

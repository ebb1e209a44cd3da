#include "app/view_charts.h"

#include <QStringList>
#include <algorithm>

#include "app/main_tr.h"
#include "core/astro/chart/chart_placement.h"
#include "core/astro/chart/chart_steps.h"
#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/astro/ephemeris/library_positions.h"
#include "core/astro/time/calendar.h"
#include "core/astro/work_list/chart_list.h"
#include "core/astro/work_list/stored_chart.h"
#include "core/model/base/errors.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/chart_type_objects.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/stored/work_list_check.h"
#include "numeron.h"

namespace kes {

using main_tr::Tr;

namespace {

// The house system of a chart centred elsewhere than on the Earth.
constexpr uint8_t kNonGeocentricHouses = 13;
constexpr int kNorthNode = 16;  // objects 16..32: nodes, Fortune, Vertex, East Point, cusps
constexpr int kFirstMoon = 41;  // objects 41..65: the moons of Mars .. Pluto
constexpr int kLastMoon = 65;
constexpr int kPrenatalEclipseObject = 71;

// The moons a centre planet (5 Mars .. 9 Neptune) brings, as object ranges.
bool IsMoonOf(int centre, int object) {
  switch (centre) {
    case 5:
      return object >= 41 && object <= 42;
    case 6:
      return object >= 43 && object <= 48;
    case 7:
      return (object >= 50 && object <= 54) || object == 56;
    case 8:
      return object >= 58 && object <= 62;
    case 9:
      return object == 63;
    default:
      return false;
  }
}

}  // namespace

void ViewChartsOfEntry(size_t index, TAstroChartA& charts) {
  if (index >= WorkList.size()) {
    throw RangeError("ViewChartsOfEntry: work chart #" + std::to_string(index) +
                     " is not in the work list");
  }
  const TAstroChartStatic& entry = WorkList[index];
  if (entry.GroupFlag == 0) {
    TAstroChartA single(1);
    StaticToChart(entry, single[0]);
    charts = std::move(single);
    return;
  }
  const std::vector<size_t> rings = GroupMembers(WorkList, index);
  if (rings.empty() || rings.size() > 3) {
    throw RangeError("ViewChartsOfEntry: work chart #" + std::to_string(index) + " has " +
                     std::to_string(rings.size()) + " rings");
  }
  TAstroChartA built(rings.size());
  for (size_t r = 0; r < rings.size(); ++r) {
    StaticToChart(WorkList[rings[r]], built[r]);
    if (rings.size() == 2) built[r].ChartStyle = entry.ChartStyle;
  }
  charts = std::move(built);
}

std::vector<size_t> DrawnEntriesOf(size_t index) {
  if (index >= WorkList.size()) {
    throw RangeError("DrawnEntriesOf: work chart #" + std::to_string(index) +
                     " is not in the work list");
  }
  if (WorkList[index].GroupFlag == 0) return {index};
  return GroupMembers(WorkList, index);
}

std::vector<size_t> ChoiceEntriesOf(size_t index) {
  std::vector<size_t> entries{index};
  if (index < WorkList.size() && WorkList[index].GroupFlag != 0) {
    try {
      const std::vector<size_t> rings = GroupMembers(WorkList, index);
      entries.insert(entries.end(), rings.begin(), rings.end());
    } catch (const RangeError&) {
      // The group draws nothing: its own entry keeps the choice.
    }
  }
  return entries;
}

std::vector<int> TakeWheelVisibleList(TAstroChart& chart) {
  const TObjectArray<bool>& visible = ChartTypeAttributes[0][ckNatal].PlanetVis;
  if (chart.ObjShown.size() < kObjectCount) chart.ObjShown.resize(kObjectCount, 0);
  for (int i = 0; i < kObjectCount; ++i) {
    if (IsChartTypeObject(i)) chart.ObjShown[i] = visible[i] ? 1 : 0;
  }
  if (chart.Centre != 0) {
    chart.ObjShown[obSun] = chart.ObjShown[obMoon] = 0;
    for (int i = kNorthNode; i <= obCusp12; ++i) chart.ObjShown[i] = 0;
  }
  std::vector<int> left;
  const bool chironOutside = !ChironInRange(chart.JD, numFlagsFiles);
  for (int i = 0; i < kObjectCount; ++i) {
    if (!IsLibraryBody(i) || !IsObjShown(chart, i) || IsObjOn(chart, i)) continue;
    chart.ObjShown[i] = 0;
    if (i != obChiron || !chironOutside) left.push_back(i);
  }
  return left;
}

QString LeftOutBodiesText(const TAstroChartA& charts, const std::vector<std::vector<int>>& left) {
  QStringList lines;
  for (size_t c = 0; c < charts.size() && c < left.size(); ++c) {
    if (left[c].empty()) continue;
    QStringList names;
    bool asteroid = false;
    for (const int i : left[c]) {
      names << QString::fromUtf8(ObjectNames[i].data(),
                                 static_cast<qsizetype>(ObjectNames[i].size()));
      asteroid = asteroid || (i >= obChiron && i <= obVesta);
    }
    const std::string folder = LibraryEphemerisFolder();
    QString why;
    if (folder.empty()) {
      why = Tr("the Swiss Ephemeris has no ephemeris folder");
    } else if (asteroid && !AsteroidFilePresent(charts[c].JD)) {
      const TCalendarDate date = RevJul(charts[c].JD, IsJulianJD(charts[c].JD));
      why = Tr("the asteroid file \"%1\" is not in the ephemeris folder \"%2\"")
                .arg(QString::fromStdString(AsteroidFileOfYear(date.Year)),
                     QString::fromStdString(folder));
    } else {
      why = Tr("the Swiss Ephemeris could not compute them");
    }
    const QString line = Tr("Left out of the wheel, its grids and aspects: %1 (%2).")
                             .arg(names.join(QStringLiteral(", ")), why);
    if (!lines.contains(line)) lines << line;
  }
  return lines.join(QStringLiteral("\r\n"));
}

bool SwitchOnVisibleObjects(size_t index) {
  if (index >= WorkList.size()) return false;
  TAstroChartStatic& entry = WorkList[index];
  if (entry.GroupFlag != 0) return false;  // a group is never cast: its rings are
  const TObjectArray<bool>& visible = ChartTypeAttributes[0][ckNatal].PlanetVis;
  const double jd = entry.JD;
  bool changed = false;
  for (int i = 0; i < static_cast<int>(kStaticObjectCount) && i < kObjectCount; ++i) {
    if (!IsChartTypeObject(i) || !visible[i] || entry.ObjOn[i] != 0) continue;
    if (entry.Centre != 0 && (i == obSun || i == obMoon || (i >= kNorthNode && i <= obCusp12))) {
      continue;
    }
    if (i >= obChiron && i <= obVesta && !AsteroidFilePresent(jd)) continue;
    if (i == obChiron && !ChironInRange(jd, numFlagsFiles)) continue;
    entry.ObjOn[i] = 1;
    changed = true;
  }
  if (changed) entry.Calculated = 0;
  return changed;
}

uint8_t AspectSetOf(size_t index) {
  if (index >= WorkList.size()) return 0;
  const TAstroChartStatic& entry = WorkList[index];
  return entry.RingCount == 2 && entry.GroupFlag != 0 ? std::min<uint8_t>(BiAspInd, 2) : 0;
}

std::string AddPrenatalEclipses(TAstroChartA& charts) {
  std::string messages;
  for (TAstroChart& chart : charts) {
    chart.PrenatalEclipse = 1;
    if (chart.ObjOn.size() <= kPrenatalEclipseObject) chart.ObjOn.resize(kObjectCount, 0);
    if (chart.ObjShown.size() <= kPrenatalEclipseObject) chart.ObjShown.resize(kObjectCount, 0);
    chart.ObjOn[kPrenatalEclipseObject] = chart.ObjShown[kPrenatalEclipseObject] = 1;
    std::string message =
        ChartSteps.PrenatalEclipse ? ChartSteps.PrenatalEclipse(chart) : "no eclipse step\r\n";
    if (message.empty()) {
      message = PlaceObjects(chart, kPrenatalEclipseObject, kPrenatalEclipseObject);
    }
    // Without its eclipse the point is not drawn at 0 Aries.
    if (!message.empty()) {
      chart.ObjOn[kPrenatalEclipseObject] = chart.ObjShown[kPrenatalEclipseObject] = 0;
    }
    messages += message;
  }
  return messages;
}

size_t NatalChartIndex(const TAstroChartA& charts) {
  const auto natal = std::find_if(charts.begin(), charts.end(),
                                  [](const TAstroChart& c) { return c.ChartKind == ckNatal; });
  return natal == charts.end() ? 0 : static_cast<size_t>(natal - charts.begin());
}

void PrepareTableChart(TAstroChart& chart, double jd, double targetJD, int screenWidth) {
  chart.DisplayWidth = static_cast<int16_t>(std::clamp(screenWidth, 0, 32767));
  chart.JD = jd;
  chart.TargetJD = targetJD;
  chart.UpperLimb = Preferences.UpperLimb ? 1 : 0;
  chart.Refraction = Preferences.Apparent ? 1 : 0;
  chart.Temperature = Preferences.Temperature;
  chart.Elevation = Preferences.Elevation;

  // Copies of the natal lists: what is switched below concerns this chart only.
  const TChartTypeAttributes& natal = ChartTypeAttributes[0][ckNatal];
  chart.ObjOn.assign(natal.PlanetOn.begin(), natal.PlanetOn.end());
  chart.ObjShown.assign(natal.PlanetVis.begin(), natal.PlanetVis.end());

  chart.ChartStyle = static_cast<uint8_t>(std::min<uint16_t>(Preferences.ChartStyle, 255));
  chart.Centre = Preferences.DefaultObjCenter;
  // A geocentric chart keeps the house system its wheel is drawn with (DefaultHouseSys is
  // that of new charts): a table view lists the houses the user sees.
  if (chart.Centre != 0) {
    chart.HouseSystem = kNonGeocentricHouses;
    chart.ObjShown[obSun] = chart.ObjShown[obMoon] = 0;
    for (int i = kNorthNode; i <= obCusp12; ++i) chart.ObjShown[i] = 0;
  }
  chart.Ayanamsa.JD = chart.JD;
  chart.Harmonic = 1;
  chart.CalcFlags = cfElements;
  if (ShowSatel) {
    chart.CalcFlags |= cfSatellites;
    for (int i = kFirstMoon; i <= kLastMoon; ++i) {
      chart.ObjOn[i] = chart.ObjShown[i] = IsMoonOf(chart.Centre, i) ? 1 : 0;
    }
  }
  chart.PrenatalEclipse = ShowPrenatEcl ? 1 : 0;
  chart.ObjOn[kPrenatalEclipseObject] = chart.ObjShown[kPrenatalEclipseObject] =
      chart.PrenatalEclipse;
  // libswe's own limits for Chiron, and its file for the asteroids of the year.
  if (!ChironInRange(chart.JD, numFlagsFiles)) chart.ObjOn[obChiron] = chart.ObjShown[obChiron] = 0;
  if (!AsteroidFilePresent(chart.JD)) {
    for (int i = obChiron; i <= obVesta; ++i) chart.ObjOn[i] = 0;
  }
}

}  // namespace kes

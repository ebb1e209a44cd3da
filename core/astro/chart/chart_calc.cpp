#include "core/astro/chart/chart_calc.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "core/astro/chart/aspects.h"
#include "core/astro/chart/chart_angles.h"
#include "core/astro/chart/chart_equatorial.h"
#include "core/astro/chart/chart_harmonic.h"
#include "core/astro/chart/chart_placement.h"
#include "core/astro/chart/chart_points.h"
#include "core/astro/chart/chart_progression.h"
#include "core/astro/chart/chart_steps.h"
#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/astro/ephemeris/library_positions.h"
#include "core/astro/houses/houses.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/theory/moon_series.h"
#include "core/astro/theory/own_positions.h"
#include "core/astro/time/calendar.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "core/model/text/number_text.h"
#include "numeron.h"

namespace kes {
namespace {

void ClearPositions(TAstroChart& chart) {
  chart.ObjLon.fill(0);
  chart.ObjLat.fill(0);
  chart.ObjSpeed.fill(0);
  chart.ObjDegInSign.fill(0);
  chart.ObjHouse.fill(0);
  chart.ObjSign.fill(0);
}

bool AnyObjOn(const TAstroChart& chart) {
  for (const uint8_t on : chart.ObjOn) {
    if (on) return true;
  }
  return false;
}

std::string SetSiderealOffset(TAstroChart& chart) {
  chart.Ayanamsa.JD = chart.JD;
  const double value = GetAyanVal(&chart.Ayanamsa);
  chart.AyanOffset = std::isfinite(value) ? -value : 0;
  if (std::isfinite(value)) return {};
  return "CalcChart(): sidereal mode " + std::to_string(chart.Ayanamsa.Mode) +
         " gives no offset; tropical angles\r\n";
}

// Empty when the place can carry angles and houses, else why not.
std::string CheckPlace(const TAstroChart& chart) {
  if (!std::isfinite(chart.GeoLon)) {
    return "CalcChart(): the geographic longitude is not a number; no angles or houses\r\n";
  }
  if (!(std::fabs(chart.GeoLat) <= 90)) {
    return "CalcChart(): latitude " + FloatToStrDot(chart.GeoLat) +
           " is outside -90..90; no angles or houses\r\n";
  }
  return {};
}

// Sidereal time, angles, Vertex, East Point and houses; all 0 for a place that has none.
std::string CastAnglesAndHouses(TAstroChart& chart, bool placeOk) {
  if (!placeOk) {
    chart.ARMC = chart.Asc = chart.MC = 0;
    chart.Cusps.fill(0);
    return {};
  }
  const double R = chart.ARMC = ChartARMC(chart.JD, chart.T, chart.GeoLon);
  const double eps = chart.Obliquity, off = chart.AyanOffset;
  chart.MC = Norm360(MidheavenOf(R, eps) + off);
  chart.ObjLon[obVertex] = Norm360(VertexOf(R, eps, chart.GeoLat) + off);
  chart.Asc = Norm360(AscendantOf(R, eps, chart.GeoLat) + off);
  chart.ObjLon[obEastPoint] = Norm360(EastPointOf(R, eps) + off);
  return CalcHouses(chart);
}

// True when the planet and Moon files of the moment's 600 years are where libswe reads.
bool PlanetFilesPresent(double jd) {
  try {
    const TEphemerisFilePair files = EphemerisFilesOfYear(RevJul(jd, IsJulianJD(jd)).Year);
    return EphemerisFilesExist(files);
  } catch (const std::out_of_range&) {
    return false;  // a year beyond any file
  }
}

// The positions by the ephemeris mode; modeInUse receives the source the library used
// (the built-in theory for the own theory's charts).
std::string CalcPositions(TAstroChart& chart, uint8_t& modeInUse) {
  switch (EphemerisMode) {
    case emAuto:
    case emExternal:
      EphDir = LibraryEphemerisFolder();
      modeInUse = EphemerisModeInUse = PlanetFilesPresent(chart.JD) ? emExternal : emInternal;
      return CalcLibraryPositions(chart, modeInUse);
    case emInternal:
      modeInUse = EphemerisModeInUse = emInternal;
      return CalcLibraryPositions(chart, modeInUse);
    default:
      break;
  }
  modeInUse = emInternal;
  CalcOwnPositions(chart);
  if (IsObjOn(chart, obMoon) || IsObjOn(chart, obNorthNode) || IsObjOn(chart, obSouthNode) ||
      IsObjOn(chart, obFortune)) {
    CalcMoonAndNodes(chart);
  }
  for (double& speed : chart.ObjSpeed) speed *= kRadToDeg;
  return {};
}

// Degrees: the obliquity that turns this chart's bodies into right ascensions: libswe's
// true obliquity for the library's bodies, the mean one for the own theory's.
std::string EquatorialObliquity(const TAstroChart& chart, bool ownTheory, int32_t flags,
                                double& eps) {
  TObliquityOfDate ob;
  const std::string err = ObliquityOfDate(chart.JD, flags, ob);
  if (!err.empty()) {
    eps = chart.Obliquity * kRadToDeg;
    return "CalcChart(): " + err + "; the mean obliquity of the chart used\r\n";
  }
  eps = ownTheory ? ob.Mean : ob.True;
  return {};
}

// The chart's Sun as an ecliptic longitude in its zodiac, whatever its coordinates.
double EclipticSun(const TAstroChart& chart, double eps) {
  if (chart.Equatorial != 1) return chart.ObjLon[obSun];
  return Norm360(EquatorToEclipticLon(chart.ObjLon[obSun], chart.ObjLat[obSun], eps) +
                 chart.AyanOffset);
}

std::string ProgressionsAndDirections(TAstroChart& chart, bool placeOk, double eps, int32_t flags) {
  const bool progression = ProgressionKinds.Contains(chart.ChartKind);
  const bool direction = DirectionKinds.Contains(chart.ChartKind);
  std::string messages;
  if ((progression || direction) && chart.MCMethod > 0) {
    if (!std::isfinite(chart.NatalJD)) {
      messages += "CalcChart(): the natal moment is not a number; no natal chart\r\n";
    } else {
      // The record is large; its copy lives on the heap.
      auto natal = std::make_unique<TAstroChart>(chart);
      natal->JD = chart.NatalJD;
      natal->ChartKind = ckNatal;
      natal->Equatorial = 0;
      // Only its Midheaven, Sun and obliquity are read: none of the optional steps, whose
      // messages the chart's own steps give.
      natal->CalcFlags = 0;
      natal->PrenatalEclipse = 0;
      messages += CalcChart(*natal);
      if (progression && placeOk) {
        TObliquityOfDate ob;
        const std::string err = ObliquityOfDate(chart.NatalJD, flags, ob);
        const double epsN = err.empty() ? ob.Mean : natal->Obliquity * kRadToDeg;
        if (!err.empty()) messages += "CalcChart(): " + err + "\r\n";
        const double solarArc = ArcMod(natal->ObjLon[obSun], EclipticSun(chart, eps), 360);
        messages += ProgressedHouses(chart, *natal, solarArc, epsN);
        // Turned with the obliquity they were computed with, as the chart's own houses.
        if (chart.Equatorial == 1) HousesToEquator(chart, epsN);
      }
    }
  }
  if (direction) messages += DirectChart(chart, flags);
  return messages;
}

void CastChart(TAstroChart& chart, std::string& messages) {
  chart.T = ChartCenturies(chart.JD);
  chart.Obliquity = ChartObliquity(chart.T);
  messages += SetSiderealOffset(chart);

  const std::string placeMessage = CheckPlace(chart);
  const bool placeOk = placeMessage.empty();
  messages += placeMessage;
  messages += CastAnglesAndHouses(chart, placeOk);

  uint8_t modeInUse = emInternal;
  messages += CalcPositions(chart, modeInUse);
  const bool ownTheory = EphemerisMode == emNone || EphemerisMode > emExternal;

  double eps = 0;
  if (chart.Equatorial == 1) {
    messages += EquatorialObliquity(chart, ownTheory, LibraryFlags(chart, modeInUse), eps);
    if (ownTheory) OwnBodiesToEquator(chart, eps);
    if (placeOk) {
      // The angles and cusps came from the chart's own obliquity: turned with it, the
      // Midheaven's right ascension is the chart's sidereal time.
      const double own = chart.Obliquity * kRadToDeg;
      HousesToEquator(chart, own);
      AnglePointsToEquator(chart, own);
    }
  }

  chart.ObjLon[obFortune] =
      FortuneOf(chart.Asc, chart.ObjLon[obSun], chart.ObjLon[obMoon], chart.NightFortune != 0);
  SetAnglePoints(chart);
  messages += UpagrahaStep(chart);
  if (!DivisionStep(chart)) HarmonicChart(chart, chart.Harmonic);
  messages += ProgressionsAndDirections(chart, placeOk, eps, LibraryFlags(chart, modeInUse));
}

}  // namespace

std::string CalcChart(TAstroChart& chart) {
  const double jd = chart.JD;
  ClearPositions(chart);
  if (chart.ObjOn.size() > static_cast<size_t>(kObjectCount)) {
    return "CalcChart(): ObjOn has " + std::to_string(chart.ObjOn.size()) +
           " entries, more than 100\r\n";
  }
  if (!AnyObjOn(chart)) return "CalcChart(): All planets are turned-off\r\n";
  if (!std::isfinite(jd)) return "CalcChart(): the moment is not a number\r\n";

  std::string messages;
  try {
    CastChart(chart, messages);
  } catch (const std::exception& e) {
    messages += std::string("CalcChart(): ") + e.what() + "\r\n";
  }
  messages += PlaceChartPoints(chart);
  try {
    messages += CountingSteps(chart);
    messages += SatelliteAndEclipseSteps(chart);
  } catch (const std::exception& e) {
    messages += std::string("CalcChart(): ") + e.what() + "\r\n";
  }
  chart.JD = jd;
  return messages;
}

}  // namespace kes

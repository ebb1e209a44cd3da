// The full chart: the Swiss Ephemeris for the bodies, the library's own house routine for the
// cusps and angles.
#include <array>
#include <cmath>
#include <string>

#include <swephexp.h>

#include "house_frame.h"
#include "name_tables.h"
#include "numeron.h"
#include "short_string.h"
#include "sidereal.h"
#include "small_math.h"
#include "work_chart.h"

namespace numeron {
namespace {

constexpr int kNone = -1;
constexpr int kFortune = 18, kVertex = 19, kEastPoint = 20, kFirstCusp = 21;

// Object of each Swiss Ephemeris body 0..47. Bodies 21..39 have no object of their own and are
// never computed.
constexpr std::array<int, 48> BodyMapFull = [] {
  std::array<int, 48> map{};
  for (int k = 0; k <= 9; ++k) map[k] = k + 1;  // Sun .. Pluto
  map[SE_MEAN_NODE] = 88;
  map[SE_TRUE_NODE] = 16;
  map[SE_MEAN_APOG] = 89;
  map[SE_OSCU_APOG] = 90;
  map[SE_EARTH] = 0;
  map[SE_CHIRON] = 11;
  map[SE_PHOLUS] = 91;
  for (int k = SE_CERES; k <= SE_VESTA; ++k) map[k] = 12 + k - SE_CERES;
  for (int k = 21; k <= 39; ++k) map[k] = kNone;
  for (int k = SE_CUPIDO; k <= SE_POSEIDON; ++k) map[k] = 33 + k - SE_CUPIDO;
  return map;
}();

// Why a request cannot be cast, or empty.
std::string Refusal(const FullRequest& req) {
  const double jd = req.Info.JD, lat = req.Info.GeoLat, lon = req.Info.GeoLon;
  const int32_t mode = req.Info.Ayanamsa.Mode;
  if (!IsUsableJulianDay(jd)) return "the Julian day is not a number within +-1e9";
  if (!(std::fabs(lat) <= 90)) return "the latitude is not a number within -90..90";
  if (!std::isfinite(lon)) return "the longitude is not a number";
  if (!IsValidAyanamsaMode(mode)) return "sidereal mode " + std::to_string(mode) + " is above 22";
  return {};
}

void SetMessage(BodyResult* messages, int obj, int32_t value, std::string_view text) {
  messages[obj].Value = value;
  WriteShortString(&messages[obj].Text, text);
}

// The position of body k as the chart asks for it (degrees, degrees per day).
void CalcBody(TWorkChart& chart, BodyResult* messages, int obj, int32_t body, int32_t flags,
              const ChartInfo& ci) {
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  const double jd = ci.JD;
  const int32_t ret = swe_calc_ut(jd, body, flags, x, serr);
  double lon = x[0], lat = x[1];
  if (ci.CoordMode == numCoordHorizon) {
    // Azimuth from the south through the west; element 1 is the true altitude (with a
    // pressure of 0 the Swiss Ephemeris puts refraction into element 2).
    double geo[3] = {ci.GeoLon, ci.GeoLat, 0};
    double in[3] = {lon, lat, 0};
    double horizon[3] = {};
    swe_azalt(jd, SE_ECL2HOR, geo, 0, 0, in, horizon);
    lon = Reduce360(360 - horizon[0] - 90);
    lat = horizon[1];
  }
  chart.Set(obj, lon, lat, x[3]);
  SetMessage(messages, obj, ret, serr);
}

// Degrees: the mean obliquity of the date.
double MeanObliquity(double jd) {
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  swe_calc(jd, SE_ECL_NUT, 0, x, serr);
  return x[1];
}

// Degrees: the ecliptic longitude of body (the chart's flags without the equatorial one), for
// the Part of Fortune of a chart in other coordinates.
double EclipticLongitude(double jd, int32_t body, int32_t flags) {
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  swe_calc_ut(jd, body, flags & ~SEFLG_EQUATORIAL, x, serr);
  return x[0];
}

// A point of the ecliptic (tropical longitude, degrees) in the chart's other coordinates: right
// ascension and declination by the mean obliquity, as the cusps; azimuth and altitude, as the
// bodies.
void TurnEclipticPoint(TWorkChart& chart, int obj, double tropical, int32_t coordMode,
                       const ChartInfo& ci) {
  if (coordMode == numCoordEquatorial) {
    double ecliptic[3] = {tropical, 0, 1}, equatorial[3] = {};
    swe_cotrans(ecliptic, equatorial, -MeanObliquity(ci.JD));
    chart.Set(obj, equatorial[0], equatorial[1], 0);
  } else {
    double geo[3] = {ci.GeoLon, ci.GeoLat, 0};
    double in[3] = {tropical, 0, 0};
    double horizon[3] = {};
    swe_azalt(ci.JD, SE_ECL2HOR, geo, 0, 0, in, horizon);
    chart.Set(obj, Reduce360(360 - horizon[0] - 90), horizon[1], 0);
  }
}

// What the house routine said, for the records of the cusp objects.
std::string HousesMessage(uint8_t status, int32_t system, double lat) {
  std::string text;
  if ((status & numHousesUnknownSystem) != 0) {
    text += "CastChart(): house system " + std::to_string(system) + " is outside 0..14; " +
            "Placidus used. ";
    system = numHousePlacidus;
  }
  if ((status & numHousesPolarFallback) != 0) {
    char latitude[32];
    std::snprintf(latitude, sizeof latitude, "%.4f", lat);
    text += "CastChart(): " + std::string(*NameAt(HouseSystemNames, system)) +
            " has no cusps beyond the polar circle, at latitude " + latitude + "; Equal (Asc) used";
  }
  return text;
}

}  // namespace
}  // namespace numeron

ChartData* CastChart(ChartData* out, FullRequest req) {
  using namespace numeron;
  if (out == nullptr) return nullptr;
  if (req.Ignore == nullptr || req.Messages == nullptr) {
    WriteRefusedChart(out);
    return out;
  }
  BodyResult* const messages = req.Messages;
  std::string refusal = Refusal(req);
  ChartInfo ci = req.Info;
  const FastSettings s = req.Settings;
  const double jd = ci.JD;

  // Flags: the sidereal offset is the library's own; the coordinates and the centre as the
  // request asks.
  int32_t flags = ci.EphFlags & ~SEFLG_SIDEREAL;
  const int32_t coordMode = ci.CoordMode;
  if (coordMode == numCoordEquatorial) flags |= SEFLG_EQUATORIAL;
  if (coordMode == numCoordHorizon) flags &= ~SEFLG_EQUATORIAL;
  if (s.Centre != 0) flags |= SEFLG_HELCTR;

  HouseFrame frame{};
  double vertex = 0;
  TWorkChart chart;
  if (refusal.empty()) {
    int32_t year, month, day;
    uint8_t hour, minute, second;
    sweJulToDMYT(jd, 1, &year, &month, &day, &hour, &minute, &second);
    ci.Year = year;
    ci.Month = month;
    ci.Day = day;
    ci.Time = hour + minute / 60.0 + second / 3600.0;
    frame = GetHouses(ci, &vertex, chart.Cusps.data());
    if (frame.Status == numHousesBadInput) refusal = "the sidereal offset is not a number";
  }
  if (!refusal.empty()) {
    for (int i = 0; i < numObjectCount; ++i) SetMessage(messages, i, -1, "CastChart(): " + refusal);
    WriteRefusedChart(out);
    return out;
  }

  // The Sun and the Moon are always computed.
  req.Ignore[1] = req.Ignore[2] = 0;
  std::array<bool, numObjectCount> fromSwiss{};
  for (int k = 0; k < static_cast<int>(BodyMapFull.size()); ++k) {
    const int obj = BodyMapFull[k];
    if (obj == kNone) continue;
    if (req.Ignore[obj] != 0) {
      SetMessage(messages, obj, 0, "ign");
      continue;
    }
    const int32_t body = k == SE_TRUE_NODE && s.TrueNode == 0 ? SE_MEAN_NODE : k;
    CalcBody(chart, messages, obj, body, flags, ci);
    fromSwiss[obj] = true;
  }
  // The south node opposite the north node, when that was computed.
  if (fromSwiss[16] && req.Ignore[17] == 0) {
    chart.Set(17, Reduce360(chart.Lon[16] + 180), 0, chart.Speed[16]);
    fromSwiss[17] = true;
  }

  const double ayanOffset = frame.AyanOffset;
  for (int i = 1; i <= 12; ++i) {
    double cusp = chart.Cusps[i], lat = 0;
    if (coordMode == numCoordEquatorial) {
      // The tropical cusp turned into right ascension and declination.
      double ecliptic[3] = {Reduce360(cusp - ayanOffset), 0, 1}, equatorial[3] = {};
      swe_cotrans(ecliptic, equatorial, -MeanObliquity(jd));
      cusp = equatorial[0];
      lat = equatorial[1];
    } else if (coordMode == numCoordHorizon) {
      cusp = 30.0 * (i - 1);
    }
    chart.Cusps[i] = cusp;
    chart.Set(kFirstCusp + i - 1, cusp, lat, 0);
  }
  if (coordMode != numCoordEquatorial && coordMode != numCoordHorizon) {
    chart.Lon[kFirstCusp] = frame.Asc;
    chart.Lon[kFirstCusp + 6] = Reduce360(frame.Asc + 180);
    chart.Lon[kFirstCusp + 9] = frame.MC;
    chart.Lon[kFirstCusp + 3] = Reduce360(frame.MC + 180);
  }
  chart.Set(kVertex, vertex, 0, 0);  // carries the offset already

  // The sidereal offset for the ecliptic positions of the Swiss Ephemeris (right ascensions
  // and azimuths have none).
  const int32_t mode = ci.Ayanamsa.Mode;
  if (mode >= 0 && coordMode != numCoordEquatorial && coordMode != numCoordHorizon) {
    for (int i = 0; i < numObjectCount; ++i) {
      if (fromSwiss[i]) chart.Lon[i] = Reduce360(chart.Lon[i] + ayanOffset);
    }
  }

  // Fortune from the ecliptic elongation of the Moon, which right ascensions and azimuths are
  // not.
  const bool otherCoordinates = coordMode == numCoordEquatorial || coordMode == numCoordHorizon;
  double d = otherCoordinates
                 ? EclipticLongitude(jd, SE_MOON, flags) - EclipticLongitude(jd, SE_SUN, flags)
                 : chart.Lon[2] - chart.Lon[1];
  if (s.Fortune < 0) d = -d;
  chart.Set(kFortune, Reduce360(d + frame.Asc), 0, 0);
  const double ramc = frame.RAMC, obliquity = frame.Obliquity;
  chart.Set(kEastPoint,
            Reduce360(Angle(-std::sin(ramc) * std::cos(obliquity), std::cos(ramc)) * kRadToDeg +
                      ayanOffset),
            0, 0);
  // In other coordinates these three points are turned from their tropical longitudes like
  // every body and cusp (as the fast chart does), so that a sidereal chart gives the same
  // positions as a tropical one and their houses are counted among cusps of the same kind.
  if (otherCoordinates) {
    for (const int obj : {kFortune, kVertex, kEastPoint}) {
      TurnEclipticPoint(chart, obj, Reduce360(chart.Lon[obj] - ayanOffset), coordMode, ci);
    }
  }

  ApplyHarmonic(chart, ci.Harmonic, frame.Asc);
  FillHouseBytes(chart);
  if (frame.Status != 0) {
    const std::string text = HousesMessage(frame.Status, ci.HouseSystem, ci.GeoLat);
    for (int i = 0; i < 12; ++i) SetMessage(messages, kFirstCusp + i, frame.Status, text);
  }
  WriteChartData(out, chart);
  return out;
}

// The fast chart: a whole chart from the library's own theory, without the Swiss Ephemeris's
// positions.
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "fast_stars.h"
#include "fast_state.h"
#include "fast_tables.h"
#include "fast_theory.h"
#include "house_frame.h"
#include "house_systems.h"
#include "numeron.h"
#include "sidereal.h"
#include "small_math.h"
#include "star_row.h"
#include "work_chart.h"

namespace numeron {
namespace {

constexpr double kTwoPiPerDay = 2 * std::numbers::pi;  // the speed given to points of the chart
constexpr double kMoonMeanSpeed = 0.2181661565;        // radians per day
constexpr double kNodeMeanSpeed = -0.000925;           // radians per day
constexpr double kStarSpeed = 6.616316861137879e-07;   // radians per day, the precession
constexpr double kDefaultProgressionDivisor = 365.25;
// The obliquity by which the stars' and the equatorial positions are turned (radians).
constexpr double kFixedObliquity = 0.4092062118580066;
// Degrees: the stars' longitudes of 2000 less this shift are sidereal.
constexpr double kStarShift = 24.736467;

constexpr int kFirstStar = 41;

bool Skipped(const std::array<uint8_t, numObjectCount>& ignore, int obj) {
  return ignore[obj] != 0;
}

double Divisor(const FastSettings& s) {
  const double d = s.ProgressionDivisor;
  return d == 0 || !std::isfinite(d) ? kDefaultProgressionDivisor : d;
}

// Whether the request can be cast; the offset of its sidereal record is read only then.
bool Usable(const FastRequest& req) {
  const double jd = req.Info.JD, lat = req.Info.GeoLat, lon = req.Info.GeoLon;
  const int32_t centre = req.Settings.Centre;
  const bool progression = req.Settings.Progression != 0;
  return req.Ignore != nullptr && IsUsableJulianDay(jd) && std::fabs(lat) <= 90 &&
         std::isfinite(lon) && IsValidAyanamsaMode(req.Info.Ayanamsa.Mode) && centre >= 0 &&
         centre < numObjectCount && (!progression || IsUsableJulianDay(req.Settings.ProgressionJD));
}

// Degrees: the built-in sidereal shift at T (a negative angle near -24.7 in 2000).
double BuiltInShift(double T) {
  const double node = Reduce360((933060 - 6962911 * T + 7.5 * T * T) / 3600);
  const double sun = (259205536 * T + 2013816) / 3600;
  return (17.23 * std::sin(node * kDegToRad) + 1.27 * std::sin(sun * kDegToRad) -
          T * (1.11 * T + 5025.64) - 84038.27) /
         3600;
}

// Decanate position of a longitude: each sign's three decans spread over the signs of its
// element.
double Decanate(double x) {
  if (!(x >= 0 && x < 360)) return x;
  const double sign = std::trunc(x / 30);
  const double b = x - 30 * sign;
  const double q = std::floor(b / 10);
  const int32_t newSign = Wrap12(static_cast<int64_t>(4 * q + sign + 1));
  return 30.0 * (newSign - 1) + 3 * (b - 10 * q);
}

void AddMoonAndNode(TWorkChart& chart, double T, double off, const FastSettings& s) {
  const bool trueNode = s.TrueNode != 0;
  const TMoonSeries m = MoonSeries(T, trueNode);
  double moonSpeed = kMoonMeanSpeed, nodeSpeed = kNodeMeanSpeed;
  if (s.MoonSpeedsFromSeries != 0) {
    const TMoonRates rates = MoonSeriesRates(T, trueNode);
    moonSpeed = rates.Moon;
    nodeSpeed = rates.Node;
  }
  chart.Set(2, Reduce360(m.Lon + off), m.Lat, moonSpeed);
  const double node = Reduce360(m.Node + off);
  chart.Set(16, node, 0, nodeSpeed);
  chart.Set(17, Reduce360(node + 180), 0, nodeSpeed);
}

void AddStars(TWorkChart& chart, double starShift) {
  for (int r = 0; r < numStarCount; ++r) {
    double lon = StarRA(StarTable[r]) * kDegToRad, lat = StarDec(StarTable[r]) * kDegToRad;
    numCoorXform(&lon, &lat, -kFixedObliquity);  // equatorial to ecliptic
    chart.Set(kFirstStar + r, Reduce360(lon * kRadToDeg + starShift), lat * kRadToDeg, kStarSpeed);
  }
}

// Every position the chart filled, as right ascension and declination (CoordMode 1) or as
// azimuth and altitude (CoordMode 2), from its tropical longitude; the cusps follow their
// objects.
void ToOtherCoordinates(TWorkChart& chart, int32_t mode, double off, const ChartInfo& ci) {
  const double jd = ci.JD, geoLat = ci.GeoLat, geoLon = ci.GeoLon;
  for (int i = 0; i < numObjectCount; ++i) {
    if (!chart.Filled[i]) continue;
    const double tropical = Reduce360(chart.Lon[i] - off);
    if (mode == numCoordEquatorial) {
      double lon = tropical * kDegToRad, lat = chart.Lat[i] * kDegToRad;
      numCoorXform(&lon, &lat, kFixedObliquity);
      chart.Lon[i] = lon * kRadToDeg;
      chart.Lat[i] = lat * kRadToDeg;
    } else {
      double lon = tropical, lat = chart.Lat[i];
      EclToHor(jd, &lat, &lon, geoLat, geoLon);
      chart.Lon[i] = Reduce360(lon);
      chart.Lat[i] = lat;
    }
  }
  for (int i = 1; i <= 12; ++i) chart.Cusps[i] = chart.Lon[kFirstCusp + i - 1];
}

void ShiftCusps(TWorkChart& chart, double shift) {
  for (int i = 1; i <= 12; ++i) chart.Cusps[i] = Reduce360(chart.Cusps[i] + shift);
}

}  // namespace
}  // namespace numeron

ChartData* CastChartFast(ChartData* out, FastRequest req) {
  using namespace numeron;
  if (out == nullptr) return nullptr;
  if (!Usable(req)) {
    WriteRefusedChart(out);
    return out;
  }
  const ChartInfo ci = req.Info;
  const FastSettings s = req.Settings;
  const double ayanOffset = RequestAyanOffset(ci);
  if (!std::isfinite(ayanOffset)) {  // a sidereal record whose own Julian day is not a number
    WriteRefusedChart(out);
    return out;
  }

  TFastState state = FastState();
  state.Settings = s;
  state.Settings.AyanOffset = ayanOffset;
  state.StartSign = s.StartSign;
  int32_t houseSystem = ci.HouseSystem;
  const int32_t coordMode = ci.CoordMode;
  if (coordMode == numCoordHorizon) {
    houseSystem = numHouseOnSignCusp;
    state.StartSign = 1;
  }
  std::array<uint8_t, numObjectCount> ignore{};
  std::memcpy(ignore.data(), req.Ignore, ignore.size());

  // Time and frame. T counts from the Julian day (the calendar date would be read in the Julian
  // calendar before 15 October 1582); progressed, the day of life moves by its share of the
  // days since birth.
  const double jd = ci.JD;
  int32_t year, month, day;
  uint8_t hour, minute, second;
  sweJulToDMYT(jd, 1, &year, &month, &day, &hour, &minute, &second);
  const double time = hour + minute / 60.0 + second / 3600.0;
  const double divisor = Divisor(s);
  const double progressedJD = s.ProgressionJD;
  const bool progressTime = s.Progression != 0 && s.ShiftPositions == 0;
  const double T = Centuries1900(progressTime ? jd + (progressedJD - jd) / divisor : jd);
  const double obliquity = FrameObliquity(T);
  const double builtIn = BuiltInShift(T);
  const double off = ayanOffset + (s.BuiltInSidereal != 0 ? builtIn : 0);

  // Geodetic houses: the sidereal time is the geographic longitude (east positive), so that
  // the Midheaven of 0 degrees of longitude is 0 Aries.
  const double geoLon = ci.GeoLon;
  const double ramc = s.Geodetic != 0 ? Reduce360(geoLon) * kDegToRad : FrameRAMC(T, time, geoLon);
  const TChartFrame frame = MakeFrame(ramc, obliquity, ci.GeoLat, off);

  TWorkChart chart;
  THouseInput houses;
  houses.ARMC = frame.RAMC;
  houses.Obliquity = frame.Obliquity;
  houses.GeoLat = frame.GeoLat * kRadToDeg;
  houses.AyanOffset = off;
  houses.MC = frame.MC;
  houses.Asc = frame.Asc;
  houses.AscTurned = frame.AscTurned;
  houses.StartSign = state.StartSign;
  // Placidus and Koch beyond the polar circle give Equal cusps from the Ascendant.
  CalcHouseCusps(houseSystem, houses, chart.Cusps);

  TPlanetRequest planets;
  planets.T = T;
  planets.Offset = off;
  planets.Centre = s.Centre;
  planets.RelativeSpeeds = s.RelativeSpeeds != 0;
  planets.Uranian = s.Uranian != 0;
  planets.Ignore = &ignore;
  CalcFastPlanets(planets, chart);
  if (!Skipped(ignore, 2) || !Skipped(ignore, 16) || !Skipped(ignore, 17) ||
      !Skipped(ignore, kFortune)) {
    AddMoonAndNode(chart, T, off, s);
  }

  if (!Skipped(ignore, kFortune)) {
    double j = chart.Lon[2] - chart.Lon[1];
    if (s.Fortune < 0) j = -j;
    chart.Set(kFortune, Reduce360(j + frame.Asc), 0, kTwoPiPerDay);
  }
  chart.Set(kVertex, frame.Vertex, 0, kTwoPiPerDay);
  chart.Set(kEastPoint, frame.EastPoint, 0, kTwoPiPerDay);
  for (int i = 1; i <= 12; ++i) chart.Set(kFirstCusp + i - 1, chart.Cusps[i], 0, kTwoPiPerDay);
  if (s.KeepCuspObjects == 0) {
    chart.Lon[kFirstCusp] = frame.Asc;
    chart.Lon[kFirstCusp + 9] = frame.MC;
    chart.Lon[kFirstCusp + 6] = Reduce360(frame.Asc + 180);
    chart.Lon[kFirstCusp + 3] = Reduce360(frame.MC + 180);
  }

  if (s.Stars != 0) {
    // Precessed to the date, or with the built-in sidereal shift fixed in that zodiac; and
    // with the request's sidereal offset like every other position.
    const double shift = (s.BuiltInSidereal != 0 ? 0 : -builtIn) - kStarShift + ayanOffset;
    AddStars(chart, shift);
    std::array<double, numStarCount> lat{}, lon{};
    for (int r = 0; r < numStarCount; ++r) {
      lat[r] = chart.Lat[kFirstStar + r];
      lon[r] = chart.Lon[kFirstStar + r];
    }
    state.StarOrder = StarDisplayOrder(s.Stars, lat, lon);
  }

  if (coordMode == numCoordEquatorial || coordMode == numCoordHorizon) {
    ToOtherCoordinates(chart, coordMode, off, ci);
  }
  if (s.Progression != 0 && s.ShiftPositions != 0) {
    const double shift = (progressedJD - jd) / divisor;
    for (int i = 0; i < numObjectCount; ++i) {
      if (chart.Filled[i]) chart.Lon[i] = Reduce360(chart.Lon[i] + shift);
    }
    ShiftCusps(chart, shift);
  }
  ApplyHarmonic(chart, ci.Harmonic, frame.Asc);

  // House rotation: cusp 1 onto object k, or cusp 10 onto object -k.
  const int32_t k = s.HouseRotation;
  if (k >= 1 && k < numObjectCount) ShiftCusps(chart, chart.Lon[k] - frame.Asc);
  if (k <= -1 && k > -numObjectCount) ShiftCusps(chart, chart.Lon[-k] - frame.MC);

  FillHouseBytes(chart);
  if (s.Decanates != 0) {
    for (double& lon : chart.Lon) lon = Decanate(lon);
    FillHouseBytes(chart);
  }
  WriteChartData(out, chart);
  StoreFastState(state);
  return out;
}

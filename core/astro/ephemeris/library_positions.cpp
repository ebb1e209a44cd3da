#include "core/astro/ephemeris/library_positions.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/astro/libswe/swiss_ephemeris.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/time/date_text.h"
#include "core/model/names/object_tables.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/text/language.h"
#include "core/model/text/text_edit.h"
#include "numeron.h"

namespace kes {
namespace {

// libswe's message on one line: its line breaks and runs of blanks become one blank.
std::string OneLine(const std::string& serr) {
  std::string text;
  for (const char c : serr) {
    const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
    if (!blank) {
      text += c;
    } else if (!text.empty() && text.back() != ' ') {
      text += ' ';
    }
  }
  return std::string(Trim(text));
}

// One request to libswe. Its return code tells a failure (negative) from a usable result; a
// fallback to the built-in theory shows as the Moshier bit in place of the files bit. Other
// changes of the flags (heliocentric requests come back without aberration) are no news.
// The result's Text is kept only for a failure or a fallback, on one line.
swe::TPosition CalcBody(double jd, int32_t body, int32_t flags) {
  swe::TPosition r = swe::CalcUT(jd, body, flags);
  const bool fellBack = r.Ok() && (flags & swe::kFlagFiles) && (r.Ret & swe::kFlagMoshier);
  if (r.Ok() && !fellBack) {
    r.Text.clear();
    return r;
  }
  r.Text = OneLine(r.Text);
  if (r.Text.empty()) {
    r.Text = r.Ok() ? "the Swiss Ephemeris used its built-in theory" : "the Swiss Ephemeris failed";
  }
  return r;
}

void SwitchOff(TAstroChart& chart, int obj) {
  if (static_cast<size_t>(obj) < chart.ObjOn.size()) chart.ObjOn[obj] = 0;
}

class TLibraryPath {
 public:
  TLibraryPath(TAstroChart& chart, int32_t flags) : chart_(chart), flags_(flags) {}

  // The sidereal offset, once for the chart; false when its mode is unknown to the library.
  bool PrepareOffset() {
    sidereal_ = chart_.Ayanamsa.Mode != 0 && (flags_ & swe::kFlagEquatorial) == 0;
    if (!sidereal_) return true;
    chart_.Ayanamsa.JD = chart_.JD;
    offset_ = GetAyanVal(&chart_.Ayanamsa);
    if (std::isfinite(offset_)) return true;
    messages_ += "CalcLibraryPositions(): sidereal mode " + std::to_string(chart_.Ayanamsa.Mode) +
                 " is outside 0..22\r\n";
    return false;
  }

  // Longitude, latitude and speed of a body. A body the library cannot give is switched off,
  // its position left as it was: no wheel, grid or aspect takes a position not computed.
  void Body(int obj) {
    const swe::TPosition r = Request(SweBodyOf(obj, chart_.TrueNode != 0), obj);
    if (r.Ret < 0) {
      SwitchOff(chart_, obj);
      return;
    }
    chart_.ObjLon[obj] = Longitude(r.X[0]);
    chart_.ObjLat[obj] = r.X[1];
    chart_.ObjSpeed[obj] = r.X[3];
  }

  // The longitude and latitude of a point (node, apogee), without its speed; false when the
  // library failed. The latitude is the library's: 0 for a node on the ecliptic, the mean
  // apogee's off it (the Moon's orbit is inclined about 5 degrees), the declination in
  // equatorial coordinates.
  bool PointPosition(int32_t body, int obj, double& lon, double& lat) {
    const swe::TPosition r = Request(body, obj);
    if (r.Ret < 0) return false;
    lon = Longitude(r.X[0]);
    lat = r.X[1];
    return true;
  }

  // The offset's problem, then one line per report of the library with every body it was
  // given for: "<report> <date> : Chiron, Ceres, Pallas".
  std::string Messages() const {
    std::string text = messages_;
    for (const auto& [report, names] : reports_) {
      text += report + " " + FormatJD("oo-dd-yyyy hh:mm", Lng, false, chart_.JD) + " : " + names +
              "\r\n";
    }
    return text;
  }

 private:
  swe::TPosition Request(int32_t body, int obj) {
    swe::TPosition r = CalcBody(chart_.JD, body, flags_);
    if (!r.Text.empty()) Report(r.Text, obj);
    return r;
  }

  // Sidereal as numeron's body request makes it.
  double Longitude(double lon) const { return sidereal_ ? Norm360(lon - offset_) : lon; }

  // libswe names the file it missed for every asteroid alike: one report, many bodies.
  void Report(const std::string& text, int obj) {
    for (auto& [report, names] : reports_) {
      if (report != text) continue;
      names += ", " + std::string(ObjectNames[obj]);
      return;
    }
    reports_.emplace_back(text, std::string(ObjectNames[obj]));
  }

  TAstroChart& chart_;
  int32_t flags_;
  bool sidereal_ = false;
  double offset_ = 0;
  std::string messages_;
  std::vector<std::pair<std::string, std::string>> reports_;  // report, the bodies' names
};

struct TChironRange {
  double First = kChironFirstJD;
  double Last = kChironLastJD;
};

// The range libswe reports when it refuses Chiron at ephemeris time 0, before any range.
TChironRange LibraryChironRange() {
  TChironRange range;
  const swe::TPosition r = swe::Calc(0.0, swe::kChiron, swe::kFlagMoshier);
  if (!r.Ok()) {
    double first = 0, last = 0;
    const char* at = std::strstr(r.Text.c_str(), "restricted to JD");
    if (at != nullptr && std::sscanf(at, "restricted to JD %lf - JD %lf", &first, &last) == 2 &&
        first < last) {
      range = {first, last};
    }
  }
  return range;
}

}  // namespace

bool IsLibraryBody(int obj) {
  return (obj >= obSun && obj <= obVesta) || (obj >= obCupido && obj <= obPoseidon) ||
         obj == obLilith;
}

int32_t SweBodyOf(int obj, bool trueNode) {
  if (obj >= obSun && obj <= obPluto) return swe::kSun + (obj - obSun);
  if (obj == obChiron) return swe::kChiron;
  if (obj >= obCeres && obj <= obVesta) return swe::kCeres + (obj - obCeres);
  if (obj == obNorthNode || obj == obSouthNode) return trueNode ? swe::kTrueNode : swe::kMeanNode;
  if (obj >= obCupido && obj <= obPoseidon) return swe::kCupido + (obj - obCupido);
  if (obj == obLilith) return swe::kMeanApogee;
  return -1;
}

bool ChironInRange(double jd, int32_t flags) {
  static const TChironRange range = LibraryChironRange();
  const double tt = jd + swe::DeltaT(jd, flags, nullptr);
  return tt >= range.First && tt <= range.Last;
}

int32_t LibraryFlags(const TAstroChart& chart, uint8_t modeInUse) {
  int32_t flags = modeInUse == emExternal ? numFlagsFiles : numFlagsMoshier;
  if (chart.Centre == obSun) flags += numFlagHeliocentric;
  if (chart.Equatorial == 1) flags += numFlagEquatorial;
  return flags;
}

std::string CalcLibraryPositions(TAstroChart& chart, uint8_t modeInUse) {
  if (!std::isfinite(chart.JD)) return "CalcLibraryPositions(): the moment is not a number\r\n";
  const int32_t flags = LibraryFlags(chart, modeInUse);
  TLibraryPath path(chart, flags);
  if (!path.PrepareOffset()) return path.Messages();

  const bool asteroidFiles = modeInUse == emExternal || (EphemerisFileExists("seas_00.se1") &&
                                                         EphemerisFileExists("seas_24.se1"));
  const bool chironOutside = !ChironInRange(chart.JD, flags);
  for (int i = obSun; i <= obVesta; ++i) {
    if ((i == obChiron && chironOutside) || (i >= obChiron && !asteroidFiles)) {
      SwitchOff(chart, i);
    }
    if (IsObjOn(chart, i)) {
      path.Body(i);
    } else {
      chart.ObjLon[i] = chart.ObjLat[i] = chart.ObjSpeed[i] = 0;
    }
  }

  double lon = 0, lat = 0;
  if (IsObjOn(chart, obLilith) &&
      path.PointPosition(SweBodyOf(obLilith, false), obLilith, lon, lat)) {
    chart.ObjLon[obLilith] = lon;
    chart.ObjLat[obLilith] = lat;
  }
  if (path.PointPosition(SweBodyOf(obNorthNode, chart.TrueNode != 0), obNorthNode, lon, lat)) {
    chart.ObjLon[obNorthNode] = lon;
    chart.ObjLon[obSouthNode] = Norm360(lon + 180);
    // The south node lies opposite on the ecliptic: the opposite declination too.
    chart.ObjLat[obNorthNode] = lat;
    chart.ObjLat[obSouthNode] = -lat;
  }

  for (int i = obCupido; i <= obPoseidon; ++i) {
    if (IsObjOn(chart, i)) path.Body(i);
  }
  if (IsObjOn(chart, obGalCenter)) chart.ObjLon[obGalCenter] = GalacticCenter;
  return path.Messages();
}

}  // namespace kes

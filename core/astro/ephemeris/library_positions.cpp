#include "core/astro/ephemeris/library_positions.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <swephexp.h>

#include "core/astro/ephemeris/ephemeris_files.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/time/date_text.h"
#include "core/model/names/object_tables.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/text/language.h"
#include "core/model/text/text_edit.h"
#include "numeron.h"

namespace kes {
namespace {

struct TLibraryResult {
  int32_t Ret = 0;  // the flags libswe used, negative on failure
  double X[6] = {};
  std::string Text;  // libswe's message, on one line
};

// libswe's message on one line: its line breaks and runs of blanks become one blank.
std::string OneLine(const char* serr) {
  std::string text;
  for (const char* p = serr; *p; ++p) {
    const bool blank = *p == ' ' || *p == '\r' || *p == '\n' || *p == '\t';
    if (!blank) {
      text += *p;
    } else if (!text.empty() && text.back() != ' ') {
      text += ' ';
    }
  }
  return std::string(Trim(text));
}

// One request to libswe. Its return code tells a failure (negative) from a usable result; a
// fallback to the built-in theory shows as the Moshier bit in place of the files bit. Other
// changes of the flags (heliocentric requests come back without aberration) are no news.
TLibraryResult CalcBody(double jd, int32_t body, int32_t flags) {
  TLibraryResult r;
  char serr[AS_MAXCH] = "";
  r.Ret = swe_calc_ut(jd, body, flags, r.X, serr);
  const bool fellBack = r.Ret >= 0 && (flags & SEFLG_SWIEPH) && (r.Ret & SEFLG_MOSEPH);
  if (r.Ret < 0 || fellBack) {
    r.Text = OneLine(serr);
    if (r.Text.empty()) {
      r.Text =
          r.Ret < 0 ? "the Swiss Ephemeris failed" : "the Swiss Ephemeris used its built-in theory";
    }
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
    sidereal_ = chart_.Ayanamsa.Mode != 0 && (flags_ & SEFLG_EQUATORIAL) == 0;
    if (!sidereal_) return true;
    chart_.Ayanamsa.JD = chart_.JD;
    offset_ = GetAyanVal(&chart_.Ayanamsa);
    if (std::isfinite(offset_)) return true;
    messages_ += "CalcLibraryPositions(): sidereal mode " + std::to_string(chart_.Ayanamsa.Mode) +
                 " is outside 0..22\r\n";
    return false;
  }

  // Longitude, latitude and speed of a body; left as they were when the library failed.
  void Body(int obj) {
    const TLibraryResult r = Request(SweBodyOf(obj, chart_.TrueNode != 0), obj);
    if (r.Ret < 0) return;
    chart_.ObjLon[obj] = Longitude(r.X[0]);
    chart_.ObjLat[obj] = r.X[1];
    chart_.ObjSpeed[obj] = r.X[3];
  }

  // The longitude of a point (node, apogee) only; false when the library failed.
  bool PointLongitude(int32_t body, int obj, double& lon) {
    const TLibraryResult r = Request(body, obj);
    if (r.Ret < 0) return false;
    lon = Longitude(r.X[0]);
    return true;
  }

  std::string Messages() const { return messages_; }

 private:
  TLibraryResult Request(int32_t body, int obj) {
    TLibraryResult r = CalcBody(chart_.JD, body, flags_);
    if (!r.Text.empty()) Report(r.Text, obj);
    return r;
  }

  // Sidereal as numeron's body request makes it.
  double Longitude(double lon) const { return sidereal_ ? Norm360(lon - offset_) : lon; }

  void Report(const std::string& text, int obj) {
    messages_ += text + " " + FormatJD("oo-dd-yyyy hh:mm", Lng, false, chart_.JD) + " : " +
                 std::string(ObjectNames[obj]) + "\r\n";
  }

  TAstroChart& chart_;
  int32_t flags_;
  bool sidereal_ = false;
  double offset_ = 0;
  std::string messages_;
};

struct TChironRange {
  double First = kChironFirstJD;
  double Last = kChironLastJD;
};

// The range libswe reports when it refuses Chiron at ephemeris time 0, before any range.
TChironRange LibraryChironRange() {
  TChironRange range;
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  if (swe_calc(0.0, SE_CHIRON, SEFLG_MOSEPH, x, serr) < 0) {
    double first = 0, last = 0;
    const char* at = std::strstr(serr, "restricted to JD");
    if (at != nullptr && std::sscanf(at, "restricted to JD %lf - JD %lf", &first, &last) == 2 &&
        first < last) {
      range = {first, last};
    }
  }
  return range;
}

}  // namespace

int32_t SweBodyOf(int obj, bool trueNode) {
  if (obj >= obSun && obj <= obPluto) return SE_SUN + (obj - obSun);
  if (obj == obChiron) return SE_CHIRON;
  if (obj >= obCeres && obj <= obVesta) return SE_CERES + (obj - obCeres);
  if (obj == obNorthNode || obj == obSouthNode) return trueNode ? SE_TRUE_NODE : SE_MEAN_NODE;
  if (obj >= obCupido && obj <= obPoseidon) return SE_CUPIDO + (obj - obCupido);
  if (obj == obLilith) return SE_MEAN_APOG;
  return -1;
}

bool ChironInRange(double jd, int32_t flags) {
  static const TChironRange range = LibraryChironRange();
  char serr[AS_MAXCH] = "";
  const double tt =
      jd + swe_deltat_ex(jd, flags & (SEFLG_JPLEPH | SEFLG_SWIEPH | SEFLG_MOSEPH), serr);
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

  double lon = 0;
  if (IsObjOn(chart, obLilith) && path.PointLongitude(SweBodyOf(obLilith, false), obLilith, lon)) {
    chart.ObjLon[obLilith] = lon;
  }
  if (path.PointLongitude(SweBodyOf(obNorthNode, chart.TrueNode != 0), obNorthNode, lon)) {
    chart.ObjLon[obNorthNode] = lon;
    chart.ObjLon[obSouthNode] = Norm360(lon + 180);
  }

  for (int i = obCupido; i <= obPoseidon; ++i) {
    if (IsObjOn(chart, i)) path.Body(i);
  }
  if (IsObjOn(chart, obGalCenter)) chart.ObjLon[obGalCenter] = GalacticCenter;
  return path.Messages();
}

}  // namespace kes

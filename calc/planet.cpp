// Body positions for a chart: the program's object numbers over swe_calc_ut.
#include <limits>
#include <string>

#include <swephexp.h>

#include "body_map.h"
#include "chiron_text.h"
#include "numeron.h"
#include "short_string.h"
#include "sidereal.h"
#include "small_math.h"

using numeron::WriteShortString;

TShortString* CalcPlanet(TShortString* err, TPlanetRec* rec, TAyanamsaRec* ayan) {
  if (err == nullptr) return nullptr;
  if (rec == nullptr) return WriteShortString(err, "CalcPlanet(): no planet record");
  const uint8_t body = rec->Body;
  if (body > numMaxBody) {
    return WriteShortString(
        err, "CalcPlanet(): object number " + std::to_string(body) + " is outside 0..70");
  }
  if (ayan != nullptr && !numeron::IsValidAyanamsaMode(ayan->Mode)) {
    return WriteShortString(
        err, "CalcPlanet(): sidereal mode " + std::to_string(ayan->Mode) + " is outside 0..22");
  }

  const double jd = rec->JD;
  const int32_t flags = rec->Flags;
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  const int32_t ret = swe_calc_ut(jd, numeron::BodyMap[body], flags, x, serr);

  // The offset belongs to the ecliptic longitude only; a right ascension stays as computed.
  // Modes below 1 are the tropical zodiac: no offset, and the record stays as it was.
  if (ayan != nullptr && ayan->Mode >= 1 && (flags & SEFLG_EQUATORIAL) == 0) {
    ayan->JD = jd;
    x[0] = numeron::Reduce360(x[0] - GetAyanVal(ayan));
  }

  rec->Lat = x[1];
  rec->Lon = x[0];
  rec->Speed = x[3];

  if (ret == flags) return WriteShortString(err, "");
  if (ret < 0 && serr[0] == '\0') {
    return WriteShortString(
        err, "CalcPlanet(): the Swiss Ephemeris failed for object " + std::to_string(body));
  }
  if (body == 11 && numeron::IsChironRangeMessage(serr)) {
    return WriteShortString(err, numeron::ChironRangeText());
  }
  return WriteShortString(err, serr);
}

double CalcPLon(double jd, uint8_t body, TAyanamsaRec* ayan) {
  if (body > numMaxBody) return std::numeric_limits<double>::quiet_NaN();
  double x[6] = {};
  char serr[AS_MAXCH] = "";
  swe_calc_ut(jd, numeron::BodyMap[body], numFlagsFiles, x, serr);
  if (ayan == nullptr) return x[0];
  return numeron::Reduce360(x[0] - GetAyanVal(ayan));
}

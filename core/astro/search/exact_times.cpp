#include "core/astro/search/exact_times.h"

#include <cmath>
#include <string>

#include "core/astro/math/angle_math.h"
#include "core/astro/search/time_search.h"
#include "core/astro/time/date_text.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_format.h"
#include "core/model/text/utf8.h"

namespace kes {
namespace {

// A search has converged when this little is left, degrees.
constexpr double kConverged = 1e-6;
constexpr double kNotFound = 360;

// The first letter upper-case: Latin, Latin-1 and Cyrillic letters.
std::string CapitalizeFirst(std::string_view text) {
  size_t pos = 0;
  if (text.empty()) return {};
  char32_t c = NextCodePoint(text, pos);
  if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
      (c >= 0x430 && c <= 0x44F)) {
    c -= 0x20;
  } else if (c >= 0x450 && c <= 0x45F) {
    c -= 0x50;
  }
  std::string out;
  AppendUtf8(out, c);
  out += text.substr(pos);
  return out;
}

std::string PointName(int obj) {
  if (obj < kNamedObjectCount) return std::string(ObjectNames[obj]);
  return std::to_string(obj);
}

}  // namespace

double ExactLongitudeTime(double& jd, int body, double target) {
  if (!IsSearchBody(body)) return kNotFound;
  double t = jd;
  const auto left = SolveNear(BodyLongitude(body), target, t);
  if (!left) return kNotFound;
  jd = t;
  return *left;
}

bool ExactElongationTime(double& jd, int body1, int body2, double angle) {
  if (!IsSearchBody(body1) || !IsSearchBody(body2) || !std::isfinite(angle)) return false;
  const auto a = SearchBodyState(jd, body1);
  const auto b = SearchBodyState(jd, body2);
  if (!a || !b) return false;
  const double side = Wrap180(a->Lon - b->Lon) < 0 ? -1 : 1;
  double t = jd;
  const auto left = SolveNear(BodyElongation(body1, body2), side * angle, t);
  if (!left) return false;
  jd = t;
  return *left < kConverged;
}

std::string ExactAspectTime(double& jd, int p1, int p2, const TAspectGrid& grid) {
  const AspectCell cell = grid.Cell(p1, p2);
  if (cell.Kind < 0) {
    throw RangeError("ExactAspectTime: cell (" + std::to_string(p1) + ", " + std::to_string(p2) +
                     ") holds no aspect");
  }
  const double angle = AspectAngles[cell.Kind];
  if (!IsSearchBody(p1) || !IsSearchBody(p2)) {
    return "? [" + FormatDot("%6.4f", std::fabs(angle - cell.Separation)) + "°]";
  }
  const double start = jd;
  double t = jd;
  const bool converged = ExactElongationTime(t, p1, p2, angle);
  const auto a = SearchBodyState(t, p1);
  const auto b = SearchBodyState(t, p2);
  const double left = a && b ? std::fabs(std::fabs(Wrap180(a->Lon - b->Lon)) - angle) : kNotFound;
  jd = t;
  if (!converged) return "? [" + FormatDot("%6.4f", left) + "°]";
  const double shift = t - start;
  const std::string shiftText =
      std::fabs(shift) >= 1 ? FormatDot("%4.2f days", shift) : FormatHours("+hh:mm", shift * 24);
  return FormatJD("dd M yyyy hh:mm:ss UT ", lngEnglish, false, t) + "\r\n" + shiftText + " [" +
         FormatDot("%7.5f", left) + "°]";
}

std::string AspectDescription(double& jd, int i, int j, const TAspectGrid& grid) {
  const AspectCell cell = grid.Cell(i, j);
  if (cell.Kind < 0) return {};
  const double orb = std::fabs(AspectAngles[cell.Kind] - cell.Separation);
  return CapitalizeFirst(AspectNames[cell.Kind]) + " (" + std::string(AspectAngleTexts[cell.Kind]) +
         "°) " + PointName(i) + " - " + PointName(j) + " (" + FormatDot("%.2f", orb) + "° " +
         (cell.Applying ? "A" : " S") + ")\n" + "Exact at " + ExactAspectTime(jd, i, j, grid);
}

}  // namespace kes

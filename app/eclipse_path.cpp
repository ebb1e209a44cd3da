#include "app/eclipse_path.h"

#include "core/astro/libswe/swiss_ephemeris.h"

namespace kes {

TEclipseWindow EclipseWindow(const TEclDat& eclipse, bool centralLine) {
  if (eclipse.TIMCLINBEG > 0 && centralLine) return {eclipse.TIMCLINBEG, eclipse.TIMCLINEND};
  return {eclipse.TIMECLBEG, eclipse.TIMECLEND};
}

namespace {

// The place of the eclipse at t into the path; false (the path failed) when the library
// refuses the moment. 0 at the very first and last contact still comes with a valid
// position; only a negative value is a failure.
bool AddSample(TEclipsePath& path, double t) {
  const swe::TEclipsePlace where = swe::SolEclipseWhere(t, swe::kFlagFiles);
  if (!where.Ok()) {
    path.Failed = true;
    path.LibraryText = where.Text;
    return false;
  }
  const TGeoPoint at{where.Place[0], where.Place[1]};
  if (path.Line.empty()) path.First = at;
  path.Line.push_back(at);
  path.Last = at;
  return true;
}

}  // namespace

std::optional<TGeoPoint> GreatestEclipsePlace(const TEclDat& eclipse) {
  const swe::TEclipsePlace where = swe::SolEclipseWhere(eclipse.TIMECLMAX, swe::kFlagFiles);
  if (!where.Ok()) return std::nullopt;
  return TGeoPoint{where.Place[0], where.Place[1]};
}

TEclipsePath SampleEclipsePath(double start, double end) {
  TEclipsePath path;
  double t = start;
  for (; t <= end; t += kPathStepDays) {
    if (!AddSample(path, t)) return path;
  }
  const double last = t - kPathStepDays;
  if (!path.Line.empty() && last < end) AddSample(path, end);
  return path;
}

}  // namespace kes

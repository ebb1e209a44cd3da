#include "app/eclipse_path.h"

#include "core/astro/libswe/swiss_ephemeris.h"

namespace kes {

TEclipseWindow EclipseWindow(const TEclDat& eclipse, bool centralLine) {
  if (eclipse.TIMCLINBEG > 0 && centralLine) return {eclipse.TIMCLINBEG, eclipse.TIMCLINEND};
  return {eclipse.TIMECLBEG, eclipse.TIMECLEND};
}

TEclipsePath SampleEclipsePath(double start, double end) {
  TEclipsePath path;
  for (double t = start; t <= end; t += kPathStepDays) {
    // 0 at the very first and last contact still comes with a valid position; only a
    // negative value is a failure.
    const swe::TEclipsePlace where = swe::SolEclipseWhere(t, swe::kFlagFiles);
    if (!where.Ok()) {
      path.Failed = true;
      path.LibraryText = where.Text;
      return path;
    }
    const TGeoPoint at{where.Place[0], where.Place[1]};
    if (t != start && end - t > kPathStepDays) path.Line.push_back(at);
    if (t == start) path.First = at;
    if (end - t < kPathEndMarkerDays) path.Last = at;
  }
  return path;
}

}  // namespace kes

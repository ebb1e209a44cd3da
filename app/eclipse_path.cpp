#include "app/eclipse_path.h"

#include <swephexp.h>

namespace kes {

TEclipseWindow EclipseWindow(const TEclDat& eclipse, bool centralLine) {
  if (eclipse.TIMCLINBEG > 0 && centralLine) return {eclipse.TIMCLINBEG, eclipse.TIMCLINEND};
  return {eclipse.TIMECLBEG, eclipse.TIMECLEND};
}

TEclipsePath SampleEclipsePath(double start, double end) {
  TEclipsePath path;
  double geopos[10] = {};
  double attr[20] = {};
  char serr[AS_MAXCH] = {};
  for (double t = start; t <= end; t += kPathStepDays) {
    // 0 at the very first and last contact still comes with a valid position; only a
    // negative value is a failure.
    if (swe_sol_eclipse_where(t, SEFLG_SWIEPH, geopos, attr, serr) < 0) {
      path.Failed = true;
      path.LibraryText = serr;
      return path;
    }
    const TGeoPoint at{geopos[0], geopos[1]};
    if (t != start && end - t > kPathStepDays) path.Line.push_back(at);
    if (t == start) path.First = at;
    if (end - t < kPathEndMarkerDays) path.Last = at;
  }
  return path;
}

}  // namespace kes

#include "core/model/settings/orb_scale.h"

#include <cmath>
#include <string>

#include "core/model/base/errors.h"
#include "core/model/names/aspect_tables.h"

namespace kes {

bool ScaleOrbs(TFloatA& orbs, double step, double& orbScale) {
  if (orbs.size() < static_cast<size_t>(kAspectCount)) {
    throw RangeError("ScaleOrbs: an orb set has " + std::to_string(kAspectCount) +
                     " orbs, this one " + std::to_string(orbs.size()));
  }
  const double reference = DefaultOrbs[0][1];  // the opposition's default orb
  const double opposition = orbs[1];
  double factor = 0;
  if (step > 0) {
    if (!(opposition < 5 * reference)) return false;
    factor = 1 / step;
  } else if (step < 0) {
    if (!(opposition > reference / 10)) return false;
    factor = -step;
  } else {
    return false;
  }
  orbScale *= factor;
  for (int i = 0; i < kAspectCount; ++i) orbs[i] *= factor;
  return true;
}

}  // namespace kes

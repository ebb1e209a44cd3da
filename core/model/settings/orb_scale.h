// Widening and narrowing an orb set by a factor, as the main window's two orb buttons do.
#pragma once

#include "core/model/settings/settings_text.h"

namespace kes {

// step > 0 widens by 1 / step, refused while the set's opposition orb (element 1) is at or
// above five times the default opposition orb; step < 0 narrows by |step|, refused while it
// is at or below a tenth of it (a step of 0 is always refused). When not refused, orbScale
// and the first 22 orbs of the set are multiplied by the factor and the result is true;
// otherwise nothing changes. RangeError for a set of fewer than 22 orbs.
bool ScaleOrbs(TFloatA& orbs, double step, double& orbScale);

}  // namespace kes

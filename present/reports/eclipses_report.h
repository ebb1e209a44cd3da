// The eclipses report: the solar or the lunar eclipses of a range of years from the eclipse
// database (SYS/eclipses.mdb), as an RTF heading and table. The view joins the solar and
// the lunar text with "\par " inside RTFHead() ... "}}".
#pragma once

#include <cstdint>
#include <string>

#include "core/model/settings/preferences.h"

namespace kes {

enum TEclipseKind : uint8_t { ekSolar = 0, ekLunar = 1 };

// The eclipses whose maximum falls in the years YS..YE (UT), oldest first or, with RevOrd,
// newest first: number, maximum, first and last contact ("-" where there is none) as dates
// of the style DateFormat with their times "hh:mm", shifted by TZ hours, and the type. The
// solar report also refills EclipseList with its eclipses in the same order; the lunar one
// leaves it alone. A missing database, a database that cannot be read, or no eclipse in the
// years give a message in front of the heading and an empty table. Sets OutputMode to RTF.
// RangeError for a kind other than 0 and 1.
std::string EclipsesReport(uint8_t kind, const TEclipsePrefs& settings);

}  // namespace kes

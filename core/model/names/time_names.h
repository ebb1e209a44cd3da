// Names of the calendar and of the time steps, in language blocks (English, Russian,
// French); a language without a block reads English.
#pragma once

#include "core/model/names/name_table.h"

namespace kes {

inline constexpr int kWeekdayCount = 7;  // Monday first
inline constexpr int kMonthCount = 12;   // January first
inline constexpr int kTimeStepCount = 13;

extern const TNameTable WeekdayNames;
extern const TNameTable WeekdayAbbrevs;
extern const TNameTable MonthNames;
extern const TNameTable MonthNamesGenitive;  // "21 марта": the form a date puts after the day
extern const TNameTable MonthAbbrevs;
// Captions of the time-step buttons: "01 sec" .. "10 year"; five blocks, the English one
// repeated for French, German and Italian.
extern const TNameTable TimeStepNames;

}  // namespace kes

// The built-in functions that follow the locale of the program (QLocale's default): date
// and time texts, the date-time picture's names, and locale-aware comparison and case.
// Dates in these texts are proleptic Gregorian; a two-digit year of the locale's short date
// format is written and read with four digits, so that a date's text reads back as the date.
#pragma once

#include "core/formula/reckoner.h"

namespace kes {

void FnDateToStr(const TRCKParams& p, TValue& r);
void FnStrToDate(const TRCKParams& p, TValue& r);
void FnTimeToStr(const TRCKParams& p, TValue& r);
void FnStrToTime(const TRCKParams& p, TValue& r);
void FnDateTimeToStr(const TRCKParams& p, TValue& r);
void FnStrToDateTime(const TRCKParams& p, TValue& r);
void FnFormatDateTime(const TRCKParams& p, TValue& r);
void FnAnsiCompareStr(const TRCKParams& p, TValue& r);
void FnAnsiCompareText(const TRCKParams& p, TValue& r);
void FnAnsiSameStr(const TRCKParams& p, TValue& r);
void FnAnsiSameText(const TRCKParams& p, TValue& r);
void FnAnsiUpperCase(const TRCKParams& p, TValue& r);
void FnAnsiLowerCase(const TRCKParams& p, TValue& r);

}  // namespace kes

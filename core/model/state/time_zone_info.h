// The time-zone information of this computer, read once at start: the Windows record's
// biases, in minutes, with local time = UTC - bias.
#pragma once

#include <cstdint>

namespace kes {

struct TTimeZoneInformation {
  int32_t Bias = 0;          // minutes; UTC - local standard time (-60 for Berlin)
  int32_t DaylightBias = 0;  // minutes added to Bias while daylight saving holds (-60, or 0)
};

// The system zone (honours TZ) in the given year: standard time is the smaller of the
// offsets in mid-January and mid-July, daylight saving the difference. Zones whose rules
// call winter the daylight time (Europe/Dublin) come out as the clock shows them.
TTimeZoneInformation ReadTimeZoneInformation(int year);

// Program-wide; filled by LoadTimeZoneInfo for the clock's current year.
extern TTimeZoneInformation TimeZoneInfo;
void LoadTimeZoneInfo();

}  // namespace kes

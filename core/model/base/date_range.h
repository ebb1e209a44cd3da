// The program's range of dates, Julian days UT: what its ephemeris files cover, what its date
// entries accept and what its shipped tables hold.
#pragma once

namespace kes {

inline constexpr double kProgramFirstJD = 4420.5;    // 8 February 4701 BC (Julian calendar)
inline constexpr double kProgramLastJD = 3693369.5;  // 1 January 5400 (Gregorian calendar)

}  // namespace kes

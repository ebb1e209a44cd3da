// Heliocentric work arrays of the program's own planet theory: the rectangular ecliptic
// coordinates (astronomical units) of objects 0..40 from its last calculation, centred as
// that chart asked.
#pragma once

#include <array>

namespace kes {

inline constexpr int kHelioObjectCount = 41;

extern std::array<double, kHelioObjectCount> HelioX;
extern std::array<double, kHelioObjectCount> HelioY;
extern std::array<double, kHelioObjectCount> HelioZ;

}  // namespace kes

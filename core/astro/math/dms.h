// Degrees (or hours), minutes and seconds as separate fields.
#pragma once

#include <cstdint>

namespace kes {

// |x| split into whole degrees, minutes and rounded seconds; seconds or minutes that round
// up to 60 carry, so 10.99999 gives 11 0 0. RangeError for more than 255 degrees or a value
// that is not finite.
void DegToDMSBytes(uint8_t& d, uint8_t& m, uint8_t& s, double x);

double DMSToDeg(uint8_t d, uint8_t m, double s);
// degrees + minutes / 60 + seconds / 3600, negated for hemisphere 1 (South or West).
double DMSToDecSigned(int hemisphere, double degrees, double minutes, double seconds);

// |x| as whole degrees, minutes and seconds for three number fields: all 0 below 1e-8;
// seconds rounded half to even, a minute that so reaches 60 carries into the degrees
// (12.99999 gives 13 0 0). RangeError for a value that is not finite or beyond an int.
struct TDmsFields {
  int Degrees = 0;
  int Minutes = 0;
  int Seconds = 0;
  bool operator==(const TDmsFields&) const = default;
};
TDmsFields SplitDegrees(double x);

// Right ascension in hours, minutes and seconds of time, to degrees.
double HMSToDeg(uint8_t h, uint8_t m, double s);

// Seconds of 60 and more carry into the minutes, minutes into the degrees; d keeps its sign
// (a zero or positive d stays non-negative).
void CarryDMS(int& d, int& m, int& s);
// Seconds above 59 carry into the minutes, minutes above 59 into the hours, and hours of 24
// and more lose 24 once.
void CarryHMSBytes(uint8_t& h, uint8_t& m, uint8_t& s);

}  // namespace kes

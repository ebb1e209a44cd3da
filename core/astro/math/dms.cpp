#include "core/astro/math/dms.h"

#include <cmath>
#include <cstdlib>

#include "core/model/base/checked.h"
#include "core/model/base/errors.h"

namespace kes {

void DegToDMSBytes(uint8_t& d, uint8_t& m, uint8_t& s, double x) {
  const double a = std::fabs(x);
  int degrees = TruncChecked<int>(a, "DegToDMSBytes");
  const int total = RoundChecked<int>((a - degrees) * 3600, "DegToDMSBytes");
  int minutes = total / 60;
  if (minutes == 60) {  // a fraction that rounds to a full degree
    minutes = 0;
    ++degrees;
  }
  d = CheckedFromWhole<uint8_t>(degrees, "DegToDMSBytes");
  m = static_cast<uint8_t>(minutes);
  s = static_cast<uint8_t>(total % 60);
}

double DMSToDeg(uint8_t d, uint8_t m, double s) {
  return d + m / 60.0 + s / 3600;
}

double DMSToDecSigned(int hemisphere, double degrees, double minutes, double seconds) {
  const double a = degrees + minutes / 60 + seconds / 3600;
  return hemisphere == 1 ? -a : a;
}

TDmsFields SplitDegrees(double x) {
  const double a = std::fabs(x);
  if (a < 1e-8) return {};  // false for NaN, which the conversion below refuses
  TDmsFields f;
  f.Degrees = TruncChecked<int>(a, "SplitDegrees");
  const int total = RoundChecked<int>((a - f.Degrees) * 3600, "SplitDegrees");
  f.Minutes = total / 60;
  f.Seconds = total % 60;
  if (f.Minutes == 60) {
    f.Minutes = 0;
    f.Degrees = CheckedFromWhole<int>(f.Degrees + 1.0, "SplitDegrees");
  }
  return f;
}

double HMSToDeg(uint8_t h, uint8_t m, double s) {
  return h * 15 + m * 15 / 60.0 + s * 0.25 / 60;
}

void CarryDMS(int& d, int& m, int& s) {
  if (s >= 60) {
    m += s / 60;
    s %= 60;
  }
  if (m >= 60) {
    const long long carry = m / 60;
    m %= 60;
    d = CheckedFromWhole<int>(static_cast<double>(d < 0 ? d - carry : d + carry), "CarryDMS");
  }
}

void CarryHMSBytes(uint8_t& h, uint8_t& m, uint8_t& s) {
  int hours = h;
  int minutes = m;
  int seconds = s;
  if (seconds > 59) {
    minutes += seconds / 60;
    seconds %= 60;
  }
  if (minutes > 59) {
    hours += minutes / 60;
    minutes %= 60;
  }
  if (hours >= 24) hours -= 24;  // at most 259 - 24: fits a byte again
  h = static_cast<uint8_t>(hours);
  m = static_cast<uint8_t>(minutes);
  s = static_cast<uint8_t>(seconds);
}

}  // namespace kes

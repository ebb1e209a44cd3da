#include "core/astro/math/kesper_exports.h"

#include <span>

#include "core/astro/math/angle_math.h"
#include "core/astro/math/house_sign_math.h"
#include "core/astro/math/sphere_math.h"
#include "core/model/base/errors.h"

extern "C" {

double CosD(double degrees) {
  return kes::CosD(degrees);
}
double SinD(double degrees) {
  return kes::SinD(degrees);
}
void CoorXform(double* A, double* B, double eps) {
  kes::CoorXform(*A, *B, eps);
}
double DecToSext(double x) {
  return kes::DecToSext(x);
}
double SextToDec(double x) {
  return kes::SextToDec(x);
}

// An exception must not cross the C boundary: a short array gives 0, "no position".
int32_t WhatHouseIn(const double* cusps, int32_t high, double lon) {
  if (cusps == nullptr || high < 0) return 0;
  try {
    return kes::WhatHouseIn(std::span<const double>(cusps, static_cast<size_t>(high) + 1), lon);
  } catch (const kes::RangeError&) {
    return 0;
  }
}

}  // extern "C"

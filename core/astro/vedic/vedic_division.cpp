#include "core/astro/vedic/vedic_division.h"

#include <cmath>
#include <string>

#include "core/astro/math/angle_math.h"
#include "core/astro/math/house_sign_math.h"
#include "core/astro/math/zodiac.h"
#include "core/model/base/errors.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"

namespace kes {
namespace {

constexpr int kMaxDivision = 60;

enum TSignKind { skMovable, skFixed, skDual };
TSignKind KindOf(int sign) {
  return static_cast<TSignKind>((sign - 1) % 3);
}

bool IsOdd(int sign) {
  return sign % 2 == 1;
}

// Trimsamsa: the signs of the five unequal parts of odd and of even signs.
int TrimsamsaSign(int sign, double deg) {
  if (IsOdd(sign)) {
    if (deg < 5) return 1;
    if (deg < 10) return 11;
    if (deg < 18) return 9;
    if (deg < 25) return 3;
    return 7;
  }
  if (deg < 5) return 2;
  if (deg < 12) return 6;
  if (deg < 20) return 12;
  if (deg < 25) return 10;
  return 8;
}

// The sign the special divisions count their parts from.
int SpecialStart(int n, int sign) {
  switch (n) {
    case 20:
      return KindOf(sign) == skMovable ? 1 : KindOf(sign) == skFixed ? 9 : 5;
    case 24:
      return IsOdd(sign) ? 5 : 4;
    case 27: {
      static constexpr int kByElement[] = {1, 4, 7, 10};  // fire, earth, air, water
      return kByElement[(sign - 1) % 4];
    }
    case 40:
      return IsOdd(sign) ? 1 : 7;
    case 45:
      return KindOf(sign) == skMovable ? 1 : KindOf(sign) == skFixed ? 5 : 9;
    default:
      return sign;
  }
}

// Part 1..n of a sign; a degree a rounding short of 30 stays in the last part.
int Part(int n, double deg) {
  const int p = DivisionPart(n, deg);
  return p > n ? n : p;
}

bool IsSpecial(int n) {
  return n == 20 || n == 24 || n == 27 || n == 40 || n == 45 || n == 60;
}

// The longitude of lon in division n, or lon itself where n has no sign rule.
double DivisionLongitude(int n, double lon) {
  if (!std::isfinite(lon)) return lon;
  const int sign = SignOf(lon);
  const double deg = DegInSign(lon);
  const int e = VargaSign(n, sign, deg);
  return e == 0 ? lon : Norm360((e - 1) * 30.0 + deg);
}

void WholeSignCuspsFromAscendant(TAstroChart& chart) {
  chart.Asc = chart.ObjLon[obAsc];
  if (!std::isfinite(chart.Asc)) return;
  chart.Cusps[1] = (SignOf(chart.Asc) - 1) * 30.0;
  for (int h = 2; h <= 12; ++h) chart.Cusps[h] = Norm360(chart.Cusps[h - 1] + 30);
  for (int i = obSun; i <= obAsc; ++i) {
    chart.ObjHouse[i] = static_cast<uint8_t>(WhatHouseIn(chart.Cusps, chart.ObjLon[i]));
  }
}

}  // namespace

int VargaSign(int n, int sign, double deg) {
  if (sign < 1 || sign > 12 || !(deg >= 0 && deg < 30)) {
    throw RangeError("VargaSign: sign " + std::to_string(sign) + " at " + std::to_string(deg) +
                     " degrees");
  }
  if (n < 2) return 0;
  switch (n) {
    case 2:  // Hora
      return (deg < 15) == IsOdd(sign) ? 5 : 4;
    case 3:  // Drekkana: the sign itself, the 5th, the 9th
      return SignPlus(sign, 1 + 4 * (Part(3, deg) - 1));
    case 4:  // Chaturthamsa: the sign itself, the 4th, 7th, 10th
      return SignPlus(sign, 1 + 3 * (Part(4, deg) - 1));
    case 10: {  // Dasamsa
      const int p = Part(10, deg);
      return SignPlus(sign, IsOdd(sign) ? p : p + 8);
    }
    case 12:  // Dwadasamsa
      return SignPlus(sign, Part(12, deg));
    case 16: {                                    // Shodasamsa
      static constexpr int kStart[] = {1, 5, 9};  // movable, fixed, dual
      return SignPlus(kStart[KindOf(sign)], Part(16, deg));
    }
    case 30:
      return TrimsamsaSign(sign, deg);
    default:
      break;
  }
  if (IsSpecial(n)) return SignPlus(SpecialStart(n, sign), Part(n, deg));
  return 0;
}

void CalcSpecialVargas(TAstroChart& chart) {
  const int n = chart.Harmonic;
  if (!IsSpecial(n)) return;
  for (int i = obSun; i <= obAsc; ++i) chart.ObjLon[i] = DivisionLongitude(n, chart.ObjLon[i]);
}

void CalcVarga(TAstroChart& chart) {
  const int n = chart.Harmonic;
  if (n < 2 || n > kMaxDivision) return;
  if (n == 7 || n == 9) {
    for (int i = obSun; i < kObjectCount; ++i) chart.ObjLon[i] = Norm360(n * chart.ObjLon[i]);
    chart.Asc = Norm360(n * chart.Asc);
  } else if (IsSpecial(n)) {
    CalcSpecialVargas(chart);
  } else {
    for (int i = obSun; i < kObjectCount; ++i) {
      chart.ObjLon[i] = DivisionLongitude(n, chart.ObjLon[i]);
    }
  }
  if (chart.HouseSystem == hsWholeSign) WholeSignCuspsFromAscendant(chart);
}

}  // namespace kes

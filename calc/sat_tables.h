// Constant data of the satellite module: the Sun, the Moon and the planets, and the 25 moons
// of Mars to Pluto, with their codes, masses, radii and rotation poles.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "small_math.h"

namespace numeron {

// The poles and prime meridians are written in degrees (rates per Julian century and per
// day) and held in radians. Masses, radii and the pole values are single precision.
struct TBodyRow {
  std::string_view Primary;  // three-letter code of the body it orbits
  std::string_view Name;
  std::string_view Code3;
  std::string_view Code2;
  float Mass;    // kg
  float Radius;  // m
  float Alpha0;  // right ascension of the pole at J2000, radians
  float Delta0;  // declination of the pole, radians
  float Alpha1;  // radians per Julian century
  float Delta1;  // radians per Julian century
  float W0;      // prime meridian, radians
  double W1;     // radians per day
};

// Row of a table from its values in degrees.
constexpr TBodyRow BodyRow(std::string_view primary, std::string_view name, std::string_view code3,
                           std::string_view code2, float mass, float radius, float alpha0,
                           float delta0, float alpha1, float delta1, float w0, double w1) {
  auto rad = [](float deg) { return static_cast<float>(deg * kDegToRad); };
  return {primary,     name,        code3,       code2,       mass,    radius,
          rad(alpha0), rad(delta0), rad(alpha1), rad(delta1), rad(w0), w1 * kDegToRad};
}

// Names and codes are compared folding ASCII letters only, never through the locale.
constexpr char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    if (UpperAscii(a[k]) != UpperAscii(b[k])) return false;
  }
  return true;
}

// Row 0 is the Sun, rows 5..10 Mars to Pluto.
inline constexpr size_t kPlanetRows = 11;
extern const std::array<TBodyRow, kPlanetRows> PlanetTable;

// The moons in the order of the program's object slots 41..65.
inline constexpr size_t kSatelliteCount = 25;
extern const std::array<TBodyRow, kSatelliteCount> SatelliteTable;

}  // namespace numeron

// The program's one door to the Swiss Ephemeris (libswe): the calls kesper makes outside
// numeron, each giving its value together with the library's own text, so that a failure is
// told and never read as a number. Nothing outside numeron and this file includes swephexp.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kes::swe {

// Bodies, as the library numbers them.
inline constexpr int32_t kSun = 0;
inline constexpr int32_t kMeanNode = 10;
inline constexpr int32_t kTrueNode = 11;
inline constexpr int32_t kMeanApogee = 12;
inline constexpr int32_t kChiron = 15;
inline constexpr int32_t kCeres = 17;
inline constexpr int32_t kCupido = 40;
inline constexpr int32_t kNutation = -1;  // obliquity (true, mean) and nutation

// Request flags: the ephemeris (one of three) and what is asked for.
inline constexpr int32_t kFlagJpl = 1;
inline constexpr int32_t kFlagFiles = 2;
inline constexpr int32_t kFlagMoshier = 4;
inline constexpr int32_t kEphemerisFlags = kFlagJpl | kFlagFiles | kFlagMoshier;
inline constexpr int32_t kFlagSpeed = 256;
inline constexpr int32_t kFlagEquatorial = 2048;

// Horizontal coordinates from ecliptic or equatorial ones.
inline constexpr int32_t kEclipticToHorizon = 0;
inline constexpr int32_t kEquatorToHorizon = 1;

// Rising and setting: events, and the switches added to them.
inline constexpr int32_t kRise = 1;
inline constexpr int32_t kSet = 2;
inline constexpr int32_t kDiscCentre = 256;
inline constexpr int32_t kNoRefraction = 512;

// What a request answered. Ret is what the library returned: for a position the flags it
// used, for an event its code; negative on failure. Text is its message: why it failed, or a
// notice beside a usable answer (such as its fallback to the built-in theory); empty if none.
struct TPosition {
  int32_t Ret = -1;
  std::array<double, 6> X{};  // longitude, latitude, distance and their speeds a day
  std::string Text;
  bool Ok() const { return Ret >= 0; }
};

struct TMoment {
  int32_t Ret = -1;
  double JD = 0;  // Julian day UT
  std::string Text;
  bool Ok() const { return Ret >= 0; }
};

// A body at a Julian day UT (CalcUT) or ephemeris time (Calc).
TPosition CalcUT(double jdUT, int32_t body, int32_t flags);
TPosition Calc(double jdTT, int32_t body, int32_t flags);

// Delta T (days) at a Julian day UT: by the library's default ephemeris, or by the one in
// flags (Text then holds its notice when it had to use another).
double DeltaT(double jdUT);
double DeltaT(double jdUT, int32_t flags, std::string* text);

// Polar coordinates (longitude, latitude, distance) rotated about the x axis by eps degrees:
// positive eps from equatorial to ecliptic, negative the other way.
std::array<double, 3> Cotrans(const std::array<double, 3>& in, double eps);

// Azimuth (from the south, westward), true and apparent altitude of a point at a place (east
// longitude, latitude, height in metres); no refraction (pressure 0).
std::array<double, 3> AzAlt(double jdUT, int32_t from, const std::array<double, 3>& place,
                            const std::array<double, 3>& point);

// The next moment after jdUT at which the Sun (SolCrossUT) or the Moon (MoonCrossUT)
// reaches the ecliptic longitude lon; not Ok (Text says why) when the search failed.
TMoment SolCrossUT(double lon, double jdUT, int32_t flags);
TMoment MoonCrossUT(double lon, double jdUT, int32_t flags);

// The next rising or setting (event, with its switches) of a body after jdUT at a place;
// Ret -2 when the body neither rises nor sets that day (circumpolar).
TMoment RiseTrans(double jdUT, int32_t body, int32_t flags, int32_t event,
                  const std::array<double, 3>& place, double pressure, double temperature);

// The twelve cusps (entries 1..12) and the angles (Ascendant, MC, ARMC, Vertex, ...) of a
// house system from the sidereal time in degrees, the latitude and the obliquity. Ok is false
// when the library could not give the system and fell back to Porphyry.
struct THouses {
  bool Ok = false;
  std::array<double, 13> Cusps{};
  std::array<double, 10> Angles{};
};
THouses HousesArmc(double armc, double geoLat, double eps, char system);

// Where the central line of a solar eclipse meets the Earth at jdUT: Place holds its east
// longitude and latitude first, Attr the eclipse's attributes. Ret 0 when there is no
// eclipse then; negative (with Text) on failure.
struct TEclipsePlace {
  int32_t Ret = -1;
  std::array<double, 10> Place{};
  std::array<double, 20> Attr{};
  std::string Text;
  bool Ok() const { return Ret >= 0; }
};
TEclipsePlace SolEclipseWhere(double jdUT, int32_t flags);

}  // namespace kes::swe

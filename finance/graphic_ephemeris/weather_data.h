// Daily weather-station files of NOAA's GHCN-Daily (".dly") read into monthly records for the
// weather overlay of the graphic ephemeris.
//
// A .dly file is ASCII text, one line per station, year, month and element, in fixed columns
// (0-based offsets): station 0..10, year 11..14, month 15..16, element 17..20, then for day
// d = 1..31 a 5-character value at 21 + 8 (d - 1) and 3 flag characters; 269 characters in
// all. Values are in the file's units (tenths of degrees Celsius, tenths of millimetres,
// millimetres), -9999 when missing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

inline constexpr int32_t kMissingWeatherValue = -9999;

// One day. An element without a line for the month keeps 0.
struct TMeteoDay {
  double Date = 0;  // date-time value of the day at 0 hours
  int32_t TMAX = 0;
  int32_t TMIN = 0;
  int32_t TOBS = 0;
  int32_t SNOW = 0;
  int32_t SNWD = 0;
  int32_t PRCP = 0;
};

struct TMeteoMonth {
  uint16_t Year = 0;
  uint8_t Month = 0;
  std::vector<TMeteoDay> Days;  // one per day of the month
};

using TMeteo = std::vector<TMeteoMonth>;

// What a read could not take in.
struct TWeatherProblems {
  int BadValues = 0;  // unreadable or cut-off values, stored as missing (PRCP as 0)
  int FirstBadValueLine = 0;
  int BadLines = 0;      // lines out of the layout (a bad year, month or element code, a cut or
                         // shifted line), skipped
  int FirstBadLine = 0;  // line numbers count from 1
};

// Reads the lines of a .dly file into weather, replacing what it held. Elements other than
// TMAX, TMIN, TOBS, PRCP, SNOW and SNWD are skipped, and so are blank lines. A record starts at
// every change of year or month; lines of a month that are not next to each other give a second
// record.
TWeatherProblems ParseGHCNDaily(std::string_view text, TMeteo& weather);

// Reads the file into weather. A missing file gives "File \"<name>\" not found" and leaves
// weather as it was. Unreadable values do not stop the reading: the text counts them. The
// result is the error text, empty on success.
std::string ReadGHCNDaily(const std::string& fileName, TMeteo& weather);

}  // namespace kes

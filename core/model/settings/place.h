// TPlace: a place with its time zone, as the default place of the preferences and the places
// of the Charts Manager hold it.
#pragma once

#include <cstdint>
#include <string>

namespace kes {

struct TPlace {
  std::string Name;    // UTF-8, up to 255 characters
  uint8_t Unused = 0;  // kept for the layout of the record; nothing reads it
  double Lat = 0;      // degrees, north positive
  double Lon = 0;      // degrees, east positive
  double JD = 0;       // Julian day the zone was looked up for
  double ZoneHours = 0;
  double DSTHours = 0;
  int32_t ZoneNo = 0;   // zone of the time-zone history tables
  uint8_t DSTType = 0;  // daylight-saving type 0..4

  bool operator==(const TPlace&) const = default;
};

}  // namespace kes

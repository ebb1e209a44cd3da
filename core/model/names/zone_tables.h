// Daylight-saving types, the Windows time-zone list of the Charts Manager, and the default
// place per language.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/model/base/const_table.h"
#include "core/model/names/name_table.h"
#include "core/model/text/language.h"

namespace kes {

// Daylight-saving types: 0 none, 1 summer time, 2 war time, 3 double summer time, 4 local
// solar time (no data).
inline constexpr int kDSTTypeCount = 5;

inline constexpr auto DSTHours =
    MakeConstTable<double>("DSTHours", std::to_array<double>({0, 1, 1, 2, 0}));
static_assert(DSTHours.size() == kDSTTypeCount);

inline constexpr auto DSTLabels = MakeConstTable<std::string_view>(
    "DSTLabels", std::to_array<std::string_view>({" 0", "+1", "+1", "+2", " 0"}));
static_assert(DSTLabels.size() == kDSTTypeCount);

// "No (+0)" .. "L.Solar", English and Russian.
extern const TNameTable DSTTypeNames;

// One entry of the Charts Manager's zone list. The captions are the ones users know, and the
// IANA zone of each keeps today the standard offset its caption states. Each pair of Windows
// ID and IANA ID is an entry of CLDR's windowsZones.xml (IANA IDs in their current tzdata
// spelling): the Windows zone that carried the text, or its successor where CLDR no longer
// files a named place under it; the IANA zone is that Windows zone's default when the text
// names a place in its territory, else the zone of the first place named. Where the places
// named have left the caption's offset, it is the zone of a later place named that keeps
// it, else the zone nearest to the first place named that does.
struct TWindowsZone {
  std::string_view Display;  // English; begins with the offset, "(GMT+05:30)" or "(GMT 00:00)"
  std::string_view WindowsId;
  std::string_view IanaId;
};
inline constexpr int kWindowsZoneCount = 75;

extern const TConstTable<TWindowsZone, kWindowsZoneCount> WindowsZones;

// The display texts, English and Russian; the Russian block repeats the English texts with
// three of them translated, each keeping its "(GMT...)" prefix.
extern const TNameTable ZoneDisplayNames;

// Place of a new chart, per interface language (degrees, east and north positive; zone in
// hours east of Greenwich).
struct TDefaultPlace {
  double Lat = 0;
  double Lon = 0;
  double ZoneHours = 0;
};

inline constexpr auto DefaultPlaces = MakeConstTable<TDefaultPlace>(
    "DefaultPlaces",
    std::to_array<TDefaultPlace>({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
static_assert(DefaultPlaces.size() == kLanguageCount);

}  // namespace kes

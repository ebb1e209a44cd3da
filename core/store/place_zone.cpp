#include "core/store/place_zone.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "core/model/names/zone_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/stored/zone_history_format.h"
#include "core/model/text/text_edit.h"
#include "core/store/chart_table.h"
#include "core/store/places_db.h"
#include "core/store/program_folders.h"
#include "core/store/zone_history.h"

namespace kes {
namespace {

// The Charts Manager copies a city's coordinates into the record, at most rounded to the
// minute its fields show: a place within a hundredth of a degree of the city is that city.
constexpr double kSamePlaceDegrees = 0.01;

bool SamePlace(double lat, double lon, double cityLat, double cityLon) {
  return std::fabs(lat - cityLat) <= kSamePlaceDegrees &&
         std::fabs(lon - cityLon) <= kSamePlaceDegrees;
}

// The places database and the enciphered zone table, opened at the first lookup and kept
// for the next (the program asks from the message loop only); opened again when the files
// the settings name change.
struct TZoneSources {
  std::string placesFile;
  TPlacesDb places;
  std::string tableFile;
  std::unique_ptr<TZoneTable> table;
  std::map<std::tuple<std::string, double, double>, int32_t> zones;  // 0: not known
};

TZoneSources& Sources() {
  static TZoneSources sources;
  return sources;
}

// The zone number of the place; 0 when no city of the places database, nor the default
// place, is that place.
int32_t ZoneNumberOf(std::string_view name, double lat, double lon) {
  const std::string trimmed(Trim(name));
  if (trimmed.empty()) return 0;
  const TPlace& home = Preferences.Place;
  if (home.ZoneNo > 0 && Trim(home.Name) == trimmed && SamePlace(lat, lon, home.Lat, home.Lon)) {
    return home.ZoneNo;
  }
  TZoneSources& s = Sources();
  const std::string& file = Preferences.ChartManager.PlacesFile;
  if (file != s.placesFile) {
    s.places.Close();
    s.zones.clear();
    s.placesFile = file;
    if (!file.empty() && !s.places.Open(file).empty()) s.places.Close();
  }
  const auto key = std::make_tuple(trimmed, lat, lon);
  if (const auto known = s.zones.find(key); known != s.zones.end()) return known->second;
  int32_t zone = 0;
  std::optional<TCity> city;
  if (s.places.IsOpen() &&
      s.places.FindCityAt(trimmed, lat, lon, kSamePlaceDegrees, city).empty() && city &&
      city->ZoneNo > 0 && city->ZoneNo <= INT32_MAX) {
    zone = static_cast<int32_t>(city->ZoneNo);
  }
  s.zones.emplace(key, zone);
  return zone;
}

TZoneTable* ZoneTable() {
  TZoneSources& s = Sources();
  const std::string file = SysDir + std::string(kZoneCipherName);
  if (file != s.tableFile || !s.table) {
    s.tableFile = file;
    s.table = std::make_unique<TZoneTable>();
    if (!s.table->Open(file, &TimeZonePassPhrase).empty()) s.table.reset();
  }
  return s.table.get();
}

// The zone and DST hours of zone history number zone at jd (UT, or local on its clock).
std::optional<TZoneOffset> ZoneOffsetAt(int32_t zone, double jd, bool local) {
  TZoneTable* table = ZoneTable();
  if (table == nullptr) return std::nullopt;
  TZoneAnswer answer;
  if (!table->Lookup(zone, jd, local ? tsLocal : tsUniversal, answer).empty() ||
      answer.DSTType >= kDSTNoData) {
    return std::nullopt;
  }
  return TZoneOffset{answer.ZoneHours, DSTHours[answer.DSTType]};
}

// What the record of a work entry says of its zone.
enum class TRecordZoneRule : uint8_t {
  name,    // nothing: the entry's zone is that of its place's name
  number,  // the zone history of the record's zone number
  hand,    // the user's zone: the entry keeps the zone it has
};

// The record the entry was made from (its key in the chart database of the session), while
// it still stands at the entry's place: the zone the user took for it (a city's, one of the
// zone list, one set by hand) is the record's, whatever city the place's name finds. A
// record of an older layout or a place typed by hand keeps no zone number; an entry whose
// record is gone or has moved elsewhere goes by its name.
TRecordZoneRule RecordZoneRule(const TAstroChartStatic& entry, int32_t& zone) {
  zone = 0;
  if (entry.ChartKey == 0 || ChartDbFile.empty()) return TRecordZoneRule::name;
  TChartTable records;
  TChartRecord record;
  if (!records.Open(ChartDbFile).empty() || !records.Read(entry.ChartKey, record).empty() ||
      !SamePlace(entry.GeoLat, entry.GeoLon, record.Lat, record.Lon)) {
    return TRecordZoneRule::name;
  }
  if (record.ZoneByHand != 0) return TRecordZoneRule::hand;
  if (record.ZoneNo <= 0 || record.ZoneNo > kMaxZoneNo) return TRecordZoneRule::name;
  zone = static_cast<int32_t>(record.ZoneNo);
  return TRecordZoneRule::number;
}

}  // namespace

std::optional<TZoneOffset> PlaceOffsetAt(std::string_view name, double lat, double lon, double jd,
                                         bool local) {
  const int32_t zone = ZoneNumberOf(name, lat, lon);
  if (zone == 0) return std::nullopt;
  return ZoneOffsetAt(zone, jd, local);
}

std::optional<TZoneOffset> EntryOffsetAt(const TAstroChartStatic& entry, double jd, bool local) {
  int32_t zone = 0;
  switch (RecordZoneRule(entry, zone)) {
    case TRecordZoneRule::number:
      return ZoneOffsetAt(zone, jd, local);
    case TRecordZoneRule::hand:
      return std::nullopt;
    case TRecordZoneRule::name:
      break;
  }
  return PlaceOffsetAt(StaticText(entry.PlaceName), entry.GeoLat, entry.GeoLon, jd, local);
}

void PlugEntryZoneLookup() {
  EntryZoneLookup = &EntryOffsetAt;
}

}  // namespace kes

// The places database (SYS/cities_bas.mdb, tables "cities" and "city_names"): the cities a
// user finds by typing the beginning of a name, in English or in Russian, each with its
// coordinates and the number of its zone in the time-zone history tables. The database is
// read only; the search runs on every keystroke, so it reads the city_names key and nothing
// else, with statements prepared once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/sqlite_db.h"

namespace kes {

// The number of cities a search lists: the form's "Cities list limit".
inline constexpr int kCityListMin = 10;
inline constexpr int kCityListMax = 100;
inline constexpr int kCityListDefault = 30;

struct TCity {
  std::string Name;    // UTF-8, in the interface language where the city has a name in it
  double Lat = 0;      // degrees, north positive
  double Lon = 0;      // degrees, east positive
  int64_t ZoneNo = 0;  // zone number of the time-zone tables: |dstptr|

  bool operator==(const TCity&) const = default;
};

struct TCitySearch {
  int64_t Found = 0;          // all names that begin with the text
  std::vector<TCity> Cities;  // the first of them, at most the limit
};

// One city as the places database keeps it.
struct TPlaceRow {
  std::string Name;    // English, UTF-8
  std::string NameRu;  // Russian, UTF-8; empty: none
  double Lat = 0;      // degrees, north positive
  double Lon = 0;      // degrees, east positive
  int64_t DstPtr = 0;  // zone number; the sign carries no meaning
  std::string Country;
  int64_t Population = 0;
};

// Writes cities into a places database made with kPlacesDbSchema: the row and the key of
// each of its names (a Russian name with the English name's key once).
class TPlaceWriter {
 public:
  explicit TPlaceWriter(TSqliteDb& db);
  ~TPlaceWriter();
  TPlaceWriter(const TPlaceWriter&) = delete;
  TPlaceWriter& operator=(const TPlaceWriter&) = delete;

  // Error text.
  std::string Add(const TPlaceRow& place);

 private:
  std::unique_ptr<TSqliteStatement> city_;
  std::unique_ptr<TSqliteStatement> key_;
};

class TPlacesDb {
 public:
  TPlacesDb();
  ~TPlacesDb();
  TPlacesDb(const TPlacesDb&) = delete;
  TPlacesDb& operator=(const TPlacesDb&) = delete;

  // Opens the database file read-only and checks its tables; error text. A missing file is
  // an error, never a new database.
  std::string Open(const std::string& file);
  void Close();
  bool IsOpen() const { return db_.IsOpen(); }

  // The cities with a name (English or Russian) that begins with prefix, ignoring case and
  // accents (the trimmed prefix through SearchKey): how many names there are, and the
  // first limit of their cities (limit is brought within kCityListMin..kCityListMax). The
  // cities whose own name is the prefix ("Paris" of "Paris, France") come first, the larger
  // before the smaller, then the others in the order of their keys; each is named in the interface
  // language (English where it has no name in that language). An empty prefix finds nothing. Error
  // text.
  std::string FindCities(std::string_view prefix, int limit, TCitySearch& out);

  // The first city with a whole name (in either language) equal to name, ignoring case and
  // accents, named as FindCities names it; nothing when there is none. Error text.
  std::string FindCity(std::string_view name, std::optional<TCity>& out);

  // The city with a whole name equal to name, as FindCity matches it, that lies within
  // degrees of lat and lon (degrees, north and east positive); the largest of them when
  // several do, nothing when none. Many names stand for several cities ("Guadalupe, Mexico"),
  // and a place is known by its name and where it is. Error text.
  std::string FindCityAt(std::string_view name, double lat, double lon, double degrees,
                         std::optional<TCity>& out);

 private:
  TSqliteDb db_;
  // Prepared on first use and kept: they refer to db_, which outlives them.
  std::unique_ptr<TSqliteStatement> count_;
  std::unique_ptr<TSqliteStatement> own_;
  std::unique_ptr<TSqliteStatement> select_;
  std::unique_ptr<TSqliteStatement> exact_;
  std::unique_ptr<TSqliteStatement> named_;
};

}  // namespace kes

/*
 * Looks up cities by a normalised key of their English or Russian name in a read-only SQLite file,
 * and writes such files through TPlaceWriter. Each Find method trims the text and turns it into a
 * key with SearchKey. It binds the key to a statement that is prepared on first use and kept until
 * Close, steps it, and resets it for the next call. FindCities runs three statements in turn: a
 * count of the matching keys, the cities whose own name is the key, then the rest in key order.
 * The last two passes share one set of row ids, so no city is listed twice. CityOf turns each
 * result row into a TCity.
 */
#include "core/store/places_db.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "core/model/text/language.h"
#include "core/model/text/text_edit.h"
#include "core/store/unicode_text.h"

namespace kes {
namespace {

// Every key that begins with ?1 lies in [?1, ?1 + U+10FFFF): keys compare by their UTF-8
// bytes, and no character's bytes sort above those of the last code point.
constexpr const char* kCountSql =
    "SELECT count(*) FROM city_names WHERE name_key >= ?1 AND name_key < ?1 || char(1114111)";
// The column order is fixed: CityOf reads columns 0 to 4 by position, and kKeyColumn and
// kRowIdColumn name 5 and 6. The trailing space lets each query append its WHERE clause.
constexpr const char* kCityColumns =
    "SELECT c.name, c.name_ru, c.lat, c.lon, c.dstptr, k.name_key, k.city FROM city_names k "
    "JOIN cities c ON c.rowid = k.city ";
// The city's own name is the key itself or the key before the ", State" or ", Country".
const std::string kOwnSql = std::string(kCityColumns) +
                            "WHERE k.name_key = ?1 OR (k.name_key >= ?1 || ',' AND "
                            "k.name_key < ?1 || ',' || char(1114111)) ORDER BY c.population "
                            "DESC, k.name_key, k.city LIMIT ?2";
// All keys with the prefix, in key order, with ties broken by city row id so that a LIMIT cuts the
// same list each time. These rows include the own-name keys, which FindCities skips in this pass.
const std::string kSelectSql = std::string(kCityColumns) +
                               "WHERE k.name_key >= ?1 AND k.name_key < ?1 || char(1114111) "
                               "ORDER BY k.name_key, k.city LIMIT ?2";
// Only the whole key. Several cities can share it; the most populous wins, then the lowest row id.
const std::string kExactSql =
    std::string(kCityColumns) + "WHERE k.name_key = ?1 ORDER BY c.population DESC, k.city LIMIT 1";
// No LIMIT: FindCityAt walks these rows from the most populous down and stops at the first one
// inside its box, so the first match is the largest nearby.
const std::string kNamedSql =
    std::string(kCityColumns) + "WHERE k.name_key = ?1 ORDER BY c.population DESC, k.city";
constexpr int kKeyColumn = 5;
constexpr int kRowIdColumn = 6;

// Reads the current row of any statement built on kCityColumns, so the statement must stand on a
// row.
TCity CityOf(const TSqliteStatement& q) {
  TCity c;
  std::string ru = q.ColumnText(1);
  // The Russian name is used only when the interface language is Russian and the row has one;
  // otherwise the English name is used.
  c.Name = Lng == lngRussian && !ru.empty() ? std::move(ru) : q.ColumnText(0);
  c.Lat = q.ColumnDouble(2);
  c.Lon = q.ColumnDouble(3);
  const int64_t ptr = q.ColumnInt64(4);
  // The sign carries no meaning; a number no zone can have stays out of range (it is
  // refused by the zone lookup), never wraps.
  c.ZoneNo = ptr == std::numeric_limits<int64_t>::min() ? 0 : std::abs(ptr);
  return c;
}

// Builds the statement on first use and keeps it in q. Reset readies it to run again, and each
// caller binds its own parameters afterwards.
TSqliteStatement& Prepared(std::unique_ptr<TSqliteStatement>& q, TSqliteDb& db, const char* sql) {
  if (!q) q = std::make_unique<TSqliteStatement>(db, sql, "FindCities");
  q->Reset();
  return *q;
}

// Applies the same test as kOwnSql's WHERE clause: for typed "abc", the keys "abc" and "abc, x"
// pass and "abcd" does not.
bool IsOwnName(std::string_view key, std::string_view typed) {
  return key.starts_with(typed) && (key.size() == typed.size() || key[typed.size()] == ',');
}

}  // namespace

// The city insert returns the new row id, which Add needs for the name keys. INSERT OR IGNORE
// drops a key pair that is already present, so a Russian name with the same key as the English one
// adds nothing.
TPlaceWriter::TPlaceWriter(TSqliteDb& db)
    : city_(std::make_unique<TSqliteStatement>(
          db,
          "INSERT INTO cities (name, name_ru, lat, lon, dstptr, cntrystate, population) VALUES "
          "(?1, ?2, ?3, ?4, ?5, ?6, ?7) RETURNING rowid",
          "TPlaceWriter")),
      key_(std::make_unique<TSqliteStatement>(
          db, "INSERT OR IGNORE INTO city_names (name_key, city) VALUES (?1, ?2)",
          "TPlaceWriter")) {}

TPlaceWriter::~TPlaceWriter() = default;

// Returns an empty string on success or the first error text. Nothing here undoes the city row
// when a later step fails.
std::string TPlaceWriter::Add(const TPlaceRow& place) {
  city_->Reset();
  city_->Bind(1, std::string_view(place.Name))
      .Bind(2, std::string_view(place.NameRu))
      .Bind(3, place.Lat)
      .Bind(4, place.Lon)
      .Bind(5, place.DstPtr)
      .Bind(6, std::string_view(place.Country))
      .Bind(7, place.Population);
  // RETURNING makes the insert yield one row, so any other step result is an error.
  if (city_->Step() != TSqliteStatement::TStep::row) return city_->Error();
  // The row id is read while the statement stands on its returned row, before Run.
  const int64_t rowid = city_->ColumnInt64(0);
  if (std::string e = city_->Run(); !e.empty()) return e;
  for (const std::string* name : {&place.Name, &place.NameRu}) {
    // An empty Russian name adds no key.
    if (name->empty()) continue;
    key_->Reset();
    key_->Bind(1, std::string_view(SearchKey(*name))).Bind(2, rowid);
    if (std::string e = key_->Run(); !e.empty()) return e;
  }
  return {};
}

TPlacesDb::TPlacesDb() = default;

TPlacesDb::~TPlacesDb() {
  Close();
}

// Closes first, so a reopen drops the statements prepared for the old file. A file without
// city_names is closed again, which keeps IsOpen false; an error text that TableExists sets is
// kept.
std::string TPlacesDb::Open(const std::string& file) {
  Close();
  std::string err = db_.Open(file, "cities", "TPlacesDb::Open", TSqliteDb::TAccess::readOnly);
  if (err.empty() && !db_.TableExists("city_names", "TPlacesDb::Open", &err)) {
    if (err.empty()) err = "TPlacesDb::Open() error. File " + file + ": no table city_names";
    db_.Close();
  }
  return err;
}

// The statements are released before the database they were prepared on.
void TPlacesDb::Close() {
  count_.reset();
  own_.reset();
  select_.reset();
  exact_.reset();
  named_.reset();
  db_.Close();
}

// out is cleared first, so an empty key leaves it empty, and a failed step can leave a partial
// list.
std::string TPlacesDb::FindCities(std::string_view prefix, int limit, TCitySearch& out) {
  out = {};
  if (!db_.IsOpen()) return "FindCities(): the places database is not open";
  const std::string key = SearchKey(Trim(prefix));
  // A prefix of blanks, or one that SearchKey reduces to nothing, returns success with Found 0.
  if (key.empty()) return {};
  TSqliteStatement& count = Prepared(count_, db_, kCountSql);
  count.Bind(1, std::string_view(key));
  if (count.Step() != TSqliteStatement::TStep::row) return count.Error();
  // Found counts name keys, not cities: a city whose two names both match counts twice.
  out.Found = count.ColumnInt64(0);
  count.Reset();

  // For example, a limit of 5 lists up to 10 cities, and a limit of 500 lists up to 100.
  const int64_t rows = std::clamp(limit, kCityListMin, kCityListMax);
  // A city found by both its names is listed once.
  std::set<int64_t> listed;
  // Appends cities from q until the list holds rows entries or q runs out, then resets q. In the
  // second pass own is false, so the keys the first pass covered are skipped.
  const auto take = [&](TSqliteStatement& q, bool own) -> std::string {
    while (static_cast<int64_t>(out.Cities.size()) < rows) {
      const TSqliteStatement::TStep step = q.Step();
      if (step == TSqliteStatement::TStep::error) return q.Error();
      if (step == TSqliteStatement::TStep::done) break;
      if (!own && IsOwnName(q.ColumnText(kKeyColumn), key)) continue;  // listed first
      if (listed.insert(q.ColumnInt64(kRowIdColumn)).second) out.Cities.push_back(CityOf(q));
    }
    q.Reset();
    return {};
  };
  TSqliteStatement& own = Prepared(own_, db_, kOwnSql.c_str());
  own.Bind(1, std::string_view(key)).Bind(2, rows);
  if (std::string e = take(own, true); !e.empty()) return e;
  TSqliteStatement& select = Prepared(select_, db_, kSelectSql.c_str());
  // With rows 10 and 3 cities listed, up to 13 rows are read. Own-name rows skipped here, and
  // cities already listed, still count against the LIMIT.
  select.Bind(1, std::string_view(key)).Bind(2, rows + static_cast<int64_t>(listed.size()));
  return take(select, false);
}

std::string TPlacesDb::FindCity(std::string_view name, std::optional<TCity>& out) {
  out.reset();
  if (!db_.IsOpen()) return "FindCity(): the places database is not open";
  const std::string key = SearchKey(Trim(name));
  if (key.empty()) return {};
  TSqliteStatement& q = Prepared(exact_, db_, kExactSql.c_str());
  q.Bind(1, std::string_view(key));
  const TSqliteStatement::TStep step = q.Step();
  if (step == TSqliteStatement::TStep::error) return q.Error();
  // A done step leaves out empty, and that is success.
  if (step == TSqliteStatement::TStep::row) out = CityOf(q);
  q.Reset();
  return {};
}

// degrees bounds latitude and longitude separately, a square box rather than a distance. For
// example, degrees 0.5 around 10, 20 accepts 10.4, 20.5 but not 10.6, 20.
std::string TPlacesDb::FindCityAt(std::string_view name, double lat, double lon, double degrees,
                                  std::optional<TCity>& out) {
  out.reset();
  if (!db_.IsOpen()) return "FindCityAt(): the places database is not open";
  const std::string key = SearchKey(Trim(name));
  if (key.empty()) return {};
  TSqliteStatement& q = Prepared(named_, db_, kNamedSql.c_str());
  q.Bind(1, std::string_view(key));
  for (;;) {
    const TSqliteStatement::TStep step = q.Step();
    if (step == TSqliteStatement::TStep::error) {
      // The error text is read before Reset, so the statement is ready for the next call.
      std::string error = q.Error();
      q.Reset();
      return error;
    }
    if (step == TSqliteStatement::TStep::done) break;
    TCity city = CityOf(q);
    if (std::fabs(city.Lat - lat) <= degrees && std::fabs(city.Lon - lon) <= degrees) {
      out = std::move(city);
      break;
    }
  }
  q.Reset();
  return {};
}

}  // namespace kes

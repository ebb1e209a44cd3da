#include "core/store/places_db.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/model/text/text_edit.h"
#include "core/store/unicode_text.h"

namespace kes {
namespace {

// Every key that begins with ?1 lies in [?1, ?1 + U+10FFFF): keys compare by their UTF-8
// bytes, and no character's bytes sort above those of the last code point.
constexpr const char* kCountSql =
    "SELECT count(*) FROM cities WHERE name_key >= ?1 AND name_key < ?1 || char(1114111)";
constexpr const char* kSelectSql =
    "SELECT name, lat, lon, dstptr FROM cities WHERE name_key >= ?1 AND "
    "name_key < ?1 || char(1114111) ORDER BY name_key, name LIMIT ?2";
constexpr const char* kExactSql =
    "SELECT name, lat, lon, dstptr FROM cities WHERE name_key = ?1 ORDER BY name LIMIT 1";

TCity CityOf(const TSqliteStatement& q) {
  TCity c;
  c.Name = q.ColumnText(0);
  c.Lat = q.ColumnDouble(1);
  c.Lon = q.ColumnDouble(2);
  const int64_t ptr = q.ColumnInt64(3);
  // The sign carries no meaning; a number no zone can have stays out of range (it is
  // refused by the zone lookup), never wraps.
  c.ZoneNo = ptr == std::numeric_limits<int64_t>::min() ? 0 : std::abs(ptr);
  return c;
}

TSqliteStatement& Prepared(std::unique_ptr<TSqliteStatement>& q, TSqliteDb& db, const char* sql) {
  if (!q) q = std::make_unique<TSqliteStatement>(db, sql, "FindCities");
  q->Reset();
  return *q;
}

}  // namespace

TPlacesDb::TPlacesDb() = default;

TPlacesDb::~TPlacesDb() {
  Close();
}

std::string TPlacesDb::Open(const std::string& file) {
  Close();
  return db_.Open(file, "cities", "TPlacesDb::Open", TSqliteDb::TAccess::readOnly);
}

void TPlacesDb::Close() {
  count_.reset();
  select_.reset();
  exact_.reset();
  db_.Close();
}

std::string TPlacesDb::FindCities(std::string_view prefix, int limit, TCitySearch& out) {
  out = {};
  if (!db_.IsOpen()) return "FindCities(): the places database is not open";
  const std::string key = UpperKey(Trim(prefix));
  if (key.empty()) return {};
  TSqliteStatement& count = Prepared(count_, db_, kCountSql);
  count.Bind(1, std::string_view(key));
  if (count.Step() != TSqliteStatement::TStep::row) return count.Error();
  out.Found = count.ColumnInt64(0);
  count.Reset();

  TSqliteStatement& select = Prepared(select_, db_, kSelectSql);
  select.Bind(1, std::string_view(key))
      .Bind(2, static_cast<int64_t>(std::clamp(limit, kCityListMin, kCityListMax)));
  while (true) {
    const TSqliteStatement::TStep step = select.Step();
    if (step == TSqliteStatement::TStep::error) return select.Error();
    if (step == TSqliteStatement::TStep::done) break;
    out.Cities.push_back(CityOf(select));
  }
  select.Reset();
  return {};
}

std::string TPlacesDb::FindCity(std::string_view name, std::optional<TCity>& out) {
  out.reset();
  if (!db_.IsOpen()) return "FindCity(): the places database is not open";
  const std::string key = UpperKey(Trim(name));
  if (key.empty()) return {};
  TSqliteStatement& q = Prepared(exact_, db_, kExactSql);
  q.Bind(1, std::string_view(key));
  const TSqliteStatement::TStep step = q.Step();
  if (step == TSqliteStatement::TStep::error) return q.Error();
  if (step == TSqliteStatement::TStep::row) out = CityOf(q);
  q.Reset();
  return {};
}

}  // namespace kes

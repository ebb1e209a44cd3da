// Builds the places database SYS/cities_bas.mdb from the committed places list
// data/places/cities.tsv (made by prepare_places beside this file). Each city gets its key,
// name_key: the name upper-cased by the program's own UpperKey, the same function the search
// applies to what the user types.
//
// Usage: make_places_db <cities.tsv> <zone-numbers.txt> <cities_bas.mdb>
//
// A line that is not "name<TAB>latitude<TAB>longitude<TAB>zone number<TAB>country", a name
// wider than a chart's place, coordinates beyond the globe or a zone number the time-zone
// tables do not have fails the build, naming the line.
#include <cstdio>
#include <string>
#include <vector>

#include "core/model/base/errors.h"
#include "core/model/text/number_text.h"
#include "core/model/text/utf8.h"
#include "core/store/chart_table.h"
#include "core/store/db_schema.h"
#include "core/store/sqlite_db.h"
#include "core/store/unicode_text.h"
#include "tools/common/read_text.h"
#include "tools/zone_tables/zone_numbers.h"

namespace {

constexpr const char* kRoutine = "make_places_db";
constexpr size_t kCountryWidth = 3;

struct TPlaceLine {
  std::string Name;
  double Lat = 0;
  double Lon = 0;
  int64_t Zone = 0;
  std::string Country;
};

using kes::tools::ReadText;

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> out;
  size_t at = 0;
  while (true) {
    const size_t tab = line.find('\t', at);
    out.emplace_back(line.substr(at, tab == std::string_view::npos ? line.npos : tab - at));
    if (tab == std::string_view::npos) return out;
    at = tab + 1;
  }
}

// Why the line is no place, empty when it is one.
std::string ParseLine(std::string_view line, size_t zoneCount, TPlaceLine& p) {
  const std::vector<std::string> f = Fields(line);
  if (f.size() != 5) return "not five fields";
  p.Name = f[0];
  p.Country = f[4];
  if (p.Name.empty() || !kes::IsValidUtf8(p.Name) ||
      kes::CodePointCount(p.Name) > kes::kChartPlaceWidth) {
    return "the name is empty, not UTF-8 or wider than a chart's place";
  }
  if (p.Country.empty() || p.Country.size() > kCountryWidth) return "no country code";
  try {
    p.Lat = kes::StrToFloatDot(f[1]);
    p.Lon = kes::StrToFloatDot(f[2]);
    p.Zone = static_cast<int64_t>(kes::StrToFloatDot(f[3]));
  } catch (const kes::ConvertError&) {
    return "a number is malformed";
  }
  if (f[1].empty() || f[2].empty() || !(p.Lat >= -90 && p.Lat <= 90) ||
      !(p.Lon >= -180 && p.Lon <= 180)) {
    return "coordinates beyond the globe";
  }
  if (std::to_string(p.Zone) != f[3] || p.Zone < 1 || static_cast<size_t>(p.Zone) > zoneCount) {
    return "zone number " + f[3] + " is not one of the 1.." + std::to_string(zoneCount);
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <cities.tsv> <zone-numbers.txt> <cities_bas.mdb>\n", argv[0]);
    return 2;
  }
  std::string text;
  std::string numbersText;
  if (!ReadText(argv[1], text) || !ReadText(argv[2], numbersText)) {
    std::fprintf(stderr, "%s: cannot read %s or %s\n", kRoutine, argv[1], argv[2]);
    return 1;
  }
  kes::zones::TZoneNumbers numbers;
  if (const std::string e = kes::zones::ParseZoneNumbers(numbersText, numbers); !e.empty()) {
    std::fprintf(stderr, "%s: %s: %s\n", kRoutine, argv[2], e.c_str());
    return 1;
  }

  std::vector<TPlaceLine> places;
  size_t lineNo = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + at, end - at);
    at = end + 1;
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    TPlaceLine p;
    if (const std::string why = ParseLine(line, numbers.Names.size(), p); !why.empty()) {
      std::fprintf(stderr, "%s: %s line %zu: %s\n", kRoutine, argv[1], lineNo, why.c_str());
      return 1;
    }
    places.push_back(std::move(p));
  }

  const std::string err = kes::BuildDatabaseFile(
      argv[3],
      [&](kes::TSqliteDb& db) {
        if (std::string e = db.Exec(kes::kPlacesDbSchema, kRoutine); !e.empty()) return e;
        kes::TSqliteTransaction transaction(db, kRoutine);
        if (!transaction.Error().empty()) return transaction.Error();
        kes::TSqliteStatement insert(db,
                                     "INSERT INTO cities (name, name_key, lat, lon, dstptr, "
                                     "cntrystate) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                                     kRoutine);
        for (const TPlaceLine& p : places) {
          insert.Reset();
          insert.Bind(1, std::string_view(p.Name))
              .Bind(2, std::string_view(kes::UpperKey(p.Name)))
              .Bind(3, p.Lat)
              .Bind(4, p.Lon)
              .Bind(5, p.Zone)
              .Bind(6, std::string_view(p.Country));
          if (std::string e = insert.Run(); !e.empty()) return e;
        }
        return transaction.Commit();
      },
      kRoutine);
  if (!err.empty()) {
    std::fprintf(stderr, "%s: %s\n", kRoutine, err.c_str());
    return 1;
  }
  std::printf("%zu places written to %s\n", places.size(), argv[3]);
  return 0;
}

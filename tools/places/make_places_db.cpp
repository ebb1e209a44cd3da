// Builds the places database SYS/cities_bas.mdb from the committed places list
// data/places/cities.tsv (made by prepare_places beside this file). Each name of a city
// (English, and Russian where the list has it) gets its key in city_names: the name through
// the program's own SearchKey, the same function the search applies to what the user types.
//
// Usage: make_places_db <cities.tsv> <zone-numbers.txt> <cities_bas.mdb>
//
// A line that is not "name<TAB>latitude<TAB>longitude<TAB>zone number<TAB>country[<TAB>Russian
// name<TAB>population]", a name
// wider than a chart's place, coordinates beyond the globe or a zone number the time-zone
// tables do not have fails the build, naming the line.
#include <cstdio>
#include <string>
#include <vector>

#include "core/store/db_schema.h"
#include "core/store/places_db.h"
#include "core/store/sqlite_db.h"
#include "tools/common/read_text.h"
#include "tools/places/places_list.h"
#include "tools/zone_tables/zone_numbers.h"

namespace {

constexpr const char* kRoutine = "make_places_db";

using kes::tools::ReadText;
using kes::tools::TPlaceLine;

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
  if (const std::string why = kes::tools::ReadPlacesList(text, numbers.Names.size(), places);
      !why.empty()) {
    std::fprintf(stderr, "%s: %s %s\n", kRoutine, argv[1], why.c_str());
    return 1;
  }

  const std::string err = kes::BuildDatabaseFile(
      argv[3],
      [&](kes::TSqliteDb& db) {
        if (std::string e = db.Exec(kes::kPlacesDbSchema, kRoutine); !e.empty()) return e;
        kes::TSqliteTransaction transaction(db, kRoutine);
        if (!transaction.Error().empty()) return transaction.Error();
        kes::TPlaceWriter writer(db);
        for (const TPlaceLine& p : places) {
          if (std::string e =
                  writer.Add({p.Name, p.NameRu, p.Lat, p.Lon, p.Zone, p.Country, p.Population});
              !e.empty()) {
            return e;
          }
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

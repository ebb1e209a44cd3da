// Builds the locations editor's places table SYS/cities_bas.dbf (and its code-page file
// cities_bas.cpg) from the committed places list data/places/cities.tsv, in the layout of
// core/store/location_fields.h. The Russian column takes the list's Russian name where the
// place has one that fits the field; every other language's name starts as the English one,
// and the editor translates them.
//
// Usage: make_locations_dbf <cities.tsv> <zone-numbers.txt> <cities_bas.dbf>
//
// The table is written under a temporary name and renamed when whole. A line of the list
// that is no place, or a name that does not fit its field, fails the build naming the line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/store/location_fields.h"
#include "platform/dbase/dbf_table.h"
#include "tools/common/read_text.h"
#include "tools/places/places_list.h"
#include "tools/zone_tables/zone_numbers.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRoutine = "make_locations_dbf";

// Writes the places into a new table at file; the error text, empty on success.
std::string WriteTable(const std::string& file, const std::vector<kes::tools::TPlaceLine>& places) {
  std::vector<kes::TDbfField> fields;
  for (const kes::TLocationField& f : kes::kLocationFields) {
    fields.push_back({std::string(f.Name), f.Type, f.Width, f.Decimals});
  }
  std::string error;
  std::unique_ptr<kes::TDbfTable> table = kes::TDbfTable::Create(file, fields, error);
  if (!table) return error;
  constexpr int kLanguages = static_cast<int>(kes::kLocationNameFields.size());
  const int lat = table->FieldIndex("lat");
  const int lon = table->FieldIndex("lon");
  const int zone = table->FieldIndex("dstptr");
  const int country = table->FieldIndex("cntrystate");
  int record = 0;
  for (const kes::tools::TPlaceLine& p : places) {
    const auto fail = [&](const std::string& why) {
      return "place " + std::to_string(record + 1) + " \"" + p.Name + "\": " + why;
    };
    for (int language = 0; language < kLanguages; ++language) {
      constexpr int kRussian = 1;
      if (language == kRussian && !p.NameRu.empty() &&
          table->SetText(record, language, p.NameRu).empty()) {
        continue;
      }
      if (std::string e = table->SetText(record, language, p.Name); !e.empty()) return fail(e);
    }
    for (std::string e :
         {table->SetNumber(record, lat, p.Lat), table->SetNumber(record, lon, p.Lon),
          table->SetNumber(record, zone, static_cast<double>(p.Zone)),
          table->SetText(record, country, p.Country)}) {
      if (!e.empty()) return fail(e);
    }
    ++record;
  }
  return table->Close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <cities.tsv> <zone-numbers.txt> <cities_bas.dbf>\n", argv[0]);
    return 2;
  }
  std::string text;
  std::string numbersText;
  if (!kes::tools::ReadText(argv[1], text) || !kes::tools::ReadText(argv[2], numbersText)) {
    std::fprintf(stderr, "%s: cannot read %s or %s\n", kRoutine, argv[1], argv[2]);
    return 1;
  }
  kes::zones::TZoneNumbers numbers;
  if (const std::string e = kes::zones::ParseZoneNumbers(numbersText, numbers); !e.empty()) {
    std::fprintf(stderr, "%s: %s: %s\n", kRoutine, argv[2], e.c_str());
    return 1;
  }
  std::vector<kes::tools::TPlaceLine> places;
  if (const std::string why = kes::tools::ReadPlacesList(text, numbers.Names.size(), places);
      !why.empty()) {
    std::fprintf(stderr, "%s: %s %s\n", kRoutine, argv[1], why.c_str());
    return 1;
  }

  // shapelib names the code-page file after the table: "x.tmp.dbf" comes with "x.tmp.cpg".
  const fs::path target(argv[3]);
  const fs::path stem = target.parent_path() / target.stem();
  const fs::path temporary = stem.string() + ".tmp.dbf";
  const fs::path temporaryCpg = stem.string() + ".tmp.cpg";
  if (const std::string e = WriteTable(temporary.string(), places); !e.empty()) {
    std::fprintf(stderr, "%s: %s\n", kRoutine, e.c_str());
    std::error_code ec;
    fs::remove(temporary, ec);
    fs::remove(temporaryCpg, ec);
    return 1;
  }
  std::error_code ec;
  fs::rename(temporaryCpg, stem.string() + ".cpg", ec);
  if (!ec) fs::rename(temporary, target, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kRoutine, argv[3], ec.message().c_str());
    return 1;
  }
  std::printf("%zu places written to %s\n", places.size(), argv[3]);
  return 0;
}

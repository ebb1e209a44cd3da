// The committed places list data/places/cities.tsv, as the tools that build the places files
// of the base folder read it: one place a line, "name<TAB>latitude<TAB>longitude<TAB>zone
// number<TAB>country[<TAB>Russian name<TAB>population]"; empty lines and lines beginning
// with "#" are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kes::tools {

struct TPlaceLine {
  std::string Name;  // UTF-8
  double Lat = 0;    // degrees, north positive
  double Lon = 0;    // degrees, east positive
  int64_t Zone = 0;  // zone number of data/tz/zone-numbers.txt
  std::string Country;
  std::string NameRu;  // UTF-8; empty: the place has no Russian name
  int64_t Population = 0;
};

// Every place of the list in out. A line that is no place (a name that is empty, not UTF-8
// or wider than a chart's place; coordinates beyond the globe; a zone number outside
// 1..zoneCount) gives the error text naming its line number and the reason; out then holds
// the places before it.
std::string ReadPlacesList(std::string_view text, size_t zoneCount, std::vector<TPlaceLine>& out);

}  // namespace kes::tools

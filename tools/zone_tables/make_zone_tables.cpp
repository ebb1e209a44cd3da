// Builds the time-zone history tables from the IANA time-zone database that Debian's tzdata
// installs: SYS/timezone.dat (plain), SYS/timezone.bsh (the same records enciphered) and
// SYS/timezone.idx (the zone index), one chain per zone of data/tz/zone-numbers.txt.
//
// Usage: make_zone_tables <zoneinfo folder> <zone-numbers.txt> <output folder>
//        make_zone_tables --append-new-zones <zoneinfo folder> <zone-numbers.txt>
//
// The zoneinfo folder gives tzdata.zi (the zone lines: standard offsets) and the compiled
// zone files (the transitions). The report names the database's version and every case the
// 8-byte record cannot hold as it is.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/model/stored/zone_history_format.h"
#include "core/store/atomic_file.h"
#include "core/store/zone_cipher.h"
#include "tools/common/read_text.h"
#include "tools/zone_tables/civil_time.h"
#include "tools/zone_tables/tzdata_source.h"
#include "tools/zone_tables/tzif_file.h"
#include "tools/zone_tables/zone_chain.h"
#include "tools/zone_tables/zone_numbers.h"
#include "tools/zone_tables/zone_periods.h"

namespace {

using namespace kes::zones;

int Fail(const std::string& message) {
  std::fprintf(stderr, "make_zone_tables: %s\n", message.c_str());
  return 1;
}

using kes::tools::ReadText;

std::string Bytes(const std::vector<kes::TDSTRecord>& records) {
  return std::string(reinterpret_cast<const char*>(records.data()),
                     records.size() * kes::kDSTRecordSize);
}

int AppendNewZones(const TTzdataSource& source, const std::string& mapFile, TZoneNumbers& numbers) {
  const std::vector<std::string> added = UnnumberedZones(source, numbers);
  for (const std::string& name : added) {
    numbers.Names.push_back(name);
    std::printf("%zu\t%s\n", numbers.Names.size(), name.c_str());
  }
  if (added.empty()) {
    std::printf("every zone of tzdata %s has a number\n", source.Version.c_str());
    return 0;
  }
  const std::string error = kes::WriteFileAtomic(mapFile, FormatZoneNumbers(numbers));
  return error.empty() ? 0 : Fail(error);
}

int Build(const std::string& zoneinfo, const TTzdataSource& source, const TZoneNumbers& numbers,
          const std::string& outDir) {
  // The transitions are needed a little past the table's last minute, whatever the zone.
  const int64_t end = TableEndSeconds() + 2 * kSecondsPerDay;

  std::vector<kes::TDSTRecord> table;
  std::map<std::string, size_t> chainStart;  // canonical zone -> first record
  std::string index;
  TChainReport report;
  size_t largest = 0;
  std::string largestZone;
  for (const std::string& name : numbers.Names) {
    const std::string zone = CanonicalZone(source, name);
    if (zone.empty()) return Fail("zone " + name + " of the zone numbers is not in tzdata");
    if (!chainStart.contains(zone)) {
      TTzifData file;
      std::string error = ReadTzif(zoneinfo + "/" + zone, file);
      std::vector<TZonePeriod> periods;
      if (error.empty()) error = ZonePeriods(file, source.Zones.at(zone), end, periods);
      if (!error.empty()) return Fail(zone + ": " + error);
      const std::vector<kes::TDSTRecord> chain = ZoneChain(zone, periods, report);
      chainStart[zone] = table.size();
      table.insert(table.end(), chain.begin(), chain.end());
      if (chain.size() > largest) {
        largest = chain.size();
        largestZone = zone;
      }
    }
    const size_t start = chainStart[zone];
    if (start > 0xFFFF) return Fail("the table outgrows its 16-bit index");
    index += static_cast<char>(start & 0xFF);
    index += static_cast<char>(start >> 8);
  }

  std::string plain = Bytes(table);
  std::string enciphered = plain;
  const kes::TZoneCipher cipher(kes::kTimeZonePassPhraseDefault);
  if (!cipher.Problem().empty()) return Fail(cipher.Problem());
  cipher.Encipher({reinterpret_cast<uint8_t*>(enciphered.data()), enciphered.size()});
  for (const auto& [file, bytes] :
       {std::pair{"timezone.dat", &plain}, std::pair{"timezone.bsh", &enciphered},
        std::pair{"timezone.idx", &index}}) {
    const std::string error = kes::WriteFileAtomic(outDir + "/" + file, *bytes);
    if (!error.empty()) return Fail(error);
  }

  std::printf(
      "tzdata %s: %zu zone numbers, %zu chains, %zu records (%zu bytes); largest chain "
      "%s with %zu records\n",
      source.Version.c_str(), numbers.Names.size(), chainStart.size(), table.size(), plain.size(),
      largestZone.c_str(), largest);
  std::printf("war time periods %d, double summer time periods %d, folded periods %d\n",
              report.WarTimePeriods, report.DoubleSummerPeriods, report.FoldedPeriods);
  for (const auto& [what, span] : report.Notes) {
    std::printf("  %s: %d..%d, %d change(s)\n", what.c_str(), span.FirstYear, span.LastYear,
                span.Periods);
  }
  for (const std::string& name : UnnumberedZones(source, numbers)) {
    std::printf(
        "warning: zone %s has no number and no table; run make_zone_tables "
        "--append-new-zones and commit the numbers\n",
        name.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool append = !args.empty() && args[0] == "--append-new-zones";
  if (args.size() != 3) {
    std::fprintf(stderr,
                 "usage: make_zone_tables <zoneinfo folder> <zone-numbers.txt> <output folder>\n"
                 "       make_zone_tables --append-new-zones <zoneinfo folder> "
                 "<zone-numbers.txt>\n");
    return 2;
  }
  const std::string& zoneinfo = append ? args[1] : args[0];
  const std::string& mapFile = append ? args[2] : args[1];

  TTzdataSource source;
  std::string error = ReadTzdataSource(zoneinfo + "/tzdata.zi", source);
  if (!error.empty()) return Fail(error);
  std::string mapText;
  if (!ReadText(mapFile, mapText)) return Fail("cannot read " + mapFile);
  TZoneNumbers numbers;
  error = ParseZoneNumbers(mapText, numbers);
  if (!error.empty()) return Fail(mapFile + ": " + error);

  return append ? AppendNewZones(source, mapFile, numbers)
                : Build(zoneinfo, source, numbers, args[2]);
}

// The chain of table records of one zone, from its periods:
// - a chain begins at 1850-01-01 00:00 local time; earlier moments have no data (the
//   reader then uses longitude / 15);
// - a stretch of local mean time (abbreviation "LMT") becomes a "no data" record that
//   carries the local mean time's offset (so that the universal time of the change out of
//   it is exact), except one that ends in a jump across the date line (more than 12 hours),
//   which keeps its offset as data, as longitude / 15 would be a day off there;
// - the saving of a period is its total offset less the standard offset: 0 is type 0, one
//   hour type 1 (type 2 under a war-time abbreviation), two hours type 3; any other saving
//   (20, 30, 40 or 90 minutes) is folded into the zone offset as type 0, which keeps the
//   total exact and loses only the label;
// - a record's moment is the change's instant plus the smaller of the offsets before and
//   after it (the earlier wall-clock reading), in whole minutes; offsets are rounded to the
//   minute;
// - changes that leave the codes and the type as they were are left out; the chain ends
//   with a record at 2105-12-31 23:59 repeating its last codes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/model/stored/zone_history_format.h"
#include "tools/zone_tables/zone_periods.h"

namespace kes::zones {

// What the generator reports: counts of the daylight-saving types written, and the cases the
// record cannot hold as they are, summed up per zone, kind and detail.
struct TChainReport {
  int WarTimePeriods = 0;
  int DoubleSummerPeriods = 0;
  int FoldedPeriods = 0;
  struct TSpan {
    int FirstYear = 0;
    int LastYear = 0;
    int Periods = 0;
  };
  std::map<std::string, TSpan> Notes;  // "zone: what" -> years and number of periods
};

std::vector<TDSTRecord> ZoneChain(const std::string& zone, const std::vector<TZonePeriod>& periods,
                                  TChainReport& report);

// The first and the last moment of the tables, local time, seconds since 1970.
int64_t TableStartSeconds();
int64_t TableEndSeconds();

}  // namespace kes::zones

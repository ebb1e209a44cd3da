#include "tools/zone_tables/zone_chain.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/model/names/zone_tables.h"
#include "tools/zone_tables/civil_time.h"

namespace kes::zones {
namespace {

constexpr int32_t kDateLineJump = 12 * 3600;

constexpr std::array<std::string_view, 16> kWarTimeAbbreviations = {
    "EWT", "EPT", "CWT", "CPT", "MWT", "MPT", "PWT", "PPT",
    "AWT", "APT", "NWT", "NPT", "YWT", "YPT", "HWT", "HPT"};

struct TEntry {
  std::optional<int64_t> Moment;  // local minutes since 1970; none for the first period
  TZoneCodes Codes;
  uint8_t Type = 0;
  bool Folded = false;             // a saving the types cannot hold, folded into the zone offset
  std::vector<std::string> Notes;  // what the record cannot hold as it is
};

std::string Offset(int minutes) {
  const int a = std::abs(minutes);
  char text[16];
  std::snprintf(text, sizeof text, "%c%d:%02d", minutes < 0 ? '-' : '+', a / 60, a % 60);
  return text;
}

TEntry Classify(const std::vector<TZonePeriod>& periods, size_t i) {
  const TZonePeriod& p = periods[i];
  const int total = static_cast<int>(RoundToMinutes(p.Total));
  TEntry e;
  e.Codes = EncodeZoneMinutes(total);
  if (p.Abbreviation == "LMT") {
    // The offset the stretch ends in (a zone line may split it without a change).
    size_t next = i + 1;
    while (next < periods.size() && periods[next].Total == p.Total) ++next;
    const bool dateLine =
        next < periods.size() && std::abs(int64_t{periods[next].Total} - p.Total) > kDateLineJump;
    if (dateLine) {
      e.Notes.push_back("local mean time " + Offset(total) + " kept before a date-line jump");
    } else {
      e.Type = kDSTNoData;
    }
    return e;
  }
  const int save = static_cast<int>(RoundToMinutes(int64_t{p.Total} - p.Std));
  if (save == 60) {
    const bool war = std::find(kWarTimeAbbreviations.begin(), kWarTimeAbbreviations.end(),
                               p.Abbreviation) != kWarTimeAbbreviations.end();
    e.Type = war ? 2 : 1;
  } else if (save == 120) {
    e.Type = 3;
  } else if (save != 0) {
    e.Folded = true;
    e.Notes.push_back("saving of " + Offset(save) + " folded into the zone offset");
  }
  const int zone = total - static_cast<int>(DSTHours[e.Type]) * 60;
  e.Codes = EncodeZoneMinutes(zone);
  if (zone > 0 && zone < 60) {
    e.Notes.push_back("zone offset " + Offset(zone) + " east under one hour");
  }
  return e;
}

TDSTRecord Record(int64_t localMinutes, const TEntry& e) {
  const TCivilTime t = CivilFromSeconds(localMinutes * 60);
  return {static_cast<uint8_t>(t.Year - kZoneTableBaseYear),
          static_cast<uint8_t>(t.Month),
          static_cast<uint8_t>(t.Day),
          static_cast<uint8_t>(t.Hour),
          static_cast<uint8_t>(t.Minute),
          e.Codes.Hours,
          e.Codes.Minutes,
          e.Type};
}

}  // namespace

int64_t TableStartSeconds() {
  return SecondsFromCivil({kZoneTableBaseYear, 1, 1, 0, 0, 0});
}

int64_t TableEndSeconds() {
  return SecondsFromCivil(
      {kZoneTableLastYear, kChainEndMonth, kChainEndDay, kChainEndHour, kChainEndMinute, 0});
}

std::vector<TDSTRecord> ZoneChain(const std::string& zone, const std::vector<TZonePeriod>& periods,
                                  TChainReport& report) {
  const int64_t first = TableStartSeconds() / 60;
  const int64_t last = TableEndSeconds() / 60;

  std::vector<TEntry> entries;
  for (size_t i = 0; i < periods.size(); ++i) {
    TEntry e = Classify(periods, i);
    if (i > 0) {
      const int64_t before = std::min(periods[i - 1].Total, periods[i].Total);
      e.Moment = RoundToMinutes(periods[i].Start + before);
    }
    entries.push_back(std::move(e));
  }

  // The entry in force at the table's first moment, then those after it.
  size_t from = 0;
  while (from + 1 < entries.size() && *entries[from + 1].Moment <= first) ++from;

  std::vector<TDSTRecord> chain;
  std::optional<int64_t> lastMoment;
  const auto emit = [&](int64_t moment, const TEntry& e) {
    if (!chain.empty()) {
      const TDSTRecord& prev = chain.back();
      if (prev.ZoneHoursCode == e.Codes.Hours && prev.ZoneMinutesCode == e.Codes.Minutes &&
          prev.DSTType == e.Type) {
        return;
      }
    }
    const int year = CivilFromSeconds(moment * 60).Year;
    const auto note = [&](const std::string& what) {
      auto& span = report.Notes[zone + ": " + what];
      if (span.Periods == 0) span.FirstYear = year;
      span.LastYear = year;
      ++span.Periods;
    };
    if (lastMoment && moment <= *lastMoment) note("a change at or before the one before it");
    for (const std::string& what : e.Notes) note(what);
    if (e.Type == 2) ++report.WarTimePeriods;
    if (e.Type == 3) ++report.DoubleSummerPeriods;
    if (e.Folded) ++report.FoldedPeriods;
    chain.push_back(Record(moment, e));
    lastMoment = moment;
  };
  emit(first, entries[from]);
  for (size_t i = from + 1; i < entries.size() && *entries[i].Moment <= last; ++i) {
    emit(*entries[i].Moment, entries[i]);
  }

  TDSTRecord end{255, kChainEndMonth, kChainEndDay, kChainEndHour, kChainEndMinute, 100,
                 0,   kDSTNoData};
  if (!chain.empty()) {
    end.ZoneHoursCode = chain.back().ZoneHoursCode;
    end.ZoneMinutesCode = chain.back().ZoneMinutesCode;
    end.DSTType = chain.back().DSTType;
  }
  chain.push_back(end);
  return chain;
}

}  // namespace kes::zones

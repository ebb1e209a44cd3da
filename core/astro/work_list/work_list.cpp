#include "core/astro/work_list/work_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/work_list/chart_list.h"
#include "core/astro/work_list/deferred_blocks.h"
#include "core/astro/work_list/stored_chart.h"
#include "core/model/base/errors.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/stored/work_list_check.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_edit.h"

namespace kes {
namespace {

constexpr uint16_t kGroupPalette = 1;
constexpr uint16_t kMaxChartKey = 65535;

TWorkListResult Refused(std::string text) {
  TWorkListResult r;
  r.Error = std::move(text);
  return r;
}

std::string Outside(const char* routine, size_t i) {
  return std::string(routine) + "(): entry #" + std::to_string(i) +
         " is outside the work list of " + std::to_string(WorkList.size()) + " charts";
}

std::string NoRoom(const char* routine, size_t added) {
  return std::string(routine) + "(): the work list holds " + std::to_string(WorkList.size()) +
         " charts; " + std::to_string(added) + " more would pass the " +
         std::to_string(kWorkListMax) + " it can hold";
}

// Why the chart cannot be stored, empty when it can.
std::string CannotStore(const TAstroChart& chart) {
  TAstroChart probe;  // only the switch fields are read
  probe.AspectFilter = chart.AspectFilter;
  probe.HouseSystem = chart.HouseSystem;
  probe.ChartKind = chart.ChartKind;
  probe.MCMethod = chart.MCMethod;
  probe.Palette = chart.Palette;
  probe.ChartStyle = chart.ChartStyle;
  probe.Centre = chart.Centre;
  probe.Harmonic = chart.Harmonic;
  probe.Ayanamsa.Mode = chart.Ayanamsa.Mode;
  std::string why = CheckChartSwitches(probe);
  if (!(chart.JD >= kFirstStoredJD && chart.JD <= kLastStoredJD)) {
    why += "The moment " + FloatToStrDot(chart.JD) + " is outside the Julian days " +
           FloatToStrDot(kFirstStoredJD) + ".." + FloatToStrDot(kLastStoredJD) + "\r\n";
  }
  return why;
}

std::string TrimmedName(const TAstroChartStatic& e) {
  return std::string(Trim(StaticText(e.ChartName)));
}

// A single, not calculated entry for chart; the warning about its key goes to warning.
TAstroChartStatic SingleEntry(const TAstroChart& chart, int64_t chartKey, std::string& warning) {
  TAstroChartStatic e = NewStaticChart();
  ChartInputsToStatic(chart, e);
  for (size_t k = 0; k < std::size(e.AspectSwitches); ++k) {
    e.AspectSwitches[k] = k < AspOn.size() && AspOn[k] ? 1 : 0;
  }
  if (chartKey >= 0 && chartKey <= kMaxChartKey) {
    e.ChartKey = static_cast<uint16_t>(chartKey);
  } else {
    e.ChartKey = 0;
    warning += "The chart's database key " + std::to_string(chartKey) +
               " cannot be kept in the work list; the entry is not linked to the chart's notes\r\n";
  }
  e.RingCount = 1;
  return e;
}

// The other entries' aspect blocks stay where they are, read or still in the file.
void Append(const TAstroChartStatic& e) {
  WorkList.push_back(e);
  AppendWorkAspectBlock();
}

// A group entry of the given rings, which are already in the list.
TAstroChartStatic GroupEntry(const std::vector<size_t>& rings, const TAstroChartStatic& first) {
  TAstroChartStatic g = NewStaticChart();
  g.GroupFlag = 1;
  g.RingCount = static_cast<uint8_t>(rings.size());
  for (size_t r = 0; r < rings.size(); ++r) g.RingMembers[r] = static_cast<uint8_t>(rings[r]);
  g.Calculated = 1;
  g.Harmonic = 1;
  g.OrbScale = 1.0;
  g.Palette = kGroupPalette;
  g.AspectFilter = afAll;
  std::copy(std::begin(first.ObjOn), std::end(first.ObjOn), g.ObjOn);
  std::copy(std::begin(first.ObjOn), std::end(first.ObjOn), g.ObjShown);
  return g;
}

bool IsFreeSingle(size_t i) {
  const TAstroChartStatic& e = WorkList[i];
  return e.GroupFlag == 0 && e.MemberOfGroup == 0 && GroupsUsing(WorkList, i).empty();
}

TWorkListResult Cast(TWorkListResult r) {
  r.Changed = true;
  r.CastMessages += CalcChartList();
  return r;
}

}  // namespace

TWorkListResult AddWorkChart(const TAstroChart& chart, int64_t chartKey) {
  if (WorkList.size() + 1 > kWorkListMax) return Refused(NoRoom("AddWorkChart", 1));
  const std::string why = CannotStore(chart);
  if (!why.empty()) return Refused("AddWorkChart(): the chart cannot be stored\r\n" + why);
  TWorkListResult r;
  r.CastMessages = AlignWorkAspects();
  Append(SingleEntry(chart, chartKey, r.Warning));
  Preferences.WorkChartListIndex = static_cast<int32_t>(WorkList.size() - 1);
  return Cast(std::move(r));
}

TWorkListResult AddWorkCharts(const std::vector<const TAstroChart*>& charts, int64_t chartKey) {
  if (charts.empty()) return {};
  if (WorkList.size() + charts.size() > kWorkListMax) {
    return Refused(NoRoom("AddWorkCharts", charts.size()));
  }
  for (const TAstroChart* chart : charts) {
    const std::string why = CannotStore(*chart);
    if (!why.empty()) return Refused("AddWorkCharts(): a chart cannot be stored\r\n" + why);
  }
  TWorkListResult r;
  r.CastMessages = AlignWorkAspects();
  for (const TAstroChart* chart : charts) {
    std::string warning;
    Append(SingleEntry(*chart, chartKey, warning));
    // One word about a key that cannot be kept, not one for each chart.
    if (r.Warning.empty()) r.Warning = warning;
  }
  Preferences.WorkChartListIndex = static_cast<int32_t>(WorkList.size() - 1);
  return Cast(std::move(r));
}

TWorkListResult AddBiWheel(size_t a, size_t b) {
  if (a >= WorkList.size()) return Refused(Outside("AddBiWheel", a));
  if (b >= WorkList.size()) return Refused(Outside("AddBiWheel", b));
  if (a == b) return Refused("AddBiWheel(): a bi-wheel needs two different charts");
  for (const size_t i : {a, b}) {
    if (!IsFreeSingle(i)) {
      return Refused("AddBiWheel(): chart #" + std::to_string(i) +
                     " is a wheel or a ring of one; a chart can be a ring of one wheel only");
    }
  }
  if (WorkList.size() + 1 > kWorkListMax) return Refused(NoRoom("AddBiWheel", 1));
  TWorkListResult r;
  r.CastMessages = AlignWorkAspects();
  const size_t j = WorkList.size();
  TAstroChartStatic g = GroupEntry({a, b}, WorkList[a]);
  g.JD = WorkList[a].JD;
  SetStaticText(g.ChartName, TrimmedName(WorkList[a]) + " + " + TrimmedName(WorkList[b]));
  Append(g);
  WorkList[a].MemberOfGroup = WorkList[b].MemberOfGroup = static_cast<uint8_t>(j);
  Preferences.WorkChartListIndex = static_cast<int32_t>(j);
  r.Changed = true;
  return r;
}

TWorkListResult AddTriWheel(const std::array<const TAstroChart*, 3>& rings,
                            std::string_view groupName, int64_t chartKey) {
  if (WorkList.size() + 4 > kWorkListMax) return Refused(NoRoom("AddTriWheel", 4));
  for (const TAstroChart* ring : rings) {
    if (ring == nullptr) return Refused("AddTriWheel(): a ring has no chart");
    const std::string why = CannotStore(*ring);
    if (!why.empty()) return Refused("AddTriWheel(): a ring cannot be stored\r\n" + why);
  }
  TWorkListResult r;
  r.CastMessages = AlignWorkAspects();
  const size_t k = WorkList.size();
  std::vector<size_t> members;
  const TAstroChart* natal = rings[0];
  for (const TAstroChart* ring : rings) {
    TAstroChartStatic e = SingleEntry(*ring, chartKey, r.Warning);
    e.MemberOfGroup = static_cast<uint8_t>(k + 3);
    members.push_back(WorkList.size());
    Append(e);
    if (ring->ChartKind == ckNatal && natal->ChartKind != ckNatal) natal = ring;
  }
  TAstroChartStatic g = GroupEntry(members, WorkList[k]);
  g.JD = natal->JD;
  SetStaticText(g.ChartName, groupName);
  Append(g);
  Preferences.WorkChartListIndex = static_cast<int32_t>(k + 3);
  return Cast(std::move(r));
}

TWorkListResult DeleteWorkChart(size_t k) {
  if (k >= WorkList.size()) return Refused(Outside("DeleteWorkChart", k));
  const std::vector<size_t> users = GroupsUsing(WorkList, k);
  if (!users.empty()) {
    TWorkListResult r;
    r.Warning = "This chart cannot be removed\r\nbecause it is used in multiwheel\r\n" +
                TrimmedName(WorkList[users.front()]) + "\r\n\r\nRemove multiwheel chart first";
    return r;
  }
  TWorkListResult r;
  r.CastMessages = AlignWorkAspects();
  WorkList.erase(WorkList.begin() + static_cast<std::ptrdiff_t>(k));
  EraseWorkAspectBlock(k);  // the blocks still in the file stay there
  for (TAstroChartStatic& e : WorkList) {
    if (e.GroupFlag != 0) {
      for (int m = 0; m < std::min<int>(e.RingCount, kMaxRings); ++m) {
        if (e.RingMembers[m] > k) --e.RingMembers[m];
      }
    }
    if (e.MemberOfGroup == k) {
      e.MemberOfGroup = 0;
    } else if (e.MemberOfGroup > k) {
      --e.MemberOfGroup;
    }
  }
  ClampWorkChartListIndex();
  r.Changed = true;
  return r;
}

TWorkListResult DeleteWorkEntry(size_t k) {
  if (k >= WorkList.size()) return Refused(Outside("DeleteWorkEntry", k));
  const TAstroChartStatic& e = WorkList[k];
  std::vector<size_t> rings;
  if (e.GroupFlag != 0) {
    for (int m = 0; m < std::min<int>(e.RingCount, kMaxRings); ++m) {
      const size_t ring = e.RingMembers[m];
      if (ring < WorkList.size() && ring != k) rings.push_back(ring > k ? ring - 1 : ring);
    }
  }
  TWorkListResult r = DeleteWorkChart(k);
  if (!r.Changed) return r;
  std::sort(rings.begin(), rings.end(), std::greater<>());
  rings.erase(std::unique(rings.begin(), rings.end()), rings.end());
  for (const size_t ring : rings) {
    if (WorkList[ring].GroupFlag != 0 || !GroupsUsing(WorkList, ring).empty()) {
      r.Warning += "Chart #" + std::to_string(ring) + " is kept: another wheel uses it\r\n";
      continue;
    }
    const TWorkListResult d = DeleteWorkChart(ring);
    r.Error += d.Error;
    r.CastMessages += d.CastMessages;
  }
  return r;
}

void MarkAllWorkChartsStale() {
  for (TAstroChartStatic& e : WorkList) {
    if (e.GroupFlag == 0) e.Calculated = 0;
  }
}

TWorkListResult RecalcWorkCharts() {
  if (WorkList.empty()) return Refused("No chart to recalculate");
  TWorkListResult r = Cast({});
  r.Error = r.CastMessages;
  return r;
}

TWorkListResult RecalcWorkChart(int64_t n) {
  if (WorkList.empty()) return Refused("No chart to recalculate");
  if (n < 0 || static_cast<uint64_t>(n) >= WorkList.size()) {
    TWorkListResult r;
    r.Warning = "Chart #" + std::to_string(n) + " does not exists";
    return r;
  }
  TAstroChartStatic& e = WorkList[static_cast<size_t>(n)];
  if (e.GroupFlag == 0) e.Calculated = 0;
  return RecalcWorkCharts();
}

TWorkListResult SetWorkChartHouseSystem(size_t i, int houseSystem) {
  if (i >= WorkList.size()) return Refused(Outside("SetWorkChartHouseSystem", i));
  if (houseSystem < 0 || houseSystem >= kHouseSystemCount) {
    return Refused("SetWorkChartHouseSystem(): house system " + std::to_string(houseSystem) +
                   " is outside 0.." + std::to_string(kHouseSystemCount - 1));
  }
  TAstroChartStatic& e = WorkList[i];
  e.HouseSystem = static_cast<uint8_t>(houseSystem);
  if (e.GroupFlag == 0) e.Calculated = 0;
  TWorkListResult r;
  r.Changed = true;
  return r;
}

TWorkListResult SetWorkChartAyanamsa(size_t i, int mode) {
  if (i >= WorkList.size()) return Refused(Outside("SetWorkChartAyanamsa", i));
  if (mode == 1) {
    TWorkListResult r;
    r.Warning = "This ayanamsa is not available\r\nin current version.";
    return r;
  }
  if (mode < 0 || mode > numMaxAyanamsaMode) {
    return Refused("SetWorkChartAyanamsa(): ayanamsa mode " + std::to_string(mode) +
                   " is outside 0.." + std::to_string(numMaxAyanamsaMode));
  }
  TAstroChartStatic& e = WorkList[i];
  e.Ayanamsa.Mode = mode;
  if (e.GroupFlag == 0) e.Calculated = 0;
  TWorkListResult r;
  r.Changed = true;
  return r;
}

std::optional<size_t> DateEntryOf(size_t i) {
  if (i >= WorkList.size()) return std::nullopt;
  const TAstroChartStatic& e = WorkList[i];
  if (e.GroupFlag == 0) return i;
  // The ring the wheel view shows and steps: the program-wide choice, as the time step and
  // the casting after a date change use it, so that a typed date lands in the ring shown.
  const uint8_t ring = Preferences.WhichRotate;
  if (e.RingCount != 2 || ring > 1) return std::nullopt;
  try {
    return GroupMembers(WorkList, i)[ring];
  } catch (const RangeError&) {
    return std::nullopt;
  }
}

std::optional<size_t> MarkWorkChartDateChanged(size_t i) {
  const std::optional<size_t> entry = DateEntryOf(i);
  if (entry) WorkList[*entry].Calculated = 0;
  return entry;
}

std::optional<double> ToggleRotateRing(size_t i) {
  if (i >= WorkList.size() || WorkList[i].GroupFlag == 0 || WorkList[i].RingCount != 2) {
    return std::nullopt;
  }
  std::vector<size_t> rings;
  try {
    rings = GroupMembers(WorkList, i);
  } catch (const RangeError&) {
    return std::nullopt;
  }
  // The ring shown is the program-wide choice, which the Preferences also set: the other one
  // is taken, and the entry remembers it.
  TAstroChartStatic& g = WorkList[i];
  g.RotateRing = Preferences.WhichRotate == 0 ? 1 : 0;
  Preferences.WhichRotate = g.RotateRing;
  const TAstroChartStatic& ring = WorkList[rings[g.RotateRing]];
  const bool byMoment = ring.ChartKind == ckNatal || ring.ChartKind == ckTransit;
  const double shown = byMoment ? ring.LocalJD : ring.TargetJD;  // by value: packed fields
  return shown;
}

void ClampWorkChartListIndex() {
  int32_t& index = Preferences.WorkChartListIndex;
  if (WorkList.empty() || index < 0) {
    index = 0;
  } else if (static_cast<size_t>(index) >= WorkList.size()) {
    index = static_cast<int32_t>(WorkList.size() - 1);
  }
}

void ClearWorkList() {
  DropDeferredWorkAspects();
  WorkList.clear();
  WorkAspects.clear();
  Preferences.WorkChartListIndex = 0;
}

}  // namespace kes

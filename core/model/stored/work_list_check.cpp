#include "core/model/stored/work_list_check.h"

#include <cmath>
#include <string>

#include "core/model/base/errors.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/settings/preferences.h"
#include "core/model/text/number_text.h"

namespace kes {
namespace {

// The palette of the entries the Charts Manager makes.
constexpr uint16_t kNewEntryPalette = 1;

class TRecordMender {
 public:
  explicit TRecordMender(size_t index) : index_(index) {}

  // A byte field outside lo..hi takes the value fresh.
  template <class Field>
  void Switch(const char* name, Field& field, long long lo, long long hi, Field fresh) {
    const long long v = field;
    if (v >= lo && v <= hi) return;
    Say(std::string(name) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
        std::to_string(hi) + "; set to " + std::to_string(static_cast<long long>(fresh)));
    field = fresh;
    stale_ = true;
  }

  // An input number that is not finite takes the value fresh.
  double Number(const char* name, double value, double fresh) {
    if (std::isfinite(value)) return value;
    Say(std::string(name) + " is not a number; set to " + FloatToStrDot(fresh));
    stale_ = true;
    return fresh;
  }

  // A calculated number that is not finite is cleared.
  double Calculated(double value) {
    if (std::isfinite(value)) return value;
    damaged_ = true;
    return 0;
  }
  uint8_t Place(uint8_t value) {
    if (value <= 12) return value;
    damaged_ = true;
    return 0;
  }

  bool Damaged() const { return damaged_; }
  // An input was mended: what was calculated from it no longer holds.
  bool Stale() const { return stale_ || damaged_; }

  void Say(const std::string& what) {
    text_ += "ValidateWorkList(): chart #" + std::to_string(index_) + ": " + what + "\r\n";
  }
  const std::string& Text() const { return text_; }

 private:
  size_t index_;
  bool damaged_ = false;
  bool stale_ = false;
  std::string text_;
};

uint8_t FreshHouseSystem() {
  return Preferences.DefaultHouseSys < kHouseSystemCount
             ? static_cast<uint8_t>(Preferences.DefaultHouseSys)
             : uint8_t{hsPlacidus};
}

void MendSwitches(TAstroChartStatic& rec, TRecordMender& m) {
  m.Switch("group flag", rec.GroupFlag, 0, 1, uint8_t{1});
  m.Switch("Equatorial", rec.Equatorial, 0, 1, uint8_t{0});
  m.Switch("HouseSystem", rec.HouseSystem, 0, kHouseSystemCount - 1, FreshHouseSystem());
  m.Switch("Centre", rec.Centre, 0, 1, uint8_t{0});
  m.Switch("Harmonic", rec.Harmonic, 1, 255, uint8_t{1});
  m.Switch("ChartKind", rec.ChartKind, 0, kChartKindCount - 1, uint8_t{ckNatal});
  m.Switch("MCMethod", rec.MCMethod, 0, kMCMethodCount - 1, uint8_t{mmTime});
  m.Switch("ChartStyle", rec.ChartStyle, 0, kChartStyleCount - 1, uint8_t{0});
  m.Switch("AspectFilter", rec.AspectFilter, 0, 2, uint8_t{afAll});
  uint16_t palette = rec.Palette;
  m.Switch("Palette", palette, 0, kPaletteCount - 1, kNewEntryPalette);
  rec.Palette = palette;
  int32_t mode = rec.Ayanamsa.Mode;
  m.Switch("ayanamsa mode", mode, 0, numMaxAyanamsaMode, int32_t{0});
  rec.Ayanamsa.Mode = mode;
}

void MendInputs(TAstroChartStatic& rec, TRecordMender& m, bool momentOk) {
  const double orbScale = m.Number("OrbScale", rec.OrbScale, 1.0);
  rec.OrbScale = orbScale > 0 ? orbScale : 1.0;
  rec.DSTHours = m.Number("DSTHours", rec.DSTHours, 0);
  rec.ZoneHours = m.Number("ZoneHours", rec.ZoneHours, 0);
  rec.GeoLon = m.Number("GeoLon", rec.GeoLon, 0);
  rec.GeoLat = m.Number("GeoLat", rec.GeoLat, 0);
  if (!momentOk) return;
  rec.TargetJD = m.Number("TargetJD", rec.TargetJD, rec.JD);
  rec.NatalJD = m.Number("NatalJD", rec.NatalJD, rec.JD);
  const double local = rec.JD + (rec.ZoneHours + rec.DSTHours) / 24;
  rec.LocalJD = m.Number("the local moment", rec.LocalJD, local);
}

void ClearDamagedResults(TAstroChartStatic& rec, TRecordMender& m) {
  for (size_t i = 0; i < kStaticObjectCount; ++i) {
    rec.ObjLat[i] = m.Calculated(rec.ObjLat[i]);
    rec.ObjLon[i] = m.Calculated(rec.ObjLon[i]);
    rec.RiseJD[i] = m.Calculated(rec.RiseJD[i]);
    rec.RiseHours[i] = m.Calculated(rec.RiseHours[i]);
    rec.SetJD[i] = m.Calculated(rec.SetJD[i]);
    rec.SetHours[i] = m.Calculated(rec.SetHours[i]);
    rec.PrevSetJD[i] = m.Calculated(rec.PrevSetJD[i]);
    rec.ObjReserved[i] = m.Calculated(rec.ObjReserved[i]);
    rec.ObjSpeed[i] = m.Calculated(rec.ObjSpeed[i]);
    rec.ObjDegInSign[i] = m.Calculated(rec.ObjDegInSign[i]);
    rec.ObjHouse[i] = m.Place(rec.ObjHouse[i]);
    rec.ObjSign[i] = m.Place(rec.ObjSign[i]);
  }
  // Indexed, never through a reference: the fields are packed.
  constexpr size_t kCusps = sizeof rec.Cusps / sizeof(double);
  constexpr size_t kSums = sizeof rec.ElementSums / sizeof(double);
  for (size_t h = 0; h < kCusps; ++h) rec.Cusps[h] = m.Calculated(rec.Cusps[h]);
  for (size_t e = 0; e < kSums; ++e) rec.ElementSums[e] = m.Calculated(rec.ElementSums[e]);
  rec.T = m.Calculated(rec.T);
  rec.ARMC = m.Calculated(rec.ARMC);
  rec.Obliquity = m.Calculated(rec.Obliquity);
  rec.Asc = m.Calculated(rec.Asc);
  rec.MC = m.Calculated(rec.MC);
  rec.AyanOffset = m.Calculated(rec.AyanOffset);
}

// True when group is a group entry whose rings are ordinary entries of the list other than
// itself; why not in reason.
bool SoundGroup(const TAstroChartStaticA& list, size_t group, std::string& reason) {
  const TAstroChartStatic& g = list[group];
  if (g.GroupFlag != 1) {
    reason = "is not a group entry";
    return false;
  }
  if (g.RingCount < 2 || g.RingCount > kMaxRings) {
    reason = "has " + std::to_string(g.RingCount) + " rings (2.." + std::to_string(kMaxRings) +
             " allowed)";
    return false;
  }
  for (int r = 0; r < g.RingCount; ++r) {
    const size_t m = g.RingMembers[r];
    if (m >= list.size() || m == group || list[m].GroupFlag != 0) {
      reason = "ring " + std::to_string(r + 1) + " names entry #" + std::to_string(m) +
               ", which is not another single chart of the list";
      return false;
    }
  }
  return true;
}

bool Lists(const TAstroChartStatic& group, size_t entry) {
  for (int r = 0; r < group.RingCount && r < kMaxRings; ++r) {
    if (group.RingMembers[r] == entry) return true;
  }
  return false;
}

}  // namespace

bool StaticMomentUsable(const TAstroChartStatic& rec) {
  const double jd = rec.JD;
  return std::isfinite(jd) && jd >= kFirstStoredJD && jd <= kLastStoredJD;
}

std::string RepairStaticChart(TAstroChartStatic& rec, size_t index) {
  TRecordMender m(index);
  MendSwitches(rec, m);
  const bool group = rec.GroupFlag == 1;
  const bool momentOk = StaticMomentUsable(rec);
  if (!momentOk) {
    m.Say("its moment " + FloatToStrDot(rec.JD) + " is not a Julian day of " +
          FloatToStrDot(kFirstStoredJD) + ".." + FloatToStrDot(kLastStoredJD) +
          "; the entry is kept but not cast");
  }
  MendInputs(rec, m, momentOk);
  ClearDamagedResults(rec, m);
  if (rec.Calculated > 1) {
    m.Say("calculated byte " + std::to_string(rec.Calculated) + " is not 0 or 1");
    rec.Calculated = group ? 1 : 0;
  }
  if (m.Damaged()) m.Say("its calculated positions are damaged; they are cleared");
  if (m.Stale() && !group) rec.Calculated = 0;
  return m.Text();
}

std::string ValidateWorkList(TAstroChartStaticA& list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) text += RepairStaticChart(list[i], i);

  // Groups are judged against the flags as read, so a demotion cannot hide another fault.
  std::vector<bool> sound(list.size(), false);
  for (size_t i = 0; i < list.size(); ++i) {
    std::string reason;
    if (list[i].GroupFlag == 1 && !SoundGroup(list, i, reason)) {
      text += "ValidateWorkList(): chart #" + std::to_string(i) + " " + reason +
              "; it is kept as a single chart\r\n";
    }
    sound[i] = list[i].GroupFlag == 1 && reason.empty();
  }

  for (size_t i = 0; i < list.size(); ++i) {
    TAstroChartStatic& e = list[i];
    const auto say = [&](const std::string& what) {
      text += "ValidateWorkList(): chart #" + std::to_string(i) + ": " + what + "\r\n";
    };
    if (e.GroupFlag == 1 && !sound[i]) {
      e.GroupFlag = 0;
      e.RingCount = 1;
      std::fill(e.RingMembers, e.RingMembers + kMaxRings, uint8_t{0});
      e.RotateRing = 0;
      e.Calculated = 0;
    }
    if (sound[i]) {
      bool extra = false;
      for (int r = e.RingCount; r < kMaxRings; ++r) {
        extra = extra || e.RingMembers[r] != 0;
        e.RingMembers[r] = 0;
      }
      if (extra) say("ring bytes beyond its " + std::to_string(e.RingCount) + " rings cleared");
      if (e.RotateRing >= e.RingCount) {
        say("ring to rotate " + std::to_string(e.RotateRing) + " set to 0");
        e.RotateRing = 0;
      }
    } else {
      if (e.RingCount != 1) {
        say("ring count " + std::to_string(e.RingCount) + " set to 1");
        e.RingCount = 1;
      }
      if (e.RotateRing != 0) e.RotateRing = 0;
    }
  }

  for (size_t i = 0; i < list.size(); ++i) {
    TAstroChartStatic& e = list[i];
    const size_t named = e.MemberOfGroup;
    const bool good =
        sound[i] ? named == 0
                 : named == 0 || (named < list.size() && sound[named] && Lists(list[named], i));
    size_t owner = 0;
    if (!sound[i]) {
      for (size_t g = 1; g < list.size() && g <= 255 && owner == 0; ++g) {
        if (sound[g] && Lists(list[g], i)) owner = g;
      }
    }
    if (good && (named != 0 || owner == 0)) continue;
    text += "ValidateWorkList(): chart #" + std::to_string(i) + ": its group byte " +
            std::to_string(named) + " set to " + std::to_string(owner) + "\r\n";
    e.MemberOfGroup = static_cast<uint8_t>(owner);
  }
  return text;
}

std::vector<size_t> GroupMembers(const TAstroChartStaticA& list, size_t group) {
  if (group >= list.size()) {
    throw RangeError("GroupMembers: entry " + std::to_string(group) + " is outside the list of " +
                     std::to_string(list.size()));
  }
  std::string reason;
  if (!SoundGroup(list, group, reason)) {
    throw RangeError("GroupMembers: entry " + std::to_string(group) + " " + reason);
  }
  const TAstroChartStatic& g = list[group];
  return std::vector<size_t>(g.RingMembers, g.RingMembers + g.RingCount);
}

std::vector<size_t> GroupsUsing(const TAstroChartStaticA& list, size_t entry) {
  std::vector<size_t> groups;
  for (size_t g = 0; g < list.size(); ++g) {
    if (g != entry && list[g].GroupFlag != 0 && Lists(list[g], entry)) groups.push_back(g);
  }
  return groups;
}

}  // namespace kes

#include "core/store/bradley_profile.h"

#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/store/ini_file.h"

namespace kes {
namespace {

constexpr size_t kWeightCount = obNorthNode + 1;  // objects 0..16
// Conjunction, opposition, square, trine and sextile; the other kinds off.
constexpr const char* kDefaultBradleyAspects = "1111100000000000000000";

}  // namespace

TSettingTable BradleyKeys(TBradleyPrefs& p) {
  const char* s = kBradleySection;
  TSettingTable t;
  t.Add(s, "InstantRedraw", p.InstantRedraw, "0");
  t.Add(s, "AspectsType", p.AspectsType, "0");
  // Without the key, the five aspects the shipped profile ticks: a profile with none would
  // give no siderograph at all.
  t.Add(s, "AspOn", p.AspOn, kDefaultBradleyAspects).Fitted(TListFit::lfAtLeast, kAspectCount);
  t.Add(s, "Invert", p.Invert, "0");
  t.Add(s, "PlanWeight", p.PlanWeight, "0 10 10 10 10 10 10 10 10 10 10 0 0 0 0 0 10")
      .Fitted(TListFit::lfAtLeast, kWeightCount)
      .Range(0, kMaxBradleyWeight);
  t.Add(s, "DeclOn", p.DeclOn, "0");
  t.Add(s, "TransitTransit", p.TransitTransit, "1");
  t.Add(s, "TransitNatal", p.TransitNatal, "0");
  t.Add(s, "DayOffset", p.DayOffset, "0").Range(-kMaxBradleyDayOffset, kMaxBradleyDayOffset);
  t.Add(s, "Helio", p.Helio, "0");
  return t;
}

std::string LoadBradleyProfile(const std::string& fileName, TBradleyPrefs& prefs) {
  TIniFile ini(fileName);
  std::string problems = ini.Load();
  const std::string keys = LoadSettings(ini, BradleyKeys(prefs));
  if (!keys.empty()) problems += (problems.empty() ? "" : "\r\n") + keys;
  return problems;
}

std::string BradleyProfileText(const TBradleyPrefs& prefs) {
  TIniFile ini;
  TBradleyPrefs copy = prefs;
  SaveSettings(ini, BradleyKeys(copy));
  return ini.Text();
}

std::string SaveBradleyProfile(const TBradleyPrefs& prefs, const std::string& fileName) {
  TIniFile ini(fileName);
  if (std::string err = LoadForUpdate(ini); !err.empty()) return "SaveBradleyProfile: " + err;
  // The save only reads through the table.
  SaveSettings(ini, BradleyKeys(const_cast<TBradleyPrefs&>(prefs)));
  if (std::string err = ini.UpdateFile(); !err.empty()) return "SaveBradleyProfile: " + err;
  return {};
}

}  // namespace kes

#include "core/astro/work_list/stored_chart.h"

#include <memory>

#include "core/astro/chart/default_chart.h"
#include "core/model/chart/objects.h"

namespace kes {
namespace {

bool SwitchAt(const std::vector<uint8_t>& switches, size_t i) {
  return i < switches.size() && switches[i] != 0;
}

}  // namespace

void StaticToChart(const TAstroChartStatic& stored, TAstroChart& chart) {
  const auto s = std::make_unique<TAstroChartStatic>(stored);
  SetDefaultChart(chart, 0);
  chart.ChartName = StaticText(s->ChartName);
  chart.PlaceName = StaticText(s->PlaceName);
  chart.JD = s->JD;
  chart.TargetJD = s->TargetJD;
  chart.NatalJD = s->NatalJD;
  chart.GeoLat = s->GeoLat;
  chart.GeoLon = s->GeoLon;
  chart.Equatorial = s->Equatorial;
  chart.HouseSystem = s->HouseSystem;
  chart.Ayanamsa.Mode = s->Ayanamsa.Mode;
  if (chart.Ayanamsa.Mode == 1) {
    // Without its epoch and offset the user-defined mode would give a meaningless zodiac.
    chart.Ayanamsa.T0 = s->Ayanamsa.T0;
    chart.Ayanamsa.AyanT0 = s->Ayanamsa.AyanT0;
  }
  chart.ChartKind = s->ChartKind;
  chart.ZoneHours = s->ZoneHours;
  chart.DSTHours = s->DSTHours;
  chart.Centre = s->Centre;
  chart.Harmonic = s->Harmonic;
  chart.ChartStyle = s->ChartStyle;
  chart.Palette = s->Palette;
  chart.OrbScale = s->OrbScale;
  chart.AspectFilter = s->AspectFilter;
  chart.MCMethod = s->MCMethod;
  chart.CalcFlags = s->CalcFlags;
  chart.ElementScheme = s->ElementScheme;
  for (int e = 0; e < kElementCount; ++e) {
    chart.ElementSums[e] = s->ElementSums[e];
    chart.ElementMembers[e].reset();
    for (size_t n = 0; n < 256; ++n) {
      if (s->ElementMembers[e][n / 8] & (1u << (n % 8))) chart.ElementMembers[e].set(n);
    }
  }
  for (size_t i = 0; i < kStaticObjectCount; ++i) {
    chart.ObjOn[i] = s->ObjOn[i] != 0;
    chart.ObjShown[i] = s->ObjShown[i] != 0;
    chart.ObjLat[i] = s->ObjLat[i];
    chart.ObjLon[i] = s->ObjLon[i];
    chart.RiseJD[i] = s->RiseJD[i];
    chart.RiseHours[i] = s->RiseHours[i];
    chart.SetJD[i] = s->SetJD[i];
    chart.SetHours[i] = s->SetHours[i];
    chart.PrevSetJD[i] = s->PrevSetJD[i];
    chart.ObjReserved[i] = s->ObjReserved[i];
    chart.ObjSpeed[i] = s->ObjSpeed[i];
    chart.ObjHouse[i] = s->ObjHouse[i];
    chart.ObjSign[i] = s->ObjSign[i];
    chart.ObjDegInSign[i] = s->ObjDegInSign[i];
  }
  for (size_t h = 0; h < chart.Cusps.size(); ++h) chart.Cusps[h] = s->Cusps[h];
  chart.T = s->T;
  chart.ARMC = s->ARMC;
  chart.Obliquity = s->Obliquity;
  chart.Asc = s->Asc;
  chart.MC = s->MC;
  chart.AyanOffset = s->AyanOffset;
}

void ChartToStatic(const TAstroChart& chart, TAstroChartStatic& stored) {
  for (size_t i = 0; i < kStaticObjectCount; ++i) {
    stored.ObjLat[i] = chart.ObjLat[i];
    stored.ObjLon[i] = chart.ObjLon[i];
    stored.RiseJD[i] = chart.RiseJD[i];
    stored.RiseHours[i] = chart.RiseHours[i];
    stored.SetJD[i] = chart.SetJD[i];
    stored.SetHours[i] = chart.SetHours[i];
    stored.PrevSetJD[i] = chart.PrevSetJD[i];
    stored.ObjReserved[i] = chart.ObjReserved[i];
    stored.ObjSpeed[i] = chart.ObjSpeed[i];
    stored.ObjHouse[i] = chart.ObjHouse[i];
    stored.ObjSign[i] = chart.ObjSign[i];
    stored.ObjDegInSign[i] = chart.ObjDegInSign[i];
  }
  for (size_t h = 0; h < chart.Cusps.size(); ++h) stored.Cusps[h] = chart.Cusps[h];
  stored.T = chart.T;
  stored.ARMC = chart.ARMC;
  stored.Obliquity = chart.Obliquity;
  stored.Asc = chart.Asc;
  stored.MC = chart.MC;
  stored.AyanOffset = chart.AyanOffset;
  // The byte between PrenatalEclipse and Uranian has no field in the chart: it stays.
  stored.PrenatalEclipse = chart.PrenatalEclipse;
  stored.Uranian = chart.Uranian;
  stored.TrueNode = chart.TrueNode;
  stored.NightFortune = chart.NightFortune;
  stored.CalcFlags = chart.CalcFlags;
  stored.ElementScheme = chart.ElementScheme;
  for (int e = 0; e < kElementCount; ++e) {
    stored.ElementSums[e] = chart.ElementSums[e];
    for (size_t b = 0; b < 32; ++b) {
      uint8_t byte = 0;
      for (size_t bit = 0; bit < 8; ++bit) {
        if (chart.ElementMembers[e].test(b * 8 + bit)) byte |= static_cast<uint8_t>(1u << bit);
      }
      stored.ElementMembers[e][b] = byte;
    }
  }
  stored.ChartStyle = chart.ChartStyle;
  stored.Palette = chart.Palette;
  stored.OrbScale = chart.OrbScale;
  stored.AspectFilter = chart.AspectFilter;
}

void ChartInputsToStatic(const TAstroChart& chart, TAstroChartStatic& stored) {
  stored.JD = chart.JD;
  stored.LocalJD = chart.JD + (chart.ZoneHours + chart.DSTHours) / 24;
  stored.TargetJD = chart.TargetJD;
  stored.NatalJD = chart.NatalJD;
  stored.DSTHours = chart.DSTHours;
  stored.ZoneHours = chart.ZoneHours;
  stored.GeoLon = chart.GeoLon;
  stored.GeoLat = chart.GeoLat;
  SetStaticText(stored.ChartName, chart.ChartName);
  SetStaticText(stored.PlaceName, chart.PlaceName);
  stored.Equatorial = chart.Equatorial;
  stored.HouseSystem = chart.HouseSystem;
  stored.Centre = chart.Centre;
  stored.Harmonic = chart.Harmonic;
  stored.ChartKind = chart.ChartKind;
  stored.MCMethod = chart.MCMethod;
  stored.ChartStyle = chart.ChartStyle;
  stored.Palette = chart.Palette;
  stored.OrbScale = chart.OrbScale;
  stored.AspectFilter = chart.AspectFilter;
  stored.CalcFlags = chart.CalcFlags;
  stored.ElementScheme = chart.ElementScheme;
  stored.PrenatalEclipse = chart.PrenatalEclipse;
  stored.Uranian = chart.Uranian;
  stored.TrueNode = chart.TrueNode;
  stored.NightFortune = chart.NightFortune;
  for (size_t i = 0; i < kStaticObjectCount; ++i) {
    stored.ObjOn[i] = SwitchAt(chart.ObjOn, i) ? 1 : 0;
    stored.ObjShown[i] = SwitchAt(chart.ObjShown, i) ? 1 : 0;
  }
  stored.Ayanamsa = chart.Ayanamsa;
}

}  // namespace kes

#include "core/astro/work_list/stored_chart.h"

#include <array>
#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/astro/chart/default_chart.h"
#include "core/model/chart/objects.h"

namespace kes {
namespace {

using Stored = TAstroChartStatic;
using Chart = TAstroChart;

// Which conversions carry a field: read into the chart (StaticToChart), written back after a
// calculation (ChartToStatic), written as an input of a new entry (ChartInputsToStatic).
enum TFieldUse : uint8_t { kRead = 1, kResult = 2, kInput = 4 };

// One field of the stored record with its counterpart in the chart. Read is null for a field
// that is only written.
struct TStoredField {
  uint8_t Uses;
  void (*Read)(const Stored& s, Chart& c);
  void (*Write)(const Chart& c, Stored& s);
};

constexpr size_t kCuspCount = std::tuple_size_v<decltype(Chart::Cusps)>;
constexpr size_t kElements = kElementCount;
static_assert(kCuspCount == std::extent_v<decltype(Stored::Cusps)>);

bool SwitchAt(const std::vector<uint8_t>& switches, size_t i) {
  return i < switches.size() && switches[i] != 0;
}

// The record is packed: every field is copied by name, never through a pointer or reference.
#define KES_VALUE(f, uses)                              \
  TStoredField {                                        \
    uses, [](const Stored& s, Chart& c) { c.f = s.f; }, \
        [](const Chart& c, Stored& s) { s.f = c.f; }    \
  }
#define KES_ARRAY(f, count, uses)                               \
  TStoredField {                                                \
    uses,                                                       \
        [](const Stored& s, Chart& c) {                         \
          for (size_t i = 0; i < (count); ++i) c.f[i] = s.f[i]; \
        },                                                      \
        [](const Chart& c, Stored& s) {                         \
          for (size_t i = 0; i < (count); ++i) s.f[i] = c.f[i]; \
        }                                                       \
  }
#define KES_PER_OBJECT(f, uses) KES_ARRAY(f, kStaticObjectCount, uses)
#define KES_TEXT(f, uses)                                           \
  TStoredField {                                                    \
    uses, [](const Stored& s, Chart& c) { c.f = StaticText(s.f); }, \
        [](const Chart& c, Stored& s) { SetStaticText(s.f, c.f); }  \
  }
// Object switches: any stored byte but 0 is on; the chart's list may be shorter.
#define KES_SWITCHES(f, uses)                                                        \
  TStoredField {                                                                     \
    uses,                                                                            \
        [](const Stored& s, Chart& c) {                                              \
          for (size_t i = 0; i < kStaticObjectCount; ++i) c.f[i] = s.f[i] != 0;      \
        },                                                                           \
        [](const Chart& c, Stored& s) {                                              \
          for (size_t i = 0; i < kStaticObjectCount; ++i) s.f[i] = SwitchAt(c.f, i); \
        }                                                                            \
  }

constexpr uint8_t kLoaded = kRead | kInput;     // inputs, read back
constexpr uint8_t kComputed = kRead | kResult;  // results, read back
constexpr uint8_t kEverywhere = kRead | kResult | kInput;
constexpr uint8_t kWrittenOnly = kResult | kInput;  // kept at a new chart's values

// Every field of the stored record that has a counterpart in the chart. The list's own fields
// (group, rings, key, aspect switches, calculated byte) and the reserved bytes have none.
const TStoredField kStoredFields[] = {
    KES_VALUE(JD, kLoaded),
    {kInput, nullptr,
     [](const Chart& c, Stored& s) { s.LocalJD = c.JD + (c.ZoneHours + c.DSTHours) / 24; }},
    KES_VALUE(TargetJD, kLoaded),
    KES_VALUE(NatalJD, kLoaded),
    KES_VALUE(DSTHours, kLoaded),
    KES_VALUE(ZoneHours, kLoaded),
    KES_VALUE(GeoLon, kLoaded),
    KES_VALUE(GeoLat, kLoaded),
    KES_TEXT(ChartName, kLoaded),
    KES_TEXT(PlaceName, kLoaded),
    KES_VALUE(Equatorial, kLoaded),
    KES_VALUE(HouseSystem, kLoaded),
    KES_VALUE(Centre, kLoaded),
    KES_VALUE(Harmonic, kLoaded),
    KES_VALUE(ChartKind, kLoaded),
    KES_VALUE(MCMethod, kLoaded),
    KES_VALUE(ChartStyle, kEverywhere),
    KES_VALUE(Palette, kEverywhere),
    KES_VALUE(OrbScale, kEverywhere),
    KES_VALUE(AspectFilter, kEverywhere),
    KES_VALUE(CalcFlags, kEverywhere),
    KES_VALUE(ElementScheme, kEverywhere),
    KES_SWITCHES(ObjOn, kLoaded),
    KES_SWITCHES(ObjShown, kLoaded),
    KES_PER_OBJECT(ObjLat, kComputed),
    KES_PER_OBJECT(ObjLon, kComputed),
    KES_PER_OBJECT(RiseJD, kComputed),
    KES_PER_OBJECT(RiseHours, kComputed),
    KES_PER_OBJECT(SetJD, kComputed),
    KES_PER_OBJECT(SetHours, kComputed),
    KES_PER_OBJECT(PrevSetJD, kComputed),
    KES_PER_OBJECT(ObjReserved, kComputed),
    KES_PER_OBJECT(ObjSpeed, kComputed),
    KES_PER_OBJECT(ObjHouse, kComputed),
    KES_PER_OBJECT(ObjSign, kComputed),
    KES_PER_OBJECT(ObjDegInSign, kComputed),
    KES_ARRAY(Cusps, kCuspCount, kComputed),
    KES_VALUE(T, kComputed),
    KES_VALUE(ARMC, kComputed),
    KES_VALUE(Obliquity, kComputed),
    KES_VALUE(Asc, kComputed),
    KES_VALUE(MC, kComputed),
    KES_VALUE(AyanOffset, kComputed),
    // The byte between PrenatalEclipse and Uranian has no field in the chart: it stays.
    KES_VALUE(PrenatalEclipse, kWrittenOnly),
    KES_VALUE(Uranian, kWrittenOnly),
    KES_VALUE(TrueNode, kWrittenOnly),
    KES_VALUE(NightFortune, kWrittenOnly),
    KES_ARRAY(ElementSums, kElements, kComputed),
    {kComputed,
     [](const Stored& s, Chart& c) {
       for (size_t e = 0; e < kElements; ++e) {
         c.ElementMembers[e].reset();
         for (size_t n = 0; n < 256; ++n) {
           if (s.ElementMembers[e][n / 8] & (1u << (n % 8))) c.ElementMembers[e].set(n);
         }
       }
     },
     [](const Chart& c, Stored& s) {
       for (size_t e = 0; e < kElements; ++e) {
         for (size_t b = 0; b < 32; ++b) {
           uint8_t byte = 0;
           for (size_t bit = 0; bit < 8; ++bit) {
             if (c.ElementMembers[e].test(b * 8 + bit)) byte |= static_cast<uint8_t>(1u << bit);
           }
           s.ElementMembers[e][b] = byte;
         }
       }
     }},
    // Only the mode is read back, and for the user-defined mode 1 its reference epoch and
    // offset: without them that mode would give a meaningless zodiac.
    {kLoaded,
     [](const Stored& s, Chart& c) {
       c.Ayanamsa.Mode = s.Ayanamsa.Mode;
       if (c.Ayanamsa.Mode == 1) {
         c.Ayanamsa.T0 = s.Ayanamsa.T0;
         c.Ayanamsa.AyanT0 = s.Ayanamsa.AyanT0;
       }
     },
     [](const Chart& c, Stored& s) { s.Ayanamsa = c.Ayanamsa; }},
};

#undef KES_VALUE
#undef KES_ARRAY
#undef KES_PER_OBJECT
#undef KES_TEXT
#undef KES_SWITCHES

void WriteFields(const Chart& chart, Stored& stored, TFieldUse use) {
  for (const TStoredField& field : kStoredFields) {
    if (field.Uses & use) field.Write(chart, stored);
  }
}

}  // namespace

void StaticToChart(const TAstroChartStatic& stored, TAstroChart& chart) {
  const auto s = std::make_unique<TAstroChartStatic>(stored);
  SetDefaultChart(chart, 0);
  for (const TStoredField& field : kStoredFields) {
    if (field.Uses & kRead) field.Read(*s, chart);
  }
}

void ChartToStatic(const TAstroChart& chart, TAstroChartStatic& stored) {
  WriteFields(chart, stored, kResult);
}

void ChartInputsToStatic(const TAstroChart& chart, TAstroChartStatic& stored) {
  WriteFields(chart, stored, kInput);
}

}  // namespace kes

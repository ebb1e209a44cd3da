// TAstroChartStatic: the stored form of a chart, one entry of the work list. The record is
// the byte image of one record of the work-list file: 21,100 bytes, little-endian, packed,
// no header. Bytes not named are reserved: a new record has zeros there and the program keeps
// whatever it read.
//
// The fields are packed, so they are read and written by value only: never bind a reference
// or a pointer to a double or 16-bit member.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "numeron.h"

namespace kes {

inline constexpr size_t kStaticObjectCount = 100;
inline constexpr size_t kStaticStringBytes = 255;  // characters of a stored text
inline constexpr int kMaxRings = 4;

// A stored text: one length byte, then 255 bytes of which the first (length) count: UTF-8
// (files of older versions: the code page of the interface language, code_page.h).
using TStaticString = uint8_t[kStaticStringBytes + 1];

#pragma pack(push, 1)
struct TAstroChartStatic {
  uint8_t GroupFlag;               // 1: the entry stands for a wheel of other entries
  uint8_t RingMembers[kMaxRings];  // group entry: work-list indices of its rings, in order
  double OrbScale;                 // 1.0 = 100 %
  uint8_t Reserved13[24];
  uint8_t RotateRing;     // group entry: ring (0, 1) that the date control moves
  uint8_t AspectFilter;   // TAspectFilter
  uint8_t MemberOfGroup;  // a ring of a group entry: that entry's index; else 0
  uint8_t Reserved40[9];
  double JD;       // Julian day UT
  double LocalJD;  // JD + (ZoneHours + DSTHours) / 24, for display
  double TargetJD;
  double NatalJD;
  uint8_t Reserved81[32];
  double DSTHours;
  double ZoneHours;
  double GeoLon;
  double GeoLat;
  uint8_t Reserved145[768];
  TStaticString ChartName;
  TStaticString PlaceName;
  uint8_t Reserved1425[257];
  uint8_t Equatorial;
  uint8_t HouseSystem;
  uint8_t Centre;
  uint8_t Harmonic;
  uint8_t ChartKind;
  uint8_t Reserved1687[6];
  uint8_t MCMethod;
  uint8_t Reserved1694;
  uint8_t ChartStyle;
  uint8_t Reserved1696[4];
  uint16_t ChartKey;  // key of the chart's record in the chart database; 0 none
  uint8_t Reserved1702[14];
  uint16_t Palette;
  uint8_t ObjOn[kStaticObjectCount];  // 0 off, anything else on
  uint8_t ObjShown[kStaticObjectCount];
  double ObjLat[kStaticObjectCount];
  double ObjLon[kStaticObjectCount];
  double RiseJD[kStaticObjectCount];
  double RiseHours[kStaticObjectCount];
  double SetJD[kStaticObjectCount];
  double SetHours[kStaticObjectCount];
  double PrevSetJD[kStaticObjectCount];
  uint8_t Reserved7518[6000];
  double ObjReserved[kStaticObjectCount];  // carried both ways; nothing computes it
  double ObjSpeed[kStaticObjectCount];
  uint8_t Reserved15118[1600];
  uint8_t ObjHouse[kStaticObjectCount];
  uint8_t ObjSign[kStaticObjectCount];
  double ObjDegInSign[kStaticObjectCount];
  double Cusps[13];
  uint8_t AspectSwitches[22];  // the aspect kinds switched on for the entry
  uint8_t Reserved17844[26];
  double T;
  double ARMC;       // radians
  double Obliquity;  // radians
  double Asc;
  double MC;
  double AyanOffset;
  uint8_t PrenatalEclipse;
  uint8_t Reserved17919;
  uint8_t Uranian;
  uint8_t TrueNode;
  uint8_t NightFortune;
  uint8_t CalcFlags;
  uint8_t ElementScheme;
  double ElementSums[7];
  uint8_t ElementMembers[7][32];  // object n: bit (n mod 8) of byte (n div 8)
  uint8_t Reserved18205[12];
  TAyanamsaRec Ayanamsa;  // only Mode (and T0, AyanT0 for mode 1) is read back
  uint8_t Reserved18257[2841];
  uint8_t RingCount;   // 1 for an ordinary entry; a group entry's rings
  uint8_t Calculated;  // 1: positions and aspect grids are up to date
};
#pragma pack(pop)

static_assert(std::endian::native == std::endian::little, "stored records are little-endian");
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8);
static_assert(std::is_trivially_copyable_v<TAstroChartStatic>);
static_assert(sizeof(TAstroChartStatic) == 21'100);
static_assert(offsetof(TAstroChartStatic, GroupFlag) == 0);
static_assert(offsetof(TAstroChartStatic, RingMembers) == 1);
static_assert(offsetof(TAstroChartStatic, OrbScale) == 5);
static_assert(offsetof(TAstroChartStatic, Reserved13) == 13);
static_assert(offsetof(TAstroChartStatic, RotateRing) == 37);
static_assert(offsetof(TAstroChartStatic, AspectFilter) == 38);
static_assert(offsetof(TAstroChartStatic, MemberOfGroup) == 39);
static_assert(offsetof(TAstroChartStatic, Reserved40) == 40);
static_assert(offsetof(TAstroChartStatic, JD) == 49);
static_assert(offsetof(TAstroChartStatic, LocalJD) == 57);
static_assert(offsetof(TAstroChartStatic, TargetJD) == 65);
static_assert(offsetof(TAstroChartStatic, NatalJD) == 73);
static_assert(offsetof(TAstroChartStatic, Reserved81) == 81);
static_assert(offsetof(TAstroChartStatic, DSTHours) == 113);
static_assert(offsetof(TAstroChartStatic, ZoneHours) == 121);
static_assert(offsetof(TAstroChartStatic, GeoLon) == 129);
static_assert(offsetof(TAstroChartStatic, GeoLat) == 137);
static_assert(offsetof(TAstroChartStatic, Reserved145) == 145);
static_assert(offsetof(TAstroChartStatic, ChartName) == 913);
static_assert(offsetof(TAstroChartStatic, PlaceName) == 1169);
static_assert(offsetof(TAstroChartStatic, Reserved1425) == 1425);
static_assert(offsetof(TAstroChartStatic, Equatorial) == 1682);
static_assert(offsetof(TAstroChartStatic, HouseSystem) == 1683);
static_assert(offsetof(TAstroChartStatic, Centre) == 1684);
static_assert(offsetof(TAstroChartStatic, Harmonic) == 1685);
static_assert(offsetof(TAstroChartStatic, ChartKind) == 1686);
static_assert(offsetof(TAstroChartStatic, Reserved1687) == 1687);
static_assert(offsetof(TAstroChartStatic, MCMethod) == 1693);
static_assert(offsetof(TAstroChartStatic, Reserved1694) == 1694);
static_assert(offsetof(TAstroChartStatic, ChartStyle) == 1695);
static_assert(offsetof(TAstroChartStatic, Reserved1696) == 1696);
static_assert(offsetof(TAstroChartStatic, ChartKey) == 1700);
static_assert(offsetof(TAstroChartStatic, Reserved1702) == 1702);
static_assert(offsetof(TAstroChartStatic, Palette) == 1716);
static_assert(offsetof(TAstroChartStatic, ObjOn) == 1718);
static_assert(offsetof(TAstroChartStatic, ObjShown) == 1818);
static_assert(offsetof(TAstroChartStatic, ObjLat) == 1918);
static_assert(offsetof(TAstroChartStatic, ObjLon) == 2718);
static_assert(offsetof(TAstroChartStatic, RiseJD) == 3518);
static_assert(offsetof(TAstroChartStatic, RiseHours) == 4318);
static_assert(offsetof(TAstroChartStatic, SetJD) == 5118);
static_assert(offsetof(TAstroChartStatic, SetHours) == 5918);
static_assert(offsetof(TAstroChartStatic, PrevSetJD) == 6718);
static_assert(offsetof(TAstroChartStatic, Reserved7518) == 7518);
static_assert(offsetof(TAstroChartStatic, ObjReserved) == 13518);
static_assert(offsetof(TAstroChartStatic, ObjSpeed) == 14318);
static_assert(offsetof(TAstroChartStatic, Reserved15118) == 15118);
static_assert(offsetof(TAstroChartStatic, ObjHouse) == 16718);
static_assert(offsetof(TAstroChartStatic, ObjSign) == 16818);
static_assert(offsetof(TAstroChartStatic, ObjDegInSign) == 16918);
static_assert(offsetof(TAstroChartStatic, Cusps) == 17718);
static_assert(offsetof(TAstroChartStatic, AspectSwitches) == 17822);
static_assert(offsetof(TAstroChartStatic, Reserved17844) == 17844);
static_assert(offsetof(TAstroChartStatic, T) == 17870);
static_assert(offsetof(TAstroChartStatic, ARMC) == 17878);
static_assert(offsetof(TAstroChartStatic, Obliquity) == 17886);
static_assert(offsetof(TAstroChartStatic, Asc) == 17894);
static_assert(offsetof(TAstroChartStatic, MC) == 17902);
static_assert(offsetof(TAstroChartStatic, AyanOffset) == 17910);
static_assert(offsetof(TAstroChartStatic, PrenatalEclipse) == 17918);
static_assert(offsetof(TAstroChartStatic, Reserved17919) == 17919);
static_assert(offsetof(TAstroChartStatic, Uranian) == 17920);
static_assert(offsetof(TAstroChartStatic, TrueNode) == 17921);
static_assert(offsetof(TAstroChartStatic, NightFortune) == 17922);
static_assert(offsetof(TAstroChartStatic, CalcFlags) == 17923);
static_assert(offsetof(TAstroChartStatic, ElementScheme) == 17924);
static_assert(offsetof(TAstroChartStatic, ElementSums) == 17925);
static_assert(offsetof(TAstroChartStatic, ElementMembers) == 17981);
static_assert(offsetof(TAstroChartStatic, Reserved18205) == 18205);
static_assert(offsetof(TAstroChartStatic, Ayanamsa) == 18217);
static_assert(offsetof(TAstroChartStatic, Ayanamsa) + offsetof(TAyanamsaRec, JD) == 18225);
static_assert(offsetof(TAstroChartStatic, Ayanamsa) + offsetof(TAyanamsaRec, Value) == 18233);
static_assert(offsetof(TAstroChartStatic, Ayanamsa) + offsetof(TAyanamsaRec, T0) == 18241);
static_assert(offsetof(TAstroChartStatic, Ayanamsa) + offsetof(TAyanamsaRec, AyanT0) == 18249);
static_assert(offsetof(TAstroChartStatic, Reserved18257) == 18257);
static_assert(offsetof(TAstroChartStatic, RingCount) == 21098);
static_assert(offsetof(TAstroChartStatic, Calculated) == 21099);

inline constexpr size_t kStaticChartBytes = sizeof(TAstroChartStatic);

// The work list of stored charts, entries numbered from 0. Entries refer to each other by
// index in bytes (ring members, a member's group), so only indices 0..255 can be referred to.
using TAstroChartStaticA = std::vector<TAstroChartStatic>;

// Program-wide, beside WorkAspects (aspect_grid.h): one aspect block per entry, same index.
// Only the Charts Manager and the work-list file reader change its length, together with
// WorkAspects.
extern TAstroChartStaticA WorkList;

// Whether the work list in memory took over what the work-list files held at start (or
// there were none to take): only then may a save replace the files.
extern bool WorkListLoaded;

// A record of zero bytes: the form of a new entry before its fields are written.
TAstroChartStatic NewStaticChart();

// The record as bytes, and a record from exactly kStaticChartBytes bytes (RangeError for
// another count). No field is checked here: see work_list_check.h.
std::span<const std::byte, kStaticChartBytes> StaticChartBytes(const TAstroChartStatic& rec);
TAstroChartStatic StaticChartFromBytes(std::span<const std::byte> bytes);

// A stored text as UTF-8: its bytes where they are well-formed UTF-8, else (a name an older
// version wrote) decoded leniently in the code page of the interface language; a length byte
// above 255 cannot occur, so every stored text reads.
std::string StaticText(const TStaticString& s);
// Stores a UTF-8 text as UTF-8, cut after the last whole character within 255 bytes; a
// malformed sequence becomes U+FFFD. The bytes after the text become 0.
void SetStaticText(TStaticString& s, std::string_view text);

}  // namespace kes

// The stored chart record against records built byte by byte at the stated offsets, its
// texts in the code pages of the interface languages, and the checks of read records.
// Packed fields are compared by value (a unary plus): the assertions bind references, which
// a misaligned field cannot take.
#include "core/model/stored/astro_chart_static.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "core/model/settings/preferences.h"
#include "core/model/stored/work_list_check.h"
#include "core/model/text/language.h"
#include "core/model/text/utf8.h"

namespace kes {
namespace {

using TBytes = std::vector<std::byte>;

void PutByte(TBytes& b, size_t off, uint8_t v) {
  b.at(off) = std::byte{v};
}
void PutLE(TBytes& b, size_t off, uint64_t v, int size) {
  for (int i = 0; i < size; ++i) PutByte(b, off + i, static_cast<uint8_t>(v >> (8 * i)));
}
void PutDouble(TBytes& b, size_t off, double v) {
  PutLE(b, off, std::bit_cast<uint64_t>(v), 8);
}

// A record image with a distinct value in every named field, written at the offsets of the
// file layout.
TBytes SampleImage() {
  TBytes b(21100, std::byte{0});
  PutByte(b, 0, 1);
  PutByte(b, 1, 3);
  PutByte(b, 2, 4);
  PutByte(b, 3, 5);
  PutDouble(b, 5, 0.75);
  PutByte(b, 20, 0xA5);  // reserved, kept
  PutByte(b, 37, 1);
  PutByte(b, 38, 2);
  PutByte(b, 39, 7);
  PutDouble(b, 49, 2451545.25);
  PutDouble(b, 57, 2451545.5);
  PutDouble(b, 65, 2460000.5);
  PutDouble(b, 73, 2440000.5);
  PutDouble(b, 113, 1);
  PutDouble(b, 121, -5);
  PutDouble(b, 129, -73.99);
  PutDouble(b, 137, 40.73);
  PutByte(b, 913, 3);
  PutByte(b, 914, 'A');
  PutByte(b, 915, 'b');
  PutByte(b, 916, 'c');
  PutByte(b, 1169, 1);
  PutByte(b, 1170, 'P');
  PutByte(b, 1682, 1);
  PutByte(b, 1683, 9);
  PutByte(b, 1684, 1);
  PutByte(b, 1685, 5);
  PutByte(b, 1686, 7);
  PutByte(b, 1693, 2);
  PutByte(b, 1695, 3);
  PutLE(b, 1700, 0xBEEF, 2);
  PutLE(b, 1716, 2, 2);
  PutByte(b, 1718 + 5, 1);
  PutByte(b, 1818 + 7, 1);
  PutDouble(b, 1918 + 3 * 8, -1.5);
  PutDouble(b, 2718 + 99 * 8, 359.5);
  PutDouble(b, 3518 + 1 * 8, 2451545.3);
  PutDouble(b, 4318 + 2 * 8, 6.25);
  PutDouble(b, 5118 + 3 * 8, 2451545.8);
  PutDouble(b, 5918 + 4 * 8, 18.5);
  PutDouble(b, 6718 + 1 * 8, 2451544.8);
  PutDouble(b, 13518, 42);
  PutDouble(b, 14318 + 2 * 8, 13.2);
  PutByte(b, 16718 + 10, 11);
  PutByte(b, 16818 + 11, 12);
  PutDouble(b, 16918 + 12 * 8, 29.9);
  PutDouble(b, 17718 + 12 * 8, 333.3);
  PutByte(b, 17822 + 21, 1);
  PutDouble(b, 17870, 1.0001);
  PutDouble(b, 17878, 1.1);
  PutDouble(b, 17886, 0.409);
  PutDouble(b, 17894, 123.4);
  PutDouble(b, 17902, 33.3);
  PutDouble(b, 17910, -24.1);
  PutByte(b, 17918, 1);
  PutByte(b, 17919, 0x5A);
  PutByte(b, 17920, 1);
  PutByte(b, 17921, 0);
  PutByte(b, 17922, 1);
  PutByte(b, 17923, 9);
  PutByte(b, 17924, 2);
  PutDouble(b, 17925 + 6 * 8, 4.5);
  PutByte(b, 17981 + 6 * 32 + 31, 0x80);  // element 6, object 255
  PutLE(b, 18217, 3, 4);
  PutDouble(b, 18225, 2451545.0);
  PutDouble(b, 18233, 23.85);
  PutDouble(b, 18241, 2415020.5);
  PutDouble(b, 18249, 22.46);
  PutByte(b, 21098, 3);
  PutByte(b, 21099, 1);
  return b;
}

TEST(StoredChartRecord, FieldsReadFromTheirOffsets) {
  const TBytes image = SampleImage();
  const auto r = std::make_unique<TAstroChartStatic>(StaticChartFromBytes(image));
  EXPECT_EQ(r->GroupFlag, 1);
  EXPECT_EQ(r->RingMembers[0], 3);
  EXPECT_EQ(r->RingMembers[2], 5);
  EXPECT_EQ(+r->OrbScale, 0.75);
  EXPECT_EQ(r->Reserved13[7], 0xA5);
  EXPECT_EQ(r->RotateRing, 1);
  EXPECT_EQ(r->AspectFilter, 2);
  EXPECT_EQ(r->MemberOfGroup, 7);
  EXPECT_EQ(+r->JD, 2451545.25);
  EXPECT_EQ(+r->LocalJD, 2451545.5);
  EXPECT_EQ(+r->TargetJD, 2460000.5);
  EXPECT_EQ(+r->NatalJD, 2440000.5);
  EXPECT_EQ(+r->DSTHours, 1);
  EXPECT_EQ(+r->ZoneHours, -5);
  EXPECT_EQ(+r->GeoLon, -73.99);
  EXPECT_EQ(+r->GeoLat, 40.73);
  EXPECT_EQ(StaticText(r->ChartName), "Abc");
  EXPECT_EQ(StaticText(r->PlaceName), "P");
  EXPECT_EQ(r->Equatorial, 1);
  EXPECT_EQ(r->HouseSystem, 9);
  EXPECT_EQ(r->Centre, 1);
  EXPECT_EQ(r->Harmonic, 5);
  EXPECT_EQ(r->ChartKind, 7);
  EXPECT_EQ(r->MCMethod, 2);
  EXPECT_EQ(r->ChartStyle, 3);
  EXPECT_EQ(+r->ChartKey, 0xBEEF);
  EXPECT_EQ(+r->Palette, 2);
  EXPECT_EQ(r->ObjOn[5], 1);
  EXPECT_EQ(r->ObjOn[4], 0);
  EXPECT_EQ(r->ObjShown[7], 1);
  EXPECT_EQ(+r->ObjLat[3], -1.5);
  EXPECT_EQ(+r->ObjLon[99], 359.5);
  EXPECT_EQ(+r->RiseJD[1], 2451545.3);
  EXPECT_EQ(+r->RiseHours[2], 6.25);
  EXPECT_EQ(+r->SetJD[3], 2451545.8);
  EXPECT_EQ(+r->SetHours[4], 18.5);
  EXPECT_EQ(+r->PrevSetJD[1], 2451544.8);
  EXPECT_EQ(+r->ObjReserved[0], 42);
  EXPECT_EQ(+r->ObjSpeed[2], 13.2);
  EXPECT_EQ(r->ObjHouse[10], 11);
  EXPECT_EQ(r->ObjSign[11], 12);
  EXPECT_EQ(+r->ObjDegInSign[12], 29.9);
  EXPECT_EQ(+r->Cusps[12], 333.3);
  EXPECT_EQ(r->AspectSwitches[21], 1);
  EXPECT_EQ(+r->T, 1.0001);
  EXPECT_EQ(+r->ARMC, 1.1);
  EXPECT_EQ(+r->Obliquity, 0.409);
  EXPECT_EQ(+r->Asc, 123.4);
  EXPECT_EQ(+r->MC, 33.3);
  EXPECT_EQ(+r->AyanOffset, -24.1);
  EXPECT_EQ(r->PrenatalEclipse, 1);
  EXPECT_EQ(r->Reserved17919, 0x5A);
  EXPECT_EQ(r->Uranian, 1);
  EXPECT_EQ(r->TrueNode, 0);
  EXPECT_EQ(r->NightFortune, 1);
  EXPECT_EQ(r->CalcFlags, 9);
  EXPECT_EQ(r->ElementScheme, 2);
  EXPECT_EQ(+r->ElementSums[6], 4.5);
  EXPECT_EQ(r->ElementMembers[6][31], 0x80);
  EXPECT_EQ(+r->Ayanamsa.Mode, 3);
  EXPECT_EQ(+r->Ayanamsa.JD, 2451545.0);
  EXPECT_EQ(+r->Ayanamsa.Value, 23.85);
  EXPECT_EQ(+r->Ayanamsa.T0, 2415020.5);
  EXPECT_EQ(+r->Ayanamsa.AyanT0, 22.46);
  EXPECT_EQ(r->RingCount, 3);
  EXPECT_EQ(r->Calculated, 1);
}

TEST(StoredChartRecord, BytesComeBackAsTheyWereRead) {
  const TBytes image = SampleImage();
  const auto r = std::make_unique<TAstroChartStatic>(StaticChartFromBytes(image));
  const auto bytes = StaticChartBytes(*r);
  EXPECT_EQ(TBytes(bytes.begin(), bytes.end()), image);
}

TEST(StoredChartRecord, ImageOfAnotherSizeIsRefused) {
  const TBytes shorter(21099, std::byte{0});
  EXPECT_THROW(StaticChartFromBytes(shorter), RangeError);
}

TEST(StoredChartRecord, NewRecordIsAllZeroBytes) {
  const auto r = std::make_unique<TAstroChartStatic>(NewStaticChart());
  const auto bytes = StaticChartBytes(*r);
  EXPECT_EQ(TBytes(bytes.begin(), bytes.end()), TBytes(21100, std::byte{0}));
}

// The stored bytes of a text after its length byte.
std::string Stored(const TStaticString& s) {
  return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

class StoredText : public ::testing::Test {
 protected:
  void TearDown() override { Lng = lngEnglish; }
};

TEST_F(StoredText, NamesAreWrittenAsUtf8WholeInEveryLanguage) {
  struct {
    const char* name;
    uint8_t language;
    std::string text;
    std::string bytes;  // as stored
  } const cases[] = {
      {"Western letters", lngEnglish, "Zürich café", "Z\xC3\xBCrich caf\xC3\xA9"},
      {"Cyrillic in English", lngEnglish, "Москва",
       "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
      {"Turkish, Japanese and an emoji in Russian", lngRussian, "İzmir 東京 \U0001F31F",
       "\xC4\xB0zmir \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x8C\x9F"},
      {"malformed UTF-8 becomes the replacement character", lngEnglish,
       "a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lng = c.language;
    TStaticString s;
    std::memset(s, 0xAA, sizeof s);
    SetStaticText(s, c.text);
    EXPECT_EQ(Stored(s), c.bytes);
    EXPECT_EQ(StaticText(s), IsValidUtf8(c.text) ? c.text : "a\uFFFDb");
    for (size_t i = 1 + s[0]; i < sizeof s; ++i) ASSERT_EQ(s[i], 0) << i;
  }
}

// An older file's names: UTF-8 where the bytes are UTF-8, else the code page of the interface
// language.
TEST_F(StoredText, OlderNamesReadInTheCodePageOfTheInterfaceLanguage) {
  struct {
    const char* name;
    uint8_t language;
    std::string bytes;
    std::string back;
  } const cases[] = {
      {"Western letters in 1252", lngEnglish, "Z\xFCrich caf\xE9", "Zürich café"},
      {"Cyrillic in 1251", lngRussian, "\xCC\xEE\xF1\xEA\xE2\xE0", "Москва"},
      {"German uses 1252 too", lngGerman,
       "Stra\xDF"
       "e \x80",
       "Straße €"},
      {"a byte 1252 leaves undefined", lngEnglish, "x\x81", "x\uFFFD"},
      {"ASCII", lngRussian, "Ann Smith", "Ann Smith"},
      {"UTF-8 in either language", lngRussian, "\xC3\xBC\xD0\x96", "üЖ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lng = c.language;
    TStaticString s{};
    s[0] = static_cast<uint8_t>(c.bytes.size());
    std::memcpy(s + 1, c.bytes.data(), c.bytes.size());
    EXPECT_EQ(StaticText(s), c.back);
  }
}

TEST_F(StoredText, LongTextIsCutAfterWholeCharacters) {
  // 255 bytes end in the middle of the 128th "é" (2 bytes) and of the 64th "🌟" (4 bytes).
  for (const std::string letter : {"é", "\U0001F31F", "a"}) {
    SCOPED_TRACE(letter);
    std::string text;
    for (int i = 0; i < 300; ++i) text += letter;
    TStaticString s;
    SetStaticText(s, text);
    const size_t whole = 255 / letter.size() * letter.size();
    EXPECT_EQ(s[0], whole);
    EXPECT_EQ(StaticText(s), text.substr(0, whole));
  }
}

// A list of two single charts and a bi-wheel of them, as the Charts Manager leaves it.
TAstroChartStaticA SoundList() {
  TAstroChartStaticA list(4, NewStaticChart());
  for (size_t i = 0; i < list.size(); ++i) {
    TAstroChartStatic& e = list[i];
    e.JD = 2451545 + static_cast<double>(i);
    e.LocalJD = e.JD;
    e.TargetJD = e.NatalJD = e.JD;
    e.OrbScale = 1;
    e.Harmonic = 1;
    e.RingCount = 1;
    e.Calculated = 1;
  }
  TAstroChartStatic& g = list[2];
  g.GroupFlag = 1;
  g.RingCount = 2;
  g.RingMembers[0] = 0;
  g.RingMembers[1] = 1;
  list[0].MemberOfGroup = list[1].MemberOfGroup = 2;
  return list;
}

struct TCheckCase {
  const char* name;
  std::function<void(TAstroChartStaticA&)> damage;
  std::function<void(const TAstroChartStaticA&)> expect;
  bool mendable = true;  // a second check finds nothing more
};

TEST(ValidateWorkList, MendsWhatCannotBeTrustedAndKeepsEveryEntry) {
  const TCheckCase cases[] = {
      {"ring beyond the list", [](auto& l) { l[2].RingMembers[1] = 9; },
       [](const auto& l) {
         EXPECT_EQ(l[2].GroupFlag, 0);
         EXPECT_EQ(l[2].RingCount, 1);
         EXPECT_EQ(l[2].RingMembers[0], 0);
         EXPECT_EQ(l[2].Calculated, 0);
         EXPECT_EQ(l[0].MemberOfGroup, 0);
         EXPECT_EQ(l[1].MemberOfGroup, 0);
       }},
      {"ring is the group itself", [](auto& l) { l[2].RingMembers[1] = 2; },
       [](const auto& l) { EXPECT_EQ(l[2].GroupFlag, 0); }},
      {"ring is another group",
       [](auto& l) {
         l[3].GroupFlag = 1;
         l[3].RingCount = 2;
         l[3].RingMembers[0] = 2;
         l[3].RingMembers[1] = 1;
       },
       [](const auto& l) {
         EXPECT_EQ(l[3].GroupFlag, 0);
         EXPECT_EQ(l[2].GroupFlag, 1);
         EXPECT_EQ(l[1].MemberOfGroup, 2);
       }},
      {"five rings", [](auto& l) { l[2].RingCount = 5; },
       [](const auto& l) { EXPECT_EQ(l[2].GroupFlag, 0); }},
      {"single chart with three rings", [](auto& l) { l[3].RingCount = 3; },
       [](const auto& l) { EXPECT_EQ(l[3].RingCount, 1); }},
      {"ring bytes beyond the ring count", [](auto& l) { l[2].RingMembers[3] = 200; },
       [](const auto& l) {
         EXPECT_EQ(l[2].GroupFlag, 1);
         EXPECT_EQ(l[2].RingMembers[3], 0);
       }},
      {"ring to rotate beyond the rings", [](auto& l) { l[2].RotateRing = 3; },
       [](const auto& l) { EXPECT_EQ(l[2].RotateRing, 0); }},
      {"group byte naming a single chart", [](auto& l) { l[3].MemberOfGroup = 1; },
       [](const auto& l) { EXPECT_EQ(l[3].MemberOfGroup, 0); }},
      {"group byte of a ring missing", [](auto& l) { l[0].MemberOfGroup = 0; },
       [](const auto& l) { EXPECT_EQ(l[0].MemberOfGroup, 2); }},
      {"group flag 7", [](auto& l) { l[2].GroupFlag = 7; },
       [](const auto& l) { EXPECT_EQ(l[2].GroupFlag, 1); }},
      {"house system 40", [](auto& l) { l[1].HouseSystem = 40; },
       [](const auto& l) {
         EXPECT_EQ(l[1].HouseSystem, 3);  // the settings' default
         EXPECT_EQ(l[1].Calculated, 0);
       }},
      {"ayanamsa mode 23", [](auto& l) { l[1].Ayanamsa.Mode = 23; },
       [](const auto& l) { EXPECT_EQ(+l[1].Ayanamsa.Mode, 0); }},
      {"palette 9", [](auto& l) { l[3].Palette = 9; },
       [](const auto& l) { EXPECT_EQ(+l[3].Palette, 1); }},
      {"harmonic 0", [](auto& l) { l[3].Harmonic = 0; },
       [](const auto& l) { EXPECT_EQ(l[3].Harmonic, 1); }},
      {"orb factor not a number", [](auto& l) { l[0].OrbScale = NAN; },
       [](const auto& l) { EXPECT_EQ(+l[0].OrbScale, 1.0); }},
      {"natal moment not a number", [](auto& l) { l[0].NatalJD = INFINITY; },
       [](const auto& l) { EXPECT_EQ(+l[0].NatalJD, +l[0].JD); }},
      {"house of an object 13", [](auto& l) { l[3].ObjHouse[5] = 13; },
       [](const auto& l) {
         EXPECT_EQ(l[3].ObjHouse[5], 0);
         EXPECT_EQ(l[3].Calculated, 0);
       }},
      {"position not a number", [](auto& l) { l[3].ObjLon[3] = NAN; },
       [](const auto& l) {
         EXPECT_EQ(+l[3].ObjLon[3], 0);
         EXPECT_EQ(l[3].Calculated, 0);
       }},
      {"calculated byte 7", [](auto& l) { l[3].Calculated = 7; },
       [](const auto& l) { EXPECT_EQ(l[3].Calculated, 0); }},
      {"moment not a number is kept", [](auto& l) { l[3].JD = NAN; },
       [](const auto& l) {
         EXPECT_TRUE(std::isnan(+l[3].JD));
         EXPECT_FALSE(StaticMomentUsable(l[3]));
       },
       false},
      {"moment beyond the range is kept", [](auto& l) { l[3].JD = 3693370; },
       [](const auto& l) { EXPECT_FALSE(StaticMomentUsable(l[3])); }, false},
  };
  const uint16_t saved = Preferences.DefaultHouseSys;
  Preferences.DefaultHouseSys = 3;
  for (const TCheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TAstroChartStaticA list = SoundList();
    c.damage(list);
    EXPECT_NE(ValidateWorkList(list), "");
    EXPECT_EQ(list.size(), 4u);
    c.expect(list);
    if (c.mendable) {
      EXPECT_EQ(ValidateWorkList(list), "") << "a second check finds nothing more";
    }
  }
  Preferences.DefaultHouseSys = saved;
}

TEST(ValidateWorkList, SoundListIsLeftByteForByte) {
  TAstroChartStaticA list = SoundList();
  const TAstroChartStaticA before = list;
  EXPECT_EQ(ValidateWorkList(list), "");
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(std::memcmp(&list[i], &before[i], sizeof list[i]), 0) << i;
  }
}

TEST(GroupMembers, RingsOfASoundGroupOnly) {
  TAstroChartStaticA list = SoundList();
  EXPECT_EQ(GroupMembers(list, 2), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(GroupsUsing(list, 1), (std::vector<size_t>{2}));
  EXPECT_TRUE(GroupsUsing(list, 3).empty());
  EXPECT_THROW(GroupMembers(list, 1), RangeError);
  EXPECT_THROW(GroupMembers(list, 4), RangeError);
  list[2].RingMembers[0] = 200;
  EXPECT_THROW(GroupMembers(list, 2), RangeError);
}

}  // namespace
}  // namespace kes

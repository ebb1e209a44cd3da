// Daylight-saving types and the Windows time-zone list.
#include "core/model/names/zone_tables.h"

#include <QDateTime>
#include <QTimeZone>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/model/text/number_text.h"

namespace kes {
namespace {

TEST(ZoneTables, DSTLabelsShowTheHours) {
  for (int t = 0; t < kDSTTypeCount; ++t) {
    EXPECT_EQ(StrToFloatDot(DSTLabels[t]), DSTHours[t]) << t;
  }
  EXPECT_EQ(DSTTypeNames.Name(3, lngEnglish), "Double (+2)");
  EXPECT_EQ(DSTTypeNames.Name(4, lngRussian), "Местное солнечное");
}

// The Charts Manager reads the zone from the text: "(GMT", a sign or a blank, hh:mm, ") ".
bool HasOffsetPrefix(const std::string& s) {
  auto digit = [&](size_t i) { return s[i] >= '0' && s[i] <= '9'; };
  return s.size() > 12 && s.starts_with("(GMT") && (s[4] == '+' || s[4] == '-' || s[4] == ' ') &&
         digit(5) && digit(6) && s[7] == ':' && digit(8) && digit(9) && s.substr(10, 2) == ") ";
}

TEST(ZoneTables, EveryTextBeginsWithItsOffsetInBothLanguages) {
  int translated = 0;
  for (int i = 0; i < kWindowsZoneCount; ++i) {
    const std::string en(ZoneDisplayNames.Name(i, lngEnglish));
    const std::string ru(ZoneDisplayNames.Name(i, lngRussian));
    SCOPED_TRACE(en);
    EXPECT_EQ(en, WindowsZones[i].Display);
    EXPECT_TRUE(HasOffsetPrefix(en));
    EXPECT_EQ(ru.substr(0, 12), en.substr(0, 12));
    translated += ru != en;
    // Russian names: after "(GMT" no Latin letter.
    EXPECT_EQ(ru.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 4),
              std::string::npos)
        << ru;
  }
  EXPECT_EQ(translated, kWindowsZoneCount);
  EXPECT_EQ(ZoneDisplayNames.Name(15, lngRussian),
            "(GMT+03:00) Москва, Санкт-Петербург, Волгоград");
  EXPECT_EQ(ZoneDisplayNames.Name(0, lngEnglish), "(GMT 00:00) Casablanca, Monrovia");
  EXPECT_EQ(ZoneDisplayNames.Name(74, lngEnglish), "(GMT-12:00) International Date Line West");
}

TEST(ZoneTables, ZoneIdsNameKnownZones) {
  const std::filesystem::path zoneinfo = "/usr/share/zoneinfo";  // Debian's tzdata
  for (const TWindowsZone& z : WindowsZones) {
    SCOPED_TRACE(z.Display);
    EXPECT_FALSE(z.WindowsId.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(zoneinfo / z.IanaId)) << z.IanaId;
  }
  EXPECT_EQ(WindowsZones[15].WindowsId, "Russian Standard Time");
  EXPECT_EQ(WindowsZones[15].IanaId, "Europe/Moscow");
  EXPECT_EQ(WindowsZones[23].IanaId, "Asia/Kolkata");
}

// Every caption's offset is the current standard offset of its IANA zone (tzdata of the
// system, through QTimeZone), in winter and in summer.
TEST(ZoneTables, EachZoneKeepsTheStandardOffsetItsCaptionStates) {
  const QDateTime moments[] = {QDateTime(QDate(2025, 1, 15), QTime(12, 0), Qt::UTC),
                               QDateTime(QDate(2025, 7, 15), QTime(12, 0), Qt::UTC)};
  for (const TWindowsZone& z : WindowsZones) {
    const std::string caption(z.Display);
    SCOPED_TRACE(caption);
    ASSERT_TRUE(HasOffsetPrefix(caption));
    const int sign = caption[4] == '-' ? -1 : 1;
    const int stated =
        sign * (std::stoi(caption.substr(5, 2)) * 3600 + std::stoi(caption.substr(8, 2)) * 60);
    const QTimeZone zone(QByteArray(z.IanaId.data(), static_cast<qsizetype>(z.IanaId.size())));
    ASSERT_TRUE(zone.isValid()) << z.IanaId;
    for (const QDateTime& at : moments) {
      EXPECT_EQ(zone.standardTimeOffset(at), stated)
          << z.IanaId << " at " << at.toString().toStdString();
    }
  }
}

TEST(ZoneTables, DefaultPlaceIsZeroInEveryLanguage) {
  for (const TDefaultPlace& p : DefaultPlaces) {
    EXPECT_EQ(p.Lat, 0);
    EXPECT_EQ(p.Lon, 0);
    EXPECT_EQ(p.ZoneHours, 0);
  }
  EXPECT_THROW(DefaultPlaces[kLanguageCount], RangeError);
}

}  // namespace
}  // namespace kes

// The record rules of the Charts Manager: the zone list's offsets against the IANA zones
// they stand for, the house system at high latitudes, and the mail and web links.
#include "app/charts_manager/record_rules.h"

#include <QTimeZone>
#include <QUrlQuery>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/astro/time/date_time.h"
#include "core/model/names/zone_tables.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

TEST(ZoneOfChoice, ReadsTheOffsetAtTheStartOfTheEntry) {
  const struct {
    const char* text;
    double zone;
  } cases[] = {
      {"(GMT-03:30) Newfoundland", -3.5},      {"(GMT+05:45) Kathmandu", 5.75},
      {"(GMT 00:00) Casablanca, Monrovia", 0}, {"(GMT-00:30) a zone west by half an hour", -0.5},
      {"(GMT+14:00) Kiritimati", 14},          {"(GMT", 0},
      {"(GMT+xx:yy) no numbers", 0},           {"", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ZoneOfChoice(c.text), c.zone) << c.text;
}

// Each entry keeps today the standard offset of the IANA zone it stands for.
TEST(ZoneOfChoice, EveryEntryOfTheListIsItsZonesStandardOffset) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (int i = 0; i < kWindowsZoneCount; ++i) {
    const TWindowsZone& z = WindowsZones[i];
    const QTimeZone zone(QByteArray(z.IanaId.data(), static_cast<qsizetype>(z.IanaId.size())));
    ASSERT_TRUE(zone.isValid()) << z.IanaId;
    EXPECT_DOUBLE_EQ(ZoneOfChoice(z.Display) * 3600, zone.standardTimeOffset(now)) << z.Display;
  }
}

// The zone history behind each entry is its IANA zone's, as data/tz/zone-numbers.txt numbers
// the zones of the tables; nothing outside the list.
TEST(ZoneOfChoice, EveryEntryFollowsTheZoneHistoryOfItsIanaZone) {
  std::map<std::string, int32_t> numbers;
  std::ifstream list(test::SourceDir() / "data" / "tz" / "zone-numbers.txt");
  for (std::string line; std::getline(list, line);) {
    std::istringstream fields(line);
    int32_t n = 0;
    std::string name;
    if (line.empty() || line[0] == '#' || !(fields >> n >> name)) continue;
    numbers[name] = n;
  }
  ASSERT_EQ(numbers.at("America/New_York"), 68);
  for (int i = 0; i < kWindowsZoneCount; ++i) {
    const TWindowsZone& z = WindowsZones[i];
    EXPECT_EQ(ZoneNumberOfChoice(i), numbers.at(std::string(z.IanaId))) << z.Display;
  }
  EXPECT_EQ(ZoneNumberOfChoice(-1), 0);
  EXPECT_EQ(ZoneNumberOfChoice(kWindowsZoneCount), 0);
}

// What a record stores of an answer: where the history has no data, the longitude's local
// mean time with no summer time; offsets as the form shows them.
TEST(RecordZoneOf, LocalMeanTimeWhereTheHistoryHasNoData) {
  TZoneAnswer summer{1, 1};
  EXPECT_EQ(RecordZoneOf(summer, 2.35).TZ, 1);
  EXPECT_EQ(RecordZoneOf(summer, 2.35).DSTCode, 1);
  const TZoneAnswer none;  // no data
  EXPECT_DOUBLE_EQ(RecordZoneOf(none, -74).TZ, -74.0 / 15);
  EXPECT_EQ(RecordZoneOf(none, -74).DSTCode, 0);
  EXPECT_EQ(OffsetText(5.75), "+05:45");
  EXPECT_EQ(OffsetText(-3.5), "-03:30");
  EXPECT_EQ(OffsetText(2.3488 / 15), "+00:09");
  EXPECT_EQ(OffsetText(-0.001), "+00:00");
  EXPECT_EQ(OffsetText(14), "+14:00");
}

TEST(HighLatitude, PlacidusAndKochStopAtThePolarCircle) {
  EXPECT_FALSE(NeedsEqualHouses(66.55421111, 0));
  EXPECT_TRUE(NeedsEqualHouses(66.5543, 1));
  EXPECT_TRUE(NeedsEqualHouses(-70, 0));
  EXPECT_FALSE(NeedsEqualHouses(70, 3));  // Campanus
  EXPECT_EQ(HighLatitudeMessage("Koch", 1),
            QStringLiteral("«Koch» не работает на высоких широтах\r\n\r\n"
                           "Равнодомная система выбрана по умолчанию."));
  EXPECT_TRUE(HighLatitudeMessage("Koch", 0).startsWith(QStringLiteral("«Koch» does not work")));
}

TEST(MailLink, NothingInANameOrAddressAddsAField) {
  const QUrl url = MailLink(" ann@example.org ", "Ann & Bob&attach=/etc/passwd#x%41");
  EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(url.path(), QStringLiteral("ann@example.org"));
  const QUrlQuery query(url);
  ASSERT_EQ(query.queryItems().size(), 2);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
            QStringLiteral("Dear Ann & Bob&attach=/etc/passwd#x%41, "));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            QStringLiteral(" Message from"));
  const QUrl sneaky = MailLink("a@b.c?attach=/etc/passwd", "x");
  EXPECT_EQ(QUrlQuery(sneaky).queryItems().size(), 2);
  EXPECT_TRUE(QUrl(sneaky.toString(QUrl::FullyEncoded)).path().contains(u'?'));
  EXPECT_TRUE(LooksLikeMailAddress("a@b.c"));
  EXPECT_FALSE(LooksLikeMailAddress("ab.c"));
  EXPECT_FALSE(LooksLikeMailAddress("a@bc"));
}

TEST(WebLink, OnlyWebAddressesAreOpened) {
  const struct {
    const char* text;
    const char* link;  // nullptr: refused
  } cases[] = {
      {"https://example.org/a?b=c", "https://example.org/a?b=c"},
      {"  http://example.org  ", "http://example.org"},
      {"www.example.org", "http://www.example.org"},
      {"file:///etc/passwd", nullptr},
      {"/etc/passwd", nullptr},
      {"~/notes.txt", nullptr},
      {"javascript:alert(1)", nullptr},
      {"ftp://example.org", nullptr},
      {"smb://server/share", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto link = WebLink(c.text);
    if (c.link == nullptr) {
      EXPECT_FALSE(link) << c.text;
    } else {
      ASSERT_TRUE(link) << c.text;
      EXPECT_EQ(link->toString(), QString::fromLatin1(c.link));
    }
  }
}

TEST(NewChartName, IsTheLocalMomentInFourteenDigits) {
  // 11 March 2024 15:30:07 as a date-time (days since 30 December 1899).
  const double dt = 45362 + (15 * 3600 + 30 * 60 + 7) / 86400.0;
  EXPECT_EQ(NewChartName(dt), "new chart 20240311153007");
}

}  // namespace
}  // namespace kes

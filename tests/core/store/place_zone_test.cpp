// The zone of a chart's place, found by the place's name and coordinates in the places
// database of the base folder or, for a work entry linked to its record, in the record of the
// chart database, and the zone and daylight-saving hours it keeps at a moment, against the
// IANA database (QTimeZone) to the minute.
#include "core/store/place_zone.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/text/language.h"
#include "core/store/chart_database.h"
#include "core/store/chart_table.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

class PlaceZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSys_ = SysDir;
    savedPlaces_ = Preferences.ChartManager.PlacesFile;
    savedPlace_ = Preferences.Place;
    savedChartDb_ = ChartDbFile;
    savedLookup_ = EntryZoneLookup;
    savedLng_ = Lng;
    SysDir = (test::BaseDir() / "SYS").string() + "/";
    Preferences.ChartManager.PlacesFile = SysDir + "cities_bas.mdb";
  }
  void TearDown() override {
    SysDir = savedSys_;
    Preferences.ChartManager.PlacesFile = savedPlaces_;
    Preferences.Place = savedPlace_;
    ChartDbFile = savedChartDb_;
    EntryZoneLookup = savedLookup_;
    Lng = savedLng_;
  }

 private:
  std::string savedSys_;
  std::string savedPlaces_;
  TPlace savedPlace_;
  std::string savedChartDb_;
  TEntryZoneLookup savedLookup_ = nullptr;
  uint8_t savedLng_ = 0;
};

// The offset from UT of the zone at a moment UT (seconds), as IANA gives it.
int IanaOffset(const char* zone, int y, int mo, int d, int h) {
  return QDateTime(QDate(y, mo, d), QTime(h, 0), Qt::UTC)
      .toTimeZone(QTimeZone(zone))
      .offsetFromUtc();
}

TEST_F(PlaceZoneTest, APlaceOfThePlacesDatabaseKeepsTheClockOfEachMoment) {
  const struct {
    const char* name;
    const char* place;
    double lat, lon;
    const char* zone;
    int y, mo, d, h;  // UT
  } cases[] = {
      {"Paris in winter", "Paris, France", 48.85341, 2.3488, "Europe/Paris", 2026, 12, 15, 12},
      {"Paris in summer", "Paris, France", 48.85341, 2.3488, "Europe/Paris", 1990, 6, 15, 6},
      {"Sydney in its summer", "Sydney, Australia", -33.86785, 151.20732, "Australia/Sydney", 2026,
       1, 15, 3},
      {"Sydney in its winter", "Sydney, Australia", -33.86785, 151.20732, "Australia/Sydney", 2026,
       7, 15, 3},
      {"coordinates as the Charts Manager rounds them", "Paris, France", 48.85, 2.35,
       "Europe/Paris", 2026, 7, 1, 0},
      // The Charts Manager names a city in the interface language: a record made in Russian
      // keeps the Russian name, in either language of the interface afterwards.
      {"Moscow by its Russian name", "Москва, Россия", 55.75222, 37.61556, "Europe/Moscow", 2026,
       12, 15, 12},
      {"Moscow by its Russian name, summer of 1990", "Москва, Россия", 55.75, 37.62,
       "Europe/Moscow", 1990, 6, 15, 6},
      {"New York by its Russian name", "Нью-Йорк, Нью-Йорк", 40.71417, -74.0, "America/New_York",
       2026, 7, 1, 12},
      // Two cities of one name: the one at the place's coordinates, not the larger.
      {"the smaller of two cities of one name", "Guadalupe, Mexico", 22.75433, -102.5225,
       "America/Mexico_City", 2010, 7, 1, 12},
      {"the smaller of two cities of one Russian name", "Гвадалупе, Мексика", 22.75, -102.52,
       "America/Mexico_City", 2010, 7, 1, 12},
  };
  for (const uint8_t lng : {uint8_t{lngEnglish}, uint8_t{lngRussian}}) {
    Lng = lng;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (lng == lngRussian ? ", interface in Russian" : ""));
      const double jd = JulDayGregorian(c.d, c.mo, c.y, c.h);
      const std::optional<TZoneOffset> at = PlaceOffsetAt(c.place, c.lat, c.lon, jd, false);
      ASSERT_TRUE(at.has_value());
      const int iana = IanaOffset(c.zone, c.y, c.mo, c.d, c.h);
      EXPECT_NEAR((at->ZoneHours + at->DSTHours) * 3600, iana, 60);
      // The same moment on the place's own clock.
      const std::optional<TZoneOffset> local =
          PlaceOffsetAt(c.place, c.lat, c.lon, jd + iana / 86400.0, true);
      ASSERT_TRUE(local.has_value());
      EXPECT_NEAR((local->ZoneHours + local->DSTHours) * 3600, iana, 60);
    }
  }
}

// Where the zone is not known nothing is said, and the chart keeps the zone it has: a place
// typed by hand, a city's name with other coordinates, a moment beyond the tables' years.
// The default place is known by its own zone number.
TEST_F(PlaceZoneTest, AnUnknownZoneGivesNothing) {
  const double jd = JulDayGregorian(15, 12, 2026, 12);
  EXPECT_FALSE(PlaceOffsetAt("My village", 48.85, 2.35, jd, false));
  EXPECT_FALSE(PlaceOffsetAt("Paris, France", 10, 10, jd, false));
  // After the tables' last year (2105) a zone keeps its rules: Paris in winter is +1.
  const std::optional<TZoneOffset> later =
      PlaceOffsetAt("Paris, France", 48.85341, 2.3488, JulDayGregorian(1, 1, 2150, 0), false);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(later->ZoneHours + later->DSTHours, 1);
  Preferences.Place.Name = "Home";
  Preferences.Place.Lat = 40.71417;
  Preferences.Place.Lon = -74;
  Preferences.Place.ZoneNo = 68;  // New York
  const std::optional<TZoneOffset> home = PlaceOffsetAt("Home", 40.71417, -74, jd, false);
  ASSERT_TRUE(home.has_value());
  EXPECT_EQ(home->ZoneHours + home->DSTHours, -5);
}

// A work entry linked to its record in the chart database follows what the record says of the
// zone, whatever city the place's name would find: a zone chosen from the zone list (Athens for
// a Paris record), a zone set by hand (the entry keeps the zone it has); the name is looked up
// only where the record keeps no zone number (an older database, a place typed), where the
// record is not the entry's place any more, and where the chart database cannot be read.
TEST_F(PlaceZoneTest, AnEntryOfARecordFollowsTheRecordsZone) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::string file = tmp.filePath("events.mdb").toStdString();
  ASSERT_EQ(CreateChartDatabase(file), "");
  TChartTable table;
  ASSERT_EQ(table.Open(file), "");
  const auto add = [&](const char* place, double lat, double lon, int64_t zoneNo, int64_t byHand) {
    TChartRecord r;
    r.Name = place;
    r.JD = JulDayGregorian(15, 6, 1990, 6);
    r.Place = place;
    r.Lat = lat;
    r.Lon = lon;
    r.TZ = 1;
    r.DSTCode = 1;
    r.ZoneNo = zoneNo;
    r.ZoneByHand = byHand;
    int64_t mid = 0;
    EXPECT_EQ(table.Append(r, mid), "");
    return mid;
  };
  constexpr int64_t kAthens = 343;  // data/tz/zone-numbers.txt
  constexpr int64_t kParis = 371;
  constexpr int64_t kMoscow = 369;
  const int64_t listed = add("Paris, France", 48.85, 2.35, kAthens, 0);
  const int64_t typed = add("Paris, France", 48.85, 2.35, kParis, 1);
  const int64_t older = add("Paris, France", 48.85, 2.35, 0, 0);
  const int64_t moved = add("Lyon, France", 45.75, 4.85, kAthens, 0);
  const int64_t russian = add("Москва, Россия", 55.75, 37.62, kMoscow, 0);
  table.Close();
  ChartDbFile = file;
  PlugEntryZoneLookup();

  const double winter = JulDayGregorian(15, 12, 2026, 12);  // UT
  const struct {
    const char* name;
    int64_t key;
    const char* place;
    double lat, lon;
    const char* zone;  // nullptr: the entry keeps the zone it has
  } cases[] = {
      {"a zone chosen from the zone list", listed, "Paris, France", 48.85, 2.35, "Europe/Athens"},
      {"a zone set by hand", typed, "Paris, France", 48.85, 2.35, nullptr},
      {"a record without a zone number", older, "Paris, France", 48.85, 2.35, "Europe/Paris"},
      {"a record moved to another place", moved, "Paris, France", 48.85, 2.35, "Europe/Paris"},
      {"a key no record has", 9999, "Paris, France", 48.85, 2.35, "Europe/Paris"},
      {"no record", 0, "Paris, France", 48.85, 2.35, "Europe/Paris"},
      {"a record named in Russian", russian, "Москва, Россия", 55.75, 37.62, "Europe/Moscow"},
  };
  const auto entry = [](int64_t key, const char* place, double lat, double lon) {
    TAstroChartStatic e = NewStaticChart();
    e.ChartKey = static_cast<uint16_t>(key);
    SetStaticText(e.PlaceName, place);
    e.GeoLat = lat;
    e.GeoLon = lon;
    return e;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TAstroChartStatic e = entry(c.key, c.place, c.lat, c.lon);
    for (const bool local : {false, true}) {
      const std::optional<TZoneOffset> at = EntryZoneLookup(e, winter, local);
      if (c.zone == nullptr) {
        EXPECT_FALSE(at.has_value()) << "local " << local;
        continue;
      }
      ASSERT_TRUE(at.has_value()) << "local " << local;
      EXPECT_NEAR((at->ZoneHours + at->DSTHours) * 3600, IanaOffset(c.zone, 2026, 12, 15, 12), 60)
          << "local " << local;
    }
  }
  // Summer: Athens keeps its own summer time (+3).
  const std::optional<TZoneOffset> summer = EntryZoneLookup(
      entry(listed, "Paris, France", 48.85, 2.35), JulDayGregorian(1, 7, 2026, 12), false);
  ASSERT_TRUE(summer.has_value());
  EXPECT_EQ(summer->ZoneHours, 2);
  EXPECT_EQ(summer->DSTHours, 1);

  // The chart database gone: the name.
  ChartDbFile = tmp.filePath("missing.mdb").toStdString();
  const std::optional<TZoneOffset> gone =
      EntryZoneLookup(entry(listed, "Paris, France", 48.85, 2.35), winter, false);
  ASSERT_TRUE(gone.has_value());
  EXPECT_EQ(gone->ZoneHours + gone->DSTHours, 1);
}

}  // namespace
}  // namespace kes

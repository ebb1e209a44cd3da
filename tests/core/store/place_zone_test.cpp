// The zone of a chart's place, found by the place's name and coordinates in the places
// database of the base folder, and the zone and daylight-saving hours it keeps at a moment,
// against the IANA database (QTimeZone) to the minute.
#include "core/store/place_zone.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

class PlaceZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSys_ = SysDir;
    savedPlaces_ = Preferences.ChartManager.PlacesFile;
    savedPlace_ = Preferences.Place;
    SysDir = (test::BaseDir() / "SYS").string() + "/";
    Preferences.ChartManager.PlacesFile = SysDir + "cities_bas.mdb";
  }
  void TearDown() override {
    SysDir = savedSys_;
    Preferences.ChartManager.PlacesFile = savedPlaces_;
    Preferences.Place = savedPlace_;
  }

 private:
  std::string savedSys_;
  std::string savedPlaces_;
  TPlace savedPlace_;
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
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

}  // namespace
}  // namespace kes

// The places search: on a small places database built here (keys, limits, texts that a LIKE
// pattern would misread), then on the shipped database of the base folder, whose cities
// take their zone and daylight saving from the time-zone tables; those are compared with
// the IANA database itself (QTimeZone) to the minute.
#include "core/store/places_db.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/astro/time/calendar.h"
#include "core/model/names/zone_tables.h"
#include "core/model/settings/place.h"
#include "core/model/stored/zone_history_format.h"
#include "core/model/text/language.h"
#include "core/store/db_schema.h"
#include "core/store/unicode_text.h"
#include "core/store/zone_history.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

std::string BuildPlaces(const std::string& file, const std::vector<TPlaceRow>& rows) {
  return BuildDatabaseFile(
      file,
      [&](TSqliteDb& db) {
        if (std::string e = db.Exec(kPlacesDbSchema, "Test"); !e.empty()) return e;
        TPlaceWriter writer(db);
        for (const TPlaceRow& r : rows) {
          if (std::string e = writer.Add(r); !e.empty()) return e;
        }
        return std::string();
      },
      "Test");
}

class PlacesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    std::vector<TPlaceRow> rows = {
        {"Straße, Germany", "", 50, 8, 200, "DE"},
        {"Strasbourg, France", "Страсбург, Франция", 48.58, 7.75, 201, "FR"},
        {"L'Aquila, Italy", "", 42.35, 13.4, 202, "IT"},
        {"100% Town, Nowhere", "", 1, 1, 203, "XX"},
        {"1000 Hills, Rwanda", "", -2, 30, 204, "RW"},
        {"São Paulo, Brazil", "Сан-Паулу, Бразилия", -23.5, -46.6, -12, "BR"},
        {"Sao Tome, Sao Tome and Principe", "", 0.3, 6.7, 205, "ST"},
        {"Kolno, Poland", "", 53.4, 21.9, 206, "PL"},
        {"Köln, Germany", "Кёльн, Германия", 50.9, 6.9, 207, "DE"},
        {"İzmir, Türkiye", "Измир, Турция", 38.4, 27.1, 208, "TR"},
        {"İstanbul, Türkiye", "Стамбул, Турция", 41.0, 28.9, 208, "TR"},
        {"Bogota, New Jersey", "", 40.9, -74.0, 68, "US", 8187},
        {"Bogotá, Colombia", "Богота, Колумбия", 4.6, -74.1, 209, "CO", 7674366},
        {"Montréal, Canada", "Монреаль, Канада", 45.5, -73.6, 210, "CA"},
        {"San Antonio, Texas", "Сан-Антонио, Техас", 29.4, -98.5, 211, "US"},
        {"San, Mali", "", 13.3, -4.9, 212, "ML"},
        {"Łódź, Poland", "Лодзь, Польша", 51.8, 19.5, 206, "PL"},
        {"Moscow, Idaho", "Москва, Айдахо", 46.73, -117.0, 80, "US", 23800},
        {"Moscow, Russian Federation", "Москва, Россия", 55.75, 37.62, 280, "RU", 10381222},
        {"Oryol, Russian Federation", "Орёл, Россия", 52.97, 36.06, 280, "RU"},
        {"Yoshkar-Ola, Russian Federation", "Йошкар-Ола, Россия", 56.6, 47.9, 280, "RU"},
        {"Guadalupe, Mexico", "Гвадалупе, Мексика", 25.68, -100.26, 148, "MX", 724921},
        {"Guadalupe, Mexico", "Гвадалупе, Мексика", 22.75, -102.52, 145, "MX", 94089},
    };
    for (int i = 0; i < 40; ++i) {
      rows.push_back(
          {"Springfield " + std::to_string(100 + i) + ", Somewhere", "", 39, -89, 68, "US"});
    }
    file_ = tmp_.path().toStdString() + "/cities_bas.mdb";
    ASSERT_EQ(BuildPlaces(file_, rows), "");
    ASSERT_EQ(db_.Open(file_), "");
  }
  void TearDown() override { Lng = lngEnglish; }

  QTemporaryDir tmp_;
  std::string file_;
  TPlacesDb db_;
};

// Cities as people type their names: without accents, in lower case, in Russian; the city
// whose own name was typed first.
TEST_F(PlacesFixture, FindsByTheBeginningOfTheNameIgnoringCaseAndAccents) {
  const struct {
    const char* name;
    uint8_t language;
    const char* prefix;
    int64_t found;
    std::vector<std::string> first;
  } cases[] = {
      {"lower case, and one letter folding into two",
       lngEnglish,
       "stras",
       2,
       {"Strasbourg, France", "Straße, Germany"}},
      {"the folded form typed", lngEnglish, "STRASSE", 1, {"Straße, Germany"}},
      {"accents folded on both sides",
       lngEnglish,
       "são",
       2,
       {"São Paulo, Brazil", "Sao Tome, Sao Tome and Principe"}},
      {"no accent typed", lngEnglish, "sao t", 1, {"Sao Tome, Sao Tome and Principe"}},
      {"o for ö, the city named so before the longer name",
       lngEnglish,
       "koln",
       2,
       {"Köln, Germany", "Kolno, Poland"}},
      {"the dotted capital I of Turkish", lngEnglish, "Izm", 1, {"İzmir, Türkiye"}},
      {"and as typed", lngEnglish, "İSTANBUL", 1, {"İstanbul, Türkiye"}},
      {"a dropped acute, both Bogotas",
       lngEnglish,
       "Bogota",
       2,
       {"Bogotá, Colombia", "Bogota, New Jersey"}},
      {"é as e", lngEnglish, "montreal", 1, {"Montréal, Canada"}},
      {"letters without a decomposition", lngEnglish, "lodz", 1, {"Łódź, Poland"}},
      {"the city named so before those whose names go on",
       lngEnglish,
       "san",
       2,
       {"San, Mali", "San Antonio, Texas"}},
      {"a Russian name in the English interface, the larger city first",
       lngEnglish,
       "москва",
       2,
       {"Moscow, Russian Federation", "Moscow, Idaho"}},
      {"in the Russian interface", lngRussian, "Москва", 2, {"Москва, Россия", "Москва, Айдахо"}},
      {"an English name in the Russian interface", lngRussian, "moscow, r", 1, {"Москва, Россия"}},
      {"a city without a Russian name", lngRussian, "kolno", 1, {"Kolno, Poland"}},
      {"е for ё", lngRussian, "орел", 1, {"Орёл, Россия"}},
      {"й is a letter of its own", lngRussian, "иошкар", 0, {}},
      {"and found as typed", lngRussian, "йошкар", 1, {"Йошкар-Ола, Россия"}},
      {"an apostrophe", lngEnglish, "l'a", 1, {"L'Aquila, Italy"}},
      {"a percent sign is no wildcard", lngEnglish, "100%", 1, {"100% Town, Nowhere"}},
      {"an underscore is no wildcard", lngEnglish, "_", 0, {}},
      {"blanks around are dropped", lngEnglish, "  l'aquila  ", 1, {"L'Aquila, Italy"}},
      {"nothing typed finds nothing", lngEnglish, "   ", 0, {}},
      {"no such place", lngEnglish, "zzz", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lng = c.language;
    TCitySearch s;
    ASSERT_EQ(db_.FindCities(c.prefix, kCityListDefault, s), "");
    EXPECT_EQ(s.Found, c.found);
    std::vector<std::string> names;
    for (const TCity& city : s.Cities) names.push_back(city.Name);
    EXPECT_EQ(names, c.first);
  }
}

TEST_F(PlacesFixture, TheListHoldsTheLimitAndTheCountAllOfThem) {
  for (const auto& [limit, rows] : {std::pair{30, 30}, {5, kCityListMin}, {500, 40}, {35, 35}}) {
    TCitySearch s;
    ASSERT_EQ(db_.FindCities("spring", limit, s), "");
    EXPECT_EQ(s.Found, 40) << limit;
    EXPECT_EQ(static_cast<int>(s.Cities.size()), rows) << limit;
    EXPECT_EQ(s.Cities.front().Name, "Springfield 100, Somewhere");
  }
}

TEST_F(PlacesFixture, TheZoneNumberIsTheDstPointerWithoutItsSign) {
  TCitySearch s;
  ASSERT_EQ(db_.FindCities("SÃO P", kCityListDefault, s), "");
  ASSERT_EQ(s.Cities.size(), 1u);
  EXPECT_EQ(s.Cities[0].ZoneNo, 12);
  EXPECT_DOUBLE_EQ(s.Cities[0].Lat, -23.5);
}

TEST_F(PlacesFixture, FindsAWholeNameIgnoringCaseAndAccentsInEitherLanguage) {
  std::optional<TCity> city;
  ASSERT_EQ(db_.FindCity("strasse, GERMANY", city), "");
  ASSERT_TRUE(city);
  EXPECT_EQ(city->Name, "Straße, Germany");
  ASSERT_EQ(db_.FindCity("Stras", city), "");
  EXPECT_FALSE(city);
  ASSERT_EQ(db_.FindCity("Koln, Germany", city), "");
  ASSERT_TRUE(city);
  EXPECT_EQ(city->Name, "Köln, Germany");
  Lng = lngRussian;
  ASSERT_EQ(db_.FindCity("Cologne", city), "");
  EXPECT_FALSE(city);
  ASSERT_EQ(db_.FindCity("кельн, германия", city), "");
  ASSERT_TRUE(city);
  EXPECT_EQ(city->Name, "Кёльн, Германия");
  EXPECT_DOUBLE_EQ(city->Lat, 50.9);
}

// A name of two cities: the one at the place asked for, in either language; none elsewhere.
TEST_F(PlacesFixture, FindsTheCityOfANameThatStandsAtThePlace) {
  const struct {
    const char* name;
    double lat, lon;
    int64_t zone;  // 0: none found
  } cases[] = {
      {"Guadalupe, Mexico", 25.68, -100.26, 148},
      {"Guadalupe, Mexico", 22.754, -102.522, 145},
      {"гвадалупе, мексика", 22.75, -102.52, 145},
      {"Guadalupe, Mexico", 24, -101, 0},
      {"Guadalupe", 22.75, -102.52, 0},
      {"Moscow, Russian Federation", 46.73, -117.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.lat));
    std::optional<TCity> city;
    ASSERT_EQ(db_.FindCityAt(c.name, c.lat, c.lon, 0.01, city), "");
    ASSERT_EQ(city.has_value(), c.zone != 0);
    if (city) {
      EXPECT_EQ(city->ZoneNo, c.zone);
    }
  }
}

TEST(SearchKey, FoldsAccentsAndCaseAsPeopleTypeNames) {
  const struct {
    const char* text;
    const char* key;
  } cases[] = {
      {"Köln", "KOLN"},
      {"İzmir", "IZMIR"},
      {"ızmir", "IZMIR"},
      {"Straße", "STRASSE"},
      {"Łódź", "LODZ"},
      {"Ørsted", "ORSTED"},
      {"Ærøskøbing", "AEROSKOBING"},
      {"Đakovo", "DAKOVO"},
      {"Þórshöfn", "THORSHOFN"},
      {"Ñuñoa", "NUNOA"},
      {"Орёл", "ОРЕЛ"},
      {"Йошкар-Ола", "ЙОШКАР-ОЛА"},
      {"йод", "ЙОД"},
      {"Ѐ", "Е"},
      {"ﬁ", "FI"},
  };
  for (const auto& c : cases) EXPECT_EQ(SearchKey(c.text), c.key) << c.text;
}

TEST(PlacesFile, AMissingOrForeignFileIsAnError) {
  QTemporaryDir tmp;
  TPlacesDb db;
  EXPECT_NE(db.Open(tmp.path().toStdString() + "/none.mdb"), "");
  const std::string text = tmp.path().toStdString() + "/text.mdb";
  test::WriteAll(text, "name;lat;lon\n");
  EXPECT_NE(db.Open(text), "");
  TCitySearch s;
  EXPECT_NE(db.FindCities("a", kCityListDefault, s), "");
  EXPECT_EQ(s.Found, 0);
}

// The shipped places database and time-zone tables of the base folder.
class ShippedPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string sys = (test::BaseDir() / "SYS").string() + "/";
    ASSERT_EQ(db_.Open(sys + "cities_bas.mdb"), "");
    table_ = sys + "timezone.bsh";
    std::string line;
    const std::string numbers =
        test::ReadAll((test::SourceDir() / "data/tz/zone-numbers.txt").string());
    std::istringstream lines(numbers);
    while (std::getline(lines, line)) {
      if (line.empty() || line[0] == '#') continue;
      const size_t tab = line.find('\t');
      zoneNames_[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
    }
  }

  TPlacesDb db_;
  std::string table_;
  std::map<int, std::string> zoneNames_;
};

// Names as users typed them, in the shipped list: the city they meant comes first (a
// beginning, "Izm", lists it).
TEST_F(ShippedPlaces, NamesTypedWithoutAccentsOrInRussianFindTheirCityFirst) {
  const struct {
    uint8_t language;
    const char* typed;
    const char* first;
    double lat;
  } cases[] = {
      {lngEnglish, "Istanbul", "İstanbul, Türkiye", 41.01},
      {lngEnglish, "Montreal", "Montréal, Canada", 45.51},
      {lngEnglish, "Koln", "Köln, Germany", 50.93},
      {lngEnglish, "Bogota", "Bogotá, Colombia", 4.61},
      {lngEnglish, "Izmir", "İzmir, Türkiye", 38.41},
      {lngRussian, "Москва", "Москва, Россия", 55.75},
      {lngRussian, "Санкт-Петербург", "Санкт-Петербург, Россия", 59.94},
      {lngRussian, "Нью-Йорк", "Нью-Йорк, Нью-Йорк", 40.71},
      {lngRussian, "Berlin", "Берлин, Германия", 52.52},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Lng = c.language;
    TCitySearch s;
    ASSERT_EQ(db_.FindCities(c.typed, kCityListDefault, s), "");
    ASSERT_FALSE(s.Cities.empty());
    EXPECT_EQ(s.Cities[0].Name, c.first);
    EXPECT_NEAR(s.Cities[0].Lat, c.lat, 0.01);
  }
  Lng = lngEnglish;
  TCitySearch s;
  ASSERT_EQ(db_.FindCities("Izm", kCityListDefault, s), "");
  EXPECT_TRUE(std::any_of(s.Cities.begin(), s.Cities.end(),
                          [](const TCity& c) { return c.Name == "İzmir, Türkiye"; }));
}

TEST_F(ShippedPlaces, TheDefaultPlaceIsNewYorkInZone68) {
  std::optional<TCity> city;
  ASSERT_EQ(db_.FindCity("New York, New York", city), "");
  ASSERT_TRUE(city);
  EXPECT_EQ(city->ZoneNo, 68);
  EXPECT_NEAR(city->Lat, 40.71417, 1e-9);
  EXPECT_NEAR(city->Lon, -74.0, 1e-9);
}

// Zone + daylight saving of the city at a local clock time, as the Charts Manager takes a
// city, against the IANA database. The split of an offset into zone and type is the tables'
// own; their sum must be the clock's offset to the minute.
TEST_F(ShippedPlaces, CitiesTakeTheirClockOffsetAcrossTransitions) {
  const struct {
    const char* name;
    const char* city;  // nullptr: no town of 1,000 people; the zone is taken by its number
    const char* zone;
    int y, mo, d, h, mi;
  } cases[] = {
      {"New York in summer 2025, past the old table's end", "New York, New York",
       "America/New_York", 2025, 7, 4, 12, 0},
      {"New York before the spring change", "New York City, New York", "America/New_York", 2024, 3,
       10, 1, 30},
      {"New York after the spring change", "New York City, New York", "America/New_York", 2024, 3,
       10, 3, 30},
      {"New York in winter", "New York City, New York", "America/New_York", 2024, 12, 1, 12, 0},
      {"London in double summer time 1944", "London, United Kingdom", "Europe/London", 1944, 6, 15,
       12, 0},
      {"London in war-time winter 1944", "London, United Kingdom", "Europe/London", 1944, 1, 15, 12,
       0},
      {"Dublin in winter, negative daylight saving", "Dublin, Ireland", "Europe/Dublin", 2024, 1,
       15, 12, 0},
      {"Dublin in summer", "Dublin, Ireland", "Europe/Dublin", 2024, 7, 15, 12, 0},
      {"Lord Howe's half hour in summer", nullptr, "Australia/Lord_Howe", 2024, 1, 15, 12, 0},
      {"Lord Howe in winter", nullptr, "Australia/Lord_Howe", 2024, 7, 15, 12, 0},
      {"Kiritimati at +14", "London Village, Kiribati", "Pacific/Kiritimati", 2024, 1, 15, 12, 0},
      {"Kiritimati before the date line moved", "London Village, Kiribati", "Pacific/Kiritimati",
       1994, 6, 1, 12, 0},
      {"Apia the day before it skipped a day", "Apia, Samoa", "Pacific/Apia", 2011, 12, 29, 12, 0},
      {"Apia at 13 hours and daylight saving", "Apia, Samoa", "Pacific/Apia", 2012, 1, 15, 12, 0},
      {"Apia in its winter 2012", "Apia, Samoa", "Pacific/Apia", 2012, 6, 15, 12, 0},
      {"Saratov before it left Volgograd's time", "Saratov, Russian Federation", "Europe/Saratov",
       2016, 11, 15, 12, 0},
      {"Saratov after", "Saratov, Russian Federation", "Europe/Saratov", 2016, 12, 15, 12, 0},
      {"Amsterdam's 19 minutes 32 seconds in winter 1937", "Amsterdam, Netherlands",
       "Europe/Amsterdam", 1937, 1, 15, 12, 0},
      {"Amsterdam in summer 1937", "Amsterdam, Netherlands", "Europe/Amsterdam", 1937, 8, 15, 12,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int zoneNo = 0;
    for (const auto& [n, z] : zoneNames_) {
      if (z == c.zone) zoneNo = n;
    }
    ASSERT_NE(zoneNo, 0) << c.zone;
    TPlace place;
    if (c.city) {
      std::optional<TCity> city;
      ASSERT_EQ(db_.FindCity(c.city, city), "");
      ASSERT_TRUE(city) << c.city;
      EXPECT_EQ(zoneNames_[static_cast<int>(city->ZoneNo)], c.zone);
      place.Lat = city->Lat;
      place.Lon = city->Lon;
      place.ZoneNo = static_cast<int32_t>(city->ZoneNo);
    } else {
      place.ZoneNo = zoneNo;
    }
    place.JD = JulDayGregorian(c.d, c.mo, c.y, c.h + c.mi / 60.0);
    ASSERT_EQ(ReadDST(table_, std::string(kTimeZonePassPhraseDefault), place, tsLocal), "");
    ASSERT_LT(place.DSTType, kDSTTypeCount);
    EXPECT_DOUBLE_EQ(place.DSTHours, DSTHours[place.DSTType]);
    const QDateTime local(QDate(c.y, c.mo, c.d), QTime(c.h, c.mi), QTimeZone(c.zone));
    ASSERT_TRUE(local.isValid());
    const double iana = local.offsetFromUtc();
    const double ours = (place.ZoneHours + place.DSTHours) * 3600;
    EXPECT_LT(std::abs(ours - iana), 60) << "ours " << ours << " s, IANA " << iana << " s";
  }
}

}  // namespace
}  // namespace kes

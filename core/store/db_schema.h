// The tables of the program's database files, as SQL for creating them.
#pragma once

namespace kes {

// The chart database (DAT/events.mdb): one record per chart in "main", pairs of linked
// charts in "linked". zone_no is the number of the place's zone history, zone_hand 1 when
// the zone and summer time were set by hand; a database of an older layout gets the columns
// it lacks when the Charts Manager opens it (TChartTable::AddMissingColumns).
inline constexpr const char* kChartDbSchema = R"sql(
CREATE TABLE main (MID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, jd REAL, tz REAL,
  dstcode INTEGER, place TEXT, lat REAL, lon REAL, ayan INTEGER, hsys INTEGER, gender INTEGER,
  notes TEXT, email TEXT, mark TEXT, www TEXT, tz_abb TEXT, zone_no INTEGER, zone_hand INTEGER);
CREATE INDEX main_name ON main(name COLLATE NOCASE);
CREATE INDEX main_mark ON main(mark);
CREATE TABLE linked (mid INTEGER NOT NULL, lid INTEGER NOT NULL, PRIMARY KEY (mid, lid));
)sql";

// The fixed-star database (SYS/stars.mdb). Degrees (J2000), proper motions in arcseconds per
// century of RA and of declination. REAL columns, so that "magn < ?" compares numbers.
inline constexpr const char* kStarsDbSchema = R"sql(
CREATE TABLE stars (COMM_NAME TEXT, SYS_NAME TEXT NOT NULL UNIQUE, magn REAL NOT NULL,
  RA REAL NOT NULL, decl REAL NOT NULL, mot_ra REAL NOT NULL, mot_decl REAL NOT NULL,
  constel TEXT);
CREATE INDEX stars_magn ON stars(magn);
)sql";

// The eclipse database (SYS/eclipses.mdb): one row per solar and per lunar eclipse, keyed by
// the moment of its maximum. Moments are Julian days UT, 0 where the phase does not exist;
// year is the Gregorian year of the maximum. In "solar" TIMCLINBEG and TIMCLINEND bound the
// central line; in "lunar" TIMECLBEG and TIMECLEND are the penumbral contacts and
// TIMCLINBEG and TIMCLINEND bound totality.
inline constexpr const char* kEclipsesDbSchema = R"sql(
CREATE TABLE solar (year INTEGER NOT NULL, TIMECLMAX REAL PRIMARY KEY, TIMECLBEG REAL NOT NULL,
  TIMECLEND REAL NOT NULL, TIMCLINBEG REAL NOT NULL, TIMCLINEND REAL NOT NULL,
  ECL_TYPE TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE lunar (year INTEGER NOT NULL, TIMECLMAX REAL PRIMARY KEY, TIMECLBEG REAL NOT NULL,
  TIMECLEND REAL NOT NULL, TIMCLINBEG REAL NOT NULL, TIMCLINEND REAL NOT NULL,
  ECL_TYPE TEXT NOT NULL) WITHOUT ROWID;
)sql";

// The phenomena database (SYS/transit.mdb): one row per exact aspect between two of the Sun,
// the Moon and the planets. JD and datetime both hold the moment as days since 30 December
// 1899 0h UT (Julian day UT - 2415018.5); typ is the aspect kind (0 conjunction .. 4
// sextile), p0 < p1 the program's object numbers (Sun 1 .. Pluto 10), ocen the rating.
inline constexpr const char* kPhenomenaDbSchema = R"sql(
CREATE TABLE transit (id INTEGER PRIMARY KEY, JD REAL NOT NULL, datetime REAL NOT NULL,
  typ INTEGER NOT NULL, p0 INTEGER NOT NULL, p1 INTEGER NOT NULL,
  ocen INTEGER NOT NULL DEFAULT 0);
CREATE INDEX transit_jd ON transit(JD);
)sql";

// The transit table of the price chart's aspect marks (SYS/ksmt4.db): one row per exact
// aspect of two of the Sun .. Pluto (p0 < p1), any of the 22 kinds (typ). datetime is the
// moment in UT as the number yyyymmddhhnnss, jd the same moment as a date-time value (days
// since 30 December 1899); ocen 0 for every event shown.
inline constexpr const char* kTransitTableSchema = R"sql(
CREATE TABLE transit (datetime INTEGER NOT NULL, jd REAL NOT NULL, p0 INTEGER NOT NULL,
  p1 INTEGER NOT NULL, typ INTEGER NOT NULL, ocen INTEGER NOT NULL DEFAULT 0);
CREATE INDEX transit_datetime ON transit(datetime);
CREATE INDEX transit_jd ON transit(jd);
)sql";

// The places database (SYS/cities_bas.mdb): one row per city in cities, with its English
// name, its Russian name (empty where it has none), dstptr the zone number of the time-zone
// history tables (its sign carries no meaning), cntrystate the ISO country code and its
// population (the larger of two cities of one name is listed first). Every
// name of a city has its key in city_names: the name through SearchKey (unicode_text.h), the
// key of the search as the user types, with the city's rowid.
inline constexpr const char* kPlacesDbSchema = R"sql(
CREATE TABLE cities (name TEXT NOT NULL, name_ru TEXT NOT NULL DEFAULT '', lat REAL NOT NULL,
  lon REAL NOT NULL, dstptr INTEGER NOT NULL, cntrystate TEXT NOT NULL,
  population INTEGER NOT NULL DEFAULT 0);
CREATE TABLE city_names (name_key TEXT NOT NULL, city INTEGER NOT NULL,
  PRIMARY KEY (name_key, city)) WITHOUT ROWID;
)sql";

}  // namespace kes

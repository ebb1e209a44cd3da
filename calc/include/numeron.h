/* numeron: the calculation library of Kestrion.
 *
 * Plain C interface over the Swiss Ephemeris. The caller owns every record and text buffer;
 * the library fills them in place. Texts that the library reports come back as
 * length-prefixed strings (byte 0 = length 0..255, no terminating zero); an empty text means
 * success. The Swiss Ephemeris entry points (swe_calc_ut, swe_houses_armc, ...) reach the
 * caller through numeron's link interface under their published names.
 *
 * The library keeps process-wide state (ephemeris folder, star catalogue, sidereal mode) and
 * takes no locks for it: one caller at a time. (What the fast chart leaves for later calls is
 * behind a lock of its own.) The Swiss Ephemeris keeps its own state per thread, so
 * a thread that calculates sets the ephemeris folder itself.
 */
#ifndef NUMERON_H
#define NUMERON_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#define NUMERON_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define NUMERON_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

#ifdef NUMERON_BUILDING
#define NUMERON_API __attribute__((visibility("default")))
#else
#define NUMERON_API
#endif

/* Exported names begin with an underscore followed by a capital, which C and C++ reserve:
 * the functions are declared under a plain name and bound to the exported one. Where kesper
 * has a C routine of the same plain name (CoorXform, DecToSext, SextToDec, WhatHouseIn), the
 * library's is declared with the prefix "num", so that one file may include both headers. */
#define NUMERON_EXPORT_AS(name) __asm__(name)

/* A length-prefixed text of up to 255 characters in a 256-byte buffer. */
typedef struct TShortString {
  uint8_t Text[256];
} TShortString;

/* Swiss Ephemeris flag words the program sends; the library passes flags on unchanged. */
enum {
  numFlagsFiles = 258,   /* ephemeris files, speeds */
  numFlagsMoshier = 260, /* built-in theory, speeds */
  numFlagHeliocentric = 8,
  numFlagEquatorial = 2048,
  numMaxBody = 70,
  numMaxAyanamsaMode = 22
};

#pragma pack(push, 1)

/* One body request, 37 bytes, packed. */
typedef struct TPlanetRec {
  uint8_t Body;  /* in: object number 0..70 in the program's numbering */
  double JD;     /* in: Julian day UT */
  double Lat;    /* out: ecliptic latitude, or declination with the equatorial flag; degrees */
  double Lon;    /* out: longitude (sidereal when asked), or right ascension; degrees */
  double Speed;  /* out: daily motion of Lon, degrees per day */
  int32_t Flags; /* in: Swiss Ephemeris calculation flags */
} TPlanetRec;

/* One sidereal-offset request, 40 bytes; the 4-byte gap after Mode is part of the layout. */
typedef struct TAyanamsaRec {
  int32_t Mode;      /* in: 0 tropical, 1 user-defined, 2..22 Swiss sidereal mode Mode-2 */
  uint8_t Unused[4]; /* not read */
  double JD;         /* in: Julian day of the offset, passed on without conversion */
  double Value;      /* out: the offset (ayanamsa), degrees */
  double T0;         /* in, user-defined mode: Julian day of the reference epoch */
  double AyanT0;     /* in, user-defined mode: the offset at T0, degrees */
} TAyanamsaRec;

#pragma pack(pop)

NUMERON_STATIC_ASSERT(sizeof(TShortString) == 256, "TShortString is 256 bytes");
NUMERON_STATIC_ASSERT(sizeof(TPlanetRec) == 37, "TPlanetRec is 37 bytes");
NUMERON_STATIC_ASSERT(offsetof(TPlanetRec, Body) == 0, "TPlanetRec.Body");
NUMERON_STATIC_ASSERT(offsetof(TPlanetRec, JD) == 1, "TPlanetRec.JD");
NUMERON_STATIC_ASSERT(offsetof(TPlanetRec, Lat) == 9, "TPlanetRec.Lat");
NUMERON_STATIC_ASSERT(offsetof(TPlanetRec, Lon) == 17, "TPlanetRec.Lon");
NUMERON_STATIC_ASSERT(offsetof(TPlanetRec, Speed) == 25, "TPlanetRec.Speed");
NUMERON_STATIC_ASSERT(offsetof(TPlanetRec, Flags) == 33, "TPlanetRec.Flags");
NUMERON_STATIC_ASSERT(sizeof(TAyanamsaRec) == 40, "TAyanamsaRec is 40 bytes");
NUMERON_STATIC_ASSERT(offsetof(TAyanamsaRec, Mode) == 0, "TAyanamsaRec.Mode");
NUMERON_STATIC_ASSERT(offsetof(TAyanamsaRec, JD) == 8, "TAyanamsaRec.JD");
NUMERON_STATIC_ASSERT(offsetof(TAyanamsaRec, Value) == 16, "TAyanamsaRec.Value");
NUMERON_STATIC_ASSERT(offsetof(TAyanamsaRec, T0) == 24, "TAyanamsaRec.T0");
NUMERON_STATIC_ASSERT(offsetof(TAyanamsaRec, AyanT0) == 32, "TAyanamsaRec.AyanT0");

/* Position of rec->Body at rec->JD with rec->Flags; the sidereal offset of ayan (may be null)
 * is subtracted from ecliptic longitudes, its JD and Value written; a mode below 1 is the
 * tropical zodiac and leaves ayan untouched. Returns err: empty, or the Swiss Ephemeris message
 * (also its notice when it fell back to the built-in theory, the position then usable).
 * A body above 70, a sidereal mode above 22 or a null record gives a message and leaves the
 * record as it was. */
NUMERON_API TShortString* CalcPlanet(TShortString* err, TPlanetRec* rec, TAyanamsaRec* ayan)
    NUMERON_EXPORT_AS("_CalcPlanet");

/* First coordinate of body (0..70) at jd with the ephemeris files, in degrees; with ayan, the
 * sidereal offset at ayan's own JD is subtracted and the result reduced to 0 <= x < 360.
 * NaN for a body or sidereal mode out of range. */
NUMERON_API double CalcPLon(double jd, uint8_t body, TAyanamsaRec* ayan)
    NUMERON_EXPORT_AS("_CalcPLon");

/* The sidereal offset of ayan at ayan->JD, also stored in ayan->Value; 0.0 for modes below 1
 * (record untouched); NaN for a null record or a mode above 22 (record untouched).
 * Leaves the sidereal mode set in the Swiss Ephemeris. */
NUMERON_API double GetAyanVal(TAyanamsaRec* ayan) NUMERON_EXPORT_AS("_GetAyanVal");

/* The ephemeris folder last set by SetEphePath, with its trailing '/'; empty before. */
NUMERON_API TShortString* get_ephe_path(TShortString* buf) NUMERON_EXPORT_AS("_get_ephe_path");

/* Sets the ephemeris folder for this thread's Swiss Ephemeris and records it for
 * get_ephe_path; the fixed-star catalogue goes back to the default (see SetStarFile). The
 * Swiss Ephemeris gets the folder as given. A folder longer than the Swiss Ephemeris takes
 * (242 bytes), or one holding ':' or ';' (list separators), is refused with a message and
 * nothing changes. */
NUMERON_API TShortString* SetEphePath(TShortString* err, const char* folder)
    NUMERON_EXPORT_AS("_SetEphePath");

/* ---- Dates and times ----
 * Julian days are astronomical (the day begins at noon) unless said otherwise. A calendar
 * argument of 1 means Gregorian, any other value Julian. A date that does not exist in its
 * calendar (month outside 1..12, day beyond the month) gives NaN instead of a Julian day.
 * Julian days handed in must be finite and within +-1e9 (about 2.7 million years); outside,
 * every output is set to 0. Output pointers must all be valid: with a null one nothing is
 * written. */

/* Julian day of a Gregorian date at a decimal hour (any finite hour; 30 h is 6 h next day),
 * as swe_julday gives it. */
NUMERON_API double JulDate(int32_t year, int32_t month, int32_t day, double hour)
    NUMERON_EXPORT_AS("_JulDate");

/* Gregorian date and decimal hour of jd, as swe_revjul gives them. */
NUMERON_API void RJulDate(double jd, int32_t* year, int32_t* month, int32_t* day, double* hour)
    NUMERON_EXPORT_AS("_RJulDate");

/* Julian day of a date and a time in whole hours, minutes and seconds in the given calendar.
 * The time must be at most 24:00:00 with minutes and seconds below 60; otherwise NaN. */
NUMERON_API double sweDMYTToJul(int32_t year, int32_t month, int32_t day, uint8_t hour,
                                uint8_t minute, uint8_t second, int32_t calendar)
    NUMERON_EXPORT_AS("_sweDMYTToJul");

/* Date of jd in the given calendar (as swe_revjul) and its time of day rounded to the whole
 * second. Within half a second before midnight the time is 24:00:00 of the day that ends. */
NUMERON_API void sweJulToDMYT(double jd, int32_t calendar, int32_t* year, int32_t* month,
                              int32_t* day, uint8_t* hour, uint8_t* minute, uint8_t* second)
    NUMERON_EXPORT_AS("_sweJulToDMYT");

/* Julian day of a Gregorian date at decimal hours 0..24 taken to the nearest whole minute
 * (9.1 h is 9:06). Note the order month, day, year. NaN outside 0..24 hours. */
NUMERON_API double sweCIoJul(int32_t month, int32_t day, int32_t year, double hours)
    NUMERON_EXPORT_AS("_sweCIoJul");

/* A day count that begins at midnight: the Julian Day Number of the date (Julian calendar up
 * to 14 October 1582, Gregorian from the 15th) plus (time - offset2 - offset1) / 24, time and
 * offsets in hours. It is 0.5 greater than the astronomical Julian day of the same moment. */
NUMERON_API double MDYTToJul(int32_t month, int32_t day, int32_t year, double time, double offset1,
                             double offset2) NUMERON_EXPORT_AS("_MDYTToJul");

/* Proleptic Gregorian date of an astronomical jd and the hours since its midnight. Not the
 * inverse of MDYTToJul: it never switches to the Julian calendar. */
NUMERON_API void JulToMDYT(double jd, int32_t* month, int32_t* day, int32_t* year, double* hours)
    NUMERON_EXPORT_AS("_JulToMDYT");

/* Weekday of jd, changing at midnight: 0 Monday .. 6 Sunday, or with sundayFirst (non-zero)
 * 1 Sunday .. 7 Saturday. -1 for a Julian day that is not finite or beyond +-1e9. */
NUMERON_API int32_t day_of_week(double jd, uint8_t sundayFirst) NUMERON_EXPORT_AS("_day_of_week");

/* ---- Sexagesimal forms and rounding ----
 * The D.MM form is a double whose integer part is degrees (or hours) and whose fraction times
 * 100 is minutes: 12.3045 is 12 degrees 30.45 minutes. */

/* Degrees of degrees, minutes and seconds; the sign comes from degrees alone. */
NUMERON_API double DMSToDeg(int32_t degrees, int32_t minutes, int32_t seconds)
    NUMERON_EXPORT_AS("_DMSToDeg");

/* D.MM form to decimal, and back. */
NUMERON_API double numSextToDec(double x) NUMERON_EXPORT_AS("_SextToDec");
NUMERON_API double numDecToSext(double x) NUMERON_EXPORT_AS("_DecToSext");

/* Hours of a number of minutes: decimal, or H.MM form when hmForm is non-zero. */
NUMERON_API double MinToHour(int32_t minutes, uint8_t hmForm) NUMERON_EXPORT_AS("_MinToHour");

/* Minutes of hours (H.MM form when hmForm is non-zero, decimal otherwise), rounded to the
 * nearest whole minute. 0 when the hours are not finite or the minutes do not fit 32 bits. */
NUMERON_API int32_t HourToMin(double hours, uint8_t hmForm) NUMERON_EXPORT_AS("_HourToMin");

/* Hour, minute and second of |hours| (decimal when decimal is non-zero, H.MM form otherwise),
 * seconds rounded, 60 minutes carried into the hour. Hours that are not finite or come to 256
 * or more give 0, 0, 0. */
NUMERON_API void TimeToHMS(double hours, uint8_t* hour, uint8_t* minute, uint8_t* second,
                           uint8_t decimal) NUMERON_EXPORT_AS("_TimeToHMS");

/* x rounded to a whole number, halves away from zero. */
NUMERON_API double Round(double x) NUMERON_EXPORT_AS("_Round");

/* x rounded to 0..8 decimals, halves away from zero; more than 8 decimals return x as it is. */
NUMERON_API double RoundTo(double x, uint8_t digits) NUMERON_EXPORT_AS("_RoundTo");

/* ---- Angles ---- */

/* Degrees into 0 <= a < 360; radians into 0 <= a < 2 pi. */
NUMERON_API double Mod360(double degrees) NUMERON_EXPORT_AS("_Mod360");
NUMERON_API double mod2pi(double radians) NUMERON_EXPORT_AS("_mod2pi");

/* Polar angle of (x, y) in radians, 0 <= a < 2 pi; (0, 0) gives pi / 2. */
NUMERON_API double Angle(double x, double y) NUMERON_EXPORT_AS("_Angle");

/* Polar (radians) to rectangular and back. An angle of exactly 0, or y of exactly 0, is moved
 * to 1.7453e-9 radians first, so that no result lies exactly on an axis. */
NUMERON_API void PolToRec(double angle, double radius, double* x, double* y)
    NUMERON_EXPORT_AS("_PolToRec");
NUMERON_API void RecToPol(double x, double y, double* angle, double* radius)
    NUMERON_EXPORT_AS("_RecToPol");

/* Turns (lon, lat), radians, in place about the x axis by tilt radians: with tilt equal to the
 * obliquity ecliptic becomes equatorial, with minus the obliquity the reverse. */
NUMERON_API void numCoorXform(double* lon, double* lat, double tilt)
    NUMERON_EXPORT_AS("_CoorXform");

/* Geographic longitude in degrees (-180 < a <= 180) of an Earth-fixed point; z is not used. */
NUMERON_API double CartToLon(double x, double y, double z) NUMERON_EXPORT_AS("_CartToLon");

/* ---- Texts ----
 * Texts are written into out as length-prefixed texts and out is returned; the degree sign is
 * the single byte 0xB0 (Latin-1). A value that is not finite or of 2^31 degrees or more gives
 * the empty text. */

/* Signed degrees as 12°<sep>34'<sep>56'' with seconds, or 12°<sep>35' rounded to the minute
 * without (the seconds are rounded first); each number at least two digits. sep is a
 * zero-terminated text copied as it is, at most its first 255 bytes (null means none). */
NUMERON_API TShortString* DegToStr(TShortString* out, double degrees, uint8_t seconds,
                                   const char* sep) NUMERON_EXPORT_AS("_DegToStr");

/* A longitude (any angle, reduced to 0..360 first) as degrees within its sign and the sign's
 * English name: "15°30' Taurus". Rounding up to 30 degrees carries into the next sign. */
NUMERON_API TShortString* DegToStrZodi(TShortString* out, double longitude, uint8_t seconds)
    NUMERON_EXPORT_AS("_DegToStrZodi");

/* The library's version text, "KSN 2006-12-21". */
NUMERON_API TShortString* Version(TShortString* out) NUMERON_EXPORT_AS("_Version");

/* A Microsoft Binary Format single (4 bytes, exponent last) as an IEEE single, little-endian.
 * Meant for exponent bytes 0 and 3..255. Returns 0; with a null pointer nothing is written. */
NUMERON_API int32_t MBFToIEEE(const uint8_t mbf[4], uint8_t ieee[4])
    NUMERON_EXPORT_AS("_MBFToIEEE");

/* ---- Star catalogue, checksum, horizon and house of a longitude ---- */

/* Chooses the fixed-star catalogue that the Swiss Ephemeris reads from the next lookup on: a
 * plain file name (no '/', not "." or "..", 1..255 bytes) in the ephemeris folder set by
 * SetEphePath, which goes back to the default catalogue (sefstars.txt). The Swiss Ephemeris is
 * handed its folder list again, which closes the catalogue open (and the ephemeris files, which
 * it opens again when needed). A chosen catalogue is served from a private folder put before
 * the ephemeris folder (see the Swiss Ephemeris' messages), made in TMPDIR or /tmp at the first
 * choice and removed with the library; the folders of processes that ended without removing
 * theirs are removed then. A bad name, or no folder set, changes nothing. A name that is not a
 * file in the folder, or a folder too long to leave room for the private one (the list may
 * hold 242 bytes), leaves the Swiss Ephemeris to its default catalogue. */
NUMERON_API void SetStarFile(const char* name);

/* CRC-32/BZIP2 of a whole file (check value of "123456789": 0xFC891918). 0 for an empty file,
 * and for a path that is missing, not a regular file or cannot be read to its end. */
NUMERON_API uint32_t MyGetCRC(const char* path);

/* Turns an ecliptic longitude and latitude (degrees, in place) at jdUT into the horizon
 * position of a place: lat becomes the altitude without refraction and lon the azimuth counted
 * from the east point through the north (east 0, north 90, west 180, south 270). A jdUT that is
 * not finite or beyond +-1e9 gives NaN in both; a null pointer leaves both alone. */
NUMERON_API void EclToHor(double jdUT, double* lat, double* lon, double geoLat, double geoLon)
    NUMERON_EXPORT_AS("_EclToHor");

/* House 1..12 of a longitude (degrees) among cusps[1..12] (cusps[0] is not read), a point up to
 * half an arc-second before a cusp counting in the house that cusp begins. 0 for a null array
 * or a longitude that is not finite. */
NUMERON_API int32_t numWhatHouseIn(double lon, const double cusps[13])
    NUMERON_EXPORT_AS("_WhatHouseIn");

/* ---- Satellites of the planets ----
 * The moons in the order of the program's object slots 41..65: Phobos, Deimos (Mars); Io,
 * Europa, Ganymede, Callisto, Amalthea, Himalia (Jupiter); Mimas, Enceladus, Tethys, Rhea,
 * Dione, Titan, Hyperion, Iapetus, Phoebe (Saturn); Ariel, Umbriel, Titania, Oberon, Miranda
 * (Uranus); Triton, Nereid (Neptune); Charon (Pluto). */
enum { numSatelliteCount = 25 };

/* Ecliptic longitudes (degrees, 0 <= x < 360, ecliptic and mean equinox of the date) of the
 * 25 moons as seen from their planets at jd, which the theories read as dynamical time. file
 * is the satellite ephemeris file (an absolute path: the library never looks in the working
 * folder for it). Mimas, Hyperion, Phoebe, Nereid and Charon have no theory and give 0.
 * Returns err: empty on success; "Corvex:CalcSatellites", CR, "File '<file>' not found" for
 * a missing file (or a null file); "Unable to load file <file>" for a file that is damaged or
 * cannot be read; "Information for <code> not found." for a file without the planet (MAR,
 * JUP, SAT, URA, NEP, PLU) of some moons. On failure out is left as it was: nothing ends the
 * process. A jd that is not finite or beyond +-1e9 gives zeros. The module keeps nothing
 * between calls and its caches are per thread: calls may come from any thread. */
NUMERON_API TShortString* CalcSatellites(TShortString* err, const char* file, double jd,
                                         double out[numSatelliteCount])
    NUMERON_EXPORT_AS("_CalcSatellites");

/* ---- Chart requests, house systems and chart casting ----
 * The records below are packed; their byte layout is part of the interface. Records that hold
 * pointers have the native 64-bit layout. Read their fields by value: a pointer to a packed
 * field is unaligned. */

/* House systems of the library's own house routines. */
enum {
  numHousePlacidus = 0,
  numHouseKoch = 1,
  numHouseEqual = 2,
  numHouseCampanus = 3,
  numHouseMeridian = 4,
  numHouseRegiomontanus = 5,
  numHousePorphyry = 6,
  numHouseMorinus = 7,
  numHouseTopocentric = 8,
  numHouseAlcabitius = 9,
  numHouseEqualMC = 10,
  numHouseNeoPorphyry = 11,
  numHouseWholeSign = 12,
  numHouseNull = 13,
  numHouseOnSignCusp = 14
};

/* CoordMode of a chart request. */
enum { numCoordEcliptic = 0, numCoordEquatorial = 1, numCoordHorizon = 2 };

/* Status flags of a HouseFrame (byte 0). */
enum {
  numHousesPolarFallback = 1, /* Placidus or Koch have no cusps at this latitude: the cusps
                                 are Equal from the Ascendant */
  numHousesBadInput = 2,      /* nothing computed and nothing written (see GetHouses) */
  numHousesUnknownSystem = 4  /* a house system outside 0..14: Placidus */
};

enum { numObjectCount = 100, numStarCount = 47 };

#pragma pack(push, 1)

/* One chart request, 420 bytes. The fields marked "carried" belong to the caller and are not
 * read. */
typedef struct ChartInfo {
  int32_t Month;            /* 1..12 */
  int32_t Day;              /* day of the month */
  int32_t Year;             /* year */
  double Time;              /* time of day, decimal hours UT */
  uint8_t Carried20[8];     /* carried */
  double JD;                /* Julian day UT of the moment */
  uint8_t Carried36[24];    /* carried */
  double Zone;              /* time zone, hours; +-24 means local mean time */
  double GeoLon;            /* geographic longitude, degrees, east positive */
  double GeoLat;            /* geographic latitude, degrees, north positive */
  const char* Name;         /* zero-terminated UTF-8 chart name, or null */
  uint8_t Carried92[13];    /* carried */
  TAyanamsaRec Ayanamsa;    /* sidereal offset request; its own JD is used */
  TShortString CarriedText; /* carried */
  int32_t EphFlags;         /* Swiss Ephemeris flag word (full chart) */
  int32_t CoordMode;        /* numCoordEcliptic, numCoordEquatorial or numCoordHorizon */
  int32_t HouseSystem;      /* numHousePlacidus .. numHouseOnSignCusp */
  int32_t Harmonic;         /* above 1 multiplies the positions */
  uint8_t Carried417[3];    /* carried */
} ChartInfo;

/* What the house routines computed, 82 bytes. Angles in degrees include the sidereal offset. */
typedef struct HouseFrame {
  uint8_t Status;    /* 0, or numHousesPolarFallback | numHousesUnknownSystem, or
                        numHousesBadInput alone */
  uint8_t Spare1;    /* 0 */
  double AyanOffset; /* minus the ayanamsa of the request, degrees (0 tropical) */
  double DayFloor;   /* floor(JD) */
  double Spare18;    /* 0 */
  double Centuries;  /* (JD - 2415020) / 36525, Julian centuries from 1900 */
  double MC;         /* Midheaven, degrees */
  double Asc;        /* Ascendant, degrees */
  double RAMC;       /* sidereal time as right ascension of the meridian, radians */
  double Obliquity;  /* mean obliquity of the ecliptic, radians */
  double GeoLat;     /* geographic latitude, radians, limited to +-89.9999 degrees */
  double GeoLon;     /* geographic longitude, degrees, as given */
} HouseFrame;

/* Settings of the fast chart, 204 bytes; the fields marked "carried" are not read. A byte
 * switch is on when it is not 0. */
typedef struct FastSettings {
  double ProgressionJD;         /* Julian day UT of the progressed moment */
  uint8_t TemperNoAscendant;    /* TemperMorin leaves the Ascendant out */
  uint8_t Carried9[14];         /* carried */
  uint8_t RelativeSpeeds;       /* speeds relative to the heliocentric ones (see below) */
  uint8_t Carried24[25];        /* carried */
  uint8_t BuiltInSidereal;      /* the built-in sidereal shift is added to the offset */
  uint8_t Carried50;            /* carried */
  uint8_t Uranian;              /* the Uranian points 33..40 are computed */
  uint8_t Progression;          /* progression: the time, or with ShiftPositions the
                                   positions */
  uint8_t Carried53;            /* carried */
  uint8_t Decanates;            /* positions replaced by their decanate positions */
  uint8_t Geodetic;             /* geodetic houses: the sidereal time is the longitude */
  uint8_t MoonSpeedsFromSeries; /* the Moon's and the node's speeds from their series
                                   instead of fixed mean speeds */
  uint8_t Carried57[7];         /* carried */
  uint8_t ShiftPositions;       /* with Progression: positions shifted, time unchanged */
  uint8_t Carried65[2];         /* carried */
  uint8_t TrueNode;             /* periodic terms added to the mean node */
  uint8_t Carried68[5];         /* carried */
  uint8_t KeepCuspObjects;      /* clear: objects 21, 24, 27, 30 hold the angles */
  uint8_t Carried74[18];        /* carried */
  int32_t Centre;               /* 0 geocentric, 1 heliocentric, else that object */
  int32_t Stars;                /* 0 no fixed stars; 98, 108, 110, 122 also sort them */
  int32_t HouseRotation;        /* k: cusp 1 on object k (k > 0), cusp 10 on object -k */
  uint8_t Carried104[12];       /* carried */
  int32_t StartSign;            /* start sign of the On sign cusp houses */
  uint8_t Carried120[44];       /* carried */
  double AyanOffset;            /* written by the fast chart into its own copy */
  double ProgressionDivisor;    /* days of progression per day of life; 0 means 365.25 */
  uint8_t Carried180[16];       /* carried */
  int32_t Fortune;              /* negative: the Part of Fortune is reversed */
  uint8_t Carried200[4];        /* carried */
} FastSettings;

/* A fast chart request, 632 bytes. */
typedef struct FastRequest {
  ChartInfo Info;
  FastSettings Settings;
  uint8_t* Ignore; /* 100 bytes, one per object: not 0 skips the object */
} FastRequest;

/* The Swiss Ephemeris outcome of one object of a full chart, 260 bytes. */
typedef struct BodyResult {
  int32_t Value;     /* the Swiss Ephemeris return value */
  TShortString Text; /* its message, or "ign" for a skipped object */
} BodyResult;

/* A full chart request, 640 bytes. */
typedef struct FullRequest {
  ChartInfo Info;
  FastSettings Settings;
  uint8_t* Ignore;      /* 100 bytes; the Sun's and the Moon's are set to 0 */
  BodyResult* Messages; /* 100 records, one per object */
} FullRequest;

/* A cast chart, 4261 bytes. Speeds are radians per day from CastChartFast and degrees per day
 * from CastChart. Object numbers: 0 Earth, 1 Sun, 2 Moon, 3..10 Mercury..Pluto, 11 Chiron,
 * 12..15 Ceres..Vesta, 16 north node, 17 south node, 18 Fortune, 19 Vertex, 20 East Point,
 * 21..32 the cusps, 33..40 the Uranian points, 41..87 fixed stars (fast chart), 88 mean node,
 * 89 mean apogee, 90 osculating apogee, 91 Pholus (full chart). */
typedef struct ChartData {
  uint8_t Cast;                    /* 1 once the chart is cast, 0 for a refused request */
  double Lon[numObjectCount];      /* longitudes, degrees */
  int32_t Rect[numObjectCount][4]; /* left, top, right, bottom: 0, for the caller */
  double Lat[numObjectCount];      /* latitudes, degrees */
  double Speed[numObjectCount];    /* speeds of Lon */
  uint8_t House[numObjectCount];   /* house 1..12 of each object */
  double Cusps[13];                /* 0, then cusps 1..12 */
  double Spare[7];                 /* 0 */
} ChartData;

#pragma pack(pop)

NUMERON_STATIC_ASSERT(sizeof(ChartInfo) == 420, "ChartInfo is 420 bytes");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, Time) == 12, "ChartInfo.Time");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, JD) == 28, "ChartInfo.JD");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, Zone) == 60, "ChartInfo.Zone");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, GeoLon) == 68, "ChartInfo.GeoLon");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, GeoLat) == 76, "ChartInfo.GeoLat");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, Name) == 84, "ChartInfo.Name");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, Ayanamsa) == 105, "ChartInfo.Ayanamsa");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, CarriedText) == 145, "ChartInfo.CarriedText");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, EphFlags) == 401, "ChartInfo.EphFlags");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, CoordMode) == 405, "ChartInfo.CoordMode");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, HouseSystem) == 409, "ChartInfo.HouseSystem");
NUMERON_STATIC_ASSERT(offsetof(ChartInfo, Harmonic) == 413, "ChartInfo.Harmonic");
NUMERON_STATIC_ASSERT(sizeof(HouseFrame) == 82, "HouseFrame is 82 bytes");
NUMERON_STATIC_ASSERT(offsetof(HouseFrame, AyanOffset) == 2, "HouseFrame.AyanOffset");
NUMERON_STATIC_ASSERT(offsetof(HouseFrame, Centuries) == 26, "HouseFrame.Centuries");
NUMERON_STATIC_ASSERT(offsetof(HouseFrame, MC) == 34, "HouseFrame.MC");
NUMERON_STATIC_ASSERT(offsetof(HouseFrame, RAMC) == 50, "HouseFrame.RAMC");
NUMERON_STATIC_ASSERT(offsetof(HouseFrame, GeoLon) == 74, "HouseFrame.GeoLon");
NUMERON_STATIC_ASSERT(sizeof(FastSettings) == 204, "FastSettings is 204 bytes");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, TemperNoAscendant) == 8, "FastSettings 8");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, RelativeSpeeds) == 23, "FastSettings 23");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, BuiltInSidereal) == 49, "FastSettings 49");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, Uranian) == 51, "FastSettings 51");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, Progression) == 52, "FastSettings 52");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, Decanates) == 54, "FastSettings 54");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, Geodetic) == 55, "FastSettings 55");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, MoonSpeedsFromSeries) == 56, "FastSettings 56");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, ShiftPositions) == 64, "FastSettings 64");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, TrueNode) == 67, "FastSettings 67");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, KeepCuspObjects) == 73, "FastSettings 73");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, Centre) == 92, "FastSettings 92");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, Stars) == 96, "FastSettings 96");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, HouseRotation) == 100, "FastSettings 100");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, StartSign) == 116, "FastSettings 116");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, AyanOffset) == 164, "FastSettings 164");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, ProgressionDivisor) == 172, "FastSettings 172");
NUMERON_STATIC_ASSERT(offsetof(FastSettings, Fortune) == 196, "FastSettings 196");
NUMERON_STATIC_ASSERT(sizeof(FastRequest) == 632, "FastRequest is 632 bytes");
NUMERON_STATIC_ASSERT(offsetof(FastRequest, Settings) == 420, "FastRequest.Settings");
NUMERON_STATIC_ASSERT(offsetof(FastRequest, Ignore) == 624, "FastRequest.Ignore");
NUMERON_STATIC_ASSERT(sizeof(BodyResult) == 260, "BodyResult is 260 bytes");
NUMERON_STATIC_ASSERT(sizeof(FullRequest) == 640, "FullRequest is 640 bytes");
NUMERON_STATIC_ASSERT(offsetof(FullRequest, Messages) == 632, "FullRequest.Messages");
NUMERON_STATIC_ASSERT(sizeof(ChartData) == 4261, "ChartData is 4261 bytes");
NUMERON_STATIC_ASSERT(offsetof(ChartData, Lon) == 1, "ChartData.Lon");
NUMERON_STATIC_ASSERT(offsetof(ChartData, Rect) == 801, "ChartData.Rect");
NUMERON_STATIC_ASSERT(offsetof(ChartData, Lat) == 2401, "ChartData.Lat");
NUMERON_STATIC_ASSERT(offsetof(ChartData, Speed) == 3201, "ChartData.Speed");
NUMERON_STATIC_ASSERT(offsetof(ChartData, House) == 4001, "ChartData.House");
NUMERON_STATIC_ASSERT(offsetof(ChartData, Cusps) == 4101, "ChartData.Cusps");
NUMERON_STATIC_ASSERT(offsetof(ChartData, Spare) == 4205, "ChartData.Spare");

/* The twelve cusps (cusps[1..12], cusps[0] = 0), the Vertex and the angles of ci in house
 * system ci.HouseSystem, with the library's own formulas: mean sidereal time from JD and
 * Time, the obliquity of 1900 with its rate, the sidereal offset of ci.Ayanamsa (which sets the
 * sidereal mode). Placidus and Koch beyond the polar circle (|latitude| above 66.55421111
 * degrees or 90 minus the obliquity) give Equal cusps from the Ascendant and the status
 * numHousesPolarFallback, as the Swiss Ephemeris does; Alcabitius keeps its own cusps there
 * (its semi-arcs are those of the Ascendant, which always rises). On sign cusp starts at the
 * start sign of the last fast chart (0 before). A null pointer, a JD, Time, GeoLat or GeoLon
 * that is not finite, a latitude beyond +-90 degrees, a JD beyond +-1e9, or a sidereal mode
 * above 22 give the status numHousesBadInput alone: nothing is written and the other fields
 * are 0. */
NUMERON_API HouseFrame GetHouses(ChartInfo ci, double* vertexOut, double* cusps)
    NUMERON_EXPORT_AS("_GetHouses");

/* A whole chart from the library's own low-precision theory (Kepler orbits with periodic terms
 * fitted to the Swiss Ephemeris over 1800..2399, a lunar series), its house systems, the Vertex,
 * East Point and Part of Fortune, optionally 47 fixed stars, and the transformations the
 * settings ask for. Speeds are radians per day; the points 18..32 move 2 pi a day. Objects that
 * the request skips, and slots the chart does not compute, stay 0 (a node or the Part of
 * Fortune asked for brings the Moon). Placidus and Koch beyond the polar circle give Equal cusps
 * from the Ascendant. Leaves for later calls its settings (TemperMorin), the start sign of On
 * sign cusp (GetHouses; 1 in CoordMode numCoordHorizon, which also takes that system) and the
 * stars' display order.
 * A request with a null Ignore, a JD beyond +-1e9 or not finite, a latitude beyond +-90 degrees
 * or not finite, a longitude not finite, a sidereal mode above 22, a Centre outside 0..99 or,
 * with Progression, a ProgressionJD that is not usable is refused: out is all 0 (Cast 0).
 * Returns out (null for a null out).
 *
 * Accuracy: the largest differences in longitude from the Swiss Ephemeris' apparent geocentric
 * positions, in degrees, measured every 3.7 days (tools/measure_fast_chart). The theory is
 * fitted over 1800..2399, its span; it is carried on unfitted beyond, where the errors grow
 * (shown for the centuries on either side), and no accuracy is claimed further out.
 *               1800..2399  of which 1900..2399   1700..1799  2400..2499
 *   Sun            0.013         0.013               0.013       0.014
 *   Moon           0.14          0.14                0.07        0.19
 *   Mercury        0.020         0.020               0.019       0.016
 *   Venus          0.027         0.025               0.024       0.026
 *   Mars           0.072         0.072               0.065       0.084
 *   Jupiter        0.065         0.034               0.65        0.26
 *   Saturn         0.33          0.11                1.6         0.56
 *   Uranus         0.034         0.034               0.17        0.20
 *   Neptune        0.009         0.009               0.010       0.016
 *   Pluto          0.012         0.012               0.12        0.089
 *   Chiron        34            22                 108          21      (Kepler orbit; Saturn's
 *                                                                        pull changes it)
 *   Ceres          0.95          0.95                0.82        1.1
 *   Pallas         5.3           5.2                 6.2         5.2
 *   Juno           1.8           1.8                 1.1         1.3
 *   Vesta          0.66          0.66                0.60        0.60
 *   true node      0.32          0.31                0.30        0.29
 *   Cupido         0.67          0.67                1.4         1.4
 *   Hades          0.34          0.30                0.38        0.64
 *   Zeus           0.20          0.20                0.20        0.43
 *   Kronos         0.44          0.44                0.60        1.4
 *   Apollon to Poseidon 0.006    0.006               0.006       0.006 */
NUMERON_API ChartData* CastChartFast(ChartData* out, FastRequest req)
    NUMERON_EXPORT_AS("_CastChartFast");

/* Counts elements (fire, earth, air, water) and qualities (cardinal, fixed, mutable) of the Sun
 * and the planets in chart, weighted 2 for the Sun, the Moon and Mercury and 1 for the others,
 * and their houses again in qualities (angular, succedent, cadent); the Ascendant adds 2 unless
 * the last fast chart's TemperNoAscendant was set. qualities[3] stays 0. A longitude outside
 * 0..360 or a house outside 1..12 counts nothing. Null arrays: nothing is written. */
NUMERON_API void TemperMorin(int32_t elements[4], int32_t qualities[4], ChartData chart)
    NUMERON_EXPORT_AS("_TemperMorin");

/* A chart from the Swiss Ephemeris (swe_calc_ut with req.Info.EphFlags, without its sidereal
 * flag; equatorial for CoordMode numCoordEquatorial, heliocentric for a Centre other than 0)
 * with the cusps, the angles and the Vertex of GetHouses. Speeds are degrees per day. Each
 * body's return value and message go into req.Messages[object]; a skipped object's text is
 * "ign". The Sun's and the Moon's Ignore bytes are set to 0 in the caller's array. With
 * TrueNode clear object 16 is the mean node. Sidereal requests get the offset of
 * req.Info.Ayanamsa on the ecliptic positions computed; CoordMode numCoordEquatorial gives right
 * ascensions and declinations (the cusps turned from the tropical zodiac), numCoordHorizon
 * azimuths counted from the east through the north and true altitudes (the cusps 0, 30, ..,
 * 330); in both, Fortune, the Vertex and the East Point are turned from their tropical
 * longitudes (the equator by the mean obliquity of the date, as the cusps), so that sidereal
 * and tropical charts agree there. When the houses fell back (see GetHouses) the records of
 * objects 21..32 hold the status and a message. A null Ignore or Messages gives out all 0
 * (Cast 0); a request that CastChartFast would refuse for its date, place or sidereal mode does
 * too, with the reason in every message record (value -1). Returns out (null for a null out). */
NUMERON_API ChartData* CastChart(ChartData* out, FullRequest req) NUMERON_EXPORT_AS("_CastChart");

/* One line of UTF-8 describing the chart: "Name, January 1, 2000 12:30 UT, Saturday,
 * 52°30'00'', 13°24'00''": the name without surrounding blanks (null reads as empty; at
 * most its first 1024 bytes), the month and weekday names of the process's LC_TIME (English
 * where that locale's text is not UTF-8), day, year, hour and minute without leading zeros, the
 * latitude and longitude as signed angles. A month outside 1..12 appears as its number, with
 * no weekday. Written zero-terminated into out, cut to cap - 1 bytes at the beginning of a
 * character. Returns out; nothing is written when out is null or cap is 0. */
NUMERON_API char* CIToStr(char* out, size_t cap, ChartInfo ci) NUMERON_EXPORT_AS("_CIToStr");

#ifdef __cplusplus
}
#endif

#endif /* NUMERON_H */

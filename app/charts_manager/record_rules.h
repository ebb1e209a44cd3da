// Rules of the record side of the Charts Manager that need no form: the zone of an entry of
// the zone list, the house system at high latitudes, and the mail and web links of a record.
#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/stored/astro_chart_static.h"
#include "core/store/chart_table.h"
#include "core/store/zone_history.h"

namespace kes {

// The zone of an entry of the zone list, whose text begins "(GMT" + sign or blank + hh:mm +
// ")": hours east of Greenwich; "(GMT-03:30) Newfoundland" gives -3.5, "(GMT 00:00) ..." 0.
// Fields that are no number count 0.
double ZoneOfChoice(std::string_view text);

// The number of the zone history (data/tz/zone-numbers.txt) of the IANA zone behind entry
// index of the zone list (WindowsZones); 0 for an index outside the list.
int32_t ZoneNumberOfChoice(int index);

// What a record stores of an answer of the zone history: the zone in hours and the
// daylight-saving type; where the history has no data, local mean time (the zone of the
// longitude lon, degrees east) with no daylight saving.
struct TRecordZone {
  double TZ = 0;
  int64_t DSTCode = 0;
};
TRecordZone RecordZoneOf(const TZoneAnswer& answer, double lon);

// A natal or transit entry of the work list whose local moment was typed (the main window's
// natal date edit), with the zone and DST hours it had before: when its record in the chart
// database file chartDb has a zone history, the entry takes the zone and summer time of its
// local moment from the zone table zoneTable (a time the clocks skipped is taken later by
// the gap, one they read twice as its second reading), its moment in UT with them; when the
// record's zone was set by hand, the entry keeps the zone it had. Any other entry, or one
// whose record or table cannot be read, is left as it is. Returns what the user is to be told
// (a skipped or repeated time), empty otherwise.
QString FollowRecordZone(TAstroChartStatic& entry, double zoneHoursBefore, double dstHoursBefore,
                         const std::string& chartDb, const std::string& zoneTable,
                         const std::string& passPhrase);

// An offset from UT in hours as "+05:45", "-03:30", "+00:00", rounded to the minute.
std::string OffsetText(double hours);

// Beyond this latitude (degrees, either hemisphere) Placidus and Koch have no houses.
inline constexpr double kPolarCircleLat = 66.55421111;

// True when a record of house system hsys at latitude lat must change to Equal (Asc).
bool NeedsEqualHouses(double lat, int64_t hsys);
// The message of that change, in the interface language (Russian for 1, else English).
QString HighLatitudeMessage(std::string_view houseSystemName, uint8_t language);

// The link of "Send E-mail": the address as the mailto path, the body "Dear " + name + ", "
// and the subject " Message from" percent-encoded, so that nothing in a name adds a field.
QUrl MailLink(std::string_view address, std::string_view name);
// True when the address holds "@" and "." (else the form asks before sending).
bool LooksLikeMailAddress(std::string_view address);

// The web address of a record as a link to open: only http and https addresses with a host
// (a bare "www.example.org" is taken as http); nothing for any other scheme or a local path.
std::optional<QUrl> WebLink(std::string_view address);

// True when a name is empty or blanks only: the name is how the user knows a record and its
// work entries, so a chart needs one.
bool IsBlankName(std::string_view name);

// The fields in which stored differs from wanted, with wanted's values: what puts a record
// back as it was (the key is not among them).
std::vector<TFieldValue> FieldsToRestore(const TChartRecord& wanted, const TChartRecord& stored);

// "new chart " + the 14-digit local date and time "yyyymmddhhmmss" of the date-time dt.
std::string NewChartName(double dt);

// A label of the lunations list in the language: its phase ("New Moon", "Full Moon") in the
// language's words; other labels as they are.
std::string LunationLabel(std::string_view label, int language);

}  // namespace kes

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

#include "core/store/chart_table.h"

namespace kes {

// The zone of an entry of the zone list, whose text begins "(GMT" + sign or blank + hh:mm +
// ")": hours east of Greenwich; "(GMT-03:30) Newfoundland" gives -3.5, "(GMT 00:00) ..." 0.
// Fields that are no number count 0.
double ZoneOfChoice(std::string_view text);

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

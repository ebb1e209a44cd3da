/*
 * Holds the Charts Manager's record rules that need no form, as independent free functions with no
 * shared state. Zone-list entries become hours east of Greenwich or zone-history numbers.
 * FollowRecordZone reads an entry's record from the chart database, then resolves its local moment
 * in the zone table and rewrites the entry's zone, daylight saving and UT. The rest check house
 * systems at high latitudes, build mail and web links, localise lunation labels, name new charts
 * and list the fields that differ between two records.
 */
#include "app/charts_manager/record_rules.h"

#include <QCoreApplication>
#include <QUrlQuery>
#include <array>
#include <cmath>

#include "core/astro/time/date_text.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/names/astro_names.h"
#include "core/model/names/zone_tables.h"
#include "core/model/text/language.h"
#include "core/model/text/text_edit.h"
#include "core/model/text/text_format.h"

namespace kes {
namespace {

// The integer of text[first..last] (1-based, as the entry's layout counts), 0 when none.
int Field(std::string_view text, size_t first, size_t last) {
  // Callers pass first of at least 1; substr clamps a last beyond the text's end, so "(GMT+5"
  // still yields 5 for columns 5..7.
  if (text.size() < first) return 0;
  const std::string_view part = Trim(text.substr(first - 1, last - first + 1));
  if (part.empty()) return 0;
  int value = 0;
  // One leading sign is accepted, but a lone sign counts as no number and gives 0.
  size_t at = part.front() == '-' || part.front() == '+' ? 1 : 0;
  if (at == part.size()) return 0;
  for (; at < part.size(); ++at) {
    // The check before each digit stops a value from passing three digits; a letter anywhere makes
    // the whole field 0.
    if (part[at] < '0' || part[at] > '9' || value > 99) return 0;
    value = value * 10 + (part[at] - '0');
  }
  return part.front() == '-' ? -value : value;
}

QString FromUtf8(std::string_view text) {
  // The explicit size means the view needs no terminating null.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The zone numbers of WindowsZones' IANA zones, entry by entry.
constexpr auto kChoiceZoneNumbers = std::to_array<int32_t>({
    42,  363, 345, 348, 371, 389, 31,  343, 347, 13,  25,  360, 236, 212, 263, 369, 43,  273, 225,
    285, 237, 284, 271, 242, 240, 218, 223, 395, 283, 215, 243, 267, 233, 268, 305, 270, 275, 266,
    282, 296, 299, 297, 306, 439, 301, 281, 421, 410, 417, 444, 286, 289, 317, 175, 58,  146, 178,
    116, 133, 173, 81,  68,  119, 113, 89,  145, 169, 161, 141, 100, 135, 54,  423, 430, 316,
});
// Fails the build when the zone list and this table differ in length, since indexes are shared.
static_assert(kChoiceZoneNumbers.size() == kWindowsZoneCount);

}  // namespace

int32_t ZoneNumberOfChoice(int index) {
  if (index < 0 || index >= kWindowsZoneCount) return 0;
  return kChoiceZoneNumbers[static_cast<size_t>(index)];
}

TRecordZone RecordZoneOf(const TZoneAnswer& answer, double lon) {
  // With no data the zone is local mean time: longitude 37.5 east gives 2.5 hours.
  if (answer.DSTType >= kDSTNoData) return {lon / 15, 0};
  return {answer.ZoneHours, answer.DSTType};
}

std::string OffsetText(double hours) {
  // A non-finite offset prints as "+00:00" instead of failing in the formatter.
  return FormatHours("+hh:mm", std::isfinite(hours) ? hours : 0);
}

QString FollowRecordZone(TAstroChartStatic& entry, double zoneHoursBefore, double dstHoursBefore,
                         const std::string& chartDb, const std::string& zoneTable,
                         const std::string& passPhrase) {
  // Groups, other chart kinds and entries with no record key are never followed.
  if (entry.GroupFlag != 0 || (entry.ChartKind != ckNatal && entry.ChartKind != ckTransit) ||
      entry.ChartKey == 0) {
    return {};
  }
  TChartTable records;
  TChartRecord record;
  // Both calls return error text, and any error leaves the entry as it was.
  if (!records.Open(chartDb).empty() || !records.Read(entry.ChartKey, record).empty()) return {};
  records.Close();
  if (record.ZoneByHand != 0) {
    // The user's zone, whatever the place's history gives.
    entry.ZoneHours = zoneHoursBefore;
    entry.DSTHours = dstHoursBefore;
    // UT follows from the typed local moment: with zone 3 and DST 1, JD lies 4/24 day before
    // LocalJD.
    entry.JD = entry.LocalJD - (zoneHoursBefore + dstHoursBefore) / 24;
    return {};
  }
  // Zone number 0 means the record has no history; out-of-range numbers are ignored as well.
  if (record.ZoneNo == 0 || record.ZoneNo > kMaxZoneNo) return {};
  TZoneTable table;
  TLocalMoment m;
  const double lon = entry.GeoLon;
  if (!table.Open(zoneTable, &passPhrase).empty() ||
      !ResolveLocalMoment(table, static_cast<int32_t>(record.ZoneNo), lon, entry.LocalJD, m)
           .empty()) {
    return {};
  }
  const TRecordZone zone = RecordZoneOf(m.Taken, lon);
  // Saved before LocalJD is overwritten, so the message can quote what the user typed.
  const double typed = entry.LocalJD;
  entry.ZoneHours = zone.TZ;
  // The stored DST code indexes the DSTHours table to give the hours of summer time.
  entry.DSTHours = DSTHours[static_cast<int>(zone.DSTCode)];
  entry.JD = m.UT;
  entry.LocalJD = m.LocalJD;
  const auto moment = [](double jd) {
    return QString::fromStdString(FormatJD("dd MG yyyy, hh:mm", Lng, false, jd));
  };
  // For a skipped time the message pairs the typed moment with the shifted local moment.
  if (m.Reading == crSkipped) {
    return QCoreApplication::translate(
               "kes::TDBForm", "%1 did not exist there: the clocks were put forward; taken as %2")
        .arg(moment(typed), moment(m.LocalJD));
  }
  // For a repeated time the message gives the chosen reading in UT, which tells the two apart.
  if (m.Reading == crRepeated) {
    return QCoreApplication::translate("kes::TDBForm",
                                       "%1 came twice there: the second reading (%2 UT) is taken; "
                                       "the Charts Manager asks which is meant")
        .arg(moment(typed), moment(m.UT));
  }
  return {};
}

double ZoneOfChoice(std::string_view text) {
  const int h = Field(text, 5, 7);
  const int m = Field(text, 9, 10);
  // Signs of the fields are dropped because only the character at index 4 decides the direction;
  // "(GMT-03:30)" gives 3 + 30/60 = 3.5, then -3.5.
  const double zone = std::abs(h) + std::abs(m) / 60.0;
  // The sign is the character's: "(GMT-00:30)" lies west although its hours are 0.
  const bool west = text.size() >= 5 && text[4] == '-';
  return west ? -zone : zone;
}

bool NeedsEqualHouses(double lat, int64_t hsys) {
  // The comparison is strict, so a latitude exactly at the limit keeps Placidus or Koch.
  return std::abs(lat) > kPolarCircleLat && (hsys == hsPlacidus || hsys == hsKoch);
}

QString HighLatitudeMessage(std::string_view houseSystemName, uint8_t language) {
  const QString name = FromUtf8(houseSystemName);
  if (language == 1) {
    return QStringLiteral("«") + name +
           QStringLiteral(
               "» не работает на высоких широтах\r\n\r\n"
               "Равнодомная система выбрана по умолчанию.");
  }
  return QStringLiteral("«") + name +
         QStringLiteral(
             "» does not work at high latitudes\r\n\r\n"
             "The Equal (Asc) house system is selected instead.");
}

QUrl MailLink(std::string_view address, std::string_view name) {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  // The address is trimmed so that stray blanks do not enter the mailto path.
  url.setPath(FromUtf8(Trim(address)));
  QUrlQuery query;
  // Fully encoded: "&", "=", "#" and "%" of a name stay inside the body.
  query.addQueryItem(QStringLiteral("body"),
                     QString::fromUtf8(QUrl::toPercentEncoding(
                         QCoreApplication::translate("kes::TDBForm", "Dear ") + FromUtf8(name) +
                         QStringLiteral(", "))));
  // The subject is encoded the same way as the body.
  query.addQueryItem(QStringLiteral("subject"),
                     QString::fromUtf8(QUrl::toPercentEncoding(
                         QCoreApplication::translate("kes::TDBForm", " Message from"))));
  url.setQuery(query);
  return url;
}

bool LooksLikeMailAddress(std::string_view address) {
  return address.find('@') != std::string_view::npos && address.find('.') != std::string_view::npos;
}

std::optional<QUrl> WebLink(std::string_view address) {
  const QString text = FromUtf8(Trim(address));
  // Leading "/", "." or "~" marks a local path, which fromUserInput would turn into a file URL.
  if (text.isEmpty() || text.startsWith(u'/') || text.startsWith(u'.') || text.startsWith(u'~')) {
    return std::nullopt;
  }
  const QUrl url = QUrl::fromUserInput(text);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      url.host().isEmpty()) {
    return std::nullopt;
  }
  return url;
}

bool IsBlankName(std::string_view name) {
  return Trim(name).empty();
}

std::string LunationLabel(std::string_view label, int language) {
  for (const long long phase : {0, 4}) {  // new and full Moon
    const std::string_view english = MoonPhaseNames.Name(phase, lngEnglish);
    // A space must precede the English phase, so "Lunation Full Moon" is rewritten while a label
    // like "XFull Moon" is kept as it is.
    if (label.ends_with(english) && label.size() > english.size() &&
        label[label.size() - english.size() - 1] == ' ') {
      return std::string(label.substr(0, label.size() - english.size())) +
             std::string(MoonPhaseNames.Name(phase, language));
    }
  }
  return std::string(label);
}

std::string NewChartName(double dt) {
  // Each of the six fields is zero-padded, giving "yyyymmddhhmmss".
  return QCoreApplication::translate("kes::TDBForm", "new chart ").toStdString() +
         FormatDateTimeYMD("%.4d%.2d%.2d%.2d%.2d%.2d", dt);
}

std::vector<TFieldValue> FieldsToRestore(const TChartRecord& wanted, const TChartRecord& stored) {
  std::vector<TFieldValue> out;
  // Only operator== is needed for the field types; a differing field is recorded with wanted's
  // value.
  const auto keep = [&out](TChartField field, const auto& want, const auto& have) {
    if (!(want == have)) out.push_back({field, want});
  };
  keep(rfName, wanted.Name, stored.Name);
  keep(rfJD, wanted.JD, stored.JD);
  keep(rfTZ, wanted.TZ, stored.TZ);
  keep(rfDSTCode, wanted.DSTCode, stored.DSTCode);
  keep(rfPlace, wanted.Place, stored.Place);
  keep(rfLat, wanted.Lat, stored.Lat);
  keep(rfLon, wanted.Lon, stored.Lon);
  keep(rfAyan, wanted.Ayan, stored.Ayan);
  keep(rfHSys, wanted.HSys, stored.HSys);
  keep(rfGender, wanted.Gender, stored.Gender);
  keep(rfNotes, wanted.Notes, stored.Notes);
  keep(rfEMail, wanted.EMail, stored.EMail);
  keep(rfMark, wanted.Mark, stored.Mark);
  keep(rfWWW, wanted.WWW, stored.WWW);
  keep(rfTZAbb, wanted.TZAbb, stored.TZAbb);
  keep(rfZoneNo, wanted.ZoneNo, stored.ZoneNo);
  keep(rfZoneByHand, wanted.ZoneByHand, stored.ZoneByHand);
  // The list follows the order above and is empty when the records match in every compared field.
  return out;
}

}  // namespace kes

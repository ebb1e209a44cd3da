// The places side of the Charts Manager: the city search as the user types a place, the
// taking of a city into the record with its zone and daylight saving, and the lunations
// that become records at the default place.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <cmath>
#include <filesystem>

#include "app/charts_manager/chart_list_model.h"
#include "app/charts_manager/db_form.h"
#include "app/charts_manager/db_form_helpers.h"
#include "app/charts_manager/record_rules.h"
#include "core/astro/time/date_text.h"
#include "core/model/names/zone_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/stored/zone_history_format.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_edit.h"
#include "core/model/text/text_format.h"
#include "core/store/zone_history.h"
#include "core/ui/message_dlg.h"
#include "present/controls/vo_date_edit.h"

namespace kes {
namespace {

constexpr int kCityColumns = 6;
// Where the exact numbers of a found city are kept: in its name cell.
constexpr int kLatRole = Qt::UserRole;
constexpr int kLonRole = Qt::UserRole + 1;
constexpr int kZoneRole = Qt::UserRole + 2;

bool FileExists(const std::string& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// One cell across the list, with a text instead of cities.
void ShowOneCell(QTableWidget& list, const QString& text) {
  list.clear();
  list.setColumnCount(1);
  list.setRowCount(1);
  list.setItem(0, 0, Cell(text));
  list.setColumnWidth(0, list.viewport()->width());
}

}  // namespace

void TDBForm::PlaceEdited(const QString& text) {
  if (updating_ || cities_.cbFreezeLocation->isChecked()) return;
  const std::string prefix = text.trimmed().toUpper().toStdString();
  if (!prefix.empty()) FindCities(prefix);
}

void TDBForm::PlaceConfirmed() {
  if (updating_) return;
  // The cities the typed name found are the places to take it from: no question over them.
  if (!cities_.cbFreezeLocation->isChecked() && HasFoundCities()) {
    if (cities_.SGP->currentRow() < 0) cities_.SGP->setCurrentCell(0, 0);
    cities_.SGP->setFocus(Qt::TabFocusReason);
    return;
  }
  ResolveTypedPlace();
}

bool TDBForm::HasFoundCities() const {
  return cities_.SGP->columnCount() == kCityColumns && cities_.SGP->rowCount() > 0;
}

bool TDBForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cities_.SGP && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && HasFoundCities()) {
      GetCity();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TDBForm::FindCities(const std::string& prefix) {
  if (!FileExists(placesFile_)) {
    cities_.btGetCity->setEnabled(false);
    ShowOneCell(*cities_.SGP, Text(placesFile_) + tr(" not found"));
    return;
  }
  TCitySearch found;
  if (const std::string err = places_.FindCities(prefix, cities_.spiCityListLimit->value(), found);
      !err.empty()) {
    cities_.btGetCity->setEnabled(false);
    cities_.gbCities->setTitle(tr("Cities"));  // no count of an earlier search above the message
    ShowOneCell(*cities_.SGP, Text(err));
    return;
  }
  if (found.Found == 0) {
    cities_.btGetCity->setEnabled(false);
    cities_.gbCities->setTitle(tr("Cities"));
    ShowOneCell(*cities_.SGP,
                Lng == lngRussian ? QStringLiteral("Город не найден") : tr("City not found"));
    return;
  }
  cities_.btGetCity->setEnabled(!readOnly_);
  cities_.SGP->clear();
  cities_.SGP->setColumnCount(kCityColumns);
  cities_.SGP->setRowCount(static_cast<int>(found.Cities.size()));
  const QFontMetrics metrics(cities_.SGP->font());
  cities_.SGP->verticalHeader()->setDefaultSectionSize(metrics.height() + 3);
  // The widths of the widest coordinates, with the cells' own margins.
  const int margins =
      2 * cities_.SGP->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cities_.SGP) + 6;
  const int latWidth = metrics.horizontalAdvance(QStringLiteral("-89°59' ")) + margins;
  const int lonWidth = metrics.horizontalAdvance(QStringLiteral("-179°59' ")) + margins;
  cities_.SGP->setColumnWidth(1, latWidth);
  cities_.SGP->setColumnWidth(2, lonWidth);
  cities_.SGP->setColumnWidth(
      0, std::max(cities_.SGP->viewport()->width() - latWidth - lonWidth - 3, 40));
  for (int c = 3; c < kCityColumns; ++c) cities_.SGP->setColumnHidden(c, true);
  cities_.gbCities->setTitle(found.Found == 1 ? tr(" 1 city found ")
                                              : tr(" %1 cities found ").arg(found.Found));
  for (size_t r = 0; r < found.Cities.size(); ++r) {
    const TCity& city = found.Cities[r];
    const int row = static_cast<int>(r);
    QTableWidgetItem* name = Cell(Text(city.Name));
    name->setData(kLatRole, city.Lat);
    name->setData(kLonRole, city.Lon);
    name->setData(kZoneRole, static_cast<qlonglong>(city.ZoneNo));
    cities_.SGP->setItem(row, 0, name);
    try {
      cities_.SGP->setItem(row, 1, Cell(Text(FormatDegrees("dd°mm'", 2, city.Lat))));
      cities_.SGP->setItem(row, 2, Cell(Text(FormatDegrees("dd°mm'", 2, city.Lon))));
    } catch (const RangeError&) {
      // A coordinate that is no angle shows empty; taking the city is refused later.
    }
    cities_.SGP->setItem(row, 3, Cell(Text(FormatDot("%.8f", city.Lat))));
    cities_.SGP->setItem(row, 4, Cell(Text(FormatDot("%.8f", city.Lon))));
    cities_.SGP->setItem(row, 5, Cell(QString::number(city.ZoneNo)));
  }
  cities_.SGP->setCurrentCell(0, 0);
}

void TDBForm::GetCity() {
  if (!HasRecord() || !HasFoundCities() || readOnly_) return;
  const int row = std::max(cities_.SGP->currentRow(), 0);
  const QTableWidgetItem* name = cities_.SGP->item(row, 0);
  if (!name) return;
  LookupTimeZone(name->text().toStdString(), name->data(kZoneRole).toLongLong(),
                 name->data(kLatRole).toDouble(), name->data(kLonRole).toDouble());
  chart_.cbCityNotListed->setChecked(false);
  ShowCoordinates();
}

void TDBForm::LookupTimeZone(const std::string& name, int64_t zone, double lat, double lon) {
  if (!HasRecord()) return;
  const double local = chart_.DateEdit->Value() + chart_.DateEdit->StartJD();
  // The place with its zone history: from now on the zone and summer time follow the moment.
  const int64_t zoneNo = zone < -kMaxZoneNo || zone > kMaxZoneNo ? 0 : std::abs(zone);
  std::vector<TFieldValue> place{{rfPlace, name}, {rfLat, lat}, {rfLon, lon}, {rfZoneNo, zoneNo}};
  const std::string table = std::string(SysDir).append("timezone.bsh");
  if (FileExists(table) && zoneNo != 0) {
    const QString question = tr("Time zone and DST information are available for\r\n%1\r\nDo you "
                                "want to apply those to the current chart?\r\n")
                                 .arg(Text(name));
    if (MessageDlg(question, mtConfirmation, {mbYes, mbNo}) == ButtonResult(mbYes)) {
      // The user typed the local clock time of the place.
      if (const auto moment = ZoneMomentAt(local, zoneNo, lon)) {
        place.push_back({rfZoneByHand, int64_t{0}});
        // Written with the place, so that the messages name it.
        const TChartRecord before = record_;
        record_.Place = name;
        if (!StoreLocalMoment(*moment, lon, std::move(place))) {
          record_ = before;
          return;
        }
        const bool was = updating_;
        updating_ = true;
        chart_.dbeNatPlace->setText(Text(record_.Place));
        updating_ = was;
        ShowCoordinates();
        PreCalcPositions();
        return;
      }
    }
  }
  // Without the lookup (declined, or no zone history) the zone is 0 with no summer time, as
  // the user chose: the entered local time becomes the UT moment, and stays the user's.
  place.push_back({rfZoneByHand, int64_t{zoneNo != 0 ? 1 : 0}});
  place.push_back({rfJD, local});
  place.push_back({rfDSTCode, int64_t{0}});
  place.push_back({rfTZ, 0.0});
  if (!Write(std::move(place))) return;
  const bool was = updating_;
  updating_ = true;
  chart_.dbeNatPlace->setText(Text(record_.Place));
  updating_ = was;
  ShowCoordinates();
  ShowRecordDate();
  PreCalcPositions();
}

void TDBForm::LunationChosen(int index) {
  if (updating_ || index < 0 || static_cast<size_t>(index) >= lunations_.size()) return;
  const TLunationItem& item = lunations_[static_cast<size_t>(index)];
  if (!IsLunationEntry(item) || !table_.IsOpen()) return;
  const std::optional<double> jd = LunationJD(item);
  if (!jd || std::abs(*jd) > 1e8) {
    MessageDlg(tr("The lunation \"%1\" has no Julian day").arg(Text(item.Label)), mtWarning,
               {mbOK});
    return;
  }
  const QString question = tr("Do you want to add \r\n%1\r\n%2\r\nas a new entry?")
                               .arg(Text(LunationLabel(item.Label, Lng)),
                                    Text(FormatJD("oo-dd-yyyy hh:mm", Lng, false, *jd)));
  if (MessageDlg(question, mtInformation, {mbYes, mbNo}) != ButtonResult(mbYes)) return;

  SavePendingEdits();
  const TPlace& home = Preferences.Place;
  double zone = 0;
  uint8_t type = 0;
  int64_t zoneNo = 0;  // the zone history the lunation's record follows
  std::optional<TCity> city;
  const std::string table = std::string(SysDir).append("timezone.dat");
  if (places_.IsOpen() && places_.FindCity(home.Name, city).empty() && city && FileExists(table) &&
      home.ZoneNo > 0) {
    std::string error;
    // A lunation's moment is universal time.
    zone = ReadTimeZoneDat(table, home.ZoneNo, type, *jd, tsUniversal, error);
    if (type > 3) {
      type = kDSTNoData;
      zone = home.Lon / 15;
    }
    if (error.empty()) zoneNo = home.ZoneNo;
  }
  TChartRecord rec;
  rec.Name = std::string(Trim(item.Label));
  rec.JD = *jd;
  rec.TZ = zone;
  rec.DSTCode = type;
  rec.Place = home.Name;
  rec.Lat = home.Lat;
  rec.Lon = home.Lon;
  rec.ZoneNo = zoneNo;
  int64_t mid = 0;
  if (const std::string err = table_.Append(rec, mid); !err.empty()) {
    ShowError(err, mtError);
    return;
  }
  inserting_ = true;
  ReloadList(mid);
  inserting_ = false;
  ShowRecord();  // the date label shows the moment in UT, as for every record
}

}  // namespace kes

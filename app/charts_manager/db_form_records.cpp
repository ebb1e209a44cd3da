// The record side of the Charts Manager: showing, editing, searching, sorting, adding,
// copying and deleting records of the chart database, and choosing another database.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <cmath>
#include <filesystem>

#include "app/charts_manager/chart_list_model.h"
#include "app/charts_manager/db_form.h"
#include "app/charts_manager/db_form_helpers.h"
#include "app/charts_manager/record_rules.h"
#include "core/astro/chart/chart_calc.h"
#include "core/astro/chart/default_chart.h"
#include "core/astro/math/dms.h"
#include "core/astro/math/zodiac.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/astro/time/date_time.h"
#include "core/model/base/errors.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/zone_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/stored/zone_history_format.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/model/text/symbol_glyph.h"
#include "core/model/text/text_edit.h"
#include "core/store/unicode_text.h"
#include "core/store/work_list_files.h"
#include "core/store/zone_history.h"
#include "core/ui/check_lists.h"
#include "core/ui/file_dialogs.h"
#include "core/ui/message_dlg.h"
#include "present/controls/vo_date_edit.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

// SetLMT writes nothing for a longitude within this many degrees of zero.
constexpr double kLMTMinLon = 0.000001;  // degrees; "Set time to LMT" needs a longitude

// A few messages use a fixed Russian text in place of tr() when the interface language is Russian.
bool Russian() {
  return Lng == lngRussian;
}

// The zone as the zone edit shows it: "-03.50", "05.75".
QString ZoneText(double tz) {
  // The sign goes in front and the magnitude is padded to five characters with two decimals: 3.5
  // gives "03.50", -3.5 gives "-03.50", 2.50667 gives "02.51". RecalcRecordJD and ZoneEdited
  // compare the zone edit against this same text, so both must format a zone the same way.
  std::string text(tz < 0 ? "-" : "");
  return Text(text.append(FormatDot("%05.2f", std::abs(tz))));
}

// The number of a text, or nothing.
std::optional<double> Number(const QString& text) {
  // A ConvertError from the parser and a result that is infinite or NaN both give nullopt. Callers
  // can therefore treat any value they get back as an ordinary number.
  try {
    const double v = StrToFloatDot(text.toStdString());
    if (std::isfinite(v)) return v;
  } catch (const ConvertError&) {
  }
  return std::nullopt;
}

// The date label's text of a moment (Julian day UT): one spelling, whichever step set it.
QString UniversalDateText(double jd, bool julian) {
  // A Julian day that is not finite, or lies beyond 1e8 days, leaves the label empty and is never
  // formatted.
  const bool finite = std::isfinite(jd) && std::abs(jd) < 1e8;
  return finite ? Text(FormatJD("dd MG yyyy, hh:mm:ss UT", Lng, julian, jd)) : QString();
}

// A moment in the messages about the zone: "25 March 1990, 02:30".
QString MomentText(double jd, bool julian) {
  // Unlike the date label, this has no range check; it only formats moments that came back from a
  // zone lookup.
  return Text(FormatJD("dd MG yyyy, hh:mm", Lng, julian, jd));
}

// "UT+02:00".
QString UTOffsetText(double hours) {
  // OffsetText supplies the sign and hours; only the "UT" prefix is added here.
  return QStringLiteral("UT") + Text(OffsetText(hours));
}

// A DST code outside the type table gives an empty name, so a tooltip shows it as "".
QString DSTName(int64_t type) {
  return type >= 0 && type < kDSTTypeCount ? Text(std::string(DSTTypeNames.Name(type, Lng)))
                                           : QString();
}

// Both ZoneMomentAt and SetNow read the zone history from this file in the system folder.
std::string ZoneTableFile() {
  return std::string(SysDir).append("timezone.bsh");
}

// Zones count as equal within 1e-9 hours; the DST codes must match exactly.
bool SameZone(const TRecordZone& z, double tz, int64_t dstCode) {
  return std::abs(z.TZ - tz) < 1e-9 && z.DSTCode == dstCode;
}

}  // namespace

// Both must hold: every failing read, delete, zap or database switch clears hasRecord_, while the
// table may stay open with no record shown.
bool TDBForm::HasRecord() const {
  return table_.IsOpen() && hasRecord_;
}

// With no record this is nullopt, so ReloadList then keeps no row current.
std::optional<int64_t> TDBForm::CurrentMID() const {
  if (!HasRecord()) return std::nullopt;
  return record_.MID;
}

// Rebuilds the grid, then makes the row of keepMID current again. A MID that is no longer listed
// leaves the current index wherever the reset put it.
void TDBForm::ReloadList(std::optional<int64_t> keepMID) {
  if (!table_.IsOpen()) return;
  // The caller's value of inserting_ is saved and put back, so a caller that set it itself still
  // has it set afterwards.
  const bool wasInserting = inserting_;
  inserting_ = true;  // the reset moves the grid's current row: nothing is shown meanwhile
  LoadRecordList();
  const std::optional<int> row = keepMID ? model_->RowOf(*keepMID) : std::nullopt;
  if (row) records_.SGM->setCurrentIndex(model_->index(*row, 0));
  inserting_ = wasInserting;
  ShowStatus();
}

// Moves the grid to a row, clamped into range: after a delete at row 4 leaves four rows, row 4
// becomes row 3. With no rows at all, the record controls are cleared.
void TDBForm::MoveToRow(int row) {
  if (model_->rowCount() == 0) {
    hasRecord_ = false;
    ClearRecordControls();
    return;
  }
  row = std::clamp(row, 0, model_->rowCount() - 1);
  // Setting an index that is already current changes nothing in the grid. So ShowRecord is called
  // here only when the row was already current with a record shown and no insertion is running.
  const bool same = records_.SGM->currentIndex().isValid() &&
                    records_.SGM->currentIndex().row() == row && hasRecord_;
  records_.SGM->setCurrentIndex(model_->index(row, 0));
  records_.SGM->scrollTo(model_->index(row, 0));
  if (same && !inserting_) ShowRecord();
}

// Empties every record control under updating_ so that no edit handler writes, then disables them.
void TDBForm::ClearRecordControls() {
  const bool was = updating_;
  updating_ = true;
  for (QLineEdit* e :
       {chart_.dbeName, chart_.dbeNatPlace, chart_.dbeTimeZone, notes_.dbeEMail, notes_.dbeWWW,
        chart_.edLatDecimal, chart_.edLonDecimal, static_cast<QLineEdit*>(chart_.DateEdit)}) {
    e->clear();
  }
  for (QSpinBox* s : {chart_.neLatDeg, chart_.neLatMin, chart_.neLatSec, chart_.neLonDeg,
                      chart_.neLonMin, chart_.neLonSec}) {
    s->clear();
  }
  for (QComboBox* c :
       {chart_.cmbDST, chart_.cmbTimeZoneList, chart_.cmbNorthSouth, chart_.cmbEastWest}) {
    c->setCurrentIndex(-1);
  }
  notes_.dbmNotes->clear();
  EnableRecordControls(false);
  chart_.lbDateTime->clear();
  // of no record
  chart_.lbPreCalcPos->setText(tr("Sun, Moon and Asc position").toHtmlEscaped());
  notesDirty_ = false;
  // Resetting shown_ means the next ShowRecord takes whichever record it reads as the new baseline
  // for Cancel.
  shown_ = {};
  updating_ = was;
  ShowStatus();
  ShowWorkListSide();
}

// Works in two passes. The first enables or disables every record control. For a read-only
// database, the second disables the controls that have no read-only mode, while the text edits
// stay enabled but read-only.
void TDBForm::EnableRecordControls(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           chart_.dbeName,       chart_.DateEdit,     chart_.cbOldStyle,      chart_.sbNow,
           chart_.dbeNatPlace,   chart_.cmbDST,       chart_.cmbTimeZoneList, chart_.dbeTimeZone,
           chart_.sbLMT,         chart_.neLatDeg,     chart_.neLatMin,        chart_.neLatSec,
           chart_.cmbNorthSouth, chart_.edLatDecimal, chart_.neLonDeg,        chart_.neLonMin,
           chart_.neLonSec,      chart_.cmbEastWest,  chart_.edLonDecimal,    records_.Calendar,
           notes_.dbmNotes,      notes_.dbeEMail,     notes_.dbeWWW,          notes_.btSendMail,
           notes_.btWWW}) {
    w->setEnabled(on);
  }
  // A database that cannot be changed is read: its texts stay readable (and the note
  // scrolls), the controls that would change the record are off.
  for (QLineEdit* e : {chart_.dbeName, chart_.dbeNatPlace, chart_.dbeTimeZone, chart_.edLatDecimal,
                       chart_.edLonDecimal, notes_.dbeEMail, notes_.dbeWWW}) {
    e->setReadOnly(readOnly_);
  }
  notes_.dbmNotes->setReadOnly(readOnly_);
  if (!readOnly_) return;
  for (QWidget* w : std::initializer_list<QWidget*>{
           chart_.DateEdit, chart_.cbOldStyle, chart_.sbNow, chart_.cmbDST, chart_.cmbTimeZoneList,
           chart_.sbLMT, chart_.neLatDeg, chart_.neLatMin, chart_.neLatSec, chart_.cmbNorthSouth,
           chart_.neLonDeg, chart_.neLonMin, chart_.neLonSec, chart_.cmbEastWest,
           records_.Calendar}) {
    w->setEnabled(false);
  }
}

// Reads the record of the current grid row fresh from the table by its MID, so record_ always
// holds what is stored. Any read failure leaves the form empty with hasRecord_ false.
void TDBForm::ShowRecord() {
  if (!table_.IsOpen() || !records_.SGM->currentIndex().isValid()) {
    hasRecord_ = false;
    ClearRecordControls();
    return;
  }
  const TChartListRow& row = model_->Row(records_.SGM->currentIndex().row());
  TChartRecord rec;
  if (const std::string err = table_.Read(row.MID, rec); !err.empty()) {
    hasRecord_ = false;
    ClearRecordControls();
    ShowError(err, mtError);
    return;
  }
  record_ = std::move(rec);
  hasRecord_ = true;
  EnableRecordControls(true);
  notesDirty_ = false;
  // Another record than the one shown last: Cancel puts this one back as it is now.
  if (record_.MID != shown_.MID) shown_ = record_;
  const bool was = updating_;
  updating_ = true;
  chart_.dbeName->setText(Text(record_.Name));
  chart_.dbeNatPlace->setText(Text(record_.Place));
  notes_.dbmNotes->setPlainText(Text(record_.Notes));
  notes_.dbeEMail->setText(Text(record_.EMail));
  notes_.dbeWWW->setText(Text(record_.WWW));
  updating_ = was;
  // Order matters: the date, the coordinates and then the quick positions are all built from the
  // record_ just read.
  ShowRecordDate();
  ShowCoordinates();
  PreCalcPositions();
  UpdateAddCaption(true);
}

// The label shows the stored UT moment; the date edit shows the local time JD + (DST + TZ)/24. For
// example, UT 08:00 with TZ 3 and a DST of 1 hour shows 12:00.
void TDBForm::ShowRecordDate() {
  if (!HasRecord()) return;
  const bool was = updating_;
  updating_ = true;
  const bool julian = chart_.cbOldStyle->isChecked();
  const bool finite = std::isfinite(record_.JD) && std::abs(record_.JD) < 1e8;
  chart_.lbDateTime->setText(UniversalDateText(record_.JD, julian));
  const int type = record_.DSTCode >= 0 && record_.DSTCode < kDSTTypeCount
                       ? static_cast<int>(record_.DSTCode)
                       : -1;
  // This must come before the local time is worked out, because DSTHoursChosen reads this combo
  // and not the record.
  chart_.cmbDST->setCurrentIndex(type);
  const double local = record_.JD + (DSTHoursChosen() + record_.TZ) / 24;
  if (finite && std::isfinite(local)) chart_.DateEdit->SetValue(local - chart_.DateEdit->StartJD());
  // With no entry selected, the combo shows its "Time zone" placeholder.
  chart_.cmbTimeZoneList->setCurrentIndex(-1);  // shows "Time zone"
  chart_.dbeTimeZone->setText(ZoneText(record_.TZ));
  if (finite && std::isfinite(local)) {
    const TCalendarMoment m = JDToCalendarDate(caGregorian, local);
    // The calendar follows only dates from 1800 to 2100, and only while the date edit can be seen.
    if (m.Year >= 1800 && m.Year <= 2100 && chart_.DateEdit->isVisibleTo(this)) {
      // The calendar follows the date: the day selected and its month shown.
      records_.Calendar->setSelectedDate(QDate(m.Year, m.Month, m.Day));
      records_.Calendar->setCurrentPage(m.Year, m.Month);
    }
  }
  ShowZoneSource();
  updating_ = was;
}

// Writes the stored latitude and longitude into the degree, minute and second edits and the
// decimal edits, under updating_ so that no change handler writes them back.
void TDBForm::ShowCoordinates() {
  const bool was = updating_;
  updating_ = true;
  if (HasRecord()) {
    try {
      DegToEditsNS(*chart_.neLatDeg, *chart_.neLatMin, *chart_.neLatSec, *chart_.cmbNorthSouth,
                   record_.Lat);
      DegToEditsNS(*chart_.neLonDeg, *chart_.neLonMin, *chart_.neLonSec, *chart_.cmbEastWest,
                   record_.Lon);
      // DecimalEdited compares its edit against this same formatting to tell an untouched field
      // from a typed one.
      chart_.edLatDecimal->setText(Text(FormatDot("%2.4f", record_.Lat)));
      chart_.edLonDecimal->setText(Text(FormatDot("%3.4f", record_.Lon)));
    } catch (const RangeError&) {
      // A damaged record: its coordinates stay as stored until the user types new ones.
      chart_.edLatDecimal->clear();
      chart_.edLonDecimal->clear();
    }
  }
  updating_ = was;
  ShowStatus();
}

// Panel 1 shows "Record N of M", where N counts from 1 and is 0 when no row is current. Without a
// second panel nothing is shown.
void TDBForm::ShowStatus() {
  if (panels_.size() < 2) return;
  if (placing_) {
    panels_[1]->clear();  // no record yet among rows not yet there
    ShowCommandStates();
    return;
  }
  const int count = model_->rowCount();
  const int row =
      records_.SGM->currentIndex().isValid() ? records_.SGM->currentIndex().row() + 1 : 0;
  panels_[1]->setText(
      (Russian() ? QStringLiteral("Запись %1 из %2") : tr("Record %1 of %2")).arg(row).arg(count));
  ShowCommandStates();
}

// Actions are found by object name in the navigation bar; a name that is not found is skipped.
void TDBForm::ShowCommandStates() {
  const bool record = HasRecord();
  const int count = model_->rowCount();
  const int row = records_.SGM->currentIndex().isValid() ? records_.SGM->currentIndex().row() : -1;
  const auto enable = [this](const char* action, bool on) {
    if (QAction* a = records_.NavM->findChild<QAction*>(QLatin1String(action))) a->setEnabled(on);
  };
  // First and Prior need a row above the current one, Next and Last a row below it. With a single
  // row, all four are off.
  enable("navFirst", record && row > 0);
  enable("navPrior", record && row > 0);
  enable("navNext", record && row >= 0 && row < count - 1);
  enable("navLast", record && row >= 0 && row < count - 1);
  // Insert needs only an open, writable table. Delete, Post, Cancel and copying the name also need
  // a record shown.
  const bool changes = table_.IsOpen() && !readOnly_;  // the database can be changed
  enable("navInsert", changes);
  chart_.bbNewChart->setEnabled(changes);
  for (const char* action : {"navDelete", "navPost", "navCancel"})
    enable(action, record && changes);
  records_.sbCopyName->setEnabled(record && changes);
  if (readOnly_) cities_.btGetCity->setEnabled(false);
  const bool entries = !::kes::WorkList.empty();
  workList_.btClearList->setEnabled(entries);
  workList_.btDeleteChart->setEnabled(entries && workList_.WorkList->currentRow() >= 0);
}

// Reads the combo, not the record: index -1, or one past the table, gives 0 hours.
double TDBForm::DSTHoursChosen() const {
  const int i = chart_.cmbDST->currentIndex();
  return i >= 0 && i < kDSTTypeCount ? DSTHours[i] : 0;
}

namespace {

// The line of quick positions as rich text: the glyph codes in the symbol font, the rest
// (the signs' degrees, "H2", words) in the label's own font, since the symbol font holds no
// letters of the interface's languages.
QString GlyphsInSymbolFont(const QString& text, const QFont& symbols) {
  // Characters within 0xFF above kSymbolGlyphBase go in spans of the symbol font. A span opens or
  // closes only where a run of glyphs starts or ends, so a glyph followed by "12" becomes one
  // span, then plain "12".
  const QString glyphStyle = QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt\">")
                                 .arg(symbols.family().toHtmlEscaped())
                                 .arg(symbols.pointSize());
  QString html;
  bool inGlyphs = false;
  for (const QChar c : text) {
    const bool glyph = c.unicode() >= kSymbolGlyphBase && c.unicode() <= kSymbolGlyphBase + 0xFF;
    if (glyph != inGlyphs) {
      html += glyph ? glyphStyle : QStringLiteral("</span>");
      inGlyphs = glyph;
    }
    if (c == QLatin1Char('\n')) {
      html += QStringLiteral("<br>");
    } else {
      // Each character is HTML-escaped on its own; a line break becomes <br>.
      html += QString(c).toHtmlEscaped();
    }
  }
  if (inGlyphs) html += QStringLiteral("</span>");
  return html;
}

}  // namespace

// Works out Sun, Moon, Ascendant and the second and third cusps for the label, and does nothing
// while the work list is empty.
void TDBForm::PreCalcPositions() {
  if (::kes::WorkList.empty() || !HasRecord()) return;
  TAstroChart chart;
  try {
    SetDefaultChart(chart, Lng);
  } catch (const RangeError&) {
    return;
  }
  chart.ObjOn.assign(kObjectCount, 0);
  // Only Sun, Moon, Asc and the two objects after Asc are turned on, to keep the calculation
  // small.
  for (const int obj : {int{obSun}, int{obMoon}, int{obAsc}, obAsc + 1, obAsc + 2}) {
    chart.ObjOn[static_cast<size_t>(obj)] = 1;
  }
  chart.ObjShown = chart.ObjOn;
  chart.JD = record_.JD;
  chart.GeoLat = record_.Lat;
  chart.GeoLon = record_.Lon;
  chart.HouseSystem = static_cast<uint8_t>(std::clamp<int>(Preferences.DefaultHouseSys, 0, 13));
  // The record's JD is already UT, so the chart gets zero zone and DST hours.
  chart.ZoneHours = chart.DSTHours = 0;
  chart.ChartKind = ckNatal;
  CalcChart(chart);
  const auto pos = [&](double lon) { return FormatZodiac("=ddzgmm ", Lng, lon); };
  // The first line holds the Sun and Moon with their positions; the second holds the Asc glyph
  // with cusp 1, then "H2" with cusp 2 and "H3" with cusp 3.
  const std::string text = SymbolGlyphText(ObjectGlyphs[obSun]) + pos(chart.ObjLon[obSun]) +
                           SymbolGlyphText(ObjectGlyphs[obMoon]) + pos(chart.ObjLon[obMoon]) +
                           "\n" + SymbolGlyphText(ObjectGlyphs[obAsc]) + pos(chart.Cusps[1]) +
                           "H2" + pos(chart.Cusps[2]) + "H3" + pos(chart.Cusps[3]);
  QFont symbols = chart_.lbPreCalcPos->font();
  SetFontPreset(symbols, fpSymbol, 0, Preferences.Fonts);
  chart_.lbPreCalcPos->setText(GlyphsInSymbolFont(Text(text), symbols));
}

// True when the record has a zone history and its zone was not set by hand; only then do date and
// place changes look the zone up again.
bool TDBForm::ZoneLookedUp() const {
  return HasRecord() && record_.ZoneNo != 0 && record_.ZoneByHand == 0;
}

std::optional<TLocalMoment> TDBForm::ZoneMomentAt(double local, int64_t zoneNo, double lon,
                                                  std::string* error) const {
  // Zone 0, a zone outside ±kMaxZoneNo or a local time that is not finite gives nullopt without
  // touching error. Only a failure to open or resolve the table fills it.
  if (zoneNo == 0 || zoneNo > kMaxZoneNo || zoneNo < -kMaxZoneNo || !std::isfinite(local)) {
    return std::nullopt;
  }
  TZoneTable table;
  // The zone table is opened anew on every call.
  std::string err = table.Open(ZoneTableFile(), &TimeZonePassPhrase);
  TLocalMoment moment;
  if (err.empty())
    err = ResolveLocalMoment(table, static_cast<int32_t>(zoneNo), lon, local, moment);
  if (!err.empty()) {
    if (error) *error = err;
    return std::nullopt;
  }
  return moment;
}

// Takes the reading of a local time that the zone history gave, asks about it where the clocks
// were changed, and writes zone, DST code and UT together with the caller's values in one Write.
bool TDBForm::StoreLocalMoment(const TLocalMoment& moment, double lon,
                               std::vector<TFieldValue> values) {
  if (!HasRecord()) return false;
  const bool julian = chart_.cbOldStyle->isChecked();
  const QString place = Text(std::string(Trim(record_.Place)));
  TZoneAnswer answer = moment.Taken;
  double ut = moment.UT;
  // For a skipped time, the message names the clock time before the jump (local minus the gap) and
  // the time it is taken as; nothing is asked.
  if (moment.Reading == crSkipped) {
    MessageDlg(tr("%1 did not exist in %2: the clocks were put forward by %3 there.\r\nThe "
                  "moment is taken as %4 (%5 UT).")
                   .arg(MomentText(moment.LocalJD - moment.GapHours / 24, julian), place,
                        Text(OffsetText(moment.GapHours)).mid(1),
                        MomentText(moment.LocalJD, julian), MomentText(moment.UT, julian)),
               mtInformation, {mbOK});
  } else if (moment.Reading == crRepeated) {
    // Enter answers No: the second reading, as a lookup in local time reads it.
    TMessageDlg question;
    question.SetDefaultButton(mbNo);
    const QString text =
        tr("%1 came twice in %2: the clocks were put back there.\r\nFirst it was %3 (%4 UT), "
           "then %5 (%6 UT).\r\n\r\nIs the first meant? No takes the second.")
            .arg(MomentText(moment.LocalJD, julian), place,
                 UTOffsetText(ClockOffsetHours(moment.Other, lon)),
                 MomentText(moment.OtherUT, julian),
                 UTOffsetText(ClockOffsetHours(moment.Taken, lon)), MomentText(moment.UT, julian));
    // Yes swaps in the other reading and its UT; No, or closing the dialog, keeps the reading the
    // lookup took.
    if (question.ShowDlg(text, mtConfirmation, {mbYes, mbNo}, 0) == ButtonResult(mbYes)) {
      answer = moment.Other;
      ut = moment.OtherUT;
    }
  }
  const TRecordZone zone = RecordZoneOf(answer, lon);
  values.push_back({rfTZ, zone.TZ});
  values.push_back({rfDSTCode, zone.DSTCode});
  values.push_back({rfJD, ut});
  if (!Write(std::move(values))) return false;
  ShowRecordDate();
  return true;
}

// Works the UT moment out again from the local time in the date edit. It does nothing while
// updating_, while the form is hidden, or while no DST type is chosen.
void TDBForm::RecalcRecordJD() {
  if (updating_ || !isVisible() || !HasRecord() || chart_.cmbDST->currentIndex() < 0) return;
  const double local = chart_.DateEdit->Value() + chart_.DateEdit->StartJD();
  // A place with a zone history: the zone and summer time of this local time.
  if (ZoneLookedUp()) {
    // If the lookup fails, control falls through to the entered zone below.
    if (const auto moment = ZoneMomentAt(local, record_.ZoneNo, record_.Lon)) {
      StoreLocalMoment(*moment, record_.Lon, {});
      return;
    }
  }
  // The zone edit shows the stored zone shortened to two decimals ("02.51" for 2.50667 h):
  // its text counts only when the user has typed another number there.
  const QString zoneText = chart_.dbeTimeZone->text();
  // A text that is no number counts as zone 0 here.
  const double zone = zoneText == ZoneText(record_.TZ) ? record_.TZ : Number(zoneText).value_or(0);
  // For example, local 12:00 in zone 3 with no DST gives UT 09:00.
  const double jd = local - (zone + DSTHoursChosen()) / 24;
  if (Write({{rfTZ, zone}, {rfJD, jd}})) ShowRecordDate();
}

// Sets the moment to the current UTC time. Only for a looked-up zone are the zone and DST of now
// written with it; otherwise the stored zone stays and the date edit shows now on that zone.
void TDBForm::SetNow() {
  if (!HasRecord()) return;
  const double now = DateTimeToJD(NowDateTimeUTC());
  std::vector<TFieldValue> values{{rfJD, now}};
  // The current moment, shown on the place's clock: its zone and summer time of now.
  if (ZoneLookedUp() && record_.ZoneNo <= kMaxZoneNo) {
    TPlace place;
    place.Lat = record_.Lat;
    place.Lon = record_.Lon;
    place.JD = now;
    place.ZoneNo = static_cast<int32_t>(std::abs(record_.ZoneNo));
    // The zone is read for the UT moment now; a DST type outside the table writes only the JD.
    if (ReadDST(ZoneTableFile(), TimeZonePassPhrase, place, tsUniversal).empty() &&
        place.DSTType < kDSTTypeCount) {
      values.push_back({rfTZ, place.ZoneHours});
      values.push_back({rfDSTCode, static_cast<int64_t>(place.DSTType)});
    }
  }
  if (Write(std::move(values))) ShowRecordDate();
  PreCalcPositions();
}

// The label is built from the stored record, not the combos: local = JD + (DST hours of the stored
// code + TZ)/24, looked up in the zone history again.
void TDBForm::ShowZoneSource() {
  QLabel* label = chart_.lbZoneSource;
  if (!HasRecord()) {
    label->clear();
    label->setToolTip(QString());
    return;
  }
  const double dst = record_.DSTCode >= 0 && record_.DSTCode < kDSTTypeCount
                         ? DSTHours[static_cast<int>(record_.DSTCode)]
                         : 0;
  const double local = record_.JD + (dst + record_.TZ) / 24;
  std::string error;
  const std::optional<TLocalMoment> moment =
      ZoneMomentAt(local, record_.ZoneNo, record_.Lon, &error);
  QString text;
  QString tip;
  if (!moment) {
    text = tr("zone as entered");
    tip = record_.ZoneNo == 0
              ? tr("The place has no zone history: the zone and DST are as entered. Taking the "
                   "place from the cities list looks them up.")
              : tr("The zone history cannot be read: the zone and DST are as entered.") +
                    QStringLiteral("\n") + Text(error);
  } else if (record_.ZoneByHand != 0) {
    const TRecordZone z = RecordZoneOf(moment->Taken, record_.Lon);
    text = tr("zone set by hand");
    tip = tr("The zone and DST were set by hand: they stay until a place is taken. For this "
             "moment the place's zone history gives %1: zone %2 with DST \"%3\".")
              .arg(UTOffsetText(ClockOffsetHours(moment->Taken, record_.Lon)),
                   Text(OffsetText(z.TZ)), DSTName(z.DSTCode));
  } else {
    text = tr("zone looked up");
    tip =
        tr("The zone and DST are looked up in the place's zone history whenever the date, "
           "the time or the place changes.");
    const TZoneAnswer& taken = moment->Taken;
    if (moment->Reading == crRepeated) {
      // The record is on the first reading when its zone matches the other reading and its JD lies
      // within 1e-6 day (about 0.09 s) of that reading's UT.
      const bool first =
          SameZone(RecordZoneOf(moment->Other, record_.Lon), record_.TZ, record_.DSTCode) &&
          std::abs(record_.JD - moment->OtherUT) < 1e-6;
      text = first ? tr("zone: the first of two readings") : tr("zone: the second of two readings");
      tip += QStringLiteral("\n") +
             tr("The clocks were put back over this time: it came twice, first at %1, then at "
                "%2. Entering the time again asks which is meant.")
                 .arg(UTOffsetText(ClockOffsetHours(moment->Other, record_.Lon)),
                      UTOffsetText(ClockOffsetHours(moment->Taken, record_.Lon)));
    } else if (taken.DSTType >= kDSTNoData) {
      text = tr("zone: local mean time");
      tip += QStringLiteral("\n") +
             tr("Before the zone's first standard time the place kept its own local mean time: "
                "the zone of its longitude, with no DST.");
    } else if (taken.RulesYear != 0) {
      text = tr("zone: the rules of %1").arg(taken.RulesYear);
      tip += QStringLiteral("\n") +
             tr("The zone history ends with %1: the zone's rules of %2, a year of the same "
                "calendar, are taken.")
                 .arg(kZoneTableLastYear)
                 .arg(taken.RulesYear);
    }
  }
  label->setText(QStringLiteral("· ") + text);
  label->setToolTip(tip);
}

// Adds to an older chart table the columns it lacks, and tells the user which were added, or why
// they could not be.
void TDBForm::UpgradeTableLayout() {
  // The missing names are taken before AddMissingColumns, so the message can name them;
  // AddMissingColumns fills copy with the path of the kept copy.
  const std::vector<std::string>& missing = table_.MissingColumns();
  if (!table_.IsOpen() || missing.empty()) return;
  QStringList fields;
  for (const std::string& column : missing) fields << Text(column);
  const QString file = Text(table_.File());
  std::string copy;
  const std::string err = table_.AddMissingColumns(copy);
  if (err.empty()) {
    MessageDlg(tr("The chart database %1 was of an older layout: the fields %2 were added.\r\n"
                  "A copy of the file as it was is kept as %3.")
                   .arg(file, fields.join(QStringLiteral(", ")), Text(copy)),
               mtInformation, {mbOK});
    return;
  }
  MessageDlg(tr("The chart database %1 is of an older layout without the fields %2, and they "
                "could not be added:\r\n%3\r\n\r\nIts records are read as they are; the "
                "fields it lacks show empty and cannot be changed.")
                 .arg(file, fields.join(QStringLiteral(", ")), Text(err)),
             mtWarning, {mbOK});
}

// Updates the record's fields in one call, then reads the record back so that record_ holds what
// was stored. If that read fails, record_ keeps its earlier values even though the update
// succeeded.
bool TDBForm::Write(std::vector<TFieldValue> values) {
  if (!HasRecord()) return false;
  const std::string err = table_.Update(record_.MID, values);
  if (!err.empty()) {
    ShowError(err, mtError);
    ShowRecord();  // the controls show again what is stored
    return false;
  }
  TChartRecord stored;
  if (table_.Read(record_.MID, stored).empty()) {
    const bool nameChanged = stored.Name != record_.Name;
    record_ = std::move(stored);
    // The grid shows the name and may sort by it, so a renamed record is reloaded and kept
    // current.
    if (nameChanged) ReloadList(record_.MID);  // the grid shows the name, perhaps elsewhere
  }
  return true;
}

void TDBForm::AppendNewChart() {
  if (!table_.IsOpen() || readOnly_) return;
  SavePendingEdits();
  TChartRecord rec;
  // floor(now) + 0.5 keeps today's day and puts the time at the half-day mark: 45000.73 becomes
  // 45000.5.
  const double now = NowDateTimeLocal();
  rec.Name = NewChartName(now);
  rec.JD = DateTimeToJD(std::floor(now) + 0.5);
  rec.HSys = Preferences.DefaultHouseSys;
  rec.Ayan = Preferences.DefaultAyan;
  rec.Place = tr("Some city").toStdString();
  rec.TZAbb = "LOC";
  int64_t mid = 0;
  if (const std::string err = table_.Append(rec, mid); !err.empty()) {
    ShowError(err, mtError);
    return;
  }
  // inserting_ stays set while the grid reloads and the "city not listed" box is checked, and is
  // put back before ShowRecord so that the record is shown once.
  const bool wasInserting = inserting_;
  inserting_ = true;
  ReloadList(mid);
  chart_.cbCityNotListed->setChecked(true);
  inserting_ = wasInserting;
  ShowRecord();
  inserting_ = false;
}

// Appends a record with the current one's name, moment, zone, place and coordinates. Notes, mail,
// web address, house system and ayanamsa are not copied and take the defaults of a new
// TChartRecord.
void TDBForm::CopyRecord() {
  if (!HasRecord()) return;
  SavePendingEdits();
  TChartRecord copy;
  copy.Name = record_.Name;
  copy.JD = record_.JD;
  copy.TZ = record_.TZ;
  copy.DSTCode = record_.DSTCode;
  copy.Place = record_.Place;
  copy.Lat = record_.Lat;
  copy.Lon = record_.Lon;
  // The place's zone history goes with it: a new date for the copy looks its zone up again.
  copy.ZoneNo = record_.ZoneNo;
  copy.ZoneByHand = record_.ZoneByHand;
  int64_t mid = 0;
  if (const std::string err = table_.Append(copy, mid); !err.empty()) {
    ShowError(err, mtError);
    return;
  }
  inserting_ = true;
  ReloadList(mid);
  chart_.cbCityNotListed->setChecked(true);
  inserting_ = false;
  ShowRecord();
}

void TDBForm::DeleteRecord() {
  if (!HasRecord()) return;
  // Enter answers No: Yes removes the record named from the database.
  TMessageDlg question;
  question.SetDefaultButton(mbNo);
  if (question.ShowDlg(tr("Delete record «%1»?").arg(Text(std::string(Trim(record_.Name)))),
                       mtConfirmation, {mbYes, mbNo}, 0) != ButtonResult(mbYes)) {
    return;
  }
  // SelMID holds the deleted MID, clamped into the int32 range.
  SelMID = static_cast<int32_t>(std::clamp<int64_t>(record_.MID, 0, INT32_MAX));
  // The row is taken before the reload, so MoveToRow can select the record that now sits at the
  // same position, or the last one.
  const int row = records_.SGM->currentIndex().row();
  if (const std::string err = table_.Delete(record_.MID); !err.empty()) {
    ShowError(err, mtError);
    return;
  }
  notesDirty_ = false;
  hasRecord_ = false;
  inserting_ = true;
  ReloadList(std::nullopt);
  inserting_ = false;
  MoveToRow(row);
  if (model_->rowCount() > 0) ShowRecord();
}

// A typed place is settled first, because its dialog may write the record. The notes are written
// only when edited and different from those stored.
void TDBForm::SavePendingEdits() {
  ResolveTypedPlace();
  if (!notesDirty_ || !HasRecord()) return;
  // The flag is cleared before the Write, so a nested call does not write the notes twice.
  notesDirty_ = false;
  const std::string notes = notes_.dbmNotes->toPlainText().toStdString();
  if (notes != record_.Notes) Write({{rfNotes, notes}});
}

// Writes back only the fields that differ between the baseline taken when the record was first
// shown and what is stored now. With a different record, nothing is written and the record is only
// shown again.
void TDBForm::CancelEdits() {
  notesDirty_ = false;
  if (HasRecord() && shown_.MID == record_.MID) {
    TChartRecord stored;
    if (table_.Read(record_.MID, stored).empty()) {
      // What was written since the record was shown (a field is written when it is left).
      std::vector<TFieldValue> back = FieldsToRestore(shown_, stored);
      if (!back.empty()) Write(std::move(back));
    }
  }
  ShowRecord();
}

// Settles a place name typed by hand; the coordinates and zone are never changed here.
void TDBForm::ResolveTypedPlace() {
  if (updating_ || resolvingPlace_ || !HasRecord()) return;
  const std::string typed = chart_.dbeNatPlace->text().toStdString();
  if (typed == record_.Place) return;
  // This flag stops a nested call while the question is open.
  resolvingPlace_ = true;
  // A place is its name with its coordinates and zone: a name alone would stand for the
  // coordinates and zone of the place before it.
  std::optional<TCity> city;
  const bool listed = places_.IsOpen() && places_.FindCity(typed, city).empty() && city;
  const QString name = Text(typed).trimmed();
  const QString before = Text(record_.Place).trimmed();
  // Listed or not, the question differs only in its first line; the coordinates and zone stay
  // either way.
  QString question =
      listed ? tr("«%1» was typed, not taken from the cities list with \"Get\".").arg(name)
             : tr("«%1» is not in the places database.").arg(name);
  question += QStringLiteral("\r\n") +
              tr("The latitude, longitude and time zone stay those of «%1».").arg(before) +
              QStringLiteral("\r\n\r\n") + tr("Keep the name «%1» with them?").arg(name) +
              QStringLiteral("\r\n") + tr("No puts «%1» back.").arg(before);
  TMessageDlg dlg;
  dlg.SetDefaultButton(mbNo);
  const bool keep = dlg.ShowDlg(question, mtConfirmation, {mbYes, mbNo}, 0) == ButtonResult(mbYes);
  // A No, or a failing write, puts the stored name back in the edit.
  if (!keep || !Write({{rfPlace, typed}})) {
    const bool was = updating_;
    updating_ = true;
    chart_.dbeNatPlace->setText(Text(record_.Place));
    updating_ = was;
  }
  resolvingPlace_ = false;
}

void TDBForm::CalendarClicked(const QDate& day) {
  // The day chosen at the time of day the edit shows; stored as when the edit is left.
  const double local = chart_.DateEdit->Value() + chart_.DateEdit->StartJD();
  // JD days start at noon, so the fraction of local + 0.5 is the time since midnight: 2451545.25
  // gives 0.75, that is 18:00. A time that is not finite becomes 0.5.
  const double timeOfDay = std::isfinite(local) ? local + 0.5 - std::floor(local + 0.5) : 0.5;
  chart_.DateEdit->SetValue(CalendarDateToJD(day.year(), day.month(), day.day(), caGregorian, 0) +
                            timeOfDay - chart_.DateEdit->StartJD());
  // The edit follows the calendar even while updating_; only user clicks reach the write.
  if (updating_) return;
  RecalcRecordJD();
  PreCalcPositions();
}

// Writes the degree, minute and second edits only for a place marked as not listed; a listed city
// keeps the coordinates it was taken with.
void TDBForm::SaveCoordinates() {
  if (!HasRecord() || !chart_.cbCityNotListed->isChecked()) return;
  const double lat = DMSToDecSigned(chart_.cmbNorthSouth->currentIndex(), chart_.neLatDeg->value(),
                                    chart_.neLatMin->value(), chart_.neLatSec->value());
  const double lon = DMSToDecSigned(chart_.cmbEastWest->currentIndex(), chart_.neLonDeg->value(),
                                    chart_.neLonMin->value(), chart_.neLonSec->value());
  // The edits show whole seconds: a stored value within half a second is left as it is.
  constexpr double kHalfSecond = 0.5 / 3600;
  std::vector<TFieldValue> values;
  // A difference of at most 0.000139° (half a second of arc) writes nothing, so an unedited field
  // never rounds the stored value.
  if (std::abs(lat - record_.Lat) > kHalfSecond) values.push_back({rfLat, lat});
  if (std::abs(lon - record_.Lon) > kHalfSecond) values.push_back({rfLon, lon});
  if (!values.empty()) Write(std::move(values));
}

void TDBForm::SearchName() {
  if (updating_ || inserting_ || !table_.IsOpen()) return;
  const std::string text = records_.edSearch->text().trimmed().toStdString();
  if (text.empty()) return;
  // The search text is kept in the preferences even when no name matches it.
  Preferences.ChartManager.NameSearch = text;
  // The whole list is loaded first, so the prefix search can reach every record.
  EnsureWholeList();
  if (const auto row = model_->FindPrefix(text)) {
    MoveToRow(*row);
  } else {
    StBar->showMessage(tr("No chart name begins with «%1»").arg(Text(text)), kStatusHintMs);
  }
}

void TDBForm::ApplySort(const std::string& sort) {
  SettleOpening();  // the record shown keeps its place in the new order
  Preferences.ChartManager.Sort = sort;
  sort_ = sort;
  const bool was = updating_;
  updating_ = true;
  records_.cbSorted->setChecked(!sort.empty());
  updating_ = was;
  SavePendingEdits();
  const std::string key = UpperKey(sort);
  // SwitchListOrder may settle an empty or NAME key without a reload; any other key, or a switch
  // that fails, reloads with the current record kept.
  if ((key.empty() || key == "NAME") && SwitchListOrder(key == "NAME")) return;
  ReloadList(CurrentMID());
}

// Only the name and mark columns sort; any other header gives a message.
void TDBForm::HeaderClicked(int section) {
  if (!table_.IsOpen()) return;
  if (section == TChartListModel::colName) {
    ApplySort("NAME");
  } else if (section == TChartListModel::colMark) {
    ApplySort("MARK");
  } else {
    MessageDlg(tr("The table cannot be sorted on this field"), mtInformation, {mbOK});
  }
}

void TDBForm::Zap() {
  if (!table_.IsOpen()) return;
  // Enter answers No: Yes removes every record of the file named.
  TMessageDlg question;
  question.SetDefaultButton(mbNo);
  if (question.ShowDlg(tr("Do you really want to remove\r\nALL the charts from database!?") +
                           QStringLiteral("\r\n\r\n") + Text(table_.File()),
                       mtWarning, {mbYes, mbNo}, 0) != ButtonResult(mbYes)) {
    return;
  }
  // The sort is dropped before Zap runs, whether or not Zap succeeds.
  sort_.clear();
  if (const std::string err = table_.Zap(); !err.empty()) {
    ShowError(err, mtError);
    return;
  }
  notesDirty_ = false;
  hasRecord_ = false;
  ReloadList(std::nullopt);
  ClearRecordControls();
}

// Lets the user choose another chart database. The current one stays open until the new file has
// opened once and the user has agreed to clear the work list.
void TDBForm::PickDatabase() {
  SettleOpening();  // placed in the table it was listed from
  TFileDialogRequest request;
  request.Kind = fdOpenFile;
  request.Caption = tr("Chart database");
  request.Folder = Text(DatDir);
  request.Extension = QStringLiteral("mdb");
  const QString chosen = RunFileDialog(request);
  if (chosen.isEmpty()) return;
  const std::string path = chosen.toStdString();
  {
    TChartTable probe;  // the table in use stays open until the new file has proved itself
    if (const std::string err = probe.Open(path); !err.empty()) {
      MessageDlg(tr("Incorrect DB path or name") + QStringLiteral("\r\n") + Text(err), mtWarning,
                 {mbOK});
      return;
    }
  }
  // The work list names records of the database in use and goes with it: asked first, and
  // Enter answers No.
  if (!::kes::WorkList.empty()) {
    TMessageDlg question;
    question.SetDefaultButton(mbNo);
    // One source text for one chart and one for more (with the count for a translation's
    // own forms): "its 1 charts" reads wrong.
    const int count = static_cast<int>(::kes::WorkList.size());
    // The two texts differ only in "chart" and "charts"; %1 and %2 are the work list's two files.
    const QString clears =
        count == 1 ? tr("Another chart database clears the work list: its %n chart and the files "
                        "%1 and %2 are deleted.",
                        nullptr, count)
                   : tr("Another chart database clears the work list: its %n charts and the files "
                        "%1 and %2 are deleted.",
                        nullptr, count);
    const QString text =
        clears.arg(Text(std::string(kChartsFileName)), Text(std::string(kAspectsFileName))) +
        QStringLiteral("\r\n\r\n") + tr("Open «%1» and clear the work list?").arg(chosen);
    if (question.ShowDlg(text, mtConfirmation, {mbYes, mbNo}, 0) != ButtonResult(mbYes)) return;
  }
  SavePendingEdits();
  // From here the old table is closed. A failed open leaves an empty grid with no table open.
  table_.Close();
  hasRecord_ = false;
  if (const std::string err = table_.Open(path); !err.empty()) {
    ShowError(tr("Cannot connect to the Master Table").toStdString() + "\r\n" + err, mtError);
    model_->SetRows({});
    ClearRecordControls();
    return;
  }
  UpgradeTableLayout();
  // The new path becomes the event and chart database file before write protection is taken for
  // it.
  EventFileName = path;
  ChartDbFile = path;
  TakeWriteProtection();
  sources_.cmbEventDBFileName->setText(Text(std::filesystem::path(path).filename().string()));
  ShowDatabasePath(Text(path));
  // The work list and the search text belong to the old database and are cleared.
  ClearWorkList();
  records_.edSearch->clear();
  ReloadList(std::nullopt);
  MoveToRow(0);
  if (model_->rowCount() > 0) ShowRecord();
}

// Takes a zone from the zone list for the record's local time.
void TDBForm::ZoneChosen(int index) {
  if (updating_ || !HasRecord() || index < 0) return;
  const double local = chart_.DateEdit->Value() + chart_.DateEdit->StartJD();
  // The zone chosen follows its own summer time on the record's date, and from now on
  // whenever the moment changes, as a place's zone does.
  const int32_t zoneNo = ZoneNumberOfChoice(index);
  // If the chosen zone has a history, its number is stored with ZoneByHand 0, so later date
  // changes look it up again.
  if (const auto moment = ZoneMomentAt(local, zoneNo, record_.Lon)) {
    if (StoreLocalMoment(*moment, record_.Lon,
                         {{rfZoneNo, int64_t{zoneNo}}, {rfZoneByHand, int64_t{0}}})) {
      PreCalcPositions();
    }
    return;
  }
  // Without the zone history: the standard offset of the entry, the user's.
  const double tz = ZoneOfChoice(chart_.cmbTimeZoneList->itemText(index).toStdString());
  chart_.dbeTimeZone->setText(ZoneText(tz));
  if (Write({{rfTZ, tz}, {rfZoneByHand, int64_t{1}}})) {
    RecalcRecordJD();
    PreCalcPositions();
  }
}

// Takes a DST type from the combo for the record's local time.
void TDBForm::DSTChosen(int index) {
  if (updating_ || !HasRecord() || index < 0) return;
  const double local = chart_.DateEdit->Value() + chart_.DateEdit->StartJD();
  // The other reading of a time the clocks read twice is the place's own, not the user's.
  if (ZoneLookedUp()) {
    if (const auto moment = ZoneMomentAt(local, record_.ZoneNo, record_.Lon);
        moment && moment->Reading == crRepeated) {
      // Where the time came twice, a DST type that matches one of the two readings, with the
      // stored zone, is taken as that reading. Its UT is written and the zone stays looked up.
      for (const auto& [answer, ut] :
           {std::pair{moment->Taken, moment->UT}, std::pair{moment->Other, moment->OtherUT}}) {
        const TRecordZone z = RecordZoneOf(answer, record_.Lon);
        if (z.DSTCode != index || std::abs(z.TZ - record_.TZ) > 1e-9) continue;
        if (Write({{rfDSTCode, z.DSTCode}, {rfJD, ut}})) {
          ShowRecordDate();
          PreCalcPositions();
        }
        return;
      }
    }
  }
  // The user's summer time: it stays, with the zone, until a place is taken.
  if (Write({{rfDSTCode, static_cast<int64_t>(index)}, {rfZoneByHand, int64_t{1}}})) {
    RecalcRecordJD();
    PreCalcPositions();
  }
}

// Stores a zone typed into the zone edit.
void TDBForm::ZoneEdited() {
  if (updating_ || !HasRecord()) return;
  // The edit shows the stored zone shortened to two decimals: left as it shows it, it
  // changes nothing.
  if (chart_.dbeTimeZone->text() == ZoneText(record_.TZ)) return;
  const QString typed = chart_.dbeTimeZone->text();
  // A cleared field is no zone: refused, as any entry that is no number.
  const std::optional<double> tz =
      typed.trimmed().isEmpty() ? std::nullopt : Number(typed.trimmed());
  if (!tz) {
    ShowRecordDate();  // the zone shown before comes back
    MessageDlg(tr("%1: \"%2\" is not a number of hours.\r\nThe zone shown before is kept.")
                   .arg(Text(ChartFieldCaption(rfTZ)), typed),
               mtWarning, {mbOK});
    return;
  }
  // An equal number writes nothing.
  if (*tz == record_.TZ) return;
  // The local time the form shows stays; the moment follows the zone, which is the user's.
  const double local = chart_.DateEdit->Value() + chart_.DateEdit->StartJD();
  std::vector<TFieldValue> values{{rfTZ, *tz}, {rfZoneByHand, int64_t{1}}};
  // For example, local 12:00 with a typed zone of 2 and a DST of 1 hour gives UT 09:00. A local
  // time that is not finite writes only the zone.
  if (std::isfinite(local)) values.push_back({rfJD, local - (*tz + DSTHoursChosen()) / 24});
  if (!Write(std::move(values))) return;
  ShowRecordDate();
  PreCalcPositions();
}

// Sets the zone to the local mean time of the longitude in the edits, with no DST, and marks it as
// set by hand.
void TDBForm::SetLMT() {
  if (!HasRecord()) return;
  double lon = DMSToDecSigned(chart_.cmbEastWest->currentIndex(), chart_.neLonDeg->value(),
                              chart_.neLonMin->value(), chart_.neLonSec->value());
  // The edits show whole seconds: while they show the stored longitude, it is the exact one.
  constexpr double kHalfSecond = 0.5 / 3600;
  if (std::abs(lon - record_.Lon) <= kHalfSecond) lon = record_.Lon;
  if (std::abs(lon) <= kLMTMinLon) return;
  // Local mean time: the zone of the longitude exactly (37°36' E: 2.50667 h), with no summer
  // time; the edit shows it shortened, and the moment is worked out from the exact zone. The
  // local time shown stays.
  const double tz = lon / 15;
  const double local = chart_.DateEdit->Value() + chart_.DateEdit->StartJD();
  std::vector<TFieldValue> values{{rfTZ, tz}, {rfDSTCode, int64_t{0}}, {rfZoneByHand, int64_t{1}}};
  // With 37°36' E the zone is 37.6 / 15 = 2.50667 h, so local 12:00 gives UT 09:29:36.
  if (std::isfinite(local)) values.push_back({rfJD, local - tz / 24});
  if (Write(std::move(values))) {
    ShowRecordDate();
    PreCalcPositions();
  }
}

// Stores the name typed into the name edit, without its surrounding blanks.
void TDBForm::NameEdited() {
  if (updating_ || !HasRecord()) return;
  // A name is stored without the blanks pasted around it: the search, which trims, finds it.
  const std::string name = chart_.dbeName->text().trimmed().toStdString();
  if (name == record_.Name) {
    // The same name with blanks around it writes nothing, but the edit is given the trimmed text.
    if (chart_.dbeName->text() != Text(name)) {
      const bool was = updating_;
      updating_ = true;
      chart_.dbeName->setText(Text(name));
      updating_ = was;
    }
    return;
  }
  if (IsBlankName(name)) {
    // The name is how the user finds the record and its work entries: never none.
    const bool was = updating_;
    updating_ = true;
    chart_.dbeName->setText(Text(record_.Name));
    updating_ = was;
    MessageDlg(tr("A chart needs a name.\r\nThe stored name is kept."), mtWarning, {mbOK});
    return;
  }
  if (!Write({{rfName, name}})) return;
  const bool was = updating_;
  updating_ = true;
  chart_.dbeName->setText(Text(record_.Name));
  updating_ = was;
  // UpdateAddCaption takes captionAfterMove_ here; after ShowRecord it is always given true.
  UpdateAddCaption(captionAfterMove_);
}

void TDBForm::LatitudeChanged() {
  if (updating_ || !HasRecord()) return;
  // The North/South combo's index gives the sign of the degrees.
  StoreLatitude(DMSToDecSigned(chart_.cmbNorthSouth->currentIndex(), chart_.neLatDeg->value(),
                               chart_.neLatMin->value(), chart_.neLatSec->value()));
}

void TDBForm::LongitudeChanged() {
  if (updating_ || !HasRecord()) return;
  // The East/West combo's index gives the sign of the degrees.
  StoreLongitude(DMSToDecSigned(chart_.cmbEastWest->currentIndex(), chart_.neLonDeg->value(),
                                chart_.neLonMin->value(), chart_.neLonSec->value()));
}

void TDBForm::StoreLatitude(double lat) {
  // Written negated, the test also refuses NaN.
  if (!(std::abs(lat) <= 90)) {
    ShowCoordinates();  // the stored value back in the fields
    MessageDlg(tr("A latitude lies within 90 degrees north or south"), mtWarning, {mbOK});
    return;
  }
  // The latitude and the house system it forces go in one statement.
  std::vector<TFieldValue> values{{rfLat, lat}};
  // At a latitude where the record's house system fails, the equal house system is written
  // together with the latitude.
  if (NeedsEqualHouses(lat, record_.HSys)) {
    MessageDlg(HighLatitudeMessage(HouseSystemNames.Name(record_.HSys, Lng), Lng), mtError, {mbOK});
    values.push_back({rfHSys, static_cast<int64_t>(hsEqualAsc)});
  }
  if (!Write(std::move(values))) return;
  ShowCoordinates();
  PreCalcPositions();
}

void TDBForm::StoreLongitude(double lon) {
  // Written negated, the test also refuses NaN.
  if (!(std::abs(lon) <= 180)) {
    ShowCoordinates();
    MessageDlg(tr("A longitude lies within 180 degrees east or west"), mtWarning, {mbOK});
    return;
  }
  if (!Write({{rfLon, lon}})) return;
  ShowCoordinates();
  // Local mean time, where the zone history gives it, is the new longitude's.
  if (ZoneLookedUp()) RecalcRecordJD();
  PreCalcPositions();
}

void TDBForm::DecimalEdited(bool latitude) {
  QLineEdit* edit = latitude ? chart_.edLatDecimal : chart_.edLonDecimal;
  if (updating_ || !HasRecord()) return;
  const double stored = latitude ? record_.Lat : record_.Lon;
  // Leaving the field unchanged writes nothing: it shows the stored value rounded.
  if (edit->text() == Text(FormatDot(latitude ? "%2.4f" : "%3.4f", stored))) return;
  const QString typed = edit->text();
  // Leading and trailing blanks are trimmed before parsing; text that is no number puts the stored
  // coordinates back and gives a warning.
  const std::optional<double> value = Number(typed.trimmed());
  if (!value) {
    ShowCoordinates();
    MessageDlg(tr("\"%1\" is not a number of degrees").arg(typed), mtWarning, {mbOK});
    return;
  }
  if (latitude) {
    StoreLatitude(*value);
  } else {
    StoreLongitude(*value);
  }
}

void TDBForm::SendMail() {
  if (!HasRecord()) return;
  const std::string address = notes_.dbeEMail->text().trimmed().toStdString();
  // An address that does not look like one is sent only after the user says Yes.
  if (!LooksLikeMailAddress(address)) {
    const QString question =
        Russian()
            ? QStringLiteral("Похоже, что Вы ввели неверный адрес.\r\nОтправлять письмо все равно?")
            : QStringLiteral(
                  "It seems you have input incorrect address.\r\nDo you want to send this "
                  "message anyway?");
    if (MessageDlg(question, mtWarning, {mbYes, mbNo}) != ButtonResult(mbYes)) return;
  }
  QDesktopServices::openUrl(MailLink(address, record_.Name));
}

void TDBForm::OpenWeb() {
  if (!HasRecord()) return;
  // WebLink gives no link for text it refuses; the message then quotes the edit as typed.
  const std::optional<QUrl> link = WebLink(notes_.dbeWWW->text().toStdString());
  if (!link) {
    MessageDlg(
        tr("Only web addresses (http or https) are opened:\r\n\"%1\"").arg(notes_.dbeWWW->text()),
        mtWarning, {mbOK});
    return;
  }
  QDesktopServices::openUrl(*link);
}

}  // namespace kes

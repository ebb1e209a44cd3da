// TDBForm, the Charts Manager's form. Its controls carry the object names users and tests
// know them by (dbeName, DateEdit, SGP, WorkList, ...) and are grouped by the panel that
// holds them; each panel is built by a function of its own. The record side, the places side
// and the work-list side live in files of their own (db_form_records.cpp, db_form_places.cpp,
// db_form_work_list.cpp).
//
// Filling controls from a record sets the updating flag, so that their change handlers
// write nothing back: browsing never writes. A change the user makes is written when its
// entry is complete (Enter or leaving the field), with the fields it depends on in the same
// checked statement; a refused value puts the stored one back in the field with a message.
#pragma once

#include <QDialog>
#include <QTimer>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/charts_manager/charts_manager.h"
#include "core/store/chart_table.h"
#include "core/store/lunations_file.h"
#include "core/store/places_db.h"
#include "core/store/zone_history.h"
#include "present/controls/edit_mask.h"

class QCalendarWidget;
class QDate;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolBar;
class QVBoxLayout;

namespace kes {

class TChartListModel;
class TSpinEdit;
class TvoDateEdit;

class TDBForm : public QDialog {
  Q_OBJECT

 public:
  // Runs the opening: the places database, the lunations, the choices, the chart table and
  // the record to show. locale fixes the date entries' order and separators.
  TDBForm(const TChartsManagerOpening& opening, const TDateLocale& locale,
          QWidget* parent = nullptr);
  ~TDBForm() override;

  // The key of the record shown; nothing without one.
  std::optional<int64_t> CurrentMID() const;
  const TChartTable& Table() const { return table_; }

  // The closing of "Exit": with an empty work list the question whether to quit; otherwise
  // the record's coordinates and note are saved and the form returns OK.
  void TryClose();

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  // Enter in the cities list.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building (db_form.cpp), panel by panel.
  QVBoxLayout* BuildRecordList();
  QGroupBox* BuildChartBox();  // with the three below
  void BuildMomentControls();
  void BuildPlaceAndZoneControls();
  void BuildCoordinateControls();
  void BuildPlaceControls();  // the "Cities" box
  void BuildSourceControls();
  QTabWidget* BuildNotesTabs();
  // An edit that refuses typed text beyond its field's length, and a number field that
  // refuses a number outside its range, say so in the status bar.
  void WatchFieldLimits();
  void BuildWorkListBox();
  // The date edit with "UT" beside it.
  QHBoxLayout* DateInUT(QWidget* date, const char* labelName);
  void BuildMenuAndStatus();
  // The status line's path of the chart database, shortened to the room it has.
  void ShowDatabasePath(const QString& path);
  // The columns laid out for a screen narrower than the form (compact) or not: the
  // calendar under the work list, the navigator in two rows, "Add new data entry" under the
  // records, the chart box's and the work list's dates over two columns.
  void ArrangeColumns(bool compact);
  void Open();
  // After a chart database was opened: whether it can be changed (its file and its folder
  // take writes); one warning when not. The record commands and fields follow it.
  void TakeWriteProtection();
  void LoadLunations();
  void FillChoices();
  void BlinkTick();
  void ShowError(const std::string& text, int type) const;

  // The record list (db_form.cpp): a table in record order is listed by its keys, the rows'
  // names read as they come into view, while the whole listing and its order by name are read
  // off the GUI thread; "Sorted" and the search then take them without reading again.
  void LoadRecordList();
  void StartListing();
  // Takes the listing of generation when it is for the list shown, waiting for it when it is
  // still on its way.
  void TakeListing(int generation);
  // A long table opened in the order by name: the form comes up with the list empty and no
  // record while the listing thread puts the rows in order; PlaceOpening then shows them and
  // goes to the record of the opening. What needs the list before (the search, the order, the
  // close) waits for it first (SettleOpening); a list loaded again takes its place.
  bool OpenInListingOrder();
  struct TListing;
  void PlaceOpening(TListing listing);
  void SettleOpening();
  // Every row's name known, as the search needs them.
  void EnsureWholeList();
  // "Sorted" ticked or not: the rows rearranged in place when the list knows the order;
  // false when the table must be listed again.
  bool SwitchListOrder(bool byName);

  // Records (db_form_records.cpp).
  bool HasRecord() const;
  void ReloadList(std::optional<int64_t> keepMID);
  void MoveToRow(int row);
  void ShowRecord();
  void ShowRecordDate();
  void ShowCoordinates();
  void PreCalcPositions();
  // The record's moment for the local time the date edit shows. When the record's place has
  // a zone history and its zone was not set by hand, the zone and summer time are looked up
  // again for that local time; otherwise they stay, the zone as the zone edit shows it.
  void RecalcRecordJD();
  // The zone and summer time were looked up, not set by hand: they follow the moment.
  bool ZoneLookedUp() const;
  // The local moment in the zone history zoneNo at longitude lon; nothing when there is no
  // zone history or its table cannot be read (why in error).
  std::optional<TLocalMoment> ZoneMomentAt(double local, int64_t zoneNo, double lon,
                                           std::string* error = nullptr) const;
  // Writes the moment resolved from a local time with the zone and summer time it gives, and
  // the further values with them in one statement. A time the clocks skipped is said and
  // taken later by the gap; for a time they read twice the user is asked which is meant.
  bool StoreLocalMoment(const TLocalMoment& moment, double lon, std::vector<TFieldValue> values);
  // "Now": the current moment, shown in the place's own time.
  void SetNow();
  // Whose zone and summer time the record holds (looked up or set by hand), beside the UT.
  void ShowZoneSource();
  // A chart database of an older layout gets the fields it lacks, after a copy of the file
  // is kept; the user is told what was done (or that it is read as it is).
  void UpgradeTableLayout();
  bool Write(std::vector<TFieldValue> values);
  void AppendNewChart();
  void CopyRecord();
  void DeleteRecord();
  // Before the record is left: a place typed without taking a city is asked about, and an
  // edited note is written.
  void SavePendingEdits();
  // The navigator's Cancel: the record as it was shown (or last posted) in every field.
  void CancelEdits();
  // A place name typed and not taken from the cities list: asked whether to keep it with the
  // coordinates and zone shown, else the stored place comes back.
  void ResolveTypedPlace();
  void CalendarClicked(const QDate& day);
  void SaveCoordinates();
  void SearchName();
  void ApplySort(const std::string& sort);
  void HeaderClicked(int section);
  void Zap();
  void PickDatabase();
  void ZoneChosen(int index);
  void DSTChosen(int index);
  void ZoneEdited();
  void SetLMT();
  void NameEdited();
  // From the degree, minute and second edits.
  void LatitudeChanged();
  void LongitudeChanged();
  // Writes a complete coordinate, or refuses it with a message and shows the stored one.
  void StoreLatitude(double lat);
  void StoreLongitude(double lon);
  void DecimalEdited(bool latitude);
  void SendMail();
  void OpenWeb();
  double DSTHoursChosen() const;
  // The record counter, and the commands' states with it.
  void ShowStatus();
  // A command with nothing to act on is off: the navigator's moves at the table's ends, the
  // record commands without a record, the work list's delete and clear without an entry.
  void ShowCommandStates();
  // Without a record (a table emptied by Zap or deletions, or none opened) the record's
  // fields show nothing and take nothing.
  void ClearRecordControls();
  void EnableRecordControls(bool on);

  // Places and lunations (db_form_places.cpp).
  void PlaceEdited(const QString& text);
  // Enter in the place edit: on to the cities found, else the typed name settled.
  void PlaceConfirmed();
  bool HasFoundCities() const;
  void FindCities(const std::string& prefix);
  void GetCity();
  void LookupTimeZone(const std::string& name, int64_t zone, double lat, double lon);
  void LunationChosen(int index);

  // The work list (db_form_work_list.cpp).
  void FillWorkList();
  void ChartTypeChosen();
  void UpdateAddCaption(bool afterMove);
  // The add and tri-wheel commands name the record shown, and without one they are off.
  void ShowWorkListSide();
  // The add button's caption, shortened to the button's width.
  void ShowAddCaption();
  void AddToWorkList();
  void WorkListItemChanged(QListWidgetItem* item);
  void WorkListClicked();
  void AddTriWheel();
  void DeleteWorkChartEntry();
  // "Clear chart list": asks first, naming what goes.
  void ClearWorkListAsked();
  void ClearWorkList();
  void PgsTypeChosen(int index);
  void TargetDateLeft();
  void SelectWorkEntry(int index);

  TChartsManagerOpening opening_;
  TDateLocale locale_;
  TChartTable table_;
  TPlacesDb places_;
  std::string placesFile_;
  std::string sort_;  // the table's order; Zap clears it and keeps the setting
  std::vector<TLunationItem> lunations_;
  TChartRecord record_;  // the record shown (valid when HasRecord())
  TChartRecord shown_;   // the record as it was shown or last posted: what Cancel puts back
  bool hasRecord_ = false;
  bool updating_ = false;
  bool inserting_ = false;
  bool notesDirty_ = false;
  bool centred_ = false;
  bool closing_ = false;
  bool resolvingPlace_ = false;
  bool captionAfterMove_ = true;  // the add button's caption as after a move
  bool readOnly_ = false;         // the chart database cannot be changed
  bool compact_ = false;          // the columns closed up for a narrow screen
  int normalWidth_ = 0;           // pixels the controls need laid out as on a wide screen
  int blinkCounter_ = 0;
  QString addCaption_;  // the add button's whole caption
  QTimer blink_;

  // The form's controls by panel, under the names users and tests know them by.
  // The records (left): the chart table, its navigator, the search and the calendar.
  struct TRecordListControls {
    QTableView* SGM = nullptr;  // the chart table, one row per record
    QToolBar* NavM = nullptr;   // first, prior, next, last, insert, delete, post, cancel
    QPushButton* sbCopyName = nullptr;
    QLineEdit* edSearch = nullptr;
    QCheckBox* cbSorted = nullptr;
    QCalendarWidget* Calendar = nullptr;
  };
  // The "Chart" box: the record's name, moment, place, zone and coordinates.
  struct TChartControls {
    QLineEdit* dbeName = nullptr;
    QPushButton* bbNewChart = nullptr;
    TvoDateEdit* DateEdit = nullptr;
    QCheckBox* cbOldStyle = nullptr;
    QPushButton* sbNow = nullptr;
    QLabel* lbDateTime = nullptr;
    QLabel* lbZoneSource = nullptr;  // looked up or set by hand, beside the UT
    QLineEdit* dbeNatPlace = nullptr;
    QLabel* lbPreCalcPos = nullptr;
    QComboBox* cmbDST = nullptr;
    QComboBox* cmbTimeZoneList = nullptr;
    QLineEdit* dbeTimeZone = nullptr;
    QPushButton* sbLMT = nullptr;
    TSpinEdit* neLatDeg = nullptr;
    TSpinEdit* neLatMin = nullptr;
    TSpinEdit* neLatSec = nullptr;
    QComboBox* cmbNorthSouth = nullptr;
    TSpinEdit* neLonDeg = nullptr;
    TSpinEdit* neLonMin = nullptr;
    TSpinEdit* neLonSec = nullptr;
    QComboBox* cmbEastWest = nullptr;
    QLineEdit* edLatDecimal = nullptr;
    QLineEdit* edLonDecimal = nullptr;
    QCheckBox* cbCityNotListed = nullptr;
  };
  // The "Cities" box: the places of the places database that match the typed place.
  struct TCitiesControls {
    QGroupBox* gbCities = nullptr;
    QTableWidget* SGP = nullptr;  // the places found
    QPushButton* btGetCity = nullptr;
    TSpinEdit* spiCityListLimit = nullptr;
    QCheckBox* cbFreezeLocation = nullptr;
  };
  // Under the cities: the chart database file and the lunations.
  struct TSourceControls {
    QLineEdit* cmbEventDBFileName = nullptr;
    QPushButton* btPickDatabase = nullptr;
    QComboBox* cmbLunations = nullptr;
  };
  // The tabs of the note and the personal data.
  struct TNotesControls {
    QTabWidget* pcNotes = nullptr;
    QPlainTextEdit* dbmNotes = nullptr;
    QLineEdit* dbeEMail = nullptr;
    QLineEdit* dbeWWW = nullptr;
    QPushButton* btSendMail = nullptr;
    QPushButton* btWWW = nullptr;
  };
  // The work-list box (right): the chart type to add, the list and its buttons.
  struct TWorkListControls {
    QComboBox* cmbHouseSys = nullptr;
    QComboBox* cmbChartType = nullptr;
    TvoDateEdit* deDefPgsDate = nullptr;
    QPushButton* sbSetWorkChartToNow = nullptr;
    QLabel* lbReturnPlanet = nullptr;
    QComboBox* cmbReturnPlanet = nullptr;
    QLabel* lbReturnPeriods = nullptr;
    TSpinEdit* spiReturnPeriods = nullptr;
    QLabel* lbCusPgs = nullptr;
    QComboBox* cmbCusPgs = nullptr;
    QPushButton* btAddToWorkList = nullptr;
    QListWidget* WorkList = nullptr;
    QPushButton* btClearList = nullptr;
    QPushButton* btDeleteChart = nullptr;
    QPushButton* btExit = nullptr;
  };
  // The one-click tri-wheel box (right, below).
  struct TTriWheelControls {
    TvoDateEdit* PDTP = nullptr;  // the progression or direction date
    QLabel* lbCurrentEntry = nullptr;
    QComboBox* cmbPgsType = nullptr;
    QPushButton* btTriWheelTPN = nullptr;
  };

  // The layouts the narrow arrangement moves controls between.
  struct TColumnLayouts {
    QVBoxLayout* Records = nullptr;   // the left column
    QVBoxLayout* WorkList = nullptr;  // the right column
    QGridLayout* Chart = nullptr;     // the "Chart" box
    QGridLayout* WorkListBox = nullptr;
    QHBoxLayout* TargetDate = nullptr;  // the work list's date with "UT"
    QGridLayout* TriWheelBox = nullptr;
    QHBoxLayout* TriWheelDate = nullptr;
    QToolBar* NavSecondRow = nullptr;  // the navigator's Post and Cancel on a narrow screen
  };

  TChartListModel* model_ = nullptr;  // the chart table's rows
  // The whole listing being read off the GUI thread, for the list of generation
  // listingGeneration_ (a list loaded again makes the one on its way of no use).
  struct TListing {
    std::vector<TChartListRow> Records;  // record order
    std::vector<uint32_t> ByName;        // the index into Records of each row by name
    std::string Error;
  };
  std::future<TListing> listing_;
  int listingGeneration_ = 0;
  bool placing_ = false;  // the opening waits for the listing to place its record
  TRecordListControls records_;
  TChartControls chart_;
  TCitiesControls cities_;
  TSourceControls sources_;
  TNotesControls notes_;
  TWorkListControls workList_;
  TTriWheelControls triWheel_;
  TColumnLayouts columns_;
  QStatusBar* StBar = nullptr;
  std::vector<QLabel*> panels_;
};

}  // namespace kes

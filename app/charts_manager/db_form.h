// TDBForm, the Charts Manager's form. Its controls carry the object names users and tests
// know them by (dbeName, DateEdit, SGP, WorkList, ...). The record side, the places side and
// the work-list side live in files of their own (db_form_records.cpp, db_form_places.cpp,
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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/charts_manager/charts_manager.h"
#include "core/store/chart_table.h"
#include "core/store/lunations_file.h"
#include "core/store/places_db.h"
#include "present/controls/edit_mask.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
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

namespace kes {

class TChartListModel;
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

 private:
  // Building (db_form.cpp).
  void BuildRecordBox();
  void BuildPlaceControls();
  void BuildWorkListBox();
  void BuildMenuAndStatus();
  void Open();
  void LoadLunations();
  void FillChoices();
  void BlinkTick();
  void ShowError(const std::string& text, int type) const;

  // Records (db_form_records.cpp).
  bool HasRecord() const;
  void ReloadList(std::optional<int64_t> keepMID);
  void MoveToRow(int row);
  void ShowRecord();
  void ShowRecordDate();
  void ShowCoordinates();
  void PreCalcPositions();
  void RecalcRecordJD();
  bool Write(std::vector<TFieldValue> values);
  void AppendNewChart();
  void CopyRecord();
  void DeleteRecord();
  void SavePendingNotes();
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
  void ShowStatus();
  void ClearRecordControls();

  // Places and lunations (db_form_places.cpp).
  void PlaceEdited(const QString& text);
  void FindCities(const std::string& prefix);
  void GetCity();
  void LookupTimeZone(const std::string& name, int64_t zone, double lat, double lon);
  void LunationChosen(int index);

  // The work list (db_form_work_list.cpp).
  void FillWorkList();
  void ChartTypeChosen();
  void UpdateAddCaption(bool afterMove);
  // The add button's caption, shortened to the button's width.
  void ShowAddCaption();
  void AddToWorkList();
  void WorkListItemChanged(QListWidgetItem* item);
  void WorkListClicked();
  void AddTriWheel();
  void DeleteWorkChartEntry();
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
  bool hasRecord_ = false;
  bool updating_ = false;
  bool inserting_ = false;
  bool notesDirty_ = false;
  bool centred_ = false;
  bool closing_ = false;
  int blinkCounter_ = 0;
  QString addCaption_;  // the add button's whole caption
  QTimer blink_;

  // Record side.
  TChartListModel* model_ = nullptr;
  QTableView* SGM = nullptr;
  QToolBar* NavM = nullptr;
  QPushButton* sbCopyName = nullptr;
  QLineEdit* edSearch = nullptr;
  QCheckBox* cbSorted = nullptr;
  QLineEdit* dbeName = nullptr;
  QPushButton* bbNewChart = nullptr;
  TvoDateEdit* DateEdit = nullptr;
  QCheckBox* cbOldStyle = nullptr;
  QPushButton* sbNow = nullptr;
  QLabel* lbDateTime = nullptr;
  QLineEdit* dbeNatPlace = nullptr;
  QLabel* lbPreCalcPos = nullptr;
  QComboBox* cmbDST = nullptr;
  QComboBox* cmbTimeZoneList = nullptr;
  QLineEdit* dbeTimeZone = nullptr;
  QPushButton* sbLMT = nullptr;
  QSpinBox* neLatDeg = nullptr;
  QSpinBox* neLatMin = nullptr;
  QSpinBox* neLatSec = nullptr;
  QComboBox* cmbNorthSouth = nullptr;
  QSpinBox* neLonDeg = nullptr;
  QSpinBox* neLonMin = nullptr;
  QSpinBox* neLonSec = nullptr;
  QComboBox* cmbEastWest = nullptr;
  QLineEdit* edLatDecimal = nullptr;
  QLineEdit* edLonDecimal = nullptr;
  QCheckBox* cbCityNotListed = nullptr;
  QGroupBox* gbCities = nullptr;
  QTableWidget* SGP = nullptr;
  QPushButton* btGetCity = nullptr;
  QSpinBox* spiCityListLimit = nullptr;
  QCheckBox* cbFreezeLocation = nullptr;
  QLineEdit* cmbEventDBFileName = nullptr;
  QPushButton* btPickDatabase = nullptr;
  QComboBox* cmbLunations = nullptr;
  QTabWidget* pcNotes = nullptr;
  QPlainTextEdit* dbmNotes = nullptr;
  QLineEdit* dbeEMail = nullptr;
  QLineEdit* dbeWWW = nullptr;
  QPushButton* btSendMail = nullptr;
  QPushButton* btWWW = nullptr;
  QCalendarWidget* Calendar = nullptr;
  QStatusBar* StBar = nullptr;
  std::vector<QLabel*> panels_;

  // Work-list side.
  QComboBox* cmbHouseSys = nullptr;
  QComboBox* cmbChartType = nullptr;
  TvoDateEdit* deDefPgsDate = nullptr;
  QPushButton* sbSetWorkChartToNow = nullptr;
  QLabel* lbReturnPlanet = nullptr;
  QComboBox* cmbReturnPlanet = nullptr;
  QLabel* lbReturnPeriods = nullptr;
  QSpinBox* spiReturnPeriods = nullptr;
  QLabel* lbCusPgs = nullptr;
  QComboBox* cmbCusPgs = nullptr;
  QPushButton* btAddToWorkList = nullptr;
  QListWidget* WorkList = nullptr;
  QPushButton* btClearList = nullptr;
  QPushButton* btDeleteChart = nullptr;
  QPushButton* btExit = nullptr;
  TvoDateEdit* PDTP = nullptr;
  QLabel* lbCurrentEntry = nullptr;
  QComboBox* cmbPgsType = nullptr;
  QPushButton* btTriWheelTPN = nullptr;
};

}  // namespace kes

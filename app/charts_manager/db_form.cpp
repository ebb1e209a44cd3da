#include "app/charts_manager/db_form.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <filesystem>

#include "app/charts_manager/chart_list_model.h"
#include "core/astro/time/date_time.h"
#include "core/model/base/date_range.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/zone_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/text/language.h"
#include "core/store/program_folders.h"
#include "core/ui/fill_combo.h"
#include "core/ui/message_dlg.h"
#include "core/ui/screen_fit.h"
#include "present/controls/vo_date_edit.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

constexpr int kBlinkTicks = 11;
constexpr int kBlinkMs = 1000;
constexpr int kStatusPanels = 4;
// Julian days the progression and tri-wheel dates accept.
constexpr double kTargetFirstJD = 625673.5;
constexpr double kTargetLastJD = 2816807.5;

QStringList Names(const TNameTable& table, int first, int last, int language) {
  QStringList out;
  for (int i = first; i <= last; ++i) {
    out << QString::fromUtf8(table.Name(i, language).data(),
                             static_cast<qsizetype>(table.Name(i, language).size()));
  }
  return out;
}

constexpr int kStatusHintMs = 10'000;  // how long the status bar shows a hint
constexpr int kComboContents = 16;     // characters a choice of long texts shows at least

QSpinBox* Spin(QWidget* parent, const char* name, int max) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QLatin1String(name));
  s->setRange(0, max);
  return s;
}

template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace

int RunChartsManager(QWidget* parent, const TChartsManagerOpening& opening) {
  TDBForm form(opening, SystemDateLocale(), parent);
  return form.exec();
}

TDBForm::TDBForm(const TChartsManagerOpening& opening, const TDateLocale& locale, QWidget* parent)
    : QDialog(parent), opening_(opening), locale_(locale) {
  setObjectName(QStringLiteral("DBForm"));
  setWindowTitle(tr("Charts Manager"));
  setModal(true);
  updating_ = inserting_ = true;

  auto* top = new QHBoxLayout;
  BuildRecordBox();
  BuildPlaceControls();
  BuildWorkListBox();
  BuildMenuAndStatus();

  // Left: the records; middle: the chart and the places; right: the work list.
  auto* left = new QVBoxLayout;
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(edSearch);
  searchRow->addWidget(cbSorted);
  left->addLayout(searchRow);
  left->addWidget(SGM, 1);
  left->addWidget(NavM);
  left->addWidget(sbCopyName);
  left->addWidget(Calendar);

  auto* chartBox = new QGroupBox(tr("Chart"), this);
  auto* chart = new QGridLayout(chartBox);
  chart->addWidget(new QLabel(tr("Name"), chartBox), 0, 0);
  chart->addWidget(dbeName, 0, 1, 1, 3);
  chart->addWidget(bbNewChart, 0, 4);
  chart->addWidget(new QLabel(tr("Date and time"), chartBox), 1, 0);
  chart->addWidget(DateEdit, 1, 1);
  chart->addWidget(cbOldStyle, 1, 2);
  chart->addWidget(sbNow, 1, 3);
  chart->addWidget(lbDateTime, 2, 1, 1, 4);
  chart->addWidget(new QLabel(tr("Place"), chartBox), 3, 0);
  chart->addWidget(dbeNatPlace, 3, 1, 1, 3);
  chart->addWidget(lbPreCalcPos, 4, 1, 1, 4);
  chart->addWidget(new QLabel(tr("DST"), chartBox), 5, 0);
  chart->addWidget(cmbDST, 5, 1);
  chart->addWidget(cmbTimeZoneList, 5, 2, 1, 2);
  chart->addWidget(new QLabel(tr("Time zone"), chartBox), 6, 0);
  chart->addWidget(dbeTimeZone, 6, 1);
  chart->addWidget(sbLMT, 6, 2);
  auto* latRow = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(neLatDeg), static_cast<QWidget*>(neLatMin),
                     static_cast<QWidget*>(neLatSec), static_cast<QWidget*>(cmbNorthSouth),
                     static_cast<QWidget*>(edLatDecimal)}) {
    latRow->addWidget(w);
  }
  chart->addWidget(new QLabel(tr("Latitude"), chartBox), 7, 0);
  chart->addLayout(latRow, 7, 1, 1, 4);
  auto* lonRow = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(neLonDeg), static_cast<QWidget*>(neLonMin),
                     static_cast<QWidget*>(neLonSec), static_cast<QWidget*>(cmbEastWest),
                     static_cast<QWidget*>(edLonDecimal)}) {
    lonRow->addWidget(w);
  }
  chart->addWidget(new QLabel(tr("Longitude"), chartBox), 8, 0);
  chart->addLayout(lonRow, 8, 1, 1, 4);
  chart->addWidget(cbCityNotListed, 9, 1);

  auto* middle = new QVBoxLayout;
  middle->addWidget(chartBox);
  middle->addWidget(gbCities);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(cmbEventDBFileName, 1);
  fileRow->addWidget(btPickDatabase);
  middle->addLayout(fileRow);
  middle->addWidget(cmbLunations);
  middle->addWidget(pcNotes);

  auto* right = new QVBoxLayout;
  right->addWidget(findChild<QGroupBox*>(QStringLiteral("gbWorkList")), 1);
  right->addWidget(findChild<QGroupBox*>(QStringLiteral("gbTriWheel")));

  top->addLayout(left, 2);
  top->addLayout(middle, 3);
  top->addLayout(right, 3);
  // On a screen smaller than the form the controls scroll inside a window that fits.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("DBFormContent"));
  content->setLayout(top);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("DBFormScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  auto* outer = new QVBoxLayout(this);
  outer->setMenuBar(findChild<QMenuBar*>(QStringLiteral("mnuDBForm")));
  outer->addWidget(scroll, 1);
  outer->addWidget(StBar);

  // The date entries show their whole text: day, month, year and time.
  const int dateWidth =
      DateEdit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/-0000  00:00:00")) + 16;
  for (TvoDateEdit* e : {DateEdit, deDefPgsDate, PDTP}) e->setMinimumWidth(dateWidth);

  // Enter confirms what was typed in an edit; it never presses a button of the form.
  for (QPushButton* b : findChildren<QPushButton*>()) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  blink_.setInterval(kBlinkMs);
  connect(&blink_, &QTimer::timeout, this, [this] { BlinkTick(); });
  Open();
}

TDBForm::~TDBForm() {
  // The controls are deleted after this object's own part: a focus that leaves an edit then
  // must not reach the form's handlers.
  blink_.stop();
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TDBForm::BuildRecordBox() {
  model_ = new TChartListModel(this);
  SGM = Named(new QTableView(this), "SGM");
  SGM->setModel(model_);
  SGM->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGM->setSelectionMode(QAbstractItemView::SingleSelection);
  SGM->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGM->horizontalHeader()->setSectionsClickable(true);
  connect(SGM->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now) {
            if (!inserting_ && now.isValid()) {
              SavePendingNotes();
              ShowRecord();
            }
          });
  connect(SGM->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { HeaderClicked(section); });
  connect(SGM->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
    if (updating_) return;
    TIntA& widths = Preferences.ChartManager.SGMColW;
    widths.clear();
    for (int c = 0; c < TChartListModel::kColumnCount; ++c) {
      widths.push_back(SGM->horizontalHeader()->sectionSize(c));
    }
  });
  connect(SGM, &QTableView::doubleClicked, this, [this] {
    if (cmbChartType->currentIndex() == ckNatal) AddToWorkList();
  });

  NavM = Named(new QToolBar(this), "NavM");
  const auto nav = [this](const char* name, const QString& text, auto handler) {
    QAction* a = NavM->addAction(text);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [this, handler] {
      inserting_ = false;
      handler();
    });
  };
  nav("navFirst", tr("|<"), [this] { MoveToRow(0); });
  nav("navPrior", tr("<"), [this] { MoveToRow(SGM->currentIndex().row() - 1); });
  nav("navNext", tr(">"), [this] { MoveToRow(SGM->currentIndex().row() + 1); });
  nav("navLast", tr(">|"), [this] { MoveToRow(model_->rowCount() - 1); });
  nav("navInsert", tr("+"), [this] { AppendNewChart(); });
  nav("navDelete", tr("-"), [this] { DeleteRecord(); });
  nav("navPost", tr("Post"), [this] {
    SavePendingNotes();
    ShowRecord();
  });
  nav("navCancel", tr("Cancel"), [this] {
    notesDirty_ = false;
    ShowRecord();
  });
  sbCopyName = Named(new QPushButton(tr("Copy record"), this), "sbCopyName");
  connect(sbCopyName, &QPushButton::clicked, this, [this] { CopyRecord(); });

  edSearch = Named(new QLineEdit(this), "edSearch");
  connect(edSearch, &QLineEdit::editingFinished, this, [this] { SearchName(); });
  cbSorted = Named(new QCheckBox(tr("Sorted"), this), "cbSorted");
  connect(cbSorted, &QCheckBox::toggled, this, [this](bool on) {
    if (!updating_) ApplySort(on ? "name" : "");
  });

  dbeName = Named(new QLineEdit(this), "dbeName");
  dbeName->setMaxLength(static_cast<int>(kChartNameWidth));
  connect(dbeName, &QLineEdit::editingFinished, this, [this] { NameEdited(); });
  bbNewChart = Named(new QPushButton(tr("Add new data entry"), this), "bbNewChart");
  connect(bbNewChart, &QPushButton::clicked, this, [this] { AppendNewChart(); });

  DateEdit = Named(new TvoDateEdit(locale_, this), "DateEdit");
  DateEdit->SetMinValue(kProgramFirstJD);
  DateEdit->SetMaxValue(kProgramLastJD);
  DateEdit->SetMessageSink([](QWidget*, const TControlMessage& m) {
    MessageDlg(m.Text,
               m.Kind == mkError     ? mtError
               : m.Kind == mkWarning ? mtWarning
                                     : mtInformation,
               {mbOK});
  });
  // A birth date is never changed behind the user's back: the fields stay as typed and a
  // date that does not exist is refused when the entry is complete.
  DateEdit->SetKeepTypedFields(true);
  connect(DateEdit, &TvoDateEdit::OnExit, this, [this] {
    if (updating_) return;
    if (!DateEdit->HoldsPossibleMoment()) {
      const QString typed = DateEdit->displayText();
      ShowRecordDate();  // the stored moment back in the edit
      MessageDlg(tr("%1 is not a date and time that exists.\r\nThe stored moment is kept.")
                     .arg(typed.simplified()),
                 mtWarning, {mbOK});
      return;
    }
    RecalcRecordJD();
    PreCalcPositions();
  });
  cbOldStyle = Named(new QCheckBox(tr("Old style"), this), "cbOldStyle");
  connect(cbOldStyle, &QCheckBox::toggled, this,
          [this](bool on) { DateEdit->SetCalendar(on ? caJulian : caGregorian); });
  sbNow = Named(new QPushButton(tr("Now"), this), "sbNow");
  connect(sbNow, &QPushButton::clicked, this, [this] {
    DateEdit->SetValue(DateTimeToJD(NowDateTimeLocal()) - DateEdit->StartJD());
    if (updating_) return;
    RecalcRecordJD();
    PreCalcPositions();
  });
  lbDateTime = Named(new QLabel(this), "lbDateTime");

  dbeNatPlace = Named(new QLineEdit(this), "dbeNatPlace");
  dbeNatPlace->setMaxLength(static_cast<int>(kChartPlaceWidth));
  connect(dbeNatPlace, &QLineEdit::textEdited, this, [this](const QString& t) { PlaceEdited(t); });
  connect(dbeNatPlace, &QLineEdit::editingFinished, this, [this] {
    if (!updating_ && HasRecord() && dbeNatPlace->text().toStdString() != record_.Place) {
      Write({{rfPlace, dbeNatPlace->text().toStdString()}});
    }
  });
  lbPreCalcPos = Named(new QLabel(tr("Sun, Moon and Asc position"), this), "lbPreCalcPos");
  lbPreCalcPos->setTextFormat(Qt::PlainText);

  cmbDST = Named(new QComboBox(this), "cmbDST");
  connect(cmbDST, &QComboBox::activated, this, [this](int i) { DSTChosen(i); });
  cmbTimeZoneList = Named(new QComboBox(this), "cmbTimeZoneList");
  // The zones' long names do not set the form's width.
  cmbTimeZoneList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cmbTimeZoneList->setMinimumContentsLength(kComboContents);
  cmbTimeZoneList->setPlaceholderText(tr("Time zone"));
  connect(cmbTimeZoneList, &QComboBox::activated, this, [this](int i) { ZoneChosen(i); });
  dbeTimeZone = Named(new QLineEdit(this), "dbeTimeZone");
  dbeTimeZone->setMaxLength(6);
  connect(dbeTimeZone, &QLineEdit::editingFinished, this, [this] { ZoneEdited(); });
  sbLMT = Named(new QPushButton(tr("Set time to LMT"), this), "sbLMT");
  connect(sbLMT, &QPushButton::clicked, this, [this] { SetLMT(); });

  neLatDeg = Spin(this, "neLatDeg", 90);
  neLatMin = Spin(this, "neLatMin", 59);
  neLatSec = Spin(this, "neLatSec", 59);
  cmbNorthSouth = Named(new QComboBox(this), "cmbNorthSouth");
  cmbNorthSouth->addItems({tr("North"), tr("South")});
  neLonDeg = Spin(this, "neLonDeg", 180);
  neLonMin = Spin(this, "neLonMin", 59);
  neLonSec = Spin(this, "neLonSec", 59);
  cmbEastWest = Named(new QComboBox(this), "cmbEastWest");
  cmbEastWest->addItems({tr("East"), tr("West")});
  // A coordinate is written when its entry is complete (Enter, leaving the field, a step of
  // the arrows), never a value part-way through typing.
  for (QSpinBox* s : {neLatDeg, neLatMin, neLatSec}) {
    s->setKeyboardTracking(false);
    connect(s, &QSpinBox::valueChanged, this, [this] { LatitudeChanged(); });
  }
  connect(cmbNorthSouth, &QComboBox::currentIndexChanged, this, [this] { LatitudeChanged(); });
  for (QSpinBox* s : {neLonDeg, neLonMin, neLonSec}) {
    s->setKeyboardTracking(false);
    connect(s, &QSpinBox::valueChanged, this, [this] { LongitudeChanged(); });
  }
  connect(cmbEastWest, &QComboBox::currentIndexChanged, this, [this] { LongitudeChanged(); });
  edLatDecimal = Named(new QLineEdit(this), "edLatDecimal");
  edLonDecimal = Named(new QLineEdit(this), "edLonDecimal");
  connect(edLatDecimal, &QLineEdit::editingFinished, this, [this] { DecimalEdited(true); });
  connect(edLonDecimal, &QLineEdit::editingFinished, this, [this] { DecimalEdited(false); });
  cbCityNotListed = Named(new QCheckBox(tr("City not listed"), this), "cbCityNotListed");
  cbCityNotListed->setChecked(true);
  cbCityNotListed->setVisible(false);

  Calendar = Named(new QCalendarWidget(this), "Calendar");
  Calendar->setDateRange(QDate(1800, 1, 1), QDate(2100, 12, 31));
  connect(Calendar, &QCalendarWidget::clicked, this, [this](QDate d) {
    DateEdit->SetValue(CalendarDateToJD(d.year(), d.month(), d.day(), caGregorian, 0) -
                       DateEdit->StartJD());
  });

  cmbEventDBFileName = Named(new QLineEdit(this), "cmbEventDBFileName");
  cmbEventDBFileName->setReadOnly(true);
  btPickDatabase = Named(new QPushButton(tr("Another chart database..."), this), "btPickDatabase");
  connect(btPickDatabase, &QPushButton::clicked, this, [this] { PickDatabase(); });
  cmbLunations = Named(new QComboBox(this), "cmbLunations");
  cmbLunations->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cmbLunations->setMinimumContentsLength(kComboContents);
  connect(cmbLunations, &QComboBox::activated, this, [this](int i) { LunationChosen(i); });

  pcNotes = Named(new QTabWidget(this), "pcNotes");
  dbmNotes = Named(new QPlainTextEdit(this), "dbmNotes");
  connect(dbmNotes, &QPlainTextEdit::textChanged, this, [this] {
    if (!updating_) notesDirty_ = true;
  });
  pcNotes->addTab(dbmNotes, tr("Notes"));
  auto* personal = new QWidget(this);
  auto* grid = new QGridLayout(personal);
  dbeEMail = Named(new QLineEdit(personal), "dbeEMail");
  dbeEMail->setMaxLength(static_cast<int>(kChartEMailWidth));
  dbeWWW = Named(new QLineEdit(personal), "dbeWWW");
  dbeWWW->setMaxLength(static_cast<int>(kChartWWWWidth));
  btSendMail = Named(new QPushButton(tr("Send E-mail"), personal), "btSendMail");
  btWWW = Named(new QPushButton(tr("Web"), personal), "btWWW");
  grid->addWidget(dbeEMail, 0, 0);
  grid->addWidget(btSendMail, 0, 1);
  grid->addWidget(dbeWWW, 1, 0);
  grid->addWidget(btWWW, 1, 1);
  pcNotes->addTab(personal, tr("Personal data"));
  connect(dbeEMail, &QLineEdit::editingFinished, this, [this] {
    if (!updating_ && HasRecord() && dbeEMail->text().toStdString() != record_.EMail) {
      Write({{rfEMail, dbeEMail->text().toStdString()}});
    }
  });
  connect(dbeWWW, &QLineEdit::editingFinished, this, [this] {
    if (!updating_ && HasRecord() && dbeWWW->text().toStdString() != record_.WWW) {
      Write({{rfWWW, dbeWWW->text().toStdString()}});
    }
  });
  connect(btSendMail, &QPushButton::clicked, this, [this] { SendMail(); });
  connect(btWWW, &QPushButton::clicked, this, [this] { OpenWeb(); });
  connect(pcNotes, &QTabWidget::currentChanged, this, [this](int i) {
    if (!updating_) Preferences.ChartManager.ActivePageIndex = static_cast<int16_t>(i);
  });
  // An edit holds no more than its field can: what goes beyond is said, never cut silently.
  for (QLineEdit* edit : {dbeName, dbeNatPlace, dbeTimeZone, dbeEMail, dbeWWW}) {
    connect(edit, &QLineEdit::inputRejected, this, [this, edit] {
      StBar->showMessage(tr("This field holds at most %1 characters: the rest was not taken")
                             .arg(edit->maxLength()),
                         kStatusHintMs);
    });
  }
}

void TDBForm::BuildPlaceControls() {
  gbCities = Named(new QGroupBox(tr("Cities"), this), "gbCities");
  auto* box = new QGridLayout(gbCities);
  SGP = Named(new QTableWidget(gbCities), "SGP");
  SGP->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGP->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGP->setSelectionMode(QAbstractItemView::SingleSelection);
  SGP->horizontalHeader()->setVisible(false);
  SGP->verticalHeader()->setVisible(false);
  connect(SGP, &QTableWidget::cellClicked, this,
          [this] { btGetCity->setEnabled(SGP->columnCount() == 6 && SGP->rowCount() > 0); });
  btGetCity = Named(new QPushButton(tr("Get"), gbCities), "btGetCity");
  btGetCity->setEnabled(false);
  connect(btGetCity, &QPushButton::clicked, this, [this] { GetCity(); });
  spiCityListLimit = Spin(gbCities, "spiCityListLimit", kCityListMax);
  spiCityListLimit->setMinimum(kCityListMin);
  spiCityListLimit->setValue(kCityListDefault);
  cbFreezeLocation = Named(new QCheckBox(tr("Freeze location"), gbCities), "cbFreezeLocation");
  connect(cbFreezeLocation, &QCheckBox::toggled, this, [this](bool on) { SGP->setEnabled(!on); });
  box->addWidget(SGP, 0, 0, 1, 4);
  box->addWidget(btGetCity, 1, 0);
  box->addWidget(new QLabel(tr("Cities list limit"), gbCities), 1, 1);
  box->addWidget(spiCityListLimit, 1, 2);
  box->addWidget(cbFreezeLocation, 1, 3);
}

void TDBForm::BuildMenuAndStatus() {
  auto* menu = Named(new QMenuBar(this), "mnuDBForm");
  QMenu* tools = menu->addMenu(tr("DB Tools"));
  QAction* zap = tools->addAction(tr("Zap"));
  zap->setObjectName(QStringLiteral("miZap"));
  connect(zap, &QAction::triggered, this, [this] { Zap(); });
  QAction* help = menu->addAction(tr("Help"));
  help->setObjectName(QStringLiteral("miHelp"));
  connect(help, &QAction::triggered, this, [] {
    // The help page of the base folder, opened by the program's help handler.
    const THelpHandler handler = SetHelpHandler({});
    SetHelpHandler(handler);
    if (handler) handler(QString::fromStdString(HelpFileName), 0);
  });
  QAction* exit = menu->addAction(tr("Exit"));
  exit->setObjectName(QStringLiteral("miExit"));
  exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
  addAction(exit);
  connect(exit, &QAction::triggered, this, [this] { TryClose(); });

  StBar = Named(new QStatusBar(this), "StBar");
  StBar->setSizeGripEnabled(false);
  for (int i = 0; i < kStatusPanels; ++i) {
    auto* panel = new QLabel(StBar);
    panel->setObjectName(QStringLiteral("StBarPanel%1").arg(i));
    StBar->addWidget(panel, i == 0 ? 1 : 0);
    panels_.push_back(panel);
  }
}

void TDBForm::ShowError(const std::string& text, int type) const {
  MessageDlg(QString::fromStdString(text), static_cast<TMsgDlgType>(type), {mbOK});
}

void TDBForm::Open() {
  DateEdit->SetMinValue(kProgramFirstJD);
  DateEdit->SetMaxValue(kProgramLastJD);
  for (TvoDateEdit* e : {deDefPgsDate, PDTP}) {
    e->SetMinValue(kTargetFirstJD);
    e->SetMaxValue(kTargetLastJD);
  }
  if (DefPgsDate >= kTargetFirstJD && DefPgsDate <= kTargetLastJD) {
    deDefPgsDate->SetValue(DefPgsDate);
    PDTP->SetValue(DefPgsDate);
  }

  placesFile_ = Preferences.ChartManager.PlacesFile;
  if (placesFile_.empty()) placesFile_ = std::string(SysDir).append(kPlacesDbName);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(placesFile_, ec)) {
    MessageDlg(
        (Lng == lngRussian ? QStringLiteral("Файл не найден") : QStringLiteral("File not found")) +
            QStringLiteral("\r\n«") + QString::fromStdString(placesFile_) + QStringLiteral("»"),
        mtInformation, {mbOK});
    gbCities->setTitle(QString::fromStdString(placesFile_) + tr(" not found"));
  } else if (const std::string err = places_.Open(placesFile_); !err.empty()) {
    ShowError(err, mtError);
    gbCities->setTitle(QString::fromStdString(placesFile_) + tr(" cannot be read"));
  }

  LoadLunations();
  FillChoices();
  pcNotes->setCurrentIndex(std::clamp<int>(Preferences.ChartManager.ActivePageIndex, 0, 1));
  edSearch->setText(QString::fromStdString(Preferences.ChartManager.NameSearch));
  FillWorkList();

  const std::string dbFile = ChartDbFile.empty() ? InBaseFolder(EventFileName) : ChartDbFile;
  if (const std::string err = table_.Open(dbFile); !err.empty()) {
    ShowError("Cannot connect to the Master Table\r\n" + err, mtError);
  } else {
    cmbEventDBFileName->setText(
        QString::fromStdString(std::filesystem::path(table_.File()).filename().string()));
    panels_[0]->setText(QString::fromStdString(table_.File()));
    if (table_.ReadOnly()) {
      ShowError("The chart database " + table_.File() +
                    " is write-protected: records can be viewed, not changed.",
                mtWarning);
    }
    cbSorted->setChecked(!Preferences.ChartManager.Sort.empty());
    ReloadList(std::nullopt);
    inserting_ = true;
    if (model_->rowCount() == 0 || opening_.Mode == moNewChart) {
      AppendNewChart();
      Preferences.ChartManager.RecNo = static_cast<int16_t>(SGM->currentIndex().row() + 1);
    } else if (const auto row = model_->RowOf(opening_.LocateMID)) {
      MoveToRow(*row);
    } else if (Preferences.ChartManager.RecNo >= 1 &&
               Preferences.ChartManager.RecNo <= model_->rowCount()) {
      MoveToRow(Preferences.ChartManager.RecNo - 1);
    } else {
      MoveToRow(0);
    }
    inserting_ = false;
    ShowRecord();
  }
  blinkCounter_ = kBlinkTicks;
  blink_.start();
  updating_ = inserting_ = false;
}

void TDBForm::LoadLunations() {
  QFont symbols = lbPreCalcPos->font();
  SetFontPreset(symbols, fpSymbol, 0, Preferences.Fonts);
  lbPreCalcPos->setFont(symbols);
  const bool wasUpdating = updating_;
  updating_ = true;
  cmbDST->clear();
  cmbDST->addItems(Names(DSTTypeNames, 0, kDSTTypeCount - 1, Lng));
  const TIntA& widths = Preferences.ChartManager.SGMColW;
  for (size_t c = 0; c < widths.size() && c < TChartListModel::kColumnCount; ++c) {
    if (widths[c] > 0) SGM->setColumnWidth(static_cast<int>(c), widths[c]);
  }
  cmbLunations->clear();
  const std::string file = std::string(SysDir).append(kLunationsFileName);
  const std::string err = ReadLunationsFile(file, lunations_);
  if (!err.empty()) {
    lunations_.clear();
    cmbLunations->setPlaceholderText(QString::fromStdString(err));
  } else {
    for (const TLunationItem& item : lunations_) {
      cmbLunations->addItem(QString::fromStdString(item.Label));
    }
    cmbLunations->setPlaceholderText(tr("Lunations list"));
  }
  cmbLunations->setCurrentIndex(-1);
  updating_ = wasUpdating;
}

void TDBForm::FillChoices() {
  const int lang = Lng;
  FillComboRange(*cmbHouseSys, Names(HouseSystemNames, 0, kHouseSystemCount - 1, lang), false, -1,
                 0, std::clamp<int>(Preferences.DefaultHouseSys, 0, kHouseSystemCount - 1));
  QStringList zones;
  for (int i = 0; i < kWindowsZoneCount; ++i) {
    zones << QString::fromUtf8(ZoneDisplayNames.Name(i, lang).data(),
                               static_cast<qsizetype>(ZoneDisplayNames.Name(i, lang).size()));
  }
  cmbTimeZoneList->clear();
  cmbTimeZoneList->addItems(zones);
  cmbTimeZoneList->setCurrentIndex(0);
  const QStringList kinds = Names(ChartKindShortNames, 0, kChartKindCount - 1, lang);
  cmbChartType->clear();
  cmbChartType->addItems(kinds);
  cmbChartType->setCurrentIndex(ckNatal);
  cmbPgsType->clear();
  cmbPgsType->addItems(kinds.mid(1));
  cmbPgsType->setCurrentIndex(0);
  cmbCusPgs->clear();
  cmbCusPgs->addItems(Names(MCMethodNames, 0, kMCMethodCount - 1, lang));
  cmbCusPgs->setCurrentIndex(mmTime);
  cmbReturnPlanet->clear();
  cmbReturnPlanet->addItems(Names(ObjectNames, obSun, obPluto, lang));
  cmbReturnPlanet->setCurrentIndex(0);
  ChartTypeChosen();
}

void TDBForm::BlinkTick() {
  if (opening_.Mode == moNewChart) {
    QPalette p = dbeName->palette();
    const bool white = p.color(QPalette::Base) == QColor(Qt::white);
    p.setColor(QPalette::Base, white ? QColor(Qt::yellow) : QColor(Qt::white));
    dbeName->setPalette(p);
  } else {
    QFont f = bbNewChart->font();
    f.setBold(blinkCounter_ % 2 == 0);
    bbNewChart->setFont(f);
  }
  if (--blinkCounter_ <= 0) blink_.stop();
}

void TDBForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred once when first shown, the whole form when the screen has room for it, else
  // the screen's available area with the controls scrolling; later moves are the user's.
  if (centred_) return;
  centred_ = true;
  const auto* scroll = findChild<QScrollArea*>(QStringLiteral("DBFormScroll"));
  const QWidget* content = scroll->widget();
  resize(size() + content->minimumSizeHint().expandedTo(content->sizeHint()) -
         scroll->viewport()->size());
  FitToAvailableArea(*this, true);
  ShowAddCaption();
}

void TDBForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  ShowAddCaption();
}

void TDBForm::closeEvent(QCloseEvent* e) {
  if (closing_) {
    QDialog::closeEvent(e);
    return;
  }
  e->ignore();
  TryClose();
}

void TDBForm::reject() {
  if (closing_) {
    QDialog::reject();
    return;
  }
  TryClose();
}

}  // namespace kes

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
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>

#include "app/charts_manager/chart_list_model.h"
#include "app/charts_manager/db_form_helpers.h"
#include "app/charts_manager/record_rules.h"
#include "core/astro/time/date_time.h"
#include "core/model/base/date_range.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/zone_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/text/language.h"
#include "core/store/folder_access.h"
#include "core/store/program_folders.h"
#include "core/store/unicode_text.h"
#include "core/ui/fill_combo.h"
#include "core/ui/message_dlg.h"
#include "core/ui/screen_fit.h"
#include "core/ui/spin_edit.h"
#include "present/controls/control_messages.h"
#include "present/controls/path_label.h"
#include "present/controls/vo_date_edit.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

constexpr char kHelpPage[] = "charts-manager.html";  // of the help folder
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

constexpr int kComboContents = 16;     // characters a choice of long texts shows at least
constexpr int kZoneListContents = 12;  // the zone list's ("(GMT+01:00) …"), a narrow screen's
constexpr int kPathHintChars = 40;     // characters the path's panel asks room for
constexpr int kEditTextMargin = 16;    // an edit's frame and padding beside its text, pixels
constexpr int kButtonTextMargin = 24;  // a button's frame and padding beside its caption
constexpr int kFocusMarkInset = 3;     // the focus frame inside a button's edge, pixels

// The form's buttons in the program's style, with a dotted frame inside the one that has the
// keyboard's focus, as desktop buttons mark it (the style's own mark, a faint tint of the
// border, is hard to see).
class TFocusMarkStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus) ||
        !(option->state & State_KeyboardFocusChange)) {
      return;
    }
    painter->save();
    QPen dots(option->palette.color(QPalette::ButtonText), 1);
    dots.setDashPattern({1, 1});
    painter->setPen(dots);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(option->rect.adjusted(kFocusMarkInset, kFocusMarkInset, -kFocusMarkInset - 1,
                                            -kFocusMarkInset - 1));
    painter->restore();
  }
};

TSpinEdit* Spin(QWidget* parent, const char* name, int max) {
  auto* s = new TSpinEdit(parent);
  s->setObjectName(QLatin1String(name));
  s->setRange(0, max);
  return s;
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

  // Left: the records; middle: the chart and the places; right: the work list.
  QVBoxLayout* left = BuildRecordList();
  columns_.Records = left;
  auto* middle = new QVBoxLayout;
  middle->addWidget(BuildChartBox());
  BuildPlaceControls();
  middle->addWidget(cities_.gbCities);
  BuildSourceControls();
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(sources_.cmbEventDBFileName, 1);
  fileRow->addWidget(sources_.btPickDatabase);
  middle->addLayout(fileRow);
  middle->addWidget(sources_.cmbLunations);
  middle->addWidget(BuildNotesTabs());
  BuildWorkListBox();
  auto* right = new QVBoxLayout;
  right->addWidget(findChild<QGroupBox*>(QStringLiteral("gbWorkList")), 1);
  right->addWidget(findChild<QGroupBox*>(QStringLiteral("gbTriWheel")));
  columns_.WorkList = right;
  BuildMenuAndStatus();
  WatchFieldLimits();
  ArrangeColumns(false);

  auto* top = new QHBoxLayout;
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
  outer->setContentsMargins(0, 0, 0, 0);  // the controls' own layout has its margins
  outer->setMenuBar(findChild<QMenuBar*>(QStringLiteral("mnuDBForm")));
  outer->addWidget(scroll, 1);
  outer->addWidget(StBar);

  // The date entries show their whole text: day, month, year, time and, where the locale
  // has one, its AM or PM, with room for the sign of a year before 1.
  for (TvoDateEdit* e : {chart_.DateEdit, workList_.deDefPgsDate, triWheel_.PDTP}) {
    QString widest = QStringLiteral("-") + e->displayText();
    for (QChar& c : widest) {
      if (c.isDigit()) c = QLatin1Char('0');
      if (c.isLetter()) c = QLatin1Char('M');
    }
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(widest) + kEditTextMargin);
  }

  // Enter confirms what was typed in an edit; it never presses a button of the form. Tab
  // shows which button it has reached.
  auto* buttonStyle = new TFocusMarkStyle;
  buttonStyle->setParent(this);
  for (QPushButton* b : findChildren<QPushButton*>()) {
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setStyle(buttonStyle);
  }
  blink_.setInterval(kBlinkMs);
  connect(&blink_, &QTimer::timeout, this, [this] { BlinkTick(); });
  Open();
}

TDBForm::~TDBForm() {
  // The controls are deleted after this object's own part: a focus that leaves an edit then
  // must not reach the form's handlers.
  blink_.stop();
  cities_.SGP->removeEventFilter(this);
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

QVBoxLayout* TDBForm::BuildRecordList() {
  model_ = new TChartListModel(this);
  records_.SGM = Named(new QTableView(this), "SGM");
  records_.SGM->setModel(model_);
  records_.SGM->setSelectionBehavior(QAbstractItemView::SelectRows);
  records_.SGM->setSelectionMode(QAbstractItemView::SingleSelection);
  records_.SGM->setEditTriggers(QAbstractItemView::NoEditTriggers);
  records_.SGM->horizontalHeader()->setSectionsClickable(true);
  connect(records_.SGM->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now) {
            if (!inserting_ && now.isValid()) {
              SavePendingEdits();
              ShowRecord();
            }
          });
  connect(records_.SGM->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { HeaderClicked(section); });
  connect(records_.SGM->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
    if (updating_) return;
    TIntA& widths = Preferences.ChartManager.SGMColW;
    widths.clear();
    for (int c = 0; c < TChartListModel::kColumnCount; ++c) {
      widths.push_back(records_.SGM->horizontalHeader()->sectionSize(c));
    }
  });
  connect(records_.SGM, &QTableView::doubleClicked, this, [this] {
    if (workList_.cmbChartType->currentIndex() == ckNatal) AddToWorkList();
  });

  records_.NavM = Named(new QToolBar(this), "NavM");
  const auto nav = [this](const char* name, const QString& text, auto handler) {
    QAction* a = records_.NavM->addAction(text);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [this, handler] {
      inserting_ = false;
      handler();
    });
  };
  nav("navFirst", tr("|<"), [this] { MoveToRow(0); });
  nav("navPrior", tr("<"), [this] { MoveToRow(records_.SGM->currentIndex().row() - 1); });
  nav("navNext", tr(">"), [this] { MoveToRow(records_.SGM->currentIndex().row() + 1); });
  nav("navLast", tr(">|"), [this] { MoveToRow(model_->rowCount() - 1); });
  nav("navInsert", tr("+"), [this] { AppendNewChart(); });
  nav("navDelete", tr("-"), [this] { DeleteRecord(); });
  nav("navPost", tr("Post"), [this] {
    SavePendingEdits();
    ShowRecord();
    if (HasRecord()) shown_ = record_;  // what a later Cancel puts back
  });
  nav("navCancel", tr("Cancel"), [this] { CancelEdits(); });
  // Every button of the navigator shows: none is left to the tool bar's extension menu.
  records_.NavM->setMinimumWidth(records_.NavM->sizeHint().width());
  columns_.NavSecondRow = Named(new QToolBar(this), "NavM2");
  columns_.NavSecondRow->setVisible(false);
  records_.sbCopyName = Named(new QPushButton(tr("Copy record"), this), "sbCopyName");
  connect(records_.sbCopyName, &QPushButton::clicked, this, [this] { CopyRecord(); });

  records_.edSearch = Named(new QLineEdit(this), "edSearch");
  connect(records_.edSearch, &QLineEdit::editingFinished, this, [this] { SearchName(); });
  records_.cbSorted = Named(new QCheckBox(tr("Sorted"), this), "cbSorted");
  connect(records_.cbSorted, &QCheckBox::toggled, this, [this](bool on) {
    if (!updating_) ApplySort(on ? "name" : "");
  });

  records_.Calendar = Named(new QCalendarWidget(this), "Calendar");
  records_.Calendar->setDateRange(QDate(1800, 1, 1), QDate(2100, 12, 31));
  // Month and weekday names of the interface language.
  if (Lng == lngRussian) records_.Calendar->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
  connect(records_.Calendar, &QCalendarWidget::clicked, this,
          [this](QDate d) { CalendarClicked(d); });

  auto* left = new QVBoxLayout;
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(records_.edSearch);
  searchRow->addWidget(records_.cbSorted);
  left->addLayout(searchRow);
  left->addWidget(records_.SGM, 1);
  left->addWidget(records_.NavM);
  left->addWidget(columns_.NavSecondRow);
  left->addWidget(records_.sbCopyName);
  left->addWidget(records_.Calendar);
  return left;
}

QGroupBox* TDBForm::BuildChartBox() {
  BuildMomentControls();
  BuildPlaceAndZoneControls();
  BuildCoordinateControls();
  auto* chartBox = new QGroupBox(tr("Chart"), this);
  auto* chart = new QGridLayout(chartBox);
  columns_.Chart = chart;
  // Four columns: the labels, the date, "Old style", and the buttons "Now" and "Add new data
  // entry" one above the other, so that the box is no wider than its date row (the name,
  // the date and the buttons are placed by ArrangeColumns).
  chart->addWidget(new QLabel(tr("Name"), chartBox), 0, 0);
  chart->addWidget(new QLabel(tr("Date and time"), chartBox), 1, 0);
  chart->addWidget(chart_.DateEdit, 1, 1);
  chart->addWidget(chart_.cbOldStyle, 1, 2);
  chart->addWidget(chart_.sbNow, 1, 3);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(chart_.lbDateTime);
  dateRow->addWidget(chart_.lbZoneSource, 1);
  chart->addLayout(dateRow, 2, 1, 1, 3);
  chart->addWidget(new QLabel(tr("Place"), chartBox), 3, 0);
  chart->addWidget(chart_.dbeNatPlace, 3, 1, 1, 3);
  chart->addWidget(chart_.lbPreCalcPos, 4, 1, 1, 3);
  chart->addWidget(new QLabel(tr("DST"), chartBox), 5, 0);
  chart->addWidget(chart_.cmbDST, 5, 1);
  chart->addWidget(chart_.cmbTimeZoneList, 5, 2, 1, 2);
  chart->addWidget(new QLabel(tr("Time zone"), chartBox), 6, 0);
  chart->addWidget(chart_.dbeTimeZone, 6, 1);
  chart->addWidget(chart_.sbLMT, 6, 2, 1, 2);
  auto* latRow = new QHBoxLayout;
  for (QWidget* w :
       {static_cast<QWidget*>(chart_.neLatDeg), static_cast<QWidget*>(chart_.neLatMin),
        static_cast<QWidget*>(chart_.neLatSec), static_cast<QWidget*>(chart_.cmbNorthSouth),
        static_cast<QWidget*>(chart_.edLatDecimal)}) {
    latRow->addWidget(w);
  }
  chart->addWidget(new QLabel(tr("Latitude"), chartBox), 7, 0);
  chart->addLayout(latRow, 7, 1, 1, 3);
  auto* lonRow = new QHBoxLayout;
  for (QWidget* w :
       {static_cast<QWidget*>(chart_.neLonDeg), static_cast<QWidget*>(chart_.neLonMin),
        static_cast<QWidget*>(chart_.neLonSec), static_cast<QWidget*>(chart_.cmbEastWest),
        static_cast<QWidget*>(chart_.edLonDecimal)}) {
    lonRow->addWidget(w);
  }
  chart->addWidget(new QLabel(tr("Longitude"), chartBox), 8, 0);
  chart->addLayout(lonRow, 8, 1, 1, 3);
  chart->addWidget(chart_.cbCityNotListed, 9, 1);
  return chartBox;
}

void TDBForm::BuildMomentControls() {
  chart_.dbeName = Named(new QLineEdit(this), "dbeName");
  chart_.dbeName->setMaxLength(static_cast<int>(kChartNameWidth));
  connect(chart_.dbeName, &QLineEdit::editingFinished, this, [this] { NameEdited(); });
  chart_.bbNewChart = Named(new QPushButton(tr("Add new data entry"), this), "bbNewChart");
  // The button blinks bold after the opening: it keeps the width of its bold caption, so
  // that nothing beside it moves.
  {
    QFont bold = chart_.bbNewChart->font();
    bold.setBold(true);
    const QFont plain = chart_.bbNewChart->font();
    chart_.bbNewChart->setFont(bold);
    const QSize boldSize = chart_.bbNewChart->sizeHint();
    chart_.bbNewChart->setFont(plain);
    chart_.bbNewChart->setMinimumSize(boldSize.expandedTo(chart_.bbNewChart->sizeHint()));
  }
  connect(chart_.bbNewChart, &QPushButton::clicked, this, [this] { AppendNewChart(); });

  chart_.DateEdit = Named(new TvoDateEdit(locale_, this), "DateEdit");
  chart_.DateEdit->SetMinValue(kProgramFirstJD);
  chart_.DateEdit->SetMaxValue(kProgramLastJD);
  // The edit refuses a date that does not exist itself; it reports only dates that exist.
  chart_.DateEdit->SetMessageSink(ProgramBoxSink());
  connect(chart_.DateEdit, &TvoDateEdit::OnExit, this, [this] {
    if (updating_) return;
    RecalcRecordJD();
    PreCalcPositions();
  });
  chart_.cbOldStyle = Named(new QCheckBox(tr("Old style"), this), "cbOldStyle");
  connect(chart_.cbOldStyle, &QCheckBox::toggled, this,
          [this](bool on) { chart_.DateEdit->SetCalendar(on ? caJulian : caGregorian); });
  chart_.sbNow = Named(new QPushButton(tr("Now"), this), "sbNow");
  connect(chart_.sbNow, &QPushButton::clicked, this, [this] { SetNow(); });
  chart_.lbDateTime = Named(new QLabel(this), "lbDateTime");
  // Whose zone and summer time the UT beside comes from; its text never widens the form.
  chart_.lbZoneSource = Named(new QLabel(this), "lbZoneSource");
  chart_.lbZoneSource->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TDBForm::BuildPlaceAndZoneControls() {
  chart_.dbeNatPlace = Named(new QLineEdit(this), "dbeNatPlace");
  chart_.dbeNatPlace->setMaxLength(static_cast<int>(kChartPlaceWidth));
  connect(chart_.dbeNatPlace, &QLineEdit::textEdited, this,
          [this](const QString& t) { PlaceEdited(t); });
  // A typed place is taken with a city of the list ("Get", Enter or a double click there);
  // Enter over the cities found goes on to them. A name that found none is settled when the
  // user confirms it with Enter or leaves the record (SavePendingEdits).
  connect(chart_.dbeNatPlace, &QLineEdit::returnPressed, this, [this] { PlaceConfirmed(); });
  chart_.lbPreCalcPos = Named(new QLabel(tr("Sun, Moon and Asc position"), this), "lbPreCalcPos");
  chart_.lbPreCalcPos->setTextFormat(Qt::RichText);

  chart_.cmbDST = Named(new QComboBox(this), "cmbDST");
  connect(chart_.cmbDST, &QComboBox::activated, this, [this](int i) { DSTChosen(i); });
  chart_.cmbTimeZoneList = Named(new QComboBox(this), "cmbTimeZoneList");
  // The zones' long names do not set the form's width.
  chart_.cmbTimeZoneList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  chart_.cmbTimeZoneList->setMinimumContentsLength(kZoneListContents);
  chart_.cmbTimeZoneList->setPlaceholderText(tr("Time zone"));
  // The list stands ready whatever it shows: its caption reads like the text of any choice,
  // not in the grey of a control that is off.
  QPalette zones = chart_.cmbTimeZoneList->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    zones.setColor(group, QPalette::PlaceholderText, zones.color(group, QPalette::Text));
  }
  chart_.cmbTimeZoneList->setPalette(zones);
  connect(chart_.cmbTimeZoneList, &QComboBox::activated, this, [this](int i) { ZoneChosen(i); });
  // The box is narrower than the longest zones: its hint names the chosen one whole.
  connect(chart_.cmbTimeZoneList, &QComboBox::currentTextChanged, chart_.cmbTimeZoneList,
          &QWidget::setToolTip);
  chart_.dbeTimeZone = Named(new QLineEdit(this), "dbeTimeZone");
  chart_.dbeTimeZone->setMaxLength(6);
  connect(chart_.dbeTimeZone, &QLineEdit::editingFinished, this, [this] { ZoneEdited(); });
  chart_.sbLMT = Named(new QPushButton(tr("Set time to LMT"), this), "sbLMT");
  connect(chart_.sbLMT, &QPushButton::clicked, this, [this] { SetLMT(); });
}

void TDBForm::BuildCoordinateControls() {
  chart_.neLatDeg = Spin(this, "neLatDeg", 90);
  chart_.neLatMin = Spin(this, "neLatMin", 59);
  chart_.neLatSec = Spin(this, "neLatSec", 59);
  chart_.cmbNorthSouth = Named(new QComboBox(this), "cmbNorthSouth");
  chart_.cmbNorthSouth->addItems({tr("North"), tr("South")});
  chart_.neLonDeg = Spin(this, "neLonDeg", 180);
  chart_.neLonMin = Spin(this, "neLonMin", 59);
  chart_.neLonSec = Spin(this, "neLonSec", 59);
  chart_.cmbEastWest = Named(new QComboBox(this), "cmbEastWest");
  chart_.cmbEastWest->addItems({tr("East"), tr("West")});
  // A coordinate is written when its entry is complete (Enter, leaving the field, a step of
  // the arrows), never a value part-way through typing.
  for (QSpinBox* s : {chart_.neLatDeg, chart_.neLatMin, chart_.neLatSec}) {
    s->setKeyboardTracking(false);
    connect(s, &QSpinBox::valueChanged, this, [this] { LatitudeChanged(); });
  }
  connect(chart_.cmbNorthSouth, &QComboBox::currentIndexChanged, this,
          [this] { LatitudeChanged(); });
  for (QSpinBox* s : {chart_.neLonDeg, chart_.neLonMin, chart_.neLonSec}) {
    s->setKeyboardTracking(false);
    connect(s, &QSpinBox::valueChanged, this, [this] { LongitudeChanged(); });
  }
  connect(chart_.cmbEastWest, &QComboBox::currentIndexChanged, this,
          [this] { LongitudeChanged(); });
  chart_.edLatDecimal = Named(new QLineEdit(this), "edLatDecimal");
  chart_.edLonDecimal = Named(new QLineEdit(this), "edLonDecimal");
  connect(chart_.edLatDecimal, &QLineEdit::editingFinished, this, [this] { DecimalEdited(true); });
  connect(chart_.edLonDecimal, &QLineEdit::editingFinished, this, [this] { DecimalEdited(false); });
  chart_.cbCityNotListed = Named(new QCheckBox(tr("City not listed"), this), "cbCityNotListed");
  chart_.cbCityNotListed->setChecked(true);
  chart_.cbCityNotListed->setVisible(false);
}

void TDBForm::BuildSourceControls() {
  sources_.cmbEventDBFileName = Named(new QLineEdit(this), "cmbEventDBFileName");
  sources_.cmbEventDBFileName->setReadOnly(true);
  sources_.btPickDatabase =
      Named(new QPushButton(tr("Another chart database..."), this), "btPickDatabase");
  connect(sources_.btPickDatabase, &QPushButton::clicked, this, [this] { PickDatabase(); });
  sources_.cmbLunations = Named(new QComboBox(this), "cmbLunations");
  sources_.cmbLunations->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  sources_.cmbLunations->setMinimumContentsLength(kComboContents);
  connect(sources_.cmbLunations, &QComboBox::activated, this, [this](int i) { LunationChosen(i); });
}

QTabWidget* TDBForm::BuildNotesTabs() {
  notes_.pcNotes = Named(new QTabWidget(this), "pcNotes");
  notes_.dbmNotes = Named(new QPlainTextEdit(this), "dbmNotes");
  connect(notes_.dbmNotes, &QPlainTextEdit::textChanged, this, [this] {
    if (!updating_) notesDirty_ = true;
  });
  notes_.pcNotes->addTab(notes_.dbmNotes, tr("Notes"));
  auto* personal = new QWidget(this);
  auto* grid = new QGridLayout(personal);
  notes_.dbeEMail = Named(new QLineEdit(personal), "dbeEMail");
  notes_.dbeEMail->setMaxLength(static_cast<int>(kChartEMailWidth));
  notes_.dbeWWW = Named(new QLineEdit(personal), "dbeWWW");
  notes_.dbeWWW->setMaxLength(static_cast<int>(kChartWWWWidth));
  notes_.btSendMail = Named(new QPushButton(tr("Send E-mail"), personal), "btSendMail");
  notes_.btWWW = Named(new QPushButton(tr("Web"), personal), "btWWW");
  grid->addWidget(notes_.dbeEMail, 0, 0);
  grid->addWidget(notes_.btSendMail, 0, 1);
  grid->addWidget(notes_.dbeWWW, 1, 0);
  grid->addWidget(notes_.btWWW, 1, 1);
  notes_.pcNotes->addTab(personal, tr("Personal data"));
  connect(notes_.dbeEMail, &QLineEdit::editingFinished, this, [this] {
    if (!updating_ && HasRecord() && notes_.dbeEMail->text().toStdString() != record_.EMail) {
      Write({{rfEMail, notes_.dbeEMail->text().toStdString()}});
    }
  });
  connect(notes_.dbeWWW, &QLineEdit::editingFinished, this, [this] {
    if (!updating_ && HasRecord() && notes_.dbeWWW->text().toStdString() != record_.WWW) {
      Write({{rfWWW, notes_.dbeWWW->text().toStdString()}});
    }
  });
  connect(notes_.btSendMail, &QPushButton::clicked, this, [this] { SendMail(); });
  connect(notes_.btWWW, &QPushButton::clicked, this, [this] { OpenWeb(); });
  connect(notes_.pcNotes, &QTabWidget::currentChanged, this, [this](int i) {
    if (!updating_) Preferences.ChartManager.ActivePageIndex = static_cast<int16_t>(i);
  });
  return notes_.pcNotes;
}

void TDBForm::WatchFieldLimits() {
  // An edit holds no more than its field can: what goes beyond is said, never cut silently.
  for (QLineEdit* edit :
       {chart_.dbeName, chart_.dbeNatPlace, chart_.dbeTimeZone, notes_.dbeEMail, notes_.dbeWWW}) {
    connect(edit, &QLineEdit::inputRejected, this, [this, edit] {
      StBar->showMessage(tr("This field holds at most %1 characters: the rest was not taken")
                             .arg(edit->maxLength()),
                         kStatusHintMs);
    });
  }
  // A number typed out of range is refused by its field with a message that names it; the
  // record keeps what it holds.
  const struct {
    TSpinEdit* spin;
    const char* caption;
  } numbers[] = {
      {chart_.neLatDeg, QT_TRANSLATE_NOOP("kes::TDBForm", "Latitude: degrees")},
      {chart_.neLatMin, QT_TRANSLATE_NOOP("kes::TDBForm", "Latitude: minutes")},
      {chart_.neLatSec, QT_TRANSLATE_NOOP("kes::TDBForm", "Latitude: seconds")},
      {chart_.neLonDeg, QT_TRANSLATE_NOOP("kes::TDBForm", "Longitude: degrees")},
      {chart_.neLonMin, QT_TRANSLATE_NOOP("kes::TDBForm", "Longitude: minutes")},
      {chart_.neLonSec, QT_TRANSLATE_NOOP("kes::TDBForm", "Longitude: seconds")},
      {cities_.spiCityListLimit, QT_TRANSLATE_NOOP("kes::TDBForm", "Cities list limit")},
      {workList_.spiReturnPeriods, QT_TRANSLATE_NOOP("kes::TDBForm", "Number of return periods")},
  };
  for (const auto& n : numbers) SetFieldCaption(*n.spin, tr(n.caption));
}

void TDBForm::BuildPlaceControls() {
  cities_.gbCities = Named(new QGroupBox(tr("Cities"), this), "gbCities");
  auto* box = new QGridLayout(cities_.gbCities);
  cities_.SGP = Named(new QTableWidget(cities_.gbCities), "SGP");
  cities_.SGP->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cities_.SGP->setSelectionBehavior(QAbstractItemView::SelectRows);
  cities_.SGP->setSelectionMode(QAbstractItemView::SingleSelection);
  cities_.SGP->horizontalHeader()->setVisible(false);
  cities_.SGP->verticalHeader()->setVisible(false);
  connect(cities_.SGP, &QTableWidget::cellClicked, this, [this] {
    cities_.btGetCity->setEnabled(!readOnly_ && cities_.SGP->columnCount() == 6 &&
                                  cities_.SGP->rowCount() > 0);
  });
  // Enter or a double click on a city found takes it, as "Get" does.
  connect(cities_.SGP, &QTableWidget::cellDoubleClicked, this, [this] { GetCity(); });
  cities_.SGP->installEventFilter(this);
  cities_.btGetCity = Named(new QPushButton(tr("Get"), cities_.gbCities), "btGetCity");
  cities_.btGetCity->setEnabled(false);
  connect(cities_.btGetCity, &QPushButton::clicked, this, [this] { GetCity(); });
  cities_.spiCityListLimit = Spin(cities_.gbCities, "spiCityListLimit", kCityListMax);
  cities_.spiCityListLimit->setMinimum(kCityListMin);
  cities_.spiCityListLimit->setValue(kCityListDefault);
  cities_.cbFreezeLocation =
      Named(new QCheckBox(tr("Freeze location"), cities_.gbCities), "cbFreezeLocation");
  connect(cities_.cbFreezeLocation, &QCheckBox::toggled, this,
          [this](bool on) { cities_.SGP->setEnabled(!on); });
  box->addWidget(cities_.SGP, 0, 0, 1, 4);
  box->addWidget(cities_.btGetCity, 1, 0);
  box->addWidget(new QLabel(tr("Cities list limit"), cities_.gbCities), 1, 1);
  box->addWidget(cities_.spiCityListLimit, 1, 2);
  box->addWidget(cities_.cbFreezeLocation, 1, 3);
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
    // The Charts Manager's page of the help folder, opened by the program's help handler.
    const THelpHandler handler = SetHelpHandler({});
    SetHelpHandler(handler);
    if (handler) handler(QString::fromLatin1(kHelpPage), 0);
  });
  QAction* exit = menu->addAction(tr("Exit"));
  exit->setObjectName(QStringLiteral("miExit"));
  exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
  addAction(exit);
  connect(exit, &QAction::triggered, this, [this] { TryClose(); });

  StBar = Named(new QStatusBar(this), "StBar");
  StBar->setSizeGripEnabled(false);
  for (int i = 0; i < kStatusPanels; ++i) {
    const QString name = QStringLiteral("StBarPanel%1").arg(i);
    auto* panel = i == 0 ? new TPathLabel(name, StBar, kPathHintChars) : new QLabel(StBar);
    panel->setObjectName(name);
    StBar->addWidget(panel, i == 0 ? 1 : 0);
    panels_.push_back(panel);
  }
}

namespace {

// The list's order of a sort setting.
TChartListModel::TOrder OrderOf(const std::string& sort) {
  const std::string key = UpperKey(sort);
  return key.empty()     ? TChartListModel::orRecord
         : key == "NAME" ? TChartListModel::orName
                         : TChartListModel::orListing;
}

}  // namespace

void TDBForm::LoadRecordList() {
  ++listingGeneration_;  // a listing on its way is for a list no longer shown
  placing_ = false;      // nor is the opening's record to be placed then
  if (!sort_.empty()) {
    // The order of the setting, listed at once.
    std::vector<TChartListRow> rows;
    if (const std::string err = table_.List(sort_, rows); !err.empty()) ShowError(err, mtError);
    model_->SetRows(std::move(rows), OrderOf(sort_));
    return;
  }
  std::vector<int64_t> mids;
  if (const std::string err = table_.Keys(mids); !err.empty()) ShowError(err, mtError);
  // A page that cannot be read shows no texts, as rows of records gone meanwhile do.
  model_->SetKeys(std::move(mids), [this](int64_t first, int64_t last) {
    std::vector<TChartListRow> rows;
    table_.ListKeys(first, last, rows);
    return rows;
  });
  StartListing();
}

void TDBForm::StartListing() {
  const int generation = listingGeneration_;
  // Its own connection to the file: the form's stays free for the user's edits meanwhile.
  listing_ = std::async(std::launch::async, [this, generation, file = table_.File()] {
    TListing listing;
    TChartTable table;
    std::vector<TChartListRow> byName;
    listing.Error = table.Open(file);
    if (listing.Error.empty()) listing.Error = table.List("name", byName);
    // Record order, and the place there of each row by name: all made here, so that the GUI
    // thread only takes them.
    std::vector<uint32_t> byKey(byName.size());
    std::iota(byKey.begin(), byKey.end(), 0u);
    std::sort(byKey.begin(), byKey.end(),
              [&byName](uint32_t a, uint32_t b) { return byName[a].MID < byName[b].MID; });
    listing.Records.reserve(byName.size());
    listing.ByName.resize(byName.size());
    for (size_t at = 0; at < byKey.size(); ++at) {
      listing.Records.push_back(std::move(byName[byKey[at]]));
      listing.ByName[byKey[at]] = static_cast<uint32_t>(at);
    }
    // Taken on the GUI thread when its loop comes to it (dropped with the form); by then at
    // most this return is left to wait for.
    QMetaObject::invokeMethod(
        this, [this, generation] { TakeListing(generation); }, Qt::QueuedConnection);
    return listing;
  });
}

void TDBForm::TakeListing(int generation) {
  if (generation != listingGeneration_ || !listing_.valid()) return;
  TListing listing = listing_.get();
  if (placing_) {
    PlaceOpening(std::move(listing));
  } else if (listing.Error.empty()) {
    model_->CompleteRows(std::move(listing.Records), std::move(listing.ByName));
  }
}

bool TDBForm::OpenInListingOrder() {
  // A short table is put in order at once; a long one would keep the form from coming up
  // for as long as its sort takes (a third of a second at 100,000 records).
  if (OrderOf(sort_) != TChartListModel::orName || opening_.Mode == moNewChart ||
      table_.Count() <= TChartListModel::kPageRows) {
    return false;
  }
  ++listingGeneration_;
  model_->SetRows({}, TChartListModel::orName);
  placing_ = true;
  hasRecord_ = false;
  ClearRecordControls();
  StartListing();
  return true;
}

void TDBForm::PlaceOpening(TListing listing) {
  placing_ = false;
  const bool wasInserting = inserting_;
  inserting_ = true;
  if (!listing.Error.empty() ||
      !model_->SetListing(std::move(listing.Records), std::move(listing.ByName))) {
    // The listing failed: listed here, as a table is listed again.
    std::vector<TChartListRow> rows;
    if (const std::string err = table_.List(sort_, rows); !err.empty()) ShowError(err, mtError);
    model_->SetRows(std::move(rows), OrderOf(sort_));
  }
  if (const auto row = model_->RowOf(opening_.LocateMID)) {
    MoveToRow(*row);
  } else if (Preferences.ChartManager.RecNo >= 1 &&
             Preferences.ChartManager.RecNo <= model_->rowCount()) {
    MoveToRow(Preferences.ChartManager.RecNo - 1);
  } else {
    MoveToRow(0);
  }
  inserting_ = wasInserting;
  ShowRecord();
}

void TDBForm::SettleOpening() {
  if (placing_) TakeListing(listingGeneration_);
}

void TDBForm::EnsureWholeList() {
  TakeListing(listingGeneration_);  // the opening's record placed too
  if (model_->Complete()) return;
  // The listing failed or found another table (changed meanwhile): listed again at once.
  const std::optional<int64_t> mid = CurrentMID();
  ++listingGeneration_;
  std::vector<TChartListRow> rows;
  if (const std::string err = table_.List(sort_, rows); !err.empty()) ShowError(err, mtError);
  const bool wasInserting = inserting_;
  inserting_ = true;
  model_->SetRows(std::move(rows), OrderOf(sort_));
  if (const std::optional<int> row = mid ? model_->RowOf(*mid) : std::nullopt) {
    records_.SGM->setCurrentIndex(model_->index(*row, 0));
  }
  inserting_ = wasInserting;
}

bool TDBForm::SwitchListOrder(bool byName) {
  if (!table_.IsOpen()) return false;
  if (byName) TakeListing(listingGeneration_);
  if (byName && !model_->HasNameOrder()) return false;
  if (model_->ShownOrder() == OrderOf(byName ? "name" : "")) return true;
  const std::optional<int64_t> mid = CurrentMID();
  const bool wasInserting = inserting_;
  inserting_ = true;  // the record shown stays: only its row moves
  model_->ShowByName(byName);
  if (const std::optional<int> row = mid ? model_->RowOf(*mid) : std::nullopt) {
    records_.SGM->setCurrentIndex(model_->index(*row, 0));
    records_.SGM->scrollTo(model_->index(*row, 0));
  }
  inserting_ = wasInserting;
  ShowStatus();
  return true;
}

void TDBForm::ShowDatabasePath(const QString& path) {
  static_cast<TPathLabel*>(panels_[0])->SetPath(path);
}

void TDBForm::ArrangeColumns(bool compact) {
  compact_ = compact;
  TColumnLayouts& c = columns_;
  // Taken out of wherever they stand, then placed for the width.
  QWidget* const moved[] = {records_.Calendar,        chart_.bbNewChart,
                            chart_.dbeName,           triWheel_.cmbPgsType,
                            triWheel_.lbCurrentEntry, triWheel_.btTriWheelTPN};
  for (QWidget* w : moved) {
    for (QLayout* l :
         std::initializer_list<QLayout*>{c.Records, c.WorkList, c.Chart, c.TriWheelBox})
      l->removeWidget(w);
  }
  for (QLayoutItem* row :
       {static_cast<QLayoutItem*>(c.TargetDate), static_cast<QLayoutItem*>(c.TriWheelDate)}) {
    c.WorkListBox->removeItem(row);
    c.TriWheelBox->removeItem(row);
  }

  // The records' column: the calendar goes under the work list, "Add new data entry" under
  // "Copy record", and the navigator's Post and Cancel into a second row.
  for (const char* name : {"navPost", "navCancel"}) {
    QAction* a = records_.NavM->findChild<QAction*>(QLatin1String(name));
    records_.NavM->removeAction(a);
    c.NavSecondRow->removeAction(a);
    (compact ? c.NavSecondRow : records_.NavM)->addAction(a);
  }
  c.NavSecondRow->setVisible(compact);
  for (QToolBar* bar : {records_.NavM, c.NavSecondRow}) {
    bar->setMinimumWidth(0);
    bar->setMinimumWidth(bar->sizeHint().width());
  }
  if (compact) {
    c.Records->insertWidget(c.Records->indexOf(records_.sbCopyName) + 1, chart_.bbNewChart);
    c.WorkList->addWidget(records_.Calendar);
  } else {
    c.Records->addWidget(records_.Calendar);
  }

  // The chart box: narrow, its last column no wider than "Now" with its caption's room (not
  // the style's least width of a button), the name over all three.
  if (compact) {
    c.Chart->addWidget(chart_.dbeName, 0, 1, 1, 3);
    chart_.sbNow->setMinimumWidth(
        chart_.sbNow->fontMetrics().horizontalAdvance(chart_.sbNow->text()) + kButtonTextMargin);
  } else {
    c.Chart->addWidget(chart_.dbeName, 0, 1, 1, 2);
    c.Chart->addWidget(chart_.bbNewChart, 0, 3);
    chart_.sbNow->setMinimumWidth(0);
  }

  // The work list's and the tri-wheel's dates over both columns, the progression type below.
  c.WorkListBox->addLayout(c.TargetDate, 2, 0, 1, compact ? 2 : 1);
  if (compact) {
    c.TriWheelBox->addLayout(c.TriWheelDate, 0, 0, 1, 2);
    c.TriWheelBox->addWidget(triWheel_.cmbPgsType, 1, 0, 1, 2);
    c.TriWheelBox->addWidget(triWheel_.lbCurrentEntry, 2, 0, 1, 2);
    c.TriWheelBox->addWidget(triWheel_.btTriWheelTPN, 3, 0, 1, 2);
  } else {
    c.TriWheelBox->addLayout(c.TriWheelDate, 0, 0);
    c.TriWheelBox->addWidget(triWheel_.cmbPgsType, 0, 1);
    c.TriWheelBox->addWidget(triWheel_.lbCurrentEntry, 1, 0, 1, 2);
    c.TriWheelBox->addWidget(triWheel_.btTriWheelTPN, 2, 0, 1, 2);
  }
}

void TDBForm::ShowError(const std::string& text, int type) const {
  MessageDlg(QString::fromStdString(text), static_cast<TMsgDlgType>(type), {mbOK});
}

void TDBForm::Open() {
  chart_.DateEdit->SetMinValue(kProgramFirstJD);
  chart_.DateEdit->SetMaxValue(kProgramLastJD);
  for (TvoDateEdit* e : {workList_.deDefPgsDate, triWheel_.PDTP}) {
    e->SetMinValue(kTargetFirstJD);
    e->SetMaxValue(kTargetLastJD);
  }
  if (DefPgsDate >= kTargetFirstJD && DefPgsDate <= kTargetLastJD) {
    workList_.deDefPgsDate->SetValue(DefPgsDate);
    triWheel_.PDTP->SetValue(DefPgsDate);
  }

  placesFile_ = Preferences.ChartManager.PlacesFile;
  if (placesFile_.empty()) placesFile_ = std::string(SysDir).append(kPlacesDbName);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(placesFile_, ec)) {
    MessageDlg(
        (Lng == lngRussian ? QStringLiteral("Файл не найден") : QStringLiteral("File not found")) +
            QStringLiteral("\r\n«") + QString::fromStdString(placesFile_) + QStringLiteral("»"),
        mtInformation, {mbOK});
    cities_.gbCities->setTitle(QString::fromStdString(placesFile_) + tr(" not found"));
  } else if (const std::string err = places_.Open(placesFile_); !err.empty()) {
    ShowError(err, mtError);
    cities_.gbCities->setTitle(QString::fromStdString(placesFile_) + tr(" cannot be read"));
  }

  LoadLunations();
  FillChoices();
  notes_.pcNotes->setCurrentIndex(std::clamp<int>(Preferences.ChartManager.ActivePageIndex, 0, 1));
  records_.edSearch->setText(QString::fromStdString(Preferences.ChartManager.NameSearch));
  FillWorkList();

  const std::string dbFile = ChartDbFile.empty() ? InBaseFolder(EventFileName) : ChartDbFile;
  if (const std::string err = table_.Open(dbFile); !err.empty()) {
    ShowError(tr("Cannot connect to the Master Table").toStdString() + "\r\n" + err, mtError);
    ClearRecordControls();
  } else {
    sources_.cmbEventDBFileName->setText(
        QString::fromStdString(std::filesystem::path(table_.File()).filename().string()));
    ShowDatabasePath(QString::fromStdString(table_.File()));
    UpgradeTableLayout();
    TakeWriteProtection();
    // The saved order is the table's from the start, as ticking "Sorted" makes it.
    sort_ = Preferences.ChartManager.Sort;
    records_.cbSorted->setChecked(!sort_.empty());
    if (OpenInListingOrder()) {
      // The record is placed when the listing comes.
    } else {
      ReloadList(std::nullopt);
      inserting_ = true;
      // A database that cannot be changed gets no new record: it shows what it holds.
      if ((model_->rowCount() == 0 || opening_.Mode == moNewChart) && !readOnly_) {
        AppendNewChart();
        Preferences.ChartManager.RecNo =
            static_cast<int16_t>(records_.SGM->currentIndex().row() + 1);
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
  }
  blinkCounter_ = kBlinkTicks;
  blink_.start();
  updating_ = inserting_ = false;
}

void TDBForm::TakeWriteProtection() {
  // A database in a folder that takes no files cannot be written either (its journal goes
  // beside it): nothing is offered that would fail when saved.
  readOnly_ = table_.IsOpen() &&
              (table_.ReadOnly() ||
               !FolderTakesFiles(std::filesystem::path(table_.File()).parent_path().string()));
  if (readOnly_) {
    ShowError(tr("The chart database %1 is write-protected: records can be viewed, not changed.")
                  .arg(QString::fromStdString(table_.File()))
                  .toStdString(),
              mtWarning);
  }
  sources_.cmbLunations->setEnabled(!readOnly_);  // a lunation chosen becomes a record
  if (QAction* zap = findChild<QAction*>(QStringLiteral("miZap"))) zap->setEnabled(!readOnly_);
  ShowCommandStates();
}

void TDBForm::LoadLunations() {
  QFont symbols = chart_.lbPreCalcPos->font();
  SetFontPreset(symbols, fpSymbol, 0, Preferences.Fonts);
  // Room for the two lines of positions from the start: the controls below stay where they
  // are when the positions come.
  chart_.lbPreCalcPos->setMinimumHeight(
      2 * std::max(QFontMetrics(symbols).lineSpacing(),
                   QFontMetrics(chart_.lbPreCalcPos->font()).lineSpacing()));
  const bool wasUpdating = updating_;
  updating_ = true;
  chart_.cmbDST->clear();
  chart_.cmbDST->addItems(Names(DSTTypeNames, 0, kDSTTypeCount - 1, Lng));
  const TIntA& widths = Preferences.ChartManager.SGMColW;
  for (size_t c = 0; c < widths.size() && c < TChartListModel::kColumnCount; ++c) {
    if (widths[c] > 0) records_.SGM->setColumnWidth(static_cast<int>(c), widths[c]);
  }
  sources_.cmbLunations->clear();
  const std::string file = std::string(SysDir).append(kLunationsFileName);
  const std::string err = ReadLunationsFile(file, lunations_);
  if (!err.empty()) {
    lunations_.clear();
    sources_.cmbLunations->setPlaceholderText(QString::fromStdString(err));
  } else {
    for (const TLunationItem& item : lunations_) {
      sources_.cmbLunations->addItem(QString::fromStdString(LunationLabel(item.Label, Lng)));
    }
    sources_.cmbLunations->setPlaceholderText(tr("Lunations list"));
  }
  sources_.cmbLunations->setCurrentIndex(-1);
  updating_ = wasUpdating;
}

void TDBForm::FillChoices() {
  const int lang = Lng;
  FillComboRange(*workList_.cmbHouseSys, Names(HouseSystemNames, 0, kHouseSystemCount - 1, lang),
                 false, -1, 0,
                 std::clamp<int>(Preferences.DefaultHouseSys, 0, kHouseSystemCount - 1));
  QStringList zones;
  for (int i = 0; i < kWindowsZoneCount; ++i) {
    zones << QString::fromUtf8(ZoneDisplayNames.Name(i, lang).data(),
                               static_cast<qsizetype>(ZoneDisplayNames.Name(i, lang).size()));
  }
  chart_.cmbTimeZoneList->clear();
  chart_.cmbTimeZoneList->addItems(zones);
  chart_.cmbTimeZoneList->setCurrentIndex(0);
  const QStringList kinds = Names(ChartKindShortNames, 0, kChartKindCount - 1, lang);
  workList_.cmbChartType->clear();
  workList_.cmbChartType->addItems(kinds);
  workList_.cmbChartType->setCurrentIndex(ckNatal);
  triWheel_.cmbPgsType->clear();
  triWheel_.cmbPgsType->addItems(kinds.mid(1));
  triWheel_.cmbPgsType->setCurrentIndex(0);
  workList_.cmbCusPgs->clear();
  workList_.cmbCusPgs->addItems(Names(MCMethodNames, 0, kMCMethodCount - 1, lang));
  workList_.cmbCusPgs->setCurrentIndex(mmTime);
  workList_.cmbReturnPlanet->clear();
  workList_.cmbReturnPlanet->addItems(Names(ObjectNames, obSun, obPluto, lang));
  workList_.cmbReturnPlanet->setCurrentIndex(0);
  // The choices show their longest names of the language whole, however narrow the form.
  for (QComboBox* c : {workList_.cmbHouseSys, workList_.cmbChartType, triWheel_.cmbPgsType,
                       workList_.cmbCusPgs, workList_.cmbReturnPlanet}) {
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->setMinimumWidth(c->sizeHint().width());
  }
  ChartTypeChosen();
}

void TDBForm::BlinkTick() {
  if (opening_.Mode == moNewChart) {
    QPalette p = chart_.dbeName->palette();
    const bool white = p.color(QPalette::Base) == QColor(Qt::white);
    p.setColor(QPalette::Base, white ? QColor(Qt::yellow) : QColor(Qt::white));
    chart_.dbeName->setPalette(p);
  } else {
    QFont f = chart_.bbNewChart->font();
    f.setBold(blinkCounter_ % 2 == 0);
    chart_.bbNewChart->setFont(f);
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
  QWidget* content = scroll->widget();
  // The controls are measured as the style draws them: polished, the layouts brought up to
  // date (before, a box can measure a good deal narrower than it shows).
  content->ensurePolished();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  normalWidth_ = content->minimumSizeHint().width();
  resize(size() + content->minimumSizeHint().expandedTo(content->sizeHint()) -
         scroll->viewport()->size());
  FitToAvailableArea(*this, true);
  ShowAddCaption();
}

void TDBForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // Narrower than the controls laid out for a wide screen need: the columns close up (and
  // open again when there is room), so that nothing scrolls sideways on a small screen.
  if (const auto* scroll = findChild<QScrollArea*>(QStringLiteral("DBFormScroll"));
      scroll && normalWidth_ > 0) {
    const bool compact = scroll->width() < normalWidth_;
    if (compact != compact_) ArrangeColumns(compact);
  }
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

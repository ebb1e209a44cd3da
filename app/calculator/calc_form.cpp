#include "app/calculator/calc_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <optional>

#include "app/calculator/calculator.h"
#include "app/calculator/start_dates.h"
#include "core/astro/math/dms.h"
#include "core/astro/math/zodiac.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/astro/time/date_time.h"
#include "core/formula/reckoner.h"
#include "core/model/names/astro_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/text/language.h"
#include "core/ui/check_lists.h"
#include "core/ui/fill_combo.h"
#include "core/ui/message_dlg.h"
#include "core/ui/spin_edit.h"
#include "present/controls/control_messages.h"
#include "present/controls/vo_edit.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

constexpr int kSetUpDelayMs = 100;
constexpr QSize kClientSize{608, 413};
// Bounds of every number and date box of the form.
constexpr double kBound = 99999999;
// Decimal hours split into bytes: 255 hours at most.
constexpr double kHoursLimit = 256;
// 255:59:59 to the second, as the Dec.hours box takes it.
constexpr double kMaxDecimalHours = 255.9997;
// The years whose moments the UNIX box shows and takes.
constexpr int kFirstUnixYear = 1900;
constexpr int kLastUnixYear = 2100;
constexpr double kUnixEpochJD = 2440587.5;  // 1 January 1970 00:00 UT
constexpr double kSecondsPerDay = 86400;
// The UNIX times of 1 January 1900 00:00:00 and of 31 December 2100 23:59:59.
constexpr int64_t kFirstUnixTime = -2208988800;
constexpr int64_t kLastUnixTime = 4133980799;

QString Tr(const char* text) {
  return QCoreApplication::translate("TCalcForm", text);
}

QString Text(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Marks a change handler as running for its lifetime.
class TExchange {
 public:
  explicit TExchange(bool& flag) : flag_(flag) { flag_ = true; }
  ~TExchange() { flag_ = false; }
  TExchange(const TExchange&) = delete;
  TExchange& operator=(const TExchange&) = delete;

 private:
  bool& flag_;
};

// Whether the keyboard focus is on w or inside it (a spin box's own line edit).
bool HasFocusIn(const QWidget* w) {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == w || w->isAncestorOf(focus));
}

double UnixToJD(int64_t seconds) {
  return kUnixEpochJD + static_cast<double>(seconds) / kSecondsPerDay;
}

// The UNIX time a text typed in the box stands for: a whole number of seconds within the
// years the box shows; nothing for any other text.
std::optional<int64_t> UnixTimeOfText(const QString& text) {
  static const QRegularExpression kWhole(QStringLiteral("^[+-]?[0-9]{1,12}$"));
  const QString t = text.trimmed();
  if (!kWhole.match(t).hasMatch()) return std::nullopt;
  const int64_t seconds = t.toLongLong();
  if (seconds < kFirstUnixTime || seconds > kLastUnixTime) return std::nullopt;
  return seconds;
}

QString UnixTimeProblem(const QString& text) {
  if (UnixTimeOfText(text)) return {};
  return Tr("The value must be a whole number of seconds in %1..%2 (the years %3 to %4).")
      .arg(kFirstUnixTime)
      .arg(kLastUnixTime)
      .arg(kFirstUnixYear)
      .arg(kLastUnixYear);
}

QStringList StartDateNames() {
  QStringList names;
  for (size_t i = 0; i < StartJDNames.Count(); ++i) {
    names << Text(std::string(StartJDNames.Name(static_cast<long long>(i), Lng)));
  }
  return names;
}

}  // namespace

void RunCalculator(QWidget* parent) {
  TDateLocale locale = SystemDateLocale();
  locale.DecimalSeparator = u'.';
  TCalcForm form(locale, parent);
  // Centred on the screen the program is on.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    form.move(screen->availableGeometry().center() - form.rect().center());
  }
  form.exec();
}

TCalcForm::TCalcForm(const TDateLocale& locale, QWidget* parent)
    : QDialog(parent), locale_(locale), reckoner_(std::make_unique<TReckoner>()) {
  setObjectName(QStringLiteral("CalcForm"));
  setWindowTitle(Tr("Astrological Calculator"));
  setModal(true);
  Build();
  setFixedSize(kClientSize);

  // FormCreate: the symbol font for the zodiac position; the set-up once the form exists.
  SetCalcLanguage();
  timer_ = Named(new QTimer(this), "Timer");
  timer_->setSingleShot(true);
  timer_->setInterval(kSetUpDelayMs);
  connect(timer_, &QTimer::timeout, this, &TCalcForm::TimerTimer);
  timer_->start();
}

TCalcForm::~TCalcForm() {
  // The boxes go after the form's own part: one that loses the focus then reports its exit.
  // No handler may run on the half-destroyed form.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

TVOEdit* TCalcForm::NewEdit(const char* name, const char* caption, bool date) {
  auto* edit = Named(new TVOEdit(locale_, this), name);
  SetFieldCaption(*edit, Tr(caption));
  // Refusals in the program's boxes, as the form's other messages.
  edit->SetMessageSink(ProgramBoxSink());
  edit->SetMinValue(-kBound);
  edit->SetMaxValue(kBound);
  // Date mode brings the mask "99/99/#9999   99:99:99  >lll", 27 characters.
  if (date) edit->SetInputMode(imDate);
  return edit;
}

void TCalcForm::Build() {
  // Created in the order Tab visits them: dates, angles, formula, Exit.
  auto* top = new QHBoxLayout;
  top->addWidget(BuildDateGroup(), 11);
  top->addWidget(BuildAngleGroup(), 9);
  QWidget* formula = BuildFormulaGroup();

  bbExit = Named(new QPushButton(Tr("Exit"), this), "bbExit");
  // Enter confirms what was typed in a box and presses nothing.
  bbExit->setAutoDefault(false);
  connect(bbExit, &QPushButton::clicked, this, &TCalcForm::bbExitClick);

  lbDecSepar = Named(new QLabel(Tr("Dot \".\" must be a decimal separator"), this), "lbDecSepar");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lbDecSepar, 1);
  bottom->addWidget(bbExit);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(6, 6, 6, 6);
  page->setSpacing(4);
  page->addLayout(top);
  page->addWidget(formula, 1);
  page->addLayout(bottom);
}

QWidget* TCalcForm::BuildDateGroup() {
  auto* box = Named(new QGroupBox(Tr(" Date <-> Julian Day"), this), "gbDate");
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);

  speDate = NewEdit("speDate", "Date", true);
  speDate->SetTimeZoneAbb(QStringLiteral("___"));
  sbNow = Named(new QToolButton(this), "sbNow");
  sbNow->setText(Tr("Now"));
  sbNow->setToolTip(Tr("Now"));
  lbDate = Named(new QLabel(this), "lbDate");
  speJD = NewEdit("speJD", "Julian Day", false);
  cbJulianCalendar = Named(new QCheckBox(Tr("Julian Calendar"), this), "cbJulianCalendar");
  edUNIX = Named(new QLineEdit(this), "edUNIX");
  // A UNIX time typed converts as the other boxes do; one that is no time of the years the box
  // shows is refused when the entry ends.
  SetFieldCaption(*edUNIX, Tr("UNIX date and time"));
  unixEntry_ = new TNumberEntry(edUNIX, [](const QString& text) { return UnixTimeProblem(text); });
  unixEntry_->OnRefused = [this] { UnixEntryRefused(); };
  unixEntry_->OnTaken = [this] { unixEntryJD_ = speJD->TypedValue().value_or(unixEntryJD_); };

  grid->addWidget(speDate, 0, 0, 1, 2);
  grid->addWidget(sbNow, 0, 2);
  grid->addWidget(lbDate, 1, 0, 1, 3);
  grid->addWidget(new QLabel(Tr("Julian Day"), box), 2, 0);
  grid->addWidget(speJD, 2, 1, 1, 2);
  grid->addWidget(cbJulianCalendar, 3, 1, 1, 2);
  grid->addWidget(new QLabel(Tr("UNIX date and time"), box), 4, 0);
  grid->addWidget(edUNIX, 4, 1, 1, 2);

  auto* start = Named(new QGroupBox(Tr(" Start Date "), box), "gbStartDate");
  auto* startRows = new QVBoxLayout(start);
  startRows->setContentsMargins(6, 2, 6, 4);
  speStartJD = NewEdit("speStartJD", "Start Date", true);
  speStartJD->SetTimeZoneAbb(QStringLiteral("GMT"));
  cmbStartJD = Named(new QComboBox(this), "cmbStartJD");
  startRows->addWidget(speStartJD);
  startRows->addWidget(cmbStartJD);
  grid->addWidget(start, 5, 0, 1, 3);

  connect(speDate, &QLineEdit::textChanged, this, [this] {
    // Only the user's own edits: while the form is not the active window the date box is
    // being filled by the set-up.
    if (isActiveWindow()) SyncDates(speDate);
  });
  connect(speJD, &QLineEdit::textChanged, this, [this] { SyncDates(speJD); });
  connect(sbNow, &QToolButton::clicked, this, &TCalcForm::sbNowClick);
  connect(cbJulianCalendar, &QCheckBox::clicked, this, &TCalcForm::cbJulianCalendarClick);
  connect(cmbStartJD, &QComboBox::activated, this, &TCalcForm::cmbStartJDClick);
  connect(speStartJD, &TVOEdit::OnExit, this, &TCalcForm::speStartJDExit);
  connect(speStartJD, &QLineEdit::returnPressed, this, &TCalcForm::speStartJDExit);
  connect(edUNIX, &QLineEdit::textEdited, this, &TCalcForm::edUNIXChange);
  connect(edUNIX, &QLineEdit::returnPressed, this, &TCalcForm::EvaluateFormula);
  return box;
}

QWidget* TCalcForm::BuildAngleGroup() {
  auto* box = Named(new QGroupBox(Tr(" Degrees <-> hours, minutes, seconds "), this), "gbDegrees");
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);

  // Whole numbers in the program's spin boxes: a number typed beyond the range is refused
  // whole when the entry ends. They follow each key typed, as the other boxes do.
  const auto number = [this](const char* name, int max, const char* hint, const char* caption) {
    auto* s = Named(new TSpinEdit(this), name);
    SetFieldCaption(*s, Tr(caption));
    s->setRange(0, max);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setToolTip(Tr(hint));
    connect(s, &QSpinBox::valueChanged, this, &TCalcForm::NumberEditChanged);
    return s;
  };
  // The degrees take whatever the decimal degrees box holds; minutes and seconds two digits.
  neDeg = number("neDeg", static_cast<int>(kBound), "Degrees", "Angle: degrees");
  neMin = number("neMin", 99, "Minutes", "Angle: minutes");
  neSec = number("neSec", 99, "Seconds", "Angle: seconds");
  const auto spin = [this](const char* name, int max, const char* caption) {
    auto* s = Named(new TSpinEdit(this), name);
    SetFieldCaption(*s, Tr(caption));
    s->setRange(0, max);
    connect(s, &QSpinBox::valueChanged, this, &TCalcForm::SpinEditChanged);
    return s;
  };
  // Hours up to 255, so that decimal hours of a day and more show whole.
  speHours = spin("speHours", static_cast<int>(kHoursLimit) - 1, "Time: hours");
  speMinutes = spin("speMinutes", 59, "Time: minutes");
  speSeconds = spin("speSeconds", 59, "Time: seconds");
  speTimeDecimal = NewEdit("speTimeDecimal", "Dec.hours", false);
  speDegDecimal = NewEdit("speDegDecimal", "Dec.degrees", false);
  // What the boxes beside them can show: hours of 255:59:59 at most, angles of 0 and more (a
  // sign would be lost in the degree edits). A number beyond is refused when its entry ends.
  speTimeDecimal->SetMinValue(0);
  speTimeDecimal->SetMaxValue(kMaxDecimalHours);
  speDegDecimal->SetMinValue(0);
  lbZodiac = Named(new QLabel(this), "lbZodiac");
  lbZodiac->setTextFormat(Qt::PlainText);

  grid->addWidget(new QLabel(Tr("Deg  Min  Sec"), box), 0, 0, 1, 3);
  grid->addWidget(neDeg, 1, 0);
  grid->addWidget(neMin, 1, 1);
  grid->addWidget(neSec, 1, 2);
  grid->addWidget(lbZodiac, 2, 0, 1, 3);
  grid->addWidget(speHours, 3, 0);
  grid->addWidget(speMinutes, 3, 1);
  grid->addWidget(speSeconds, 3, 2);
  grid->addWidget(new QLabel(Tr("Dec.hours"), box), 4, 0);
  grid->addWidget(speTimeDecimal, 4, 1, 1, 2);
  grid->addWidget(new QLabel(Tr("Dec.degrees"), box), 5, 0);
  grid->addWidget(speDegDecimal, 5, 1, 1, 2);
  grid->setRowStretch(6, 1);

  connect(speTimeDecimal, &QLineEdit::textChanged, this, &TCalcForm::speTimeDecimalChange);
  connect(speDegDecimal, &QLineEdit::textChanged, this, &TCalcForm::speDegDecimalChange);
  return box;
}

QWidget* TCalcForm::BuildFormulaGroup() {
  auto* box = Named(new QGroupBox(this), "gbFormula");
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);
  edFormula = Named(new QLineEdit(this), "edFormula");
  sbRecalc = Named(new QToolButton(this), "sbRecalc");
  sbRecalc->setText(QStringLiteral("="));
  sbRecalc->setToolTip(Tr("Calculate"));
  cbAutoCalc = Named(new QCheckBox(Tr("Calculate \"on the fly\""), this), "cbAutoCalc");
  MemoResult = Named(new QPlainTextEdit(this), "MemoResult");
  MemoResult->setReadOnly(true);
  MemoResult->setTabChangesFocus(true);

  grid->addWidget(new QLabel(Tr("Formula"), box), 0, 0);
  grid->addWidget(edFormula, 0, 1);
  grid->addWidget(sbRecalc, 0, 2);
  grid->addWidget(cbAutoCalc, 1, 1, 1, 2);
  grid->addWidget(new QLabel(Tr("Result"), box), 2, 0, Qt::AlignTop);
  grid->addWidget(MemoResult, 2, 1, 1, 2);
  grid->setRowStretch(2, 1);

  connect(edFormula, &QLineEdit::textChanged, this, [this] {
    if (cbAutoCalc->isChecked()) EvaluateFormula();
  });
  connect(edFormula, &QLineEdit::returnPressed, this, &TCalcForm::EvaluateFormula);
  connect(sbRecalc, &QToolButton::clicked, this, &TCalcForm::EvaluateFormula);
  return box;
}

void TCalcForm::TimerTimer() {
  timer_->stop();
  setProperty("HelpKeyword", QStringLiteral("Calculator"));
  MemoResult->clear();
  const TCalculator& c = Preferences.Calculator;
  {
    const TExchange exchange(exchanging_);
    cbJulianCalendar->setChecked(c.JulianCalendar);
    FillCombo(*cmbStartJD, StartDateNames(), false, -1, c.StartJDInd);
    speStartJD->setEnabled(c.StartJDInd == kUserStartDate);
    speStartJD->SetStartJD(0);
    speStartJD->SetValue(c.StartJD);
    speJD->SetStartJD(c.StartJD);
    speDate->SetStartJD(c.StartJD);
    const TCalendar calendar = c.JulianCalendar ? caJulian : caGregorian;
    for (TVOEdit* e : {speJD, speDate, speStartJD}) e->SetCalendar(calendar);
    speJD->SetValue(c.JulianDay);
  }
  SyncDates(speJD);
  SetCalcLanguage();
  ApplyDegreeEdits();
  edFormula->setText(Text(c.Formula));
}

void TCalcForm::bbExitClick() {
  Preferences.Calculator.JulianDay = speJD->Value();
  Preferences.Calculator.Formula = edFormula->text().toStdString();
  reckoner_.reset();
  accept();
}

void TCalcForm::SyncDates(TVOEdit* sender) {
  if (exchanging_) return;
  const TExchange exchange(exchanging_);
  if (sender == speJD) {
    const auto value = speJD->TypedValue();
    if (!value) return;
    speDate->SetStartJD(speJD->StartJD());
    speDate->SetValue(*value);
    ShowUnixTime(*value + Preferences.Calculator.StartJD);
  } else if (sender == speDate) {
    const auto value = speDate->TypedValue();
    if (!value) return;
    speJD->SetStartJD(speDate->StartJD());
    speJD->SetValue(*value);
    // What the Julian Day box's own change then brings: the UNIX time.
    ShowUnixTime(*value + Preferences.Calculator.StartJD);
  }
  const auto shown = speDate->TypedValue();
  if (!shown) return;
  try {
    lbDate->setText(
        Text(FormatJD("dd MG yyyy, hh:mm:ss", Lng, Preferences.Calculator.JulianCalendar,
                      *shown + Preferences.Calculator.StartJD)));
  } catch (const std::exception& e) {
    lbDate->setText(Text(e.what()));
  }
}

void TCalcForm::ShowUnixTime(double jd) {
  int year = 0;
  try {
    year = YearOfJD(jd);
  } catch (const std::exception&) {
    edUNIX->setEnabled(false);
    return;
  }
  const bool inRange = year >= kFirstUnixYear && year <= kLastUnixYear;
  // The box being typed in is never rewritten under the caret.
  if (unixTyping_) return;
  edUNIX->setEnabled(inRange);
  // Seconds as 64 bits: the moments before 1901 and after 2038 have their true value too.
  if (!inRange) return;
  edUNIX->setText(QString::number(JDToUnix(jd)));
  // The moment a refused UNIX entry brings back.
  unixEntryJD_ = jd - Preferences.Calculator.StartJD;
}

void TCalcForm::edUNIXChange(const QString& text) {
  if (exchanging_) return;
  const std::optional<int64_t> seconds = UnixTimeOfText(text);
  if (!seconds) return;
  {
    const TExchange exchange(exchanging_);
    speJD->SetValue(UnixToJD(*seconds) - Preferences.Calculator.StartJD);
  }
  const TExchange typing(unixTyping_);
  SyncDates(speJD);
}

void TCalcForm::UnixEntryRefused() {
  // The boxes followed what was typed while it was a time: they show the moment of the entry's
  // start again, whose UNIX time the box shows.
  {
    const TExchange exchange(exchanging_);
    speJD->SetValue(unixEntryJD_);
  }
  SyncDates(speJD);
}

void TCalcForm::sbNowClick() {
  // The local clock, taken as universal time.
  speJD->SetValue(NowDateTimeLocal() + kDateTimeZeroJD - Preferences.Calculator.StartJD);
  SyncDates(speJD);
}

void TCalcForm::cbJulianCalendarClick() {
  const bool julian = cbJulianCalendar->isChecked();
  Preferences.Calculator.JulianCalendar = julian;
  {
    const TExchange exchange(exchanging_);
    for (TVOEdit* e : {speJD, speStartJD, speDate}) e->SetCalendar(julian ? caJulian : caGregorian);
  }
  SyncDates(speJD);
}

void TCalcForm::cmbStartJDClick(int index) {
  TCalculator& c = Preferences.Calculator;
  c.StartJDInd = static_cast<uint8_t>(index);
  {
    const TExchange exchange(exchanging_);
    const double v = speJD->Value();
    if (index == kUserStartDate) {
      c.StartJD = speStartJD->Value();
      speStartJD->setEnabled(true);
    } else {
      c.StartJD = StartJDValues[index];
      speStartJD->SetValue(c.StartJD);
      speStartJD->setEnabled(false);
    }
    // The number stays and is counted from the new start: the date moves.
    speJD->SetStartJD(c.StartJD);
    speJD->SetValue(v);
  }
  SyncDates(speJD);
}

void TCalcForm::speStartJDExit() {
  cmbStartJD->setCurrentIndex(kUserStartDate);
  cmbStartJDClick(kUserStartDate);
}

void TCalcForm::ApplyDegreeEdits() {
  const double a = DMSToDecSigned(0, neDeg->value(), neMin->value(), neSec->value());
  lbZodiac->setText(Text(FormatZodiac("dd\u00B0zg mm", Lng, a)));
  if (HasFocusIn(neDeg) || HasFocusIn(neMin) || HasFocusIn(neSec)) speDegDecimal->SetValue(a);
}

void TCalcForm::NumberEditChanged() {
  if (exchanging_) return;
  const TExchange exchange(exchanging_);
  ApplyDegreeEdits();
}

void TCalcForm::speDegDecimalChange() {
  if (exchanging_) return;
  const TExchange exchange(exchanging_);
  const auto value = speDegDecimal->TypedValue();
  if (!value) return;
  DegToEdits(*neDeg, *neMin, *neSec, *value);
  ApplyDegreeEdits();
}

void TCalcForm::SpinEditChanged() {
  if (exchanging_) return;
  const TExchange exchange(exchanging_);
  const int h = speHours->value();
  const int m = speMinutes->value();
  const int s = speSeconds->value();
  speTimeDecimal->SetValue(DMSToDeg(static_cast<uint8_t>(h), static_cast<uint8_t>(m), s));
  ShowTimeFromSpins(h, m, s);
}

void TCalcForm::ShowTimeFromSpins(int h, int m, int s) {
  DegToEdits(*neDeg, *neMin, *neSec, HMSToDeg(static_cast<uint8_t>(h), static_cast<uint8_t>(m), s));
  ApplyDegreeEdits();
}

void TCalcForm::speTimeDecimalChange() {
  if (exchanging_) return;
  const TExchange exchange(exchanging_);
  const auto value = speTimeDecimal->TypedValue();
  if (!value) return;
  uint8_t h = 0;
  uint8_t m = 0;
  uint8_t s = 0;
  try {
    DegToDMSBytes(h, m, s, *value);  // carries 59.99 seconds into the next minute
  } catch (const std::exception& e) {
    // 256 hours and more: the range error, in the program's error box.
    MessageDlg(Text(e.what()), mtError, {mbOK});
    return;
  }
  speHours->setValue(h);
  speMinutes->setValue(m);
  speSeconds->setValue(s);
  ShowTimeFromSpins(h, m, s);
}

void TCalcForm::EvaluateFormula() {
  if (!reckoner_) return;
  try {
    TValue result;
    reckoner_->CalcExpression(edFormula->text().toStdU32String(), result);
    MemoResult->setPlainText(Text(ToUtf8(result)));
  } catch (const std::exception& e) {
    MemoResult->setPlainText(Text(e.what()));
  }
}

void TCalcForm::SetCalcLanguage() {
  // The form's texts follow the program's translator; the zodiac label keeps its font.
  QFont symbols = lbZodiac->font();
  SetFontPreset(symbols, fpSymbol, 0, Preferences.Fonts);
  lbZodiac->setFont(symbols);
}

}  // namespace kes

#include "present/controls/vo_date_edit.h"

#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/astro/time/date_time.h"
#include "core/model/base/clock.h"
#include "present/controls/value_bounds.h"

namespace kes {
namespace {

// Today on this computer's clock, from the program's clock.
TCalendarMoment LocalToday() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(ClockNow().time_since_epoch());
  const QDate d = QDateTime::fromMSecsSinceEpoch(ms.count()).date();
  return {d.day(), d.month(), d.year(), 0, 0, 0};
}

// 0-based positions in the text: the year field (five places), the hours, the AM/PM suffix.
constexpr int kYearStart = 6;
constexpr int kHoursStart = 13;
constexpr int kSuffixStart = 22;

}  // namespace

TvoDateEdit::TvoDateEdit(QWidget* parent) : TvoDateEdit(SystemDateLocale(), parent) {}

TvoDateEdit::TvoDateEdit(const TDateLocale& locale, QWidget* parent)
    : QLineEdit(parent), locale_(locale), dateFormat_(locale.DayFirst ? dfEuro : dfAmer) {
  resize(160, sizeHint().height());
  // The local clock read as a Julian day, as the original's "now" was.
  SetValue(DateTimeToJD(NowDateTimeLocal()));
}

TDateEditLayout TvoDateEdit::Layout() const {
  return {dateFormat_, locale_.DateSeparator, locale_.TimeSeparator, calendar_};
}

double TvoDateEdit::Bounded(double jd, const QString& caption) {
  const TBoundsCheck check = CheckBounds(jd, minValue_, maxValue_, {true, calendar_});
  if (!check.Message.isEmpty()) messages_.Show(this, mkWarning, caption, check.Message);
  return check.Value;
}

double TvoDateEdit::Value() {
  const TDateFields f = SplitDateEditText(displayText(), Layout());
  const double jd = CalendarDateToJD(f.Year, f.Month, f.Day, calendar_,
                                     f.Hour + f.Minute / 60.0 + f.Second / 3600.0);
  return Bounded(jd, ControlsTr("Out of bounds")) - startJD_;
}

void TvoDateEdit::SetValue(double value) {
  if (std::isnan(value)) return;
  const double jd = Bounded(value + startJD_, ControlsTr("Value is out of bounds"));
  const TDateEditLayout layout = Layout();
  setInputMask(QtInputMask(DateEditMask(layout), locale_.DateSeparator, locale_.TimeSeparator));
  SetMaskedText(*this, DateEditText(JDToCalendarDate(calendar_, jd), layout));
}

void TvoDateEdit::SetCalendar(TCalendar calendar) {
  if (calendar == calendar_) return;
  const double v = Value();
  calendar_ = calendar;
  SetValue(v);
}

void TvoDateEdit::SetDateFormat(TDateFormat format) {
  if (format == dateFormat_ || (format != dfEuro && format != dfAmer)) return;
  const double v = Value();
  dateFormat_ = format;
  SetValue(v);
}

void TvoDateEdit::SetStartJD(double startJD) {
  const double v = Value();
  if (startJD == startJD_) return;
  const double old = startJD_;
  startJD_ = startJD;
  SetValue(v + old - startJD);
}

bool TvoDateEdit::HoldsPossibleMoment() const {
  return !RepairDateText(displayText(), Layout(), LocalToday()).Repaired;
}

void TvoDateEdit::Repair() {
  if (keepTypedFields_) return;
  const TDateRepair r = RepairDateText(displayText(), Layout(), LocalToday(), tfLeaveTyping);
  if (r.Repaired) SetMaskedText(*this, r.Text, cursorPosition());
}

bool TvoDateEdit::StepOverForTypedKey(const QKeyEvent& e) {
  if (hasSelectedText() || e.text().size() != 1) return false;
  const QChar c = e.text().front();
  const int at = cursorPosition();
  const QString text = displayText();
  // A year of four digits is whole: the next digit typed is the hour's, not a fifth digit.
  if (c.isDigit() && at == kYearStart + 4) {
    const QString year = text.mid(kYearStart, 4);
    if (year.size() == 4 &&
        std::all_of(year.begin(), year.end(), [](QChar d) { return d.isDigit(); })) {
      setCursorPosition(kHoursStart);
      return false;
    }
  }
  // A blank typed before AM or PM is the one the text already holds there.
  return dateFormat_ == dfAmer && c == u' ' && at >= kSuffixStart;
}

bool TvoDateEdit::event(QEvent* e) {
  // Tab moves the focus before keyPressEvent would see it: the fields are repaired first.
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) Repair();
  }
  return QLineEdit::event(e);
}

void TvoDateEdit::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Taken here, so that a form's default button does not fire as well.
    e->accept();
    emit OnExit();
    return;
  }
  Repair();
  if (StepOverForTypedKey(*e)) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TvoDateEdit::keyReleaseEvent(QKeyEvent* e) {
  if (dateFormat_ == dfAmer) {
    const QString text = displayText();
    const QString fixed = FixAmPm(text);
    if (fixed != text) SetMaskedText(*this, fixed, cursorPosition());
  }
  QLineEdit::keyReleaseEvent(e);
}

void TvoDateEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  setCursorPosition(0);
  emit OnExit();
}

}  // namespace kes

#include "present/controls/vo_date_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "core/astro/time/date_time.h"
#include "core/ui/spin_edit.h"
#include "present/controls/value_bounds.h"

namespace kes {
namespace {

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
  // An entry still being typed is read as the date shown: as typed where that date exists,
  // else the date shown before (a field is never carried into the next one, "31/04" is no
  // 1 May).
  const QString text = HoldsPossibleMoment() ? displayText() : shownText_;
  const TDateFields f = SplitDateEditText(text, Layout());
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
  shownText_ = displayText();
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
  return DateTextPossible(displayText(), Layout());
}

bool TvoDateEdit::TakeTypedText() {
  const QString typed = displayText();
  QString problem;
  if (!DateTextPossible(typed, Layout())) {
    problem = tr("%1 is not a date and time that exists.").arg(typed.simplified());
  } else {
    const TDateFields f = SplitDateEditText(typed, Layout());
    const double jd = CalendarDateToJD(f.Year, f.Month, f.Day, calendar_,
                                       f.Hour + f.Minute / 60.0 + f.Second / 3600.0);
    if (!CheckBounds(jd, minValue_, maxValue_, {true, calendar_}).Message.isEmpty()) {
      const TBoundsFormat format{true, calendar_};
      problem =
          tr("%1 lies beyond the dates the field takes, %2 to %3.")
              .arg(typed.simplified(), BoundText(minValue_, format), BoundText(maxValue_, format));
    }
  }
  if (problem.isEmpty()) {
    shownText_ = typed;
    return true;
  }
  // Put back first: the box takes the focus, and the edit must hold a date by then. One box
  // says it all and names the field: nothing was substituted.
  SetMaskedText(*this, shownText_);
  const QString field = FieldTitle(*this);
  messages_.Show(this, mkWarning, ControlsTr("Input validation error"),
                 (field.isEmpty() ? QString() : field + QStringLiteral(":\r\n")) + problem +
                     tr("\r\nThe date shown before is kept."));
  return false;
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

void TvoDateEdit::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Taken here, so that a form's default button does not fire as well.
    e->accept();
    if (TakeTypedText()) emit OnExit();
    return;
  }
  if (e->key() == Qt::Key_Escape && displayText() != shownText_) {
    // The entry is abandoned: the date shown before comes back, and nothing is reported.
    e->accept();
    SetMaskedText(*this, shownText_);
    return;
  }
  if (StepOverForTypedKey(*e)) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TvoDateEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // A menu or another window taking the focus for a while does not end the entry: a date
  // still being typed stays for the user to go on with.
  const bool away = FocusAwayForAWhile(*e);
  if (away && !HoldsPossibleMoment()) return;
  setCursorPosition(0);
  if (TakeTypedText()) emit OnExit();
}

}  // namespace kes

#include "present/controls/vo_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "core/ui/spin_edit.h"
#include "present/controls/value_bounds.h"

namespace kes {
namespace {

// The characters a separator may change to.
bool IsSeparatorChoice(QChar c) {
  static const QString kChoices = QStringLiteral("\"',.:;_\u00B0");
  return kChoices.contains(c) && IsMaskLiteralChar(c);
}

constexpr QChar kDegreeSign = u'\u00B0';
// 0-based places of the date text: the year field (a sign or digit, then four places) and
// the hours.
constexpr int kYearPos = 6;
constexpr int kYearDigits = 4;
constexpr int kHoursPos = 14;
// The date text before the zone: date, year field, blanks and time.
constexpr int kDateTimeLength = 22;
constexpr int kZoneAbbLength = 4;

}  // namespace

TVOEdit::TVOEdit(QWidget* parent) : TVOEdit(SystemDateLocale(), parent) {}

TVOEdit::TVOEdit(const TDateLocale& locale, QWidget* parent)
    : QLineEdit(parent),
      locale_(locale),
      decimalSepar_(locale.DecimalSeparator),
      numberSepar_(locale.DecimalSeparator) {
  resize(150, sizeHint().height());
  connect(this, &QLineEdit::textEdited, this, [this] { CheckLockedPart(); });
}

TVOEditDateLayout TVOEdit::DateLayout() const {
  return {locale_.DayFirst, locale_.DateSeparator, timeSeparator_,
          decimalSepar_,    timeZoneAbb_,          calendar_};
}

double TVOEdit::Bounded(double value, const QString& caption) {
  const TBoundsCheck check =
      CheckBounds(value, minValue_, maxValue_, {inputMode_ == imDate, calendar_});
  if (!check.Message.isEmpty()) messages_.Show(this, mkWarning, caption, check.Message);
  return check.Value;
}

void TVOEdit::ShowExtractionErrors(const QStringList& errors) {
  for (const QString& e : errors) {
    messages_.Show(this, mkWarning, ControlsTr("Number extraction error"),
                   e + ControlsTr("\r\nSubstituted with the default value"));
  }
}

QString TVOEdit::BoundsReason() const {
  const TBoundsFormat format{inputMode_ == imDate, calendar_};
  return inputMode_ == imDate
             ? ControlsTr("The date must lie between %1 and %2.")
                   .arg(BoundText(minValue_, format), BoundText(maxValue_, format))
             : DecimalRangeReason(BoundText(minValue_, format), BoundText(maxValue_, format));
}

double TVOEdit::Refuse(const QString& typed, const QString& reason) {
  // Put back first: the box takes the focus, and the edit must hold the value by then.
  SetMaskedText(*this, taken_);
  messages_.Show(this, mkWarning, ControlsTr("Input validation error"),
                 RefusalText(FieldTitle(*this), typed.simplified(), reason, taken_.simplified()));
  return TypedValue().value_or(0);
}

double TVOEdit::Value() {
  // An edit the lock has not seen yet (the last one before Tab or Enter) is undone first.
  CheckLockedPart();
  const QString text = displayText();
  // A field emptied over the value it showed is refused as any entry that is no value; one
  // that never showed a value reads 0.
  if (text.trimmed().isEmpty()) {
    if (taken_.trimmed().isEmpty()) return 0;
    return Refuse(text, {});
  }
  switch (inputMode_) {
    case imDecimal: {
      const TNumberRead r = ReadDecimalText(text, decimalSepar_);
      // A text that is no number or lies beyond the bounds is refused whole: the value shown
      // before stays.
      if (!r.Errors.isEmpty()) return Refuse(text, ControlsTr("Invalid decimal value"));
      if (!CheckBounds(r.Value, minValue_, maxValue_, {}).Message.isEmpty()) {
        return Refuse(text, BoundsReason());
      }
      taken_ = text;
      return r.Value;
    }
    case imBase60: {
      const TNumberRead r = ReadBase60Text(text, decimalSepar_, timeSeparator_);
      ShowExtractionErrors(r.Errors);
      return r.Value;
    }
    case imDate: {
      const TVOEditDateLayout layout = DateLayout();
      // A date that does not exist (29/02/2001, 24:00, 12:60) is refused whole, as the other
      // date edits refuse it, never replaced by the nearest one.
      if (CheckDateText(text, layout).Corrected) {
        return Refuse(text, ControlsTr("It is not a date and time that exists."));
      }
      const TDateFields f = SplitDateText(text, layout);
      const double jd = CalendarDateToJD(f.Year, f.Month, f.Day, calendar_,
                                         f.Hour + f.Minute / 60.0 + f.Second / 3600.0);
      if (!CheckBounds(jd, minValue_, maxValue_, {true, calendar_}).Message.isEmpty()) {
        return Refuse(text, BoundsReason());
      }
      taken_ = text;
      return jd - startJD_;
    }
  }
  return 0;
}

std::optional<double> TVOEdit::TypedValue() const {
  const QString text = displayText();
  if (text.trimmed().isEmpty()) return std::nullopt;
  const auto within = [this](double v) -> std::optional<double> {
    const TBoundsCheck check =
        CheckBounds(v, minValue_, maxValue_, {inputMode_ == imDate, calendar_});
    if (!check.Message.isEmpty()) return std::nullopt;
    return v;
  };
  switch (inputMode_) {
    case imDecimal: {
      const TNumberRead r = ReadDecimalText(text, decimalSepar_);
      if (!r.Errors.isEmpty()) return std::nullopt;
      return within(r.Value);
    }
    case imBase60: {
      const TNumberRead r = ReadBase60Text(text, decimalSepar_, timeSeparator_);
      if (!r.Errors.isEmpty()) return std::nullopt;
      return r.Value;
    }
    case imDate: {
      const TVOEditDateLayout layout = DateLayout();
      if (CheckDateText(text, layout).Corrected) return std::nullopt;
      const TDateFields f = SplitDateText(text, layout);
      const auto jd = within(CalendarDateToJD(f.Year, f.Month, f.Day, calendar_,
                                              f.Hour + f.Minute / 60.0 + f.Second / 3600.0));
      if (!jd) return std::nullopt;
      return *jd - startJD_;
    }
  }
  return std::nullopt;
}

void TVOEdit::SetValue(double value) {
  if (std::isnan(value)) return;
  const QString caption = ControlsTr("Value is out of bounds");
  QString text;
  switch (inputMode_) {
    case imDecimal:
      text = DecimalText(Bounded(value, caption), decimalSepar_);
      break;
    case imBase60:
      text = Base60Text(Bounded(value, caption), decimalSepar_, timeSeparator_);
      break;
    case imDate:
      text = VOEditDateText(Bounded(value + startJD_, caption), DateLayout());
      break;
  }
  SetMaskedText(*this, text);
  reference_ = displayText();
  taken_ = reference_;
}

void TVOEdit::SetCalendar(TCalendar calendar) {
  if (calendar == calendar_) return;
  const double v = Value();
  calendar_ = calendar;
  SetValue(v);
}

void TVOEdit::SetStartJD(double startJD) {
  const double v = Value();
  if (startJD == startJD_) return;
  const double old = startJD_;
  startJD_ = startJD;
  SetValue(v + old - startJD);
}

void TVOEdit::SetInputMode(TInputMode mode) {
  if (mode == inputMode_) return;
  const double v = Value();
  inputMode_ = mode;
  switch (mode) {
    case imDecimal:
      // Back from base-60, the separator numbers had before the degree sign took its place.
      decimalSepar_ = numberSepar_;
      editMask_ = DecimalMask(decimalSepar_);
      break;
    case imBase60:
      decimalSepar_ = kDegreeSign;
      timeSeparator_ = u'\'';
      editMask_ = Base60Mask(decimalSepar_, timeSeparator_);
      break;
    case imDate:
      timeSeparator_ = u':';
      editMask_ = DateMask(timeSeparator_);
      break;
  }
  ApplyMask(editMask_, QString());
  SetValue(v);
}

void TVOEdit::SetDecimalSepar(QChar c) {
  if (c.isNull()) {
    messages_.Show(this, mkInformation, QString(),
                   QStringLiteral("TVOEdit.SetDecimalSeparator error.\nDecimalSeparator= #0. "
                                  "Default \".\" used."));
    c = u'.';
  }
  ReplaceSeparator(decimalSepar_, c);
}

void TVOEdit::SetTimeSeparator(QChar c) {
  ReplaceSeparator(timeSeparator_, c);
}

void TVOEdit::ReplaceSeparator(QChar& separator, QChar c) {
  QString text = displayText();
  QString mask = editMask_;
  const qsizetype inText = text.indexOf(separator);
  const qsizetype inMask = mask.indexOf(separator);
  if (inText < 0 || inMask < 0 || !IsSeparatorChoice(c)) return;
  text[inText] = c;
  // In the mask the new separator is a literal, whatever it means there on its own.
  mask.replace(inMask, 1, MaskLiteral(c));
  separator = c;
  if (inputMode_ == imDecimal) numberSepar_ = decimalSepar_;
  editMask_ = mask;
  ApplyMask(editMask_, text, cursorPosition());
}

QString TVOEdit::TimeZoneAbb() const {
  return inputMode_ == imDate ? timeZoneAbb_ : QString();
}

void TVOEdit::SetTimeZoneAbb(const QString& abbreviation) {
  if (inputMode_ != imDate) return;
  timeZoneAbb_ = abbreviation.left(kZoneAbbLength);
  SetMaskedText(*this, displayText().left(kDateTimeLength) + QStringLiteral("  ") + timeZoneAbb_);
}

void TVOEdit::SetEditMask(const QString& mask) {
  editMask_ = mask;
  ApplyMask(editMask_, displayText());
}

void TVOEdit::ApplyMask(const QString& mask, const QString& text, int caret) {
  // ":" of a stored mask is this control's own time separator, not the locale's.
  setInputMask(QtInputMask(mask, locale_.DateSeparator, u':'));
  // Qt reformats the text when the mask changes.
  SetMaskedText(*this, text, caret);
}

void TVOEdit::CheckLockedPart() {
  if (lockedData_ == ldNone || reference_.isEmpty()) return;
  const QString now = displayText();
  if (LockedPart(now, lockedData_, locale_.DayFirst) ==
      LockedPart(reference_, lockedData_, locale_.DayFirst)) {
    return;
  }
  SetMaskedText(*this, reference_, cursorPosition());
  messages_.Show(
      this, mkPlain, QString(),
      ControlsTr("The %1 is locked and has been restored.").arg(LockedPartName(lockedData_)));
}

bool TVOEdit::event(QEvent* e) {
  // Tab moves the focus before keyPressEvent would see it: the value is checked on the way.
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      Value();
    }
  }
  return QLineEdit::event(e);
}

void TVOEdit::StepToHoursForTypedDigit(const QKeyEvent& e) {
  if (inputMode_ != imDate || hasSelectedText() || e.text().size() != 1) return;
  if (!e.text().front().isDigit() || !typedDigit_) return;
  const int yearEnd = kYearPos + kYearDigits;  // the year field's fifth place
  const QString text = displayText();
  if (cursorPosition() != yearEnd || text.size() <= kHoursPos) return;
  const QString year = text.mid(kYearPos, kYearDigits);
  if (!std::all_of(year.begin(), year.end(), [](QChar c) { return c.isDigit(); })) return;
  // The year typed is whole: its fifth place is cleared (an old fifth digit would make another
  // year) and the digit goes to the hours.
  QString shown = text;
  shown[yearEnd] = u' ';
  SetMaskedText(*this, shown, kHoursPos);
}

void TVOEdit::keyPressEvent(QKeyEvent* e) {
  StepToHoursForTypedDigit(*e);
  QLineEdit::keyPressEvent(e);
  typedDigit_ = e->text().size() == 1 && e->text().front().isDigit();
  // Enter goes on to the form (its default button) as before, with the text checked.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) Value();
}

void TVOEdit::mousePressEvent(QMouseEvent* e) {
  // A caret put somewhere by the mouse is put there on purpose.
  typedDigit_ = false;
  QLineEdit::mousePressEvent(e);
}

void TVOEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  typedDigit_ = false;
  // Leaving the edit ends the entry as Tab and Enter do; a menu or another window taking the
  // focus for a while does not.
  const bool away = FocusAwayForAWhile(*e);
  if (!away && !isReadOnly()) Value();
  setCursorPosition(0);
  emit OnExit();
}

}  // namespace kes

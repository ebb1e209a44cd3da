#include "present/controls/vo_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <cmath>

#include "present/controls/value_bounds.h"

namespace kes {
namespace {

// The characters a separator may change to.
bool IsSeparatorChoice(QChar c) {
  static const QString kChoices = QStringLiteral("\"',.:;_\u00B0");
  return kChoices.contains(c) && IsMaskLiteralChar(c);
}

constexpr QChar kDegreeSign = u'\u00B0';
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

double TVOEdit::Value() {
  // An edit the lock has not seen yet (the last one before Tab or Enter) is undone first.
  CheckLockedPart();
  const QString text = displayText();
  if (text.trimmed().isEmpty()) return 0;
  switch (inputMode_) {
    case imDecimal: {
      const TNumberRead r = ReadDecimalText(text, decimalSepar_);
      if (r.Errors.isEmpty()) return Bounded(r.Value, ControlsTr("Decimal value validation"));
      ShowExtractionErrors(r.Errors);
      // The box shows the value it took in place of the text, as the message says.
      SetMaskedText(*this, DecimalText(0, decimalSepar_));
      return 0;
    }
    case imBase60: {
      const TNumberRead r = ReadBase60Text(text, decimalSepar_, timeSeparator_);
      ShowExtractionErrors(r.Errors);
      return r.Value;
    }
    case imDate: {
      const TVOEditDateLayout layout = DateLayout();
      const TDateTextCheck check = CheckDateText(text, layout);
      if (check.Corrected) {
        SetMaskedText(*this, check.Text, cursorPosition());
        messages_.Show(this, mkWarning, ControlsTr("Input validation error"),
                       ControlsTr("Incorrect date was entered.\r\nSubstituted with the "
                                  "nearest value."));
      }
      const TDateFields f = SplitDateText(displayText(), layout);
      const double jd = CalendarDateToJD(f.Year, f.Month, f.Day, calendar_,
                                         f.Hour + f.Minute / 60.0 + f.Second / 3600.0);
      return Bounded(jd, ControlsTr("Out of bounds")) - startJD_;
    }
  }
  return 0;
}

std::optional<double> TVOEdit::TypedValue() const {
  const QString text = displayText();
  if (text.trimmed().isEmpty()) return 0.0;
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

void TVOEdit::keyPressEvent(QKeyEvent* e) {
  QLineEdit::keyPressEvent(e);
  // Enter goes on to the form (its default button) as before, with the text checked.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) Value();
}

void TVOEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  setCursorPosition(0);
  emit OnExit();
}

}  // namespace kes

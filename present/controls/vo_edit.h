// TVOEdit: the program's own entry of a number through an edit mask: a decimal number, an
// angle or time in degrees, minutes and seconds, or a date with time of day and zone in the
// Julian or the proleptic Gregorian calendar. Whatever the mode, the value is one double; in
// date mode a Julian day minus StartJD.
//
// The text is checked when Value is read (Tab, Enter and leaving the edit read it): a text
// that is no number, a date that does not exist (29 February 2001, 24:00, 12:60) and a value
// beyond MinValue..MaxValue are refused whole with one message naming the field, and the text
// the last SetValue showed comes back. A decimal number takes the control's separator, a
// point or a comma. In a date typed key by key, a digit after a year of four digits goes to
// the hours: a year of five digits is typed with its sign, or with the caret put on its fifth
// place. One part of a date can be locked: an edit that changes it is undone at once, with a
// message.
#pragma once

#include <QLineEdit>
#include <optional>

#include "present/controls/calendar_date.h"
#include "present/controls/control_messages.h"
#include "present/controls/edit_mask.h"
#include "present/controls/vo_edit_text.h"

namespace kes {

class TVOEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TVOEdit(QWidget* parent = nullptr);
  explicit TVOEdit(const TDateLocale& locale, QWidget* parent = nullptr);

  TCalendar Calendar() const { return calendar_; }
  // Keeps the Julian day: the same moment shows in the other calendar.
  void SetCalendar(TCalendar calendar);

  QChar DecimalSepar() const { return decimalSepar_; }
  // Takes effect only while the text and the mask hold the old separator and c is one of
  // " ' , . : _ and the degree sign; character 0 gives an information box and ".".
  void SetDecimalSepar(QChar c);

  TInputMode InputMode() const { return inputMode_; }
  // Keeps the number: reads it in the old mode and shows it in the new one. Base-60 takes
  // the degree sign and the apostrophe as separators, dates ":"; decimal mode gets back the
  // separator it had.
  void SetInputMode(TInputMode mode);

  TLockedData LockedData() const { return lockedData_; }
  void SetLockedData(TLockedData part) { lockedData_ = part; }

  double StartJD() const { return startJD_; }
  // Keeps the date shown; Value changes by the difference of the epochs.
  void SetStartJD(double startJD);

  // Bounds of the value; Julian days in date mode.
  double MaxValue() const { return maxValue_; }
  void SetMaxValue(double value) { maxValue_ = value; }
  double MinValue() const { return minValue_; }
  void SetMinValue(double value) { minValue_ = value; }

  // Checks the text and returns its number; a text refused (with its message) gives way to
  // the one shown before the entry (taken when the last entry ended, or shown by SetValue),
  // whose number is returned. An empty text is refused so too, unless no
  // value was ever shown: then it gives 0.
  double Value();
  // The number the text holds as it stands, without messages and without changing the
  // text: nothing while the text is empty or no number, a date that does not exist or a value
  // beyond the bounds (what Value would refuse). Forms that follow each keystroke read this.
  std::optional<double> TypedValue() const;
  // Shows value, clamped to the bounds, in the current mode; the text becomes the one the
  // locked part is kept against. A value that is not a number changes nothing. RangeError
  // for a number no text can show (degrees beyond 32 bits, a date beyond the years of an int).
  void SetValue(double value);

  static QString Version() { return QStringLiteral("25 August 2006"); }

  QChar TimeSeparator() const { return timeSeparator_; }
  // As SetDecimalSepar, without the check for character 0.
  void SetTimeSeparator(QChar c);

  // The zone shown at the end of a date; empty outside date mode.
  QString TimeZoneAbb() const;
  // Date mode only: cut to four characters and shown at once.
  void SetTimeZoneAbb(const QString& abbreviation);

  // The edit mask in the original syntax (edit_mask.h); empty for an unmasked edit.
  QString EditMask() const { return editMask_; }
  void SetEditMask(const QString& mask);

  const TDateLocale& Locale() const { return locale_; }
  void SetMessageSink(TMessageSink sink) { messages_.SetSink(std::move(sink)); }

 signals:
  // The control was left (the caret has gone back to the first position).
  void OnExit();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  // Puts the text shown before back and says why typed was not taken; returns the value
  // shown.
  double Refuse(const QString& typed, const QString& reason);
  QString BoundsReason() const;
  // Date mode: a digit typed right after four digits of the year goes to the hours.
  void StepToHoursForTypedDigit(const QKeyEvent& e);
  TVOEditDateLayout DateLayout() const;
  double Bounded(double value, const QString& caption);
  void ShowExtractionErrors(const QStringList& errors);
  void CheckLockedPart();
  // Replaces the first old separator in text and mask by c, when the rules allow.
  void ReplaceSeparator(QChar& separator, QChar c);
  // Sets the mask and then the text, position for position; the caret at caret (the end when
  // negative).
  void ApplyMask(const QString& mask, const QString& text, int caret = -1);

  TDateLocale locale_;
  TCalendar calendar_ = caGregorian;
  QChar decimalSepar_;
  QChar numberSepar_;  // the separator of decimal mode, kept while another mode uses its own
  TInputMode inputMode_ = imDecimal;
  TLockedData lockedData_ = ldNone;
  double startJD_ = 0;
  double maxValue_ = 99999999;
  double minValue_ = -99999999;
  QChar timeSeparator_ = u':';
  QString timeZoneAbb_ = QStringLiteral("GMT");
  QString editMask_;
  QString reference_;        // the text the last SetValue showed (the locked parts' reference)
  QString taken_;            // the text the last entry ended with, or the last SetValue showed
  bool typedDigit_ = false;  // the last key typed a digit: the caret got where it is by typing
  TMessageOutlet messages_;
};

}  // namespace kes

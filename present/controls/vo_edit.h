// TVOEdit: the program's own entry of a number through an edit mask: a decimal number, an
// angle or time in degrees, minutes and seconds, or a date with time of day and zone in the
// Julian or the proleptic Gregorian calendar. Whatever the mode, the value is one double; in
// date mode a Julian day minus StartJD.
//
// The text is checked when Value is read (Tab and Enter read it): impossible fields are
// replaced by the nearest possible ones with one message, values beyond MinValue..MaxValue
// by the bound with another. One part of a date can be locked: an edit that changes it is
// undone at once, with a message.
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

  // Checks and corrects the text (with messages) and returns the number, clamped to the
  // bounds in decimal and date mode; an empty text gives 0.
  double Value();
  // The number the text holds as it stands, without messages and without changing the
  // text: nothing while the text is no number, a date that needs correcting or a value
  // beyond the bounds (what Value would correct). Forms that follow each keystroke read this.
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
  void focusOutEvent(QFocusEvent* e) override;

 private:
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
  QString reference_;  // the text the last SetValue showed
  TMessageOutlet messages_;
};

}  // namespace kes

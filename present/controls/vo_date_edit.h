// TvoDateEdit: the program's own entry of a date and time of day, in European (day first,
// 24 hours) or American (month first, 12 hours with AM or PM) order, in the Julian or the
// proleptic Gregorian calendar. Its value is a Julian day minus StartJD.
//
// What the user types stays as typed: no field is changed while keys come, so a text typed
// over the edit may pass through dates that do not exist ("00/04", "31/04") on its way. The
// entry is complete when the control is left or Enter is pressed: a date that exists within
// the bounds is then reported (OnExit) and taken as typed; any other is refused with a
// message naming it, and the date shown before comes back. Enter is taken by the control;
// Escape abandons the entry and puts back the date shown before.
#pragma once

#include <QLineEdit>

#include "present/controls/calendar_date.h"
#include "present/controls/control_messages.h"
#include "present/controls/date_edit_text.h"
#include "present/controls/edit_mask.h"

namespace kes {

class TvoDateEdit : public QLineEdit {
  Q_OBJECT

 public:
  // Starts with the locale's order, the current local date and time, and the bounds
  // 625673.5..2816807.5 (1 January -2999 to 1 January 3000, Julian calendar).
  explicit TvoDateEdit(QWidget* parent = nullptr);
  explicit TvoDateEdit(const TDateLocale& locale, QWidget* parent = nullptr);

  TCalendar Calendar() const { return calendar_; }
  // Keeps the Julian day: the same moment shows in the other calendar.
  void SetCalendar(TCalendar calendar);

  TDateFormat DateFormat() const { return dateFormat_; }
  // Keeps the value and rebuilds text and mask in the new order.
  void SetDateFormat(TDateFormat format);

  double StartJD() const { return startJD_; }
  // Keeps the date shown; Value changes by the difference of the epochs.
  void SetStartJD(double startJD);

  double MaxValue() const { return maxValue_; }
  void SetMaxValue(double value) { maxValue_ = value; }
  double MinValue() const { return minValue_; }
  void SetMinValue(double value) { minValue_ = value; }

  // The Julian day of the text, clamped to the bounds (with a message), minus StartJD. No
  // field is corrected here: a text that holds no date that exists (an entry still being
  // typed) is read as the date shown before.
  double Value();
  // Shows the moment value + StartJD, clamped to the bounds. A value that is not a number
  // changes nothing.
  void SetValue(double value);

  static QString Version() { return QStringLiteral("November 15, 2011"); }

  // False when a field of the text is impossible (31 February, hour 24).
  bool HoldsPossibleMoment() const;

  const TDateLocale& Locale() const { return locale_; }
  void SetMessageSink(TMessageSink sink) { messages_.SetSink(std::move(sink)); }

 signals:
  // The control was left, or Enter was pressed in it, with a date that exists within the
  // bounds.
  void OnExit();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  TDateEditLayout Layout() const;
  double Bounded(double jd, const QString& caption);
  // The entry is complete: true when the text holds a date that exists within the bounds;
  // otherwise the text shown before is put back and the user told why.
  bool TakeTypedText();
  // Where a typed key means the next field: a digit after a year of four digits goes to the
  // hours (the caret is moved there), and a blank before AM or PM is the blank already there
  // (true: the key is taken without a change).
  bool StepOverForTypedKey(const QKeyEvent& e);

  TDateLocale locale_;
  TCalendar calendar_ = caGregorian;
  TDateFormat dateFormat_;
  double startJD_ = 0;
  double maxValue_ = 2816807.5;
  double minValue_ = 625673.5;
  QString shownText_;  // the text last shown by SetValue or taken from the user
  TMessageOutlet messages_;
};

}  // namespace kes

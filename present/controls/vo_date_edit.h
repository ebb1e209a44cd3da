// TvoDateEdit: the program's own entry of a date and time of day, in European (day first,
// 24 hours) or American (month first, 12 hours with AM or PM) order, in the Julian or the
// proleptic Gregorian calendar. Its value is a Julian day minus StartJD.
//
// Before every key but Enter the fields are repaired silently (an impossible field becomes
// today's year or month, the month's last day, or "00"; a field half typed is left for the
// keys still to come), unless the owner keeps the fields as
// typed (SetKeepTypedFields) and checks them itself when the entry is complete
// (HoldsPossibleMoment); bounds are checked when Value is read or written. Enter is taken by
// the control and only reports OnExit.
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
  // field is corrected here.
  double Value();
  // Shows the moment value + StartJD, clamped to the bounds. A value that is not a number
  // changes nothing.
  void SetValue(double value);

  static QString Version() { return QStringLiteral("November 15, 2011"); }

  // Keep: no field is repaired while the user types; a date that does not exist (31 February)
  // stays as typed for the owner to refuse, never becomes another date.
  void SetKeepTypedFields(bool keep) { keepTypedFields_ = keep; }
  // False when a field of the text is impossible (what the repair would change).
  bool HoldsPossibleMoment() const;
  // Puts back the text the edit showed when the user last entered it, or the program or an
  // Enter over a date that exists last set: what an owner that refuses the typed fields shows
  // again.
  void RestoreEntryText();

  const TDateLocale& Locale() const { return locale_; }
  void SetMessageSink(TMessageSink sink) { messages_.SetSink(std::move(sink)); }

 signals:
  // The control was left, or Enter was pressed in it.
  void OnExit();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  TDateEditLayout Layout() const;
  double Bounded(double jd, const QString& caption);
  void Repair();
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
  bool keepTypedFields_ = false;
  QString entryText_;  // the text shown when the user last entered the edit
  TMessageOutlet messages_;
};

}  // namespace kes

// TCalcForm, the calculator's form. Its controls carry the object names users and tests know
// them by (speDate, speJD, edUNIX, neDeg, speHours, speTimeDecimal, edFormula, MemoResult,
// ...).
//
// The boxes of each tool follow one another: a change the user makes is carried forward to
// every box that depends on it, and the boxes written on the way change nothing further (a
// change handler does nothing while another one runs), so that rounding between two boxes
// can never start an exchange without end, and a box the user is typing in is never
// rewritten under the caret. Boxes are read as typed (TVOEdit::TypedValue): a text that is
// no value yet changes nothing until the box itself corrects it.
#pragma once

#include <QDialog>
#include <memory>

#include "present/controls/edit_mask.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class QWidget;

namespace kes {

class TNumberEntry;
class TReckoner;
class TVOEdit;

class TCalcForm : public QDialog {
  Q_OBJECT

 public:
  // locale gives the date boxes their order and separators; numbers take "." whatever it
  // says.
  explicit TCalcForm(const TDateLocale& locale, QWidget* parent = nullptr);
  ~TCalcForm() override;

 private:
  void Build();
  QWidget* BuildDateGroup();
  QWidget* BuildAngleGroup();
  QWidget* BuildFormulaGroup();
  // A box of the form, named by caption in its messages.
  TVOEdit* NewEdit(const char* name, const char* caption, bool date);

  // The set-up, once, 100 ms after the form is created.
  void TimerTimer();
  void bbExitClick();

  void SyncDates(TVOEdit* sender);
  void ShowUnixTime(double jd);
  // A UNIX time typed: the other boxes follow it while it is a time of the years shown.
  void edUNIXChange(const QString& text);
  void UnixEntryRefused();
  void sbNowClick();
  void cbJulianCalendarClick();
  void cmbStartJDClick(int index);
  void speStartJDExit();

  void ApplyDegreeEdits();
  void NumberEditChanged();
  void speDegDecimalChange();
  void SpinEditChanged();
  void speTimeDecimalChange();
  void ShowTimeFromSpins(int h, int m, int s);

  void EvaluateFormula();
  void SetCalcLanguage();

  TDateLocale locale_;
  std::unique_ptr<TReckoner> reckoner_;
  QTimer* timer_ = nullptr;
  bool exchanging_ = false;  // a change handler runs
  bool unixTyping_ = false;  // the UNIX box's keys change the other boxes
  double unixEntryJD_ = 0;   // the Julian Day box's value of the UNIX time shown before typing
  TNumberEntry* unixEntry_ = nullptr;

  TVOEdit* speDate = nullptr;
  QLabel* lbDate = nullptr;
  TVOEdit* speJD = nullptr;
  QToolButton* sbNow = nullptr;
  QCheckBox* cbJulianCalendar = nullptr;
  QLineEdit* edUNIX = nullptr;
  TVOEdit* speStartJD = nullptr;
  QComboBox* cmbStartJD = nullptr;

  QSpinBox* neDeg = nullptr;
  QSpinBox* neMin = nullptr;
  QSpinBox* neSec = nullptr;
  QSpinBox* speHours = nullptr;
  QSpinBox* speMinutes = nullptr;
  QSpinBox* speSeconds = nullptr;
  TVOEdit* speTimeDecimal = nullptr;
  TVOEdit* speDegDecimal = nullptr;
  QLabel* lbZodiac = nullptr;

  QLineEdit* edFormula = nullptr;
  QToolButton* sbRecalc = nullptr;
  QCheckBox* cbAutoCalc = nullptr;
  QPlainTextEdit* MemoResult = nullptr;
  QLabel* lbDecSepar = nullptr;
  QPushButton* bbExit = nullptr;
};

}  // namespace kes

// The program's number fields: spin boxes for whole numbers (TSpinEdit) and decimal numbers
// (TFloatSpinEdit), and a guard for numbers typed into plain line edits (TNumberEntry).
//
// What is typed is taken as it was meant or refused whole. Every key is kept while the entry
// goes on: digits typed over the number shown, from its first digit on, though they make a
// number outside the range for a while, and also a character that has no place in a number
// (a comma in a whole number, a second point), which is never dropped so that the number
// left could be another one. The entry ends with Enter or when the field is left: a number
// of the range is taken; anything else (beyond the range either way, empty, no number) is
// refused: the value shown before the entry began comes back, and a message names the field
// with its group and says what it takes. Escape goes on to the form, which decides what an
// entry under way becomes when it closes (the Preferences' Cancel puts everything back; the
// Charts Manager takes the field first). A decimal comma is the decimal separator, as the
// point is. A window or menu that takes the focus for a while does not end the entry.
#pragma once

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>
#include <optional>
#include <utility>

namespace kes {

// Whether a field loses the focus only for a while: to a menu or another window, the user
// coming back to the entry under way. Any other loss of the focus ends the entry.
bool FocusAwayForAWhile(const QFocusEvent& event);

// The name a message gives a field: its caption (the property "kesCaption", else its
// accessible name, else its tool tip) and, in brackets, its group: the one given with the
// caption, else the title of the group box it stands in, else the page of the tab widget,
// else the window's title ("Start Month (VOC Moon)"). Accelerator marks, line breaks and
// blanks at the ends are left out.
QString FieldTitle(const QWidget& field);
// Gives a field its caption, and a group where the widgets around it name none, as
// FieldTitle reads them.
void SetFieldCaption(QWidget& field, const QString& caption, const QString& group = {});

// A number as a person types it: blanks around it, an optional sign, digits with at most one
// decimal separator, a point or a comma. Nothing for anything else (an empty text, a second
// separator, a letter, a group separator, an exponent).
std::optional<double> TypedDecimal(const QString& text);

// The words of a refusal: "<field>: «typed» is not taken." (or that the field was left
// empty), then the reason and "The value shown before (shown) is kept.", lines ending in
// CR LF.
QString RefusalText(const QString& field, const QString& typed, const QString& reason,
                    const QString& shown);
// "The value must be a whole number in min..max." and "The value must be a number in
// min..max."
QString WholeRangeReason(int min, int max);
QString DecimalRangeReason(const QString& min, const QString& max);

// The shared end of an entry of the two spin boxes.
template <class Base>
class TEntrySpin : public Base {
 public:
  explicit TEntrySpin(QWidget* parent = nullptr);

  // Ends the entry under way as leaving the field would: true when what the field shows is a
  // value of the range; otherwise it is refused with its message.
  bool TakeEntry();
  // A step (arrow keys, the buttons, the mouse wheel) from a text that is no value refuses the
  // text instead of silently putting another value in its place.
  void stepBy(int steps) override;

  // Told after an entry was refused: the value before it is back and the message was shown.
  std::function<void()> OnRefused;
  // Told when Enter ended an entry that was taken; the key then goes no further, so that a
  // form's default button is pressed only through this.
  std::function<void()> OnEnter;
  // Shows the refusal's message; the program's message box unless a form sets another.
  std::function<void(const QString& text)> ShowRefusal;

  using TValue = decltype(std::declval<const Base&>().value());
  // A rule beyond the range (a width that must be odd): why a value of the range is not
  // taken, empty when it is. Such a value is refused as one beyond the range is.
  std::function<QString(TValue)> Rule;

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  // The reason a text of no value of the range is refused.
  virtual QString RangeReason() const = 0;

 private:
  // Ends the entry through the spin box's own handling; refuses what is no value of the
  // range. True when what was typed was taken.
  template <class Handle>
  bool EndEntry(Handle handle);
  // The text without the spin box's prefix and suffix.
  QString Bare(QString text) const;

  TValue entryStart_{};  // the value shown when the entry began
  bool typing_ = false;  // keys have changed the text since then
};

class TSpinEdit : public TEntrySpin<QSpinBox> {
 public:
  explicit TSpinEdit(QWidget* parent = nullptr) : TEntrySpin<QSpinBox>(parent) {}

 protected:
  QString RangeReason() const override;
};

// Decimal numbers, shown with a point; a comma typed is a point.
class TFloatSpinEdit : public TEntrySpin<QDoubleSpinBox> {
 public:
  explicit TFloatSpinEdit(QWidget* parent = nullptr) : TEntrySpin<QDoubleSpinBox>(parent) {}

  double valueFromText(const QString& text) const override;

 protected:
  QString RangeReason() const override;
};

// Watches a line edit whose text is a number (or any text check can judge): the text shown
// when the entry began is kept; when the entry ends (Enter, leaving the edit) a text check
// refuses is replaced by it, with the message of RefusalText naming the field. The guard is
// a child of the edit.
class TNumberEntry : public QObject {
 public:
  // The reason a text is refused; empty when it is taken.
  using TCheck = std::function<QString(const QString& text)>;

  TNumberEntry(QLineEdit* edit, TCheck check);

  // Told when an entry was taken (the text is the edit's), and when one was refused.
  std::function<void()> OnTaken;
  std::function<void()> OnRefused;
  std::function<void(const QString& text)> ShowRefusal;

  // Whether the edit's text is taken now; false after a refusal, with the text put back.
  bool EndEntry();
  // The text the last entry ended with, or the one a form wrote into the edit.
  const QString& Shown() const { return shown_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
  TCheck check_;
  QString shown_;
};

}  // namespace kes

// TSpinEdit: the program's spin box for whole numbers. Digits typed over the number it shows,
// from its first digit on, are taken as they come, though the new digits before the old ones
// make a number outside the range for a while: a key is never dropped. A number still
// outside the range when the entry ends (Enter, leaving the field) is not taken: the field
// shows its last value again and OnRefused hears what was typed.
#pragma once

#include <QSpinBox>
#include <functional>

namespace kes {

class TSpinEdit : public QSpinBox {
 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  // Called with the text that was not taken, after the last value is back.
  std::function<void(const QString& typed)> OnRefused;

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Ends the entry through the spin box's own handling of the event; says what it refused.
  template <class Handle>
  void EndEntry(Handle handle);
};

}  // namespace kes

#include "core/ui/spin_edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace kes {

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QValidator::State TSpinEdit::validate(QString& input, int& pos) const {
  const QValidator::State state = QSpinBox::validate(input, pos);
  if (state != QValidator::Invalid) return state;
  // A whole number, if one outside the range: an entry under way (nine digits at most, so
  // that it stays a number).
  QString bare = input;
  if (!prefix().isEmpty() && bare.startsWith(prefix())) bare.remove(0, prefix().size());
  if (!suffix().isEmpty() && bare.endsWith(suffix())) bare.chop(suffix().size());
  static const QRegularExpression kWholeNumber(QStringLiteral("^\\s*[-+]?[0-9]{1,9}\\s*$"));
  return kWholeNumber.match(bare).hasMatch() ? QValidator::Intermediate : state;
}

template <class Handle>
void TSpinEdit::EndEntry(Handle handle) {
  const bool refused = !hasAcceptableInput() && !lineEdit()->text().trimmed().isEmpty();
  const QString typed = cleanText();
  handle();
  if (refused && OnRefused) OnRefused(typed);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  EndEntry([&] { QSpinBox::focusOutEvent(event); });
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    EndEntry([&] { QSpinBox::keyPressEvent(event); });
    return;
  }
  QSpinBox::keyPressEvent(event);
}

}  // namespace kes

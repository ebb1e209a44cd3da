// The aspect inspector of the wheel view (InspWin): a small frame over the picture with the
// description of the aspect clicked (AspREdit) and a close button (btCloseAspInsp). A click
// into the text or on the button closes it.
#pragma once

#include <QFrame>
#include <QString>

class QTextEdit;
class QToolButton;

namespace kes {

class TAspectInspector : public QFrame {
 public:
  explicit TAspectInspector(QWidget* parent);

  // The text field's font size, points.
  void SetFontSize(int points);
  // Shows text with its top left corner at topLeft (the parent's pixels), sized to the text
  // and kept inside the parent where it fits; the text takes the keyboard focus, so that it
  // can be selected and copied.
  void ShowText(const QString& text, QPoint topLeft);
  QString Text() const;

  QTextEdit* AspREdit() const { return edit_; }
  QToolButton* CloseButton() const { return close_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTextEdit* edit_;
  QToolButton* close_;
};

}  // namespace kes

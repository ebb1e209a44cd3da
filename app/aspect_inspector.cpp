/*
 * Shows a framed, read-only text field with a close button over its parent; ShowText places and
 * opens it, and a press in the text or a click on the button hides it again. ShowText measures the
 * text with the field's current font, so SetFontSize must be called before it for the size to fit
 * the text.
 */
#include "app/aspect_inspector.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

namespace kes {
namespace {

constexpr int kTextMargin = 8;  // pixels around the text inside the field

}  // namespace

TAspectInspector::TAspectInspector(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("InspWin"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(0);
  edit_ = new QTextEdit;
  edit_->setObjectName(QStringLiteral("AspREdit"));
  edit_->setReadOnly(true);
  // The filter takes mouse presses in the text, so selection is left to the keyboard.
  edit_->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
  edit_->setLineWrapMode(QTextEdit::NoWrap);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_->setFrameShape(QFrame::NoFrame);
  edit_->viewport()->installEventFilter(this);
  row->addWidget(edit_, 1);
  close_ = new QToolButton;
  close_->setObjectName(QStringLiteral("btCloseAspInsp"));
  close_->setText(QStringLiteral("x"));
  close_->setAutoRaise(true);
  // The button takes no focus, so the focus stays in the text.
  close_->setFocusPolicy(Qt::NoFocus);
  row->addWidget(close_, 0, Qt::AlignTop);
  connect(close_, &QToolButton::clicked, this, &QWidget::hide);
  hide();
}

void TAspectInspector::SetFontSize(int points) {
  QFont font = edit_->font();
  // Sizes below 1 point become 1; the document's default font is set as well, so text set later
  // uses the new size.
  font.setPointSize(std::max(1, points));
  edit_->setFont(font);
  edit_->document()->setDefaultFont(font);
}

void TAspectInspector::ShowText(const QString& text, QPoint topLeft) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  edit_->clear();
  edit_->setPlainText(shown);
  const QFontMetrics metrics(edit_->font());
  const QStringList lines = shown.split(QLatin1Char('\n'));
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  // Each side gets the text margin, the frame width and one pixel: with a frame width of 1, the
  // margins add 2 × (8 + 1 + 1) = 20 pixels in each direction.
  const int margins = 2 * (kTextMargin + frameWidth() + 1);
  const QSize size(widest + margins + close_->sizeHint().width(),
                   static_cast<int>(lines.size()) * metrics.lineSpacing() + margins);
  resize(size);
  // Inside the parent where there is room: moved back from its right and bottom edges.
  QPoint at = topLeft;
  if (const QWidget* p = parentWidget()) {
    // For example, a 150 pixel wide inspector at x = 300 in a 400 pixel wide parent moves to x =
    // 250, and one wider than the parent sits at 0.
    at.setX(std::max(0, std::min(at.x(), p->width() - size.width())));
    at.setY(std::max(0, std::min(at.y(), p->height() - size.height())));
  }
  move(at);
  show();
  raise();
  edit_->setFocus(Qt::OtherFocusReason);
}

QString TAspectInspector::Text() const {
  return edit_->toPlainText();
}

bool TAspectInspector::eventFilter(QObject* watched, QEvent* event) {
  // A press in the text closes the inspector.
  if (watched == edit_->viewport() && event->type() == QEvent::MouseButtonPress) {
    // Eating the press keeps the text field from acting on it after the inspector is hidden.
    hide();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace kes

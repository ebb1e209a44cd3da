#include "present/controls/path_label.h"

#include <QResizeEvent>
#include <algorithm>

namespace kes {

TPathLabel::TPathLabel(const QString& name, QWidget* parent, int hintChars)
    : QLabel(parent), hintChars_(hintChars) {
  setObjectName(name);
}

void TPathLabel::SetPath(const QString& path) {
  path_ = path;
  setToolTip(path);
  Elide();
}

QSize TPathLabel::minimumSizeHint() const {
  // Room for the ellipsis only: the layout decides how much of the path shows.
  return {fontMetrics().horizontalAdvance(QChar(0x2026)), QLabel::minimumSizeHint().height()};
}

QSize TPathLabel::sizeHint() const {
  return {std::min(fontMetrics().horizontalAdvance(path_),
                   fontMetrics().averageCharWidth() * hintChars_),
          QLabel::sizeHint().height()};
}

void TPathLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void TPathLabel::Elide() {
  setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, contentsRect().width()));
}

}  // namespace kes

#include "present/controls/vo_check_combo.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/base/checked.h"

namespace kes {
namespace {

constexpr int kButtonWidth = 16;
constexpr int kMinLines = 7;
constexpr int kMaxLines = 100;
// The list keeps this far from the screen's bottom edge, or opens above the control.
constexpr int kScreenMargin = 20;
// Beyond the text height: the edit's frame and margins (eight border heights of one pixel).
constexpr int kHeightExtra = 8;

}  // namespace

TCheckListPopup::TCheckListPopup(TVOCheckCombo& owner)
    : QFrame(&owner, Qt::Popup), owner_(owner), list_(new QListWidget(this)) {
  setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  list_->setFrameShape(QFrame::Box);  // flat
  list_->installEventFilter(this);
}

void TCheckListPopup::mousePressEvent(QMouseEvent* e) {
  const QToolButton& b = owner_.Button();
  const QRect button(b.mapToGlobal(QPoint(0, 0)), b.size());
  if (button.contains(e->globalPosition().toPoint())) {
    // Qt would hand the press on to the button, which would open the list again.
    setAttribute(Qt::WA_NoMouseReplay);
    close();
    return;
  }
  QFrame::mousePressEvent(e);
}

bool TCheckListPopup::eventFilter(QObject* watched, QEvent* e) {
  if (watched == list_ && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QFrame::eventFilter(watched, e);
}

TVOCheckCombo::TVOCheckCombo(QWidget* parent)
    : QWidget(parent),
      edit_(new QLineEdit(this)),
      button_(new QToolButton(this)),
      popup_(new TCheckListPopup(*this)) {
  edit_->setReadOnly(true);
  edit_->installEventFilter(this);
  SetEditColor(Qt::white);
  button_->setArrowType(Qt::DownArrow);
  button_->setFocusPolicy(Qt::NoFocus);
  connect(button_, &QToolButton::clicked, this, &TVOCheckCombo::DropDown);

  QListWidget& list = popup_->List();
  connect(&list, &QListWidget::itemChanged, this, [this] { emit OnClickCheck(); });
  connect(&list, &QListWidget::itemClicked, this, [this, &list] {
    SetItemIndex(list.currentRow());
    if (const QListWidgetItem* item = list.currentItem()) edit_->setText(item->text());
    emit OnClick();
  });
  resize(121, 24);
  AdjustLayout();
}

QSize TVOCheckCombo::sizeHint() const {
  return {121, QFontMetrics(font()).height() + kHeightExtra};
}

QString TVOCheckCombo::Text() const {
  return edit_->text().trimmed();
}

void TVOCheckCombo::SetText(const QString& text) {
  const QString t = text.trimmed();
  if (t != edit_->text()) edit_->setText(t);
}

void TVOCheckCombo::SetItems(const QStringList& items) {
  items_ = items;
  if (sorted_) items_.sort(Qt::CaseInsensitive);
  ItemsChanged();
}

void TVOCheckCombo::ItemsChanged() {
  QListWidget& list = popup_->List();
  std::vector<bool> was;
  for (int i = 0; i < list.count(); ++i) was.push_back(list.item(i)->checkState() == Qt::Checked);
  // Filling the list is no click of the user's.
  const QSignalBlocker quiet(&list);
  list.clear();
  edit_->clear();
  for (int i = 0; i < items_.size(); ++i) {
    auto* item = new QListWidgetItem(items_[i], &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const bool on = static_cast<size_t>(i) < was.size() && was[static_cast<size_t>(i)];
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

void TVOCheckCombo::SetNotFocusColor(const QColor& color) {
  notFocusColor_ = color;
  if (!edit_->hasFocus()) SetEditColor(color);
}

void TVOCheckCombo::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  sorted_ = sorted;
  if (sorted_) SetItems(items_);
}

void TVOCheckCombo::SetColumns(int columns) {
  columns_ = columns;
  LayoutColumns();
}

void TVOCheckCombo::SetDropDownLines(int lines) {
  if (lines >= kMinLines && lines <= kMaxLines) dropDownLines_ = lines;
}

int TVOCheckCombo::CheckedCount() const {
  const QListWidget& list = popup_->List();
  int n = 0;
  for (int i = 0; i < list.count(); ++i) n += list.item(i)->checkState() == Qt::Checked;
  return n;
}

bool TVOCheckCombo::Checked(int index) const {
  const QListWidget& list = popup_->List();
  const auto i = CheckedIndex(index, static_cast<size_t>(list.count()), "TVOCheckCombo.Checked");
  return list.item(static_cast<int>(i))->checkState() == Qt::Checked;
}

void TVOCheckCombo::SetChecked(int index, bool checked) {
  QListWidget& list = popup_->List();
  const auto i = CheckedIndex(index, static_cast<size_t>(list.count()), "TVOCheckCombo.Checked");
  const QSignalBlocker quiet(&list);
  list.item(static_cast<int>(i))->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TVOCheckCombo::GetItemIndex() const {
  return popup_->List().currentRow();
}

void TVOCheckCombo::SetItemIndex(int index) {
  QListWidget& list = popup_->List();
  if (index == list.currentRow() || index >= list.count() || index < -1) return;
  list.setCurrentRow(index);
  if (index >= 0) edit_->setText(list.item(index)->text());
}

void TVOCheckCombo::DropDown() {
  QListWidget& list = popup_->List();
  if (columns_ > 1) {
    dropDownLines_ = std::clamp(list.count() / columns_ + 1, kMinLines, kMaxLines);
  }
  popup_->setFont(font());
  int row = list.sizeHintForRow(0);
  if (row <= 0) row = QFontMetrics(font()).height();
  const int h = row * dropDownLines_ + 4;
  const QPoint below = mapToGlobal(QPoint(0, height()));
  int top = below.y();
  if (const QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    if (top + h > area.y() + area.height() - kScreenMargin) top = below.y() - h - height();
  }
  popup_->setGeometry(below.x(), top, width(), h);
  popup_->show();
  LayoutColumns();
}

bool TVOCheckCombo::IsDroppedDown() const {
  return popup_->isVisible();
}

void TVOCheckCombo::LayoutColumns() {
  QListWidget& list = popup_->List();
  list.setFlow(QListView::TopToBottom);
  if (columns_ > 1) {
    list.setWrapping(true);
    list.setResizeMode(QListView::Adjust);
    const int row = std::max(1, list.sizeHintForRow(0));
    list.setGridSize(QSize(std::max(1, list.viewport()->width() / columns_), row));
  } else {
    list.setWrapping(false);
    list.setGridSize(QSize());
  }
}

void TVOCheckCombo::SetEditColor(const QColor& color) {
  QPalette p = edit_->palette();
  p.setColor(QPalette::Base, color);
  edit_->setPalette(p);
}

bool TVOCheckCombo::eventFilter(QObject* watched, QEvent* e) {
  if (watched == edit_) {
    if (e->type() == QEvent::FocusIn) {
      SetEditColor(Qt::white);
      emit OnEnter();
    } else if (e->type() == QEvent::FocusOut) {
      SetEditColor(notFocusColor_);
      emit OnExit();
    }
  }
  return QWidget::eventFilter(watched, e);
}

void TVOCheckCombo::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) {
    edit_->setEnabled(isEnabled());
    button_->setEnabled(isEnabled());
  } else if (e->type() == QEvent::FontChange) {
    AdjustLayout();
    update();
  }
}

void TVOCheckCombo::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  AdjustLayout();
}

void TVOCheckCombo::AdjustHeight() {
  const int h = QFontMetrics(font()).height() + kHeightExtra;
  if (height() != h) setFixedHeight(h);
}

void TVOCheckCombo::AdjustLayout() {
  AdjustHeight();
  const int h = height();
  const int editWidth = std::max(0, width() - kButtonWidth - 3);
  edit_->setGeometry(0, 0, editWidth, h);
  button_->setGeometry(editWidth + 1, 1, kButtonWidth, std::max(0, h - 2));
}

}  // namespace kes

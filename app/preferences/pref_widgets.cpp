#include "app/preferences/pref_widgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/ui/spin_edit.h"
#include "platform/canvas/tcolor.h"

namespace kes {

TRadioGroup::TRadioGroup(const QString& name, const QString& caption, const QStringList& items,
                         int columns, QWidget* parent)
    : QGroupBox(caption, parent), grid_(new QGridLayout(this)), columns_(std::max(1, columns)) {
  setObjectName(name);
  group_.setExclusive(true);
  connect(&group_, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
  SetItems(items);
}

void TRadioGroup::SetItems(const QStringList& items, int index) {
  if (items.size() == buttons_.size()) {
    // The same buttons, so that they keep their place in the keyboard's order.
    for (int i = 0; i < items.size(); ++i) buttons_[i]->setText(items[i]);
    SetItemIndex(index);
    return;
  }
  for (QRadioButton* b : buttons_) {
    group_.removeButton(b);
    delete b;
  }
  buttons_.clear();
  const int rows = (static_cast<int>(items.size()) + columns_ - 1) / columns_;
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    b->setObjectName(objectName() + QString::number(i));
    group_.addButton(b, i);
    grid_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    buttons_ << b;
  }
  SetItemIndex(index);
}

int TRadioGroup::ItemIndex() const {
  return group_.checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
  const QSignalBlocker blocker(group_);
  if (index >= 0 && index < buttons_.size()) {
    buttons_[index]->setChecked(true);
    return;
  }
  // No item: an exclusive group keeps its checked button, so it lets go for a moment.
  group_.setExclusive(false);
  for (QRadioButton* b : buttons_) b->setChecked(false);
  group_.setExclusive(true);
}

QRadioButton* TRadioGroup::Button(int index) const {
  return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

TCheckGroup::TCheckGroup(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {
  setObjectName(name);
  new QVBoxLayout(this);
}

void TCheckGroup::SetItems(const QStringList& items, const TBoolA& checks) {
  qDeleteAll(boxes_);
  boxes_.clear();
  for (int i = 0; i < items.size(); ++i) {
    auto* box = new QCheckBox(items[i], this);
    box->setObjectName(objectName() + QString::number(i));
    box->setChecked(static_cast<size_t>(i) < checks.size() && checks[static_cast<size_t>(i)]);
    connect(box, &QCheckBox::clicked, this, [this, i] { emit Clicked(i); });
    layout()->addWidget(box);
    boxes_ << box;
  }
}

bool TCheckGroup::IsChecked(int index) const {
  return index >= 0 && index < boxes_.size() && boxes_[index]->isChecked();
}

void TCheckGroup::SetChecked(int index, bool on) {
  if (index >= 0 && index < boxes_.size()) boxes_[index]->setChecked(on);
}

TBoolA TCheckGroup::Checks() const {
  TBoolA checks;
  for (const QCheckBox* box : boxes_) checks.push_back(box->isChecked());
  return checks;
}

QCheckBox* TCheckGroup::Box(int index) const {
  return index >= 0 && index < boxes_.size() ? boxes_[index] : nullptr;
}

TCheckList::TCheckList(const QString& name, QWidget* parent) : QListWidget(parent) {
  setObjectName(name);
  // Code changes items only with the signals blocked: what arrives here is the user's.
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (item) emit Toggled(row(item));
  });
}

void TCheckList::SetItems(const QStringList& items, const TBoolA& checks) {
  const QSignalBlocker blocker(this);
  clear();
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QListWidgetItem(items[i], this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const bool on = static_cast<size_t>(i) < checks.size() && checks[static_cast<size_t>(i)];
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

bool TCheckList::IsChecked(int row) const {
  const QListWidgetItem* it = item(row);
  return it && it->checkState() == Qt::Checked;
}

void TCheckList::SetChecked(int row, bool on) {
  const QSignalBlocker blocker(this);
  if (QListWidgetItem* it = item(row)) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TCheckList::SetAll(bool on) {
  for (int i = 0; i < count(); ++i) SetChecked(i, on);
}

void TCheckList::SetChecks(const TBoolA& checks, size_t start) {
  for (int i = 0; i < count(); ++i) {
    const size_t k = start + static_cast<size_t>(i);
    SetChecked(i, k < checks.size() && checks[k]);
  }
}

TBoolA TCheckList::Checks() const {
  TBoolA checks;
  for (int i = 0; i < count(); ++i) checks.push_back(IsChecked(i));
  return checks;
}

void TCheckList::SetItemEnabled(int row, bool enabled) {
  const QSignalBlocker blocker(this);
  if (QListWidgetItem* it = item(row)) {
    it->setFlags(enabled ? it->flags() | Qt::ItemIsEnabled : it->flags() & ~Qt::ItemIsEnabled);
  }
}

bool TCheckList::IsItemEnabled(int row) const {
  const QListWidgetItem* it = item(row);
  return it && (it->flags() & Qt::ItemIsEnabled);
}

TClickLabel::TClickLabel(const QString& name, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
  setObjectName(name);
  setCursor(Qt::PointingHandCursor);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit Clicked();
  }
}

void ShowColors(QLabel& label, TColor text, TColor background) {
  QPalette p = label.palette();
  p.setColor(QPalette::WindowText, ColorFromTColor(text));
  p.setColor(QPalette::Window, ColorFromTColor(background));
  label.setPalette(p);
  label.setAutoFillBackground(true);
}

void ShowTextColor(QLabel& label, TColor text) {
  QPalette p = label.palette();
  p.setColor(QPalette::WindowText, ColorFromTColor(text));
  label.setPalette(p);
}

QSpinBox* NewSpin(const QString& name, int min, int max, const QString& caption, QWidget* parent) {
  auto* spin = new TSpinEdit(parent);
  spin->setObjectName(name);
  spin->setRange(min, max);
  SetFieldCaption(*spin, caption);
  return spin;
}

}  // namespace kes

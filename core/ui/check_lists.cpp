#include "core/ui/check_lists.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/astro/math/dms.h"
#include "core/ui/message_dlg.h"

namespace kes {
namespace {

constexpr int kBitSetItems = 16;

bool Ticked(const QListWidgetItem* item) {
  return item->checkState() == Qt::Checked;
}

void Tick(QListWidgetItem* item, bool on) {
  item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void AddCheckItem(QListWidget& list, const QString& text, bool on) {
  auto* item = new QListWidgetItem(text, &list);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  Tick(item, on);
}

bool At(const TBoolA& bools, qsizetype i) {
  return i >= 0 && static_cast<size_t>(i) < bools.size() && bools[static_cast<size_t>(i)];
}

template <class Button>
QList<Button*> Buttons(const QGroupBox& group) {
  return group.findChildren<Button*>(QString(), Qt::FindDirectChildrenOnly);
}

// Removes the group's buttons and returns its layout, made when it has none. New buttons
// are set before anything is connected to them, so filling emits nothing.
QLayout& EmptyGroup(QGroupBox& group) {
  for (QAbstractButton* button : Buttons<QAbstractButton>(group)) delete button;
  if (!group.layout()) new QVBoxLayout(&group);
  return *group.layout();
}

}  // namespace

uint16_t ReadCheckListBox(const QListWidget& list) {
  if (list.count() > kBitSetItems) {
    MessageDlg(QStringLiteral("ReadCheckListBox error\r\nThe CheckListBox cannot contain more "
                              "than 16 items"),
               mtError, {mbOK});
    return 0;
  }
  uint16_t bits = 0;
  for (int i = 0; i < list.count(); ++i) {
    if (Ticked(list.item(i))) bits = static_cast<uint16_t>(bits | (1u << i));
  }
  return bits;
}

void WriteCheckListBox(QListWidget& list, uint16_t bits) {
  const QSignalBlocker blocker(list);
  for (int i = 0; i < list.count(); ++i) {
    Tick(list.item(i), i < kBitSetItems && (bits >> i & 1u) != 0);
  }
}

void BitsToCheckList(uint32_t bits, QListWidget& list) {
  const QSignalBlocker blocker(list);
  for (int i = 0; i < list.count(); ++i) Tick(list.item(i), (bits >> (i % 32) & 1u) != 0);
}

void BoolsToCheckList(const TBoolA& bools, QListWidget& list) {
  const QSignalBlocker blocker(list);
  const int n = std::min<int>(list.count(), static_cast<int>(bools.size()));
  for (int i = 0; i < n; ++i) Tick(list.item(i), bools[static_cast<size_t>(i)]);
}

void FillCheckList(const TBoolA& bools, const QStringList& texts, QListWidget& list) {
  const QSignalBlocker blocker(list);
  list.clear();
  for (size_t i = 0; i < bools.size(); ++i) {
    const auto k = static_cast<qsizetype>(i);
    AddCheckItem(list, k < texts.size() ? texts[k] : QStringLiteral("no string"), bools[i]);
  }
}

void FillCheckListUpTo(const QStringList& texts, const TBoolA& bools, int lastIndex,
                       QListWidget& list) {
  const QSignalBlocker blocker(list);
  list.clear();
  const qsizetype n = std::min<qsizetype>(texts.size(), qsizetype{lastIndex} + 1);
  for (qsizetype i = 0; i < n; ++i) AddCheckItem(list, texts[i], At(bools, i));
}

void CheckListToBools(const QListWidget& list, TBoolA& bools, uint8_t start) {
  const size_t needed = size_t{start} + static_cast<size_t>(list.count());
  if (bools.size() < needed) bools.resize(needed, false);
  for (int i = 0; i < list.count(); ++i)
    bools[start + static_cast<size_t>(i)] = Ticked(list.item(i));
}

void CheckGroupToBools(const QGroupBox& group, TBoolA& bools) {
  const QList<QCheckBox*> boxes = Buttons<QCheckBox>(group);
  bools.assign(static_cast<size_t>(boxes.size()), false);
  for (qsizetype i = 0; i < boxes.size(); ++i)
    bools[static_cast<size_t>(i)] = boxes[i]->isChecked();
}

void FillCheckGroup(QGroupBox& group, const TBoolA& bools, const QStringList& texts) {
  QLayout& layout = EmptyGroup(group);
  const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(bools.size()), texts.size());
  for (qsizetype i = 0; i < n; ++i) {
    auto* box = new QCheckBox(texts[i], &group);
    box->setChecked(bools[static_cast<size_t>(i)]);
    layout.addWidget(box);
  }
}

void FillRadioGroup(QGroupBox& group, const QStringList& texts, int itemIndex) {
  QLayout& layout = EmptyGroup(group);
  for (qsizetype i = 0; i < texts.size(); ++i) {
    auto* button = new QRadioButton(texts[i], &group);
    button->setChecked(i == itemIndex);
    layout.addWidget(button);
  }
}

int RadioGroupIndex(const QGroupBox& group) {
  const QList<QRadioButton*> buttons = Buttons<QRadioButton>(group);
  for (qsizetype i = 0; i < buttons.size(); ++i) {
    if (buttons[i]->isChecked()) return static_cast<int>(i);
  }
  return -1;
}

void FitListWidth(QListWidget& list, int limit) {
  if (list.count() == 0) return;
  const QFontMetrics metrics(list.font());
  int widest = 0;
  for (int i = 0; i < list.count(); ++i) {
    widest = std::max(widest, metrics.horizontalAdvance(list.item(i)->text() + QLatin1Char('_')));
  }
  const int inner = std::min(limit, widest + 18);
  list.setFixedWidth(inner + 2 * list.frameWidth());
}

void ClearStatusPanels(QStatusBar& bar) {
  for (QLabel* panel : bar.findChildren<QLabel*>()) panel->clear();
}

void DegToEdits(QSpinBox& degrees, QSpinBox& minutes, QSpinBox& seconds, double angle) {
  const TDmsFields f = SplitDegrees(angle);
  degrees.setValue(f.Degrees);
  minutes.setValue(f.Minutes);
  seconds.setValue(f.Seconds);
}

void DegToEditsNS(QSpinBox& degrees, QSpinBox& minutes, QSpinBox& seconds, QComboBox& hemisphere,
                  double angle) {
  DegToEdits(degrees, minutes, seconds, angle);
  hemisphere.setCurrentIndex(angle < 0 ? 1 : 0);
}

}  // namespace kes

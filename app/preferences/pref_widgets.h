// Controls of the settings forms, each named (QObject::objectName) as the settings know it:
// a radio group, a group of check boxes, a check list, a clickable label. Their signals say
// what the user did and never what code set: filling or setting them emits nothing.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStringList>

#include "core/model/settings/color_sets.h"
#include "core/model/settings/settings_text.h"

class QCheckBox;
class QGridLayout;
class QRadioButton;
class QSpinBox;

namespace kes {

// Radio buttons in a group box, laid out in columns, top to bottom.
class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(const QString& name, const QString& caption, const QStringList& items = {},
              int columns = 1, QWidget* parent = nullptr);

  // Replaces the buttons (the same number of items only renames them); index selects one (-1
  // or beyond them: none).
  void SetItems(const QStringList& items, int index = -1);
  int Count() const { return static_cast<int>(buttons_.size()); }
  int ItemIndex() const;  // -1 for none
  void SetItemIndex(int index);
  QRadioButton* Button(int index) const;

 signals:
  void Clicked(int index);

 private:
  QButtonGroup group_;
  QGridLayout* grid_ = nullptr;
  QList<QRadioButton*> buttons_;
  int columns_;
};

// Check boxes in a group box, one per item, top to bottom.
class TCheckGroup : public QGroupBox {
  Q_OBJECT

 public:
  TCheckGroup(const QString& name, const QString& caption, QWidget* parent = nullptr);

  // One box per text, ticked by the flag of the same index (false beyond the flags).
  void SetItems(const QStringList& items, const TBoolA& checks);
  int Count() const { return static_cast<int>(boxes_.size()); }
  bool IsChecked(int index) const;
  void SetChecked(int index, bool on);
  TBoolA Checks() const;
  QCheckBox* Box(int index) const;

 signals:
  void Clicked(int index);

 private:
  QList<QCheckBox*> boxes_;
};

// A list of checkable items; Toggled(row) when the user ticks or clears an item.
class TCheckList : public QListWidget {
  Q_OBJECT

 public:
  explicit TCheckList(const QString& name, QWidget* parent = nullptr);

  void SetItems(const QStringList& items, const TBoolA& checks);
  bool IsChecked(int row) const;
  void SetChecked(int row, bool on);
  void SetAll(bool on);
  // Item i ticked by flag start + i.
  void SetChecks(const TBoolA& checks, size_t start = 0);
  TBoolA Checks() const;
  void SetItemEnabled(int row, bool enabled);
  bool IsItemEnabled(int row) const;

 signals:
  void Toggled(int row);
};

// A label that says when it was clicked with the left button.
class TClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TClickLabel(const QString& name, const QString& text = {}, QWidget* parent = nullptr);

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The label's text drawn in text on the background colour (colour-set colours).
void ShowColors(QLabel& label, TColor text, TColor background);
// Only the text colour.
void ShowTextColor(QLabel& label, TColor text);

// A named spin box over min..max (a TSpinEdit); caption names it, with its group, in the
// message that refuses a value typed out of range.
QSpinBox* NewSpin(const QString& name, int min, int max, const QString& caption,
                  QWidget* parent = nullptr);

}  // namespace kes

// Moving settings in and out of the list controls of the forms. A check list is a
// QListWidget of checkable items; a check group and a radio group are QGroupBoxes holding
// QCheckBoxes or QRadioButtons, in the order they were added. Item i of a list stands for
// element start + i of a Boolean array, or bit i of a bit set. Filling a control emits no
// change signals.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QSpinBox>
#include <QStatusBar>
#include <QStringList>
#include <cstdint>

#include "core/model/settings/settings_text.h"

namespace kes {

// The ticked items as a 16-bit set. A list of more than 16 items shows the error box
// "ReadCheckListBox error\r\nThe CheckListBox cannot contain more than 16 items" and gives 0.
uint16_t ReadCheckListBox(const QListWidget& list);
// Item i ticked when bit i is set (items beyond the 16th are cleared).
void WriteCheckListBox(QListWidget& list, uint16_t bits);
// Item i ticked when bit (i mod 32) of bits is set.
void BitsToCheckList(uint32_t bits, QListWidget& list);

// Item i takes element i, for every element that has an item.
void BoolsToCheckList(const TBoolA& bools, QListWidget& list);
// Replaces the items: one per element, with the text of the same index or "no string" when
// there are fewer texts, ticked by the element.
void FillCheckList(const TBoolA& bools, const QStringList& texts, QListWidget& list);
// Replaces the items by texts 0..lastIndex (within the texts), ticked by the array (false
// beyond its end).
void FillCheckListUpTo(const QStringList& texts, const TBoolA& bools, int lastIndex,
                       QListWidget& list);
// Element start + i takes item i's tick; the array grows to start + the item count when it
// is shorter.
void CheckListToBools(const QListWidget& list, TBoolA& bools, uint8_t start);
// The skinned check list of the forms is the same control.
inline void SuiCheckListToBools(const QListWidget& list, TBoolA& bools, uint8_t start) {
  CheckListToBools(list, bools, start);
}

// One element per check box of the group.
void CheckGroupToBools(const QGroupBox& group, TBoolA& bools);
// Replaces the group's check boxes: one per element that has a text, ticked by the element.
void FillCheckGroup(QGroupBox& group, const TBoolA& bools, const QStringList& texts);
// Replaces the group's radio buttons by one per text and selects itemIndex (none when it is
// outside them).
void FillRadioGroup(QGroupBox& group, const QStringList& texts, int itemIndex);
// The index of the selected radio button of the group; -1 for none.
int RadioGroupIndex(const QGroupBox& group);

// The list's inner width becomes the smaller of limit and its widest item text (measured
// with "_" appended) + 18 pixels; an empty list is left alone.
void FitListWidth(QListWidget& list, int limit);

// Empties the text of every panel (label) of the status bar.
void ClearStatusPanels(QStatusBar& bar);

// The absolute angle in three number edits as SplitDegrees gives it (core/astro/math/dms.h).
void DegToEdits(QSpinBox& degrees, QSpinBox& minutes, QSpinBox& seconds, double angle);
// The same, and the hemisphere choice: item 1 for a negative angle, else 0.
void DegToEditsNS(QSpinBox& degrees, QSpinBox& minutes, QSpinBox& seconds, QComboBox& hemisphere,
                  double angle);

}  // namespace kes

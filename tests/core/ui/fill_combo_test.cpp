#include "core/ui/fill_combo.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace kes {
namespace {

QStringList Items(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}

QStringList Letters(int n) {
  QStringList texts;
  for (int i = 0; i < n; ++i) texts << QString(QChar('a' + i));
  return texts;
}

TEST(FillCombo, NumberingAndTheLastIndex) {
  QComboBox combo;
  combo.addItem("left over");
  FillCombo(combo, Letters(5), true, 10, 2);
  EXPECT_EQ(Items(combo), (QStringList{" 1. a", " 2. b", " 3. c", " 4. d", " 5. e"}));
  EXPECT_EQ(combo.currentIndex(), 2);

  FillCombo(combo, Letters(5), false, 1, 0);
  EXPECT_EQ(Items(combo), (QStringList{"a", "b"}));

  FillCombo(combo, Letters(12), true, -1, -1);
  ASSERT_EQ(combo.count(), 12);
  EXPECT_EQ(combo.itemText(9), "10. j");
  EXPECT_EQ(combo.currentIndex(), -1);

  FillCombo(combo, Letters(3), false, -1, 7);  // beyond the items: nothing selected
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentIndex(), -1);

  FillCombo(combo, {}, true, 5, 0);
  EXPECT_EQ(combo.count(), 0);
}

}  // namespace
}  // namespace kes

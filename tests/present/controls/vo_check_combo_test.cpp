#include "present/controls/vo_check_combo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "tests/present/controls/control_test_support.h"

namespace kes {
namespace {

QStringList Planets() {
  return {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"};
}

// The control in a window of its own, shown and active.
class CheckCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(combo_);
    layout->addWidget(other_);
    layout->addStretch();
    window_.resize(300, 200);
    window_.move(100, 50);
    test::ShowActive(window_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    combo_->SetItems(Planets());
  }
  void ClickButton() { QTest::mouseClick(&combo_->Button(), Qt::LeftButton); }
  // A click on the button while the list is open: the window system hands the press to the
  // open list's window, as for any click outside it, and the release to the window below.
  void ClickButtonThroughTheList() {
    QToolButton& b = combo_->Button();
    const QPoint global = b.mapToGlobal(b.rect().center());
    QWidget& popup = combo_->Popup();
    QTest::mousePress(popup.windowHandle(), Qt::LeftButton, {}, popup.mapFromGlobal(global));
    QTest::qWait(10);  // a press handed on to the button would arrive now
    QTest::mouseRelease(window_.windowHandle(), Qt::LeftButton, {}, window_.mapFromGlobal(global));
  }

  QWidget window_;
  TVOCheckCombo* combo_ = new TVOCheckCombo;
  QLineEdit* other_ = new QLineEdit;
};

TEST_F(CheckCombo, ButtonOpensAndClosesWithoutReopening) {
  ClickButton();
  ASSERT_TRUE(combo_->IsDroppedDown());
  ClickButtonThroughTheList();
  EXPECT_FALSE(combo_->IsDroppedDown());
  QTest::qWait(20);
  EXPECT_FALSE(combo_->IsDroppedDown());

  ClickButton();
  ASSERT_TRUE(combo_->IsDroppedDown());
  QTest::keyClick(&combo_->CheckList(), Qt::Key_Escape);
  EXPECT_FALSE(combo_->IsDroppedDown());
}

TEST_F(CheckCombo, OpensBelowWithTheLinesAndWidthOfTheControl) {
  combo_->DropDown();
  const QRect popup = combo_->Popup().geometry();
  EXPECT_EQ(popup.topLeft(), combo_->mapToGlobal(QPoint(0, combo_->height())));
  EXPECT_EQ(popup.width(), combo_->width());
  EXPECT_EQ(popup.height(), combo_->CheckList().sizeHintForRow(0) * 7 + 4);
}

TEST_F(CheckCombo, OpensAboveNearTheBottomOfTheScreen) {
  const QRect screen = combo_->screen()->availableGeometry();
  window_.move(100, screen.bottom() - 120);
  QTest::qWait(10);
  combo_->DropDown();
  const QRect popup = combo_->Popup().geometry();
  const int controlTop = combo_->mapToGlobal(QPoint(0, 0)).y();
  EXPECT_EQ(popup.bottom() + 1, controlTop);
}

TEST_F(CheckCombo, DropDownLinesKeepTheirRange) {
  struct TCase {
    int Set, Kept;
  } const cases[] = {{5, 7}, {101, 7}, {50, 50}, {100, 100}, {7, 7}};
  for (const TCase& c : cases) {
    combo_->SetDropDownLines(7);
    combo_->SetDropDownLines(c.Set);
    EXPECT_EQ(combo_->DropDownLines(), c.Kept) << c.Set;
  }
}

TEST_F(CheckCombo, ColumnsSetTheLinesFromTheItems) {
  QStringList forty;
  for (int i = 0; i < 40; ++i) forty << QString("Item %1").arg(i);
  combo_->SetItems(forty);
  combo_->SetColumns(4);
  combo_->DropDown();
  EXPECT_EQ(combo_->DropDownLines(), 11);
  QListWidget& list = combo_->CheckList();
  EXPECT_EQ(combo_->Popup().height(), list.sizeHintForRow(0) * 11 + 4);
  // Items run down a column, then on in the next one.
  EXPECT_EQ(list.visualItemRect(list.item(1)).left(), list.visualItemRect(list.item(0)).left());
  EXPECT_GT(list.visualItemRect(list.item(20)).left(), list.visualItemRect(list.item(0)).left());
}

TEST_F(CheckCombo, RefillingKeepsChecksByPositionAndCountsThem) {
  for (int i : {0, 1, 2}) combo_->SetChecked(i, true);
  EXPECT_EQ(combo_->CheckedCount(), 3);
  QSignalSpy checks(combo_, &TVOCheckCombo::OnClickCheck);
  combo_->SetItems({"Uranus", "Neptune"});
  EXPECT_TRUE(combo_->Checked(0));
  EXPECT_TRUE(combo_->Checked(1));
  EXPECT_EQ(combo_->CheckedCount(), 2);
  EXPECT_EQ(checks.count(), 0);  // no click of the user's
  EXPECT_THROW(combo_->Checked(2), RangeError);
}

TEST_F(CheckCombo, ClickingItemsAndChecks) {
  ClickButton();
  QListWidget& list = combo_->CheckList();
  QSignalSpy clicks(combo_, &TVOCheckCombo::OnClick);
  QSignalSpy checks(combo_, &TVOCheckCombo::OnClickCheck);
  const QRect venus = list.visualItemRect(list.item(3));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, venus.center() + QPoint(20, 0));
  EXPECT_EQ(combo_->GetItemIndex(), 3);
  EXPECT_EQ(combo_->Text(), "Venus");
  EXPECT_EQ(clicks.count(), 1);

  list.item(4)->setCheckState(Qt::Checked);  // as the check box's click does
  EXPECT_EQ(checks.count(), 1);
  EXPECT_EQ(combo_->CheckedCount(), 1);

  combo_->SetItemIndex(6);
  EXPECT_EQ(combo_->Text(), "Saturn");
  combo_->SetItemIndex(7);  // beyond the items
  EXPECT_EQ(combo_->GetItemIndex(), 6);
}

TEST_F(CheckCombo, DisablingReachesEditAndButton) {
  combo_->setEnabled(false);
  EXPECT_FALSE(combo_->Edit().isEnabled());
  EXPECT_FALSE(combo_->Button().isEnabled());
  combo_->setEnabled(true);
  EXPECT_TRUE(combo_->Edit().isEnabled());
  EXPECT_TRUE(combo_->Button().isEnabled());
}

TEST_F(CheckCombo, EditIsWhiteOnlyWhileFocused) {
  other_->setFocus();
  combo_->SetNotFocusColor(Qt::yellow);
  QSignalSpy enters(combo_, &TVOCheckCombo::OnEnter);
  QSignalSpy exits(combo_, &TVOCheckCombo::OnExit);
  EXPECT_EQ(combo_->Edit().palette().color(QPalette::Base), QColor(Qt::yellow));
  combo_->Edit().setFocus();
  EXPECT_EQ(combo_->Edit().palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(enters.count(), 1);
  other_->setFocus();
  EXPECT_EQ(combo_->Edit().palette().color(QPalette::Base), QColor(Qt::yellow));
  EXPECT_EQ(exits.count(), 1);
}

TEST_F(CheckCombo, TextIsTrimmedAndItemsCanBeSorted) {
  combo_->SetText("  Mars ");
  EXPECT_EQ(combo_->Text(), "Mars");
  EXPECT_EQ(combo_->Edit().text(), "Mars");
  combo_->SetSorted(true);
  EXPECT_EQ(combo_->Items().front(), "Jupiter");
  combo_->SetItems({"b", "A", "c"});
  EXPECT_EQ(combo_->Items(), QStringList({"A", "b", "c"}));
}

TEST_F(CheckCombo, HeightFollowsTheFont) {
  QFont big = combo_->font();
  big.setPointSize(20);
  combo_->setFont(big);
  EXPECT_EQ(combo_->height(), QFontMetrics(big).height() + 8);
  EXPECT_EQ(combo_->Button().height(), combo_->height() - 2);
  EXPECT_EQ(combo_->Edit().width(), combo_->width() - 16 - 3);
}

}  // namespace
}  // namespace kes

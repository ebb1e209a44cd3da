// The program's number fields on their own, offscreen: what the forms' tables of entry
// patterns do not reach (a spin box following each key, a suffix, a step from a text that is
// no value, a window that takes the focus for a while, a rule beyond the range, the words of
// a refusal).
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include <gtest/gtest.h>

#include "core/ui/message_dlg.h"
#include "core/ui/message_form.h"
#include "core/ui/spin_edit.h"

namespace kes {
namespace {

// A form with a spin box in a group and a field beside it; every box's text recorded.
class SpinEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form_);
    auto* group = new QGroupBox(QStringLiteral(" Tables  "), &form_);
    auto* inGroup = new QVBoxLayout(group);
    spin_ = new TSpinEdit(group);
    SetFieldCaption(*spin_, QStringLiteral("Start &Month:"));
    spin_->setRange(1, 12);
    spin_->setValue(12);
    inGroup->addWidget(spin_);
    beside_ = new QLineEdit(&form_);
    layout->addWidget(group);
    layout->addWidget(beside_);
    form_.show();
    QApplication::setActiveWindow(&form_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  }

  void Type(QAbstractSpinBox* spin, const QString& text) {
    spin->setFocus(Qt::MouseFocusReason);
    spin->selectAll();  // the number, without the suffix
    if (text.isEmpty()) QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, text);
  }

  QWidget form_;
  TSpinEdit* spin_ = nullptr;
  QLineEdit* beside_ = nullptr;
  std::vector<QString> boxes_;
  TScopedMessageFormRunner runner_{[this](TMessageForm& box) {
    boxes_.push_back(box.Message()->text());
    box.Button(mbOK)->click();
    return box.result();
  }};
};

// "13" typed over 12 passes through 1, which a spin box following each key takes on the way:
// the refusal brings back 12, the value before the entry, in both kinds, and the message
// names the field with its group.
TEST_F(SpinEditTest, ARefusedEntryBringsBackTheValueBeforeItWhateverWasTakenOnTheWay) {
  for (const bool follow : {true, false}) {
    SCOPED_TRACE(follow ? "following each key" : "at the end of the entry");
    spin_->setKeyboardTracking(follow);
    spin_->setValue(12);
    std::vector<int> seen;
    const auto c =
        QObject::connect(spin_, &QSpinBox::valueChanged, [&seen](int v) { seen.push_back(v); });
    boxes_.clear();
    Type(spin_, QStringLiteral("13"));
    QTest::keyClick(spin_, Qt::Key_Tab);
    QObject::disconnect(c);
    EXPECT_EQ(spin_->value(), 12);
    EXPECT_EQ(spin_->text(), QStringLiteral("12"));
    EXPECT_EQ(seen.empty() ? 12 : seen.back(), 12) << "the last value reported is the kept one";
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0],
              QStringLiteral("Start Month (Tables): «13» is not taken.\nThe value must be a whole "
                             "number in 1..12.\nThe value shown before (12) is kept."));
  }
}

// A menu or another window taking the focus does not end an entry: the user goes on with it.
// A step of the arrows from a text that is no value refuses the text, never stepping from a
// value silently put in its place.
TEST_F(SpinEditTest, AwayAndStepsDoNotMakeAnotherValueOfAnEntry) {
  Type(spin_, QStringLiteral("13"));
  beside_->setFocus(Qt::ActiveWindowFocusReason);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(spin_->text(), QStringLiteral("13"));
  spin_->setFocus(Qt::ActiveWindowFocusReason);
  QTest::keyClick(spin_, Qt::Key_Up);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(spin_->value(), 12);
  QTest::keyClick(spin_, Qt::Key_Down);
  EXPECT_EQ(spin_->value(), 11) << "a step from a value is a step";
  EXPECT_EQ(boxes_.size(), 1u);
}

// A suffix, a rule beyond the range, Enter's own use: a value with its suffix is taken; an
// even width is refused in the rule's words; Enter that ends an entry taken is told to the
// form and goes no further, a refused one is taken by the field.
TEST_F(SpinEditTest, SuffixRuleAndEnter) {
  auto* width = new TSpinEdit(&form_);
  SetFieldCaption(*width, QStringLiteral("Candle width"), QStringLiteral("Price"));
  width->setRange(3, 11);
  width->setSuffix(QStringLiteral(" px"));
  width->Rule = [](int w) { return w % 2 ? QString() : QStringLiteral("Odd widths only."); };
  width->setValue(5);
  width->show();
  int enters = 0;
  width->OnEnter = [&enters] { ++enters; };
  Type(width, QStringLiteral("7"));
  QTest::keyClick(width, Qt::Key_Return);
  EXPECT_EQ(width->value(), 7);
  EXPECT_EQ(enters, 1);
  Type(width, QStringLiteral("8"));
  QTest::keyClick(width, Qt::Key_Return);
  EXPECT_EQ(width->value(), 7);
  EXPECT_EQ(enters, 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(
      boxes_[0].startsWith(QStringLiteral("Candle width (Price): «8» is not taken.\n"
                                          "Odd widths only.")))
      << boxes_[0].toStdString();
}

// A decimal spin box takes a comma as the point; what has no place in a number is kept as
// typed and refused whole, never read without it ("2,5" is not 25, "1.2.3" not 1.23).
TEST_F(SpinEditTest, ADecimalSpinBoxTakesACommaAndRefusesWhatIsNoNumber) {
  auto* period = new TFloatSpinEdit(&form_);
  SetFieldCaption(*period, QStringLiteral("Number of periods"), QStringLiteral("Graph"));
  period->setRange(0.1, 36);
  period->setDecimals(1);
  period->setValue(12);
  period->show();
  const struct {
    const char* Typed;
    double Value;  // 12: refused
  } cases[] = {{"2,5", 2.5}, {"2.5", 2.5}, {"48", 12}, {"1.2.3", 12}, {"2,55", 12},
               {"0", 12},    {"", 12},     {" 7 ", 7}, {"1e1", 12},   {"3,", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    period->setValue(12);
    boxes_.clear();
    Type(period, QString::fromLatin1(c.Typed));
    beside_->setFocus(Qt::MouseFocusReason);
    EXPECT_DOUBLE_EQ(period->value(), c.Value);
    ASSERT_EQ(boxes_.size(), c.Value == 12 ? 1u : 0u);
    if (!boxes_.empty()) {
      EXPECT_TRUE(boxes_[0].contains(QStringLiteral("in 0.1..36.0. Decimal places: 1 at most.")))
          << boxes_[0].toStdString();
    }
  }
}

// The guard of a number typed into a plain edit: taken within the rule, refused whole
// otherwise with the text shown before; a text a form writes is the one shown.
TEST_F(SpinEditTest, ANumberEntryOfALineEdit) {
  SetFieldCaption(*beside_, QStringLiteral("Fill with"), QStringLiteral("Orbs"));
  beside_->setText(QStringLiteral("5.00"));
  auto* entry = new TNumberEntry(beside_, [](const QString& text) {
    const auto v = TypedDecimal(text);
    return v && *v >= 0.1 && *v <= 29.99 ? QString() : QStringLiteral("0.1..29.99");
  });
  int taken = 0;
  entry->OnTaken = [&taken] { ++taken; };
  for (const char* typed : {"2,5", "30", "1.2.3", ""}) {
    beside_->setFocus();
    beside_->selectAll();
    QTest::keyClick(beside_, Qt::Key_Backspace);
    QTest::keyClicks(beside_, QString::fromLatin1(typed));
    QTest::keyClick(beside_, Qt::Key_Return);
  }
  EXPECT_EQ(beside_->text(), QStringLiteral("2,5"));
  EXPECT_EQ(taken, 1);
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[1], QStringLiteral("Fill with (Orbs): «1.2.3» is not taken.\n0.1..29.99\n"
                                      "The value shown before (2,5) is kept."));
  beside_->setText(QStringLiteral("3.00"));
  EXPECT_EQ(entry->Shown(), QStringLiteral("3.00"));
}

}  // namespace
}  // namespace kes

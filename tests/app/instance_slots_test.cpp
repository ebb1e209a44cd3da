// Two copies of the program at most: the lock-file slots, the raise request of a third start,
// and the slot of a copy that died.
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>

#include <gtest/gtest.h>

#include "app/instance_slots.h"

namespace kes {
namespace {

constexpr char kChildFolder[] = "KES_SLOT_CHILD_FOLDER";

class InstanceSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Folder() const { return dir_.path(); }
  QTemporaryDir dir_;
};

TEST_F(InstanceSlotsTest, TwoCopiesRunAndTheThirdRaisesTheFirst) {
  TInstanceSlots first(Folder());
  TInstanceSlots second(Folder());
  TInstanceSlots third(Folder());
  int firstRaised = 0;
  int secondRaised = 0;
  std::atomic<int> firstRaisedSeen{0};  // what the asking thread may read
  first.SetRaiseHandler([&] { firstRaisedSeen = ++firstRaised; });
  second.SetRaiseHandler([&] { ++secondRaised; });

  ASSERT_TRUE(first.Acquire());
  ASSERT_TRUE(second.Acquire());
  EXPECT_EQ(first.Slot(), 1);
  EXPECT_EQ(second.Slot(), 2);
  QString error;
  EXPECT_FALSE(third.Acquire(&error));
  EXPECT_EQ(error, "") << "held slots are no error";
  EXPECT_EQ(third.Slot(), 0);

  // The third start asks and goes on once the first copy has brought its window up (its
  // warning then comes over that window): the answer follows the raise.
  std::atomic<int> raisedAtAnswer{-1};
  std::future<bool> asked = std::async(std::launch::async, [&] {
    const bool delivered = third.AskFirstToRaise(10000);
    raisedAtAnswer = firstRaisedSeen.load();
    return delivered;
  });
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000));
  EXPECT_TRUE(asked.get());
  EXPECT_EQ(firstRaised, 1);
  EXPECT_EQ(raisedAtAnswer, 1) << "answered after the window was brought up";
  QCoreApplication::processEvents();
  EXPECT_EQ(secondRaised, 0);
}

TEST_F(InstanceSlotsTest, AClosedCopyFreesItsSlot) {
  auto first = std::make_unique<TInstanceSlots>(Folder());
  TInstanceSlots second(Folder());
  ASSERT_TRUE(first->Acquire());
  ASSERT_TRUE(second.Acquire());
  first.reset();
  TInstanceSlots next(Folder());
  ASSERT_TRUE(next.Acquire());
  EXPECT_EQ(next.Slot(), 1);
}

TEST_F(InstanceSlotsTest, NobodyToRaiseIsNoDelivery) {
  TInstanceSlots lone(Folder());
  EXPECT_FALSE(lone.AskFirstToRaise(200));
}

// Run in a child process by the next test: takes slot 1 and dies without letting it go.
TEST(InstanceSlotsChild, TakesSlotOneAndDies) {
  const QByteArray folder = qgetenv(kChildFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only as the child of a test";
  TInstanceSlots child(QString::fromUtf8(folder));
  std::_Exit(child.Acquire() && child.Slot() == 1 ? 0 : 3);
}

TEST_F(InstanceSlotsTest, TheSlotOfACopyThatDiedIsFreeAndItsSocketReplaced) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kChildFolder), Folder());
  child.setProcessEnvironment(env);
  child.start(QStringLiteral("/proc/self/exe"),
              {QStringLiteral("--gtest_filter=InstanceSlotsChild.TakesSlotOneAndDies")});
  ASSERT_TRUE(child.waitForFinished(20000));
  ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

  TInstanceSlots probe(Folder());
  ASSERT_TRUE(QFileInfo::exists(probe.LockFileName(1))) << "the dead copy left its lock";
  ASSERT_TRUE(QFileInfo::exists(probe.SocketName(1))) << "and its socket";

  TInstanceSlots next(Folder());
  int raised = 0;
  next.SetRaiseHandler([&] { ++raised; });
  QString error;
  ASSERT_TRUE(next.Acquire(&error));
  EXPECT_EQ(next.Slot(), 1);
  EXPECT_EQ(error, "");
  TInstanceSlots third(Folder());
  // Asked from this thread, whose loop answers only afterwards: delivered, unanswered.
  EXPECT_TRUE(third.AskFirstToRaise(500));
  EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 5000));
}

TEST(InstanceSlotsText, TheWarningNamesNoToolOfAnotherSystem) {
  const QString text = AnotherInstanceText();
  EXPECT_TRUE(text.startsWith("Another Kestrion instance is running.\r\n"));
  EXPECT_FALSE(text.contains("CTL+ALT+Del"));
  EXPECT_FALSE(text.contains("Task Manager"));
}

}  // namespace
}  // namespace kes

// The instrument list editor, offscreen, on list files of the test's own: what it shows, adding,
// removing, creating and deleting entries, the files it writes at Exit, and Cancel, which
// leaves both files byte for byte as they were.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/trading/inst_sel_form.h"
#include "core/model/settings/instrument.h"
#include "core/ui/message_dlg.h"
#include "core/ui/message_form.h"
#include "tests/support/sample_pictures.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

// The blank last line of kAllText yields no entry. kMyText's lines carry "~" fields after the
// ticker, which the available list lacks.
const char* const kAllText = "silver=XAG\r\nGold=XAU\r\nDow Jones=^DJI\r\nOil=CL=5\r\n\r\n";
const char* const kMyText = "EURUSD=EURUSD~60~1~5\r\nBrent=$BRENT=12~1440~1\r\nYen=USDJPY~1~1\r\n";

// Reading in binary keeps the CR LF ends, so the files compare byte for byte.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

class InstSelFormTest : public ::testing::Test {
 protected:
  // Both lists are written fresh in binary, so each test starts from kAllText and kMyText with
  // their CR LF kept.
  void SetUp() override {
    root_ = fs::path(dir_.path().toStdString());
    all_ = root_ / "symbols.all";
    my_ = root_ / "symbols.my";
    std::ofstream(all_, std::ios::binary) << kAllText;
    std::ofstream(my_, std::ios::binary) << kMyText;
  }

  // Calling Open again replaces the form, and the previous one is destroyed.
  void Open() { form_ = std::make_unique<TfrmInstSel>(all_.string(), my_.string()); }

  template <class T>
  T* Get(const char* name) const {
    // EXPECT rather than ASSERT records a missing widget by name and lets the helper return what
    // it found.
    T* w = form_->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QListWidget* List(const char* name) const { return Get<QListWidget>(name); }
  QString Label(const char* name) const { return Get<QLabel>(name)->text(); }

  // A click on the row of a list, as the user makes it.
  void ClickRow(const char* list, int row) {
    QListWidget* l = List(list);
    // setCurrentRow does not emit itemClicked, so the signal is emitted by hand to reach the
    // form's click handling.
    l->setCurrentRow(row);
    emit l->itemClicked(l->item(row));
  }
  void Press(const char* button) { Get<QPushButton>(button)->click(); }

  // Answers every box with answer and keeps its text.
  TScopedMessageFormRunner Answer(TMsgDlgBtn answer) {
    // The runner answers only while the returned object lives, so tests keep it in a local for as
    // long as they need it.
    return TScopedMessageFormRunner([this, answer](TMessageForm& box) {
      boxes_.push_back(box.Message()->text().toStdString());
      box.Button(answer)->click();
      return box.result();
    });
  }

  QTemporaryDir dir_;
  fs::path root_, all_, my_;
  std::unique_ptr<TfrmInstSel> form_;
  std::vector<std::string> boxes_;
};

TEST_F(InstSelFormTest, Shows) {
  Open();
  EXPECT_EQ(form_->windowTitle(), "Instruments Selector");
  // Sorted ignoring case; the blank line carries nothing.
  EXPECT_EQ(Items(List("lstAll")), QStringList({"Dow Jones", "Gold", "Oil", "silver"}));
  // The own list keeps its file order.
  EXPECT_EQ(Items(List("lstMy")), QStringList({"EURUSD", "Brent", "Yen"}));
  EXPECT_EQ(Label("lbCountAll"), "4 available");
  EXPECT_EQ(Label("lbCountMy"), "3 selected");
  // No ticker shows until a row is clicked, and Delete stays disabled until then.
  EXPECT_EQ(Label("lbTickerAll"), "");
  EXPECT_FALSE(Get<QPushButton>("btDelete")->isEnabled());
  EXPECT_TRUE(Get<QWidget>("pnlAddNew")->isHidden());

  struct TCase {
    const char* list;
    int row;
    const char* label;
    const char* ticker;
  };
  const TCase cases[] = {{"lstAll", 2, "lbTickerAll", "CL"},  // Oil=CL=5: up to the "="
                         {"lstAll", 3, "lbTickerAll", "XAG"},
                         {"lstMy", 1, "lbTickerMy", "$BRENT"},   // up to the "="
                         {"lstMy", 2, "lbTickerMy", "USDJPY"}};  // up to the first "~"
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ticker);
    ClickRow(c.list, c.row);
    EXPECT_EQ(Label(c.label), c.ticker);
    EXPECT_TRUE(Get<QPushButton>("btDelete")->isEnabled());
  }
}

TEST_F(InstSelFormTest, AddAndRemoveRoundTrip) {
  Open();
  ClickRow("lstAll", 1);  // Gold
  Press("btAdd");
  // Add moves the entry to the end of the own list and out of the available one, and both counts
  // follow.
  EXPECT_EQ(Items(List("lstAll")), QStringList({"Dow Jones", "Oil", "silver"}));
  EXPECT_EQ(Items(List("lstMy")), QStringList({"EURUSD", "Brent", "Yen", "Gold"}));
  EXPECT_EQ(Label("lbCountAll"), "3 available");
  EXPECT_EQ(Label("lbCountMy"), "4 selected");

  // Removing an entry in the middle selects the one below it.
  ClickRow("lstMy", 1);  // Brent
  Press("btRemove");
  EXPECT_EQ(Items(List("lstMy")), QStringList({"EURUSD", "Yen", "Gold"}));
  EXPECT_EQ(List("lstMy")->currentRow(), 1);
  EXPECT_EQ(Label("lbTickerMy"), "USDJPY");
  // A removed entry goes back into the available list in its case-ignoring order, so Brent comes
  // first.
  EXPECT_EQ(Items(List("lstAll")), QStringList({"Brent", "Dow Jones", "Oil", "silver"}));

  ClickRow("lstMy", 2);  // Gold goes back as it came
  Press("btRemove");
  EXPECT_EQ(List("lstMy")->currentRow(), -1) << "nothing below the last entry";
  ClickRow("lstMy", 0);
  // Exit accepts because the own list changed. SelectedMyIndex gives the row clicked last before
  // it.
  Press("btExit");
  EXPECT_EQ(form_->result(), QDialog::Accepted);
  EXPECT_EQ(form_->SelectedMyIndex(), 0);
  // The available list is written sorted. Brent's line loses its "~" fields on the way back and
  // keeps "$BRENT=12".
  EXPECT_EQ(ReadAll(all_),
            "Brent=$BRENT=12\r\nDow Jones=^DJI\r\nGold=XAU\r\nOil=CL=5\r\nsilver=XAG\r\n");
  EXPECT_EQ(ReadAll(my_), "EURUSD=EURUSD~60~1~5\r\nYen=USDJPY~1~1\r\n");
}

TEST_F(InstSelFormTest, AddGivesADailyEnabledLine) {
  Open();
  ClickRow("lstAll", 1);  // Gold
  Press("btAdd");
  Press("btExit");
  // An added entry gets "~1440~1" after its ticker and goes at the end of the own file.
  EXPECT_EQ(ReadAll(my_), std::string(kMyText) + "Gold=XAU~1440~1\r\n");
  // No own row is current after Add, so the index is -1.
  EXPECT_EQ(form_->SelectedMyIndex(), -1);
}

TEST_F(InstSelFormTest, NothingSelected) {
  Open();
  auto answer = Answer(mbOK);
  Press("btAdd");
  Press("btRemove");
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Select instrument to add in the left list",
                                              "Select instrument to remove in the right list"}));
  Press("btExit");
  // With nothing chosen, each button only shows its message and the lists stay as they were, so
  // Exit rejects.
  EXPECT_EQ(form_->result(), QDialog::Rejected) << "nothing changed";
}

TEST_F(InstSelFormTest, NewInstruments) {
  Open();
  auto answer = Answer(mbOK);
  struct TCase {
    const char* name;
    const char* ticker;
    const char* box;  // nullptr: added
  };
  const TCase cases[] = {
      {"  Copper ", " HG ", nullptr},
      {"Bund", "FGBL=7", nullptr},
      {"", "X", "Both name and ticker fields must be filled"},
      {"Name", "  ", "Both name and ticker fields must be filled"},
      {"A=B", "X", "The name may not hold \"=\""},
      {"A~B", "X", "The name may not hold \"~\""},
      {"Path", "../etc", "begins with \".\""},
      {"Dots", "X..Y", "holds \"..\""},
      {"Slash", "EUR/USD", "holds \"/\""},
      {"Blank", "EUR USD", "The ticker may not hold blanks"},
      {"Tilde", "X~60", "holds \"~\""},
      {"Number", "X=abc", "the instrument's number only"},
      // A ticker is the instrument's unique ID, whatever its case or number: one already in
      // either list, or added a moment ago, is refused.
      {"Euro again", "eurusd", "«eurusd» is the unique ID of «EURUSD» already"},
      {"Gold again", "XAU=3", "«XAU=3» is the unique ID of «Gold» already"},
      {"Copper twice", "HG", "«HG» is the unique ID of «Copper» already"},
  };
  // Each case opens the panel, fills it and adds. A refusal leaves the panel open with one box; a
  // success closes it.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    Get<QToolButton>("tbAddNew")->click();
    ASSERT_FALSE(Get<QWidget>("pnlAddNew")->isHidden());
    Get<QLineEdit>("edNewName")->setText(c.name);
    Get<QLineEdit>("edNewTicker")->setText(c.ticker);
    Press("brAddNew");
    if (c.box) {
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_NE(boxes_[0].find(c.box), std::string::npos) << boxes_[0];
    } else {
      EXPECT_TRUE(boxes_.empty());
      EXPECT_TRUE(Get<QWidget>("pnlAddNew")->isHidden()) << "the panel collapses";
    }
    Get<QLineEdit>("edNewName")->clear();
    Get<QLineEdit>("edNewTicker")->clear();
    // tbAddNew toggles the panel, so it is clicked again only when a refusal left it open, and the
    // next case opens it afresh.
    if (!Get<QWidget>("pnlAddNew")->isHidden()) Get<QToolButton>("tbAddNew")->click();
  }
  Press("btExit");
  EXPECT_EQ(form_->result(), QDialog::Accepted);
  // Only Copper and Bund were added, trimmed and with the daily fields. "FGBL=7" passes because
  // the part after "=" is a number, while "X=abc" was refused.
  EXPECT_EQ(ReadAll(my_), std::string(kMyText) + "Copper=HG~1440~1\r\nBund=FGBL=7~1440~1\r\n");
}

TEST_F(InstSelFormTest, Delete) {
  Open();
  {
    // This runner answers No and lives only inside the block; the Yes runner below takes over.
    auto answer = Answer(mbNo);
    ClickRow("lstAll", 0);
    Press("btDelete");
    ASSERT_EQ(boxes_.size(), 1u);
    // The box shows the CR LF breaks as line breaks.
    EXPECT_EQ(boxes_[0], "Do you want permanently delete\nDow Jones\nfrom the instruments list?");
    EXPECT_EQ(List("lstAll")->count(), 4);
  }
  auto answer = Answer(mbYes);
  // Dow Jones is still the current row after No, so this Delete asks again and removes it.
  Press("btDelete");
  EXPECT_EQ(Items(List("lstAll")), QStringList({"Gold", "Oil", "silver"}));
  Press("btExit");
  EXPECT_EQ(form_->result(), QDialog::Rejected) << "only deletions from the own list count";
  // The deletion reaches the available file even though the dialog reports Rejected.
  EXPECT_EQ(ReadAll(all_), "Gold=XAU\r\nOil=CL=5\r\nsilver=XAG\r\n");

  // A second form opens over the changed files, and the Yes runner still answers. Deleting Yen
  // from the own list makes Exit accept.
  Open();
  ClickRow("lstMy", 2);
  Press("btDelete");
  Press("btExit");
  EXPECT_EQ(form_->result(), QDialog::Accepted);
  EXPECT_EQ(ReadAll(my_), "EURUSD=EURUSD~60~1~5\r\nBrent=$BRENT=12~1440~1\r\n");
}

TEST_F(InstSelFormTest, CancelLeavesTheFilesAsTheyWere) {
  Open();
  auto answer = Answer(mbYes);
  ClickRow("lstAll", 1);
  Press("btAdd");
  ClickRow("lstMy", 0);
  Press("btRemove");
  ClickRow("lstMy", 0);
  Press("btDelete");
  // Escape after an add, a remove and a delete writes neither file.
  QTest::keyClick(form_.get(), Qt::Key_Escape);
  EXPECT_EQ(form_->result(), QDialog::Rejected);
  EXPECT_EQ(ReadAll(all_), kAllText);
  EXPECT_EQ(ReadAll(my_), kMyText);
}

TEST_F(InstSelFormTest, OwnListLimit) {
  // The own file is filled to kMaxInstruments entries. One more Add must be refused with a message
  // naming 256, and both lists must stay as they were.
  std::string many;
  for (int i = 0; i < kMaxInstruments; ++i)
    many += "I" + std::to_string(i) + "=C" + std::to_string(i) + "~1440~1\r\n";
  std::ofstream(my_, std::ios::binary) << many;
  Open();
  auto answer = Answer(mbOK);
  ClickRow("lstAll", 1);
  Press("btAdd");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("256"), std::string::npos) << boxes_[0];
  EXPECT_EQ(List("lstMy")->count(), kMaxInstruments);
  EXPECT_EQ(List("lstAll")->count(), 4);
}

TEST_F(InstSelFormTest, UnreadableListIsNeverWritten) {
  fs::remove(all_);
  fs::create_directory(all_);  // a folder where the file should be: it cannot be read
  fs::remove(my_);             // a missing own list is an empty one
  // The runner is set before Open because the warning box comes while the form is being built.
  auto answer = Answer(mbOK);
  Open();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("will not be written"), std::string::npos) << boxes_[0];
  EXPECT_EQ(List("lstAll")->count(), 0);
  EXPECT_EQ(List("lstMy")->count(), 0);
  Get<QToolButton>("tbAddNew")->click();
  Get<QLineEdit>("edNewName")->setText("Gold");
  Get<QLineEdit>("edNewTicker")->setText("XAU");
  Press("brAddNew");
  Press("btExit");
  // The folder is left as it was. The own list, read as empty, is written with the new entry.
  EXPECT_TRUE(fs::is_directory(all_));
  EXPECT_EQ(ReadAll(my_), "Gold=XAU~1440~1\r\n");
}

// A picture of the form for people to look at, beside the other samples.
TEST_F(InstSelFormTest, Sample) {
  Open();
  ClickRow("lstAll", 1);
  ClickRow("lstMy", 1);
  Get<QToolButton>("tbAddNew")->click();
  // A fixed size and the open panel give the same picture on each run.
  form_->resize(620, 420);
  EXPECT_TRUE(form_->grab().save(test::SampleFile("instrument_selector.png")));
}

}  // namespace
}  // namespace kes

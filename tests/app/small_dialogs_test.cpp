// The small dialogs: the "Save Graphics" dialog and its cuts, the disclaimer at start-up,
// the progress window of the downloads and the time-zone editor form.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/agreement_form.h"
#include "app/progress_form.h"
#include "app/save_graphics_dialog.h"
#include "app/tz_editor_form.h"
#include "core/model/state/main_window_state.h"
#include "tests/app/program_fixture.h"
#include "tests/support/entry_patterns.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

// A picture whose every pixel tells its column and row: red = 20 * column, green = 20 * row.
QImage Numbered(int w, int h) {
  // Each channel holds 0 to 255, so 20 * 12 = 240 is the last coordinate that reads back. Every
  // picture in these tests is at most 10 wide and 6 high, which keeps every value at 180 or below.
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(20 * x, 20 * y, 0));
  }
  return image;
}

// Dividing red by 20 undoes Numbered, so a pixel of red 140 reads as source column 7 wherever a
// cut put it in the result.
int Column(const QImage& image, int x, int y) {
  return qRed(image.pixel(x, y)) / 20;
}
int Row(const QImage& image, int x, int y) {
  return qGreen(image.pixel(x, y)) / 20;
}

// Each TPictureCut here holds, in order, the Left, Right, Top and Bottom boxes, then the width and
// the height to keep. Both Left and Right with width 4 on 10 columns take 6 off, 3 from each side,
// so columns 3 to 6 remain. A size beyond the picture's, or no box ticked on an axis, leaves that
// axis whole.
TEST(CutPictureTest, EachSideKeepsItsPartAndSizesOutsideThePictureCutNothing) {
  struct TCase {
    const char* name;
    TPictureCut cut;
    int width, height;
    int firstColumn, lastColumn;  // of the source, at the result's left and right edge
    int firstRow, lastRow;
  };
  const QImage picture = Numbered(10, 6);
  const TCase cases[] = {
      {"only Right keeps the left columns", {false, true, false, false, 4, 600}, 4, 6, 0, 3, 0, 5},
      {"only Left keeps the right columns", {true, false, false, false, 4, 600}, 4, 6, 6, 9, 0, 5},
      {"both keep the middle", {true, true, false, false, 4, 600}, 4, 6, 3, 6, 0, 5},
      {"both with an odd difference: 6 columns drawn into 5",
       {true, true, false, false, 5, 600},
       5,
       6,
       2,
       7,
       0,
       5},
      {"only Top keeps the top rows", {false, false, true, false, 800, 2}, 10, 2, 0, 9, 0, 1},
      {"only Bottom keeps the bottom rows", {false, false, false, true, 800, 2}, 10, 2, 0, 9, 4, 5},
      {"both vertical keep the middle rows", {false, false, true, true, 800, 2}, 10, 2, 0, 9, 2, 3},
      {"both ways at once", {true, false, false, true, 3, 4}, 3, 4, 7, 9, 2, 5},
      {"a width beyond the picture cuts nothing",
       {false, true, false, false, 12, 600},
       10,
       6,
       0,
       9,
       0,
       5},
      {"only Left beyond the picture cuts nothing",
       {true, false, false, false, 12, 600},
       10,
       6,
       0,
       9,
       0,
       5},
      {"a height beyond the picture cuts nothing",
       {false, false, false, true, 800, 9},
       10,
       6,
       0,
       9,
       0,
       5},
      {"a size of 0 keeps one column", {true, false, false, false, 0, 600}, 1, 6, 9, 9, 0, 5},
      {"no box ticked cuts nothing", {false, false, false, false, 2, 2}, 10, 6, 0, 9, 0, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage cut = CutPicture(picture, c.cut);
    // ASSERT returns from the whole test, not only from this case, so a wrong size ends the table
    // before the edge reads below, which index pixels at width - 1 and height - 1.
    ASSERT_EQ(cut.size(), QSize(c.width, c.height));
    EXPECT_EQ(Column(cut, 0, 0), c.firstColumn);
    // The right edge is read on row 0 and the bottom edge on column 0, so each check tests one
    // axis of the cut only.
    EXPECT_EQ(Column(cut, c.width - 1, 0), c.lastColumn);
    EXPECT_EQ(Row(cut, 0, 0), c.firstRow);
    EXPECT_EQ(Row(cut, 0, c.height - 1), c.lastRow);
  }
}

// The cut switches, sizes, folders and names are program-wide variables that TSaveAsFin reads and
// writes. SetUp gives every test the same start, and TearDown clears them for the tests that
// follow.
class SaveGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    test::ResetLoadedState();
    // RepDir is the report folder the dialog falls back to. SavedRepPath is the last folder saved
    // to, kept apart from it so the tests can tell which one the dialog used.
    RepDir = (tmp_.path() + "/rep/").toStdString();
    SavedRepPath = (tmp_.path() + "/out/").toStdString();
    SavedRepName = "wheel.gif";
    fs::create_directories(SavedRepPath);
    TruncLft = TruncRgt = TruncTop = TruncBot = false;
    TruncXSize = 800;
    TruncYSize = 600;
    // With the confirmation on, a save to a file raises one message box, which boxes_ records and
    // the first test counts.
    ShowFileSaved = true;
  }
  void TearDown() override {
    TruncLft = TruncRgt = TruncTop = TruncBot = false;
    SavedRepPath.clear();
    SavedRepName.clear();
    test::ResetLoadedState();
  }

  QTemporaryDir tmp_;
  QStringList messages_;
  // Every message box shown while the fixture lives is answered with OK, and its text is kept in
  // messages_ in order. The runner is declared last, so it is built after messages_ and destroyed
  // before it.
  TScopedMessageFormRunner boxes_{[this](TMessageForm& form) {
    messages_ << form.Message()->text();
    form.Button(mbOK)->click();
    return form.result();
  }};
};

TEST_F(SaveGraphicsTest, TheDialogShowsTheLastPictureSavedAndStoresWhatItSaves) {
  // Format 1 writes BMP files, as the saved "shot.bmp" below shows.
  Preferences.GraphSaveFmt = 1;
  TruncTop = true;
  TruncYSize = 4;
  TSaveAsFin dialog(Numbered(10, 6));
  EXPECT_EQ(dialog.TruncateBox()->title(), " Truncate image  10x6");
  // The stored name "wheel.gif" shows without its extension, after the stored folder.
  EXPECT_EQ(dialog.FileNameEdit()->text(), QString::fromStdString(SavedRepPath) + "wheel");
  EXPECT_EQ(dialog.FormatGroup()->checkedId(), 1);
  EXPECT_TRUE(dialog.TruncTopBox()->isChecked());
  EXPECT_FALSE(dialog.TruncXSizeEdit()->isEnabled()) << "neither Left nor Right";
  EXPECT_TRUE(dialog.TruncYSizeEdit()->isEnabled());
  EXPECT_EQ(dialog.TruncYSizeEdit()->value(), 4);
  // Shown as the dialog always had them, but nothing reads them: offered to no one, for a
  // wheel of three rings no more than for one.
  for (const char* name : {"rgSaveCharts", "cbSaveTTF"}) {
    const QWidget* control = dialog.findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(control, nullptr) << name;
    EXPECT_TRUE(control->isVisibleTo(&dialog)) << name;
    EXPECT_FALSE(control->isEnabled()) << name;
  }

  // Into a folder that does not exist yet, by Enter in the name.
  const QString folder = tmp_.path() + "/new/deeper/";
  // The blanks around the path are trimmed, and the two missing folders are created before the
  // file is written. Enter in the name saves as the Save button does.
  dialog.FileNameEdit()->setText("  " + folder + "shot  ");
  QTest::keyClick(dialog.FileNameEdit(), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const QImage saved(folder + "shot.bmp");
  // TruncYSize 4 with only Top keeps rows 0 to 3 of the 6.
  ASSERT_EQ(saved.size(), QSize(10, 4)) << "only Top: the top rows are kept";
  EXPECT_EQ(Row(saved, 0, 0), 0);
  EXPECT_EQ(Row(saved, 0, 3), 3);
  // After a save, the folder and the bare name without extension are what the next dialog shows.
  EXPECT_EQ(SavedRepPath, folder.toStdString());
  EXPECT_EQ(SavedRepName, "shot");
  EXPECT_EQ(messages_.size(), 1) << "the picture writer's confirmation";
}

TEST_F(SaveGraphicsTest, BoxesAndFormatAreStoredAtOnceAndCancelKeepsThem) {
  TSaveAsFin dialog(Numbered(10, 6));
  EXPECT_FALSE(dialog.TruncXSizeEdit()->isEnabled());
  // Each box click reaches the program-wide switch at once and enables the width edit when Left or
  // Right is ticked. The Cancel below undoes none of it.
  dialog.TruncRight()->click();
  EXPECT_TRUE(TruncRgt);
  EXPECT_TRUE(dialog.TruncXSizeEdit()->isEnabled());
  dialog.TruncBottom()->click();
  EXPECT_TRUE(TruncBot);
  dialog.FormatGroup()->button(2)->click();
  EXPECT_EQ(Preferences.GraphSaveFmt, 2);
  dialog.reject();
  EXPECT_TRUE(TruncRgt && TruncBot) << "Cancel keeps the switches for the next time";

  // A second dialog shows the ticks and format that the first one left in the globals.
  TSaveAsFin again(Numbered(10, 6));
  EXPECT_TRUE(again.TruncRight()->isChecked());
  EXPECT_TRUE(again.TruncBottom()->isChecked());
  EXPECT_EQ(again.FormatGroup()->checkedId(), 2);
}

TEST_F(SaveGraphicsTest, WithAFixedWheelSizeTheBoxesAreDisabledButTheStoredCutsApply) {
  Preferences.FixedWheelSize = true;
  Preferences.GraphSaveFmt = 1;
  TruncLft = true;
  TruncXSize = 3;
  // Under a fixed wheel size the boxes show no ticks and take no input, yet the save still applies
  // TruncLft with width 3. That takes 10 - 3 = 7 columns off the left, so the saved picture starts
  // at source column 7.
  TSaveAsFin dialog(Numbered(10, 6));
  for (QWidget* c : std::initializer_list<QWidget*>{
           dialog.TruncLeft(), dialog.TruncRight(), dialog.TruncTopBox(), dialog.TruncBottom(),
           dialog.TruncXSizeEdit(), dialog.TruncYSizeEdit()}) {
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  }
  EXPECT_FALSE(dialog.TruncLeft()->isChecked()) << "the boxes do not show the switches";
  dialog.SaveButton()->click();
  const QImage saved(QString::fromStdString(SavedRepPath) + "wheel.bmp");
  ASSERT_EQ(saved.size(), QSize(3, 6)) << "only Left: the right columns are kept";
  EXPECT_EQ(Column(saved, 0, 0), 7);
}

TEST_F(SaveGraphicsTest, TheClipboardTakesTheCutPicture) {
  // Format 2 sends the picture to the clipboard instead of a file. Left and Right with width 4
  // leave columns 3 to 6.
  Preferences.GraphSaveFmt = 2;
  TruncLft = TruncRgt = true;
  TruncXSize = 4;
  TSaveAsFin dialog(Numbered(10, 6));
  dialog.SaveButton()->click();
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(4, 6));
  EXPECT_EQ(Column(copied, 0, 0), 3);
  // When the clipboard is the target, no file is written under the stored name.
  EXPECT_FALSE(fs::exists(SavedRepPath + "wheel.gif"));
}

TEST_F(SaveGraphicsTest, BadFoldersAndNamesAreReportedAndTheDialogStaysOpen) {
  // A file where a folder should be: the folder cannot be created.
  const QString blocker = tmp_.path() + "/file";
  // A plain file here makes any folder below it impossible to create.
  test::WriteAll(blocker.toStdString(), "x");
  TSaveAsFin dialog(Numbered(10, 6));
  dialog.FileNameEdit()->setText(blocker + "/sub/shot");
  dialog.SaveButton()->click();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0], "Cannot create " + blocker + "/sub/ folder");
  // A failed folder puts the report folder back as the stored one, while the stored name stays.
  EXPECT_EQ(SavedRepPath, RepDir) << "the report folder for the next time";
  EXPECT_EQ(SavedRepName, "wheel.gif") << "unchanged";

  // A folder with nothing after it is refused with a message about the file name, and the dialog
  // still stays open.
  dialog.FileNameEdit()->setText(tmp_.path() + "/out/");
  dialog.SaveButton()->click();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_TRUE(messages_[1].contains("file name")) << messages_[1].toStdString();
}

// Blanks around the name after the folder are no part of it; Enter in the width saves as
// Enter in the name does; a width typed is taken or refused whole with a word naming it,
// whatever way it is typed and its entry ended.
TEST_F(SaveGraphicsTest, TheNameIsTrimmedAndTheWidthTakenAsTypedOrRefused) {
  // Only the blanks around the part after the folder go; the inner blank of "my pic" stays.
  EXPECT_EQ(SplitSavePath(" " + tmp_.path() + "/out/ my pic  ").File, "my pic");
  // Format 0 writes GIF, as the "my pic.gif" read below shows. TruncRgt makes the width edit
  // usable.
  Preferences.GraphSaveFmt = 0;
  TruncRgt = true;
  {
    TSaveAsFin dialog(Numbered(10, 6));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.FileNameEdit()->setText(tmp_.path() + "/out/ my pic ");
    QSpinBox* width = dialog.TruncXSizeEdit();
    width->setFocus();
    // Selecting all first makes the typed "4" replace the width shown instead of adding to it.
    // Enter then both takes the value and saves.
    width->selectAll();
    QTest::keyClicks(width, "4");
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(SavedRepName, "my pic");
    EXPECT_EQ(QImage(tmp_.path() + "/out/my pic.gif").width(), 4);
    EXPECT_EQ(TruncXSize, 4);
  }
  using namespace test;
  // The field is named by its control, its range of 1 to 32767 and the title that must begin a
  // refusal message; the title carries the picture size from the box title.
  const TNumberField field{"spiTruncXSize", 1, 32767, "Width (Truncate image 10x6)"};
  size_t patternIndex = 0;
  for (const TEntryPattern& pattern : kEntryPatterns) {
    SCOPED_TRACE(pattern.Name);
    TSaveAsFin dialog(Numbered(10, 6));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSpinBox* width = dialog.TruncXSizeEdit();
    // MakeEntryCase derives, from the pattern and the width shown, what is typed, whether it is
    // refused and what value must stand afterwards.
    const TEntryCase c = MakeEntryCase(field, pattern.Kind, width->value());
    messages_.clear();
    // The patterns alternate how the entry ends: index 0 by a click on the name edit, index 1 by
    // Tab, and so on through the list.
    const TEntryEnd end = patternIndex++ % 2 ? eeTab : eeClick;
    TypeEntry(width, pattern.Kind, c, end, dialog.FileNameEdit());
    EXPECT_EQ(width->value(), c.Expected)
        << "typed \"" << c.Typed.toStdString() << "\", " << EndName(end);
    // ASSERT ends the test when the count is wrong, so messages_[0] below is read only when
    // exactly one refusal was recorded.
    ASSERT_EQ(messages_.size(), c.Refused ? 1 : 0) << messages_.join(" | ").toStdString();
    if (c.Refused) {
      EXPECT_TRUE(messages_[0].startsWith(field.Title)) << messages_[0].toStdString();
    }
    // The width is stored only with a save, so the stored value is compared after it. A refused
    // entry leaves the width as it was shown.
    dialog.SaveButton()->click();
    EXPECT_EQ(TruncXSize, c.Expected) << "stored with the picture saved";
  }
}

TEST_F(SaveGraphicsTest, FoldersFromElsewhereGiveWayToTheReportFolder) {
  struct TCase {
    const char* name;
    std::string path;
    std::string file;
    QString shown;  // after the report folder
  };
  // None of these stored folders is usable here, so the name edit must begin with RepDir. The
  // stored name, without any folder or extension, follows the last slash; an empty one leaves the
  // text ending in the slash.
  const TCase cases[] = {
      {"a Windows path", "C:\\Reports\\", "C:\\Reports\\wheel.gif", "wheel"},
      {"a relative folder", "rep/", "wheel", "wheel"},
      {"a folder since removed", "/nonexistent/folder/", "chart.bmp", "chart"},
      {"no name at all", "", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SavedRepPath = c.path;
    SavedRepName = c.file;
    TSaveAsFin dialog(Numbered(4, 4));
    const QString text = dialog.FileNameEdit()->text();
    EXPECT_TRUE(text.startsWith(QString::fromStdString(RepDir))) << text.toStdString();
    EXPECT_TRUE(text.endsWith("/" + c.shown)) << text.toStdString();
  }
  // A name without a folder goes to the report folder.
  const TSavePath bare = SplitSavePath(" shot ");
  EXPECT_EQ(bare.Folder.toStdString(), RepDir);
  EXPECT_EQ(bare.File, "shot");
}

TEST_F(SaveGraphicsTest, BrowseKeepsTheNameInTheChosenFolder) {
  const QString chosen = tmp_.path() + "/picked";
  // The folder chooser's request is checked for its kind and caption and is answered with chosen.
  TScopedFileDialogRunner dialogs([&](const TFileDialogRequest& request) {
    EXPECT_EQ(request.Kind, fdFolder);
    EXPECT_EQ(request.Caption, "Path for output");
    return chosen;
  });
  TSaveAsFin dialog(Numbered(4, 4));
  dialog.FileNameEdit()->setText(tmp_.path() + "/out/shot");
  dialog.BrowseButton()->click();
  // Browse replaces only the folder part of the edit; the name "shot" stays.
  EXPECT_EQ(dialog.FileNameEdit()->text(), chosen + "/shot");
  // Choosing a folder stores nothing; the stored path is still the one SetUp set.
  EXPECT_EQ(SavedRepPath, (tmp_.path() + "/out/").toStdString());
}

TEST(AgreementFormTest, AcceptAndDeclineSetTheSwitchAndEscapeLeavesItOff) {
  TfrmAgreement form;
  EXPECT_EQ(form.windowTitle(), "Disclaimer");
  EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(
      form.StaticText()->text().contains("does not guarantee its 100%, 24/7 functionality."));
  // Agreement is a program-wide switch, set false first so that Accept's change can be seen.
  Agreement = false;
  form.AcceptButton()->click();
  EXPECT_TRUE(Agreement);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  form.DeclineButton()->click();
  EXPECT_FALSE(Agreement);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  // reject(), as Escape would do, leaves the switch as Decline left it.
  form.reject();
  EXPECT_FALSE(Agreement);
}

class SmallDialogsProgramTest : public test::TProgramFixture {};

TEST_F(SmallDialogsProgramTest, TheDisclaimerComesUntilAcceptedAndDecliningEndsTheStart) {
  test::TUser user;
  SaveSessionFiles();
  // This ini is the baseline that the declined start must leave untouched, byte for byte.
  const std::string ini = test::ReadAll(base_ + "kesper.ini");
  // Declined: the start-up ends and nothing is saved.
  acceptDisclaimer_ = false;
  ASSERT_TRUE(Start());
  EXPECT_EQ(disclaimer_->openings, 1);
  EXPECT_TRUE(Window().Terminated());
  EXPECT_FALSE(Window().Started());
  // A declined start leaves the window open. Closing it must not run a normal close's save, which
  // the ini comparison below checks.
  Window().close();  // the program ends without the close's save
  program_.reset();
  // The program is dropped and the state reloaded, so the next Start reads the ini from disk.
  FreshState();
  EXPECT_EQ(test::ReadAll(base_ + "kesper.ini"), ini) << "nothing is saved";

  // Accepted: the ini records it at the close and the next start goes without it.
  acceptDisclaimer_ = true;
  ASSERT_TRUE(Start());
  EXPECT_EQ(disclaimer_->openings, 1);
  EXPECT_TRUE(Window().Started());
  // Exit closes normally, which writes Agreement=1 for the next Start to read.
  Exit();
  EXPECT_NE(test::ReadAll(base_ + "kesper.ini").find("\nAgreement=1\n"), std::string::npos);
  ASSERT_TRUE(Start());
  EXPECT_EQ(disclaimer_->openings, 0);
  EXPECT_TRUE(Window().Started());
  Exit();
}

TEST_F(SmallDialogsProgramTest, TheProgressWindowTogglesAndItsCancelSetsTheFlag) {
  test::TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  // No progress window exists until the first toggle creates it.
  EXPECT_EQ(w.ProgressWindow(), nullptr);
  w.ToggleProgressWindow("Downloading EURUSD");
  TfrmPgs* pgs = w.ProgressWindow();
  ASSERT_NE(pgs, nullptr);
  EXPECT_TRUE(pgs->isVisible());
  EXPECT_EQ(pgs->windowTitle(), "Transferring the data...");
  EXPECT_EQ(pgs->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(pgs->WaitLabel()->text(), "Waiting for update");
  EXPECT_EQ(pgs->StatusBar()->currentMessage(), "Downloading EURUSD");
  EXPECT_FALSE(pgs->CancelButton()->isVisible());
  // An empty text hides the window without destroying it, so the next toggle shows the same one.
  w.ToggleProgressWindow("");
  EXPECT_FALSE(pgs->isVisible());
  w.ToggleProgressWindow("Downloading GBPUSD");
  EXPECT_EQ(w.ProgressWindow(), pgs) << "the same window again";
  EXPECT_EQ(pgs->StatusBar()->currentMessage(), "Downloading GBPUSD");
  // ProgressCancel is program-wide; zeroing it before and after keeps this click from other tests.
  // click() does not need a visible button, so the hidden Cancel can still be pressed.
  ProgressCancel = 0;
  pgs->CancelButton()->click();
  EXPECT_EQ(ProgressCancel, 1);
  EXPECT_FALSE(pgs->isVisible());
  ProgressCancel = 0;
  Exit();
}

TEST_F(SmallDialogsProgramTest, TheTimeZoneEditorOpensAndCloses) {
  test::TUser user;
  ASSERT_TRUE(Start());
  QAction* command = Window().Action("miTZEditor");
  ASSERT_NE(command, nullptr);
  EXPECT_FALSE(command->isVisible()) << "a hidden command, which the program still has";
  QStringList seen;
  // trigger() below runs the editor modally and blocks until it closes, so this timer fires inside
  // that modal loop. It records the title and every column header, then closes the form. If no
  // editor is open by then, nothing is recorded and the count check fails, listing what was seen.
  QTimer::singleShot(50, [&] {
    auto* form = dynamic_cast<TfrmTZEditor*>(QApplication::activeModalWidget());
    if (form == nullptr) return;
    seen << form->windowTitle();
    const QTableWidget* grid = form->Grid();
    for (int c = 0; c < grid->columnCount(); ++c) {
      seen << grid->horizontalHeaderItem(c)->text();
    }
    form->close();
  });
  command->trigger();
  // 16 is the title plus 15 column headers.
  ASSERT_EQ(seen.size(), 16) << seen.join(",").toStdString();
  EXPECT_EQ(seen[0], "Time zone and DST editor");
  EXPECT_EQ(seen[1], "City");
  EXPECT_EQ(seen[15], "MOD_DATE");
  Exit();
}

}  // namespace
}  // namespace kes

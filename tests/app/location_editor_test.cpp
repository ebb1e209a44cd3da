// The locations editor: the whole-word rule over every script, the table in the order of its
// English names, edits and changes of many names saved whole or not at all, names that do
// not fit refused and listed; and the form as a user meets it.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/loc_form.h"
#include "app/location_table.h"
#include "core/store/location_fields.h"
#include "core/ui/message_dlg.h"
#include "core/ui/message_form.h"
#include "platform/dbase/dbf_table.h"
#include "tests/support/file_bytes.h"
#include "tests/support/sample_pictures.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;

// Each case runs ReplaceWholeWord once: it must return true exactly when an expected text is
// given, and otherwise leave the text as it was. A letter of any script, a combining accent
// (U+0301) or a digit next to the match makes it part of a longer word. "Germanyville, Germany"
// shows that the first whole occurrence is replaced, not the first occurrence. Matching is
// case-sensitive, and an empty word changes nothing.
TEST(ReplaceWholeWord, LettersOfEveryScriptAreWordCharacters) {
  struct Case {
    const char* text;
    const char* word;
    const char* replacement;
    const char* expected;  // nullptr: unchanged
  } const cases[] = {
      {"Frankfurt, Germany", "Germany", "Deutschland", "Frankfurt, Deutschland"},
      {"Germanytown, USA", "Germany", "X", nullptr},
      {"Москва", "Мос", "X", nullptr},  // the start of a longer Russian word
      {"Мос, Россия", "Мос", "Mos", "Mos, Россия"},
      {"Zürich", "Z", "X", nullptr},  // a Latin letter with an accent follows
      {"Saint-Étienne", "Saint", "St", "St-Étienne"},
      {"Ве\u0301ртикаль", "Ве", "X", nullptr},  // a combining accent continues the word
      {"Area 51", "5", "X", nullptr},
      {"Germanyville, Germany", "Germany", "DE", "Germanyville, DE"},  // the first whole one
      {"frankfurt, GERMANY", "Germany", "DE", nullptr},                // case-sensitive
      {"a,x", ",x", "", "a"},  // a word beginning with "," needs no boundary before it
      {"Germany", "", "X", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    EXPECT_EQ(ReplaceWholeWord(text, c.word, c.replacement), c.expected != nullptr);
    EXPECT_EQ(text, c.expected ? c.expected : c.text);
  }
}

// One record as Write lays it out: Russian goes into field 1, English into the other four name
// fields, and Deleted sets the record's deletion flag after the table is closed.
struct TPlace {
  std::string English;
  std::string Russian;
  bool Deleted = false;
};

// Answers every box with OK and keeps its text.
class TBoxes {
 public:
  TBoxes()
      : runner_([this](TMessageForm& form) {
          texts << form.Message()->text();
          form.Button(mbOK)->click();
          return form.result();
        }) {}
  // The texts come in the order the boxes appeared, so the tests count them to learn how many
  // boxes the program showed.
  QStringList texts;

 private:
  // Declared after texts, so texts is built before the runner whose lambda appends to it, and
  // destroyed after it.
  TScopedMessageFormRunner runner_;
};

class LocationTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Only the path is set here; the file exists only after Write, which is what the missing-table
    // test depends on.
    file_ = (fs::path(dir_.path().toStdString()) / "cities_bas.dbf").string();
  }

  // Creates a fresh table with the fields of kLocationFields. Each record gets five name fields
  // and the number 50 + r in field 5, 50 for the first.
  void Write(const std::vector<TPlace>& places) {
    std::vector<TDbfField> fields;
    for (const TLocationField& f : kLocationFields) {
      fields.push_back({std::string(f.Name), f.Type, f.Width, f.Decimals});
    }
    std::string error;
    auto table = TDbfTable::Create(file_, fields, error);
    ASSERT_TRUE(table) << error;
    for (int r = 0; r < static_cast<int>(places.size()); ++r) {
      for (int language = 0; language < 5; ++language) {
        const TPlace& p = places[static_cast<size_t>(r)];
        ASSERT_EQ(table->SetText(r, language, language == 1 ? p.Russian : p.English), "");
      }
      ASSERT_EQ(table->SetNumber(r, 5, 50.0 + r), "");
    }
    // Closed before the bytes are read back, so the file on disk holds every record before the
    // deletion flags are patched in.
    ASSERT_EQ(table->Close(), "");
    // shapelib has no call for it: the deletion flag is the record's first byte.
    std::string bytes = ReadAll(file_);
    for (size_t r = 0; r < places.size(); ++r) {
      // With the flag as each record's first byte, 321 is taken as where records start and 354 as
      // each record's length; both depend on kLocationFields.
      if (places[r].Deleted) bytes[321 + r * 354] = '*';
    }
    WriteAll(file_, bytes);
  }

  // The names of the table's records in file order: English or Russian.
  std::vector<std::string> Stored(int field) {
    // Reads the file afresh rather than asking the table under test, so this is what was saved,
    // deleted records included (as "Old Place" at index 3). If the open fails, the list is empty.
    std::string error;
    auto table = TDbfTable::Open(file_, error);
    EXPECT_TRUE(table) << error;
    std::vector<std::string> names;
    for (int r = 0; table && r < table->RecordCount(); ++r) names.push_back(table->Text(r, field));
    return names;
  }

  QTemporaryDir dir_;
  std::string file_;
};

// Six records, each with a case: "frankfurt, GERMANY" differs only in case; "Germanytown" holds
// Germany inside a longer word; "Old Place" is deleted; Aachen's Russian name holds two whole
// "Germany"; Moscow's English name is Cyrillic.
const std::vector<TPlace> kPlaces = {
    {"frankfurt, GERMANY", "frankfurt, GERMANY"}, {"Berlin, Germany", "Берлин, Germany"},
    {"Germanytown, USA", "Germanytown, USA"},     {"Old Place", "Old Place", true},
    {"Aachen, Germany", "Germany, Germany"},      {"Москва, Россия", "Москва, Россия"},
};

// Upper-cased, "FRANKFURT" sorts between "BERLIN" and "GERMANYTOWN", and the Cyrillic name, whose
// UTF-8 bytes are above ASCII, comes last. The deleted record is left out, giving 5 rows. Row 0,
// Aachen, is file record 4.
TEST_F(LocationTableTest, RowsFollowTheUpperCasedEnglishNamesWithoutDeletedRecords) {
  Write(kPlaces);
  std::string error;
  auto t = TLocationTable::Open(file_, 1, error);
  ASSERT_TRUE(t) << error;
  std::vector<std::string> english;
  for (int row = 0; row < t->RowCount(); ++row) english.push_back(t->Name(row, 0));
  EXPECT_EQ(english,
            (std::vector<std::string>{"Aachen, Germany", "Berlin, Germany", "frankfurt, GERMANY",
                                      "Germanytown, USA", "Москва, Россия"}));
  EXPECT_EQ(t->Name(1, 1), "Берлин, Germany");
  EXPECT_EQ(t->Record(0), 4);
  // Language 5 is refused; the table holds names in fields 0 to 4 only.
  EXPECT_FALSE(TLocationTable::Open(file_, 5, error)) << "no sixth language";
}

TEST_F(LocationTableTest, ReplaceChangesWholeWordsOfTheCurrentLanguageOnly) {
  Write(kPlaces);
  std::string error;
  auto t = TLocationTable::Open(file_, 1, error);
  ASSERT_TRUE(t) << error;
  // Only field 1 is searched. Berlin's name and the first "Germany" of Aachen's are replaced,
  // giving 2. "GERMANY", "Germanytown" and the deleted record stay as they are.
  const TBulkChange change = t->Replace("Germany", "Германия");
  EXPECT_EQ(change.Error, "");
  EXPECT_TRUE(change.Refused.Empty());
  EXPECT_EQ(change.Changed, 2u);
  EXPECT_EQ(Stored(1),
            (std::vector<std::string>{"frankfurt, GERMANY", "Берлин, Германия", "Germanytown, USA",
                                      "Old Place", "Германия, Germany", "Москва, Россия"}));
  EXPECT_EQ(Stored(0)[1], "Berlin, Germany") << "English names stay";
  EXPECT_EQ(t->Name(1, 1), "Берлин, Германия");
}

TEST_F(LocationTableTest, ANameThatWouldNotFitIsListedAndTheOthersAreWritten) {
  Write(kPlaces);
  std::string error;
  auto t = TLocationTable::Open(file_, 1, error);
  ASSERT_TRUE(t) << error;
  // 56 bytes: too many beside "Берлин, " and beside ", Germany".
  const std::string longName(std::string("Федеративная Республика Германия").substr(0, 56));
  const TBulkChange change = t->Replace("Germany", longName);
  EXPECT_EQ(change.Error, "");
  EXPECT_EQ(change.Changed, 0u);
  ASSERT_EQ(change.Refused.Count(), 2u);
  // Records in messages count from 1, so Berlin, file index 1, is "Record 2".
  EXPECT_NE(change.Refused.Text().find("Record 2 "), std::string::npos) << change.Refused.Text();
  EXPECT_EQ(Stored(1)[1], "Берлин, Germany");

  // Refusal leaves the table usable: the short name fits in both records.
  const TBulkChange shorter = t->Replace("Germany", "ФРГ");
  EXPECT_EQ(shorter.Changed, 2u);
  EXPECT_EQ(Stored(1)[1], "Берлин, ФРГ");
}

TEST_F(LocationTableTest, CopyEnglishOverwritesTheCurrentLanguageAndNothingInEnglish) {
  Write(kPlaces);
  std::string error;
  auto english = TLocationTable::Open(file_, 0, error);
  ASSERT_TRUE(english) << error;
  // In English the copy would put each name onto itself, so nothing changes.
  EXPECT_EQ(english->CopyEnglish().Changed, 0u);
  // The English table is closed before the file is opened again for Russian.
  english.reset();

  auto t = TLocationTable::Open(file_, 1, error);
  ASSERT_TRUE(t) << error;
  const TBulkChange change = t->CopyEnglish();
  EXPECT_EQ(change.Error, "");
  // Berlin and Aachen are the only Russian names that differ from their English ones.
  EXPECT_EQ(change.Changed, 2u) << "the names that differed";
  EXPECT_EQ(Stored(1), Stored(0));
  EXPECT_EQ(t->Name(1, 1), "Berlin, Germany");
}

TEST_F(LocationTableTest, AChangeThatCannotBeSavedLeavesTheTableAsItWas) {
  Write(kPlaces);
  const std::string before = ReadAll(file_);
  std::string error;
  auto t = TLocationTable::Open(file_, 1, error);
  ASSERT_TRUE(t) << error;
  // The copy the change is written into cannot be made.
  fs::create_directory(fs::path(file_).parent_path() / "cities_bas.tmp.dbf");
  const TBulkChange change = t->CopyEnglish();
  EXPECT_NE(change.Error, "");
  EXPECT_EQ(change.Changed, 0u);
  EXPECT_EQ(ReadAll(file_), before);
  EXPECT_EQ(t->Name(1, 1), "Берлин, Germany");
  // The table is still open and takes a single edit.
  EXPECT_EQ(t->SetName(1, 1, "Берлин"), "");
  EXPECT_EQ(Stored(1)[1], "Берлин");
}

TEST_F(LocationTableTest, AnEditThatDoesNotFitIsRefusedWithTheRecord) {
  Write(kPlaces);
  std::string error;
  auto t = TLocationTable::Open(file_, 1, error);
  ASSERT_TRUE(t) << error;
  // 33 two-byte letters make 66 bytes; row 0 is Aachen, file record 4, which the message calls
  // Record 5.
  const std::string tooLong = QString(33, QChar(0x0416)).toStdString();  // "Ж": 66 bytes
  const std::string why = t->SetName(0, 1, tooLong);
  EXPECT_NE(why.find("Record 5"), std::string::npos) << why;
  EXPECT_NE(why.find("66 bytes"), std::string::npos) << why;
  EXPECT_EQ(Stored(1)[4], "Germany, Germany");
  // Surrounding spaces are trimmed before saving, and the row shows the trimmed name too.
  EXPECT_EQ(t->SetName(0, 1, "  Ахен  "), "");
  EXPECT_EQ(Stored(1)[4], "Ахен") << "trimmed";
  EXPECT_EQ(t->Name(0, 1), "Ахен");
}

// Reuses the temporary file and Write of the table tests.
class LocFormTest : public LocationTableTest {};

TEST_F(LocFormTest, TheRussianInterfaceShowsBothColumnsAndTheEnglishOne) {
  Write(kPlaces);
  TBoxes boxes;
  for (const uint8_t language : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(language);
    TLocForm form(file_, language);
    // Opening an existing table shows no box.
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    QAbstractItemModel* model = form.Grid()->model();
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "English");
    // The Russian column is hidden when English is the current language, and the English column is
    // always shown.
    EXPECT_EQ(form.Grid()->isColumnHidden(1), language == 0);
    // Panel 1 counts rows, with the deleted record left out.
    EXPECT_EQ(form.StatusPanel(1)->text(), "5");
    if (language == 1) {
      EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Russian");
      EXPECT_EQ(form.windowTitle(), "Locations Editor. Current language: Russian");
      EXPECT_EQ(model->index(1, 1).data().toString(), "Берлин, Germany");
    } else {
      EXPECT_EQ(form.windowTitle(), "Locations Editor. Current language: English");
    }
  }
}

TEST_F(LocFormTest, AMissingTableIsReportedAndTheGridStaysEmpty) {
  TBoxes boxes;
  TLocForm form(file_, 1);
  ASSERT_EQ(boxes.texts.size(), 1);
  // No Write ran, so the file is missing and exactly one box says so.
  EXPECT_EQ(boxes.texts[0], QString("File \"%1\" not found.").arg(QString::fromStdString(file_)));
  EXPECT_EQ(form.Grid()->model()->rowCount(), 0);
  form.btReplaceClick();
  form.miCopyEnglishClick();
  // Replace and Copy English on the empty grid show no further box.
  EXPECT_EQ(boxes.texts.size(), 1);
}

TEST_F(LocFormTest, TheUserReplacesEditsAndExits) {
  Write(kPlaces);
  TBoxes boxes;
  TLocForm form(file_, 1);
  form.resize(560, 300);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.OldStr()->text(), "Germany") << "the default";

  // A double click takes the English name of the row.
  QTableView* grid = form.Grid();
  // Sorted row 3 is Germanytown. The double click is on the Russian column, yet the English name
  // is taken.
  grid->setCurrentIndex(grid->model()->index(3, 1));
  form.SGCDblClick();
  EXPECT_EQ(form.OldStr()->text(), "Germanytown, USA");

  form.OldStr()->setText("Germany");
  form.NewStr()->setText("Германия");
  // Found by object name and clicked as a user would.
  form.findChild<QPushButton*>("btReplace")->click();
  EXPECT_EQ(Stored(1)[1], "Берлин, Германия");
  EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "Берлин, Германия");
  EXPECT_EQ(form.StatusPanel(2)->text(), "2 names replaced");
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_TRUE(form.grab().save(SampleFile("locations_editor.png")));

  // A name too long for its field: the box says why, the cell keeps its text.
  const QModelIndex aachen = grid->model()->index(0, 1);
  // 80 bytes does not fit. setData returns false, one box names Record 5, and the cell keeps the
  // name from the earlier replace.
  EXPECT_FALSE(grid->model()->setData(aachen, QString(40, QChar(0x0416))));
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains("Record 5")) << boxes.texts[0].toStdString();
  EXPECT_EQ(aachen.data().toString(), "Германия, Germany");

  // An edit still open when the user exits is saved.
  grid->setCurrentIndex(aachen);
  grid->edit(aachen);
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("Ахен");  // typed: QTest types ASCII only
  // Exit commits the open editor's text before closing, and the dialog ends Accepted.
  form.btExitClick();
  EXPECT_EQ(Stored(1)[4], "Ахен");
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(LocFormTest, CopyEnglishFromTheMenu) {
  Write(kPlaces);
  TBoxes boxes;
  TLocForm form(file_, 1);
  // The menu action does what the copy test does, and panel 2 reports the 2 names that differed.
  form.CopyEnglishAction()->trigger();
  EXPECT_EQ(Stored(1), Stored(0));
  EXPECT_EQ(form.StatusPanel(2)->text(), "2 names copied");
}

}  // namespace
}  // namespace kes::test

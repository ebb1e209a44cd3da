// The real program on the smallest screen it is made for (1024 x 768) with a window manager:
// a first start in a base folder deep in long folder names, whose default chart gets a record
// for its note; the Charts Manager whole on that screen, adding a run of returns and asking
// before it clears the work list; the Preferences within the screen; and a start in a
// write-protected base folder, which says once that nothing is kept and saves nothing at the
// exit. The chart database, the work-list files and the settings are read back.
#include <sqlite3.h>

#include <cstring>

#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
// Named, not anonymous: the program's other end-to-end files are built in the same unit.
namespace manager_e2e {

using TPoint = std::pair<int, int>;

// The main window of a first start (1022 x 743 inside): the note panel's button.
constexpr TPoint kNoteButton{212, 710};
// The Charts Manager on the whole screen, its columns closed up (an American locale).
constexpr TPoint kChartType{922, 95};
constexpr TPoint kReturnPeriods{912, 208};  // shown for a return
constexpr TPoint kAddReturn{840, 236};      // the add button below the return's rows
constexpr TPoint kClearList{733, 385};
constexpr TPoint kAddNatal{840, 179};
const QRect kNewDataEntryText{40, 692, 140, 10};  // "Add new data entry" under "Copy record"
const QRect kAddNatalText{760, 174, 160, 10};

const std::vector<std::string> kAmerican{"LC_ALL=en_US.UTF-8"};

// The darkest grey in the rectangle of the picture: 0 for black text, about 128 and more for
// the grey of a control that is off.
int Darkest(const QImage& picture, const QRect& r) {
  int darkest = 255;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x)
      darkest = std::min(darkest, qGray(picture.pixel(x, y)));
  }
  return darkest;
}

class ManagerE2E : public KesperE2ETest {
 protected:
  ManagerE2E() { screen_ = {1024, 768}; }

  unsigned long WaitFor(TChild& program, const std::string& nameRegex) {
    const auto found = x_->WaitForWindows(nameRegex, program.Pid(), 1, kStartTimeout);
    EXPECT_EQ(found.size(), 1u) << nameRegex << Log();
    return found.empty() ? 0 : found[0];
  }
  void Click(unsigned long window, TPoint at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
    std::this_thread::sleep_for(150ms);
  }
  void Keys(const std::string& keys) {
    ASSERT_EQ(x_->XDoTool("key --clearmodifiers " + keys), 0);
    std::this_thread::sleep_for(150ms);
  }
  // What the window shows once it has stopped changing, kept as a sample.
  QImage Sample(unsigned long window, const std::string& name) {
    const QImage picture = x_->SettledPicture(window, kStartTimeout);
    EXPECT_TRUE(picture.save(QString::fromStdString((SamplesDir() / name).string())));
    return picture;
  }
  // The window and its frame within the screen.
  void ExpectOnScreen(unsigned long window, const char* what) {
    const auto origin = x_->FrameOrigin(window);
    const auto inside = x_->WindowOrigin(window);
    const auto size = x_->WindowSize(window);
    ASSERT_TRUE(origin && inside && size) << what;
    EXPECT_GE(origin->first, 0) << what;
    EXPECT_GE(origin->second, 0) << what;
    EXPECT_LE(inside->first + size->first, screen_.width()) << what;
    EXPECT_LE(inside->second + size->second, screen_.height()) << what;
  }

  // The work list as the files hold it.
  std::vector<TAstroChartStatic> Entries() const {
    const std::string bytes = ReadAll(base_ / "DAT/charts.dat");
    std::vector<TAstroChartStatic> out(bytes.size() / sizeof(TAstroChartStatic));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof out[0]);
    return out;
  }

  // The first column of each row of the query on the base folder's chart database.
  std::vector<std::string> Column(const std::string& sql) const {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((base_ / "DAT/events.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      sqlite3_stmt* q = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK) {
        while (sqlite3_step(q) == SQLITE_ROW) {
          const unsigned char* t = sqlite3_column_text(q, 0);
          out.emplace_back(t ? reinterpret_cast<const char*>(t) : "<null>");
        }
      }
      sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return out;
  }
};

// A first start with the base folder deep in long folder names: the default chart has no
// record, so the note typed on it is offered one by "Edit current chart", which then opens
// that record. The Charts Manager fits the screen whole (its status line shortens the long
// path); three return periods add three returns; "Clear chart list" asks first and Enter
// answers No. The Preferences stand within the screen, OK and all.
TEST_F(ManagerE2E, OnTheSmallestScreenTheDefaultChartGetsARecordAndEveryFormFits) {
  fs::path deep = root_;
  for (const char c : {'a', 'b', 'c'}) deep /= std::string(55, c);
  fs::create_directories(deep);
  fs::rename(base_, deep / "kesper");
  base_ = deep / "kesper";
  TChild& program = StartKesper(kAmerican);
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);

  Click(window, kNoteButton);
  ASSERT_EQ(x_->XDoTool("type --delay 25 'Born at dawn'"), 0);
  MenuCommand(program, window, "alt+a", "Down Return");  // Charts, Edit current chart
  const unsigned long offer = WaitFor(program, "^Confirm");
  ASSERT_NE(offer, 0u);
  Sample(offer, "kesper_default_chart_record.png");
  ASSERT_TRUE(x_->SendKeys(offer, "Return"));  // Yes
  const unsigned long form = WaitFor(program, "^Charts Manager");
  ASSERT_NE(form, 0u);
  ExpectOnScreen(form, "the Charts Manager");
  Sample(form, "kesper_charts_manager_1024x768.png");
  EXPECT_EQ(Column("SELECT notes FROM main WHERE name = 'Chart'"),
            std::vector<std::string>{"Born at dawn"});

  // Sun returns of the record, three periods: one a year.
  Click(form, kChartType);
  Keys("Down Down Down Down Down Down Down Return");
  Click(form, kReturnPeriods);
  Keys("ctrl+a 3 Tab");
  Sample(form, "kesper_charts_manager_returns.png");
  Click(form, kAddReturn);
  Click(form, kClearList);
  const unsigned long clear = WaitFor(program, "^Confirm");
  ASSERT_NE(clear, 0u);
  Sample(clear, "kesper_clear_chart_list.png");
  ASSERT_TRUE(x_->SendKeys(clear, "Return"));  // No, the default
  ASSERT_TRUE(x_->WaitForNoWindows("^Confirm", program.Pid(), kStartTimeout));
  ASSERT_TRUE(x_->SendKeys(form, "alt+x"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Charts Manager", program.Pid(), kStartTimeout));

  ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
  const unsigned long prefs = WaitFor(program, "^Preferences");
  ASSERT_NE(prefs, 0u);
  ExpectOnScreen(prefs, "the Preferences");
  Sample(prefs, "kesper_preferences_1024x768.png");
  ASSERT_TRUE(x_->SendKeys(prefs, "Escape"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Preferences", program.Pid(), kStartTimeout));
  Exit(program, window);

  const std::vector<std::string> mid = Column("SELECT MID FROM main WHERE name = 'Chart'");
  ASSERT_EQ(mid.size(), 1u);
  const std::vector<TAstroChartStatic> entries = Entries();
  ASSERT_EQ(entries.size(), 4u) << "the default chart and three returns, none cleared";
  EXPECT_EQ(std::to_string(entries[0].ChartKey), mid[0]) << "the default chart keeps to it";
  for (size_t i = 1; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(+entries[i].ChartKind, ckReturn);
    EXPECT_EQ(std::to_string(entries[i].ChartKey), mid[0]);
    const double jd = entries[i].JD;
    const double before = entries[i - 1].JD;
    // The first is the birth itself or a year on, by the second the form's date was shown.
    if (i > 1) {
      EXPECT_NEAR(jd - before, 365.25, 0.1);
    }
  }
}

// A base folder the program may not write into (its files and folders write-protected, the
// program started without the superuser's file rights): the start says once that nothing will
// be kept; the Charts Manager shows the records with everything that would change one off
// and still adds charts to the session's work list; the Preferences' OK and the exit save
// nothing and show no failure, and the files are as they were.
TEST_F(ManagerE2E, AWriteProtectedBaseFolderSaysSoOnceAndTriesNoSave) {
  SaveSampleList(2);
  WriteAll(base_ / "kesper.ini", "[System]\nActRep=1\nWorkChartListIndex=0\nAgreement=1\n");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((base_ / "DAT/events.mdb").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO main (name, jd, tz, dstcode, place, lat, lon, ayan, hsys, "
                           "gender, tz_abb) VALUES ('Ann', 2447892.75, 3, 0, 'Moscow', 55.75, "
                           "37.6, 0, 0, 0, 'LOC')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  // The folders an installation has once it has run.
  for (const char* folder : {"rep", "tmp", "TPL", "GEO", "HST", "Fin"}) {
    fs::create_directories(base_ / folder);
  }
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto enter = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  std::map<fs::path, std::string> before;
  for (const auto& entry : fs::recursive_directory_iterator(base_)) {
    if (entry.is_symlink()) continue;  // the ephemeris folder of the build
    if (entry.is_regular_file()) before[entry.path()] = ReadAll(entry.path());
    fs::permissions(entry.path(), entry.is_directory() ? readOnly | enter : readOnly);
  }
  fs::permissions(base_, readOnly | enter);

  TChild& program = StartKesper(kAmerican, TargetFile("kesper").string(),
                                {"setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"});
  const unsigned long told = WaitFor(program, "^Warning");
  ASSERT_NE(told, 0u);
  Sample(told, "kesper_write_protected_start.png");
  ASSERT_TRUE(x_->SendKeys(told, "Return"));
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);

  ASSERT_TRUE(x_->SendKeys(window, "alt+e"));
  const unsigned long protectedDb = WaitFor(program, "^Warning");
  ASSERT_NE(protectedDb, 0u);
  ASSERT_TRUE(x_->SendKeys(protectedDb, "Return"));
  const unsigned long form = WaitFor(program, "^Charts Manager");
  ASSERT_NE(form, 0u);
  const QImage shown = Sample(form, "kesper_charts_manager_write_protected.png");
  EXPECT_GE(Darkest(shown, kNewDataEntryText), 100) << "\"Add new data entry\" is off";
  EXPECT_LT(Darkest(shown, kAddNatalText), 60) << "adding to the work list is on";
  Click(form, kAddNatal);
  ASSERT_TRUE(x_->SendKeys(form, "alt+x"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Charts Manager", program.Pid(), kStartTimeout));

  ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
  const unsigned long prefs = WaitFor(program, "^Preferences");
  ASSERT_NE(prefs, 0u);
  ASSERT_TRUE(x_->SendKeys(prefs, "Return"));  // OK
  ASSERT_TRUE(x_->WaitForNoWindows("^Preferences", program.Pid(), kStartTimeout));
  EXPECT_TRUE(x_->Windows("^(Error|Warning)", program.Pid()).empty());
  Exit(program, window);  // no box stops it

  std::map<fs::path, std::string> after;
  for (const auto& entry : fs::recursive_directory_iterator(base_)) {
    if (!entry.is_symlink() && entry.is_regular_file()) after[entry.path()] = ReadAll(entry.path());
  }
  EXPECT_TRUE(after == before) << "the base folder is as it was";
}

}  // namespace manager_e2e
}  // namespace kes::test

// The Charts Manager and the calculator of the real program on a small laptop's screen
// (1280 x 800) with a window manager: the form whole and still, records typed, cancelled,
// deleted and stored in the chart database (read back with SQLite), the place and the zone of
// a record, the cities taken by keyboard and mouse, the names the work-list side shows, the
// sort order and the view kept over a quit with an empty work list, the dates typed and
// clicked, another chart database, Help, Zap, and the calculator's Julian Day box.
//
// The form opens at the same place at every start (centred, 1233 x 775 in an American
// locale); the points below are inside its controls, in the form's own coordinates.
#include <sqlite3.h>

#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
// Named, not anonymous: the program's other end-to-end files are built in the same unit.
namespace charts_e2e {

using TPoint = std::pair<int, int>;

// The Charts Manager's controls (an American locale: its dates are the widest).
constexpr TPoint kName{538, 67};
const QRect kNewChart{668, 59, 138, 18};  // "Add new data entry", which blinks bold
constexpr TPoint kDateEdit{486, 95};
constexpr TPoint kPlace{598, 143};
constexpr TPoint kZoneList{694, 206};
constexpr TPoint kZoneEdit{486, 235};
constexpr TPoint kSetLMT{694, 235};
const QRect kSetLMTButton{582, 225, 226, 21};
constexpr TPoint kFirstCity{400, 360};     // the first place of the cities found
constexpr TPoint kPickDatabase{738, 536};  // "Another chart database..."
constexpr TPoint kSorted{229, 38};
constexpr TPoint kNavPrior{58, 543};
constexpr TPoint kNavNext{86, 543};
constexpr TPoint kNavDelete{171, 543};
constexpr TPoint kNavCancel{254, 543};
constexpr TPoint kChartType{1136, 95};
constexpr TPoint kProgressionDate{926, 123};
constexpr TPoint kAddToWorkList{1024, 179};
constexpr TPoint kStepForward{810, 33};       // "Step forward" on the main window's tool bar
constexpr TPoint kAddProgression{1024, 227};  // below the MC method a progression shows
constexpr TPoint kExitButton{1151, 600};
constexpr TPoint kSearch{112, 38};
constexpr TPoint kLatDegrees{410, 264};  // the latitude's degrees
// The status line under the records and the chart, where the form says what it did.
const QRect kStatusText{4, 758, 600, 14};
// The captions of the navigator's buttons, of "Copy record" and of the work list's buttons.
const QRect kNavigatorText{18, 536, 270, 14};
const QRect kCopyRecordText{100, 567, 96, 14};
const QRect kClearListText{854, 593, 90, 14};
const QRect kDeleteChartText{988, 593, 72, 14};
constexpr TPoint kDBTools{35, 8};
constexpr TPoint kHelp{88, 8};
// The columns left and right of the chart's box.
const QRect kRecordsColumn{8, 56, 280, 680};
const QRect kWorkListColumn{828, 30, 394, 700};
// A record's row of the grid, 0 the first.
constexpr TPoint Row(int row) {
  return {68, 88 + 30 * row};
}
// The day 15 of January 1990 in the month calendar of an American locale (weeks from Sunday).
constexpr TPoint kCalendarDay15{96, 677};
// What the work-list side names the record by: the add button and the tri-wheel's label.
const QRect kAddCaption{840, 170, 370, 19};
const QRect kTriWheelLabel{838, 685, 372, 16};
// The text inside the progression date, grey while the chart type takes no date.
const QRect kProgressionDateText{842, 117, 150, 12};
// The text inside the DST choice and the zone list.
const QRect kDSTText{403, 199, 80, 15};
const QRect kZoneText{586, 199, 80, 15};

// The calculator's Julian Day box and its date box.
constexpr TPoint kCalcJulianDay{235, 83};
constexpr TPoint kCalcDate{140, 41};

constexpr auto kSettle = kStartTimeout;  // how long a check waits for the program to take a change
constexpr double kMoscowLon = 37.6;      // 37°36' E
constexpr double kCharlieJD = 2447892.75;  // 1 January 1990 06:00 UT, 09:00 at zone +3

// The darkest grey in the rectangle of the picture: 0 for black text, about 128 and more for
// the grey of a control that looks disabled.
int Darkest(const QImage& picture, const QRect& r) {
  int darkest = 255;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x)
      darkest = std::min(darkest, qGray(picture.pixel(x, y)));
  }
  return darkest;
}

// The dots of a focus mark on a button: the most dark pixels in one of the rows just inside
// its top edge (its caption lies lower).
int FocusMarks(const QImage& picture, const QRect& button) {
  int most = 0;
  for (int y = button.top() + 1; y <= button.top() + 4; ++y) {
    int dark = 0;
    for (int x = button.left() + 8; x <= button.right() - 8; ++x) {
      dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    }
    most = std::max(most, dark);
  }
  return most;
}

// The dark pixels of the rectangle: the lines and glyphs of a wheel; none on an empty view.
int DarkPixels(const QImage& picture, const QRect& r) {
  int dark = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) dark += qGray(picture.pixel(x, y)) < 80 ? 1 : 0;
  }
  return dark;
}

// The locale the Charts Manager's points are measured in.
const std::vector<std::string> kAmerican{"LC_ALL=en_US.UTF-8"};

class ChartsE2E : public KesperE2ETest {
 protected:
  // A small laptop's screen: the Charts Manager fits it whole.
  ChartsE2E() { screen_ = {1280, 800}; }

  // Runs the statements on the chart database of the base folder (before the program starts).
  void Exec(const std::vector<std::string>& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((base_ / "DAT/events.mdb").c_str(), &db), SQLITE_OK);
    for (const std::string& sql : statements) {
      char* err = nullptr;
      EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
          << (err ? err : "") << " in " << sql;
      sqlite3_free(err);
    }
    sqlite3_close(db);
  }

  // A record at Moscow (zone +3, no summer time, 55°45' N 37°36' E) on 1 January 1990 at
  // 09:00 local time.
  std::string Moscow(const std::string& name) {
    return "INSERT INTO main (name, jd, tz, dstcode, place, lat, lon, ayan, hsys, gender, "
           "tz_abb) VALUES ('" +
           name + "', " + std::to_string(kCharlieJD) +
           ", 3, 0, 'Moscow', 55.75, 37.6, 0, 0, 0, 'LOC')";
  }

  // The first column of each row of the query, as text; the program may be writing.
  // The first column of each row of the query, as text (or, with numbers, as a double in
  // text's place); the program may be writing meanwhile.
  std::vector<std::string> Column(const std::string& sql,
                                  std::vector<double>* numbers = nullptr) const {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((base_ / "DAT/events.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      sqlite3_busy_timeout(db, 5000);
      sqlite3_stmt* q = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK) {
        while (sqlite3_step(q) == SQLITE_ROW) {
          if (numbers) numbers->push_back(sqlite3_column_double(q, 0));
          const unsigned char* t = sqlite3_column_text(q, 0);
          out.emplace_back(t ? reinterpret_cast<const char*>(t) : "<null>");
        }
      }
      sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return out;
  }
  // The value of a one-row query; with want, read again until it is that (the program may
  // not have taken the last click yet), for at most kSettle.
  std::string Value(const std::string& sql, const std::string& want = {}) const {
    std::string value;
    for (auto until = std::chrono::steady_clock::now() + kSettle;;) {
      const std::vector<std::string> column = Column(sql);
      value = column.size() == 1 ? column[0] : "<" + std::to_string(column.size()) + " rows>";
      if (want.empty() || value == want || std::chrono::steady_clock::now() > until) return value;
      std::this_thread::sleep_for(50ms);
    }
  }
  // The number of a one-row query, read again until it lies within tolerance of want.
  double Number(const std::string& sql, double want, double tolerance) const {
    double value = std::nan("");
    for (auto until = std::chrono::steady_clock::now() + kSettle;;) {
      std::vector<double> numbers;
      Column(sql, &numbers);
      value = numbers.size() == 1 ? numbers[0] : std::nan("");
      if (std::abs(value - want) <= tolerance || std::chrono::steady_clock::now() > until) {
        return value;
      }
      std::this_thread::sleep_for(50ms);
    }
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
  void Type(const std::string& text) {
    ASSERT_EQ(x_->XDoTool("type --delay 25 '" + text + "'"), 0);
    std::this_thread::sleep_for(150ms);
  }
  // Replaces the text of the edit at the point by text.
  void TypeInto(unsigned long window, TPoint at, const std::string& text) {
    Click(window, at);
    Keys("ctrl+a");
    Type(text);
  }
  // The text of the edit at the point, through the clipboard; with want, copied again until
  // it begins with want (the program may not have taken the keys yet), for at most kSettle.
  std::string TextOf(unsigned long window, TPoint at, const std::string& want = {}) {
    std::string text;
    for (auto until = std::chrono::steady_clock::now() + kSettle;;) {
      Click(window, at);
      Keys("ctrl+a ctrl+c");
      text = x_->SelectionText("CLIPBOARD").value_or("<no text>");
      if (want.empty() || text.rfind(want, 0) == 0 || std::chrono::steady_clock::now() > until) {
        return text;
      }
    }
  }

  // A window of the program whose name matches, once it is there; 0 when none comes.
  unsigned long WaitFor(TChild& program, const std::string& nameRegex,
                        std::chrono::milliseconds timeout = kStartTimeout) {
    const auto found = x_->WaitForWindows(nameRegex, program.Pid(), 1, timeout);
    return found.empty() ? 0 : found[0];
  }
  // The program's pop-up menu, which carries the application's name alone (the name Qt gives
  // a window without a caption; the program sets no display name, which would be appended to
  // every caption).
  unsigned long Popup(TChild& program) {
    unsigned long popup = 0;
    WaitUntil(
        [&] {
          for (const unsigned long w : x_->Windows(".*", program.Pid())) {
            if (x_->WindowName(w) == "kesper") popup = w;
          }
          return popup != 0;
        },
        kStartTimeout);
    return popup;
  }
  void WaitGone(unsigned long window) {
    EXPECT_TRUE(x_->WaitForViewable(window, false, kStartTimeout)) << "the window closes";
  }

  unsigned long OpenChartsManager(TChild& program, unsigned long main) {
    EXPECT_TRUE(x_->SendKeys(main, "alt+e"));
    const unsigned long form = WaitFor(program, "^Charts Manager");
    EXPECT_NE(form, 0u) << Log();
    if (form != 0) Picture(form);  // laid out and drawn
    return form;
  }

  // What the window shows once it has stopped changing: drawn, not only mapped.
  QImage Picture(unsigned long window) {
    const QImage picture = x_->SettledPicture(window, kStartTimeout);
    EXPECT_FALSE(picture.isNull()) << "the window's picture";
    return picture;
  }
  // The window's picture once the regions show what they showed in `shown` (want true) or
  // something else in each (want false); after the time, none.
  std::optional<QImage> PictureWhere(unsigned long window, const QImage& shown,
                                     const std::vector<QRect>& regions, bool want) {
    return x_->WaitForPicture(
        window,
        [&](const QImage& now) {
          return std::all_of(regions.begin(), regions.end(), [&](const QRect& r) {
            return (now.copy(r) == shown.copy(r)) == want;
          });
        },
        kStartTimeout);
  }
  void Sample(unsigned long window, const std::string& name) {
    const fs::path samples = SamplesDir();
    EXPECT_TRUE(Picture(window).save(QString::fromStdString((samples / name).string())));
  }
};

// The form whole on a small screen, standing still while "Add new data entry" blinks; Cancel
// puts the stored record back; a rename shows at once on the work-list side; a place that is
// not in the places database is not stored with another place's coordinates without a word;
// "Set time to LMT" stores the zone of the longitude exactly; the zone list looks and works
// like every other choice; a zone typed keeps the local time; Enter over the cities found
// goes on to them and takes one, as a double click does; Tab shows where it stands on a
// button; the navigator's "-" answers No to Enter.
TEST_F(ChartsE2E, ARecordIsCancelledRenamedPlacedAndZonedAsTheUserMeansIt) {
  SaveSampleList(1);
  Exec({Moscow("Charlie"), Moscow("alpha"), Moscow("Bravo")});
  TChild& program = StartKesper(kAmerican);
  const unsigned long main = MainWindowOf(program);
  ASSERT_NE(main, 0u);
  const unsigned long form = OpenChartsManager(program, main);
  ASSERT_NE(form, 0u);
  const auto field = [&](const std::string& column, const std::string& want) {
    return Value("SELECT " + column + " FROM main WHERE MID = 1", want);
  };
  ASSERT_EQ(TextOf(form, kName, "Charlie"), "Charlie");

  // The whole form on the screen; while "Add new data entry" turns bold or plain, the columns
  // beside it stay where they are.
  const auto origin = x_->FrameOrigin(form);
  const auto inside = x_->WindowOrigin(form);
  const auto size = x_->WindowSize(form);
  ASSERT_TRUE(origin && inside && size);
  EXPECT_GE(origin->first, 0);
  EXPECT_GE(origin->second, 0);
  EXPECT_LE(inside->first + size->first, screen_.width());
  EXPECT_LE(inside->second + size->second, screen_.height());
  {
    const QImage first = Picture(form);
    const std::optional<QImage> blinked = PictureWhere(form, first, {kNewChart}, false);
    ASSERT_TRUE(blinked.has_value()) << "the button's next blink";
    EXPECT_TRUE(blinked->copy(kWorkListColumn) == first.copy(kWorkListColumn))
        << "the work-list side stands still";
    EXPECT_TRUE(blinked->copy(kRecordsColumn) == first.copy(kRecordsColumn))
        << "the records stand still";
  }

  // Cancel, from the navigator, where all its buttons show.
  TypeInto(form, kName, "CancelTest");
  Click(form, kNavCancel);
  EXPECT_EQ(field("name", "Charlie"), "Charlie") << "Cancel writes nothing";
  EXPECT_EQ(TextOf(form, kName, "Charlie"), "Charlie") << "Cancel shows the stored name";

  // A rename names the record on the work-list side at once, as a fresh show of it does.
  // The pictures are read once the program has drawn what the step changes: the label and
  // the caption change from the old name's, and after the records' round they come back as
  // the rename left them.
  const QImage beforeRename = Picture(form);
  TypeInto(form, kName, "Charles");
  Keys("Return");
  ASSERT_EQ(field("name", "Charles"), "Charles");
  const std::optional<QImage> renamed =
      PictureWhere(form, beforeRename, {kTriWheelLabel, kAddCaption}, false);
  ASSERT_TRUE(renamed.has_value()) << "the tri-wheel's label and the add button after the rename";
  Click(form, kNavNext);
  Click(form, kNavPrior);
  ASSERT_EQ(TextOf(form, kName, "Charles"), "Charles");
  EXPECT_TRUE(PictureWhere(form, *renamed, {kTriWheelLabel}, true).has_value())
      << "the tri-wheel's label after the rename";
  EXPECT_TRUE(PictureWhere(form, *renamed, {kAddCaption}, true).has_value())
      << "the add button after the rename";

  // A place the places database does not know, left for another record: the user is asked,
  // and No (the default) keeps the stored place with its coordinates and zone.
  TypeInto(form, kPlace, "Zzqxv");
  Click(form, Row(1));
  const unsigned long box = WaitFor(program, "^Confirm");
  EXPECT_NE(box, 0u) << "a word on the unknown place";
  if (box != 0) {
    ASSERT_TRUE(x_->SendKeys(box, "Return"));
    WaitGone(box);
  }
  EXPECT_EQ(field("place", "Moscow"), "Moscow");
  EXPECT_EQ(field("lat", "55.75"), "55.75");
  EXPECT_EQ(field("lon", "37.6"), "37.6");
  EXPECT_EQ(field("tz", "3.0"), "3.0");

  // "Set time to LMT" at 37°36' E, the local time 09:00 kept: zone 2.50666... hours exactly.
  Click(form, Row(0));
  ASSERT_EQ(TextOf(form, kName, "Charles"), "Charles");
  Click(form, kSetLMT);
  const double lmt = kMoscowLon / 15;
  EXPECT_NEAR(Number("SELECT tz FROM main WHERE MID = 1", lmt, 1e-12), lmt, 1e-12);
  EXPECT_NEAR(Number("SELECT jd FROM main WHERE MID = 1", kCharlieJD + 3.0 / 24 - lmt / 24, 1e-9),
              kCharlieJD + 3.0 / 24 - lmt / 24, 1e-9);

  // The zone list reads like the DST choice beside it, and an entry chosen sets the zone.
  const QImage picture = Picture(form);
  EXPECT_LE(Darkest(picture, kZoneText), Darkest(picture, kDSTText) + 40)
      << "the zone list's text is as dark as the DST choice's";
  Click(form, kZoneList);
  Keys("Home Down Down Return");  // "(GMT+01:00) Amsterdam, Berlin, ..."
  EXPECT_EQ(field("tz", "1.0"), "1.0");
  EXPECT_NEAR(Number("SELECT jd FROM main WHERE MID = 1", kCharlieJD + 3.0 / 24 - 1.0 / 24, 1e-9),
              kCharlieJD + 3.0 / 24 - 1.0 / 24, 1e-9);

  // A zone typed, then Tab: the local time 09:00 stays and the moment follows the zone; Tab
  // has gone on to "Set time to LMT", and the button shows it.
  const int marksBefore = FocusMarks(Picture(form), kSetLMTButton);
  TypeInto(form, kZoneEdit, "05.00");
  Keys("Tab");
  EXPECT_EQ(field("tz", "5.0"), "5.0");
  EXPECT_NEAR(Number("SELECT jd FROM main WHERE MID = 1", kCharlieJD + 3.0 / 24 - 5.0 / 24, 1e-9),
              kCharlieJD + 3.0 / 24 - 5.0 / 24, 1e-9);
  const std::optional<QImage> focused = x_->WaitForPicture(
      form,
      [&](const QImage& now) { return FocusMarks(now, kSetLMTButton) > kSetLMTButton.width() / 4; },
      kStartTimeout);
  EXPECT_TRUE(focused.has_value())
      << "the focus on the button shows (" << marksBefore << " marks before)";
  Sample(form, "kesper_charts_manager_button_focus.png");
  Click(form, Row(1));
  Click(form, Row(0));
  ASSERT_EQ(TextOf(form, kName, "Charles"), "Charles");
  EXPECT_NE(TextOf(form, kDateEdit, "01/01/1990").find("09:00:00 AM"), std::string::npos)
      << "the local time as it was";

  // "Paris", Enter: the cities found, the largest Paris first, and no question over them;
  // Enter on "Paris, France" takes it with its zone (+1 in January 1990).
  TypeInto(form, kPlace, "Paris");
  Keys("Return");
  Keys("Return");
  const unsigned long zone = WaitFor(program, "^Confirm");
  ASSERT_NE(zone, 0u) << "the zone of the city is offered";
  ASSERT_TRUE(x_->SendKeys(zone, "alt+y"));
  WaitGone(zone);
  EXPECT_EQ(field("place", "Paris, France"), "Paris, France");
  EXPECT_EQ(field("lat", "48.85341"), "48.85341");
  EXPECT_EQ(field("tz", "1.0"), "1.0");
  EXPECT_NEAR(Number("SELECT jd FROM main WHERE MID = 1", kCharlieJD + 3.0 / 24 - 1.0 / 24, 1e-9),
              kCharlieJD + 3.0 / 24 - 1.0 / 24, 1e-9);

  // A double click on a city found takes it too (without its zone: No).
  TypeInto(form, kPlace, "saratov");
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(form) + " " +
                        std::to_string(kFirstCity.first) + " " + std::to_string(kFirstCity.second) +
                        " click --repeat 2 1"),
            0);
  const unsigned long noZone = WaitFor(program, "^Confirm");
  ASSERT_NE(noZone, 0u) << "the zone of the city double-clicked is offered";
  ASSERT_TRUE(x_->SendKeys(noZone, "alt+n"));
  WaitGone(noZone);
  EXPECT_EQ(field("place", "Saratov, Russian Federation"), "Saratov, Russian Federation");
  EXPECT_EQ(field("tz", "0.0"), "0.0");

  // The latitude's degrees typed over from the first digit, the old ones deleted after the
  // new: Saratov's 51°32'26" N becomes 40°32'26" N.
  Click(form, kLatDegrees);
  Keys("Home");
  Type("40");
  Keys("shift+End Delete Tab");
  EXPECT_NEAR(Number("SELECT lat FROM main WHERE MID = 1", 40 + 32 / 60.0 + 26 / 3600.0, 1e-4),
              40 + 32 / 60.0 + 26 / 3600.0, 1e-4);

  // A search that finds no name says so.
  const QImage beforeSearch = Picture(form);
  TypeInto(form, kSearch, "zzz");
  Keys("Return");
  EXPECT_TRUE(PictureWhere(form, beforeSearch, {kStatusText}, false).has_value())
      << "a word in the status line";
  Sample(form, "kesper_charts_manager_search_not_found.png");

  // The navigator's "-" names the record; Enter answers No.
  Click(form, kNavDelete);
  const unsigned long remove = WaitFor(program, "^Confirm");
  ASSERT_NE(remove, 0u) << "Delete record?";
  Sample(remove, "kesper_charts_manager_delete_record.png");
  ASSERT_TRUE(x_->SendKeys(remove, "Return"));
  WaitGone(remove);
  EXPECT_EQ(Value("SELECT count(*) FROM main", "3"), "3") << "Enter keeps the record";

  Sample(form, "kesper_charts_manager_record.png");
  // A name typed and the form closed with Alt+X at once: the name is the name stored.
  TypeInto(form, kName, "Charlotte");
  ASSERT_TRUE(x_->SendKeys(form, "alt+x"));
  WaitGone(form);
  EXPECT_EQ(field("name", "Charlotte"), "Charlotte") << "the name typed before Alt+X";
  Exit(program, main);
}

// "Sorted" is kept over a restart; a quit from the Charts Manager with an empty work list
// saves the settings and the (empty) work list as every exit does, the view among them, so
// that the next start finds them, says nothing about missing files, and shows the wheel of
// the chart it adds. The way there is a new user's: the disclaimer declined once (which
// leaves an empty work list), then accepted. The table is longer than a page of the grid, so
// that the sorted start puts it in order off the GUI thread and then stands on the record it
// was left on.
TEST_F(ChartsE2E, TheSortOrderAndTheViewAreKeptOverAQuitWithAnEmptyWorkList) {
  Exec({Moscow("Charlie"), Moscow("alpha"), Moscow("Bravo"),
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO main (name, jd, tz, dstcode, place, lat, lon, ayan, hsys, gender, tz_abb) "
        "SELECT printf('Zulu %03d', (i * 7) % 300), jd, tz, dstcode, place, lat, lon, ayan, "
        "hsys, gender, tz_abb FROM n, main WHERE main.MID = 1"});
  std::error_code ec;
  {
    TChild& program = StartKesper(kAmerican);
    const auto boxes = x_->WaitForWindows("^Disclaimer$", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(boxes.size(), 1u) << Log();
    ASSERT_TRUE(x_->SendKeys(boxes[0], "Tab space"));  // Decline
    ASSERT_TRUE(program.Wait(kStartTimeout).has_value()) << Log();
  }
  ASSERT_EQ(fs::file_size(base_ / "DAT/charts.dat", ec), 0u);
  {
    TChild& program = StartKesper(kAmerican);
    AcceptDisclaimer(program);
    const unsigned long form = WaitFor(program, "^Charts Manager");
    ASSERT_NE(form, 0u) << Log();
    Picture(form);
    Click(form, kSorted);
    Click(form, kExitButton);
    const unsigned long quit = WaitFor(program, "^Warning");
    ASSERT_NE(quit, 0u) << "You did not select any charts ...";
    ASSERT_TRUE(x_->SendKeys(quit, "Return"));  // Yes: quit the program
    const auto status = program.Wait(kStartTimeout);
    ASSERT_TRUE(status.has_value()) << Log();
    EXPECT_EQ(*status, 0);
  }
  std::string ini = Ini();
  EXPECT_EQ(IniValue(ini, "Sort"), "name") << ini;
  EXPECT_EQ(IniValue(ini, "RecNo"), "3") << "Charlie, the record shown, third by name";
  EXPECT_EQ(IniValue(ini, "ActRep"), "1") << "the wheel view, not an empty one";
  EXPECT_TRUE(fs::exists(base_ / "DAT/charts.dat", ec)) << "the empty work list is saved";
  EXPECT_EQ(fs::file_size(base_ / "DAT/charts.dat", ec), 0u);

  // An empty view saved by an earlier version is no view to start in either.
  const size_t saved = ini.find("\nActRep=");
  ASSERT_NE(saved, std::string::npos);
  ini.replace(saved, ini.find('\n', saved + 1) - saved, "\nActRep=0");
  WriteAll(base_ / "kesper.ini", ini);

  // The next start opens the Charts Manager on the empty list, without a box, sorted; the
  // chart added there is the wheel the main window shows.
  TChild& program = StartKesper(kAmerican);
  const unsigned long form = WaitFor(program, "^Charts Manager");
  ASSERT_NE(form, 0u) << Log();
  const QImage empty = Picture(form);  // the start done: a box would have come before
  EXPECT_TRUE(x_->Windows("^(Error|Warning|Information)", program.Pid()).empty())
      << "no box about the work-list files";
  EXPECT_EQ(TextOf(form, kName, "Charlie"), "Charlie")
      << "the record it was left on, placed once the rows stand by name";
  // Nothing in the work list: its delete and clear are off.
  EXPECT_GT(Darkest(empty, kClearListText), 100) << "\"Clear chart list\" greyed";
  EXPECT_GT(Darkest(empty, kDeleteChartText), 100) << "\"Delete chart\" greyed";
  Sample(form, "kesper_charts_manager_empty_work_list.png");
  Click(form, Row(0));
  EXPECT_EQ(TextOf(form, kName, "alpha"), "alpha") << "the grid sorted by name after the restart";
  Click(form, Row(2));
  EXPECT_EQ(TextOf(form, kName, "Charlie"), "Charlie");
  Click(form, kAddToWorkList);
  EXPECT_TRUE(x_->WaitForPicture(
      form, [](const QImage& now) { return Darkest(now, kDeleteChartText) < 64; }, kStartTimeout))
      << "\"Delete chart\" on once the list holds a chart";
  Click(form, kExitButton);
  const unsigned long main = MainWindowOf(program);
  ASSERT_NE(main, 0u);
  const QImage view = Picture(main);
  const QRect wheel(20, 100, view.width() / 2 - 40, view.height() - 160);
  EXPECT_GT(DarkPixels(view, wheel), 3000) << "the wheel of the chart added";
  Sample(main, "kesper_main_window_after_first_chart.png");
  Exit(program, main);
  EXPECT_EQ(fs::file_size(base_ / "DAT/charts.dat", ec), kStaticChartBytes);
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "1");
}

// Dates as the user gives them: a date typed over the whole progression date (month first,
// as an American locale writes it) is the date added; a day clicked in the month calendar
// keeps the time and is stored; another chart database, which would clear the work list, is
// asked about first, and No keeps the list; Help opens the Charts Manager's own page; Zap asks
// with No as its answer to Enter, and once the records are gone the work-list side names none.
TEST_F(ChartsE2E, DatesTypedOrClickedAreTheDatesStoredAndZapAsksFirst) {
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini", "[System]\nAgreement=1\n");
  Exec({Moscow("Charlie"), Moscow("Bravo")});
  fs::copy_file(base_ / "DAT/events.mdb", base_ / "DAT/other.mdb");
  // The help pages as installed, and a desktop that notes what it is asked to open.
  fs::create_directory_symlink(BaseDir() / "help", base_ / "help");
  const fs::path bin = root_ / "bin";
  const fs::path opened = root_ / "opened";
  fs::create_directories(bin);
  WriteAll(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened.string() + "'\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  std::vector<std::string> env = kAmerican;
  env.push_back("PATH=" + bin.string() + ":" + std::getenv("PATH"));
  TChild& program = StartKesper(env);
  const unsigned long main = MainWindowOf(program);
  ASSERT_NE(main, 0u);
  const unsigned long form = OpenChartsManager(program, main);
  ASSERT_NE(form, 0u);
  ASSERT_EQ(TextOf(form, kName, "Charlie"), "Charlie");

  // The 15th clicked, then another record: 15 January 1990 09:00 local time is stored.
  Click(form, kCalendarDay15);
  Click(form, Row(1));
  ASSERT_EQ(TextOf(form, kName, "Bravo"), "Bravo");
  EXPECT_NEAR(Number("SELECT jd FROM main WHERE MID = 1", kCharlieJD + 14, 1e-9), kCharlieJD + 14,
              1e-9);

  // P.day/year at noon of 15 June 2024, typed over the whole date.
  Click(form, Row(0));
  Click(form, kChartType);
  Keys("Down Return");
  // The date takes keys once the chart type is taken: its text turns from grey to black.
  ASSERT_TRUE(x_->WaitForPicture(
      form, [](const QImage& now) { return Darkest(now, kProgressionDateText) < 64; },
      kStartTimeout))
      << "the progression date enabled by P.day/year";
  // A day "00" typed over the date is refused when the field is left, not made the month's
  // last day: the date shown before stays.
  const std::string before = TextOf(form, kProgressionDate);
  TypeInto(form, kProgressionDate, "06/00/2024 12:00:00 PM");
  Keys("Tab");
  const unsigned long refused = WaitFor(program, "^Warning");
  ASSERT_NE(refused, 0u) << "a word on the day 00";
  Sample(refused, "kesper_charts_manager_progression_date_refused.png");
  ASSERT_TRUE(x_->SendKeys(refused, "Return"));
  WaitGone(refused);
  EXPECT_EQ(TextOf(form, kProgressionDate, before), before);
  TypeInto(form, kProgressionDate, "06/15/2024 12:00:00 PM");
  EXPECT_EQ(TextOf(form, kProgressionDate, "06/15/2024   12:00:00 PM"), "06/15/2024   12:00:00 PM");
  Click(form, kAddProgression);

  // Another chart database: the question comes before the work list goes, and Enter (No)
  // keeps the list and the database in use.
  Click(form, kPickDatabase);
  const unsigned long dialog = WaitFor(program, "^Chart database");
  ASSERT_NE(dialog, 0u) << Log();
  Type((base_ / "DAT/other.mdb").string());
  Keys("Return");
  const unsigned long ask = WaitFor(program, "^Confirm");
  ASSERT_NE(ask, 0u) << "a word before the work list goes";
  Sample(ask, "kesper_charts_manager_another_database.png");
  ASSERT_TRUE(x_->SendKeys(ask, "Return"));
  WaitGone(ask);

  // Help: the Charts Manager's page.
  Click(form, kHelp);
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(opened); }, kStartTimeout));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return ReadAll(opened).find((base_ / "help/charts-manager.html").string()) !=
               std::string::npos;
      },
      kStartTimeout))
      << ReadAll(opened);

  // Zap: Enter answers No.
  Click(form, kDBTools);
  Keys("Down Return");
  const unsigned long zap = WaitFor(program, "^Warning");
  ASSERT_NE(zap, 0u);
  ASSERT_TRUE(x_->SendKeys(zap, "Return"));
  WaitGone(zap);
  EXPECT_EQ(Value("SELECT count(*) FROM main", "2"), "2");
  Click(form, kDBTools);
  Keys("Down Return");
  const unsigned long again = WaitFor(program, "^Warning");
  ASSERT_NE(again, 0u);
  ASSERT_TRUE(x_->SendKeys(again, "alt+y"));
  WaitGone(again);
  EXPECT_EQ(Value("SELECT count(*) FROM main", "0"), "0");
  // No record: the navigator offers only "+", and "Copy record" is off.
  const std::optional<QImage> zapped = x_->WaitForPicture(
      form, [](const QImage& now) { return Darkest(now, kCopyRecordText) > 100; }, kStartTimeout);
  ASSERT_TRUE(zapped.has_value()) << "\"Copy record\" greyed";
  const QRect plus{kNavigatorText.left() + 118, kNavigatorText.top(), 20, kNavigatorText.height()};
  EXPECT_LT(Darkest(*zapped, plus), 64) << "\"+\" stays";
  for (const QRect& r : {QRect(kNavigatorText.topLeft(), QSize(118, kNavigatorText.height())),
                         QRect(plus.right() + 1, kNavigatorText.top(),
                               kNavigatorText.right() - plus.right(), kNavigatorText.height())}) {
    EXPECT_GT(Darkest(*zapped, r), 100) << "greyed: " << r.x() << ".." << r.right();
  }
  Sample(form, "kesper_charts_manager_zapped.png");
  Click(form, kExitButton);
  Exit(program, main);

  // The work list: the sample chart and the progression to noon of 15 June 2024.
  const std::string charts = ReadAll(base_ / "DAT/charts.dat");
  ASSERT_EQ(charts.size(), 2 * kStaticChartBytes);
  TAstroChartStatic added;
  std::memcpy(&added, charts.data() + kStaticChartBytes, kStaticChartBytes);
  EXPECT_EQ(added.ChartKind, ckProgDayYear);
  EXPECT_DOUBLE_EQ(double{added.TargetJD}, 2460477.0);
}

// "abc" in the Julian Day box is no number: the box says so and shows what it takes instead.
TEST_F(ChartsE2E, TheCalculatorSaysWhenTheJulianDayIsNoNumber) {
  TChild& program = StartKesper();
  const unsigned long main = MainWindowOf(program);
  ASSERT_NE(main, 0u);
  MenuCommand(program, main, "alt+o", "Down Down Return");
  const unsigned long calc = WaitFor(program, "^Astrological Calculator");
  ASSERT_NE(calc, 0u) << Log();
  TypeInto(calc, kCalcJulianDay, "2451545");
  Keys("Return");
  ASSERT_EQ(TextOf(calc, kCalcDate, "01/01/2000    12:00:00").substr(0, 22),
            "01/01/2000    12:00:00");
  TypeInto(calc, kCalcJulianDay, "abc");
  Keys("Return");
  const unsigned long box = WaitFor(program, "^Warning");
  ASSERT_NE(box, 0u) << "a word on the text that is no number";
  Sample(box, "kesper_calculator_no_number.png");
  ASSERT_TRUE(x_->SendKeys(box, "Return"));
  WaitGone(box);
  EXPECT_EQ(TextOf(calc, kCalcJulianDay, "2451545"), "2451545") << "the day shown before is kept";
  EXPECT_EQ(TextOf(calc, kCalcDate, "01/01/2000    12:00:00").substr(0, 22),
            "01/01/2000    12:00:00");
  ASSERT_TRUE(x_->SendKeys(calc, "Escape"));
  WaitGone(calc);
  Exit(program, main);
}

// A birth moment in a chart database of an older layout: opening it adds the fields it lacks
// after keeping a copy of the file, and says so; a city taken first and the date typed after,
// then its month corrected, store the zone and summer time of the last date typed (Paris:
// 15 June 1990 08:00 is 06:00 UT, 15 December 08:00 is 07:00 UT); a cleared zone is refused
// and the zone shown before kept; "Set time to LMT" takes no summer time.
TEST_F(ChartsE2E, ABirthMomentFollowsTheFieldTypedLastInADatabaseBroughtUpToDate) {
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini", "[System]\nAgreement=1\n");
  Exec({"DROP TABLE main",
        "CREATE TABLE main (MID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, jd REAL, tz REAL, "
        "dstcode INTEGER, place TEXT, lat REAL, lon REAL, ayan INTEGER, hsys INTEGER, "
        "gender INTEGER, notes TEXT)",
        "INSERT INTO main (name, jd, tz, dstcode, place, lat, lon, ayan, hsys, gender) VALUES "
        "('Marie', " +
            std::to_string(kCharlieJD) + ", 3, 0, 'Moscow', 55.75, 37.6, 0, 0, 0)"});
  const std::string original = ReadAll(base_ / "DAT/events.mdb");
  TChild& program = StartKesper(kAmerican);
  const unsigned long main = MainWindowOf(program);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(x_->SendKeys(main, "alt+e"));
  const unsigned long upgraded = WaitFor(program, "^Information");
  ASSERT_NE(upgraded, 0u) << "a word on the older layout" << Log();
  Sample(upgraded, "kesper_charts_manager_older_layout.png");
  ASSERT_TRUE(x_->SendKeys(upgraded, "Return"));
  WaitGone(upgraded);
  const unsigned long form = WaitFor(program, "^Charts Manager");
  ASSERT_NE(form, 0u) << Log();
  ASSERT_EQ(TextOf(form, kName, "Marie"), "Marie");
  EXPECT_EQ(ReadAll(base_ / "DAT/events-old-layout.mdb"), original) << "the file as it was";
  EXPECT_EQ(Value("SELECT count(*) FROM pragma_table_info('main') WHERE name IN ('mark', "
                  "'email', 'www', 'tz_abb', 'zone_no', 'zone_hand')"),
            "6");
  const auto field = [&](const std::string& column, const std::string& want) {
    return Value("SELECT " + column + " FROM main WHERE MID = 1", want);
  };
  const auto moment = [&](double want) {
    return Number("SELECT jd FROM main WHERE MID = 1", want, 1e-9);
  };

  // The city first, with its zone; then the date.
  TypeInto(form, kPlace, "Paris, France");
  Keys("Return");
  Keys("Return");
  const unsigned long zone = WaitFor(program, "^Confirm");
  ASSERT_NE(zone, 0u) << "the zone of the city is offered";
  ASSERT_TRUE(x_->SendKeys(zone, "alt+y"));
  WaitGone(zone);
  EXPECT_EQ(field("zone_no", "371"), "371");
  const double june = 2448057.75;  // 15 June 1990 06:00 UT
  TypeInto(form, kDateEdit, "06/15/1990 08:00:00 AM");
  Keys("Return");
  EXPECT_NEAR(moment(june), june, 1e-9);
  EXPECT_EQ(field("dstcode", "1"), "1");
  // The month corrected over its two digits: December, without summer time.
  const double december = 2448240.7916666665;  // 15 December 1990 07:00 UT
  Click(form, kDateEdit);
  Keys("Home");
  Type("12");
  Keys("Return");
  EXPECT_NEAR(moment(december), december, 1e-9);
  EXPECT_EQ(field("dstcode", "0"), "0");
  EXPECT_EQ(field("tz", "1.0"), "1.0");
  Sample(form, "kesper_charts_manager_birth_moment.png");

  // The zone cleared: refused, the zone before kept.
  Click(form, kZoneEdit);
  Keys("ctrl+a BackSpace Tab");
  const unsigned long cleared = WaitFor(program, "^Warning");
  ASSERT_NE(cleared, 0u) << "a word on the cleared zone";
  Sample(cleared, "kesper_charts_manager_zone_cleared.png");
  ASSERT_TRUE(x_->SendKeys(cleared, "Return"));
  WaitGone(cleared);
  EXPECT_EQ(field("tz", "1.0"), "1.0");
  EXPECT_NEAR(moment(december), december, 1e-9);
  EXPECT_EQ(TextOf(form, kZoneEdit, "01.00"), "01.00");

  // Local mean time: the longitude's zone, no summer time, the user's from now on.
  Click(form, kSetLMT);
  const double lmt = 2.3488 / 15;
  EXPECT_NEAR(moment(december + 1.0 / 24 - lmt / 24), december + 1.0 / 24 - lmt / 24, 1e-9);
  EXPECT_EQ(field("dstcode", "0"), "0");
  EXPECT_EQ(field("zone_hand", "1"), "1");

  // The chart in the work list, stepped in the main window: the user's zone stays on the new
  // date, as it does for a date typed there, though the place's name is that of Paris.
  Click(form, kAddToWorkList);
  ASSERT_TRUE(x_->SendKeys(form, "alt+x"));
  WaitGone(form);
  x_->SettledPicture(main, kStartTimeout);
  Click(main, kStepForward);
  x_->SettledPicture(main, kStartTimeout);
  Sample(main, "kesper_charts_step_keeps_the_users_zone.png");
  Exit(program, main);
  const std::string charts = ReadAll(base_ / "DAT/charts.dat");
  ASSERT_EQ(charts.size(), 2 * kStaticChartBytes);
  TAstroChartStatic stepped;
  std::memcpy(&stepped, charts.data() + kStaticChartBytes, kStaticChartBytes);
  EXPECT_EQ(StaticText(stepped.PlaceName), "Paris, France");
  EXPECT_NEAR(double{stepped.JD}, december + 1.0 / 24 - lmt / 24 + 10.0 / 1440, 1e-7)
      << "the step the tool bar shows, 10 min";
  EXPECT_NEAR(double{stepped.ZoneHours}, lmt, 1e-9);
  EXPECT_EQ(double{stepped.DSTHours}, 0);
  EXPECT_NEAR(double{stepped.LocalJD} - double{stepped.JD}, lmt / 24, 1e-9);
}

}  // namespace charts_e2e
}  // namespace kes::test

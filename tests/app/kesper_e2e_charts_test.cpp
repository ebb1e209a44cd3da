// The Charts Manager and the calculator of the real program on a virtual display with a window
// manager: records typed, cancelled and stored in the chart database (read back with SQLite),
// the place and the zone of a record, the names the work-list side shows, the sort order kept
// over a restart, a quit with an empty work list, the dates typed and clicked, Zap, and the
// calculator's Julian Day box.
//
// The form opens at the same place at every start (centred, 1278 x 927 on the 1280 x 1024
// screen); the points below are inside its controls, in the form's own coordinates.
#include <sqlite3.h>

#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
// Named, not anonymous: the program's other end-to-end files are built in the same unit.
namespace charts_e2e {

using TPoint = std::pair<int, int>;

// The Charts Manager's controls.
constexpr TPoint kName{567, 78};
constexpr TPoint kPlace{567, 154};
constexpr TPoint kZoneList{645, 217};
constexpr TPoint kSetLMT{602, 246};
constexpr TPoint kSorted{226, 49};
constexpr TPoint kNavPrior{69, 670};
constexpr TPoint kNavNext{97, 670};
constexpr TPoint kNavMore{276, 670};  // the navigator's buttons that do not fit: Cancel
constexpr TPoint kChartType{1158, 106};
constexpr TPoint kProgressionDate{979, 134};
constexpr TPoint kAddToWorkList{1080, 162};
constexpr TPoint kAddProgression{1080, 190};  // below the MC method a progression shows
constexpr TPoint kClearList{960, 747};
constexpr TPoint kExitButton{1199, 747};
constexpr TPoint kDBTools{35, 8};
// A record's row of the grid, 0 the first.
constexpr TPoint Row(int row) {
  return {84, 99 + 30 * row};
}
// The day 15 of January 1990 in the month calendar of an American locale (weeks from Sunday).
constexpr TPoint kCalendarDay15{102, 804};
// What the work-list side names the record by: the add button and the tri-wheel's label.
const QRect kAddCaption{904, 152, 354, 21};
const QRect kTriWheelLabel{1062, 806, 196, 21};
// The text inside the progression date, grey while the chart type takes no date.
const QRect kProgressionDateText{910, 128, 100, 12};
// The text inside the DST choice and the zone list.
const QRect kDSTText{398, 209, 80, 17};
const QRect kZoneText{555, 209, 80, 17};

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

class ChartsE2E : public KesperE2ETest {
 protected:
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
    const fs::path samples = KES_SAMPLES_DIR;
    fs::create_directories(samples);
    EXPECT_TRUE(Picture(window).save(QString::fromStdString((samples / name).string())));
  }
};

// Cancel puts the stored record back; a rename shows at once on the work-list side; a place
// that is not in the places database is not stored with another place's coordinates without a
// word; "Set time to LMT" stores the zone of the longitude exactly; the zone list looks and
// works like every other choice.
TEST_F(ChartsE2E, ARecordIsCancelledRenamedPlacedAndZonedAsTheUserMeansIt) {
  SaveSampleList(1);
  Exec({Moscow("Charlie"), Moscow("alpha"), Moscow("Bravo")});
  TChild& program = StartKesper();
  const unsigned long main = MainWindowOf(program);
  ASSERT_NE(main, 0u);
  const unsigned long form = OpenChartsManager(program, main);
  ASSERT_NE(form, 0u);
  const auto field = [&](const std::string& column, const std::string& want) {
    return Value("SELECT " + column + " FROM main WHERE MID = 1", want);
  };
  ASSERT_EQ(TextOf(form, kName, "Charlie"), "Charlie");

  // Cancel, from the navigator's buttons that do not fit beside the others.
  TypeInto(form, kName, "CancelTest");
  Click(form, kNavMore);
  const unsigned long more = Popup(program);
  ASSERT_NE(more, 0u) << "the navigator's menu of the buttons that do not fit";
  Click(more, {60, 11});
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
  Sample(form, "kesper_charts_manager_record.png");
  ASSERT_TRUE(x_->SendKeys(form, "alt+x"));
  WaitGone(form);
  Exit(program, main);
}

// "Sorted" is kept over a restart; a quit from the Charts Manager with an empty work list
// saves the settings and the (empty) work list as every exit does, so that the next start
// finds them and says nothing about missing files.
TEST_F(ChartsE2E, TheSortOrderAndAQuitWithAnEmptyWorkListAreKept) {
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini", "[System]\nAgreement=1\n");
  Exec({Moscow("Charlie"), Moscow("alpha"), Moscow("Bravo")});
  {
    TChild& program = StartKesper();
    const unsigned long main = MainWindowOf(program);
    ASSERT_NE(main, 0u);
    const unsigned long form = OpenChartsManager(program, main);
    ASSERT_NE(form, 0u);
    Click(form, kSorted);
    Click(form, kClearList);
    Click(form, kExitButton);
    const unsigned long quit = WaitFor(program, "^Warning");
    ASSERT_NE(quit, 0u) << "You did not select any charts ...";
    ASSERT_TRUE(x_->SendKeys(quit, "Return"));  // Yes: quit the program
    const auto status = program.Wait(kStartTimeout);
    ASSERT_TRUE(status.has_value()) << Log();
    EXPECT_EQ(*status, 0);
  }
  const std::string ini = Ini();
  EXPECT_EQ(IniValue(ini, "Sort"), "name") << ini;
  std::error_code ec;
  EXPECT_TRUE(fs::exists(base_ / "DAT/charts.dat", ec)) << "the empty work list is saved";
  EXPECT_EQ(fs::file_size(base_ / "DAT/charts.dat", ec), 0u);

  // The next start opens the Charts Manager on the empty list, without a box, sorted.
  TChild& program = StartKesper();
  const unsigned long form = WaitFor(program, "^Charts Manager");
  ASSERT_NE(form, 0u) << Log();
  Picture(form);  // the start done: a box about the files would have come before
  EXPECT_TRUE(x_->Windows("^(Error|Warning|Information)", program.Pid()).empty())
      << "no box about the work-list files";
  Click(form, Row(0));
  EXPECT_EQ(TextOf(form, kName, "alpha"), "alpha") << "the grid sorted by name after the restart";
  Click(form, Row(2));
  EXPECT_EQ(TextOf(form, kName, "Charlie"), "Charlie");
  Click(form, kAddToWorkList);
  Click(form, kExitButton);
  const unsigned long main = MainWindowOf(program);
  ASSERT_NE(main, 0u);
  Exit(program, main);
  EXPECT_EQ(fs::file_size(base_ / "DAT/charts.dat", ec), kStaticChartBytes);
}

// Dates as the user gives them: a date typed over the whole progression date (month first,
// as an American locale writes it) is the date added; a day clicked in the month calendar
// keeps the time and is stored; Zap asks with No as its answer to Enter, and once the records
// are gone the work-list side names none.
TEST_F(ChartsE2E, DatesTypedOrClickedAreTheDatesStoredAndZapAsksFirst) {
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini", "[System]\nAgreement=1\n");
  Exec({Moscow("Charlie"), Moscow("Bravo")});
  TChild& program = StartKesper({"LC_ALL=en_US.UTF-8"});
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
  TypeInto(form, kProgressionDate, "06/15/2024 12:00:00 PM");
  EXPECT_EQ(TextOf(form, kProgressionDate, "06/15/2024   12:00:00 PM"), "06/15/2024   12:00:00 PM");
  Click(form, kAddProgression);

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
  const unsigned long box = WaitFor(program, "^Number extraction error");
  ASSERT_NE(box, 0u) << "a word on the text that is no number";
  Sample(box, "kesper_calculator_no_number.png");
  ASSERT_TRUE(x_->SendKeys(box, "Return"));
  WaitGone(box);
  EXPECT_EQ(TextOf(calc, kCalcJulianDay, "0"), "0") << "the box shows the value it took";
  EXPECT_EQ(TextOf(calc, kCalcDate, "24/11/-4713   12:00:00").substr(0, 22),
            "24/11/-4713   12:00:00");
  ASSERT_TRUE(x_->SendKeys(calc, "Escape"));
  WaitGone(calc);
  Exit(program, main);
}

}  // namespace charts_e2e
}  // namespace kes::test

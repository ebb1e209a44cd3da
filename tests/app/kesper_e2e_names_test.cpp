// Names as people keep them, in the real program on a virtual display: chart names outside
// the interface language's code page stay whole in the work list, the tool bar, the wheel
// header and its print, in English and in Russian; the third copy's warning speaks the
// settings' language; on a screen of two device pixels per logical pixel the wheel is drawn
// at that ratio, and bodies that cannot be computed (no asteroid file) are left out of it
// with one message.
#include <sys/file.h>

#include <sqlite3.h>

#include <cstddef>

#include "core/model/text/language.h"
#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
// Named, so that the helpers meet no others of the same name in the target's unity build.
namespace names_e2e {
namespace {

// Outside code page 1251 (Latin letters with marks, Turkish dotted I) and outside 1252
// (Cyrillic, Greek): each language's code page turned some of them into "?".
const std::string kLatinName = "Ünïcödé İstanbul";
const std::string kCyrillicName = "Москва Αθήνα";

// The stored bytes of the name of work-list record i of a charts file.
std::string StoredName(const std::string& charts, size_t i) {
  const size_t at = i * kStaticChartBytes + offsetof(TAstroChartStatic, ChartName);
  if (charts.size() < at + 256) return "<no record>";
  return charts.substr(at + 1, static_cast<uint8_t>(charts[at]));
}

class NamesE2E : public KesperE2ETest {
 protected:
  // A work list of charts named so, with the bodies on (the asteroids too), to be cast at
  // the start, and the default orb set.
  void SaveNamedList(const std::vector<std::string>& names, bool asteroids) {
    fs::create_directories(base_ / "SYS/orbs");
    const std::vector<double> orbs(kOrbTableBytes / sizeof(double), kDefaultOrb);
    WriteAll(base_ / "SYS/orbs/.orb",
             std::string(reinterpret_cast<const char*>(orbs.data()), orbs.size() * sizeof(double)));
    std::string charts;
    std::string aspects;
    TAspectBlock block{};
    ClearAllGrids(block);
    for (size_t i = 0; i < names.size(); ++i) {
      TAstroChartStatic e = StoredEntry(names[i], 2451545.0 + 4000.25 * static_cast<double>(i));
      SetStaticText(e.PlaceName, i == 0 ? "İstanbul" : "Москва");
      e.GeoLat = 41.01;
      e.GeoLon = 28.95;
      const int last = asteroids ? obVesta : obPluto;
      for (int o = obSun; o <= last; ++o) e.ObjOn[o] = e.ObjShown[o] = 1;
      for (int o = obCusp1; o <= obCusp12; ++o) e.ObjOn[o] = e.ObjShown[o] = 1;
      e.Calculated = 0;
      charts.append(reinterpret_cast<const char*>(&e), sizeof e);
      aspects.append(StoredBytes(block));
    }
    WriteAll(base_ / "DAT/charts.dat", charts);
    WriteAll(base_ / "DAT/aspects.dat", aspects);
  }

  // The wheel view of work entry index, in the language.
  void SaveSettings(int language, int index = 0) {
    WriteAll(base_ / "kesper.ini", "[System]\nActRep=1\nWorkChartListIndex=" +
                                       std::to_string(index) + "\nLng=" + std::to_string(language) +
                                       "\nAgreement=1\nShowPrinterSetup=0\nWheelPrintOptions=7\n");
  }

  // File, Print Graphics (the menu's first item), opened by a click on the menu bar (its key
  // is a letter of the interface language); the pages of the PDF printed.
  QStringList PrintGraphics(TChild& program, unsigned long window) {
    std::error_code ec;
    fs::remove(PrintFile(), ec);
    EXPECT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " 18 8 click 1"), 0);
    EXPECT_GE(x_->WaitForWindows(".*", program.Pid(), 2, kStartTimeout).size(), 2u);
    EXPECT_EQ(x_->XDoTool("key Down Return"), 0);  // a click opens the menu without a choice
    EXPECT_TRUE(WaitUntil(
        [&] {
          std::error_code sizeError;
          return fs::file_size(PrintFile(), sizeError) > 0 && !sizeError &&
                 !PdfInfo(PrintFile(), "Pages").isEmpty();
        },
        kStartTimeout));
    std::this_thread::sleep_for(200ms);  // the file is whole once pdfinfo reads it
    return PdfPages(PrintFile());
  }

  // The place of the first record of the chart database, read back with SQLite.
  std::string StoredPlace() const {
    sqlite3* db = nullptr;
    std::string place = "<no record>";
    if (sqlite3_open_v2((base_ / "DAT/events.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      sqlite3_busy_timeout(db, 5000);
      sqlite3_stmt* q = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT place || ' ' || lat FROM main ORDER BY MID LIMIT 1", -1,
                             &q, nullptr) == SQLITE_OK &&
          sqlite3_step(q) == SQLITE_ROW) {
        place = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      }
      sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return place;
  }

  // The Russian user's way: the Charts Manager, "Москва" typed into the new record's place,
  // Enter over the cities found, Enter takes the first with its zone.
  void TakeMoscowInTheChartsManager(TChild& program, unsigned long main) {
    ASSERT_TRUE(x_->SendKeys(main, "alt+e"));
    const auto forms = x_->WaitForWindows("^Менеджер карт", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(forms.size(), 1u) << Log();
    const unsigned long form = forms[0];
    x_->SettledPicture(form, kStartTimeout);
    constexpr std::pair<int, int> kPlaceEdit{630, 143};
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(form) + " " +
                          std::to_string(kPlaceEdit.first) + " " +
                          std::to_string(kPlaceEdit.second) + " click 1"),
              0);
    ASSERT_EQ(x_->XDoTool("key --clearmodifiers ctrl+a"), 0);
    ASSERT_EQ(x_->XDoTool("type --delay 150 'Москва'"), 0);
    std::this_thread::sleep_for(300ms);
    Sample(form, "kesper_russian_places_found.png");
    ASSERT_EQ(x_->XDoTool("key Return"), 0);
    std::this_thread::sleep_for(150ms);
    ASSERT_EQ(x_->XDoTool("key Return"), 0);
    const auto boxes = x_->WaitForWindows("^Подтверждение$", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(boxes.size(), 1u) << "the zone of the city is offered" << Log();
    ASSERT_TRUE(x_->SendKeys(boxes[0], "Return"));
    ASSERT_TRUE(x_->WaitForNoWindows("^Подтверждение$", program.Pid(), kStartTimeout));
    std::string place;
    WaitUntil(
        [&] {
          place = StoredPlace();
          return place.starts_with("Москва, Россия 55.75");
        },
        kStartTimeout);
    EXPECT_TRUE(place.starts_with("Москва, Россия 55.75")) << place;
    ASSERT_TRUE(x_->SendKeys(form, "Escape"));
    ASSERT_TRUE(x_->WaitForNoWindows("^Менеджер карт", program.Pid(), kStartTimeout)) << Log();
  }

  void Sample(unsigned long window, const std::string& file) {
    const fs::path samples = SamplesDir();
    fs::create_directories(samples);
    EXPECT_TRUE(x_->SettledPicture(window, kStartTimeout)
                    .save(QString::fromStdString((samples / file).string())))
        << file;
  }
};

// Each language shows the name its code page lacks: whole in the wheel's print and in the
// saved work list; pictures of the window (tool bar and header) in both.
TEST_F(NamesE2E, NamesOutsideTheCodePageStayWholeInEveryLanguage) {
  SaveNamedList({kLatinName, kCyrillicName}, false);
  for (const int language : {lngEnglish, lngRussian}) {
    SCOPED_TRACE(language);
    const int shownEntry = language == lngEnglish ? 1 : 0;
    SaveSettings(language, shownEntry);
    TChild& program = StartKesper({"KES_PDF_PRINTER=" + PrintFile()});
    const unsigned long window = MainWindowOf(program);
    ASSERT_NE(window, 0u);
    Sample(window,
           language == lngEnglish ? "kesper_names_english.png" : "kesper_names_russian.png");
    const QStringList pages = PrintGraphics(program, window);
    ASSERT_FALSE(pages.isEmpty());
    const std::string& shown = shownEntry == 0 ? kLatinName : kCyrillicName;
    EXPECT_TRUE(pages[0].contains(QString::fromStdString(shown))) << pages[0].toStdString();
    if (language == lngRussian) {
      // Qt's own dialogs speak Russian too: the text view's colour (the last command of its
      // tool bar, behind the bar's extension button).
      ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1270 960"), 0);
      x_->SettledPicture(window, kStartTimeout);  // the tool bars laid out for the new width
      ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " 1005 62 click 1"),
                0);
      ASSERT_GE(x_->WaitForWindows(".*", program.Pid(), 2, kStartTimeout).size(), 2u);
      ASSERT_EQ(x_->XDoTool("key Up Return"), 0);
      const auto colours = x_->WaitForWindows("^Выбор цвета$", program.Pid(), 1, kStartTimeout);
      ASSERT_EQ(colours.size(), 1u) << Log();
      Sample(colours[0], "kesper_russian_qt_colour_dialog.png");
      ASSERT_TRUE(x_->SendKeys(colours[0], "Escape"));
      ASSERT_TRUE(x_->WaitForNoWindows("^Выбор цвета$", program.Pid(), kStartTimeout));
      TakeMoscowInTheChartsManager(program, window);
    }
    Exit(program, window);
    const std::string charts = ReadAll(base_ / "DAT/charts.dat");
    EXPECT_EQ(StoredName(charts, 0), kLatinName);
    EXPECT_EQ(StoredName(charts, 1), kCyrillicName);
  }
}

// Both slots of running copies held (here by the test itself): the start is the third copy,
// and its warning speaks the language of the settings it would have read.
TEST_F(NamesE2E, TheThirdCopySpeaksTheLanguageOfItsSettings) {
  SaveSettings(lngRussian);
  std::vector<int> held;
  for (const char* slot : {"kesper-1.lock", "kesper-2.lock"}) {
    const int fd = ::open((root_ / "run" / slot).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    held.push_back(fd);
  }
  TChild& third = StartKesper();
  const auto boxes = x_->WaitForWindows("^Предупреждение$", third.Pid(), 1, kStartTimeout);
  ASSERT_EQ(boxes.size(), 1u) << Log();
  Sample(boxes[0], "kesper_third_copy_warning_russian.png");
  ASSERT_TRUE(x_->SendKeys(boxes[0], "Return"));
  const auto status = third.Wait(kStartTimeout);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  for (const int fd : held) ::close(fd);
}

// A screen of two device pixels per logical pixel, and an ephemeris folder without the
// asteroid files: the wheel is drawn in device pixels (a line's or a letter's edge falls
// between the two device pixels of one logical pixel), and Chiron to Vesta are left out of it
// with one message that names them and the missing file.
class HiDpiNamesE2E : public NamesE2E {
 protected:
  HiDpiNamesE2E() { screen_ = {2560, 2048}; }
};

TEST_F(HiDpiNamesE2E, TheWheelIsDrawnAtTheScreensRatioWithoutBodiesNotComputed) {
  // The base folder's own EPH: the planets' and the Moon's files of the year 2000, no
  // asteroid file.
  fs::remove(base_ / "EPH");
  fs::create_directories(base_ / "EPH");
  for (const char* file : {"sepl_18.se1", "semo_18.se1"}) {
    fs::create_symlink(BaseDir() / "EPH" / file, base_ / "EPH" / file);
  }
  SaveNamedList({kLatinName}, true);
  SaveSettings(lngEnglish);
  TChild& program = StartKesper({"QT_SCALE_FACTOR=2"});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  const auto boxes = x_->WaitForWindows("^Warning$", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(boxes.size(), 1u) << Log();
  Sample(boxes[0], "kesper_hidpi_bodies_left_out.png");
  ASSERT_TRUE(x_->SendKeys(boxes[0], "Return"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Warning$", program.Pid(), kStartTimeout));
  EXPECT_EQ(x_->Windows("^Warning$", program.Pid()).size(), 0u) << "one message";

  const QImage picture = x_->SettledPicture(window, kStartTimeout);
  picture.save(QString::fromStdString((SamplesDir() / "kesper_hidpi_wheel.png").string()));
  // The wheel's square below the tool bars: full-contrast steps between the two device
  // pixels of one logical pixel (a letter's or a line's edge drawn at the device's
  // resolution). A picture drawn at half the resolution and scaled up, sharp or smooth, has
  // none: its steps fall between logical pixels, or are spread over two device pixels.
  int sharp = 0;
  const QRect wheel(100, 200, 700, 700);  // inside the circle, left of the summary
  for (int y = wheel.top(); y < wheel.bottom() && y < picture.height(); ++y) {
    for (int x = wheel.left(); x < wheel.right() && x + 1 < picture.width(); x += 2) {
      sharp += std::abs(qGray(picture.pixel(x, y)) - qGray(picture.pixel(x + 1, y))) > 160;
    }
  }
  EXPECT_GT(sharp, 20) << "steps within a logical pixel in the wheel";  // 0 when scaled up
  Exit(program, window);
}

}  // namespace
}  // namespace names_e2e
}  // namespace kes::test

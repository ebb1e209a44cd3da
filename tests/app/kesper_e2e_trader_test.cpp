// The trader's views of the real program on a virtual display with a window manager: the
// eclipse map, the instrument list editor, the graphic ephemeris with the Bradley window, the
// financial view over terminal history files and downloads from loopback servers.
#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
namespace {

// --- The eclipse map view ---

// Pixels of the picture in the colour (alpha left out).
int CountPixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  }
  return n;
}

// Pixels of the red paths blended at half over the aqua ocean: grey.
int RedPathPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - 128) < 24 && std::abs(c.green() - 128) < 24 &&
           std::abs(c.blue() - 128) < 24;
    }
  }
  return n;
}

// The bounding box of the pixels of the colour (alpha left out) in the picture's area.
QRect ColourBoxOf(const QImage& image, QRgb colour, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The tool bar's "Spherical/Mercator" in the eclipse view of a 1200 x 800 window.
constexpr std::pair<int, int> kSpherMercTool{500, 33};

TEST_F(KesperE2ETest, TheEclipseMapShowsThePathsChosenAndPrintsListAndMap) {
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=0\nShowPrinterSetup=0\n"
           "[Eclipses]\nVSplitPos=600\nYS=2026\nYE=2027\nRevOrd=0\nTrackColor=255\n"
           "SpherMerc=0\nScaleFactor=0\nLat=30\nLon=0\nSaveTracks=1\nCentralLine=1\n");
  TChild& program = StartKesper({"KES_PDF_PRINTER=" + PrintFile()});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  // "*Eclipse" from the menu bar; the eclipse selector takes the keys: the three later
  // eclipses of 2026-2027, one after the other.
  ASSERT_TRUE(x_->SendKeys(window, "alt+l"));
  std::this_thread::sleep_for(1s);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(x_->XDoTool("key Down"), 0);
    std::this_thread::sleep_for(500ms);
  }
  const fs::path samples = SamplesDir();
  const std::string shot = (samples / "kesper_eclipse_map.png").string();
  // Each path is sampled minute by minute from the library: a slow build takes a while.
  QImage grabbed;
  const auto until = std::chrono::steady_clock::now() + kStartTimeout;
  do {
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(x_->Grab(window, shot));
    grabbed = QImage(QString::fromStdString(shot));
  } while (RedPathPixels(grabbed.copy(0, 80, 590, 700)) <= 200 &&
           std::chrono::steady_clock::now() < until);
  EXPECT_GT(CountPixels(grabbed, qRgb(0, 255, 255)), 50000) << "the globe's ocean" << Log();
  EXPECT_GT(RedPathPixels(grabbed.copy(0, 80, 590, 700)), 200) << "the paths" << Log();

  // File, Print Text: the eclipse list; File, Print Graphics: the map, filling the page within
  // its margins, centred on it (read back at 100 dpi: an A4 page of 827 x 1169 pixels).
  const QStringList list = PrintByMenu(program, window, "Down Return");
  ASSERT_FALSE(list.isEmpty()) << Log();
  EXPECT_TRUE(list.join("").contains("Solar eclipses for 2026"))
      << list.join("").left(500).toStdString();
  const auto printedMap = [&](const char* name) {
    PrintByMenu(program, window, "Return");
    QProcess ppm;
    const QString prefix = QString::fromStdString((root_ / name).string());
    ppm.start("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1",
                           QString::fromStdString(PrintFile()), prefix});
    EXPECT_TRUE(ppm.waitForFinished(30000));
    const QImage page(prefix + "-1.png");
    page.save(QString::fromStdString((samples / (std::string(name) + ".png")).string()));
    return page;
  };
  const auto expectFilledAndCentred = [](const QImage& page, const QRect& ocean) {
    const int right = page.width() - 1 - ocean.right();
    EXPECT_LE(std::abs(ocean.left() - right), 2) << ocean.left() << " and " << right;
    EXPECT_GE(ocean.width(), 0.8 * page.width()) << "the page's width within its margins";
    EXPECT_LE(std::abs(ocean.center().y() - page.height() / 2), 8) << ocean.center().y();
  };
  const QImage globe = printedMap("kesper_eclipse_map_print");
  ASSERT_FALSE(globe.isNull());
  EXPECT_GT(RedPathPixels(globe), 20) << "the printed paths";
  expectFilledAndCentred(globe, ColourBoxOf(globe, qRgb(0, 255, 255)));

  // The list stays in its pane after the map's print, and prints again.
  const QImage after = x_->SettledPicture(window, kStartTimeout);
  after.save(QString::fromStdString((samples / "kesper_eclipse_after_map_print.png").string()));
  EXPECT_GT(CountPixels(after.copy(620, 100, 560, 600), qRgb(255, 255, 255)), 560 * 600 / 2)
      << "the list's white page, not a grey pane";
  const QStringList again = PrintByMenu(program, window, "Down Return");
  EXPECT_TRUE(again.join("").contains("Solar eclipses for 2026"))
      << again.join("").left(500).toStdString();

  // Mercator, the map zoomed out on the screen to a small world: the print still fills the
  // page with the whole map.
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                        std::to_string(kSpherMercTool.first) + " " +
                        std::to_string(kSpherMercTool.second) + " click 1"),
            0);
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " 300 400 click 5 " +
                        "click 5 click 5"),
            0);
  const QImage small = x_->SettledPicture(window, kStartTimeout);
  small.save(QString::fromStdString((samples / "kesper_eclipse_mercator_small.png").string()));
  EXPECT_LT(ColourBoxOf(small, qRgb(0, 255, 255), QRect(0, 60, 600, 700)).width(), 500)
      << "a small world on the screen";
  const QImage mercator = printedMap("kesper_eclipse_mercator_print");
  ASSERT_FALSE(mercator.isNull());
  expectFilledAndCentred(mercator, ColourBoxOf(mercator, qRgb(0, 255, 255)));
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "7");
}

// ---- The instrument list editor ----

// Points of the editor at its first size: the first row of the left list, the Exit button.
constexpr std::pair<int, int> kLeftListFirstRow{60, 38};
constexpr std::pair<int, int> kExitButton{627, 259};

TEST_F(KesperE2ETest, TheInstrumentListEditorMovesAnInstrumentIntoTheOwnList) {
  const std::string allBefore = ReadAll(base_ / "SYS/symbols.all");
  const std::string myBefore = ReadAll(base_ / "SYS/symbols.my");
  ASSERT_NE(allBefore.find("Alphabet=GOOGL\r\n"), std::string::npos);
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  // Tools, Financial instruments list (Alt+I).
  ASSERT_TRUE(x_->SendKeys(window, "alt+i"));
  const auto found = x_->WaitForWindows("^Instruments Selector", program.Pid(), 1, 10s);
  ASSERT_EQ(found.size(), 1u) << Log();
  const unsigned long form = found[0];
  const auto click = [&](int x, int y, int times) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(form) + " " + std::to_string(x) +
                          " " + std::to_string(y) + " click --repeat " + std::to_string(times) +
                          " --delay 80 1"),
              0);
  };
  std::this_thread::sleep_for(500ms);
  const fs::path samples = SamplesDir();
  EXPECT_TRUE(x_->Grab(form, (samples / "kesper_instrument_selector.png").string()));
  // A double click on the first name of the left list (sorted ignoring case) adds it to the
  // own list.
  click(kLeftListFirstRow.first, kLeftListFirstRow.second, 2);
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(x_->Grab(form, (samples / "kesper_instrument_selector_added.png").string()));
  click(kExitButton.first, kExitButton.second, 1);
  for (int i = 0; i < 50 && x_->Viewable(form); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(x_->Viewable(form)) << Log();

  const std::string my = ReadAll(base_ / "SYS/symbols.my");
  EXPECT_EQ(my, myBefore + "Alphabet=GOOGL~1440~1\r\n");
  const std::string all = ReadAll(base_ / "SYS/symbols.all");
  EXPECT_EQ(all.find("GOOGL"), std::string::npos) << all;
  EXPECT_EQ(all.size(), allBefore.size() - std::string("Alphabet=GOOGL\r\n").size());
  Exit(program, window);
}

// --- The graphic-ephemeris view ---

TEST_F(KesperE2ETest, TheGraphicEphemerisStartsAsSavedWithItsNewsLabelsAndPrints) {
  SaveSampleList(1);
  std::string transits(kObjectCount, '0');
  for (int p = obSun; p <= obPluto; ++p) transits[p] = '1';
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=2\nWorkChartListIndex=0\nShowPrinterSetup=0\n[GE]\n"
           "TimeRange=0;1;0;0;2460409.0;0\nChartTypeOn=0000001000\nTransitPlanetVis_1=" +
               transits + "\nDataType=1\nHarmInd=0\nShowNewsRelease=1\nHZoom=1\n");
  // Two releases on the day, at 14:00 and 20:00 New York time (UT-4).
  QProcess sql;
  sql.start("python3", {"-c",
                        "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); "
                        "c.execute('DELETE FROM events'); "
                        "c.executemany('INSERT INTO events (datetime) VALUES (?)', "
                        "[(45390.5-4/24+0.25,), (45390.5-4/24+0.5,)]); c.commit()",
                        QString::fromStdString((base_ / "SYS/econcal.mdb").string())});
  ASSERT_TRUE(sql.waitForFinished(30000));
  ASSERT_EQ(sql.exitCode(), 0) << sql.readAllStandardError().toStdString();
  TChild& program = StartKesper({"KES_PDF_PRINTER=" + PrintFile()});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  std::this_thread::sleep_for(1500ms);  // the rebuild after the resize
  const fs::path samples = SamplesDir();
  const std::string shot = (samples / "kesper_graphic_ephemeris.png").string();
  ASSERT_TRUE(x_->Grab(window, shot));
  const QImage grabbed(QString::fromStdString(shot));
  // The news labels: black-framed white boxes with an "N", on the plot's bottom line.
  EXPECT_GT(CountPixels(grabbed, qRgb(255, 255, 255)), 100) << Log();

  // File, Print Graphics: the drawing on a landscape page.
  PrintByMenu(program, window, "Return");
  QProcess ppm;
  const QString prefix = QString::fromStdString((root_ / "ge").string());
  ppm.start("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1",
                         QString::fromStdString(PrintFile()), prefix});
  ASSERT_TRUE(ppm.waitForFinished(30000));
  const QImage printed(prefix + "-1.png");
  ASSERT_FALSE(printed.isNull()) << Log();
  EXPECT_GT(printed.width(), printed.height()) << "landscape";
  EXPECT_LT(CountPixels(printed, qRgb(255, 255, 255)),
            printed.width() * printed.height() * 97 / 100)
      << "the printed drawing";
  printed.save(QString::fromStdString((samples / "kesper_graphic_ephemeris_print.png").string()));
  EXPECT_TRUE(PdfPages(PrintFile()).join("").contains("Longitude"))
      << PdfPages(PrintFile()).join("").left(300).toStdString();
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "2");
  EXPECT_NE(ReadAll(base_ / "TPL/default.brd").find("[Bradley]"), std::string::npos)
      << "the Bradley profile in use is written at exit";
}

// Places of the buttons in a window of 1200 x 800: on the main bar (the financial view's:
// date, steps, print, save, instrument "Euro", source, Connect, zoom; the graphic
// ephemeris': its controls, then Bradley), and the time frames on the row below it.
constexpr std::pair<int, int> kConnectButton{692, 33};
constexpr std::pair<int, int> kBradleyButton{1044, 33};
constexpr std::pair<int, int> kZoomInButton{739, 33};
constexpr std::pair<int, int> kH4Button{296, 63};
constexpr std::pair<int, int> kD1Button{326, 63};
constexpr std::pair<int, int> kAutoScrollButton{861, 33};

// The Bradley window from the view's bar: Invert on and a weight lowered by clicks, the
// profile saved under a new name. Invert off, then that profile picked again: it comes back as
// saved, after a question that says the change is lost, and its file keeps what was saved.
// Invert off again, and a profile of an older version picked, which names no aspects: the
// question says where the change goes, No drops it, and the profile ticks the five aspects the
// program ships. Escape closes the window; the close keeps the profile in use.
TEST_F(KesperE2ETest, TheBradleyWindowEditsAndSavesAProfile) {
  SaveSampleList(1);
  std::string transits(kObjectCount, '0');
  for (int p = obSun; p <= obPluto; ++p) transits[p] = '1';
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=2\nWorkChartListIndex=0\n[GE]\nTimeRange=0;1;0;0;2460409.0;0\n"
           "ChartTypeOn=0000001000\nTransitPlanetVis_1=" +
               transits + "\nOtherGraphs=010000000\nDataType=1\nHZoom=1\n");
  // A short instrument name: the Bradley button fits on the main bar.
  WriteAll(base_ / "SYS/symbols.my", "Euro=EURUSD~1440~1~4\r\n");
  fs::create_directories(base_ / "TPL");
  WriteAll(base_ / "TPL/default.brd",
           "[Bradley]\nPlanWeight=0 10 10 10 10 10 10 10 10 10 10\nAspOn=1001\n");
  WriteAll(base_ / "TPL/older.brd", "[Bradley]\nPlanWeight=0 10 10 10 10 10 10 10 10 10 10\n");
  TChild& program = StartKesper({});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  std::this_thread::sleep_for(1500ms);
  {
    std::string names;
    for (unsigned long w : x_->Windows(".*", program.Pid())) names += x_->WindowName(w) + " | ";
    ASSERT_EQ(x_->Windows(".*", program.Pid()).size(), 1u) << "no box: " << names;
  }
  const fs::path samples = SamplesDir();
  ASSERT_TRUE(x_->Grab(window, (samples / "kesper_bradley_view.png").string()));
  const auto click = [&](unsigned long w, std::pair<int, int> at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(w) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
    std::this_thread::sleep_for(700ms);
  };
  click(window, kBradleyButton);
  const auto found = x_->WaitForWindows("^Bradley index", program.Pid(), 1, 10s);
  ASSERT_EQ(found.size(), 1u) << Log();
  const unsigned long brad = found[0];
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(x_->Grab(brad, (samples / "kesper_bradley_window.png").string()));
  // Invert on; the Sun's weight a step down (a click below its handle); the profiles panel.
  click(brad, {17, 159});
  click(brad, {22, 70});
  click(brad, {178, 437});
  // A new name over the one shown, then Save profile.
  click(brad, {125, 427});
  ASSERT_EQ(x_->XDoTool("key ctrl+a"), 0);
  ASSERT_EQ(x_->XDoTool("type --delay 40 Mine"), 0);
  click(brad, {297, 427});
  ASSERT_TRUE(x_->Grab(brad, (samples / "kesper_bradley_profiles.png").string()));
  const std::string saved = ReadAll(base_ / "TPL/Mine.brd");
  EXPECT_NE(saved.find("Invert=1"), std::string::npos) << saved << Log();
  EXPECT_NE(saved.find("PlanWeight=0 9 10 10 10 10 10 10 10 10 10"), std::string::npos) << saved;
  const QImage asSaved(QString::fromStdString((samples / "kesper_bradley_profiles.png").string()));

  // The box of Invert, and of the aspect list's row (0 the conjunction, ticked in Mine; 1 the
  // opposition, not ticked).
  const QRect invertBox(10, 152, 14, 14);
  const auto aspectBox = [](int row) { return QRect(14, 231 + 14 * row, 14, 13); };
  const auto pick = [&](const char* firstLetter) {
    click(brad, {178, 437});  // the profiles panel
    click(brad, {125, 427});  // its selector
    ASSERT_EQ(x_->XDoTool("key F4"), 0);
    ASSERT_EQ(x_->WaitForWindows(".*", program.Pid(), 3, kStartTimeout).size(), 3u) << "the list";
    ASSERT_EQ(x_->XDoTool(std::string("type ") + firstLetter), 0);
    ASSERT_EQ(x_->XDoTool("key Return"), 0);
  };
  const auto answer = [&](const char* keys, const char* sample) {
    const auto boxes = x_->WaitForWindows("^Confirm", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(boxes.size(), 1u) << Log();
    if (sample != nullptr) {
      ASSERT_TRUE(x_->SettledPicture(boxes[0], kStartTimeout)
                      .save(QString::fromStdString((samples / sample).string())));
    }
    ASSERT_TRUE(x_->SendKeys(boxes[0], keys));
    ASSERT_TRUE(x_->WaitForViewable(boxes[0], false, kStartTimeout));
  };
  click(brad, {17, 159});  // Invert off
  pick("M");
  answer("alt+y", "kesper_bradley_reload_question.png");
  // The graph is drawn again meanwhile; then the window shows the profile.
  EXPECT_TRUE(
      x_->WaitForPicture(
            brad, [&](const QImage& now) { return now.copy(invertBox) == asSaved.copy(invertBox); },
            kStartTimeout)
          .has_value())
      << "Invert as saved";
  const QImage reloaded = x_->SettledPicture(brad, kStartTimeout);
  ASSERT_TRUE(
      reloaded.save(QString::fromStdString((samples / "kesper_bradley_reloaded.png").string())));
  EXPECT_EQ(reloaded.copy(invertBox), asSaved.copy(invertBox)) << "Invert as saved";
  EXPECT_NE(ReadAll(base_ / "TPL/Mine.brd").find("Invert=1"), std::string::npos)
      << "the file keeps what was saved";

  click(brad, {17, 159});  // Invert off again
  pick("o");
  answer("alt+y", nullptr);
  answer("alt+n", "kesper_bradley_keep_question.png");
  // The node the older profile weighs is switched on in the graph, with a word.
  const auto info = x_->WaitForWindows("^Information", program.Pid(), 1, kStartTimeout);
  if (!info.empty()) {
    ASSERT_TRUE(x_->SendKeys(info[0], "Return"));
  }
  ASSERT_TRUE(WaitUntil(
      [&] { return x_->Windows("^(Information|Confirm)", program.Pid()).empty(); }, kStartTimeout));
  EXPECT_TRUE(
      x_->WaitForPicture(
            brad,
            [&](const QImage& now) { return now.copy(aspectBox(4)) == asSaved.copy(aspectBox(0)); },
            kStartTimeout)
          .has_value())
      << "the sextile ticked";
  const QImage older = x_->SettledPicture(brad, kStartTimeout);
  ASSERT_TRUE(older.save(QString::fromStdString((samples / "kesper_bradley_older.png").string())));
  EXPECT_NE(ReadAll(base_ / "TPL/Mine.brd").find("Invert=1"), std::string::npos)
      << "No: the change was dropped";
  for (int row = 0; row < 9; ++row) {
    EXPECT_EQ(older.copy(aspectBox(row)), asSaved.copy(aspectBox(row < 5 ? 0 : 1)))
        << "the five shipped aspects ticked: row " << row;
  }

  // Escape closes the window.
  ASSERT_TRUE(x_->SendKeys(brad, "Escape"));
  EXPECT_TRUE(x_->WaitForViewable(brad, false, kStartTimeout));
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "BradleyProfileName"), "older");
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "2");
  EXPECT_NE(ReadAll(base_ / "TPL/older.brd").find("AspOn=1111100000000000000000"),
            std::string::npos)
      << ReadAll(base_ / "TPL/older.brd");
}

// --- The financial view ---

// A terminal history file: count bars of period minutes from 2024-01-01 00:00 UT (a Monday),
// oldest first, rising; in the newer layout (version 401, 60-byte records) or the older one
// (400, 44-byte records); with gaps, the weekends left out as the markets leave them.
std::string TerminalHistory(int count, int32_t period = 60, int32_t version = 401,
                            bool gaps = false) {
  std::string out;
  const auto put = [&out](const auto value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  put(version);
  out.append(64, '\0');
  out.append("EURUSD\0\0\0\0\0\0", 12);
  for (const int32_t v : {period, 5, 0, 0}) put(v);
  out.append(52, '\0');
  int64_t t = 1704067200;
  for (int i = 0; i < count; t += int64_t{period} * 60) {
    const int weekday = static_cast<int>((t / 86400 + 4) % 7);  // 0 Sunday .. 6 Saturday
    if (gaps && (weekday == 0 || weekday == 6)) continue;
    const double open = 1.1 + 0.001 * i;
    if (version == 400) {
      put(static_cast<int32_t>(t));
      for (const double v : {open, open - 0.002, open + 0.002, open + 0.001, 100.0}) put(v);
    } else {
      put(t);
      for (const double v : {open, open + 0.002, open - 0.002, open + 0.001}) put(v);
      put(int64_t{100});
      put(int32_t{2});
      put(int64_t{0});
    }
    ++i;
  }
  return out;
}

// The silver palette's (the default's) rising candles, and the aspect marks' black.
bool RisingCandlePixel(QRgb p) {
  return (p & 0xFFFFFF) == 0x000080 || (p & 0xFFFFFF) == 0x0000FF;
}

// The price chart's plot in a picture of the main window: the rows of its frame (the first
// and the last row of grid grey that runs across the picture's middle).
std::pair<int, int> PlotFrameRows(const QImage& image) {
  int top = -1, bottom = -1;
  for (int y = 60; y < image.height(); ++y) {
    int grid = 0;
    for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
      grid += (image.pixel(x, y) & 0xFFFFFF) == 0x808080;
    if (grid < image.width() / 2 - 4) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  return {top, bottom};
}

// The candles of a picture: runs of columns with rising candles' pixels inside the plot.
int CandleCount(const QImage& image) {
  const auto [top, bottom] = PlotFrameRows(image);
  if (top < 0) return 0;
  int runs = 0;
  bool last = false;
  for (int x = 0; x < image.width(); ++x) {
    bool inked = false;
    for (int y = top + 1; y < bottom && !inked; ++y) inked = RisingCandlePixel(image.pixel(x, y));
    runs += inked && !last;
    last = inked;
  }
  return runs;
}

// Black pixels (the aspect marks' glyphs; the axis' labels are a lighter grey) inside the
// plot, and in the two label rows of the time axis below it.
std::pair<int, int> MarkPixels(const QImage& image) {
  const auto [top, bottom] = PlotFrameRows(image);
  int inside = 0, labels = 0;
  if (top < 0) return {0, 0};
  for (int y = top + 1; y <= bottom + 40 && y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == 0) ++(y < bottom ? inside : labels);
  return {inside, labels};
}

// The columns of the plot's frame in a picture of the main window: its first and last column
// of grid grey that runs down the plot's rows.
std::pair<int, int> PlotFrameColumns(const QImage& image) {
  const auto [top, bottom] = PlotFrameRows(image);
  int left = -1, right = -1;
  if (top < 0) return {left, right};
  for (int x = 0; x < image.width(); ++x) {
    int grid = 0;
    for (int y = top; y <= bottom; ++y) grid += (image.pixel(x, y) & 0xFFFFFF) == 0x808080;
    if (grid < (bottom - top) * 9 / 10) continue;
    if (left < 0) left = x;
    right = x;
  }
  return {left, right};
}

// Black pixels (the aspect marks' glyphs) in the plot's rows on its frame's left and right
// lines or beyond them.
int MarkPixelsBesideThePlot(const QImage& image) {
  const auto [top, bottom] = PlotFrameRows(image);
  const auto [left, right] = PlotFrameColumns(image);
  if (top < 0 || left < 0) return -1;
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((x <= left || x >= right) && (image.pixel(x, y) & 0xFFFFFF) == 0) ++n;
  return n;
}

// Every planet and the five major aspects marked (ini lines of the section TradingPlatform).
std::string AllMarks() {
  std::string planets(100, '0');
  for (int p = 1; p <= 10; ++p) planets[p] = '1';
  return "PVis=" + planets + "\nAVis=1111100000000000000000\n";
}

// Short histories, as a terminal holds them for a symbol newly added: 237 hours in the newer
// layout, 60 four-hour bars and 10 days in the older one. Each time frame draws the bars there
// are, with their marks off the time axis' labels; zoomed, the newest of them.
TEST_F(KesperE2ETest, TheFinancialViewDrawsTheTerminalsBarsAsSavedZoomsAndSwitchesTimeFrame) {
  SaveSampleList(1);
  const fs::path hist = root_ / "mt4" / "history";
  fs::create_directories(hist);
  WriteAll(hist / "EURUSD60.hst", TerminalHistory(237));
  WriteAll(hist / "EURUSD240.hst", TerminalHistory(60, 240, 400));
  WriteAll(hist / "EURUSD1440.hst", TerminalHistory(10, 1440, 400));
  WriteAll(base_ / "SYS/symbols.mt4", "Euro=EURUSD~60~1~5\r\n");
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=3\nListMy=symbols.mt4\n"
           "[TradingPlatform]\nMT4HistPath=" +
               hist.string() + "/\n" + AllMarks());
  TChild& program = StartKesper({});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  const std::string id = std::to_string(window);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + id + " 1200 800"), 0);
  const fs::path samples = SamplesDir();
  fs::create_directories(samples);
  // Clicks a button, takes the mouse off the bars and waits for the picture that passes.
  const auto clickFor = [&](std::pair<int, int> at, const std::function<bool(const QImage&)>& ok,
                            const char* what) {
    EXPECT_EQ(
        x_->XDoTool("mousemove --window " + id + " " + std::to_string(at.first) + " " +
                    std::to_string(at.second) + " click 1 mousemove --window " + id + " 2 400"),
        0);
    const auto shown = x_->WaitForPicture(window, ok, kStartTimeout);
    EXPECT_TRUE(shown.has_value())
        << what << ": " << CandleCount(x_->Picture(window)) << " candles" << Log();
    return shown.value_or(QImage());
  };
  const auto candles = [](int n) { return [n](const QImage& i) { return CandleCount(i) == n; }; };
  ASSERT_EQ(x_->XDoTool("mousemove --window " + id + " 2 400"), 0);
  const auto h1 = x_->WaitForPicture(window, candles(237), kStartTimeout);
  ASSERT_TRUE(h1.has_value()) << CandleCount(x_->Picture(window)) << " candles" << Log();
  h1->save(QString::fromStdString((samples / "kesper_financial_view.png").string()));
  // The chart's grey background fills most of the picture.
  EXPECT_GT(CountPixels(*h1, qRgb(192, 192, 192)), 200000);
  EXPECT_EQ(MarkPixels(*h1).second, 0) << "marks over the time axis' labels";
  EXPECT_GT(MarkPixels(*h1).first, 200) << "the marks";

  // Zoom in: wider candles, the newest of them.
  clickFor(
      kZoomInButton, [](const QImage& i) { return CandleCount(i) > 100 && CandleCount(i) < 237; },
      "zoomed in");

  // H4 and D1: the list file keeps the instrument's time frame; its history is drawn whole.
  struct TFrame {
    std::pair<int, int> button;
    int bars;
    const char* sample;
    const char* line;
  };
  for (const TFrame& f : {TFrame{kH4Button, 60, "kesper_financial_view_h4.png", "EURUSD~240"},
                          TFrame{kD1Button, 10, "kesper_financial_view_d1.png", "EURUSD~1440"}}) {
    SCOPED_TRACE(f.line);
    const QImage drawn = clickFor(f.button, candles(f.bars), f.line);
    drawn.save(QString::fromStdString((samples / f.sample).string()));
    EXPECT_EQ(MarkPixels(drawn).second, 0) << "marks over the time axis' labels";
    EXPECT_GT(MarkPixels(drawn).first, 100) << "the marks";
    EXPECT_NE(ReadAll(base_ / "SYS/symbols.mt4").find(f.line), std::string::npos)
        << ReadAll(base_ / "SYS/symbols.mt4");
    EXPECT_EQ(x_->Windows(".*", program.Pid()).size(), 1u) << "no box";
  }
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "6");
  EXPECT_EQ(IniValue(Ini(), "FinDataSource"), "3");
}

// The dealer's instrument over a server on loopback that keeps sending: Connect shows the
// progress window, Escape cancels it, the failure is said once and nothing is kept.
TEST_F(KesperE2ETest, AFinancialDownloadStartsShowsItsProgressAndIsCancelled) {
  SaveSampleList(1);
  TLoopbackServer server("trickle_server.py");
  ASSERT_TRUE(server.Started());
  WriteAll(base_ / "SYS/symbols.my", "Euro=$EURUSD=12~1440~1~4\r\n");
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\nGCIURL=" + server.Url("/") +
               "\n[Servers]\nGCISrvOn=1\n");
  TChild& program = StartKesper({});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  std::this_thread::sleep_for(1500ms);
  // No quote file yet: the picture says so, and that Connect downloads the instrument's quotes.
  {
    const fs::path samples = SamplesDir();
    fs::create_directories(samples);
    ASSERT_TRUE(x_->Grab(window, (samples / "kesper_financial_no_quote_file.png").string()));
  }
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                        std::to_string(kConnectButton.first) + " " +
                        std::to_string(kConnectButton.second) + " click 1"),
            0);
  const auto progress = x_->WaitForWindows(".*", program.Pid(), 2, 10s);
  ASSERT_GE(progress.size(), 2u) << "the progress window" << Log();
  const unsigned long dialog = progress[0] == window ? progress[1] : progress[0];
  std::this_thread::sleep_for(500ms);
  const fs::path samples = SamplesDir();
  ASSERT_TRUE(x_->Grab(dialog, (samples / "kesper_financial_download.png").string()));
  ASSERT_TRUE(x_->SendKeys(dialog, "Escape"));
  // The failure's box, once; Return closes it.
  const auto until = std::chrono::steady_clock::now() + 10s;
  std::vector<unsigned long> boxes;
  while (std::chrono::steady_clock::now() < until) {
    boxes = x_->Windows(".*", program.Pid());
    boxes.erase(std::remove(boxes.begin(), boxes.end(), window), boxes.end());
    boxes.erase(std::remove(boxes.begin(), boxes.end(), dialog), boxes.end());
    if (!boxes.empty()) break;
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_EQ(boxes.size(), 1u) << "the download's failure is said" << Log();
  ASSERT_TRUE(x_->SendKeys(boxes[0], "Return"));
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(x_->Windows(".*", program.Pid()).size(), 1u) << "no other box";
  Exit(program, window);
  EXPECT_FALSE(fs::exists(base_ / "Fin/_EURUSD_1440.csv")) << "nothing kept of a cancelled reply";
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "6");
  EXPECT_EQ(IniValue(Ini(), "GCIURL"), server.Url("/"));
}

// ---- Stepping and typed dates in the financial view ----

// The financial view's date edit and step buttons in a window of 1200 x 800.
constexpr std::pair<int, int> kFinancialDateEdit{83, 33};
constexpr std::pair<int, int> kFinancialStepBack{203, 33};
constexpr std::pair<int, int> kFinancialStepForward{288, 33};

// A step back shows the bars before the window, a step forward the same bars again, one more
// the newest still; a typed date starts the window at its bar; the window left by the steps is
// shown again at the next start. In four-hour and daily bars, whose weekends leave gaps, twice
// back and twice forward show the bars they began from again, and the marks stay off the time
// axis' labels.
TEST_F(KesperE2ETest, TheFinancialViewStepsTakesATypedDateAndTheNextStartShowsTheWindowLeft) {
  SaveSampleList(1);
  const fs::path hist = root_ / "mt4" / "history";
  fs::create_directories(hist);
  WriteAll(hist / "EURUSD60.hst", TerminalHistory(600));
  WriteAll(hist / "EURUSD240.hst", TerminalHistory(1500, 240, 400, true));
  WriteAll(hist / "EURUSD1440.hst", TerminalHistory(1500, 1440, 401, true));
  WriteAll(base_ / "SYS/symbols.mt4", "Euro=EURUSD~60~1~5\r\n");
  const std::string ini =
      "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=3\nListMy=symbols.mt4\n"
      "[TradingPlatform]\nMT4HistPath=" +
      hist.string() + "/\n" + AllMarks();
  WriteAll(base_ / "kesper.ini", ini);
  TChild& program = StartKesper({});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  const std::string id = std::to_string(window);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + id + " 1200 800"), 0);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + id), 0);
  std::this_thread::sleep_for(1500ms);  // the rebuild after the resize
  const auto click = [&](std::pair<int, int> at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + id + " " + std::to_string(at.first) + " " +
                          std::to_string(at.second) + " click 1"),
              0);
    std::this_thread::sleep_for(800ms);  // the rebuild
  };
  // The date edit's text, copied as the user would.
  const auto shownDate = [&]() -> std::string {
    click(kFinancialDateEdit);
    if (x_->XDoTool("key --window " + id + " ctrl+a ctrl+c") != 0) return "<keys>";
    std::this_thread::sleep_for(300ms);
    return x_->SelectionText("CLIPBOARD").value_or("<none>");
  };
  const auto grab = [&](const std::string& name) {
    const std::string file = (root_ / name).string();
    EXPECT_TRUE(x_->Grab(window, file));
    return QImage(QString::fromStdString(file)).copy(0, 80, 1200, 640);
  };
  // 600 hourly bars to 2024-01-25 23:00: the newest window starts on 14 January.
  const std::string newest = shownDate();
  EXPECT_EQ(newest, "14/01/2024   09:00:00") << Log();
  const QImage atNewest = grab("newest.png");
  click(kFinancialStepBack);
  // 278 hour steps shown from 14 January 09:00: back by 276 of them (99 %, rounded up).
  EXPECT_EQ(shownDate(), "02/01/2024   21:00:00") << Log();
  const fs::path samples = SamplesDir();
  const std::string shot = (samples / "kesper_financial_step.png").string();
  ASSERT_TRUE(x_->Grab(window, shot));
  const QImage stepped = QImage(QString::fromStdString(shot));
  EXPECT_NE(stepped.copy(0, 80, 1200, 640), atNewest) << "the earlier bars";
  const QImage printed = PrintedAndReadBack(stepped, "financial_step");
  EXPECT_EQ(printed.size(), stepped.size());
  printed.save(QString::fromStdString((samples / "kesper_financial_step_print.png").string()));
  click(kFinancialStepForward);
  EXPECT_EQ(shownDate(), "14/01/2024   09:00:00") << "the bars the step back left";
  EXPECT_EQ(grab("forward.png"), atNewest) << "the newest bars again";
  // One more forward: the newest bars stay, and the status line says why.
  {
    const auto statusBar = [](const QImage& i) {
      return i.copy(0, i.height() - 22, i.width(), 22);
    };
    const QImage before = x_->Picture(window);
    ASSERT_EQ(
        x_->XDoTool("mousemove --window " + id + " " + std::to_string(kFinancialStepForward.first) +
                    " " + std::to_string(kFinancialStepForward.second) + " click 1"),
        0);
    const auto said = x_->WaitForPicture(
        window, [&](const QImage& i) { return statusBar(i) != statusBar(before); }, kStartTimeout);
    EXPECT_TRUE(said.has_value()) << "the status line says why the step did not move";
    if (said) {
      said->save(QString::fromStdString((samples / "kesper_financial_no_newer_bars.png").string()));
      EXPECT_EQ(said->copy(0, 80, 1200, 640), atNewest) << "the newest bars still";
    }
  }
  EXPECT_EQ(shownDate(), "14/01/2024   09:00:00") << "no further than the newest bars";

  // A date typed before the first bar: the oldest bars are shown, and the status line says so
  // at its right end, where the panel is blank otherwise (the view is built again).
  {
    const auto saidInk = [](const QImage& i) {
      int ink = 0;
      for (int y = i.height() - 18; y < i.height() - 4; ++y)
        for (int x = 900; x < 1150; ++x) ink += qGray(i.pixel(x, y)) < 100;
      return ink;
    };
    click(kFinancialDateEdit);
    ASSERT_EQ(x_->XDoTool("key Home"), 0);
    ASSERT_EQ(x_->XDoTool("type --delay 30 '01121999 120000'"), 0);
    ASSERT_EQ(x_->XDoTool("key Return"), 0);
    const auto said = x_->WaitForPicture(
        window, [&](const QImage& i) { return saidInk(i) > 30; }, kStartTimeout);
    EXPECT_TRUE(said.has_value()) << "the status line says why the window starts later";
    if (said) {
      said->save(
          QString::fromStdString((samples / "kesper_financial_typed_before_bars.png").string()));
    }
    EXPECT_EQ(shownDate(), "01/01/2024   00:00:00") << "the oldest bar first";
  }

  // A typed date (the year's field holds a sign or a fifth digit): the window starts at the
  // hour of the bar at or before it.
  click(kFinancialDateEdit);
  ASSERT_EQ(x_->XDoTool("key Home"), 0);
  ASSERT_EQ(x_->XDoTool("type --delay 30 '05012024 154000'"), 0);
  ASSERT_EQ(x_->XDoTool("key Return"), 0);
  std::this_thread::sleep_for(800ms);
  EXPECT_EQ(shownDate(), "05/01/2024   15:00:00") << Log();
  EXPECT_NE(grab("typed.png"), atNewest);

  // Back once more: that window is kept at the close.
  click(kFinancialStepForward);
  click(kFinancialStepForward);
  click(kFinancialStepBack);
  EXPECT_EQ(shownDate(), "02/01/2024   21:00:00");
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "AutoScroll"), "0");
  EXPECT_EQ(IniValue(Ini(), "SDate"), "45293.875");

  // The next start shows the same window.
  TChild& again = StartKesper({});
  const unsigned long second = MainWindowOf(again);
  ASSERT_NE(second, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(second) + " 1200 800"), 0);
  std::this_thread::sleep_for(1500ms);
  const std::string file = (root_ / "again.png").string();
  ASSERT_TRUE(x_->Grab(second, file));
  EXPECT_EQ(QImage(QString::fromStdString(file)).copy(0, 80, 1200, 640),
            stepped.copy(0, 80, 1200, 640));

  // Four-hour and daily bars: the newest (auto scroll on), then twice back and twice forward
  // from a step back of them.
  const std::string secondId = std::to_string(second);
  // Clicks at a point of the window, takes the mouse off the bars and waits until the picture
  // below the bars passes the test; that part of the picture.
  const auto clickFor = [&](std::pair<int, int> at,
                            const std::function<bool(const QImage&)>& ok) -> QImage {
    EXPECT_EQ(x_->XDoTool("mousemove --window " + secondId + " " + std::to_string(at.first) + " " +
                          std::to_string(at.second) + " click 1 mousemove --window " + secondId +
                          " 2 400"),
              0);
    const auto shown = x_->WaitForPicture(
        second, [&](const QImage& i) { return ok(i.copy(0, 80, 1200, 640)); }, kStartTimeout);
    EXPECT_TRUE(shown.has_value())
        << "no picture passed after the click at " << at.first << "," << at.second;
    return shown.value_or(QImage()).copy(0, 80, 1200, 640);
  };
  const auto changed = [](const QImage& from) {
    return [from](const QImage& i) { return i != from; };
  };
  QImage now = x_->SettledPicture(second, kStartTimeout).copy(0, 80, 1200, 640);
  for (const auto& [button, sample] : {std::pair{kH4Button, "kesper_financial_steps_h4.png"},
                                       std::pair{kD1Button, "kesper_financial_steps_d1.png"}}) {
    SCOPED_TRACE(sample);
    now = clickFor(button, changed(now));
    now = clickFor(kAutoScrollButton, changed(now));  // the newest bars
    const QImage newestBars = x_->SettledPicture(second, kStartTimeout);
    newestBars.save(QString::fromStdString((samples / sample).string()));
    EXPECT_EQ(MarkPixels(newestBars).second, 0) << "marks over the time axis' labels";
    EXPECT_GT(MarkPixels(newestBars).first, 200) << "the marks";
    EXPECT_EQ(MarkPixelsBesideThePlot(newestBars), 0) << "marks on or beyond the frame's sides";
    // From a step back of them: two steps each way pass bars only, whatever the weekends.
    clickFor(kFinancialStepBack, changed(now));
    const QImage start = x_->SettledPicture(second, kStartTimeout);
    EXPECT_EQ(MarkPixels(start).second, 0) << "marks over the time axis' labels";
    now = start.copy(0, 80, 1200, 640);
    for (const auto& step : {kFinancialStepBack, kFinancialStepBack, kFinancialStepForward})
      now = clickFor(step, changed(now));
    const QImage back = clickFor(
        kFinancialStepForward, [&](const QImage& i) { return i == start.copy(0, 80, 1200, 640); });
    EXPECT_EQ(back, start.copy(0, 80, 1200, 640)) << "the bars the steps began from";
    now = back;
  }
  Exit(again, second);
}

}  // namespace
}  // namespace kes::test

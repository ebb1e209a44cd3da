// The graphic ephemeris, its Bradley window and the eclipse map of the real program on a
// virtual display with a window manager, as a user meets them: the eclipse view opened from
// the wheel with its map beside the list, a path drawn with its markers at its ends and saved
// as a picture; the graphic ephemeris of a new base folder, its axes in the data types with
// a zero line, the Bradley window over the view modes.
#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
namespace {

// The bounding box of the pixels of the colour (alpha left out) in the picture's area.
QRect BoxOf(const QImage& image, QRgb colour, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// --- The eclipse map view ---

// The globe's projection of a point, from the globe's disc on the screen (the ocean's
// bounding box) and its centre on the ground; none behind the globe.
std::optional<QPointF> OnGlobe(const QRect& disc, double lon0, double lat0, double lon,
                               double lat) {
  const double k = M_PI / 180, r = disc.width() / 2.0;
  const double dl = (lon - lon0) * k;
  if (std::sin(lat0 * k) * std::sin(lat * k) +
          std::cos(lat0 * k) * std::cos(lat * k) * std::cos(dl) <
      0) {
    return std::nullopt;
  }
  const QPointF c = QRectF(disc).center();
  return QPointF(c.x() + r * std::cos(lat * k) * std::sin(dl),
                 c.y() - r * (std::cos(lat0 * k) * std::sin(lat * k) -
                              std::sin(lat0 * k) * std::cos(lat * k) * std::cos(dl)));
}

// Pixels near the colour (alpha left out) in a square of the given half side about p.
int PixelsNear(const QImage& image, QPointF p, int half, QRgb colour, int tolerance = 8) {
  int n = 0;
  const QColor want(colour);
  for (int y = int(p.y()) - half; y <= int(p.y()) + half; ++y) {
    for (int x = int(p.x()) - half; x <= int(p.x()) + half; ++x) {
      if (!image.rect().contains(x, y)) continue;
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - want.red()) <= tolerance &&
           std::abs(c.green() - want.green()) <= tolerance &&
           std::abs(c.blue() - want.blue()) <= tolerance;
    }
  }
  return n;
}

// The eclipse view from the wheel on a first start's split: the map beside the list, not a
// strip. The central line of 2024-04-08, the eclipse the selector shows at the opening, drawn
// at once in the default grey, a line three pixels wide from the start of the central line to
// its end with a marker on each end (libswe's places at the first and last contact of the
// central line). Save graphics saves that map. Another eclipse chosen takes its place, the
// globe turned to it; a drag turns the globe, and the close keeps where it was turned to.
TEST_F(KesperE2ETest, TheEclipseViewOpensWithItsMapAndDrawsAPathBetweenItsMarkers) {
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=0\nShowPrinterSetup=0\nGraphSaveFmt=1\n"
           "ShowFileSaved=0\n[Eclipses]\nYS=2024\nYE=2024\nRevOrd=0\nSpherMerc=0\n"
           "ScaleFactor=0\nLat=30\nLon=-100\nSaveTracks=0\nCentralLine=1\n");
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  const QImage wheel = x_->SettledPicture(window, kStartTimeout);
  // "*Eclipse" from the wheel view: the eclipse the selector shows, the first of the year
  // (2024-04-08), is drawn as the view opens, no key pressed.
  ASSERT_TRUE(x_->SendKeys(window, "alt+l"));
  ASSERT_TRUE(x_->WaitForPicture(
      window, [&](const QImage& now) { return now != wheel; }, kStartTimeout))
      << "the eclipse view";
  const fs::path samples = SamplesDir();
  fs::create_directories(samples);
  const std::string shot = (samples / "kesper_eclipse_view.png").string();
  // The path is sampled minute by minute: grey of the track over the ocean, half and half.
  const QRgb track = qRgb(64, 191, 191);
  QImage view;
  const auto until = std::chrono::steady_clock::now() + kStartTimeout;
  do {
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(x_->Grab(window, shot));
    view = QImage(QString::fromStdString(shot));
  } while (PixelsNear(view, {300, 400}, 300, track) < 500 &&
           std::chrono::steady_clock::now() < until);

  const QRect globe = BoxOf(view, qRgb(0, 255, 255), QRect(0, 60, 700, 720));
  EXPECT_GE(globe.width(), 400) << "the globe, not a strip";
  EXPECT_NEAR(globe.width(), globe.height(), 2);
  EXPECT_GE(PixelsNear(view, globe.center(), globe.width() / 2, track), 500) << "the track";

  // The markers (black at half over the ocean) on the ends of the central line, where the
  // track ends too.
  double geopos[10] = {}, attr[20] = {};
  char serr[AS_MAXCH] = {};
  for (const double jd : {2460409.19445184, 2460409.32943928}) {
    SCOPED_TRACE(testing::Message() << "JD " << jd);
    ASSERT_GE(swe_sol_eclipse_where(jd, SEFLG_SWIEPH, geopos, attr, serr), 0) << serr;
    const std::optional<QPointF> end = OnGlobe(globe, -100, 30, geopos[0], geopos[1]);
    ASSERT_TRUE(end);
    EXPECT_GE(PixelsNear(view, *end + QPointF(0, 1), 4, qRgb(0, 128, 128), 16), 12)
        << "a marker at " << end->x() << ", " << end->y();
    EXPECT_GE(
        PixelsNear(view, *end, 7, track, 16) + PixelsNear(view, *end, 7, qRgb(0, 128, 128), 16), 20)
        << "the track reaches it";
  }

  // Save graphics (the tool bar's second button), Save: the map as shown.
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " 99 33 click 1"), 0);
  const auto dialog = x_->WaitForWindows("^Save Graphics", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(dialog.size(), 1u) << Log();
  ASSERT_TRUE(
      x_->SettledPicture(dialog[0], kStartTimeout)
          .save(QString::fromStdString((samples / "kesper_eclipse_save_dialog.png").string())));
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(dialog[0]) + " 330 287 click 1"), 0);
  QImage saved;
  WaitUntil(
      [&] {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(base_ / "rep", ec)) {
          if (entry.path().stem() == "picture") {
            saved = QImage(QString::fromStdString(entry.path().string()));
          }
        }
        return !saved.isNull();
      },
      kStartTimeout);
  ASSERT_FALSE(saved.isNull()) << Log() << [&] {
    std::string names;
    for (unsigned long w : x_->Windows(".*", program.Pid())) names += x_->WindowName(w) + " | ";
    std::string files;
    for (const auto& e : fs::recursive_directory_iterator(base_)) files += e.path().string() + " ";
    return names + "\n" + files;
  }();
  EXPECT_EQ(BoxOf(saved, qRgb(0, 255, 255)).size(), globe.size()) << "the map's globe";
  EXPECT_GE(PixelsNear(saved, saved.rect().center(), saved.width() / 2, track), 500);
  saved.save(QString::fromStdString((samples / "kesper_eclipse_saved.png").string()));

  // The year's other eclipse chosen on the selector (it kept the focus): its path takes the
  // place of April's, and the globe turns to its greatest eclipse (libswe's; NASA's 21 58' S,
  // 114 30' W), the middle of the globe.
  const QImage april = x_->SettledPicture(window, kStartTimeout);
  ASSERT_TRUE(x_->SendKeys(window, "Down"));
  ASSERT_TRUE(x_->WaitForPicture(
      window, [&](const QImage& now) { return now.copy(globe) != april.copy(globe); },
      kStartTimeout))
      << "the globe turned";
  const QImage october = x_->SettledPicture(window, kStartTimeout);
  ASSERT_TRUE(october.save(
      QString::fromStdString((samples / "kesper_eclipse_turned_to_october.png").string())));
  ASSERT_GE(swe_sol_eclipse_where(2460586.28129903, SEFLG_SWIEPH, geopos, attr, serr), 0) << serr;
  const double octLon = geopos[0], octLat = geopos[1];
  EXPECT_NEAR(octLat, -(21 + 58.0 / 60), 0.2);
  EXPECT_NEAR(octLon, -(114 + 30.0 / 60), 0.2);
  EXPECT_GE(PixelsNear(october, QRectF(globe).center(), 6, track, 16), 10) << "its path there";
  // April's greatest eclipse, still on this side of the globe, holds no path any more.
  ASSERT_GE(swe_sol_eclipse_where(2460409.26204142, SEFLG_SWIEPH, geopos, attr, serr), 0) << serr;
  const std::optional<QPointF> aprilThere = OnGlobe(globe, octLon, octLat, geopos[0], geopos[1]);
  ASSERT_TRUE(aprilThere);
  EXPECT_EQ(PixelsNear(october, *aprilThere, 4, track, 16), 0) << "April's path is gone";

  // Dragged 60 pixels right and 40 down: the ground grabbed (the middle) comes with the
  // pointer, and the centre is kept at the close.
  const QPoint from = globe.center();
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                        std::to_string(from.x()) + " " + std::to_string(from.y()) + " mousedown 1"),
            0);
  for (int step = 0; step < 4; ++step) {
    ASSERT_EQ(x_->XDoTool("mousemove_relative --sync 15 10"), 0);
  }
  ASSERT_EQ(x_->XDoTool("mouseup 1"), 0);
  const QImage dragged = x_->SettledPicture(window, kStartTimeout);
  ASSERT_TRUE(
      dragged.save(QString::fromStdString((samples / "kesper_eclipse_dragged.png").string())));
  Exit(program, window);
  const double lat = std::stod(IniValue(Ini(), "Lat"));
  const double lon = std::stod(IniValue(Ini(), "Lon"));
  const std::optional<QPointF> grabbed = OnGlobe(globe, lon, lat, octLon, octLat);
  ASSERT_TRUE(grabbed) << lat << " " << lon;
  EXPECT_NEAR(grabbed->x(), from.x() + 60, 3) << lat << " " << lon;
  EXPECT_NEAR(grabbed->y(), from.y() + 40, 3) << lat << " " << lon;
}

// --- The graphic ephemeris and its Bradley window ---

// Places in a window of 1200 x 800 with the instrument "Euro": the Bradley button on the main
// bar, "*F.Ephem" and "* G.Ephem" on the menu bar.
constexpr std::pair<int, int> kGEViewBradleyButton{1044, 33};
constexpr std::pair<int, int> kGEViewFEphemMenu{320, 8};
constexpr std::pair<int, int> kGEViewGEphemMenu{245, 8};
constexpr std::pair<int, int> kGEViewZodiacSelector{67, 34};
// In the Bradley window: its "Profiles" button, then the name and "Save profile" below it.
constexpr std::pair<int, int> kBradleyProfilesButton{178, 437};
constexpr std::pair<int, int> kBradleyProfileName{128, 427};
constexpr std::pair<int, int> kBradleySaveProfile{297, 427};

// Strongly red pixels in the area.
int RedIn(const QImage& image, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!image.rect().contains(x, y)) continue;
      const QColor c = image.pixelColor(x, y);
      n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
  }
  return n;
}

// A new user's first graphic ephemeris with the Bradley graph on and the profile the program
// ships: the disclaimer and the box that switches on the north node the profile weighs come,
// then the siderograph is drawn. The first click on the button shows the window, whole on
// the screen; the financial view hides it, the graphic ephemeris' button shows it again, and
// minimizing it leaves the main window as it was.
TEST_F(KesperE2ETest, TheBradleyWindowOpensWholeFollowsTheViewAndMinimizesAlone) {
  SaveSampleList(1);
  std::string transits(kObjectCount, '0');
  // Sun .. Pluto but Mars, whose curve is red like the siderograph's.
  for (int p = obSun; p <= obPluto; ++p) transits[p] = p == obMars ? '0' : '1';
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=2\nWorkChartListIndex=0\n[GE]\nTimeRange=0;0;0;1;2460310.5;0\n"
           "ChartTypeOn=0000001000\nTransitPlanetVis_1=" +
               transits + "\nOtherGraphs=010000000\nDataType=1\nHarmInd=0\nHZoom=1\n");
  WriteAll(base_ / "SYS/symbols.my", "Euro=EURUSD~1440~1~4\r\n");
  fs::create_directories(base_ / "TPL");
  fs::copy_file(BaseDir() / "TPL/default.brd", base_ / "TPL/default.brd");
  TChild& program = StartKesper();
  const fs::path samples = SamplesDir();
  const auto names = [&] {
    std::string all;
    for (unsigned long w : x_->Windows(".*", program.Pid())) all += x_->WindowName(w) + " | ";
    return all;
  };
  const auto click = [&](unsigned long w, std::pair<int, int> at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(w) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
    std::this_thread::sleep_for(700ms);
  };
  const auto mains = x_->WaitForWindows(kBuiltCaption, program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(mains.size(), 1u) << Log();
  const unsigned long window = mains[0];
  // Both boxes, the node's first; nothing else.
  ASSERT_EQ(x_->WaitForWindows("^(Information|Disclaimer)", program.Pid(), 2, kStartTimeout).size(),
            2u)
      << names();
  const auto info = x_->Windows("^Information", program.Pid());
  ASSERT_EQ(info.size(), 1u) << names();
  ASSERT_TRUE(
      x_->SettledPicture(info[0], kStartTimeout)
          .save(QString::fromStdString((samples / "kesper_bradley_node_box.png").string())));
  ASSERT_TRUE(x_->SendKeys(info[0], "Return"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Information", program.Pid(), kStartTimeout)) << names();
  AcceptDisclaimer(program);
  ASSERT_EQ(x_->Windows(".*", program.Pid()).size(), 1u) << names();
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  // The siderograph, red in the drawing's palette, over the plot of the new size.
  const std::optional<QImage> curve = x_->WaitForPicture(
      window,
      [](const QImage& now) {
        return RedIn(now, {64, 110, 1130, 610}) > 800;
      },
      kStartTimeout);
  EXPECT_TRUE(curve.has_value()) << "the siderograph" << Log();
  ASSERT_TRUE(x_->SettledPicture(window, kStartTimeout)
                  .save(QString::fromStdString((samples / "kesper_bradley_curve.png").string())));

  click(window, kGEViewBradleyButton);
  const auto brads = x_->WaitForWindows("^Bradley index", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(brads.size(), 1u) << "the first click shows it: " << names();
  const unsigned long brad = brads[0];
  ASSERT_TRUE(
      x_->SettledPicture(brad, kStartTimeout)
          .save(QString::fromStdString((samples / "kesper_bradley_window_whole.png").string())));
  const auto whole = [&] {
    const auto origin = x_->FrameOrigin(brad);
    const auto size = x_->WindowSize(brad);
    ASSERT_TRUE(origin && size);
    EXPECT_GE(origin->first, 0);
    EXPECT_GE(origin->second, 0);
    // The frame adds its border and title bar; the status bar at the bottom is on the screen.
    EXPECT_LE(origin->first + size->first, 1280);
    EXPECT_LE(origin->second + size->second + 8, 1024);
  };
  whole();

  // The financial view hides it; back in the graphic ephemeris its button shows it.
  click(window, kGEViewFEphemMenu);
  EXPECT_TRUE(x_->WaitForViewable(brad, false, kStartTimeout)) << names();
  click(window, kGEViewGEphemMenu);
  x_->SettledPicture(window, kStartTimeout);  // the graphic ephemeris back and drawn
  EXPECT_FALSE(x_->Viewable(brad)) << "until its button is pressed";
  click(window, kGEViewBradleyButton);
  ASSERT_TRUE(x_->WaitForViewable(brad, true, kStartTimeout));
  whole();

  // Minimized, it goes alone; the button brings it back.
  ASSERT_EQ(x_->XDoTool("windowminimize " + std::to_string(brad)), 0);
  EXPECT_TRUE(x_->WaitForViewable(brad, false, kStartTimeout));
  EXPECT_TRUE(x_->Viewable(window)) << "the main window stays";
  click(window, kGEViewBradleyButton);
  EXPECT_TRUE(x_->WaitForViewable(brad, true, kStartTimeout));

  // The profile saved under a new name is the one in use: the caption names it.
  click(brad, kBradleyProfilesButton);
  ASSERT_TRUE(
      x_->SettledPicture(brad, kStartTimeout)
          .save(QString::fromStdString((samples / "kesper_bradley_profiles.png").string())));
  click(brad, kBradleyProfileName);
  ASSERT_EQ(x_->XDoTool("key ctrl+a"), 0);
  ASSERT_EQ(x_->XDoTool("type --delay 40 test1"), 0);
  click(brad, kBradleySaveProfile);
  EXPECT_TRUE(
      WaitUntil([&] { return x_->WindowName(brad) == "Bradley index: test1"; }, kStartTimeout))
      << x_->WindowName(brad);
  EXPECT_TRUE(fs::exists(base_ / "TPL/test1.brd"));

  // The graph's zodiac chosen on the tool bar: Lahiri, three below the tropical zodiac. The
  // curves move by its 24 degrees; the choice is kept.
  const QImage tropical = x_->SettledPicture(window, kStartTimeout);
  click(window, kGEViewZodiacSelector);
  ASSERT_EQ(x_->XDoTool("key Down Down Down Return"), 0);
  EXPECT_TRUE(x_->WaitForPicture(
                    window,
                    [&](const QImage& now) {
                      return now.copy(64, 110, 1130, 610) != tropical.copy(64, 110, 1130, 610);
                    },
                    kStartTimeout)
                  .has_value())
      << "drawn again in the zodiac chosen";
  ASSERT_TRUE(
      x_->SettledPicture(window, kStartTimeout)
          .save(QString::fromStdString((samples / "kesper_ge_sidereal_lahiri.png").string())));
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "AyanTyp"), "3");
  EXPECT_EQ(IniValue(Ini(), "BradleyProfileName"), "test1");
}

// Places in a window of 1200 x 800 in the graphic ephemeris: the date edit, the hours it shows
// (right of the caret after a typed year), the step forward, the period count and the tool
// bar's "››" extension.
constexpr std::pair<int, int> kGEDateEdit{215, 34};
const QRect kGEDateHours(215, 25, 20, 18);
constexpr std::pair<int, int> kGEStepForward{420, 34};
constexpr std::pair<int, int> kGEPeriodCount{845, 34};
constexpr std::pair<int, int> kGEToolBarExtension{1190, 33};
// The grid and the date bands in the default colour set.
constexpr QRgb kGridGrey = qRgb(128, 128, 128);

// Whether the pixel is within tolerance of the colour in each component.
bool Near(QRgb pixel, QRgb colour, int tolerance) {
  return std::abs(qRed(pixel) - qRed(colour)) <= tolerance &&
         std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
         std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance;
}

// Rows from y0 down whose pixels from x0 to x1 are nearly all of the colour: the plot's bottom
// edge and the lines of the date bands under it.
std::vector<int> FullRows(const QImage& image, QRgb colour, int x0, int x1, int y0,
                          int tolerance = 0) {
  std::vector<int> rows;
  for (int y = y0; y < image.height(); ++y) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += Near(image.pixel(x, y), colour, tolerance);
    if (n >= 0.95 * (x1 - x0 + 1)) rows.push_back(y);
  }
  return rows;
}

// Columns from x0 to x1 where at least a quarter of the rows y0..y1 are of the colour: the
// vertical grid lines (dotted on the screen, solid on paper).
std::vector<int> GridColumns(const QImage& image, QRgb colour, int x0, int x1, int y0, int y1,
                             int tolerance = 0) {
  std::vector<int> columns;
  for (int x = x0; x <= x1; ++x) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += Near(image.pixel(x, y), colour, tolerance);
    if (4 * n >= y1 - y0 + 1) columns.push_back(x);
  }
  return columns;
}

// The smallest distance between two neighbouring columns, neighbours a pixel apart (a line two
// pixels wide) counting as one.
int SmallestGap(const std::vector<int>& columns) {
  int smallest = 1 << 20;
  for (size_t i = 1; i < columns.size(); ++i) {
    const int gap = columns[i] - columns[i - 1];
    if (gap > 1) smallest = std::min(smallest, gap);
  }
  return smallest;
}

// The first graphic ephemeris of a new base folder switches nothing on: no box, an empty
// frame, and the status line says why (see the sample). Its period controls say the five
// months it draws, each step moves five months, and its year band stays whole above the status
// bar, also once the tool bar's "››" extension takes room from the picture. A month from 11:00
// local time draws its day lines on local midnights with the five-day and month lines, on the
// screen and on paper. Then a year of latitudes: the zero line is red, the date bands under the
// plot keep the grid's colour. A date typed over the one shown, key by key, is the date taken,
// on the clock of its own day.
TEST_F(KesperE2ETest, TheGraphicEphemerisSaysWhenNothingIsOnAndKeepsItsBandsGrey) {
  SaveSampleList(1);
  // A template in use whose settings are the first start's.
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=2\nWorkChartListIndex=0\nAgreement=1\nShowPrinterSetup=0\n"
           "GETemplName=first\n");
  fs::create_directories(base_ / "TPL");
  WriteAll(base_ / "TPL/first.gep", "[GE]\nPeriodIndex=1\nPeriods=5\n");
  const fs::path samples = SamplesDir();
  fs::create_directories(samples);
  const auto click = [&](unsigned long w, std::pair<int, int> at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(w) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
  };
  // The lines of the frame's bottom edge and of the date bands below the plot.
  const auto bandLines = [](const QImage& view) {
    return FullRows(view, kGridGrey, 150, 1000, 600);
  };
  {
    TChild& program = StartKesper({"KES_PDF_PRINTER=" + PrintFile()});
    const unsigned long window = MainWindowOf(program);
    ASSERT_NE(window, 0u);
    ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
    // Drawn for the new size: the plot's frame reaches the right edge.
    const auto drawn = [](const QImage& now) {
      return BoxOf(now, kGridGrey, {0, 90, 1200, 40}).right() > 1190;
    };
    ASSERT_TRUE(x_->WaitForPicture(window, drawn, kStartTimeout).has_value()) << Log();
    const QImage nothingOn = x_->SettledPicture(window, kStartTimeout);
    EXPECT_EQ(x_->Windows(".*", program.Pid()).size(), 1u) << "no box";
    ASSERT_TRUE(
        nothingOn.save(QString::fromStdString((samples / "kesper_ge_nothing_on.png").string())));
    // The plot's bottom edge, then the month band's and the year band's lines, all in sight.
    const std::vector<int> lines = bandLines(nothingOn);
    EXPECT_EQ(lines.size(), 4u) << "the year band whole";

    // Two steps of five months.
    for (int step = 0; step < 2; ++step) {
      const QImage before = x_->SettledPicture(window, kStartTimeout);
      click(window, kGEStepForward);
      EXPECT_TRUE(x_->WaitForPicture(
                        window, [&](const QImage& now) { return now != before; }, kStartTimeout)
                      .has_value());
    }

    // A month from 11:00 local time: its day lines stand with the five-day and month lines.
    click(window, kGEPeriodCount);
    ASSERT_EQ(x_->XDoTool("key ctrl+a"), 0);
    ASSERT_EQ(x_->XDoTool("type 1"), 0);
    ASSERT_EQ(x_->XDoTool("key Return"), 0);
    const auto dayBand = [&](const QImage& now) { return bandLines(now).size() == 5; };
    const std::optional<QImage> month = x_->WaitForPicture(window, dayBand, kStartTimeout);
    ASSERT_TRUE(month.has_value()) << "the day band added";
    const QImage monthView = x_->SettledPicture(window, kStartTimeout);
    ASSERT_TRUE(
        monthView.save(QString::fromStdString((samples / "kesper_ge_month_grid.png").string())));
    const std::vector<int> screenColumns = GridColumns(monthView, kGridGrey, 70, 1190, 150, 650);
    EXPECT_GE(screenColumns.size(), 25u);
    EXPECT_GE(SmallestGap(screenColumns), 33) << "a day is 37 pixels wide";

    // The template in use loaded again after the period's change: the change would be lost,
    // and the box says so as another template's load does; Enter (No) keeps the month.
    MenuCommand(program, window, "alt+o", "Down Return");  // Tools, Templates
    const auto prefs = x_->WaitForWindows("^Preferences", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(prefs.size(), 1u) << Log();
    // From the name: "Save as", the list (its template), "Load".
    ASSERT_TRUE(x_->SendKeys(prefs[0], "Tab Tab Down Tab space"));
    const auto warning = x_->WaitForWindows("^Confirm", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(warning.size(), 1u) << Log();
    ASSERT_TRUE(x_->SettledPicture(warning[0], kStartTimeout)
                    .save(QString::fromStdString(
                        (samples / "kesper_ge_template_loaded_again.png").string())));
    ASSERT_TRUE(x_->SendKeys(warning[0], "Return"));
    ASSERT_TRUE(x_->WaitForNoWindows("^Confirm", program.Pid(), kStartTimeout));
    ASSERT_TRUE(x_->SendKeys(prefs[0], "Escape"));
    ASSERT_TRUE(x_->WaitForNoWindows("^Preferences", program.Pid(), kStartTimeout));
    EXPECT_EQ(bandLines(x_->SettledPicture(window, kStartTimeout)).size(), 5u) << "still a month";

    // On paper: landscape A4 read back at 100 dpi, solid black grid lines.
    const QStringList pages = PrintByMenu(program, window, "Return");
    ASSERT_EQ(pages.size(), 1) << Log();
    fs::copy_file(PrintFile(), samples / "kesper_ge_month_printed.pdf",
                  fs::copy_options::overwrite_existing);
    QProcess ppm;
    const QString prefix = QString::fromStdString((root_ / "ge_page").string());
    ppm.start("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1",
                           QString::fromStdString(PrintFile()), prefix});
    ASSERT_TRUE(ppm.waitForFinished(30000));
    const QImage paper(prefix + "-1.png");
    ASSERT_FALSE(paper.isNull());
    paper.save(QString::fromStdString((samples / "kesper_ge_month_printed.png").string()));
    const std::vector<int> paperColumns =
        GridColumns(paper, qRgb(0, 0, 0), paper.width() / 10, paper.width() * 9 / 10,
                    paper.height() / 4, paper.height() / 2, 96);
    EXPECT_GE(paperColumns.size(), 25u);
    EXPECT_GE(SmallestGap(paperColumns), paper.width() / 40) << "a day on the page";
    const std::vector<int> paperRows = FullRows(paper, qRgb(0, 0, 0), paper.width() / 5,
                                                paper.width() * 4 / 5, paper.height() / 2, 96);
    EXPECT_GE(paperRows.size(), 5u) << "the plot's edge and the bands' lines on the page";
    EXPECT_LT(paperRows.empty() ? paper.height() : paperRows.back(), paper.height() - 2);

    // With the tool bar's extension open the year band stays whole above the status bar.
    click(window, kGEToolBarExtension);
    const QImage extended = x_->SettledPicture(window, kStartTimeout);
    ASSERT_TRUE(extended.save(
        QString::fromStdString((samples / "kesper_ge_tool_bar_extension.png").string())));
    EXPECT_EQ(bandLines(extended).size(), 5u) << "the year band whole";
    Exit(program, window);
    // The span the controls showed, and two steps of it from the start of a new base folder.
    EXPECT_EQ(IniValue(Ini(), "Periods"), "1");
    const QStringList range = QString::fromStdString(IniValue(Ini(), "TimeRange")).split(';');
    ASSERT_EQ(range.size(), 6) << Ini();
    EXPECT_NEAR(range[4].toDouble(), 2453969.125 + 304, 1e-6) << "ten months on";
  }
  // Moon .. Pluto but Mars: no red curve, and none on the zero line (the Sun's).
  std::string transits(kObjectCount, '0');
  for (int p = obMoon; p <= obPluto; ++p) transits[p] = p == obMars ? '0' : '1';
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=2\nWorkChartListIndex=0\nAgreement=1\n[GE]\n"
           "TimeRange=0;0;0;1;2460310.5;0\nChartTypeOn=0000001000\nTransitPlanetVis_1=" +
               transits + "\nDataType=0\nHZoom=1\n");
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  // The plot of the new size drawn (its zero line red, the frame to the right edge), then the
  // window settled.
  EXPECT_TRUE(x_->WaitForPicture(
                    window,
                    [](const QImage& now) {
                      return RedIn(now, {64, 110, 1130, 610}) > 800 &&
                             BoxOf(now, kGridGrey, {0, 90, 1200, 40}).right() > 1190;
                    },
                    kStartTimeout)
                  .has_value())
      << "the zero line";
  const QImage view = x_->SettledPicture(window, kStartTimeout);
  ASSERT_TRUE(view.save(QString::fromStdString((samples / "kesper_ge_latitudes.png").string())));
  // The month and year bands under the plot, and the plot itself with its zero line.
  EXPECT_LT(RedIn(view, {64, 725, 1130, 50}), 20) << "the bands are not red";
  EXPECT_GT(RedIn(view, {64, 110, 1130, 610}), 800) << "the zero line is";

  // Dates typed over the one shown, from its first character, key by key: each is the date
  // taken, its hours those typed whatever the graph shown when it was typed.
  const auto typeDate = [&](const char* keys, const char* sample) {
    click(window, kGEDateEdit);
    ASSERT_EQ(x_->XDoTool("key Home"), 0);
    ASSERT_EQ(x_->XDoTool(std::string("type --delay 60 ") + keys), 0);
    const QImage typed = x_->SettledPicture(window, kStartTimeout);
    ASSERT_EQ(x_->XDoTool("key Return"), 0);
    EXPECT_TRUE(x_->WaitForPicture(
                      window,
                      [&](const QImage& now) {
                        return now.copy(0, 90, 1200, 600) != typed.copy(0, 90, 1200, 600);
                      },
                      kStartTimeout)
                    .has_value())
        << keys;
    const QImage shown = x_->SettledPicture(window, kStartTimeout);
    ASSERT_TRUE(shown.save(QString::fromStdString((samples / sample).string())));
    EXPECT_EQ(shown.copy(kGEDateHours), typed.copy(kGEDateHours)) << "the hours typed: " << keys;
  };
  // Summer time typed over a winter graph; then the 10th of April, and over it the 1st of
  // February, whose keys pass through "00/04" and "01/04".
  typeDate("15072024000000", "kesper_ge_typed_july.png");
  typeDate("10042024", "kesper_ge_typed_april.png");
  typeDate("01022024", "kesper_ge_typed_february.png");
  Exit(program, window);
  const QStringList range = QString::fromStdString(IniValue(Ini(), "TimeRange")).split(';');
  ASSERT_EQ(range.size(), 6) << Ini();
  // 1 February 2024 0:00 in New York, UT-5.
  EXPECT_NEAR(range[4].toDouble(), 2460341.5 + 5.0 / 24, 1e-6);
}

}  // namespace
}  // namespace kes::test

// The financial view of the real program on a virtual display with a window manager, over
// quote files and terminal history built here: what Preferences OK keeps, the bar the mouse
// readout names, the aspect marks' bars and planets, the caption, the axis and status bar, a
// source chosen while the program runs, and the graphic ephemeris' price overlay.
#include "tests/app/kesper_e2e_fixture.h"

#include <QDate>
#include <map>

namespace kes::test {
namespace {

// Colours of the silver palette (the default): candles that rise, the new Moon's letter.
constexpr QRgb kOutlineUp = qRgb(0, 0, 128);
constexpr QRgb kBodyUp = qRgb(0, 0, 255);

bool SameColour(QRgb a, QRgb b) {
  return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

// The yellow of the new Moon's letter, smoothed at its edges.
bool Yellow(QRgb p) {
  return qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) < 100;
}

// Quote file lines of the program's own layout: count hourly bars from 2024-01-01 00:00 UT,
// oldest first, each rising, their level waving around level.
std::string HourlyQuotes(int count, double level) {
  std::string text = "DATE,TIME,VOLUME,OPEN,CLOSE,MIN,MAX\r\n";
  for (int i = 0; i < count; ++i) {
    const int day = 1 + i / 24, hour = i % 24;
    const double open = level * (1 + 0.01 * std::sin(i / 9.0));
    char line[128];
    std::snprintf(line, sizeof line, "202401%02d,%02d:00:00,0,%.5f,%.5f,%.5f,%.5f\r\n", day, hour,
                  open, open + 0.0005, open - 0.0003, open + 0.0008);
    text += line;
  }
  return text;
}

// The runs of columns of rising candles in the rows of the plot (left to right).
std::vector<std::pair<int, int>> CandleColumns(const QImage& image, int top, int bottom) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < image.width(); ++x) {
    bool inked = false;
    for (int y = top; y < bottom && !inked; ++y) {
      const QRgb p = image.pixel(x, y);
      inked = SameColour(p, kOutlineUp) || SameColour(p, kBodyUp);
    }
    if (!inked) continue;
    if (!runs.empty() && runs.back().second == x - 1) {
      runs.back().second = x;
    } else {
      runs.emplace_back(x, x);
    }
  }
  return runs;
}

// Points of the main window at 1200 x 800 with the instrument "Pound" chosen: the zoom
// buttons, the graphic ephemeris' menu; the plot's rows.
constexpr std::pair<int, int> kZoomIn{749, 33};
constexpr std::pair<int, int> kZoomOut{774, 33};
constexpr std::pair<int, int> kGEphemMenu{245, 8};
constexpr std::pair<int, int> kSourceCombo{613, 33};
constexpr std::pair<int, int> kSymbolCombo{500, 33};  // its left end, whatever its width
constexpr int kPlotTop = 100, kPlotBottom = 714;
// The captions of the zoom buttons on the main bar: in this view ("-"), in the eclipse view.
constexpr std::pair<int, int> kZoomOutCaption{769, 779};
constexpr std::pair<int, int> kMapZoomInCaption{683, 693};
constexpr std::pair<int, int> kMapZoomOutCaption{709, 719};

// The caption of Connect on the main bar with the terminal's instruments listed.
const QRect kTerminalConnect{692, 27, 45, 13};

class FinancialE2E : public KesperE2ETest {
 protected:
  // A click at a point of the window.
  void Click(unsigned long window, std::pair<int, int> at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
  }
  // What the window showed before an action: its caption and its picture.
  struct TShown {
    std::string caption;
    QImage picture;
  };
  TShown Shown(unsigned long window) { return {x_->WindowName(window), x_->Picture(window)}; }
  // Waits until the caption or the picture differs from before: a view built again takes its
  // build time in the caption, and two builds may take the same time.
  void WaitForRebuild(unsigned long window, const TShown& before) {
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    const auto rebuilt = [&] {
      return x_->WindowName(window) != before.caption || x_->Picture(window) != before.picture;
    };
    while (!rebuilt() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(rebuilt()) << "no rebuild";
  }
  void ClickAndRebuild(unsigned long window, std::pair<int, int> at) {
    const TShown before = Shown(window);
    Click(window, at);
    WaitForRebuild(window, before);
  }
  // The one window the program shows beside the main window (a drop-down list, a box), once
  // it is drawn.
  unsigned long OtherWindow(TChild& program, unsigned long window) {
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    std::vector<unsigned long> others;
    while (others.empty() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(50ms);
      others = Others(program, window);
    }
    EXPECT_EQ(others.size(), 1u) << Log();
    if (others.size() != 1) return 0;
    Settled(
        others[0], [](const QImage&) { return true; }, "the other window");
    return others[0];
  }
  void MoveTo(unsigned long window, int x, int y) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) +
                          " " + std::to_string(y)),
              0);
  }
  // What the window shows once two grabs a moment apart agree and ready(image) holds.
  QImage Settled(unsigned long window, const std::function<bool(const QImage&)>& ready,
                 const char* what = "") {
    const std::string file = (root_ / "grab.png").string();
    QImage last;
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(300ms);
      if (!x_->Grab(window, file)) continue;
      QImage now(QString::fromStdString(file));
      if (!now.isNull() && now == last && ready(now)) return now;
      last = std::move(now);
    }
    ADD_FAILURE() << "the window did not settle: " << what << Log();
    return last;
  }
  // The menu the keys open, once drawn; Escape closes it again.
  QImage OpenedMenu(TChild& program, unsigned long window, const char* keys) {
    EXPECT_TRUE(x_->SendKeys(window, keys));
    const unsigned long menu = OtherWindow(program, window);
    EXPECT_NE(menu, 0u) << keys;
    if (menu == 0) return {};
    const QImage shown = Settled(
        menu, [](const QImage&) { return true; }, keys);
    EXPECT_EQ(x_->XDoTool("key Escape"), 0);
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    while (!Others(program, window).empty() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(50ms);
    return shown;
  }
  // Waits until the window's name holds the text (present) or not.
  bool WaitForName(unsigned long window, const std::string& text, bool present) {
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < until) {
      if ((x_->WindowName(window).find(text) != std::string::npos) == present) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  // The windows of the program other than the main window.
  std::vector<unsigned long> Others(TChild& program, unsigned long window) {
    std::vector<unsigned long> all = x_->Windows(".*", program.Pid());
    all.erase(std::remove(all.begin(), all.end(), window), all.end());
    return all;
  }
  // Opens Preferences (Alt+P), presses its OK, waits until it is gone and the view is built
  // again, and a moment more for a box the build would bring.
  void PreferencesOK(TChild& program, unsigned long window) {
    const TShown caption = Shown(window);
    ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
    const auto found = x_->WaitForWindows("^Preferences", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(found.size(), 1u) << Log();
    // The size once the dialog is drawn: a busy machine may map it before it takes its size,
    // and a click by the first size would meet Cancel.
    Settled(
        found[0], [](const QImage&) { return true; }, "Preferences");
    const auto size = x_->WindowSize(found[0]);
    ASSERT_TRUE(size.has_value());
    Click(found[0], {size->first - 40, size->second - 18});  // OK, at the right of the row
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    while (x_->Viewable(found[0]) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(100ms);
    ASSERT_FALSE(x_->Viewable(found[0])) << "Preferences closed by OK" << Log();
    WaitForRebuild(window, caption);
    Settled(
        window, [](const QImage&) { return true; }, "after OK");
  }
};

// The darkest grey of each line of text of a menu, top to bottom: about 0 for an item that
// is enabled, 100 and more for one drawn grey (disabled). Separators are too thin to count.
std::vector<int> MenuLineInk(const QImage& menu) {
  std::vector<int> lines;
  int run = 0, darkest = 255;
  for (int y = 2; y < menu.height() - 2; ++y) {
    int row = 255;
    for (int x = 4; x < menu.width() - 4; ++x) row = std::min(row, qGray(menu.pixel(x, y)));
    if (row < 200) {
      ++run;
      darkest = std::min(darkest, row);
      continue;
    }
    if (run >= 5) lines.push_back(darkest);
    run = 0;
    darkest = 255;
  }
  return lines;
}

// The hint box drawn over a picture: the bounding box of the pixels that took the colour most
// of the changed pixels took (the box's ground); empty when none changed.
QRect HintBox(const QImage& before, const QImage& after) {
  std::map<QRgb, int> colours;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) ++colours[after.pixel(x, y)];
  if (colours.empty()) return {};
  const QRgb ground = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                        return a.second < b.second;
                      })->first;
  QRect box;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y) && after.pixel(x, y) == ground)
        box |= QRect(x, y, 1, 1);
  return box;
}

// Own quote files of two instruments, the second shown from 2024-01-08 00:00, marking the Sun
// and Mars (the Moon not chosen) and the new Moon: its disc on the hour that holds 11:57 UT of
// 11 January, no mark of the Moon's conjunction with Mars (10 January 08:46 UT); the hint
// box over the first and the last candle after zooming in and out, and over each candle met
// along a run of them in small steps, names the candle under the mouse; Preferences OK in this view
// and in the graphic ephemeris keeps the instrument (the caption names it) and brings no box; the
// wheel view's caption does not name it.
TEST_F(FinancialE2E, ThePriceChartKeepsItsInstrumentAndPutsMarksAndReadoutsOnTheirBars) {
  SaveSampleList(1);
  fs::create_directories(base_ / "Fin");
  WriteAll(base_ / "SYS/symbols.my", "Euro=EURUSD=1~60~1~4\r\nPound=GBPUSD=2~60~1~4\r\n");
  WriteAll(base_ / "Fin/EURUSD_60.csv", HourlyQuotes(600, 1.1));
  WriteAll(base_ / "Fin/GBPUSD_60.csv", HourlyQuotes(600, 1.27));
  std::string planets(100, '0');
  planets[1] = planets[5] = '1';
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\nInstrumentIndex=1\n"
           "[TradingPlatform]\nSDate=45299\nChartShift=0\nAutoScroll=0\nPVis=" +
               planets + "\nAVis=1100000000000000000000\nMoonPhases=10000000\n");
  // A printer, so that the print commands are offered where the view has something to print.
  TChild& program = StartKesper({"KES_PDF_PRINTER=" + PrintFile()});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  MoveTo(window, 2, 400);  // left of the plot: no hint
  const auto manyCandles = [](const QImage& image) {
    return CandleColumns(image, kPlotTop, kPlotBottom).size() > 150;
  };
  QImage shown = Settled(window, manyCandles);
  EXPECT_TRUE(WaitForName(window, "Kestrion GBPUSD ", true)) << x_->WindowName(window);
  const fs::path samples = SamplesDir();
  shown.save(QString::fromStdString((samples / "kesper_financial_marks.png").string()));

  // Candle k from the left is the hour k after 2024-01-08 00:00.
  const auto candles = CandleColumns(shown, kPlotTop, kPlotBottom);
  ASSERT_GT(candles.size(), 90u);
  const auto centre = [&](size_t k) { return (candles[k].first + candles[k].second) / 2.0; };
  // The new Moon's letter: on candle 83, 11:00 of 11 January.
  double sum = 0;
  int yellow = 0;
  for (int y = kPlotTop; y < kPlotBottom; ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (Yellow(shown.pixel(x, y))) sum += x, ++yellow;
  ASSERT_GT(yellow, 5) << "the new Moon's disc";
  EXPECT_NEAR(sum / yellow, centre(83), 2.0) << "the disc on 11:00 of 11 January";
  // No mark at 08:00 of 10 January (candle 56): the Moon is not chosen.
  int black = 0;
  for (int y = kPlotTop; y < kPlotBottom; ++y)
    for (int x = static_cast<int>(centre(56)) - 15; x <= centre(56) + 15; ++x)
      black += SameColour(shown.pixel(x, y), qRgb(0, 0, 0));
  EXPECT_EQ(black, 0) << "a mark of the Moon's conjunction with Mars";

  // Zoomed in, then out: the hint over the first and the last candle drawn stands at that
  // candle, at the height of its high.
  for (const auto& button : {kZoomIn, kZoomOut}) {
    // Zoomed: the plot holds another number of candles.
    const size_t count = CandleColumns(shown, kPlotTop, kPlotBottom).size();
    Click(window, button);
    MoveTo(window, 2, 400);
    const QImage before = Settled(
        window,
        [&](const QImage& i) {
          const size_t n = CandleColumns(i, kPlotTop, kPlotBottom).size();
          return n > 150 && n != count;
        },
        "zoomed");
    shown = before;
    const auto now = CandleColumns(before, kPlotTop, kPlotBottom);
    for (const auto& run : {now.front(), now.back()}) {
      const int x = (run.first + run.second) / 2;
      int top = kPlotTop;
      while (top < kPlotBottom && !SameColour(before.pixel(x, top), kOutlineUp) &&
             !SameColour(before.pixel(x, top), kBodyUp))
        ++top;
      MoveTo(window, x, top + 1);
      const QImage hinted = Settled(
          window, [&](const QImage& i) { return HintBox(before, i).height() > 8; }, "hint");
      const QRect box = HintBox(before, hinted);
      EXPECT_NEAR(box.top(), top, 1) << "the box at the candle's high";
      const bool right = std::abs(box.left() - (run.second + 3)) <= 1;
      const bool left = std::abs(box.right() - (run.first - 3)) <= 1;
      EXPECT_TRUE(right || left) << "box " << box.left() << ".." << box.right() << " candle "
                                 << run.first << ".." << run.second;
      MoveTo(window, 2, 400);
      // Taken away, the picture is as drawn again, to the pixel.
      Settled(
          window, [&](const QImage& i) { return i == before; }, "no hint");
    }
    if (button == kZoomIn) {
      before.save(QString::fromStdString((samples / "kesper_financial_zoomed.png").string()));
    }
  }

  // Along the candles in small steps, straight from one to the next: every move names the
  // candle under the mouse, its box beside that candle at the height of its high.
  {
    const auto runs = CandleColumns(shown, kPlotTop, kPlotBottom);
    ASSERT_GT(runs.size(), 40u);
    // The rows of a candle's column that its colours take.
    const auto rows = [&](const std::pair<int, int>& run) {
      const int x = (run.first + run.second) / 2;
      int top = kPlotTop, bottom = kPlotBottom - 1;
      const auto inked = [&](int y) {
        return SameColour(shown.pixel(x, y), kOutlineUp) || SameColour(shown.pixel(x, y), kBodyUp);
      };
      while (top < bottom && !inked(top)) ++top;
      while (bottom > top && !inked(bottom)) --bottom;
      return std::pair{top, bottom};
    };
    const size_t first = 20;
    for (size_t k = first; k <= first + 10; ++k) {
      SCOPED_TRACE(k);
      const int x = (runs[k].first + runs[k].second) / 2;
      const auto [top, bottom] = rows(runs[k]);
      MoveTo(window, x, (top + bottom) / 2);
      const auto hinted = x_->WaitForPicture(
          window,
          [&](const QImage& i) {
            const QRect box = HintBox(shown, i);
            return box.height() > 8 && std::abs(box.top() - top) <= 1 &&
                   std::abs(box.left() - (runs[k].second + 3)) <= 1;
          },
          kStartTimeout);
      EXPECT_TRUE(hinted.has_value())
          << "no box at candle " << k << " (" << runs[k].first << ".." << runs[k].second
          << ", high at " << top << "); last box " << [&] {
               const QRect b = HintBox(shown, x_->Picture(window));
               return std::to_string(b.left()) + "," + std::to_string(b.top());
             }();
      if (!hinted) break;
      if (k == first + 10) {
        hinted->save(
            QString::fromStdString((samples / "kesper_financial_readout_steps.png").string()));
      }
    }
    MoveTo(window, 2, 400);
    Settled(
        window, [&](const QImage& i) { return i == shown; }, "no hint after the steps");
  }

  // Zoomed out to the narrowest candles, one more zoom out turns its button off.
  Click(window, kZoomOut);
  Settled(
      window, [&](const QImage& i) { return CaptionInk(i, kZoomOutCaption) > 100; },
      "zoom out off");

  // File: Print Graphics prints the chart; Print Text, which prints the text view this view
  // does not fill, is disabled. Tools: the Analyzer, which does nothing, is disabled.
  const QImage file = OpenedMenu(program, window, "alt+f");
  file.save(QString::fromStdString((samples / "kesper_financial_file_menu.png").string()));
  const std::vector<int> fileLines = MenuLineInk(file);
  ASSERT_GE(fileLines.size(), 3u);
  EXPECT_GT(fileLines[1], 100) << "Print Text";
  EXPECT_LT(fileLines.back(), 60) << "Exit";
  const QImage tools = OpenedMenu(program, window, "alt+o");
  tools.save(QString::fromStdString((samples / "kesper_financial_tools_menu.png").string()));
  const std::vector<int> toolLines = MenuLineInk(tools);
  ASSERT_GE(toolLines.size(), 3u);
  EXPECT_LT(toolLines[1], 60) << "Color selector";
  EXPECT_GT(toolLines.back(), 100) << "Analyzer, the last item";

  // Preferences OK here and in the graphic ephemeris: the instrument stays, no box comes.
  PreferencesOK(program, window);
  Settled(window, manyCandles);
  EXPECT_TRUE(WaitForName(window, "Kestrion GBPUSD ", true)) << x_->WindowName(window);
  EXPECT_TRUE(Others(program, window).empty()) << "a box after OK";
  ClickAndRebuild(window, kGEphemMenu);
  EXPECT_TRUE(WaitForName(window, "GBPUSD", false)) << x_->WindowName(window);
  PreferencesOK(program, window);
  EXPECT_TRUE(Others(program, window).empty()) << "a box after OK";
  ASSERT_TRUE(x_->Grab(window, (samples / "kesper_financial_ge_prefs_ok.png").string()));
  // The eclipse map: its zoom buttons act, whatever the candles' zoom left them.
  {
    const TShown ge = Shown(window);
    ASSERT_TRUE(x_->SendKeys(window, "alt+l"));
    WaitForRebuild(window, ge);
    const QImage map = Settled(
        window, [](const QImage&) { return true; }, "the eclipse map");
    map.save(QString::fromStdString((samples / "kesper_eclipse_after_candles_zoom.png").string()));
    EXPECT_LT(CaptionInk(map, kMapZoomInCaption), 60) << "the map's zoom in";
    EXPECT_LT(CaptionInk(map, kMapZoomOutCaption), 60) << "the map's zoom out";
  }
  const TShown caption = Shown(window);
  ASSERT_TRUE(x_->SendKeys(window, "alt+w"));  // the wheel
  WaitForRebuild(window, caption);
  EXPECT_EQ(x_->WindowName(window).find("GBPUSD"), std::string::npos) << x_->WindowName(window);
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "InstrumentIndex"), "1");
}

// A terminal history file of the newer layout: count hourly bars of symbol from 2024-01-01
// 00:00 UT, oldest first, each rising.
std::string HourlyHistory(const char* symbol, int count) {
  std::string out;
  const auto put = [&out](const auto value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  put(int32_t{401});
  out.append(64, '\0');
  std::string name(symbol);
  name.resize(12, '\0');
  out += name;
  for (const int32_t v : {60, 5, 0, 0}) put(v);
  out.append(52, '\0');
  for (int i = 0; i < count; ++i) {
    const double open = 1.27 * (1 + 0.01 * std::sin(i / 9.0));
    put(int64_t{1704067200} + int64_t{i} * 3600);
    for (const double v : {open, open + 0.0008, open - 0.0003, open + 0.0005}) put(v);
    put(int64_t{100});
    put(int32_t{2});
    put(int64_t{0});
  }
  return out;
}

// A record of the terminal's symbols.raw.
std::string SymbolRecord(const char* symbol) {
  std::string record(1936, '\0');
  std::memcpy(record.data(), symbol, std::strlen(symbol));
  const int32_t digits = 5;
  std::memcpy(record.data() + 104, &digits, 4);
  return record;
}

// The source combo set to "Metatrader 4" while the program runs: the instrument combo holds
// the terminal's three instruments at once (the second, shown as before, whose history file
// is missing, said in one box that names the file), the third is picked and drawn; the graphic
// ephemeris then draws the price overlay of its history, without a box, also when the next start
// enters it first.
TEST_F(FinancialE2E, ATerminalSourceChosenWhileRunningListsItsInstrumentsAndFeedsTheOverlay) {
  SaveSampleList(1);
  const fs::path hist = root_ / "mt4" / "history";
  fs::create_directories(hist);
  WriteAll(hist / "symbols.raw",
           SymbolRecord("EURUSD") + SymbolRecord("USDJPY") + SymbolRecord("GBPUSD"));
  WriteAll(hist / "GBPUSD60.hst", HourlyHistory("GBPUSD", 400));
  fs::create_directories(base_ / "Fin");
  // The own quotes hold no pound: its bars can come only from the terminal.
  WriteAll(base_ / "SYS/symbols.my", "Euro=EURUSD=1~60~1~4\r\nPound=XAUUSD=3~60~1~2\r\n");
  for (const char* code : {"EURUSD", "XAUUSD"})
    WriteAll(base_ / "Fin" / (std::string(code) + "_60.csv"), HourlyQuotes(600, 1.5));
  // The terminal's folder given by the quote folder setting of its history, the history
  // folder left empty; the Preferences open on their Fin.data page.
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\nInstrumentIndex=1\n"
           "RightClickMenu=1\nPrefTabIndex=10\nMTFinPath=" +
               hist.string() +
               "/\n[TradingPlatform]\nMT4HistPath=\n[GE]\nOtherGraphs=100000000\n"
               "TimeRange=0;1;0;0;2460310.5;0\nChartTypeOn=0000000000\n");
  TChild& program = StartKesper({});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  MoveTo(window, 2, 400);
  const auto manyCandles = [](const QImage& image) {
    return CandleColumns(image, kPlotTop, kPlotBottom).size() > 150;
  };
  Settled(window, manyCandles, "the own quotes");
  EXPECT_TRUE(WaitForName(window, "Kestrion XAUUSD ", true)) << x_->WindowName(window);

  // The source combo, its last item.
  Click(window, kSourceCombo);
  const unsigned long dropDown = OtherWindow(program, window);
  ASSERT_NE(dropDown, 0u) << "the drop-down";
  ASSERT_EQ(x_->XDoTool("key End Return"), 0);
  // The second of the terminal's list is shown; its file is missing: one box names it.
  for (int i = 0; i < 200 && x_->Viewable(dropDown); ++i) std::this_thread::sleep_for(50ms);
  const unsigned long box = OtherWindow(program, window);
  ASSERT_NE(box, 0u);
  const fs::path samples = SamplesDir();
  EXPECT_TRUE(x_->Grab(box, (samples / "kesper_financial_missing_history.png").string()));
  ASSERT_TRUE(x_->SendKeys(box, "Return"));
  EXPECT_TRUE(WaitForName(window, "Kestrion USDJPY ", true)) << x_->WindowName(window);
  // The third instrument of the terminal, from the instrument combo's list.
  Click(window, kSymbolCombo);
  ASSERT_NE(OtherWindow(program, window), 0u) << "the drop-down";
  ASSERT_EQ(x_->XDoTool("key Down Return"), 0);
  EXPECT_TRUE(WaitForName(window, "Kestrion GBPUSD ", true)) << x_->WindowName(window);
  MoveTo(window, 2, 400);
  const QImage terminal = Settled(window, manyCandles, "the terminal's bars");
  terminal.save(QString::fromStdString((samples / "kesper_financial_terminal.png").string()));
  EXPECT_TRUE(Others(program, window).empty()) << "no other box";
  // Connect has nothing to download from the terminal's history: drawn grey, and a click on
  // it brings no box (the settled pictures below give a box time to come).
  int darkest = 255;
  for (int y = kTerminalConnect.top(); y <= kTerminalConnect.bottom(); ++y)
    for (int x = kTerminalConnect.left(); x <= kTerminalConnect.right(); ++x)
      darkest = std::min(darkest, qGray(terminal.pixel(x, y)));
  EXPECT_GT(darkest, 100) << "Connect drawn grey";
  Click(window, {kTerminalConnect.center().x(), kTerminalConnect.center().y()});
  // The Preferences on Fin.data: the folder the bars come from is not said to be wrong.
  ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
  const auto prefs = x_->WaitForWindows("^Preferences", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(prefs.size(), 1u) << Log();
  Settled(
      prefs[0], [](const QImage&) { return true; }, "Preferences")
      .save(QString::fromStdString((samples / "kesper_prefs_fin_data_terminal.png").string()));
  EXPECT_EQ(Others(program, window).size(), 1u) << "a box beside the Preferences";
  ASSERT_TRUE(x_->SendKeys(prefs[0], "Escape"));
  ASSERT_TRUE(WaitUntil([&] { return Others(program, window).empty(); }, kStartTimeout));
  // A narrower window: the status bar's ranges give way to the source's panel.
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 860 700"), 0);
  MoveTo(window, 2, 300);
  Settled(
      window, [](const QImage& i) { return i.width() == 860; }, "the narrow window")
      .save(QString::fromStdString((samples / "kesper_financial_narrow.png").string()));
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  MoveTo(window, 2, 400);
  Settled(window, manyCandles, "the wide window again");

  // The graphic ephemeris with the price overlay of that history.
  ClickAndRebuild(window, kGEphemMenu);
  EXPECT_TRUE(WaitForName(window, "GBPUSD", false)) << x_->WindowName(window);
  // The price line (red in this palette) across the graph.
  const auto priceLine = [](const QImage& i) {
    int red = 0;
    for (int y = kPlotTop; y < kPlotBottom; ++y)
      for (int x = 0; x < i.width(); ++x) {
        const QRgb p = i.pixel(x, y);
        red += qRed(p) > 200 && qGreen(p) < 100 && qBlue(p) < 100;
      }
    return red > 300;
  };
  const QImage overlay = Settled(window, priceLine, "the price overlay");
  overlay.save(QString::fromStdString((samples / "kesper_ge_terminal_overlay.png").string()));
  EXPECT_TRUE(Others(program, window).empty()) << "no box about missing price bars";
  Exit(program, window);
  const std::string ini = Ini();
  EXPECT_EQ(IniValue(ini, "FinDataSource"), "3");
  EXPECT_EQ(IniValue(ini, "ListMy"), "symbols.mt4");
  EXPECT_EQ(IniValue(ini, "InstrumentIndex"), "2");
  EXPECT_EQ(IniValue(ini, "ActRep"), "2");

  // The next start enters the graphic ephemeris first: the overlay comes from the history
  // all the same.
  TChild& again = StartKesper({});
  const unsigned long second = MainWindowOf(again);
  ASSERT_NE(second, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(second) + " 1200 800"), 0);
  MoveTo(second, 2, 400);
  Settled(second, priceLine, "the price overlay at the start");
  EXPECT_TRUE(Others(again, second).empty()) << "no box about missing price bars";
  Exit(again, second);
}

// Quote file lines of the program's own layout: count weekdays to 28 June 2024, oldest first,
// rising from level.
std::string DailyQuotes(int count, double level) {
  std::vector<QDate> days;
  for (QDate d(2024, 6, 28); static_cast<int>(days.size()) < count; d = d.addDays(-1)) {
    if (d.dayOfWeek() <= 5) days.push_back(d);
  }
  std::string text = "DATE,TIME,VOLUME,OPEN,CLOSE,MIN,MAX\r\n";
  for (int i = count - 1; i >= 0; --i) {
    const double open = level * (1 + 0.0005 * (count - i) + 0.004 * std::sin(i / 3.0));
    char line[128];
    std::snprintf(line, sizeof line, "%s,00:00:00,0,%.5f,%.5f,%.5f,%.5f\r\n",
                  days[i].toString("yyyyMMdd").toStdString().c_str(), open, open + 0.002,
                  open - 0.003, open + 0.004);
    text += line;
  }
  return text;
}

// Points of the main window at its default size, 1024 x 768, in Russian with the instrument
// names below: the step forward and Connect on the main bar.
constexpr std::pair<int, int> kRussianStepForward{295, 33};
constexpr std::pair<int, int> kRussianConnect{910, 33};

// In Russian at the window's default size, 1024 x 768, with long instrument names (as the
// shipped list has them): the main bar keeps the steps, Connect and the zoom in sight, the
// price chart's bar going to the row below. A step forward from the newest bars says why it
// does not move at the status line's end, whole; Connect, clicked where the bar shows it, says
// which fields of the Network page the download needs, and the Preferences open there with the
// first of them taking what is typed. The daily axis' day labels stand apart; the marks of one
// bar stand in a column.
TEST_F(FinancialE2E, InRussianAtTheDefaultSizeTheCommandsNamedStayInSight) {
  SaveSampleList(1);
  fs::create_directories(base_ / "Fin");
  WriteAll(base_ / "SYS/symbols.my",
           "Dow Jones Industrial Average=EURUSD=1~1440~1~4\r\n"
           "British Pound / US Dollar=GBPUSD=2~1440~1~4\r\n");
  WriteAll(base_ / "Fin/EURUSD_1440.csv", DailyQuotes(400, 1.1));
  WriteAll(base_ / "Fin/GBPUSD_1440.csv", DailyQuotes(400, 1.27));
  std::string planets(100, '0');
  for (int p = 1; p <= 10; ++p) planets[p] = '1';
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nFinDataSource=0\nInstrumentIndex=0\n"
           "Lng=1\nAgreement=1\n[TradingPlatform]\nPVis=" +
               planets + "\nAVis=1111100000000000000000\n");
  TChild& program = StartKesper({});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  const auto size = x_->WindowSize(window);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->first, 1024) << "the default size";
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  MoveTo(window, 2, 400);
  const fs::path samples = SamplesDir();
  fs::create_directories(samples);
  const auto candles = [](const QImage& image) {
    return CandleColumns(image, 110, image.height() - 90).size() > 100;
  };
  Settled(window, candles, "the price chart")
      .save(QString::fromStdString((samples / "kesper_financial_russian_1024.png").string()));

  // The step forward from the newest bars: why it does not move, at the status line's end,
  // whole: its text spans some 300 pixels there (cut, it would end at a panel of 100).
  const auto saidSpan = [](const QImage& i) {
    int first = i.width(), last = -1;
    for (int y = i.height() - 18; y < i.height() - 4; ++y) {
      for (int x = 600; x < i.width() - 24; ++x) {
        if (qGray(i.pixel(x, y)) >= 100) continue;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    return last - first;
  };
  Click(window, kRussianStepForward);
  const QImage said = Settled(
      window, [&](const QImage& i) { return saidSpan(i) > 250; }, "the reason of the step whole");
  said.save(
      QString::fromStdString((samples / "kesper_financial_russian_no_newer_bars.png").string()));

  // Connect where the main bar shows it: the box, then the Network page with the keyboard in
  // the first field the download needs, the data feed server's.
  Click(window, kRussianConnect);
  const auto boxes = x_->WaitForWindows("^Предупреждение$", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(boxes.size(), 1u) << "Connect's box" << Log();
  Settled(
      boxes[0], [](const QImage&) { return true; }, "the box")
      .save(QString::fromStdString(
          (samples / "kesper_financial_russian_server_not_set.png").string()));
  ASSERT_TRUE(x_->SendKeys(boxes[0], "Return"));
  const auto prefs = x_->WaitForWindows("^Настройки", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(prefs.size(), 1u) << Log();
  Settled(
      prefs[0], [](const QImage&) { return true; }, "the Network page")
      .save(
          QString::fromStdString((samples / "kesper_financial_russian_network_page.png").string()));
  ASSERT_EQ(x_->XDoTool("type --delay 20 'https://feed.example.org/df.asp'"), 0);
  const auto prefsSize = x_->WindowSize(prefs[0]);
  ASSERT_TRUE(prefsSize.has_value());
  Click(prefs[0], {prefsSize->first - 40, prefsSize->second - 18});  // OK
  EXPECT_TRUE(x_->WaitForNoWindows("^Настройки", program.Pid(), kStartTimeout));
  Settled(
      window, [](const QImage&) { return true; }, "after OK");
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "PrcServerName"), "https://feed.example.org/df.asp");
}

}  // namespace
}  // namespace kes::test

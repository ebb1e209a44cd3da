// The program's shell on a virtual display with a window manager: the caption the window
// system shows, the bounds the close saves, a saved view of the wedding planner, the Russian
// interface on the tool bars and forms, and the views and forms at the default size (samples
// in the build's samples folder).
#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <functional>

#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
namespace {

// The caption of a built view, as a whole: the program's title, version, ephemeris and build
// time, nothing appended.
constexpr char kWholeCaption[] = R"(^Kestrion [0-9.]+ \. Eph: \S+ T= [0-9]+\.[0-9]{3} sec$)";

std::string Bounds(std::pair<int, int> origin, std::pair<int, int> size) {
  return std::to_string(origin.first) + " " + std::to_string(origin.second) + " " +
         std::to_string(origin.first + size.first) + " " +
         std::to_string(origin.second + size.second);
}

// The tool buttons of the planner's view in a 1024 x 768 window: Print, Save graphics.
constexpr std::pair<int, int> kPlannerPrint{197, 33};
constexpr std::pair<int, int> kPlannerSaveGraphics{271, 33};

// A saved wedding planner starts there, as its own view; the caption is the program's own;
// the close saves the window's bounds (its inside: left, top, right, bottom) as the window
// system has them after the user moved it. The view frames an empty page: Print and Save
// graphics, with nothing to act on, are disabled (a click does nothing). The about box, opened
// from the Help menu after the clicks, names the interface language and closes with Return.
TEST_F(KesperE2ETest, ASavedPlannerStartsThereWithTheProgramsCaptionAndTheCloseSavesItsBounds) {
  SaveSampleList(1);
  SaveIni(10, 0);
  TChild& program = StartKesper({"KES_PDF_PRINTER=" + PrintFile()});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  const std::string caption = x_->WindowName(window);
  EXPECT_TRUE(QRegularExpression(kWholeCaption).match(QString::fromStdString(caption)).hasMatch())
      << caption;
  const fs::path samples = SamplesDir();
  fs::create_directories(samples);
  EXPECT_TRUE(x_->SettledPicture(window, kStartTimeout)
                  .save(QString::fromStdString((samples / "kesper_wedding_planner.png").string())));

  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  for (const auto& [x, y] : {kPlannerPrint, kPlannerSaveGraphics}) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) +
                          " " + std::to_string(y) + " click 1"),
              0);
  }
  // Help, About (the menu's last item): the clicks before it have been handled once it shows.
  MenuCommand(program, window, "alt+h", "Up Return");
  const auto about = x_->WaitForWindows("^About$", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(about.size(), 1u) << Log();
  EXPECT_FALSE(fs::exists(PrintFile())) << "nothing printed";
  EXPECT_TRUE(x_->Windows("^Save Graphics", program.Pid()).empty()) << "no Save Graphics dialog";
  EXPECT_TRUE(x_->SettledPicture(about[0], kStartTimeout)
                  .save(QString::fromStdString((samples / "kesper_about_box.png").string())));
  ASSERT_TRUE(x_->SendKeys(about[0], "Return"));
  EXPECT_TRUE(x_->WaitForNoWindows("^About$", program.Pid(), kStartTimeout)) << "Return closes it";

  ASSERT_EQ(x_->XDoTool("windowmove --sync " + std::to_string(window) + " 40 60"), 0);
  std::this_thread::sleep_for(300ms);
  const auto inside = x_->WindowOrigin(window);
  const auto size = x_->WindowSize(window);
  const auto frame = x_->FrameOrigin(window);
  ASSERT_TRUE(inside && size && frame);
  ASSERT_NE(*inside, *frame) << "a framed window";
  Exit(program, window);
  const std::string ini = Ini();
  EXPECT_EQ(IniValue(ini, "ActRep"), "10");
  EXPECT_EQ(IniValue(ini, "FormRect"), Bounds(*inside, *size));
  EXPECT_EQ(Log().find("not available"), std::string::npos) << Log();
}

// The tool bar of a 1024 x 768 window in the wheel view: its extension button at the right end,
// and on the extension's second row "Save text to file" and the aspect filter ("All").
constexpr std::pair<int, int> kToolBarExtension{1015, 33};
constexpr std::pair<int, int> kSaveText{60, 56};
constexpr std::pair<int, int> kAspectFilter{313, 56};

// "Save text to file" from the tool bar's extension says where the text went, in a box whose
// title is its own and whose path stands whole; the aspect filter switched there is shown on
// the tool bar as it is.
TEST_F(KesperE2ETest, TheTextSavedFromTheToolBarIsNamedInABoxWithItsTitleAndPathWhole) {
  SaveSampleList(1);
  SaveIni(1, 0);
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->WindowSize(window), std::make_pair(1024, 768));
  const auto click = [this, window](std::pair<int, int> at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
  };
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  click(kToolBarExtension);
  std::this_thread::sleep_for(500ms);
  click(kSaveText);
  const auto boxes = x_->WaitForWindows("^Information", program.Pid(), 1, 10s);
  ASSERT_EQ(boxes.size(), 1u) << Log();
  EXPECT_EQ(x_->WindowName(boxes[0]), "Information");
  const fs::path samples = SamplesDir();
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(x_->Grab(boxes[0], (samples / "kesper_text_saved.png").string()));
  const auto box = x_->WindowSize(boxes[0]);
  ASSERT_TRUE(box);
  const std::string file = (base_ / "rep/Natal_data.rtf").string();
  // Some 6.5 pixels a character: the text, path and all, on one line.
  const std::string text = "Text saved as " + file;
  EXPECT_GE(box->first, static_cast<int>(13 * text.size() / 2)) << text;
  ASSERT_TRUE(x_->SendKeys(boxes[0], "Return"));
  EXPECT_NE(ReadAll(file).find("Chart summary"), std::string::npos);

  click(kToolBarExtension);
  std::this_thread::sleep_for(500ms);
  click(kAspectFilter);
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " 300 400"), 0);
  std::this_thread::sleep_for(1500ms);
  EXPECT_TRUE(x_->Grab(window, (samples / "kesper_aspect_filter_switched.png").string()));
  Exit(program, window);
}

// The Russian interface on the smallest screen the program is made for.
class RussianE2E : public KesperE2ETest {
 protected:
  RussianE2E() { screen_ = {1024, 768}; }

  // The window's picture once drawn, saved as a sample.
  void Sample(unsigned long window, const std::string& file) {
    const fs::path samples = SamplesDir();
    fs::create_directories(samples);
    EXPECT_TRUE(x_->SettledPicture(window, kStartTimeout)
                    .save(QString::fromStdString((samples / file).string())))
        << file;
  }

  // The one window of the program named so, once it shows.
  unsigned long WaitFor(TChild& program, const std::string& nameRegex) {
    const auto found = x_->WaitForWindows(nameRegex, program.Pid(), 1, kStartTimeout);
    EXPECT_EQ(found.size(), 1u) << nameRegex << Log();
    return found.empty() ? 0 : found[0];
  }

  void Closed(TChild& program, const std::string& nameRegex) {
    EXPECT_TRUE(x_->WaitForNoWindows(nameRegex, program.Pid(), kStartTimeout)) << nameRegex;
  }

  // A click on the menu bar at the point.
  void ClickMenuBar(unsigned long window, std::pair<int, int> at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
  }

  // The views' items on the Russian menu bar of the window.
  static constexpr std::pair<int, int> kGraphicEphemerisItem{298, 8};
  static constexpr std::pair<int, int> kFinancialItem{430, 8};
  static constexpr std::pair<int, int> kEclipseItem{535, 8};

  // The share of the sampled points of the rectangle that pass the test.
  static double Share(const QImage& p, const QRect& r, const std::function<bool(QRgb)>& test) {
    int passed = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); y += 4) {
      for (int x = r.left(); x <= r.right(); x += 4) {
        if (!p.valid(x, y)) continue;
        ++all;
        passed += test(p.pixel(x, y));
      }
    }
    return all ? static_cast<double>(passed) / all : 0;
  }
  // A point of the wheel view's text.
  static constexpr std::pair<int, int> kTextView{600, 200};
};

// With the Russian interface every window the user opens speaks Russian: the main window in
// its views (the wheel with its summary, the eclipse map with its report, the graphic
// ephemeris with the status line under the mouse, the financial view and its tool bars), the
// recalculation box with its check box, Preferences, the Charts Manager and the instrument
// selector (Alt+I), each within a 1024 x 768 screen. The views are taken from the menu bar by
// their Russian keys. The base folder lies deep in long folder names.
TEST_F(RussianE2E, TheRussianInterfaceSpeaksRussianInEveryWindowItOpens) {
  // The base folder deep in long folder names, as a user's may be.
  fs::path deep = root_;
  for (const char c : {'a', 'b', 'c'}) deep /= std::string(55, c);
  fs::create_directories(deep);
  fs::rename(base_, deep / "kesper");
  base_ = deep / "kesper";
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=0\nLng=1\nFinDataSource=0\nAgreement=1\n");
  // A year of daily quotes of the list's first instrument; the others have none.
  std::string quotes = "Date,Open,High,Low,Close,Volume,Adj Close\r\n";
  for (QDate d(2006, 12, 29); d >= QDate(2006, 1, 2); d = d.addDays(-1)) {
    if (d.dayOfWeek() > 5) continue;
    const double open = 1.2 + 0.02 * std::sin(d.dayOfYear() / 9.0);
    quotes += d.toString(Qt::ISODate).toStdString() + "," +
              QString::number(open, 'f', 4).toStdString() + "," +
              QString::number(open + 0.004, 'f', 4).toStdString() + "," +
              QString::number(open - 0.004, 'f', 4).toStdString() + "," +
              QString::number(open + 0.001, 'f', 4).toStdString() + ",1000,0\r\n";
  }
  fs::create_directories(base_ / "Fin");
  WriteAll(base_ / "Fin/EURUSD_1440.csv", quotes);
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  const std::string caption = x_->WindowName(window);
  EXPECT_NE(caption.find(". Эфемериды: Внешние T= "), std::string::npos) << caption;
  EXPECT_TRUE(caption.ends_with(" с")) << caption;
  Sample(window, "kesper_russian_wheel.png");
  // A window whole on the screen.
  const auto expectOnScreen = [this](unsigned long shown, const char* what) {
    const auto inside = x_->WindowOrigin(shown);
    const auto size = x_->WindowSize(shown);
    ASSERT_TRUE(inside && size) << what;
    EXPECT_LE(inside->first + size->first, screen_.width()) << what;
    EXPECT_LE(inside->second + size->second, screen_.height()) << what;
  };
  expectOnScreen(window, "the main window");
  // The text view from its start: the chart's date with the month in the genitive, the
  // summary's headings whole.
  ClickMenuBar(window, kTextView);
  ASSERT_TRUE(x_->SendKeys(window, "ctrl+Home"));
  Sample(window, "kesper_russian_chart_summary.png");

  // Alt+R: the box says how many charts were recalculated, its check box in Russian.
  ASSERT_TRUE(x_->SendKeys(window, "alt+r"));
  const unsigned long box = WaitFor(program, "^Информация$");
  ASSERT_NE(box, 0u);
  Sample(box, "kesper_russian_recalculated_box.png");
  ASSERT_TRUE(x_->SendKeys(box, "Return"));
  Closed(program, "^Информация$");

  ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
  const unsigned long prefs = WaitFor(program, "^Настройки");
  ASSERT_NE(prefs, 0u);
  Sample(prefs, "kesper_russian_preferences.png");
  // From the Wheel page to the Orbs page, which names the orb set's file by its whole path,
  // and on through every page: the dialog stays within the screen.
  ASSERT_EQ(x_->XDoTool("key --clearmodifiers --delay 60 ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab"), 0);
  Sample(prefs, "kesper_russian_preferences_orbs.png");
  ASSERT_EQ(x_->XDoTool("key --clearmodifiers --delay 60 ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab "
                        "ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab"),
            0);
  expectOnScreen(prefs, "the Preferences");
  ASSERT_TRUE(x_->SendKeys(prefs, "Escape"));
  Closed(program, "^Настройки");

  ASSERT_TRUE(x_->SendKeys(window, "alt+e"));
  const unsigned long manager = WaitFor(program, "^Менеджер карт");
  ASSERT_NE(manager, 0u);
  Sample(manager, "kesper_russian_charts_manager.png");
  expectOnScreen(manager, "the Charts Manager");
  ASSERT_TRUE(x_->SendKeys(manager, "alt+x"));
  Closed(program, "^Менеджер карт");

  // "*Затмения" on the menu bar: the map (its sea cyan) and the eclipse report.
  ClickMenuBar(window, kEclipseItem);
  const auto cyan = [](QRgb c) { return qRed(c) < 64 && qGreen(c) > 192 && qBlue(c) > 192; };
  ASSERT_TRUE(x_->WaitForPicture(
      window,
      [&](const QImage& p) {
        return Share(p, {20, 150, 460, 400}, cyan) > 0.5;
      },
      kStartTimeout))
      << Log();
  Sample(window, "kesper_russian_eclipses.png");

  // "* Граф. эфемериды" on the menu bar: the graph's grey field; the mouse over it says the
  // date and the value in the status line.
  ClickMenuBar(window, kGraphicEphemerisItem);
  const auto grey = [](QRgb c) {
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) > 150 && qRed(c) < 230;
  };
  ASSERT_TRUE(x_->WaitForPicture(
      window,
      [&](const QImage& p) {
        return Share(p, {100, 120, 800, 500}, grey) > 0.8;
      },
      kStartTimeout))
      << Log();
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " 500 400"), 0);
  Sample(window, "kesper_russian_graphic_ephemeris.png");

  // "*Фин. эфемериды": the other instruments' missing quote files said in Russian, with the
  // download button named as it reads; then the price chart with its Russian caption, months
  // and the transit table's dates in the status line.
  ClickMenuBar(window, kFinancialItem);
  const unsigned long others = WaitFor(program, "^Предупреждение$");
  ASSERT_NE(others, 0u);
  Sample(others, "kesper_russian_missing_quotes_box.png");
  ASSERT_TRUE(x_->SendKeys(others, "Return"));
  Closed(program, "^Предупреждение$");
  Sample(window, "kesper_russian_financial_view.png");

  ASSERT_TRUE(x_->SendKeys(window, "alt+i"));
  const unsigned long selector = WaitFor(program, "^Выбор инструментов$");
  ASSERT_NE(selector, 0u);
  Sample(selector, "kesper_russian_instrument_selector.png");
  expectOnScreen(selector, "the instrument selector");
  ASSERT_TRUE(x_->SendKeys(selector, "Escape"));
  Closed(program, "^Выбор инструментов$");

  // The wheel view ("* Круг" on the menu bar): the positions grid beside the wheel writes its
  // headings and the cusp names (Асц, Д2 .. Д12) in the text font, its glyphs in the symbol
  // font; the Russian names were missing-glyph boxes in the symbol font.
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " 205 8 click 1"), 0);
  // The grid's place, right of the text view, holds the price chart's candles in the financial
  // view: the wheel view is the one whose item on the menu bar is greyed out.
  const auto gridDrawn = [](const QImage& p) {
    int ink = 0;
    for (int y = 60; y < 640 && y < p.height(); ++y) {
      for (int x = 770; x < 920 && x < p.width(); ++x) ink += qGray(p.pixel(x, y)) < 128;
    }
    int itemInk = 0;
    for (int y = 2; y < 16 && y < p.height(); ++y) {
      for (int x = 180; x < 223 && x < p.width(); ++x) itemInk += qGray(p.pixel(x, y)) < 128;
    }
    return ink > 1000 && itemInk == 0;
  };
  ASSERT_TRUE(x_->WaitForPicture(window, gridDrawn, kStartTimeout)) << Log();
  const QImage wheel = x_->SettledPicture(window, kStartTimeout);
  // Missing-glyph boxes look alike whatever the letters: "Асц" and "Дсц", "Дол" and "Шир"
  // drawn as boxes are the same picture, drawn as letters they differ.
  const auto ink = [&wheel](const QRect& r) {
    QRect inked;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        if (wheel.valid(x, y) && qGray(wheel.pixel(x, y)) < 128) inked |= QRect(x, y, 1, 1);
      }
    }
    return wheel.copy(inked);
  };
  const int ascendantRow = 436, descendantRow = 544;  // the rows of the points 21 and 27
  const QImage ascendant = ink({770, ascendantRow - 7, 34, 14});
  EXPECT_FALSE(ascendant.isNull()) << "the Ascendant's name";
  EXPECT_NE(ascendant, ink({770, descendantRow - 7, 34, 14})) << "Асц and Дсц alike: boxes";
  const QImage longitude = ink({808, 51, 66, 14});
  EXPECT_FALSE(longitude.isNull()) << "the heading of the longitudes";
  EXPECT_NE(longitude, ink({880, 51, 38, 14})) << "Дол and Шир alike: boxes";
  const fs::path samples = SamplesDir();
  EXPECT_TRUE(
      wheel.save(QString::fromStdString((samples / "kesper_russian_wheel_grid.png").string())));
  EXPECT_NE(x_->WindowName(window).find(" Эфемериды: "), std::string::npos);
  Exit(program, window);
}

}  // namespace
}  // namespace kes::test

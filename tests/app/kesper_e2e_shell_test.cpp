// The program's shell on a virtual display with a window manager: the caption the window
// system shows, the bounds the close saves, a saved view of the wedding planner, the Russian
// interface on the tool bars and forms, and the views and forms at the default size (samples
// in the build's samples folder).
#include <QRegularExpression>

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
  const fs::path samples = KES_SAMPLES_DIR;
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
  const fs::path samples = KES_SAMPLES_DIR;
  fs::create_directories(samples);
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

// With the Russian interface the financial view's tool bars and the instrument selector (Alt+I)
// speak Russian.
TEST_F(KesperE2ETest, TheRussianInterfaceShowsTheFinancialViewAndTheInstrumentSelectorInRussian) {
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=6\nWorkChartListIndex=0\nLng=1\nFinDataSource=0\nAgreement=1\n");
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  EXPECT_NE(x_->WindowName(window).find(". Eph: Внешние T= "), std::string::npos);
  const fs::path samples = KES_SAMPLES_DIR;
  fs::create_directories(samples);
  std::this_thread::sleep_for(500ms);  // drawn, not only mapped: the grab reads the screen
  EXPECT_TRUE(x_->Grab(window, (samples / "kesper_russian_financial_view.png").string()));

  ASSERT_TRUE(x_->SendKeys(window, "alt+i"));
  const auto selector = x_->WaitForWindows("^Выбор инструментов$", program.Pid(), 1, 10s);
  ASSERT_EQ(selector.size(), 1u) << Log();
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(x_->Grab(selector[0], (samples / "kesper_russian_instrument_selector.png").string()));
  ASSERT_TRUE(x_->SendKeys(selector[0], "Escape"));
  for (int i = 0; i < 50 && !x_->Windows("^Выбор инструментов$", program.Pid()).empty(); ++i) {
    std::this_thread::sleep_for(100ms);
  }
  Exit(program, window);
}

}  // namespace
}  // namespace kes::test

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

// A saved wedding planner starts there, as its own view; the caption is the program's own;
// the close saves the window's bounds (its inside: left, top, right, bottom) as the window
// system has them after the user moved it.
TEST_F(KesperE2ETest, ASavedPlannerStartsThereWithTheProgramsCaptionAndTheCloseSavesItsBounds) {
  SaveSampleList(1);
  SaveIni(10, 0);
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  const std::string caption = x_->WindowName(window);
  EXPECT_TRUE(QRegularExpression(kWholeCaption).match(QString::fromStdString(caption)).hasMatch())
      << caption;
  const fs::path samples = KES_SAMPLES_DIR;
  fs::create_directories(samples);
  EXPECT_TRUE(x_->Grab(window, (samples / "kesper_wedding_planner.png").string()));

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

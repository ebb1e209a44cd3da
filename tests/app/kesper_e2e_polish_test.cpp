// Small forms of the real program on a virtual display with a window manager, used with the
// keyboard and the mouse as a user would: the Save Graphics dialog saved with Return in its
// file-name box.
#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
// Named, not anonymous: the program's other end-to-end files are built in the same unit.
namespace polish_e2e {

// The Save Graphics tool button of a 1024 x 768 window.
constexpr std::pair<int, int> kSaveGraphicsTool{913, 33};

// The dialog opens with the keyboard in its file-name box, the name selected: Return saves
// as the Save button does (the picture under the name shown, the confirmation, the name
// remembered), and a name typed over the selection is saved into the report folder.
TEST_F(KesperE2ETest, ReturnInTheSaveGraphicsFileNameBoxSaves) {
  SaveSampleList(1);
  SaveIni(1, 0);
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  const fs::path samples = SamplesDir();
  const auto saveBy = [&](const std::string& typed, const std::string& sample) {
    ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                          std::to_string(kSaveGraphicsTool.first) + " " +
                          std::to_string(kSaveGraphicsTool.second) + " click 1"),
              0);
    const auto dialogs = x_->WaitForWindows("^Save Graphics$", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(dialogs.size(), 1u) << Log();
    ASSERT_TRUE(x_->SettledPicture(dialogs[0], kStartTimeout)
                    .save(QString::fromStdString((samples / sample).string())));
    if (!typed.empty()) {
      ASSERT_EQ(x_->XDoTool("type --delay 10 '" + typed + "'"), 0);
    }
    ASSERT_EQ(x_->XDoTool("key --clearmodifiers Return"), 0);
    const auto saved = x_->WaitForWindows("^Information", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(saved.size(), 1u) << "the picture writer's confirmation" << Log();
    ASSERT_TRUE(x_->SendKeys(saved[0], "Return"));
    EXPECT_TRUE(x_->WaitForNoWindows("^Save Graphics$", program.Pid(), kStartTimeout))
        << "the dialog closes once saved";
  };
  // Return at once: the name shown, the picture's last name in the report folder.
  saveBy("", "kesper_save_graphics_return.png");
  EXPECT_EQ(ReadAll(base_ / "rep/picture.gif").substr(0, 4), "GIF8");
  // A name typed over the selected one.
  saveBy("by_return", "kesper_save_graphics_typed.png");
  const std::string gif = ReadAll(base_ / "rep/by_return.gif");
  ASSERT_GT(gif.size(), 1000u);
  EXPECT_EQ(gif.substr(0, 4), "GIF8");
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "SavedRepName"), "by_return");
}

}  // namespace polish_e2e
}  // namespace kes::test

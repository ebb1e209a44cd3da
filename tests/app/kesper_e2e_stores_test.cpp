// The program's stored files as a user meets them, on a virtual display with a window manager:
// the first starts of a folder whose ini the user wrote beforehand and whose private settings
// an earlier version left with lost passwords (in Russian), and a base folder copied to
// another place, whose colour file holds a value that is no colour.
#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
// Named, not anonymous: the program's other end-to-end files are built in the same unit.
namespace stores_e2e {

// The Save Graphics tool button of a 1024 x 768 window.
constexpr std::pair<int, int> kSaveGraphicsButton{913, 33};

class StoresE2E : public KesperE2ETest {
 protected:
  unsigned long WaitFor(TChild& program, const std::string& nameRegex) {
    const auto found = x_->WaitForWindows(nameRegex, program.Pid(), 1, kStartTimeout);
    return found.empty() ? 0 : found[0];
  }
  void Closed(TChild& program, const std::string& nameRegex) {
    EXPECT_TRUE(x_->WaitForNoWindows(nameRegex, program.Pid(), kStartTimeout)) << nameRegex;
  }
  void Sample(unsigned long window, const std::string& file) {
    EXPECT_TRUE(x_->SettledPicture(window, kStartTimeout)
                    .save(QString::fromStdString((SamplesDir() / file).string())))
        << file;
  }
};

// A folder an earlier version left: the ini written by the user beforehand (the Russian
// interface), the private settings file holding placeholders of passwords that are in no
// store, no keyring reachable (no session bus). The first start says, once and in Russian,
// which passwords could not be read and where to type them; it shows no error for the files it
// makes (the work list, the default orb set) and opens the Charts Manager on the empty list.
// Quit there (which saves the settings), the next start says nothing at all.
TEST_F(StoresE2E, AFolderOfAnEarlierVersionSaysOnceWhichPasswordsAreLost) {
  WriteAll(base_ / "kesper.ini", "[System]\nLng=1\n");
  WriteAll(base_ / "secure_data.pvt",
           "[Servers]\nS0=cnpjg, %KEYRING%, 1.3.3.6, 326, LwdMH, 1, ZmEkmrya, 0, 1\n"
           "S1=ann, %KEYRING%, 5.6.7.8, 80, , , Other, 0, 0\n"
           "[System]\nGCILogin=me\nGCIPass=%KEYRING%\n");
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    TChild& program = StartKesper();
    if (start == 1) {
      const unsigned long told = WaitFor(program, "^Предупреждение$");
      ASSERT_NE(told, 0u) << Log();
      Sample(told, "kesper_lost_passwords_ru.png");
      ASSERT_TRUE(x_->SendKeys(told, "Return"));
      Closed(program, "^Предупреждение$");
    }
    if (start == 1) {  // accepted, and saved by the quit
      const unsigned long disclaimer = WaitFor(program, "^Отказ от ответственности$");
      ASSERT_NE(disclaimer, 0u) << Log();
      ASSERT_TRUE(x_->SendKeys(disclaimer, "Return"));
    }
    const unsigned long manager = WaitFor(program, "^Менеджер карт");
    ASSERT_NE(manager, 0u) << Log();
    EXPECT_TRUE(x_->Windows("^(Предупреждение|Ошибка|Warning|Error)$", program.Pid()).empty())
        << "no box before the Charts Manager";
    Sample(manager,
           start == 1 ? "kesper_first_start_manager_ru.png" : "kesper_second_start_manager_ru.png");
    // Quit from the first form: the program ends, and saves what it read.
    ASSERT_TRUE(x_->SendKeys(manager, "alt+x"));
    // "No chart chosen. Quit the program?", Yes by default.
    const unsigned long quit = WaitFor(program, "^Предупреждение$");
    ASSERT_NE(quit, 0u) << Log();
    ASSERT_TRUE(x_->SendKeys(quit, "Return"));
    const auto status = program.Wait(kStartTimeout);
    ASSERT_TRUE(status.has_value()) << Log();
    EXPECT_EQ(*status, 0) << Log();
  }
  EXPECT_EQ(fs::file_size(base_ / "DAT/charts.dat"), 0u);
  EXPECT_EQ(fs::file_size(base_ / "DAT/aspects.dat"), 0u);
  EXPECT_TRUE(fs::is_regular_file(base_ / "SYS/orbs/default.orb"));
  EXPECT_NE(IniValue(Ini(), "UnreadPasswordsTold"), "<missing>") << Ini();
}

// A base folder copied to another place, its first copy kept: the copy saves into its own
// folders (the settings keep them relative to the base folder). A colour of the copy's colour
// file that is no colour is said at the start.
TEST_F(StoresE2E, ACopiedBaseFolderSavesIntoItsOwnFolders) {
  SaveSampleList(1);
  SaveIni(1, 0);
  {
    TChild& program = StartKesper();
    const unsigned long window = MainWindowOf(program);
    ASSERT_NE(window, 0u);
    Exit(program, window);
  }
  const std::string ini = Ini();
  EXPECT_EQ(IniValue(ini, "SavedRepPath"), "rep/");
  EXPECT_EQ(IniValue(ini, "FinPath"), "Fin/");
  const fs::path first = base_;
  const fs::path copy = root_ / "elsewhere" / "kesper";
  fs::create_directories(copy.parent_path());
  fs::copy(first, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  base_ = copy;
  std::string colours = ReadAll(copy / "SYS/COLOR.INI");
  const size_t silver = colours.find("[SILVER]");
  const size_t aries = colours.find("\nAries=", silver);
  ASSERT_NE(aries, std::string::npos);
  colours.replace(aries, colours.find('\n', aries + 1) - aries, "\nAries=notacolour");
  WriteAll(copy / "SYS/COLOR.INI", colours);

  TChild& program = StartKesper();
  const unsigned long said = WaitFor(program, "^Warning$");
  ASSERT_NE(said, 0u) << Log();
  Sample(said, "kesper_colour_not_a_colour.png");
  ASSERT_TRUE(x_->SendKeys(said, "Return"));
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                        std::to_string(kSaveGraphicsButton.first) + " " +
                        std::to_string(kSaveGraphicsButton.second) + " click 1"),
            0);
  const unsigned long dialog = WaitFor(program, "^Save Graphics$");
  ASSERT_NE(dialog, 0u) << Log();
  Sample(dialog, "kesper_copied_folder_save_graphics.png");
  ASSERT_EQ(x_->XDoTool("key --clearmodifiers Return"), 0);
  const unsigned long saved = WaitFor(program, "^Information");
  ASSERT_NE(saved, 0u) << Log();
  ASSERT_TRUE(x_->SendKeys(saved, "Return"));
  Closed(program, "^Save Graphics$");
  Exit(program, window);
  EXPECT_EQ(ReadAll(copy / "rep/picture.gif").substr(0, 4), "GIF8");
  EXPECT_FALSE(fs::exists(first / "rep/picture.gif")) << "nothing saved into the first folder";
  EXPECT_EQ(IniValue(Ini(), "SavedRepPath"), "rep/");
}

}  // namespace stores_e2e
}  // namespace kes::test

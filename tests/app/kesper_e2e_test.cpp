// The real program on a virtual display with a window manager: a start, view modes switched
// from the menu, the close and what it saved, the next start finding the same state; and
// three copies started, of which the third brings up the first and ends. Each test works on
// a private copy of the ready base folder and its own display.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/app/x_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

extern char** environ;

namespace kes::test {
namespace {

namespace fs = std::filesystem;

// The caption once the deferred start-up has built the first view.
constexpr char kBuiltCaption[] = "^Kestrion .* T= [0-9.]+ sec";
constexpr auto kStartTimeout = 30s;  // generous for sanitizer builds on a busy machine

// The value of the key's first line in the ini text.
std::string IniValue(const std::string& ini, const std::string& key) {
  const std::string text = "\n" + ini;
  const size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return "<missing>";
  const size_t start = at + key.size() + 2;
  return text.substr(start, text.find('\n', start) - start);
}

class KesperE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kes_e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    base_ = root_ / "kesper";
    const fs::path ready = BaseDir();
    fs::create_directories(base_ / "DAT");
    fs::copy(ready / "SYS", base_ / "SYS");  // its files, not what a run added (orbs/)
    fs::copy_file(ready / "DAT/events.mdb", base_ / "DAT/events.mdb");
    fs::create_directory_symlink(ready / "EPH", base_ / "EPH");
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "run");
    chmod((root_ / "run").c_str(), 0700);
    x_.emplace();
    ASSERT_EQ(x_->Problem(), "");
  }
  void TearDown() override {
    for (auto& p : programs_) p.reset();
    x_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Starts kesper in the base folder, as a desktop start would.
  TChild& StartKesper() {
    std::vector<std::string> env = {"DISPLAY=" + x_->Display(),
                                    "QT_QPA_PLATFORM=xcb",
                                    "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
                                    "HOME=" + (root_ / "home").string(),
                                    "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus",
                                    "LANG=C.UTF-8"};
    for (const char* keep : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    }
    const std::string log =
        (root_ / ("kesper" + std::to_string(programs_.size()) + ".log")).string();
    programs_.push_back(
        std::make_unique<TChild>(std::vector<std::string>{KES_KESPER}, env, base_.string(), log));
    return *programs_.back();
  }

  // The main window of a started program, once its first view is built.
  unsigned long MainWindowOf(TChild& program) {
    const auto found = x_->WaitForWindows(kBuiltCaption, program.Pid(), 1, kStartTimeout);
    EXPECT_EQ(found.size(), 1u) << "the program's windows: " << Log();
    return found.empty() ? 0 : found[0];
  }

  // Opens the menu by its key, then takes the command by its key.
  void MenuCommand(TChild& program, unsigned long window, const char* menu, const char* item) {
    ASSERT_TRUE(x_->SendKeys(window, menu));
    // The menu is open once the program shows a second window.
    ASSERT_GE(x_->WaitForWindows(".*", program.Pid(), 2, 10s).size(), 2u);
    ASSERT_EQ(x_->XDoTool(std::string("key ") + item), 0);
  }

  // Ends the program with Exit (Alt+X) and waits for it.
  void Exit(TChild& program, unsigned long window) {
    ASSERT_TRUE(x_->SendKeys(window, "alt+x"));
    const auto status = program.Wait(kStartTimeout);
    ASSERT_TRUE(status.has_value()) << Log();
    EXPECT_EQ(*status, 0) << Log();
  }

  std::string Log() const {
    std::string all;
    for (size_t i = 0; i < programs_.size(); ++i) {
      all += "\n-- kesper " + std::to_string(i) + ":\n" +
             ReadAll(root_ / ("kesper" + std::to_string(i) + ".log"));
    }
    return all;
  }

  std::string Ini() const { return ReadAll(base_ / "kesper.ini"); }

  fs::path root_;
  fs::path base_;
  std::optional<TXSession> x_;
  std::vector<std::unique_ptr<TChild>> programs_;
};

TEST_F(KesperE2ETest, TheStateTheCloseSavesIsTheStateTheNextStartFinds) {
  // First start on the fresh folder: the wheel of a default chart, no box.
  TChild& first = StartKesper();
  const unsigned long window = MainWindowOf(first);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(x_->Windows(".*", first.Pid()).size(), 1u) << "no box at the first start";
  const fs::path samples = KES_SAMPLES_DIR;
  fs::create_directories(samples);
  EXPECT_TRUE(x_->Grab(window, (samples / "kesper_main_window.png").string()));

  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 900 700"), 0);
  MenuCommand(first, window, "alt+t", "v");  // Tables, Void Moon
  Exit(first, window);
  const std::string ini = Ini();
  EXPECT_EQ(IniValue(ini, "ActRep"), "4");
  EXPECT_NE(IniValue(ini, "Geometry"), "<missing>");
  const std::string charts = ReadAll(base_ / "DAT/charts.dat");
  EXPECT_EQ(charts.size(), 21'100u) << "the default chart";
  EXPECT_EQ(fs::file_size(base_ / "DAT/aspects.dat"), 1'040'000u);

  // Second start: the void-of-course view of the same list in a window of the same size;
  // closed at once, it saves what it found.
  TChild& second = StartKesper();
  const unsigned long again = MainWindowOf(second);
  ASSERT_NE(again, 0u);
  EXPECT_EQ(x_->WindowSize(again), std::make_pair(900, 700));
  Exit(second, again);
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "4");
  EXPECT_EQ(ReadAll(base_ / "DAT/charts.dat"), charts) << "the list, not a new default chart";

  // Third start, in the void-of-course view: the wheel from the menu bar.
  TChild& third = StartKesper();
  const unsigned long last = MainWindowOf(third);
  ASSERT_NE(last, 0u);
  ASSERT_TRUE(x_->SendKeys(last, "alt+w"));  // * Wheel
  Exit(third, last);
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "1") << Log();
  EXPECT_EQ(ReadAll(base_ / "DAT/charts.dat"), charts);
}

TEST_F(KesperE2ETest, AThirdCopyBringsUpTheFirstAndEnds) {
  // A first run leaves a work list behind, so that the copies below start on a chart rather
  // than in the Charts Manager.
  TChild& setup = StartKesper();
  const unsigned long once = MainWindowOf(setup);
  ASSERT_NE(once, 0u);
  Exit(setup, once);

  TChild& a = StartKesper();
  const unsigned long first = MainWindowOf(a);
  ASSERT_NE(first, 0u);
  TChild& b = StartKesper();
  const unsigned long second = MainWindowOf(b);
  ASSERT_NE(second, 0u) << "two copies may run";

  ASSERT_EQ(x_->XDoTool("windowminimize --sync " + std::to_string(first)), 0);
  ASSERT_FALSE(x_->Viewable(first));

  TChild& c = StartKesper();
  const auto boxes = x_->WaitForWindows("^Warning", c.Pid(), 1, kStartTimeout);
  ASSERT_EQ(boxes.size(), 1u) << Log();
  EXPECT_TRUE(x_->Viewable(first)) << "the first copy's window is up again";
  EXPECT_TRUE(x_->Windows(kBuiltCaption, c.Pid()).empty()) << "the third copy has no window";
  ASSERT_TRUE(x_->SendKeys(boxes[0], "Return"));
  const auto status = c.Wait(kStartTimeout);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);

  Exit(a, first);
  Exit(b, second);
  EXPECT_EQ(fs::file_size(base_ / "DAT/charts.dat"), 21'100u);
}

}  // namespace
}  // namespace kes::test

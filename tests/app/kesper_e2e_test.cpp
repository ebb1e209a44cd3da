// The real program on a virtual display with a window manager: a start, view modes switched
// from the menu, the close and what it saved, the next start finding the same state; and
// three copies started, of which the third brings up the first and ends. Each test works on
// a private copy of the ready base folder and its own display.
#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
namespace {

// Saves what the window shows once it is drawn and has stopped changing, as a PNG file.
bool GrabSettled(const TXSession& x, unsigned long window, const std::string& pngFile) {
  const QImage picture = x.SettledPicture(window, kStartTimeout);
  return !picture.isNull() && picture.save(QString::fromStdString(pngFile), "PNG");
}

// Pixels of the style's selection colour (Fusion's highlight, #308cc6) in the area.
int SelectionPixels(const QImage& image, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y) {
    for (int x = area.left(); x <= area.right() && x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - 48) < 16 && std::abs(c.green() - 140) < 16 &&
           std::abs(c.blue() - 198) < 16;
    }
  }
  return n;
}

TEST_F(KesperE2ETest, TheStateTheCloseSavesIsTheStateTheNextStartFinds) {
  // First start on the fresh folder: the wheel of a default chart, no box.
  TChild& first = StartKesper();
  const unsigned long window = MainWindowOf(first);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(x_->Windows(".*", first.Pid()).size(), 1u) << "no box at the first start";
  const fs::path samples = SamplesDir();
  EXPECT_TRUE(GrabSettled(*x_, window, (samples / "kesper_main_window.png").string()));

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

TEST_F(KesperE2ETest, EachSampleChartAndReportPrintsToPdf) {
  SaveSampleList(2);
  const std::vector<std::string> pdf = {"KES_PDF_PRINTER=" + PrintFile()};
  const fs::path samples = SamplesDir();
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE(index);
    SaveIni(1, index);
    TChild& program = StartKesper(pdf);
    const unsigned long window = MainWindowOf(program);
    ASSERT_NE(window, 0u);
    // The wheel with its tables: File, Print Graphics (the open menu's first item is active).
    const QStringList wheel = PrintByMenu(program, window, "Return");
    ASSERT_EQ(wheel.size(), 1) << Log();
    EXPECT_TRUE(wheel[0].contains("Positions")) << wheel[0].toStdString();
    EXPECT_TRUE(wheel[0].contains("Aspects")) << wheel[0].toStdString();
    fs::copy_file(PrintFile(), samples / ("kesper_wheel_" + std::to_string(index) + "_printed.pdf"),
                  fs::copy_options::overwrite_existing);
    const std::string shot =
        (samples / ("kesper_wheel_" + std::to_string(index) + ".png")).string();
    ASSERT_TRUE(GrabSettled(*x_, window, shot));
    const QImage grabbed(QString::fromStdString(shot));
    EXPECT_EQ(std::make_pair(grabbed.width(), grabbed.height()), *x_->WindowSize(window));

    // The chart summary in the text view: File, Print Text.
    ExpectFramedPages(PrintByMenu(program, window, "Down Return"));
    fs::copy_file(PrintFile(),
                  samples / ("kesper_summary_" + std::to_string(index) + "_printed.pdf"),
                  fs::copy_options::overwrite_existing);

    // Tables, Void Moon; then Tables, Moon transits through houses.
    MenuCommand(program, window, "alt+t", "v");
    // Print Graphics is disabled where no picture is shown: Print Text is the first active.
    const QStringList voc = PrintByMenu(program, window, "Return");
    ExpectFramedPages(voc);
    EXPECT_TRUE(voc.join("").contains("Void")) << Log();
    MenuCommand(program, window, "alt+t", "Down Return");  // the second item
    const QStringList houses = PrintByMenu(program, window, "Return");
    ExpectFramedPages(houses);
    EXPECT_TRUE(houses.join("").contains("Sample " + QString::number(index + 1)))
        << houses.join("").left(500).toStdString();
    Exit(program, window);
    EXPECT_EQ(IniValue(Ini(), "ActRep"), "9");
  }

  // The fertility calendar (landscape) and the phenomena calendar, from a saved mode.
  for (const int mode : {12, 14}) {
    SCOPED_TRACE(mode);
    SaveIni(mode, 0);
    TChild& program = StartKesper(pdf);
    const unsigned long window = MainWindowOf(program);
    ASSERT_NE(window, 0u);
    const QStringList pages = PrintByMenu(program, window, "Return");
    ExpectFramedPages(pages);
    const QStringList size = PdfInfo(PrintFile(), "Page size").split(' ');
    ASSERT_GE(size.size(), 3);
    EXPECT_EQ(size[0].toDouble() > size[2].toDouble(), mode == 12) << "landscape calendar";
    Exit(program, window);
  }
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

  // A window the window manager is still taking over can miss the request: ask again until
  // it is down.
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (!x_->Viewable(first)) return true;
        x_->XDoTool("windowminimize " + std::to_string(first));
        return false;
      },
      kStartTimeout));

  // The third copy brings the first one's window up, then says that another copy runs (the
  // box over that window); once the box is closed it brings that window to the front again,
  // restored if it was put away meanwhile, and ends.
  TChild& c = StartKesper();
  const auto boxes = x_->WaitForWindows("^Warning", c.Pid(), 1, kStartTimeout);
  ASSERT_EQ(boxes.size(), 1u) << Log();
  EXPECT_TRUE(x_->Viewable(first)) << "the first copy's window is up before the box";
  EXPECT_TRUE(x_->Windows(kBuiltCaption, c.Pid()).empty()) << "the third copy has no window";
  const fs::path samples = SamplesDir();
  fs::create_directories(samples);
  EXPECT_TRUE(GrabSettled(*x_, boxes[0], (samples / "kesper_third_copy_warning.png").string()));
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (!x_->Viewable(first)) return true;
        x_->XDoTool("windowminimize " + std::to_string(first));
        return false;
      },
      kStartTimeout));
  ASSERT_TRUE(x_->SendKeys(boxes[0], "Return"));
  const auto status = c.Wait(kStartTimeout);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(x_->WaitForViewable(first, true, kStartTimeout))
      << "the first copy's window is restored after the box";
  EXPECT_TRUE(WaitUntil([&] { return x_->ActiveWindow() == first; }, kStartTimeout))
      << "and is the active window";

  Exit(a, first);
  Exit(b, second);
  EXPECT_EQ(fs::file_size(base_ / "DAT/charts.dat"), 21'100u);
}

// Placement: the window's frame as the window manager has it is what the close saves and
// the next start takes, where the window manager placed it and after the user moved it; the
// Charts Manager opens within the screen.
TEST_F(KesperE2ETest, TheWindowComesBackWhereTheWindowManagerHadIt) {
  // The bounds of the window's inside, where the window manager has it.
  const auto saved = [this](unsigned long window) {
    const auto at = x_->WindowOrigin(window);
    const auto size = x_->WindowSize(window);
    if (!at || !size) return std::string("<unknown>");
    return std::to_string(at->first) + " " + std::to_string(at->second) + " " +
           std::to_string(at->first + size->first) + " " +
           std::to_string(at->second + size->second);
  };
  // As the window manager placed it.
  TChild& first = StartKesper();
  const unsigned long placed = MainWindowOf(first);
  ASSERT_NE(placed, 0u);
  const auto placedFrame = x_->FrameOrigin(placed);
  const auto placedSize = x_->WindowSize(placed);
  ASSERT_TRUE(placedFrame && placedSize);
  const std::string placedBounds = saved(placed);
  Exit(first, placed);
  EXPECT_EQ(IniValue(Ini(), "FormRect"), placedBounds) << "the inside's corners";

  // Moved and sized by the user.
  TChild& second = StartKesper();
  const unsigned long window = MainWindowOf(second);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(x_->FrameOrigin(window), placedFrame);
  ASSERT_EQ(x_->XDoTool("windowmove --sync " + std::to_string(window) + " 150 100"), 0);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1000 760"), 0);
  std::this_thread::sleep_for(300ms);
  const auto frame = x_->FrameOrigin(window);
  const auto size = x_->WindowSize(window);
  ASSERT_TRUE(frame && size);
  const std::string movedBounds = saved(window);

  // The Charts Manager over it, on the screen whole.
  ASSERT_TRUE(x_->SendKeys(window, "alt+e"));
  const auto forms = x_->WaitForWindows("^Charts Manager", second.Pid(), 1, kStartTimeout);
  ASSERT_EQ(forms.size(), 1u) << Log();
  const auto formFrame = x_->FrameOrigin(forms[0]);
  const auto formSize = x_->WindowSize(forms[0]);
  ASSERT_TRUE(formFrame && formSize);
  EXPECT_GE(formFrame->first, 0);
  EXPECT_GE(formFrame->second, 0);
  EXPECT_LE(formFrame->first + formSize->first, 1280);
  EXPECT_LE(formFrame->second + formSize->second, 1024);
  const fs::path samples = SamplesDir();
  EXPECT_TRUE(x_->SettledPicture(forms[0], kStartTimeout)
                  .save(QString::fromStdString((samples / "kesper_charts_manager.png").string())));
  ASSERT_TRUE(x_->SendKeys(forms[0], "alt+x"));

  Exit(second, window);
  EXPECT_EQ(IniValue(Ini(), "FormRect"), movedBounds);
  TChild& third = StartKesper();
  const unsigned long again = MainWindowOf(third);
  ASSERT_NE(again, 0u);
  EXPECT_EQ(x_->FrameOrigin(again), frame);
  EXPECT_EQ(x_->WindowSize(again), size);

  // As large as the screen: the next start keeps the whole frame, title bar and all, on it.
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(again) + " 1280 1024"), 0);
  std::this_thread::sleep_for(300ms);
  Exit(third, again);
  TChild& fourth = StartKesper();
  const unsigned long large = MainWindowOf(fourth);
  ASSERT_NE(large, 0u);
  // The frame is fitted once the window manager has drawn it.
  std::optional<std::pair<int, int>> largeFrame;
  WaitUntil(
      [&] {
        largeFrame = x_->FrameOrigin(large);
        return largeFrame && largeFrame->second >= 0;
      },
      kStartTimeout);
  const auto largeSize = x_->WindowSize(large);
  ASSERT_TRUE(largeFrame && largeSize);
  EXPECT_GE(largeFrame->first, 0);
  EXPECT_GE(largeFrame->second, 0) << "the title bar on the screen";
  EXPECT_LE(largeFrame->second + largeSize->second, 1024);
  EXPECT_TRUE(GrabSettled(*x_, large, (samples / "kesper_main_window_large.png").string()));
  Exit(fourth, large);
}

// ---- The Help menu: help, the problem report, the screenshot, the about box and the
// update launch. The desktop's programs (xdg-open, xdg-email) are scripts of the test's own
// that note how they were called; the updater is the real one.

// Writes a script that appends its arguments, one a line, and "--end--" to record, then
// ends with status.
void WriteDesktopProgram(const fs::path& file, const fs::path& record, int status) {
  WriteAll(file,
           "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo --end--; } >> '" +
               record.string() + "'\nexit " + std::to_string(status) + "\n");
  chmod(file.c_str(), 0755);
}

// The calls noted in record, each a list of its arguments.
std::vector<QStringList> Calls(const fs::path& record) {
  std::vector<QStringList> calls(1);
  for (const QString& line : QString::fromStdString(ReadAll(record)).split('\n')) {
    if (line == "--end--") {
      calls.emplace_back();
    } else {
      calls.back() << line;
    }
  }
  calls.pop_back();
  return calls;
}

// Waits until record holds count calls.
bool WaitForCalls(const fs::path& record, size_t count) {
  const auto until = std::chrono::steady_clock::now() + kStartTimeout;
  while (std::chrono::steady_clock::now() < until) {
    if (Calls(record).size() >= count) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

TEST_F(KesperE2ETest, TheHelpMenuHelpsReportsAProblemTakesAScreenshotAndStartsTheUpdater) {
  const fs::path bin = root_ / "bin";
  fs::create_directories(bin);
  const fs::path opened = root_ / "opened";
  const fs::path mailed = root_ / "mailed";
  WriteDesktopProgram(bin / "xdg-open", opened, 0);
  WriteDesktopProgram(bin / "xdg-email", mailed, 0);
  fs::create_directory_symlink(BaseDir() / "help", base_ / "help");
  // The program folder holds the program and the updater, as an installation does.
  fs::create_symlink(TargetFile("kesper"), base_ / "kesper");
  fs::create_symlink(TargetFile("updater"), base_ / "updater");
  const fs::path samples = SamplesDir();

  TChild& program = StartKesper({"PATH=" + bin.string() + ":" + std::getenv("PATH")});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);

  // Web Help (the first item), then Offline Help.
  MenuCommand(program, window, "alt+h", "Return");
  ASSERT_TRUE(WaitForCalls(opened, 1)) << Log();
  MenuCommand(program, window, "alt+h", "Down Return");
  ASSERT_TRUE(WaitForCalls(opened, 2)) << Log();
  EXPECT_TRUE(Calls(opened)[0].join(' ').contains("https://kestrion.org/help/"))
      << Calls(opened)[0].join(' ').toStdString();
  EXPECT_TRUE(Calls(opened)[1].join(' ').contains(
      QString::fromStdString((base_ / "help/index.html").string())))
      << Calls(opened)[1].join(' ').toStdString();

  // Report a problem: the mail program gets the lines of rep/SysInfo.txt.
  MenuCommand(program, window, "alt+h", "Down Down Return");
  ASSERT_TRUE(WaitForCalls(mailed, 1)) << Log();
  const QStringList file = QString::fromStdString(ReadAll(base_ / "rep/SysInfo.txt")).split('\n');
  ASSERT_GE(file.size(), 9);
  EXPECT_EQ(file[2], QString::fromStdString("Root path: " + base_.string() + "/"));
  EXPECT_EQ(file[3], "Program version 0.1.0.0std") << "the marker of the program";
  EXPECT_EQ(file[4], "DLL version: 0.1.0.0") << "the marker of the library it loaded";
  const QStringList mail = Calls(mailed)[0];
  EXPECT_EQ(mail.mid(0, 4),
            (QStringList{"--utf8", "--subject", "User system information", "--body"}));
  EXPECT_EQ(mail.last(), "support@kestrion.org");

  // Make a screenshot, and yes, to support with it.
  MenuCommand(program, window, "alt+h", "Down Down Down Return");
  const auto question = x_->WaitForWindows("^Information", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(question.size(), 1u) << Log();
  EXPECT_TRUE(GrabSettled(*x_, question[0], (samples / "kesper_screenshot_question.png").string()));
  ASSERT_TRUE(x_->SendKeys(question[0], "alt+y"));
  ASSERT_TRUE(WaitForCalls(mailed, 2)) << Log();
  const std::string gif = (base_ / "rep/KS_ScreenShot.gif").string();
  const QStringList attached = Calls(mailed)[1];
  ASSERT_TRUE(attached.contains("--attach")) << attached.join('|').toStdString();
  EXPECT_EQ(attached[attached.indexOf("--attach") + 1], QString::fromStdString(gif));
  const QImage shot(QString::fromStdString(gif));
  ASSERT_FALSE(shot.isNull());
  const auto inside = x_->WindowSize(window);
  ASSERT_TRUE(inside.has_value());
  EXPECT_GE(shot.width(), inside->first);
  EXPECT_GT(shot.height(), inside->second) << "the frame with the title bar is in the picture";
  EXPECT_TRUE(shot.save(QString::fromStdString((samples / "kesper_screenshot.png").string())));

  // Without a mail program: the warning, then the file opened.
  WriteDesktopProgram(bin / "xdg-email", mailed, 3);
  MenuCommand(program, window, "alt+h", "Down Down Return");
  const auto warning = x_->WaitForWindows("^Warning", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(warning.size(), 1u) << Log();
  ASSERT_TRUE(x_->SendKeys(warning[0], "Return"));
  ASSERT_TRUE(WaitForCalls(opened, 3)) << Log();
  EXPECT_TRUE(Calls(opened)[2].join(' ').contains("rep/SysInfo.txt"));

  // About, the last item (up from the first); Escape closes it.
  MenuCommand(program, window, "alt+h", "Up Return");
  const auto about = x_->WaitForWindows("^About", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(about.size(), 1u) << Log();
  EXPECT_TRUE(GrabSettled(*x_, about[0], (samples / "kesper_about.png").string()));
  ASSERT_TRUE(x_->SendKeys(about[0], "Escape"));

  // Check for updates, the item before About: the program ends and the updater comes up.
  MenuCommand(program, window, "alt+h", "Up Up Return");
  const auto confirm = x_->WaitForWindows("^Confirm", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(confirm.size(), 1u) << Log();
  ASSERT_TRUE(x_->SendKeys(confirm[0], "alt+y"));
  const auto status = program.Wait(kStartTimeout);
  ASSERT_TRUE(status.has_value()) << Log();
  EXPECT_EQ(*status, 0);
  EXPECT_NE(IniValue(Ini(), "ActRep"), "<missing>") << "the state was saved";
  const auto updater = x_->WaitForWindows("^kesper Updater ", 0, 1, kStartTimeout);
  ASSERT_EQ(updater.size(), 1u) << Log();
  EXPECT_TRUE(GrabSettled(*x_, updater[0], (samples / "updater_window.png").string()));
  ASSERT_TRUE(x_->SendKeys(updater[0], "alt+F4"));
  EXPECT_TRUE(x_->WaitForNoWindows("^kesper Updater ", 0, kStartTimeout)) << "the updater ended";
}

// ---- The Preferences and the colour selector ----

// The value of key in section of the ini text; "<missing>" when it is not there.
std::string IniValueIn(const std::string& ini, const std::string& section, const std::string& key) {
  const std::string header = "[" + section + "]";
  size_t at = ini.find(header);
  if (at == std::string::npos) return "<missing>";
  const size_t end = ini.find("\n[", at + header.size());
  const std::string body = "\n" + ini.substr(at, end == std::string::npos ? end : end - at);
  return IniValue(body.substr(1 + header.size()), key);
}

// The files the Preferences may write: the program ini, the colour file, the orb sets and the
// templates.
std::map<std::string, std::string> SettingsFiles(const fs::path& base) {
  std::map<std::string, std::string> files;
  for (const fs::path& p : {base / "kesper.ini", base / "SYS/COLOR.INI"}) {
    if (fs::exists(p)) files[p.string()] = ReadAll(p);
  }
  for (const fs::path& folder : {base / "SYS/orbs", base / "TPL"}) {
    if (!fs::exists(folder)) continue;
    for (const auto& e : fs::directory_iterator(folder))
      files[e.path().string()] = ReadAll(e.path());
  }
  return files;
}

// One change on every page, from the page the dialog opens on, each page reached with
// Ctrl+Tab (the keyboard then stands on the page's first control). helpUrl goes into the
// on-line help address; saveTemplate saves the settings as the template "mine", else a name of
// blanks is refused.
void ChangeEveryPage(TXSession& x, unsigned long dialog, int firstPage, const std::string& helpUrl,
                     bool saveTemplate, pid_t pid) {
  const std::vector<std::function<void()>> pages = {
      [&] { x.SendKeys(dialog, "space"); },              // Common: fixed wheel size
      [&] { x.SendKeys(dialog, "Tab Tab Tab space"); },  // Calculation: mean Moon nodes
      [&] { x.SendKeys(dialog, "space"); },              // Wheel: aspect glyphs off
      [&] { x.SendKeys(dialog, "Down"); },               // G.Eph 1: chart type P.day/year
      [&] { x.SendKeys(dialog, "Tab space"); },          // G.Eph 2: show stars
      [&] { x.SendKeys(dialog, "space"); },              // F.Eph: chart style Line
      [&] { x.SendKeys(dialog, "Tab Tab 3 Return"); },   // Orbs: the first cell 3
      [&] { x.SendKeys(dialog, "Up"); },                 // Tables: next year
      [&] {                                              // Network: the help address
        x.SendKeys(dialog, "Tab Tab Tab ctrl+a");
        x.XDoTool("type --delay 10 '" + helpUrl + "'");
      },
      [&] {  // Templates: a name saved, or blanks refused (the box says why, nothing is written)
        x.SendKeys(dialog, "ctrl+a");
        x.XDoTool(std::string("type --delay 10 ") + (saveTemplate ? "mine" : "'   '"));
        x.SendKeys(dialog, "Tab space");
        const auto box = x.WaitForWindows("^Information", pid, 1, kStartTimeout);
        ASSERT_EQ(box.size(), 1u);
        if (!saveTemplate) {
          const fs::path samples = SamplesDir();
          EXPECT_TRUE(x.SettledPicture(box[0], kStartTimeout)
                          .save(QString::fromStdString(
                              (samples / "kesper_template_blank_name.png").string())));
        }
        x.SendKeys(box[0], "Return");
        ASSERT_TRUE(x.WaitForNoWindows("^Information", pid, kStartTimeout));
      },
      [&] { x.SendKeys(dialog, "Right"); },   // Fin.data: GCI Trading
      [&] { x.SendKeys(dialog, "Tab Up"); },  // Eclipse: end year + 1
  };
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) x.SendKeys(dialog, "ctrl+Tab");
    pages[(static_cast<size_t>(firstPage) + i) % pages.size()]();
  }
}

TEST_F(KesperE2ETest, PreferencesCancelledLeaveTheDiskAsItWasAndOKIsFoundAtTheNextStart) {
  TChild& setup = StartKesper();
  const unsigned long first = MainWindowOf(setup);
  ASSERT_NE(first, 0u);
  Exit(setup, first);
  // The dialog opens on the page it was left on, the first one to begin with.
  std::string ini = Ini();
  for (const auto& [key, value] : {std::pair{"RightClickMenu", "1"}, {"PrefTabIndex", "0"}}) {
    const size_t at = ini.find(std::string("\n") + key + "=");
    ASSERT_NE(at, std::string::npos) << key;
    ini.replace(at + 1, ini.find('\n', at + 1) - at - 1, std::string(key) + "=" + value);
  }
  WriteAll(base_ / "kesper.ini", ini);
  const std::string year = IniValueIn(ini, "Tables", "VOCYea");
  const std::string ye = IniValueIn(ini, "Eclipses", "YE");
  const auto before = SettingsFiles(base_);

  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
  auto dialog = x_->WaitForWindows("^Preferences", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(dialog.size(), 1u) << Log();
  const fs::path samples = SamplesDir();
  ChangeEveryPage(*x_, dialog[0], 0, "https://help.example.org/a", false, program.Pid());
  EXPECT_TRUE(
      x_->SettledPicture(dialog[0], kStartTimeout)
          .save(QString::fromStdString((samples / "kesper_preferences_eclipse.png").string())));
  ASSERT_TRUE(x_->SendKeys(dialog[0], "Escape"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Preferences", program.Pid(), kStartTimeout));
  EXPECT_EQ(SettingsFiles(base_), before) << "Cancel writes nothing";

  ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
  dialog = x_->WaitForWindows("^Preferences", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(dialog.size(), 1u) << Log();
  ChangeEveryPage(*x_, dialog[0], 11, "https://help.example.org/b", true, program.Pid());
  EXPECT_TRUE(
      x_->SettledPicture(dialog[0], kStartTimeout)
          .save(QString::fromStdString((samples / "kesper_preferences_findata.png").string())));
  // OK, bottom right; the changed orbs are announced.
  const auto size = x_->WindowSize(dialog[0]);
  ASSERT_TRUE(size.has_value());
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(dialog[0]) + " " +
                        std::to_string(size->first - 45) + " " + std::to_string(size->second - 22) +
                        " click 1"),
            0);
  const auto box = x_->WaitForWindows("^Warning", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(box.size(), 1u) << Log();
  // The warning names the menu that holds "Recalculate all charts": Charts.
  EXPECT_TRUE(x_->SettledPicture(box[0], kStartTimeout)
                  .save(QString::fromStdString((samples / "kesper_orb_warning.png").string())));
  ASSERT_TRUE(x_->SendKeys(box[0], "Return"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Preferences", program.Pid(), kStartTimeout));

  // Saved at OK, and again by the next start's exit, which read them.
  const auto expect = [&](const std::string& text) {
    EXPECT_EQ(IniValueIn(text, "System", "FixedWheelSize"), "1");
    EXPECT_EQ(IniValueIn(text, "System", "TrueNode"), "0");
    EXPECT_EQ(IniValueIn(text, "System", "AspInWheel"), "0");
    EXPECT_EQ(IniValueIn(text, "GE", "LastChartTypeSel"), "1");
    EXPECT_EQ(IniValueIn(text, "GE", "ShowStars"), "1");
    EXPECT_EQ(IniValueIn(text, "TradingPlatform", "ChartStyle"), "0");
    EXPECT_EQ(IniValueIn(text, "Tables", "VOCYea"), std::to_string(std::stoi(year) + 1));
    EXPECT_EQ(IniValueIn(text, "System", "HelpOnlineURL"), "https://help.example.org/b");
    EXPECT_EQ(IniValueIn(text, "System", "GETemplName"), "mine");
    EXPECT_EQ(IniValueIn(text, "System", "FinDataSource"), "2");
    EXPECT_EQ(IniValueIn(text, "Eclipses", "YE"), std::to_string(std::stoi(ye) + 1));
    EXPECT_TRUE(fs::exists(base_ / "TPL/mine.gep"));
    // The set a new base folder takes is named.
    const std::string orbs = ReadAll(base_ / "SYS/orbs/default.orb");
    ASSERT_EQ(orbs.size(), kOrbTableBytes);
    double firstOrb = 0;
    std::memcpy(&firstOrb, orbs.data(), sizeof firstOrb);
    EXPECT_EQ(firstOrb, 3.0);
  };
  expect(Ini());
  Exit(program, window);
  TChild& again = StartKesper();
  const unsigned long next = MainWindowOf(again);
  ASSERT_NE(next, 0u);
  Exit(again, next);
  expect(Ini());
}

// The colour selector and the Preferences from the keyboard: Escape cancels (nothing
// written), Return presses the default button (Accept writes the colour file, OK the program's
// ini), Tab moves a focus frame that shows.
TEST_F(KesperE2ETest, TheColourSelectorAndThePreferencesTakeEscapeReturnAndTab) {
  SaveSampleList(1);
  SaveIni(1, 0);
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  const fs::path samples = SamplesDir();
  fs::create_directories(samples);
  const fs::path colourFile = base_ / "SYS/COLOR.INI";
  const std::string colours = ReadAll(colourFile);
  const auto open = [&](const char* keys, const char* title) {
    EXPECT_TRUE(x_->SendKeys(window, keys));
    const auto found = x_->WaitForWindows(title, program.Pid(), 1, kStartTimeout);
    EXPECT_EQ(found.size(), 1u) << Log();
    return found.empty() ? 0ul : found[0];
  };
  const auto close = [&](unsigned long dialog, const char* keys, const char* title) {
    ASSERT_TRUE(x_->SendKeys(dialog, keys));
    EXPECT_TRUE(x_->WaitForNoWindows(title, program.Pid(), kStartTimeout)) << keys;
  };
  // A file written at a time of its own: a later write shows in its time.
  const auto aged = [](const fs::path& file) {
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
    return fs::last_write_time(file);
  };

  unsigned long selector = open("alt+c", "^Color Selector");
  ASSERT_NE(selector, 0u);
  EXPECT_TRUE(GrabSettled(*x_, selector, (samples / "kesper_color_selector.png").string()));
  close(selector, "Escape", "^Color Selector");
  EXPECT_EQ(ReadAll(colourFile), colours);
  const auto colourTime = aged(colourFile);
  selector = open("alt+c", "^Color Selector");
  ASSERT_NE(selector, 0u);
  close(selector, "Return", "^Color Selector");
  // The file is written once the dialog has gone: wait for it.
  EXPECT_TRUE(
      WaitUntil([&] { return fs::last_write_time(colourFile) != colourTime; }, kStartTimeout))
      << "Return accepted: the file written";
  selector = open("alt+c", "^Color Selector");
  ASSERT_NE(selector, 0u);
  ASSERT_TRUE(x_->SendKeys(selector, "Tab Tab"));  // Repaint, Accept, Cancel
  EXPECT_TRUE(
      GrabSettled(*x_, selector, (samples / "kesper_color_selector_tab_focus.png").string()));
  close(selector, "Escape", "^Color Selector");

  unsigned long prefs = open("alt+p", "^Preferences");
  ASSERT_NE(prefs, 0u);
  ASSERT_TRUE(x_->SendKeys(prefs, "Tab Tab"));
  EXPECT_TRUE(GrabSettled(*x_, prefs, (samples / "kesper_preferences_tab_focus.png").string()));
  close(prefs, "Escape", "^Preferences");
  ASSERT_TRUE(fs::exists(base_ / "kesper.ini"));
  const auto iniTime = aged(base_ / "kesper.ini");
  prefs = open("alt+p", "^Preferences");
  ASSERT_NE(prefs, 0u);
  close(prefs, "Return", "^Preferences");
  EXPECT_TRUE(WaitUntil([&] { return fs::last_write_time(base_ / "kesper.ini") != iniTime; },
                        kStartTimeout))
      << "Return is OK: the ini written";
  Exit(program, window);
}

// ---- Starting: without a display, and from a base folder moved under another name ----

// Without a display the program says so in one line, with the way to get one, and ends with
// status 1 before Qt would abort; a display that is named but served by nobody too.
TEST(KesperWithoutDisplay, SaysSoInOneLineAndEndsWithStatusOne) {
  char pattern[] = "/tmp/kes_nodisplay-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path root = pattern;
  std::string unserved = ":987";
  while (fs::exists("/tmp/.X11-unix/X" + unserved.substr(1))) unserved += "1";
  const struct {
    const char* name;
    std::vector<std::string> env;
  } cases[] = {
      {"no display named", {}},
      {"an empty display", {"DISPLAY=", "WAYLAND_DISPLAY="}},
      {"a display nobody serves", {"DISPLAY=" + unserved}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> env = {"HOME=" + root.string(), "XDG_RUNTIME_DIR=" + root.string()};
    env.insert(env.end(), c.env.begin(), c.env.end());
    for (const char* keep : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    }
    const fs::path log = root / ("kesper" + std::to_string(n++) + ".log");
    TChild kesper({TargetFile("kesper").string()}, env, root.string(), log.string());
    const auto status = kesper.Wait(kStartTimeout);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(ReadAll(log),
              "kesper needs a display: run it from a desktop session (or over 'ssh -X', or under "
              "'xvfb-run -a' for an invisible one).\n");
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}

// A base folder copied or moved to a path without the program's name holds the program file
// of that name: it starts there, and its settings stay there.
TEST_F(KesperE2ETest, ABaseFolderMovedUnderAnotherNameStartsWhereItIs) {
  const fs::path moved = root_ / "base";
  ASSERT_EQ(moved.string().find("kesper"), std::string::npos);
  fs::rename(base_, moved);
  base_ = moved;
  const fs::path built = TargetFile("kesper").parent_path();
  for (const auto& entry : fs::directory_iterator(built)) {
    const std::string name = entry.path().filename().string();
    if (name == "kesper" || name.rfind("libnumeron.so", 0) == 0) {
      fs::copy(entry.path(), moved / name, fs::copy_options::copy_symlinks);
    }
  }
  TChild& program = StartKesper({}, (moved / "kesper").string());
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u) << Log();
  EXPECT_TRUE(x_->Windows("^Error", program.Pid()).empty()) << Log();
  Exit(program, window);
  EXPECT_TRUE(fs::is_regular_file(moved / "kesper.ini")) << "the settings beside the program";
  EXPECT_TRUE(fs::is_regular_file(moved / "DAT/charts.dat"));
  EXPECT_TRUE(fs::is_regular_file(moved / "kesper"));
}

// ---- The astrological calculator ----

TEST_F(KesperE2ETest, TheCalculatorConvertsADateAndEvaluatesAFormula) {
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  // Tools, Calculator: the third item that can be chosen, after Preferences and Color
  // selector (Templates waits for the graphic ephemeris).
  MenuCommand(program, window, "alt+o", "Down Down Return");
  const auto found =
      x_->WaitForWindows("^Astrological Calculator$", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(found.size(), 1u) << Log();
  const unsigned long calc = found[0];
  const auto click = [&](int x, int y) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(calc) + " " + std::to_string(x) +
                          " " + std::to_string(y) + " click 1"),
              0);
  };
  // The form keeps its size (608 x 413): the Julian Day box, the formula box, Exit.
  EXPECT_EQ(x_->WindowSize(calc), std::make_pair(608, 413));
  click(235, 83);
  ASSERT_TRUE(x_->SendKeys(calc, "ctrl+a"));
  ASSERT_EQ(x_->XDoTool("type --delay 30 2451545"), 0);
  click(310, 255);
  ASSERT_EQ(x_->XDoTool("type --delay 30 'Sqrt(2)*Round(2.5)'"), 0);
  ASSERT_TRUE(x_->SendKeys(calc, "Return"));
  const fs::path samples = SamplesDir();
  EXPECT_TRUE(GrabSettled(*x_, calc, (samples / "kesper_calculator.png").string()));
  click(560, 395);  // Exit keeps the Julian day and the formula
  EXPECT_TRUE(x_->WaitForViewable(calc, false, kStartTimeout)) << Log();

  Exit(program, window);
  const std::string ini = Ini();
  EXPECT_EQ(IniValue(ini, "JulianDay"), "2451545") << ini;
  EXPECT_EQ(IniValue(ini, "Formula"), "Sqrt(2)*Round(2.5)");
}

// ---- The work-list files between copies and after a cut-short save ----

// Two copies on one base folder: the first recalculates its list (Alt+R), which says so for
// its one chart, and on a full disk says only that the list was not saved; then it changes
// its list (a body hidden by a click in the positions grid) and closes; the second, started
// before, closes after it. It says so and, told No, leaves the first copy's list as it is.
TEST_F(KesperE2ETest, ACopyClosingAfterAnotherAsksBeforeReplacingItsList) {
  SaveSampleList(1);
  SaveIni(1, 0);
  const std::string original = ReadAll(base_ / "DAT/charts.dat");
  TChild& a = StartKesper({}, TargetFile("kesper").string(), WritesMayFail());
  const unsigned long first = MainWindowOf(a);
  ASSERT_NE(first, 0u);
  TChild& b = StartKesper();
  const unsigned long second = MainWindowOf(b);
  ASSERT_NE(second, 0u);
  const fs::path samples = SamplesDir();
  fs::create_directories(samples);

  // Alt+R: the box counts the one chart as one.
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(first)), 0);
  ASSERT_TRUE(x_->SendKeys(first, "alt+r"));
  const auto told = x_->WaitForWindows("^Information", a.Pid(), 1, kStartTimeout);
  ASSERT_EQ(told.size(), 1u) << Log();
  EXPECT_TRUE(GrabSettled(*x_, told[0], (samples / "kesper_recalculated_one_chart.png").string()));
  ASSERT_TRUE(x_->SendKeys(told[0], "Return"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Information", a.Pid(), kStartTimeout));
  // A list changed since that save (the Moon's row of the positions grid, 1024 x 768, the grid
  // at the right: its planet shown or not), the disk full (no byte more may be written): the
  // save's error, and no word of a save.
  const auto clickMoonRow = [&](unsigned long window) {
    ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " 840 94 click 1"), 0);
    std::this_thread::sleep_for(300ms);
  };
  clickMoonRow(first);
  const auto fileSizeLimit = [&a](const char* limit) {
    return QProcess::execute(
        "prlimit", {"--pid", QString::number(a.Pid()), QStringLiteral("--fsize=%1:").arg(limit)});
  };
  ASSERT_EQ(fileSizeLimit("0"), 0);
  ASSERT_TRUE(x_->SendKeys(first, "alt+r"));
  const auto failed = x_->WaitForWindows("^Error", a.Pid(), 1, kStartTimeout);
  ASSERT_EQ(failed.size(), 1u) << Log();
  EXPECT_TRUE(
      GrabSettled(*x_, failed[0], (samples / "kesper_recalculated_disk_full.png").string()));
  ASSERT_TRUE(x_->SendKeys(failed[0], "Return"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Error", a.Pid(), kStartTimeout));
  x_->SettledPicture(first, kStartTimeout);  // the view rebuilt: a box would have come
  EXPECT_TRUE(x_->Windows("^Information", a.Pid()).empty()) << "no box says the list was saved";
  ASSERT_EQ(fileSizeLimit("unlimited"), 0);

  // The first copy saves its list at the close.
  Exit(a, first);
  const std::string changed = ReadAll(base_ / "DAT/charts.dat");
  ASSERT_EQ(changed.size(), original.size());
  ASSERT_NE(changed, original) << "the first copy's list changed" << Log();

  // The second copy, whose list changed too, asks; No leaves the first copy's pair in place,
  // nothing set beside. (A list unchanged since it was read is not saved, nor asked about.)
  clickMoonRow(second);
  ASSERT_TRUE(x_->SendKeys(second, "alt+x"));
  const auto boxes = x_->WaitForWindows("^Warning", b.Pid(), 1, kStartTimeout);
  ASSERT_EQ(boxes.size(), 1u) << "no silent replacement" << Log();
  EXPECT_TRUE(GrabSettled(*x_, boxes[0], (samples / "kesper_work_list_changed.png").string()));
  ASSERT_TRUE(x_->SendKeys(boxes[0], "alt+n"));
  const auto status = b.Wait(kStartTimeout);
  ASSERT_TRUE(status.has_value()) << Log();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(ReadAll(base_ / "DAT/charts.dat"), changed);
  EXPECT_FALSE(fs::exists(base_ / "DAT/charts.dat.replaced"));
}

// A kill during the exit's save left the old aspect tables set aside beside the charts they
// belong to and no aspects.dat: the next start takes them back without a box.
TEST_F(KesperE2ETest, AStartAfterAnExitSaveCutShortTakesTheTablesBackWithoutABox) {
  SaveSampleList(2);
  SaveIni(1, 0);
  TChild& once = StartKesper();
  const unsigned long window = MainWindowOf(once);
  ASSERT_NE(window, 0u);
  Exit(once, window);
  const fs::path dat = base_ / "DAT";
  const std::string aspects = ReadAll(dat / "aspects.dat");
  // What a save leaves when it is cut short between its two renames.
  fs::create_hard_link(dat / "charts.dat", dat / ".charts.dat.prev");
  fs::rename(dat / "aspects.dat", dat / ".aspects.dat.prev");

  TChild& again = StartKesper();
  const unsigned long restarted = MainWindowOf(again);
  ASSERT_NE(restarted, 0u);
  x_->SettledPicture(restarted, kStartTimeout);  // the start done: a box would have come
  EXPECT_EQ(x_->Windows(".*", again.Pid()).size(), 1u) << "no box" << Log();
  EXPECT_EQ(ReadAll(dat / "aspects.dat"), aspects);
  EXPECT_FALSE(fs::exists(dat / ".aspects.dat.prev"));
  Exit(again, restarted);
}

// ---- The small dialogs ----

TEST_F(KesperE2ETest, TheDisclaimerComesNoMoreOnceAcceptedAndDecliningEndsTheProgram) {
  const fs::path samples = SamplesDir();
  // Accepted at the first start: recorded at the close; the next start goes without it.
  TChild& first = StartKesper();
  const auto shown = x_->WaitForWindows("^Disclaimer$", first.Pid(), 1, kStartTimeout);
  ASSERT_EQ(shown.size(), 1u) << Log();
  const std::string shot = (samples / "kesper_disclaimer.png").string();
  ASSERT_TRUE(GrabSettled(*x_, shown[0], shot));
  const QImage grabbed(QString::fromStdString(shot));
  EXPECT_GT(grabbed.width(), 200);
  // The picture printed to PDF and read back: the same size, the text still dark on the light
  // box.
  const QImage printed = PrintedAndReadBack(grabbed, "disclaimer");
  ASSERT_FALSE(printed.isNull());
  EXPECT_NEAR(printed.width(), grabbed.width(), 1);
  EXPECT_NEAR(printed.height(), grabbed.height(), 1);
  const auto dark = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(dark(printed), 300) << "the printed text";
  printed.save(QString::fromStdString((samples / "kesper_disclaimer_print.png").string()));
  const unsigned long window = MainWindowOf(first);
  ASSERT_NE(window, 0u);
  Exit(first, window);
  EXPECT_EQ(IniValue(Ini(), "Agreement"), "1");
  TChild& second = StartKesper();
  const unsigned long again = MainWindowOf(second);
  ASSERT_NE(again, 0u);
  x_->SettledPicture(again, kStartTimeout);  // the start done: the disclaimer would have come
  EXPECT_TRUE(x_->Windows("^Disclaimer$", second.Pid()).empty());
  Exit(second, again);

  // Declined (Tab to "Decline", Space): the program ends and saves nothing.
  const std::string ini = "[System]\nAgreement=0\nActRep=1\n";
  WriteAll(base_ / "kesper.ini", ini);
  TChild& third = StartKesper();
  const auto boxes = x_->WaitForWindows("^Disclaimer$", third.Pid(), 1, kStartTimeout);
  ASSERT_EQ(boxes.size(), 1u) << Log();
  ASSERT_TRUE(x_->SendKeys(boxes[0], "Tab space"));
  const auto status = third.Wait(kStartTimeout);
  ASSERT_TRUE(status.has_value()) << Log();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(Ini(), ini);
}

// The Save Graphics tool button (at the right of the tool bar of a 1024 x 768 window) opens
// the dialog; Save writes the wheel as a GIF file in the report folder. The wheel is one of
// three rings, whose header blocks stay whole beside the wheel in the 426 x 426 picture; the
// dialog's "Save charts" choices, which nothing reads, are disabled.
constexpr std::pair<int, int> kSaveGraphicsButton{913, 33};

TEST_F(KesperE2ETest, SaveGraphicsFromTheToolBarWritesTheWheelAsAGifFile) {
  SaveSampleList(3);
  {
    // The three samples as the rings of a wheel (its label no longer than theirs, so that the
    // tool bar keeps its places).
    std::string charts = ReadAll(base_ / "DAT/charts.dat");
    ASSERT_EQ(charts.size(), 3 * sizeof(TAstroChartStatic));
    for (size_t r = 0; r < 3; ++r) {
      charts[r * sizeof(TAstroChartStatic) + offsetof(TAstroChartStatic, MemberOfGroup)] = 3;
    }
    TAstroChartStatic group = StoredEntry("Rings", 2451545.0);
    group.GroupFlag = 1;
    group.RingCount = 3;
    for (int r = 0; r < 3; ++r) group.RingMembers[r] = static_cast<uint8_t>(r);
    charts.append(reinterpret_cast<const char*>(&group), sizeof group);
    WriteAll(base_ / "DAT/charts.dat", charts);
    TAspectBlock block{};
    ClearAllGrids(block);
    WriteAll(base_ / "DAT/aspects.dat",
             ReadAll(base_ / "DAT/aspects.dat") + std::string(StoredBytes(block)));
  }
  SaveIni(1, 3);
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                        std::to_string(kSaveGraphicsButton.first) + " " +
                        std::to_string(kSaveGraphicsButton.second) + " click 1"),
            0);
  const auto dialogs = x_->WaitForWindows("^Save Graphics$", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(dialogs.size(), 1u) << Log();
  const fs::path samples = SamplesDir();
  const std::string shot = (samples / "kesper_save_graphics.png").string();
  ASSERT_TRUE(GrabSettled(*x_, dialogs[0], shot));
  const QImage grabbed(QString::fromStdString(shot));
  const QImage printed = PrintedAndReadBack(grabbed, "save_graphics");
  ASSERT_FALSE(printed.isNull());
  EXPECT_NEAR(printed.width(), grabbed.width(), 1);
  EXPECT_NEAR(printed.height(), grabbed.height(), 1);
  printed.save(QString::fromStdString((samples / "kesper_save_graphics_print.png").string()));
  // Save, at the dialog's lower right; the box that says where the picture went is closed.
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(dialogs[0]) + " 330 287 click 1"),
            0);
  const auto saved = x_->WaitForWindows("^Information", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(saved.size(), 1u) << Log();
  ASSERT_TRUE(x_->SendKeys(saved[0], "Return"));
  const std::string gif = ReadAll(base_ / "rep/picture.gif");
  ASSERT_GT(gif.size(), 1000u);
  EXPECT_EQ(gif.substr(0, 4), "GIF8");
  const QImage picture(QString::fromStdString((base_ / "rep/picture.gif").string()));
  // At 1024 pixels the picture side leaves the chart summary its longitudes.
  EXPECT_EQ(picture.size(), QSize(426, 426)) << "the wheel picture as shown, uncut";
  picture.save(QString::fromStdString((samples / "kesper_save_graphics_three_rings.png").string()));
  // The inner ring's block at the bottom right ends within the picture: its last columns are
  // the background's.
  const QRgb background = picture.pixel(picture.width() - 1, 0);
  int inkAtTheEdge = 0;
  for (int x = picture.width() - 3; x < picture.width(); ++x) {
    for (int y = 0; y < picture.height(); ++y) inkAtTheEdge += picture.pixel(x, y) != background;
  }
  EXPECT_EQ(inkAtTheEdge, 0) << "a header line cut at the picture's right edge";
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "SavedRepName"), "picture") << "the name is remembered";
}

// ---- The chart date controls ----

// The tool bar of a 1024 x 768 window: the time-step selector and the two step buttons.
constexpr std::pair<int, int> kTimeStepSelector{603, 33};
constexpr std::pair<int, int> kStepBack{684, 33};
constexpr std::pair<int, int> kStepForward{769, 33};

// Steps by the selector's steps, forwards and back: the chart's moment moves by each, is
// saved with the work list and found there at the next start.
TEST_F(KesperE2ETest, TheTimeStepButtonsMoveTheChartByTheChosenStep) {
  SaveSampleList(1);
  SaveIni(1, 0);
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  const auto click = [&](std::pair<int, int> at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
    std::this_thread::sleep_for(400ms);
  };
  const auto moment = [&] {
    const std::string bytes = ReadAll(base_ / "DAT/charts.dat");
    double jd = 0;
    const size_t at = offsetof(TAstroChartStatic, JD);
    if (bytes.size() >= at + sizeof jd) std::memcpy(&jd, bytes.data() + at, sizeof jd);
    return jd;
  };
  // The list is saved once the steps pause.
  const auto savedAs = [&](double jd) {
    return WaitUntil([&] { return std::abs(moment() - jd) <= 1e-9; }, kStartTimeout);
  };
  const double start = 2451545.0;
  // The selector starts at "10 min": forward twice, back once.
  click(kStepForward);
  click(kStepForward);
  click(kStepBack);
  EXPECT_TRUE(savedAs(start + 10.0 / 1440)) << moment() << Log();
  // "01 day" (the selector opened, Home, seven down, Return): back once.
  click(kTimeStepSelector);
  ASSERT_TRUE(x_->SendKeys(window, "Home Down Down Down Down Down Down Down Return"));
  std::this_thread::sleep_for(300ms);
  click(kStepBack);
  EXPECT_TRUE(savedAs(start + 10.0 / 1440 - 1)) << moment() << Log();
  const fs::path samples = SamplesDir();
  const std::string shot = (samples / "kesper_time_step.png").string();
  ASSERT_TRUE(GrabSettled(*x_, window, shot));
  const QImage printed = PrintedAndReadBack(QImage(QString::fromStdString(shot)), "time_step");
  EXPECT_EQ(printed.width(), 1024);
  printed.save(QString::fromStdString((samples / "kesper_time_step_print.png").string()));
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "TimeStepInd"), "7");
  EXPECT_NEAR(moment(), start + 10.0 / 1440 - 1, 1e-9);
}

// The tool bar of a 1024 x 768 window: the house-system and ayanamsa selectors.
constexpr std::pair<int, int> kHouseSystemSelector{250, 33};
constexpr std::pair<int, int> kAyanamsaSelector{352, 33};

// House system and ayanamsa chosen from the tool bar: the chart is cast with them, and the
// next start finds them in the saved work list and shows them.
TEST_F(KesperE2ETest, HouseSystemAndAyanamsaChosenFromTheToolBarAreThereAfterARestart) {
  SaveSampleList(1);
  SaveIni(1, 0);
  const auto choose = [&](unsigned long window, std::pair<int, int> at, int item) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
    std::this_thread::sleep_for(300ms);
    std::string keys = "Home";
    for (int i = 0; i < item; ++i) keys += " Down";
    ASSERT_TRUE(x_->SendKeys(window, keys + " Return"));
    std::this_thread::sleep_for(500ms);
  };
  const auto entry = [&] {
    TAstroChartStatic e{};
    const std::string bytes = ReadAll(base_ / "DAT/charts.dat");
    if (bytes.size() >= sizeof e) std::memcpy(&e, bytes.data(), sizeof e);
    return e;
  };
  {
    TChild& program = StartKesper();
    const unsigned long window = MainWindowOf(program);
    ASSERT_NE(window, 0u);
    ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
    choose(window, kHouseSystemSelector, hsKoch);
    choose(window, kAyanamsaSelector, 3);  // Lahiri
    Exit(program, window);
  }
  const TAstroChartStatic saved = entry();
  EXPECT_EQ(saved.HouseSystem, hsKoch) << Log();
  EXPECT_EQ(+saved.Ayanamsa.Mode, 3) << Log();
  EXPECT_EQ(saved.Calculated, 1);
  // Cast with it: the offset is the library's Lahiri ayanamsa at the chart's moment.
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  EXPECT_NEAR(+saved.AyanOffset, -swe_get_ayanamsa(+saved.JD), 1e-9);

  // The next start shows them and saves them again as they are.
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  const fs::path samples = SamplesDir();
  const std::string shot = (samples / "kesper_house_system_ayanamsa.png").string();
  ASSERT_TRUE(GrabSettled(*x_, window, shot));
  const QImage printed =
      PrintedAndReadBack(QImage(QString::fromStdString(shot)), "house_system_ayanamsa");
  EXPECT_EQ(printed.width(), 1024);
  printed.save(
      QString::fromStdString((samples / "kesper_house_system_ayanamsa_print.png").string()));
  Exit(program, window);
  EXPECT_EQ(entry().HouseSystem, hsKoch);
  EXPECT_EQ(+entry().Ayanamsa.Mode, 3);
}

// ---- The mouse on the wheel ----

// Where the wheel's picture starts in a 1024 x 768 window: below the menu, the tool bar and
// the aspect panel's caption, inside the scroll box's frame.
constexpr std::pair<int, int> kWheelPictureOrigin{1, 71};
// The picture's pane of a 1024 x 768 window, the text view right of it.
constexpr int kWheelPaneWidth = 426;

// The aspect grid of the first chart as the work list's aspect file holds it: the glyph
// rectangles are where the last screen wheel drew them.
std::unique_ptr<TAspectGrid> SavedFirstGrid(const fs::path& file) {
  const std::string bytes = ReadAll(file);
  auto grid = std::make_unique<TAspectGrid>();
  if (bytes.size() < sizeof(TAspectGrid)) return nullptr;
  std::memcpy(static_cast<void*>(grid.get()), bytes.data(), sizeof(TAspectGrid));
  return grid;
}

// The first pair of the Sun to Pluto whose aspect glyph the wheel drew, if any.
std::optional<std::pair<int, int>> FirstDrawnAspectGlyph(const TAspectGrid& grid) {
  for (int i = obSun; i <= obPluto; ++i) {
    for (int j = i + 1; j <= obPluto; ++j) {
      const TRect& r = grid.GlyphRect[i][j];
      if (r.Right > r.Left && grid.Kind[i][j] >= 1 && grid.Kind[i][j] <= 6) return std::pair{i, j};
    }
  }
  return std::nullopt;
}

// A click on an aspect glyph of the wheel shows the aspect's description, which the user
// copies; a click beside every glyph closes it. The splitter dragged to the right stays there
// and is found there at the next start, where it is dragged back.
// The pixels that differ between two pictures inside r.
int PixelsChangedIn(const QImage& a, const QImage& b, const QRect& r) {
  int changed = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) changed += a.pixel(x, y) != b.pixel(x, y);
  }
  return changed;
}
// Where the aspect inspector stands when a click at (x, y) opens it: beside the click, over
// the wheel.
QRect InspectorBeside(int x, int y) {
  return {QPoint(x + 4, y + 4), QPoint(x + 119, y + 29)};
}
// The text of the window's control that has the keyboard, selected and copied as the user
// would, once it holds want (the program may not have filled it yet); the last text copied.
std::optional<std::string> CopiedOnceItHolds(const TXSession& x, unsigned long window,
                                             const std::string& want) {
  std::optional<std::string> copied;
  WaitUntil(
      [&] {
        if (x.XDoTool("key --window " + std::to_string(window) + " ctrl+a ctrl+c") != 0) {
          return false;
        }
        copied = x.SelectionText("CLIPBOARD");
        return copied && copied->find(want) != std::string::npos;
      },
      kStartTimeout);
  return copied;
}

TEST_F(KesperE2ETest, AClickOnAnAspectGlyphDescribesItAndTheSplitterDraggedStaysOverARestart) {
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini", "[System]\nActRep=1\nWorkChartListIndex=0\nVSplitPos=600\n");
  // A first run draws the wheel; its close saves where the glyphs went.
  {
    TChild& program = StartKesper();
    const unsigned long window = MainWindowOf(program);
    ASSERT_NE(window, 0u);
    Exit(program, window);
  }
  const std::unique_ptr<TAspectGrid> grid = SavedFirstGrid(base_ / "DAT/aspects.dat");
  ASSERT_TRUE(grid);
  const std::optional<std::pair<int, int>> aspect = FirstDrawnAspectGlyph(*grid);
  ASSERT_TRUE(aspect) << "the wheel drew aspect glyphs";
  const TRect& glyph = grid->GlyphRect[aspect->first][aspect->second];

  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  const auto click = [&](int x, int y) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) +
                          " " + std::to_string(y) + " click 1"),
              0);
    std::this_thread::sleep_for(400ms);
  };
  const int gx = kWheelPictureOrigin.first + (glyph.Left + glyph.Right) / 2;
  const int gy = kWheelPictureOrigin.second + (glyph.Top + glyph.Bottom) / 2;
  const QRect beside = InspectorBeside(gx, gy);
  const QImage start = x_->SettledPicture(window, kStartTimeout);
  click(gx, gy);
  // The inspector shows beside the click and has the keyboard: its text selected and copied.
  ASSERT_TRUE(x_->WaitForPicture(
      window, [&](const QImage& now) { return PixelsChangedIn(now, start, beside) > 300; },
      kStartTimeout))
      << "the inspector beside the click";
  const std::optional<std::string> copied = CopiedOnceItHolds(*x_, window, "Exact at ");
  ASSERT_TRUE(copied) << Log();
  const QString text = QString::fromStdString(*copied);
  static const char* const kAspects[] = {"",        "Opposition", "Square",      "Trine",
                                         "Sextile", "Quincunx",   "Semi-sextile"};
  static const char* const kPlanets[] = {"",        "Sun",    "Moon",   "Mercury", "Venus", "Mars",
                                         "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
  const QString pair = QString::fromLatin1(kPlanets[aspect->first]) + " - " +
                       QString::fromLatin1(kPlanets[aspect->second]);
  EXPECT_TRUE(
      text.startsWith(kAspects[grid->Kind[aspect->first][aspect->second]], Qt::CaseInsensitive))
      << *copied;
  EXPECT_TRUE(text.contains(pair)) << *copied;
  EXPECT_TRUE(text.contains("Exact at ")) << *copied;

  const fs::path samples = SamplesDir();
  const std::string shot = (samples / "kesper_aspect_inspector.png").string();
  const QImage grabbed = x_->SettledPicture(window, kStartTimeout);
  ASSERT_TRUE(grabbed.save(QString::fromStdString(shot)));
  const QImage printed = PrintedAndReadBack(grabbed, "aspect_inspector");
  ASSERT_FALSE(printed.isNull());
  EXPECT_EQ(printed.size(), grabbed.size());
  printed.save(QString::fromStdString((samples / "kesper_aspect_inspector_print.png").string()));
  // The inspector stands beside the click, over the wheel: the grabbed window differs there
  // from the same place once it is closed by a click beside every glyph.
  click(kWheelPictureOrigin.first + 3, kWheelPictureOrigin.second + 3);
  EXPECT_TRUE(x_->WaitForPicture(
      window, [&](const QImage& now) { return PixelsChangedIn(now, grabbed, beside) > 300; },
      kStartTimeout))
      << "the inspector was there and is gone";

  // The splitter, at 600 pixels from the left (its handle 4 pixels wide), dragged 50 to the
  // right.
  const auto drag = [&](int from, int to) {
    const std::string w = std::to_string(window);
    ASSERT_EQ(x_->XDoTool("mousemove --window " + w + " " + std::to_string(from) +
                          " 400 mousedown 1 mousemove --window " + w + " " +
                          std::to_string((from + to) / 2) + " 400 mousemove --window " + w + " " +
                          std::to_string(to) + " 400 mouseup 1"),
              0);
    std::this_thread::sleep_for(500ms);
  };
  drag(602, 652);
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "VSplitPos"), "650");

  // At the next start the splitter is where it was left: dragged back from there.
  TChild& again = StartKesper();
  const unsigned long second = MainWindowOf(again);
  ASSERT_NE(second, 0u);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(second)), 0);
  const std::string w = std::to_string(second);
  ASSERT_EQ(x_->XDoTool("mousemove --window " + w + " 702 400 mousedown 1 mousemove --window " + w +
                        " 677 400 mousemove --window " + w + " 652 400 mouseup 1"),
            0);
  std::this_thread::sleep_for(500ms);
  Exit(again, second);
  EXPECT_EQ(IniValue(Ini(), "VSplitPos"), "650");
}

// ---- A click on a planet of the wheel ----

// The Sun's labels are drawn in a colour of their own: where the wheel drew the Sun is where
// the picture holds that colour.
constexpr QRgb kSunColour = qRgb(1, 254, 2);

// The centre of the pixels of colour in image; none when there are none.
std::optional<std::pair<int, int>> CentreOfColour(const QImage& image, QRgb colour) {
  long long sx = 0, sy = 0, n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) continue;
      sx += x;
      sy += y;
      ++n;
    }
  }
  if (n == 0) return std::nullopt;
  return std::pair{static_cast<int>(sx / n), static_cast<int>(sy / n)};
}

// A click on a planet's glyph shows no details and changes nothing; a click on an aspect
// glyph describes the aspect, and a click on the planet then closes the description.
TEST_F(KesperE2ETest, AClickOnAPlanetShowsNothingAndAnAspectClickStillDescribesIt) {
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini", "[System]\nActRep=1\nWorkChartListIndex=0\n");
  // The Sun (object 1) in its own colour in every colour set.
  std::string colours = ReadAll(base_ / "SYS/COLOR.INI");
  const std::string sunKey = "\n1=";
  const std::string sunColour =
      std::to_string(qBlue(kSunColour) << 16 | qGreen(kSunColour) << 8 | qRed(kSunColour));
  int sets = 0;
  for (size_t at = colours.find(sunKey); at != std::string::npos;
       at = colours.find(sunKey, at + 1), ++sets) {
    const size_t end = colours.find_first_of("\r\n", at + sunKey.size());
    colours.replace(at + sunKey.size(), end - at - sunKey.size(), sunColour);
  }
  ASSERT_GE(sets, 1);
  WriteAll(base_ / "SYS/COLOR.INI", colours);
  {
    TChild& program = StartKesper();
    const unsigned long window = MainWindowOf(program);
    ASSERT_NE(window, 0u);
    Exit(program, window);
  }
  const std::unique_ptr<TAspectGrid> grid = SavedFirstGrid(base_ / "DAT/aspects.dat");
  ASSERT_TRUE(grid);
  const std::optional<std::pair<int, int>> aspect = FirstDrawnAspectGlyph(*grid);
  ASSERT_TRUE(aspect) << "the wheel drew aspect glyphs";
  const TRect& glyph = grid->GlyphRect[aspect->first][aspect->second];

  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  const std::string id = std::to_string(window);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + id), 0);
  const auto click = [&](int x, int y) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + id + " " + std::to_string(x) + " " +
                          std::to_string(y) + " click 1"),
              0);
    std::this_thread::sleep_for(400ms);
  };
  // The window as the start leaves it: the Sun drawn in the wheel's picture (its pane; the
  // text view is right of it), and the summary beside the wheel, written after the wheel's
  // paint, done: the picture once it stays the same.
  const auto sunIn = [](const QImage& picture) {
    return CentreOfColour(picture.copy(0, kWheelPictureOrigin.second, kWheelPaneWidth, 600),
                          kSunColour);
  };
  ASSERT_TRUE(x_->WaitForPicture(
      window, [&](const QImage& now) { return sunIn(now).has_value(); }, kStartTimeout))
      << "the Sun is drawn in its colour";
  const QImage before = x_->SettledPicture(window, kStartTimeout, 2s);
  const std::optional<std::pair<int, int>> sun = sunIn(before);
  ASSERT_TRUE(sun) << "the Sun is drawn in its colour";
  const int sx = sun->first, sy = kWheelPictureOrigin.second + sun->second;
  const int px = sx - kWheelPictureOrigin.first, py = sy - kWheelPictureOrigin.second;
  ASSERT_FALSE(px >= glyph.Left - 1 && px <= glyph.Right + 1 && py >= glyph.Top - 1 &&
               py <= glyph.Bottom + 1)
      << "the Sun is not on the aspect glyph";
  click(sx, sy);
  const QImage planet = x_->SettledPicture(window, kStartTimeout, 1s);
  EXPECT_EQ(x_->Windows(".*", program.Pid()).size(), 1u) << "no box, no other window";
  // The picture's pane (the text view's caret may blink meanwhile).
  EXPECT_EQ(planet.copy(0, 0, kWheelPaneWidth, 768), before.copy(0, 0, kWheelPaneWidth, 768))
      << "nothing shown, nothing changed";

  // The aspect's glyph: its description, copied as the user would.
  const int gx = kWheelPictureOrigin.first + (glyph.Left + glyph.Right) / 2;
  const int gy = kWheelPictureOrigin.second + (glyph.Top + glyph.Bottom) / 2;
  click(gx, gy);
  ASSERT_TRUE(x_->WaitForPicture(
      window,
      [&](const QImage& now) {
        return PixelsChangedIn(now, before, InspectorBeside(gx, gy)) > 300;
      },
      kStartTimeout))
      << "the description beside the click";
  const std::optional<std::string> copied = CopiedOnceItHolds(*x_, window, "Exact at ");
  ASSERT_TRUE(copied) << Log();
  EXPECT_NE(copied->find("Exact at "), std::string::npos) << *copied;
  const fs::path samples = SamplesDir();
  const std::string shot = (samples / "kesper_planet_and_aspect_click.png").string();
  const QImage described = x_->SettledPicture(window, kStartTimeout);
  ASSERT_TRUE(described.save(QString::fromStdString(shot)));
  EXPECT_NE(described, before) << "the description is shown";
  const QImage printed = PrintedAndReadBack(described, "planet_and_aspect_click");
  EXPECT_EQ(printed.size(), described.size());
  printed.save(
      QString::fromStdString((samples / "kesper_planet_and_aspect_click_print.png").string()));
  // The planet again: the description goes, and the picture is as it was.
  click(sx, sy);
  EXPECT_TRUE(x_->WaitForPicture(
      window,
      [&](const QImage& now) {
        return now.copy(0, 0, kWheelPaneWidth, 768) == before.copy(0, 0, kWheelPaneWidth, 768);
      },
      kStartTimeout))
      << "the description gone, the wheel as it was";
  Exit(program, window);
}

// A year of the void-of-course Moon, chosen from the menu in the wheel view: the text view
// takes the window's width beside its scroll bar, the year's first table at the top. Neither
// the wheel's summary nor the report opens with a word of it selected.
TEST_F(KesperE2ETest, AYearOfTheVoidOfCourseMoonFillsTheWindowFromTheWheelView) {
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=0\n[Tables]\nVOCYea=2024\nVOCMon=1\n"
           "VOCNumPer=12\n");
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  const QImage wheel = x_->SettledPicture(window, kStartTimeout);
  EXPECT_EQ(SelectionPixels(wheel, QRect(0, 60, wheel.width(), wheel.height() - 80)), 0)
      << "nothing selected in the summary";
  MenuCommand(program, window, "alt+t", "v");  // Tables, Void Moon
  // The view is built once the menu is gone; the message loop paints it then.
  const auto until = std::chrono::steady_clock::now() + kStartTimeout;
  while (x_->Windows(".*", program.Pid()).size() > 1 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(100ms);
  }
  const fs::path samples = SamplesDir();
  const std::string shot = (samples / "kesper_void_moon_year.png").string();
  ASSERT_TRUE(GrabSettled(*x_, window, shot));
  const QImage grabbed(QString::fromStdString(shot));
  EXPECT_EQ(std::make_pair(grabbed.width(), grabbed.height()), *x_->WindowSize(window));
  EXPECT_EQ(SelectionPixels(grabbed, QRect(0, 60, grabbed.width(), grabbed.height() - 80)), 0)
      << "nothing selected in the report";

  // A month 00 typed in the report's date is refused with a word, not made another month.
  ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " 84 33 click 1"), 0);
  ASSERT_EQ(x_->XDoTool("key --clearmodifiers ctrl+a"), 0);
  ASSERT_EQ(x_->XDoTool("type --delay 25 '01/00/2024 00:00:00'"), 0);
  ASSERT_EQ(x_->XDoTool("key --clearmodifiers Return"), 0);
  const auto refused = x_->WaitForWindows("^Warning", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(refused.size(), 1u) << "a word on the month 00";
  EXPECT_TRUE(
      GrabSettled(*x_, refused[0], (samples / "kesper_void_moon_month_refused.png").string()));
  ASSERT_TRUE(x_->SendKeys(refused[0], "Return"));
  EXPECT_TRUE(x_->WaitForNoWindows("^Warning", program.Pid(), kStartTimeout));

  // The Preferences open on the tables' page at the report's start year: 2023 typed over 2024
  // from its first digit, the old digits deleted, and Return (OK) is the year kept.
  ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
  const auto prefs = x_->WaitForWindows("^Preferences", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(prefs.size(), 1u) << Log();
  ASSERT_FALSE(x_->SettledPicture(prefs[0], kStartTimeout).isNull());
  ASSERT_TRUE(x_->SendKeys(prefs[0], "Home 2 0 2 3 shift+End Delete"));
  EXPECT_TRUE(GrabSettled(*x_, prefs[0], (samples / "kesper_preferences_year_typed.png").string()));
  ASSERT_TRUE(x_->SendKeys(prefs[0], "Return"));
  EXPECT_TRUE(x_->WaitForNoWindows("^Preferences", program.Pid(), kStartTimeout)) << "Return is OK";
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "4");
  EXPECT_EQ(IniValue(Ini(), "VOCYea"), "2023") << "the year typed over the one shown";
  EXPECT_EQ(IniValue(Ini(), "VOCMon"), "1") << "the month 00 refused";
}

}  // namespace
}  // namespace kes::test

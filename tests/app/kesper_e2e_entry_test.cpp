// The real program under Xvfb: numbers and dates typed key by key are stored as meant or
// refused whole, in English and in Russian.
#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
namespace {

// What the window shows once it has stopped changing, saved as a PNG file.
bool GrabEntryWindow(const TXSession& x, unsigned long window, const std::string& pngFile) {
  const QImage picture = x.SettledPicture(window, kStartTimeout);
  return !picture.isNull() && picture.save(QString::fromStdString(pngFile), "PNG");
}

// The value of key in section of the ini text.
std::string EntryIniValue(const std::string& ini, const std::string& section,
                          const std::string& key) {
  const size_t at = ini.find("[" + section + "]");
  if (at == std::string::npos) return "<missing>";
  const size_t end = ini.find("\n[", at + 1);
  return IniValue(ini.substr(at, end == std::string::npos ? end : end - at), key);
}

// The settings of a start in the Moon-through-the-houses view, whose Preferences open on the
// tables' page, with the December start month of that table.
void SaveTablesIni(const fs::path& base, int language) {
  WriteAll(base / "kesper.ini",
           "[System]\nActRep=9\nWorkChartListIndex=0\nLng=" + std::to_string(language) +
               "\n[Tables]\nMTHYea=2024\nMTHMon=12\nMTHNumPer=2\n");
}

// A month typed beyond its range in the Preferences ("13" over 12, which passes through 1 on
// the way) is refused with one box naming the field and its group, the field shows 12 again
// and OK stores 12; the calculator's date typed as fourteen digits from its start is the date
// meant, and one that does not exist is refused. The Russian box says the same.
TEST_F(KesperE2ETest, NumbersAndDatesTypedAreStoredAsMeantOrRefusedWhole) {
  SaveSampleList(1);
  SaveTablesIni(base_, 0);
  const fs::path samples = SamplesDir();
  {
    TChild& program = StartKesper();
    const unsigned long window = MainWindowOf(program);
    ASSERT_NE(window, 0u) << Log();
    ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
    const auto prefs = x_->WaitForWindows("^Preferences", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(prefs.size(), 1u) << Log();
    ASSERT_FALSE(x_->SettledPicture(prefs[0], kStartTimeout).isNull());
    // From the VOC table's start year to the Moon-transit table's start month.
    ASSERT_TRUE(x_->SendKeys(prefs[0], "Tab Tab Tab Tab Tab 1 3 Tab"));
    const auto box = x_->WaitForWindows("^Warning$", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(box.size(), 1u) << Log();
    EXPECT_TRUE(
        GrabEntryWindow(*x_, box[0], (samples / "kesper_entry_month_refused.png").string()));
    ASSERT_TRUE(x_->SendKeys(box[0], "Return"));
    ASSERT_TRUE(x_->WaitForNoWindows("^Warning$", program.Pid(), kStartTimeout));
    EXPECT_TRUE(GrabEntryWindow(*x_, prefs[0], (samples / "kesper_entry_month_kept.png").string()));
    ASSERT_TRUE(x_->SendKeys(prefs[0], "Return"));  // OK
    ASSERT_TRUE(x_->WaitForNoWindows("^Preferences", program.Pid(), kStartTimeout)) << Log();

    // The calculator opens with the keyboard in its date.
    MenuCommand(program, window, "alt+o", "Down Down Return");
    const auto calc =
        x_->WaitForWindows("^Astrological Calculator$", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(calc.size(), 1u) << Log();
    ASSERT_FALSE(x_->SettledPicture(calc[0], kStartTimeout).isNull());
    ASSERT_TRUE(x_->SendKeys(calc[0], "Home"));
    ASSERT_EQ(x_->XDoTool("type --delay 30 01012000120000"), 0);
    ASSERT_TRUE(x_->SendKeys(calc[0], "Tab"));
    EXPECT_TRUE(
        GrabEntryWindow(*x_, calc[0], (samples / "kesper_entry_calculator_date.png").string()));
    ASSERT_TRUE(x_->SendKeys(calc[0], "shift+Tab Home"));
    ASSERT_EQ(x_->XDoTool("type --delay 30 29022001"), 0);
    ASSERT_TRUE(x_->SendKeys(calc[0], "Return"));
    const auto refused = x_->WaitForWindows("^Warning$", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(refused.size(), 1u) << Log();
    EXPECT_TRUE(GrabEntryWindow(*x_, refused[0],
                                (samples / "kesper_entry_calculator_refused.png").string()));
    ASSERT_TRUE(x_->SendKeys(refused[0], "Return"));
    ASSERT_TRUE(x_->WaitForNoWindows("^Warning$", program.Pid(), kStartTimeout));
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(calc[0]) + " 560 395 click 1"),
              0);  // Exit keeps the Julian day
    EXPECT_TRUE(x_->WaitForViewable(calc[0], false, kStartTimeout)) << Log();
    Exit(program, window);
    const std::string ini = Ini();
    EXPECT_EQ(EntryIniValue(ini, "Tables", "MTHMon"), "12") << "the month shown before, not 1";
    EXPECT_EQ(IniValue(ini, "JulianDay"), "2451545") << "1 January 2000 12:00, not 20001";
  }

  // The same refusal in Russian.
  std::string ini = Ini();
  ini.replace(ini.find("\nLng=0"), 6, "\nLng=1");
  WriteAll(base_ / "kesper.ini", ini);
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u) << Log();
  ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
  const auto prefs = x_->WaitForWindows("^Настройки", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(prefs.size(), 1u) << Log();
  ASSERT_FALSE(x_->SettledPicture(prefs[0], kStartTimeout).isNull());
  ASSERT_TRUE(x_->SendKeys(prefs[0], "Tab Tab Tab Tab Tab 1 3 Tab"));
  const auto box = x_->WaitForWindows("^Предупреждение$", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(box.size(), 1u) << Log();
  EXPECT_TRUE(
      GrabEntryWindow(*x_, box[0], (samples / "kesper_entry_month_refused_ru.png").string()));
  ASSERT_TRUE(x_->SendKeys(box[0], "Return"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Предупреждение$", program.Pid(), kStartTimeout));
  ASSERT_TRUE(x_->SendKeys(prefs[0], "Escape"));
  ASSERT_TRUE(x_->WaitForNoWindows("^Настройки", program.Pid(), kStartTimeout)) << Log();
  Exit(program, window);
  EXPECT_EQ(EntryIniValue(Ini(), "Tables", "MTHMon"), "12");
}

}  // namespace
}  // namespace kes::test

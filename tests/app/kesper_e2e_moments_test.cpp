// What the wheel view of the real program shows of the chart and moment shown, on a virtual
// display: the tool bar's date for every kind of chart (a return's moment, read-only), a date
// typed for a solar-arc direction (the chart of that date, against libswe), Escape in the date
// edit, anonymous mode in the tool bar, and the wheel header and summary as printed (the
// return's moment, a tri-wheel's transit ring on the clock of its own date, two sidereal rings'
// ayanamsas and house systems).
#include <QRegularExpression>

#include "core/astro/chart/progressed_moment.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/time/calendar.h"
#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
// Named, so that the helpers meet no others of the same name in the target's unity build.
namespace moments_view {
namespace {

// Paris, 1990-06-15 08:00 CEST.
const double kParisJD = JulDayGregorian(15, 6, 1990, 6);
constexpr double kParisLat = 48.85341, kParisLon = 2.3488;
// A Sun return moment of 2026 (UT), 14:05 on the clocks of Paris.
const double kReturnJD = JulDayGregorian(15, 6, 2026, 12 + 5.0 / 60);
// The tri-wheel's transit: 15 December 2026, 12:00 UT, 13:00 on the clocks of Paris.
const double kTransitJD = JulDayGregorian(15, 12, 2026, 12);
// The date typed for the solar-arc direction.
const double kDirectedTo = JulDayGregorian(15, 6, 2031, 12);
constexpr double kYearDays = 365.242199074074;

enum TEntry {
  enParis,
  enReturn,
  enSolarArc,
  enTransit,
  enProgression,
  enNatal,
  enTriWheel,
  enFagan,
  enBiWheel
};

TAstroChartStatic Paris(const std::string& name, uint8_t kind) {
  TAstroChartStatic e = StoredEntry(name, kParisJD);
  SetStaticText(e.PlaceName, "Paris, France");
  e.GeoLat = kParisLat;
  e.GeoLon = kParisLon;
  e.ChartKind = kind;
  e.HouseSystem = hsPlacidus;
  e.ZoneHours = 1;
  e.DSTHours = 1;
  e.LocalJD = e.JD + 2.0 / 24;
  e.Calculated = 0;
  for (int o = obSun; o <= obPluto; ++o) e.ObjOn[o] = e.ObjShown[o] = 1;
  for (int o = obCusp1; o <= obCusp12; ++o) e.ObjOn[o] = e.ObjShown[o] = 1;
  return e;
}

// Places in the window of 1270 x 960 pixels, while the work-chart selector is as wide as its
// longest label: the selector, the date edit, the status line's last panel.
constexpr std::pair<int, int> kWorkChartSelector{215, 33};
constexpr std::pair<int, int> kDateEdit{615, 33};
const QRect kStatusMessage(750, 936, 490, 18);
// The Preferences dialog: the Common page's tab and its anonymous mode.
constexpr std::pair<int, int> kCommonTab{50, 24};
constexpr std::pair<int, int> kAnonymousMode{29, 184};
// The File menu's print items: Print Graphics, then Print Text.
constexpr char kPrintGraphics[] = "Return";
constexpr char kPrintText[] = "Down Return";

const QStringList kSigns = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                            "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

// The chart summary's longitude of the named point, "dd°mm'ss" sign"; NaN without the row.
double SummaryLongitude(const QString& text, const QString& name) {
  const QRegularExpression row("(?m)^" + QRegularExpression::escape(name) +
                               R"re(\s+(\d\d)°(\d\d)'(\d\d)"\s+(\w+)\s)re");
  const QRegularExpressionMatch m = row.match(text);
  if (!m.hasMatch() || !kSigns.contains(m.captured(4))) return NAN;
  return kSigns.indexOf(m.captured(4)) * 30 + m.captured(1).toInt() + m.captured(2).toInt() / 60.0 +
         m.captured(3).toInt() / 3600.0;
}

// The dark pixels of the picture inside r: text written there.
int DarkIn(const QImage& picture, const QRect& r) {
  int ink = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      ink += picture.valid(x, y) && qGray(picture.pixel(x, y)) < 128;
    }
  }
  return ink;
}

double SweLon(double jd, int body) {
  double x[6];
  char err[AS_MAXCH];
  EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH, x, err), 0) << err;
  return x[0];
}

}  // namespace

class KesperE2EMomentsTest : public KesperE2ETest {
 protected:
  void SaveWorkList() {
    fs::create_directories(base_ / "SYS/orbs");
    const std::vector<double> orbs(kOrbTableBytes / sizeof(double), kDefaultOrb);
    WriteAll(base_ / "SYS/orbs/.orb",
             std::string(reinterpret_cast<const char*>(orbs.data()), orbs.size() * sizeof(double)));
    std::vector<TAstroChartStatic> list;
    TAstroChartStatic paris = Paris("Paris Test", ckNatal);
    paris.Ayanamsa.Mode = 3;  // Lahiri
    list.push_back(paris);
    TAstroChartStatic sunReturn = Paris("Paris Test: Sun Return 2026", ckReturn);
    sunReturn.JD = sunReturn.TargetJD = kReturnJD;
    sunReturn.LocalJD = kReturnJD + 2.0 / 24;
    list.push_back(sunReturn);
    TAstroChartStatic arc = Paris("Paris Test: D.Sol.arc", ckDirSolarArc);
    arc.TargetJD = kParisJD + 30 * kYearDays;
    list.push_back(arc);
    // The tri-wheel's rings came with the natal chart's zone and summer time.
    TAstroChartStatic transit = Paris("Paris Test:Transit", ckTransit);
    transit.JD = transit.TargetJD = kTransitJD;
    transit.LocalJD = kTransitJD + 2.0 / 24;
    list.push_back(transit);
    TAstroChartStatic progression = Paris("Paris Test:P.day/year", ckProgDayYear);
    progression.TargetJD = kTransitJD;
    progression.JD = ProgressedJD(ckProgDayYear, kTransitJD, kParisJD);
    list.push_back(progression);
    list.push_back(Paris("Paris Test:Natal", ckNatal));
    for (int r = enTransit; r <= enNatal; ++r) list[r].MemberOfGroup = enTriWheel;
    TAstroChartStatic group = StoredEntry("Paris Test:T+P+N", kParisJD);
    group.GroupFlag = 1;
    group.RingCount = 3;
    group.RingMembers[0] = enTransit;
    group.RingMembers[1] = enProgression;
    group.RingMembers[2] = enNatal;
    list.push_back(group);
    TAstroChartStatic fagan = Paris("Paris Fagan Koch", ckNatal);
    fagan.Ayanamsa.Mode = 2;  // Fagan/Bradley
    fagan.HouseSystem = hsKoch;
    list.push_back(fagan);
    list[enParis].MemberOfGroup = list[enFagan].MemberOfGroup = enBiWheel;
    TAstroChartStatic pair = StoredEntry("Lahiri+Fagan", kParisJD);
    pair.GroupFlag = 1;
    pair.RingCount = 2;
    pair.RingMembers[0] = enParis;
    pair.RingMembers[1] = enFagan;
    list.push_back(pair);

    std::string charts;
    std::string aspects;
    TAspectBlock block{};
    ClearAllGrids(block);
    for (const TAstroChartStatic& e : list) {
      charts.append(reinterpret_cast<const char*>(&e), sizeof e);
      aspects.append(StoredBytes(block));
    }
    WriteAll(base_ / "DAT/charts.dat", charts);
    WriteAll(base_ / "DAT/aspects.dat", aspects);
  }

  void Screenshot(unsigned long window, const std::string& sample) {
    EXPECT_TRUE(x_->Grab(window, (SamplesDir() / (sample + ".png")).string()));
  }

  void Click(unsigned long window, std::pair<int, int> at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
  }

  // Chooses the work-list entry in the tool bar's selector, as a user does with the keys, and
  // waits until the view is drawn again.
  void SelectEntry(TChild& program, unsigned long window, int entry) {
    const QImage before = x_->SettledPicture(window, kStartTimeout);
    Click(window, kWorkChartSelector);
    ASSERT_GE(x_->WaitForWindows(".*", program.Pid(), 2, 10s).size(), 2u);
    std::string keys = "Home";
    for (int i = 0; i < entry; ++i) keys += " Down";
    ASSERT_EQ(x_->XDoTool("key " + keys + " Return"), 0);
    ASSERT_TRUE(x_->WaitForPicture(
        window, [&](const QImage& p) { return p != before; }, kStartTimeout));
    x_->SettledPicture(window, kStartTimeout);
  }

  // Types keys over the whole text of the tool bar's date edit.
  void TypeDate(unsigned long window, const std::string& keys) {
    Click(window, kDateEdit);
    ASSERT_EQ(x_->XDoTool("key ctrl+a"), 0);
    ASSERT_EQ(x_->XDoTool("type --delay 20 " + keys), 0);
  }

  // Prints by the File menu's item that keys reach; the text of the first page, the PDF kept
  // among the samples.
  QString Printed(TChild& program, unsigned long window, const char* keys,
                  const std::string& sample) {
    const QStringList pages = PrintByMenu(program, window, keys);
    EXPECT_FALSE(pages.isEmpty()) << Log();
    if (pages.isEmpty()) return {};
    fs::copy_file(PrintFile(), SamplesDir() / (sample + ".pdf"),
                  fs::copy_options::overwrite_existing);
    return pages[0];
  }

  // The work-list entry as the program saved it.
  TAstroChartStatic SavedEntry(int index) {
    const std::string stored = ReadAll(base_ / "DAT/charts.dat");
    TAstroChartStatic e{};
    const size_t at = static_cast<size_t>(index) * sizeof e;
    EXPECT_GE(stored.size(), at + sizeof e);
    if (stored.size() >= at + sizeof e) std::memcpy(&e, stored.data() + at, sizeof e);
    return e;
  }
};

// A start on a return chart, a date typed for a solar-arc direction and one abandoned with
// Escape, a tri-wheel and a bi-wheel of two sidereal rings, then anonymous mode; the prints
// read back, the work list read back at the exit.
TEST_F(KesperE2EMomentsTest, TheToolBarAndTheHeaderNameTheChartAndMomentShown) {
  SaveWorkList();
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=1\nShowPrinterSetup=0\nWheelPrintOptions=7\n"
           "WheelTablesShowSeconds=1\n");
  TChild& program = StartKesper({"KES_PDF_PRINTER=" + PrintFile()});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1270 960"), 0);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  x_->SettledPicture(window, kStartTimeout);

  // The return: its moment in the header, on screen and on paper, and in the tool bar, where
  // a date typed moves nothing and the status line says why.
  const QString returned = Printed(program, window, kPrintGraphics, "kesper_moments_return");
  EXPECT_TRUE(returned.contains("Jun 15, 2026 14:05 (+01:00 +01:00)"))
      << returned.left(600).toStdString();
  TypeDate(window, "01");
  ASSERT_EQ(x_->XDoTool("key Return"), 0);
  ASSERT_TRUE(x_->WaitForPicture(
      window, [](const QImage& p) { return DarkIn(p, kStatusMessage) > 20; }, kStartTimeout))
      << "the status line says why a return takes no date";
  Screenshot(window, "kesper_moments_return");

  // The solar-arc direction: a date typed casts the chart of that date, its summary headed
  // with it; the Moon directed by the arc libswe gives.
  SelectEntry(program, window, enSolarArc);
  TypeDate(window, "15062031120000");
  ASSERT_EQ(x_->XDoTool("key Tab"), 0);
  x_->SettledPicture(window, kStartTimeout);
  const QString directed = Printed(program, window, kPrintText, "kesper_moments_solar_arc_text");
  EXPECT_TRUE(directed.contains("Forecast for 15 June 2031, 12:00:00 UT"))
      << directed.left(600).toStdString();
  // The Moon moved by the Sun's arc from the natal moment to a day for each year.
  const double k = (kDirectedTo - kParisJD) / kYearDays;
  const double moon =
      Norm360(SweLon(kParisJD, SE_MOON) + SweLon(kParisJD + k, SE_SUN) - SweLon(kParisJD, SE_SUN));
  const double printedMoon = SummaryLongitude(directed, "Moon");
  EXPECT_LE(std::min(Norm360(printedMoon - moon), Norm360(moon - printedMoon)), 1.0 / 3600)
      << printedMoon << " against " << moon;
  // A date typed and abandoned with Escape: the chart's date is back, leaving moves nothing.
  TypeDate(window, "01012000120000");
  ASSERT_EQ(x_->XDoTool("key Escape Tab"), 0);
  x_->SettledPicture(window, kStartTimeout);
  Screenshot(window, "kesper_moments_escape");

  // The tri-wheel: the transit ring on the clock of its own date (13:00 in December), the
  // progression's moment in UT, said so.
  SelectEntry(program, window, enTriWheel);
  const QString rings = Printed(program, window, kPrintGraphics, "kesper_moments_tri_wheel");
  Screenshot(window, "kesper_moments_tri_wheel");
  EXPECT_TRUE(rings.contains("Dec 15, 2026 13:00 (+01:00 +00:00)"))
      << rings.left(800).toStdString();
  EXPECT_TRUE(rings.contains("Dec 15, 2026 12:00 GMT")) << rings.left(800).toStdString();

  // Two sidereal rings: each ring's ayanamsa, and each ring's house system in the legend.
  SelectEntry(program, window, enBiWheel);
  const QString pair = Printed(program, window, kPrintGraphics, "kesper_moments_two_zodiacs");
  Screenshot(window, "kesper_moments_two_zodiacs");
  EXPECT_TRUE(pair.contains("Ayan. Lahiri")) << pair.left(800).toStdString();
  EXPECT_TRUE(pair.contains("Ayan. Fagan/Bradley")) << pair.left(800).toStdString();
  EXPECT_TRUE(pair.contains("Placidus (outer), Koch (inner)")) << pair.toStdString();

  // Anonymous mode: the tool bar names no chart and shows no birth date.
  SelectEntry(program, window, enParis);
  ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
  const auto dialog = x_->WaitForWindows("^Preferences", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(dialog.size(), 1u) << Log();
  x_->SettledPicture(dialog[0], kStartTimeout);
  Click(dialog[0], kCommonTab);
  Click(dialog[0], kAnonymousMode);
  const auto size = x_->WindowSize(dialog[0]);
  ASSERT_TRUE(size.has_value());
  Click(dialog[0], {size->first - 45, size->second - 22});
  ASSERT_TRUE(x_->WaitForNoWindows("^Preferences", program.Pid(), kStartTimeout)) << Log();
  x_->SettledPicture(window, kStartTimeout);
  Screenshot(window, "kesper_moments_anonymous");
  Exit(program, window);

  // What the list holds: the direction at the date typed and cast at the natal moment, the
  // transit ring on the clock of its date.
  const TAstroChartStatic arc = SavedEntry(enSolarArc);
  EXPECT_NEAR(+arc.TargetJD, kDirectedTo, 1.0 / 86400);
  EXPECT_NEAR(+arc.JD, kParisJD, 1e-9);
  const TAstroChartStatic transit = SavedEntry(enTransit);
  EXPECT_EQ(+transit.DSTHours, 0);
  EXPECT_NEAR(+transit.LocalJD, kTransitJD + 1.0 / 24, 1e-9);
  EXPECT_EQ(IniValue(Ini(), "HideChartLegend"), "1");
}

}  // namespace moments_view
}  // namespace kes::test

// The wheel view of the real program on a virtual display: what the wheel header, the
// positions table, the aspect table, the chart summary and the Moon through the houses show
// for charts cast with the user's settings, read back from what the program prints
// (pdftotext) and checked against libswe called directly.
#include <QRegularExpression>

#include "core/astro/chart/progressed_moment.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/time/calendar.h"
#include "core/model/names/object_tables.h"
#include "tests/app/kesper_e2e_fixture.h"

namespace kes::test {
// Named, so that the helpers meet no others of the same name in the target's unity build.
namespace wheel_view {
namespace {

// Paris, 1990-06-15 08:00 CEST.
const double kParisJD = JulDayGregorian(15, 6, 1990, 6);
constexpr double kParisLat = 48.8567, kParisLon = 2.3522;
// A transit of 2024-03-01 12:00 UT; the Moon through the houses lists March 2024 in UT.
const double kTransitJD = JulDayGregorian(1, 3, 2024, 12);
const double kMarchJD = JulDayGregorian(1, 3, 2024, 0);
const double kAprilJD = JulDayGregorian(1, 4, 2024, 0);
// 0 N 0 E at the March equinox of 2000: the Vertex stands exactly at 0 Aries.
constexpr double kEquatorJD = 2451545.25;
constexpr double kDirectedYears = 30;
constexpr double kYearDays = 365.242199074074;
constexpr double kArcSecond = 1.0 / 3600;

// The window is made as wide as the screen allows; the tool bar's last buttons are on the
// second row its extension button opens. Places for this work list, whose selector is as
// wide as its longest label.
constexpr int kWindowWidth = 1270, kWindowHeight = 960;
constexpr std::pair<int, int> kWorkChartSelector{230, 33};
constexpr std::pair<int, int> kToolBarExtension{1260, 33};
constexpr std::pair<int, int> kEclipseButton{229, 56};
constexpr std::pair<int, int> kWheelMenu{174, 8};  // "* Wheel" on the menu bar
constexpr std::pair<int, int> kHouseSystemSelector{360, 33};
constexpr std::pair<int, int> kAyanamsaSelector{466, 33};
constexpr std::pair<int, int> kStepForward{942, 33};
constexpr std::pair<int, int> kSaveTextButton{1194, 33};
// The status line's last panel, where the program says what it did not do (left of the
// window's size grip).
const QRect kStatusMessage(750, 936, 490, 18);
// The Preferences dialog: the Common page's tab and its anonymous mode, the Wheel page's
// "Sun-Saturn".
constexpr std::pair<int, int> kCommonTab{50, 24};
constexpr std::pair<int, int> kAnonymousMode{29, 184};
constexpr std::pair<int, int> kSunToSaturn{720, 606};
// The File menu's print items: Print Graphics, then Print Text.
constexpr char kPrintGraphics[] = "Return";
constexpr char kPrintText[] = "Down Return";

// The work list: a natal chart in Lahiri's zodiac; one at 0 N 0 E; the first chart directed
// a degree for a year for 30 years; and a transit, progression and natal tri-wheel of the
// first chart, outer to inner, each ring in Placidus houses.
// Then the first chart in Koch houses and the tropical zodiac, and a bi-wheel of the two.
enum TEntry {
  enParis,
  enEquator,
  enDirected,
  enTransit,
  enProgression,
  enNatal,
  enTriWheel,
  enKoch,
  enBiWheel
};

TAstroChartStatic Entry(const std::string& name, double jd, double lat, double lon, uint8_t kind) {
  TAstroChartStatic e = StoredEntry(name, jd);
  e.GeoLat = lat;
  e.GeoLon = lon;
  e.ChartKind = kind;
  e.HouseSystem = hsPlacidus;
  e.Calculated = 0;
  for (int o = obSun; o <= obVertex; ++o) e.ObjOn[o] = e.ObjShown[o] = 1;
  for (int o = obCusp1; o <= obCusp12; ++o) e.ObjOn[o] = e.ObjShown[o] = 1;
  e.ObjOn[obChiron] = e.ObjShown[obChiron] = 0;
  return e;
}

TAstroChartStatic Paris(const std::string& name, uint8_t kind) {
  TAstroChartStatic e = Entry(name, kParisJD, kParisLat, kParisLon, kind);
  SetStaticText(e.PlaceName, "Paris");
  e.ZoneHours = 1;
  e.DSTHours = 1;
  e.LocalJD = e.JD + 2.0 / 24;
  return e;
}

double SweLon(double jd, int body, int32_t flags = 0) {
  double x[6];
  char err[AS_MAXCH];
  EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH | flags, x, err), 0) << err;
  return x[0];
}

double Lahiri(double jd) {
  swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
  return swe_get_ayanamsa(jd);
}

// Degrees as DD°MM'SS", rounded to whole seconds.
QString Dms(double degrees) {
  const long s = std::lround(degrees * 3600);
  return QString::asprintf("%02ld\u00B0%02ld'%02ld\"", s / 3600, s / 60 % 60, s % 60);
}

// The shorter distance of two longitudes, degrees.
double Arc(double a, double b) {
  const double d = Norm360(a - b);
  return std::min(d, 360 - d);
}

// The positions table's cell of the point whose glyph (a character of the symbol font, as
// pdftotext gives it) or name leads it: "dd <sign glyph> mm ss" as a longitude; NaN when
// there is none.
double TableLongitude(const QString& page, const QString& lead) {
  const QRegularExpression cell(QRegularExpression::escape(lead) +
                                R"(\s+(\d\d) ([\x{C0}-\x{CB}]) (\d\d) (\d\d)(?![\d.]))");
  const QRegularExpressionMatch m = cell.match(page);
  if (!m.hasMatch()) return NAN;
  return (m.captured(2)[0].unicode() - 0xC0) * 30 + m.captured(1).toInt() +
         m.captured(3).toInt() / 60.0 + m.captured(4).toInt() / 3600.0;
}

const QStringList kSigns = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                            "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

// The chart summary's longitude of the named point, "dd°mm'ss" sign", and its house.
std::pair<double, int> SummaryRow(const QString& text, const QString& name) {
  const QRegularExpression row("(?m)^" + QRegularExpression::escape(name) +
                               R"re(\s+(\d\d)°(\d\d)'(\d\d)"\s+(\w+)\s.*?(\d+)\s*$)re");
  const QRegularExpressionMatch m = row.match(text);
  if (!m.hasMatch() || !kSigns.contains(m.captured(4))) return {NAN, -1};
  return {kSigns.indexOf(m.captured(4)) * 30 + m.captured(1).toInt() +
              m.captured(2).toInt() / 60.0 + m.captured(3).toInt() / 3600.0,
          m.captured(5).toInt()};
}

// The dark pixels of the picture inside r: text written there.
int InkIn(const QImage& picture, const QRect& r) {
  int ink = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      ink += picture.valid(x, y) && qGray(picture.pixel(x, y)) < 128;
    }
  }
  return ink;
}

// The house (1..12) of the cusps that holds lon.
int HouseOf(const double* cusps, double lon) {
  for (int h = 1; h <= 12; ++h) {
    if (Norm360(lon - cusps[h]) < Norm360(cusps[h % 12 + 1] - cusps[h])) return h;
  }
  return 0;
}

// Julian days UT where the Moon crosses one of the cusps between from and to, to the second.
std::vector<double> MoonCuspCrossings(const double* cusps, double from, double to) {
  const auto past = [&](double jd, int h) {
    return std::remainder(SweLon(jd, SE_MOON) - cusps[h], 360.0) >= 0;
  };
  std::vector<double> crossings;
  constexpr double kStep = 1.0 / 24;
  for (double t = from; t < to; t += kStep) {
    for (int h = 1; h <= 12; ++h) {
      if (past(t, h) || !past(t + kStep, h)) continue;
      double a = t, b = t + kStep;
      while (b - a > 1.0 / 86400) (past((a + b) / 2, h) ? b : a) = (a + b) / 2;
      crossings.push_back(b);
    }
  }
  return crossings;
}

// The clock time "hh:mm" of a Julian day UT.
QString ClockText(double jd) {
  const long minutes = std::lround(std::floor((jd + 0.5 - std::floor(jd + 0.5)) * 1440 + 1e-9));
  return QString::asprintf("%02ld:%02ld", minutes / 60 % 24, minutes % 60);
}

}  // namespace

class KesperE2EWheelTest : public KesperE2ETest {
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
    list.push_back(Entry("Equator", kEquatorJD, 0, 0, ckNatal));
    TAstroChartStatic directed = Paris("Paris Test:D.deg/year", ckDirDegYear);
    directed.TargetJD = kParisJD + kDirectedYears * kYearDays;
    list.push_back(directed);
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
    TAstroChartStatic koch = Paris("Paris Koch", ckNatal);
    koch.HouseSystem = hsKoch;
    list.push_back(koch);
    list[enParis].MemberOfGroup = list[enKoch].MemberOfGroup = enBiWheel;
    TAstroChartStatic pair = StoredEntry("Paris+Koch", kParisJD);
    pair.GroupFlag = 1;
    pair.RingCount = 2;
    pair.RingMembers[0] = enParis;
    pair.RingMembers[1] = enKoch;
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

  void Click(unsigned long window, std::pair<int, int> at) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " " +
                          std::to_string(at.first) + " " + std::to_string(at.second) + " click 1"),
              0);
  }

  // Waits until the window shows text (dark pixels) around at: the program has drawn there.
  bool WaitUntilDrawnAt(unsigned long window, std::pair<int, int> at) {
    const std::string shot = (root_ / "drawn.png").string();
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < until) {
      if (x_->Grab(window, shot)) {
        const QImage image(QString::fromStdString(shot));
        int dark = 0;
        for (int x = at.first - 10; x <= at.first + 10; ++x) {
          for (int y = at.second - 6; y <= at.second + 6; ++y) {
            dark += image.valid(x, y) && qGray(image.pixel(x, y)) < 160;
          }
        }
        if (dark >= 4) return true;
      }
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Opens the tool bar's second row, once the window is laid out at its new width.
  void OpenToolBarRow(unsigned long window) {
    ASSERT_TRUE(WaitUntilDrawnAt(window, kToolBarExtension)) << "the tool bar at the new width";
    Click(window, kToolBarExtension);
    ASSERT_TRUE(WaitUntilDrawnAt(window, kEclipseButton)) << "the tool bar's second row";
  }

  // Moves the mouse off the tool bar and waits until the button's tooltip is gone, so that the
  // next list opened is the program's second window.
  void MouseAway(TChild& program, unsigned long window) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(window) + " 300 500"), 0);
    ASSERT_TRUE(
        WaitUntil([&] { return x_->Windows(".*", program.Pid()).size() == 1; }, kStartTimeout));
  }

  // Picks item of the tool bar's selector at `at` by the keyboard, as a user does.
  void Choose(TChild& program, unsigned long window, std::pair<int, int> at, int item) {
    Click(window, at);
    ASSERT_GE(x_->WaitForWindows(".*", program.Pid(), 2, 10s).size(), 2u);
    std::string keys = "Home";
    for (int i = 0; i < item; ++i) keys += " Down";
    ASSERT_EQ(x_->XDoTool("key " + keys + " Return"), 0);
  }

  // The Preferences (Alt+P), which open on the Wheel page in the wheel view; work on the
  // dialog, then OK at its lower right.
  void Preferences(TChild& program, unsigned long window,
                   const std::function<void(unsigned long)>& work) {
    ASSERT_TRUE(x_->SendKeys(window, "alt+p"));
    const auto dialog = x_->WaitForWindows("^Preferences", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(dialog.size(), 1u) << Log();
    x_->SettledPicture(dialog[0], kStartTimeout);
    work(dialog[0]);
    const auto size = x_->WindowSize(dialog[0]);
    ASSERT_TRUE(size.has_value());
    Click(dialog[0], {size->first - 45, size->second - 22});
    ASSERT_TRUE(x_->WaitForNoWindows("^Preferences", program.Pid(), kStartTimeout)) << Log();
  }

  // Chooses the work-list entry in the tool bar's selector.
  void SelectEntry(TChild& program, unsigned long window, int entry) {
    Click(window, kWorkChartSelector);
    // The list is open once the program shows a second window.
    ASSERT_GE(x_->WaitForWindows(".*", program.Pid(), 2, 10s).size(), 2u);
    std::string keys = "Home";
    for (int i = 0; i < entry; ++i) keys += " Down";
    ASSERT_EQ(x_->XDoTool("key " + keys + " Return"), 0);
  }

  // Prints by the File menu's item that keys reach ("Return": Print Graphics, the first;
  // where no picture is shown Print Text is the first active); the text of the first page,
  // the PDF kept among the samples.
  QString Printed(TChild& program, unsigned long window, const char* keys,
                  const std::string& sample) {
    const QStringList pages = PrintByMenu(program, window, keys);
    EXPECT_FALSE(pages.isEmpty()) << Log();
    if (pages.isEmpty()) return {};
    fs::copy_file(PrintFile(), SamplesDir() / (sample + ".pdf"),
                  fs::copy_options::overwrite_existing);
    return pages[0];
  }

  void Screenshot(unsigned long window, const std::string& sample) {
    EXPECT_TRUE(x_->Grab(window, (SamplesDir() / (sample + ".png")).string()));
  }
};

// Preferences as a user leaves them: Moon Nodes "Mean", "Show longitude seconds", Koch as the
// house system of new charts; then "Ecl" pressed. The wheel of a Lahiri chart names the
// ayanamsa of its own moment and draws the prenatal eclipse with its aspects; the grid and
// the summary show the mean node to the second; at 0 N 0 E the Vertex at 0 Aries is a
// position in the grid and the summary alike; a directed chart lists its directed
// Ascendant; the Moon through the houses of a tri-wheel lists the natal ring's passages
// through its Placidus cusps.
TEST_F(KesperE2EWheelTest, TheWheelViewShowsTheChartsAsCastWithTheUsersSettings) {
  SaveWorkList();
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=0\nShowPrinterSetup=0\nWheelPrintOptions=7\n"
           "TrueNode=0\nWheelTablesShowSeconds=1\nDefaultHouseSys=1\nShowPrenatEcl=0\n"
           "[Tables]\nMTHYea=2024\nMTHMon=3\nMTHNumPer=1\nMTHTZ=0\n");
  TChild& program = StartKesper({"KES_PDF_PRINTER=" + PrintFile()});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " " +
                        std::to_string(kWindowWidth) + " " + std::to_string(kWindowHeight)),
            0);
  ASSERT_EQ(x_->XDoTool("windowactivate --sync " + std::to_string(window)), 0);
  OpenToolBarRow(window);
  Click(window, kEclipseButton);

  // The Lahiri chart: its header, its mean node, its prenatal eclipse.
  const QString wheel =
      Printed(program, window, kPrintGraphics, "kesper_wheel_lahiri_eclipse_printed");
  Screenshot(window, "kesper_wheel_lahiri_eclipse");
  const double ayanamsa = Lahiri(kParisJD);
  EXPECT_TRUE(wheel.contains("Ayan. Lahiri, " + Dms(ayanamsa))) << wheel.left(600).toStdString();
  const double meanNode = Norm360(SweLon(kParisJD, SE_MEAN_NODE) - ayanamsa);
  EXPECT_LE(Arc(TableLongitude(wheel, QChar(0xD7)), meanNode), kArcSecond)
      << "the north node's row, to the second";
  const QString summary = Printed(program, window, kPrintText, "kesper_summary_lahiri_printed");
  EXPECT_LE(Arc(SummaryRow(summary, "N.Node").first, meanNode), kArcSecond)
      << summary.toStdString();
  // The eclipse's glyph (131) in the wheel and the aspect table, whose row of the eclipse
  // begins with its aspect to the Sun (the aspect's glyph, its orb): 137.3 degrees apart, a
  // sesquiquadrate (135) within the default orb.
  EXPECT_GE(wheel.count(QChar(131)), 2) << "the prenatal eclipse drawn and listed";
  double tret[10];
  char err[AS_MAXCH];
  ASSERT_GE(swe_sol_eclipse_when_glob(kParisJD, SEFLG_SWIEPH, 0, tret, 1, err), 0) << err;
  const double separation = Arc(SweLon(kParisJD, SE_SUN), SweLon(tret[0], SE_SUN));
  ASSERT_NEAR(separation, 137.3, 0.1);
  const QString aspects = wheel.mid(wheel.indexOf("Aspects"));
  const QRegularExpressionMatch eclipseRow =
      QRegularExpression(u"(?m)^\u0083\\s+\\S?(\\d+\\.\\d)"_qs).match(aspects);
  ASSERT_TRUE(eclipseRow.hasMatch()) << aspects.toStdString();
  EXPECT_NEAR(eclipseRow.captured(1).toDouble(), separation - 135, 0.05 + 1e-9);

  // At 0 N 0 E: the Vertex at 0 Aries, in the house libswe's cusps give it.
  SelectEntry(program, window, enEquator);
  double cusps[13], ascmc[10];
  ASSERT_GE(swe_houses(kEquatorJD, 0, 0, 'P', cusps, ascmc), 0);
  ASSERT_EQ(ascmc[SE_VERTEX], 0);
  const QString equator = Printed(program, window, kPrintGraphics, "kesper_wheel_equator_printed");
  Screenshot(window, "kesper_wheel_equator");
  EXPECT_EQ(TableLongitude(equator, QChar(ObjectGlyphs[obVertex])), 0);
  const auto vertex =
      SummaryRow(Printed(program, window, kPrintText, "kesper_summary_equator_printed"), "Vertex");
  EXPECT_EQ(vertex.first, 0);
  EXPECT_EQ(vertex.second, HouseOf(cusps, 0));

  // The directed chart: its Ascendant moved a degree for each year (the chart's own
  // sidereal time and obliquity are a few arc-seconds from libswe's).
  SelectEntry(program, window, enDirected);
  ASSERT_GE(swe_houses(kParisJD, kParisLat, kParisLon, 'P', cusps, ascmc), 0);
  const QString directed =
      Printed(program, window, kPrintGraphics, "kesper_wheel_directed_printed");
  EXPECT_LE(Arc(TableLongitude(directed, "Asc"), ascmc[SE_ASC] + kDirectedYears), 20 * kArcSecond)
      << directed.toStdString();

  // The tri-wheel's Moon through the houses: the natal ring, in its Placidus houses.
  SelectEntry(program, window, enTriWheel);
  MenuCommand(program, window, "alt+t", "Down Return");  // Moon transits through houses
  // No picture in this view: Print Text is the first active item.
  const QString houses = Printed(program, window, "Return", "kesper_moon_houses_triwheel_printed");
  Screenshot(window, "kesper_moon_houses_triwheel");
  EXPECT_TRUE(houses.contains("Moon transits through Paris Test:Natal natal chart houses"))
      << houses.toStdString();
  const std::vector<double> crossings = MoonCuspCrossings(cusps, kMarchJD, kAprilJD);
  EXPECT_GE(crossings.size(), 12u);
  for (const double t : crossings) {
    SCOPED_TRACE(ClockText(t).toStdString());
    EXPECT_TRUE(houses.contains(ClockText(t)) || houses.contains(ClockText(t - 30.0 / 86400)) ||
                houses.contains(ClockText(t + 30.0 / 86400)))
        << houses.toStdString();
  }

  // Back in the wheel view ("* Wheel"): a step that moves nothing says why in the status
  // line, for a transit alone and for the tri-wheel, each in its own words.
  Click(window, kWheelMenu);
  SelectEntry(program, window, enTransit);
  x_->SettledPicture(window, kStartTimeout);
  Click(window, kStepForward);
  const auto transitWhy = x_->WaitForPicture(
      window, [](const QImage& p) { return InkIn(p, kStatusMessage) > 20; }, kStartTimeout);
  ASSERT_TRUE(transitWhy) << "the status line says why a transit does not step";
  Screenshot(window, "kesper_wheel_step_transit");
  MouseAway(program, window);
  SelectEntry(program, window, enTriWheel);
  // The rebuild clears the line; the step says why again.
  const bool cleared =
      x_->WaitForPicture(
            window, [](const QImage& p) { return InkIn(p, kStatusMessage) == 0; }, kStartTimeout)
          .has_value();
  if (!cleared) Screenshot(window, "kesper_wheel_step_not_cleared");
  ASSERT_TRUE(cleared) << "the tri-wheel's rebuild clears the line";
  x_->SettledPicture(window, kStartTimeout);
  Click(window, kStepForward);
  const auto ringsWhy = x_->WaitForPicture(
      window, [](const QImage& p) { return InkIn(p, kStatusMessage) > 20; }, kStartTimeout);
  ASSERT_TRUE(ringsWhy) << "the status line says why a tri-wheel does not step";
  EXPECT_NE(ringsWhy->copy(kStatusMessage), transitWhy->copy(kStatusMessage))
      << "the tri-wheel's reason is its own";
  Screenshot(window, "kesper_wheel_step_tri_wheel");
  MouseAway(program, window);

  // The bi-wheel of a Lahiri chart in Placidus houses and a tropical one in Koch houses: the
  // header names each ring's zodiac under it, and the selectors name each ring's value.
  SelectEntry(program, window, enBiWheel);
  const QString mixed = Printed(program, window, kPrintGraphics, "kesper_biwheel_mixed_printed");
  Screenshot(window, "kesper_biwheel_mixed");
  EXPECT_TRUE(mixed.contains("Ayan: NONE")) << mixed.left(800).toStdString();
  EXPECT_TRUE(mixed.contains("Ayan. Lahiri")) << mixed.left(800).toStdString();
  EXPECT_TRUE(mixed.contains("Placidus"));
  // "Equal (Asc)" and Lahiri's zodiac chosen act on both rings: the legend, the header.
  MouseAway(program, window);
  Choose(program, window, kHouseSystemSelector, hsEqualAsc);
  const QString equal = Printed(program, window, kPrintGraphics, "kesper_biwheel_equal_printed");
  EXPECT_TRUE(equal.contains("Equal (Asc)")) << equal.toStdString();
  MouseAway(program, window);
  Choose(program, window, kAyanamsaSelector, 3);
  const QString lahiri = Printed(program, window, kPrintGraphics, "kesper_biwheel_lahiri_printed");
  Screenshot(window, "kesper_biwheel_equal_lahiri");
  EXPECT_FALSE(lahiri.contains("Ayan: NONE")) << lahiri.left(800).toStdString();
  EXPECT_EQ(lahiri.count("Ayan. Lahiri"), 1) << "one zodiac, named once";
  const QChar uranus(ObjectGlyphs[obUranus]);
  EXPECT_GE(lahiri.count(uranus), 3) << "Uranus in both rings and the table";

  // Preferences: "Sun-Saturn" as the visible planets, and anonymous mode. The wheel draws the
  // Sun to Saturn only (Uranus is left in the positions table); the printed and saved chart
  // summary names no chart, place nor date.
  Preferences(program, window, [&](unsigned long dialog) {
    Click(dialog, kSunToSaturn);
    Click(dialog, kCommonTab);
    Click(dialog, kAnonymousMode);
    EXPECT_TRUE(x_->SettledPicture(dialog, kStartTimeout)
                    .save(QString::fromStdString(
                        (SamplesDir() / "kesper_preferences_anonymous.png").string())));
  });
  const QString hidden = Printed(program, window, kPrintGraphics, "kesper_wheel_anonymous_printed");
  Screenshot(window, "kesper_wheel_anonymous_sun_saturn");
  EXPECT_EQ(hidden.count(uranus), 1) << "Uranus only in the positions table";
  EXPECT_GE(hidden.count(QChar(ObjectGlyphs[obSaturn])), 3) << "Saturn in both rings";
  EXPECT_FALSE(hidden.contains("Paris")) << hidden.toStdString();
  const QString summary2 = Printed(program, window, kPrintText, "kesper_summary_anonymous_printed");
  EXPECT_TRUE(summary2.contains("[hidden data]")) << summary2.left(600).toStdString();
  for (const QString& personal :
       {u"Paris"_qs, u"1990"_qs, u"08:00"_qs, u"Friday"_qs, u"48°51"_qs, u"moon day"_qs}) {
    EXPECT_FALSE(summary2.contains(personal))
        << personal.toStdString() << " in " << summary2.left(600).toStdString();
  }
  Click(window, kSaveTextButton);
  const auto saved = x_->WaitForWindows("^Information", program.Pid(), 1, kStartTimeout);
  ASSERT_EQ(saved.size(), 1u) << Log();
  ASSERT_TRUE(x_->SendKeys(saved[0], "Return"));
  const std::string rtf = ReadAll(base_ / "rep/Natal_data.rtf");
  EXPECT_NE(rtf.find("[hidden data]"), std::string::npos);
  EXPECT_EQ(rtf.find("Paris"), std::string::npos) << "the saved summary names the chart";
  // Anonymous mode off again: the positions are back in the wheel, as the user left them.
  Preferences(program, window, [&](unsigned long dialog) {
    Click(dialog, kCommonTab);
    Click(dialog, kAnonymousMode);
  });
  Screenshot(window, "kesper_wheel_anonymous_off");
  Exit(program, window);
  const std::string ini = Ini();
  EXPECT_EQ(IniValue(ini, "HideChartLegend"), "0");
  EXPECT_EQ(IniValue(ini, "PlanInWheel"), "1") << "the positions the user chose, kept";
  EXPECT_EQ(IniValue(ini, "NatalPlanetVis_0"), "0" + std::string(7, '1') + std::string(92, '0'));
  // The rings keep the house system and zodiac chosen for the bi-wheel.
  const std::string stored = ReadAll(base_ / "DAT/charts.dat");
  ASSERT_GE(stored.size(), (enBiWheel + 1) * sizeof(TAstroChartStatic));
  for (const int ring : {enParis, enKoch}) {
    TAstroChartStatic e;
    std::memcpy(&e, stored.data() + ring * sizeof(TAstroChartStatic), sizeof e);
    EXPECT_EQ(e.HouseSystem, hsEqualAsc) << ring;
    EXPECT_EQ(+e.Ayanamsa.Mode, 3) << ring;
  }
}

}  // namespace wheel_view
}  // namespace kes::test

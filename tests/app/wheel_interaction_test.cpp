// The mouse on the main window's picture: the hit tests, the ruler's label and the marker's
// moment alone; then in the program on the offscreen platform the aspect inspector of the
// wheel (its aspect's exact moment against libswe), a click on a planet (the wheel's layout
// against libswe), the credit link, the right button, the mouse wheel, the markers, news
// labels, rubber line and ruler of the graphic ephemeris, and the splitter's drag kept over
// a restart.
#include <QAction>
#include <QDesktopServices>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "app/aspect_inspector.h"
#include "app/picture_box.h"
#include "app/picture_mouse.h"
#include "app/view_charts.h"
#include "app/view_modes.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/state/credit_line.h"
#include "core/model/state/trading_state.h"
#include "finance/graphic_ephemeris/graph_types.h"
#include "platform/canvas/tcolor.h"
#include "present/reports/report_view.h"
#include "tests/app/program_fixture.h"
#include "tests/support/scoped_env.h"

namespace kes {
namespace {

// Receives the addresses the program opens.
class TUrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
  Q_INVOKABLE void Open(const QUrl& url) { urls << url; }
};

// ---- Alone ----

TEST(PictureHitTests, AClickMeetsWhatItsSquareTouchesFirstCellFirstAndLastLabelLast) {
  auto grid = std::make_unique<TAspectGrid>();
  ClearAspectGrid(*grid);
  grid->GlyphRect[2][5] = {100, 50, 110, 60};
  grid->GlyphRect[1][7] = {108, 58, 120, 70};  // overlaps the first at its lower right
  using TCell = std::optional<std::pair<int, int>>;
  const struct {
    QPoint click;
    TCell cell;
  } cases[] = {
      {{105, 55}, std::pair{2, 5}},
      {{100, 50}, std::pair{2, 5}},  // on the top left corner
      {{99, 55}, std::nullopt},      // the click's square only touches the left edge
      {{105, 60}, std::pair{2, 5}},  // on the bottom edge
      {{105, 61}, std::nullopt},
      {{109, 59}, std::pair{1, 7}},  // both met: row 1 comes before row 2
      {{120, 70}, std::pair{1, 7}},  // on the lower right corner
      {{121, 65}, std::nullopt},
      {{0, 0}, std::nullopt},  // the empty rectangles of cells without a glyph
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.click.x() << "," << c.click.y());
    EXPECT_EQ(AspectGlyphAt(*grid, c.click), c.cell);
  }
  // Between two charts every cell counts, row by row: also those below the diagonal.
  grid->GlyphRect[9][3] = {200, 50, 210, 60};
  grid->GlyphRect[4][4] = {205, 55, 215, 65};
  EXPECT_EQ(AspectGlyphAt(*grid, {203, 53}), std::nullopt);
  EXPECT_EQ(AspectGlyphAt(*grid, {203, 53}, true), (std::pair{9, 3}));
  EXPECT_EQ(AspectGlyphAt(*grid, {208, 58}, true), (std::pair{4, 4}));
  EXPECT_EQ(AspectGlyphAt(*grid, {109, 59}, true), (std::pair{1, 7}));
  TChartLabelA labels(3);
  labels[0].Rect = {10, 10, 30, 20};
  labels[1].Rect = {25, 10, 45, 20};
  labels[2].Rect = {100, 10, 120, 20};
  EXPECT_EQ(NewsLabelAt(labels, {27, 15}), 1u) << "the last label met";
  EXPECT_EQ(NewsLabelAt(labels, {15, 15}), 0u);
  EXPECT_EQ(NewsLabelAt(labels, {70, 15}), std::nullopt);
  EXPECT_EQ(NewsLabelAt({}, {15, 15}), std::nullopt);
  // The credit line's rectangle holds its left and top edges, not its right and bottom ones.
  const TRect credit{10, 300, 90, 314};
  EXPECT_TRUE(PointInRect(credit, {10, 300}));
  EXPECT_TRUE(PointInRect(credit, {89, 313}));
  EXPECT_FALSE(PointInRect(credit, {90, 305}));
  EXPECT_FALSE(PointInRect(credit, {50, 314}));
}

TEST(PictureRuler, TheLabelSaysTheSpanThePointsAndTheSpeedAsSwitchedAndLeavesOutWhatHasNoValue) {
  struct Case {
    const char* what;
    bool days, price, speed;
    uint8_t unit;
    double daysAcross;  // the plot's 1000 pixels
    int plotWidth, plotHeight;
    QPoint press, release;
    const char* label;
  };
  // Prices 1.0 to 1.4 over 400 pixels: 10 points a pixel.
  const Case cases[] = {
      {"days in hours", true, false, false, 1, 1, 1000, 400, {200, 300}, {300, 100}, " 2.4"},
      {"points", false, true, false, 1, 1, 1000, 400, {200, 300}, {300, 275}, "250"},
      {"days and points", true, true, false, 1, 1, 1000, 400, {300, 300}, {200, 275}, " 2.4-250"},
      {"speed from 0 points", false, false, true, 1, 1, 1000, 400, {200, 300}, {300, 100}, "0"},
      {"all three", true, true, true, 1, 1, 1000, 400, {200, 300}, {300, 275}, " 2.4-250-104"},
      {"speed 12.5 halves to 12",
       false,
       true,
       true,
       2,
       10,
       1000,
       400,
       {150, 300},
       {950, 290},
       "100-12"},
      {"speed 37.5 halves to 38",
       false,
       true,
       true,
       2,
       10,
       1000,
       400,
       {150, 300},
       {950, 270},
       "300-38"},
      {"minutes", true, false, false, 0, 1, 1000, 400, {200, 300}, {205, 300}, " 7.2"},
      {"days", true, false, false, 2, 10, 1000, 400, {200, 300}, {1000, 300}, " 8.0"},
      {"a drag of no width has no speed",
       true,
       true,
       true,
       1,
       1,
       1000,
       400,
       {200, 300},
       {200, 275},
       " 0.0-250"},
      {"no plot width", true, true, true, 1, 1, 0, 400, {200, 300}, {300, 275}, "250"},
      {"no plot height", true, true, true, 1, 1, 1000, 0, {200, 300}, {300, 275}, " 2.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGraphicEphemeris ge;
    ge.RulerDays = c.days;
    ge.RulerPrice = c.price;
    ge.RulerSpeed = c.speed;
    ge.RulerTimeUnit = c.unit;
    ge.Axes = {
        100, 100, 100 + c.plotWidth, 100 + c.plotHeight, 2460409.0, 2460409.0 + c.daysAcross};
    ge.OtherGraphRanges[ogPrice] = {1.0, 1.4};
    EXPECT_EQ(RulerLabel(ge, c.press, c.release).toStdString(), c.label);
  }
}

TEST(PictureMarkers, AMarkersMomentIsItsColumnsDayLessTheDaylightBias) {
  const TSavedAxes axes{100, 100, 1100, 500, 2460409.0, 2460411.0};
  EXPECT_DOUBLE_EQ(MarkerJD(axes, 100, 0), 2460409.0);
  EXPECT_DOUBLE_EQ(MarkerJD(axes, 350, 0), 2460409.5);
  EXPECT_DOUBLE_EQ(MarkerJD(axes, 1100, -60), 2460411.0 - 1.0 / 24);
  EXPECT_DOUBLE_EQ(MarkerJD({100, 100, 100, 500, 2460409.0, 2460411.0}, 100, 0), 2460409.0)
      << "no plot width";
  const struct {
    const char* zone;
    int bias;
  } zones[] = {{"UTC", 0},
               {"Europe/Berlin", 60},
               {"Australia/Sydney", 60},
               {"Australia/Lord_Howe", 30},
               {"Asia/Kolkata", 0}};
  for (const auto& z : zones) {
    const test::ScopedTZ tz(z.zone);
    EXPECT_EQ(SystemDaylightBiasMinutes(), z.bias) << z.zone;
  }
}

// ---- In the program ----

// The angle of b seen from a, degrees counter-clockwise from 3 o'clock (y grows downwards).
double AngleOf(QPointF a, QPointF b) {
  return std::atan2(a.y() - b.y(), b.x() - a.x()) * 180 / std::numbers::pi;
}

double AngleGap(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360 - d);
}

QPointF CentreOf(const TRect& r) {
  return {(r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0};
}

// The centre of the circle nearest to the points (least squares).
QPointF FittedCentre(const std::vector<QPointF>& points) {
  // x² + y² + D x + E y + F = 0, solved by the normal equations.
  double a[3][4] = {};
  for (const QPointF& p : points) {
    const double row[3] = {p.x(), p.y(), 1};
    const double rhs = -(p.x() * p.x() + p.y() * p.y());
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) a[i][j] += row[i] * row[j];
      a[i][3] += row[i] * rhs;
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int k = i + 1; k < 3; ++k) {
      const double f = a[k][i] / a[i][i];
      for (int j = i; j < 4; ++j) a[k][j] -= f * a[i][j];
    }
  }
  double x[3];
  for (int i = 2; i >= 0; --i) {
    x[i] = a[i][3];
    for (int j = i + 1; j < 3; ++j) x[i] -= a[i][j] * x[j];
    x[i] /= a[i][i];
  }
  return {-x[0] / 2, -x[1] / 2};
}

double SwissLongitude(double jd, int body) {
  double x[6];
  char err[AS_MAXCH];
  EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH, x, err), 0) << err;
  return x[0];
}

// Aspect kinds 0..6 and their angles.
constexpr double kAspectAngles[] = {0, 180, 90, 120, 60, 150, 30};

class WheelInteractionTest : public test::TProgramFixture {
 protected:
  // The program on the session files (Ben, a natal chart, is the current entry), active.
  void StartActive() {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Window().Started());
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    // Room for the wheel beside a text view wider than it.
    Window().resize(1400, 900);
    QTest::qWait(TfrmMain::kResizeSettleMs * 3);
  }
  TPictureBox& Img() { return *Window().Img(); }
  test::TUser user_;  // answers the boxes
  TAspectInspector& Inspector() { return *Window().InspWin(); }
  const TAspectGrid& ShownGrid() {
    const int index = Preferences.WorkChartListIndex;
    return WorkAspects.at(index).Grids.at(AspectSetOf(index));
  }
  // The first aspect of kind 1..6 whose glyph the wheel drew.
  std::optional<std::pair<int, int>> DrawnAspect() {
    const TAspectGrid& grid = ShownGrid();
    for (int i = obSun; i <= obPluto; ++i) {
      for (int j = i + 1; j <= obPluto; ++j) {
        const TRect& r = grid.GlyphRect[i][j];
        const int kind = grid.AspectKind(i, j);
        if (r.Right > r.Left && kind >= 1 && kind <= 6) return std::pair{i, j};
      }
    }
    return std::nullopt;
  }
  void Click(QWidget& widget, QPointF at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(&widget, button, keys, at.toPoint());
    QApplication::processEvents();
  }
};

TEST_F(WheelInteractionTest, AClickOnAnAspectGlyphDescribesItAtItsExactMomentUntilClosed) {
  SaveSessionFiles();
  StartActive();
  const std::optional<std::pair<int, int>> aspect = DrawnAspect();
  ASSERT_TRUE(aspect) << "the wheel drew aspect glyphs";
  const auto [i, j] = *aspect;
  const TAspectGrid& grid = ShownGrid();
  const TRect glyph = grid.GlyphRect[i][j];
  // Drawn where the grid says: the glyph's box holds other colours than the background.
  const QImage& picture = Img().Picture();
  const QRgb background = picture.pixel(1, 1);
  int inked = 0;
  for (int y = glyph.Top; y < glyph.Bottom; ++y) {
    for (int x = glyph.Left; x < glyph.Right; ++x) inked += picture.pixel(x, y) != background;
  }
  EXPECT_GT(inked, 3);

  Window().SetPrintTarget(true);
  const QPointF centre = CentreOf(glyph);
  Click(Img(), centre);
  ASSERT_TRUE(Inspector().isVisible());
  EXPECT_FALSE(Window().PrintTextTarget()) << "the picture prints";
  const QString text = Inspector().Text();
  const QStringList lines = text.split('\n');
  ASSERT_EQ(lines.size(), 3) << text.toStdString();
  const auto name = [](const TNameTable& table, int n) {
    return QString::fromUtf8(table.Name(n, lngEnglish));
  };
  const int kind = grid.AspectKind(i, j);
  EXPECT_TRUE(lines[0].startsWith(name(AspectNames, kind), Qt::CaseInsensitive))
      << text.toStdString();
  EXPECT_TRUE(lines[0].contains(name(ObjectNames, i) + " - " + name(ObjectNames, j)))
      << text.toStdString();
  EXPECT_TRUE(lines[1].startsWith("Exact at ")) << text.toStdString();
  EXPECT_TRUE(lines[2].endsWith("°]")) << "the shift from the chart's moment";
  // The exact moment, as libswe finds the two bodies then.
  const double exact = Window().PictureMouse().InspectorJD;
  EXPECT_LT(std::abs(exact - WorkList[1].JD), 60) << "near the chart's moment";
  const double separation =
      AngleGap(SwissLongitude(exact, i - obSun), SwissLongitude(exact, j - obSun));
  EXPECT_NEAR(separation, kAspectAngles[kind], 0.01) << text.toStdString();
  // Placed at the click, beside it.
  const QPoint at = Img().mapTo(Inspector().parentWidget(), centre.toPoint() + QPoint(3, 3));
  EXPECT_TRUE(QRect(at, QSize(2, 2)).intersects(Inspector().geometry()) ||
              Inspector().geometry().right() == Inspector().parentWidget()->width() - 1);
  EXPECT_EQ(Inspector().AspREdit()->font().pointSize(), Preferences.AspInspFontSize + 7);

  // A press in its text closes it; so does its button; so does a click that misses.
  Click(*Inspector().AspREdit()->viewport(), {5, 5});
  EXPECT_FALSE(Inspector().isVisible());
  Click(Img(), QPointF(glyph.Left, glyph.Top));
  ASSERT_TRUE(Inspector().isVisible()) << "the glyph's corner still hits";
  Inspector().CloseButton()->click();
  EXPECT_FALSE(Inspector().isVisible());
  Click(Img(), centre);
  ASSERT_TRUE(Inspector().isVisible());
  Click(Img(), {2, 2});
  EXPECT_FALSE(Inspector().isVisible()) << "outside every ring";

  // A planet is no aspect: its click shows nothing. Where the wheel drew the planets agrees
  // with libswe: seen from the wheel's centre, their angles differ as their longitudes.
  const TAstroChart& chart = ViewCharts.at(0);
  std::vector<QPointF> places;
  for (int o = obSun; o <= obPluto; ++o) {
    EXPECT_NEAR(chart.ObjLon[o], SwissLongitude(chart.JD, o - obSun), 1e-4) << o;
    places.push_back(CentreOf(chart.LabelRect[o]));
  }
  const QPointF wheel = FittedCentre(places);
  for (int a = obSun; a <= obPluto; ++a) {
    for (int b = a + 1; b <= obPluto; ++b) {
      const double drawn = AngleOf(wheel, places[a - obSun]) - AngleOf(wheel, places[b - obSun]);
      const double computed =
          SwissLongitude(chart.JD, a - obSun) - SwissLongitude(chart.JD, b - obSun);
      EXPECT_LT(AngleGap(drawn, computed), 8) << a << " " << b;
    }
  }
  Click(Img(), centre);
  ASSERT_TRUE(Inspector().isVisible());
  const QPointF sun = places[0];
  ASSERT_FALSE(AspectGlyphAt(grid, sun.toPoint()));
  Click(Img(), sun);
  EXPECT_FALSE(Inspector().isVisible());
  Exit();
}

TEST_F(WheelInteractionTest, ChartStyleTwoOpensNoInspectorAndTheCreditLineOpensThePage) {
  SaveSessionFiles();
  StartActive();
  TUrlCatcher catcher;
  QDesktopServices::setUrlHandler("https", &catcher, "Open");
  const std::optional<std::pair<int, int>> aspect = DrawnAspect();
  ASSERT_TRUE(aspect);
  const QPointF glyph = CentreOf(ShownGrid().GlyphRect[aspect->first][aspect->second]);
  Click(Img(), glyph);
  ASSERT_TRUE(Inspector().isVisible());

  ASSERT_GT(CreditRect.Right, CreditRect.Left) << "the wheel wrote its credit line";
  Click(Img(), CentreOf(CreditRect));
  ASSERT_EQ(catcher.urls.size(), 1);
  EXPECT_EQ(catcher.urls[0].toString().toStdString(), CreditUrl);
  EXPECT_TRUE(Inspector().isVisible()) << "the link does nothing else";

  Preferences.ChartStyle = 2;
  Click(Img(), glyph);
  EXPECT_FALSE(Inspector().isVisible());
  QDesktopServices::unsetUrlHandler("https");
  Preferences.ChartStyle = 0;
  Exit();
}

TEST_F(WheelInteractionTest, TheRightButtonOpensThePreferencesAndALeftClickInTheTextNoInspector) {
  SaveSessionFiles();
  StartActive();
  int openings = 0;
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* form = QApplication::activeModalWidget();
    if (form == nullptr || form->objectName() != QLatin1String("PrefsForm")) return;
    ++openings;
    form->findChild<QPushButton*>(QStringLiteral("btCancel"))->click();
  });
  closer.start();
  QWidget& text = *Window().WP()->viewport();
  Click(Img(), {5, 5}, Qt::RightButton);
  EXPECT_EQ(openings, 1);
  EXPECT_FALSE(Window().PrintTextTarget());
  EXPECT_FALSE(Window().PictureMouse().MouseIsDown);
  Click(text, {5, 5}, Qt::RightButton);
  EXPECT_EQ(openings, 2);
  EXPECT_TRUE(Window().PrintTextTarget()) << "the text prints after a click in it";

  // A left click in the text at a glyph's picture coordinates is no click on the glyph (a
  // small wheel, so that the text view has room for the glyph's place).
  Preferences.FixedWheelSize = true;
  Preferences.FixedWheelWidth = 320;
  Window().RefreshMode(TViewTarget::Screen, nullptr, false);
  const std::optional<std::pair<int, int>> aspect = DrawnAspect();
  ASSERT_TRUE(aspect);
  const QPointF glyph = CentreOf(ShownGrid().GlyphRect[aspect->first][aspect->second]);
  ASSERT_LT(glyph.x(), text.width());
  ASSERT_LT(glyph.y(), text.height());
  Click(text, glyph);
  EXPECT_FALSE(Inspector().isVisible());
  EXPECT_EQ(openings, 2);
  EXPECT_TRUE(Window().PrintTextTarget());
  Exit();
}

TEST_F(WheelInteractionTest, TheMouseWheelDoesNotScrollThePicture) {
  SaveSessionFiles();
  StartActive();
  Preferences.FixedWheelSize = true;
  Preferences.FixedWheelWidth = 3000;
  Window().RefreshMode(TViewTarget::Screen, nullptr, false);
  auto* box = static_cast<QScrollArea*>(Window().Control(QStringLiteral("ImgScrBox")));
  ASSERT_GT(box->verticalScrollBar()->maximum(), 0) << "a picture taller than its box";
  for (const int notch : {-120, 120, -120}) {
    const QPointF at(20, 20);
    QWheelEvent wheel(at, Img().mapToGlobal(at), {}, {0, notch}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Img(), &wheel);
  }
  EXPECT_EQ(box->verticalScrollBar()->value(), 0);
  box->verticalScrollBar()->setValue(40);
  EXPECT_EQ(box->verticalScrollBar()->value(), 40) << "the scroll bar itself still scrolls";
  Exit();
}

// The splitter dragged by the user keeps the picture's width, also at the next start.
TEST_F(WheelInteractionTest, TheSplitterDraggedStaysWhereItWasPutAndComesBackAtTheNextStart) {
  SaveSessionFiles();
  StartActive();
  auto* split = static_cast<QSplitter*>(Window().Control(QStringLiteral("VSplit")));
  QWidget* textPane = Window().WP()->parentWidget();
  QWidget* leftPane = Img().parentWidget()->parentWidget()->parentWidget();  // viewport, box
  ASSERT_EQ(split->indexOf(leftPane), 1);
  const auto drag = [&](int by) {
    QSplitterHandle* handle = split->handle(split->indexOf(textPane));
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(by / 2, 0));
    QTest::mouseMove(handle, grip + QPoint(by, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(by, 0));
    QApplication::processEvents();
  };
  const int before = leftPane->width();
  drag(-40);
  EXPECT_EQ(Preferences.VSplitPos, std::max(before - 40, TfrmMain::kMinPictureBoxWidth));
  drag(120);
  const int moved = Preferences.VSplitPos;
  EXPECT_NEAR(moved, std::max(before - 40, TfrmMain::kMinPictureBoxWidth) + 120, 1);
  EXPECT_EQ(leftPane->width(), moved);
  EXPECT_EQ(Img().Picture().width(),
            static_cast<QScrollArea*>(Window().Control("ImgScrBox"))->viewport()->width())
      << "the wheel is drawn again for the new width";
  drag(-2000);
  EXPECT_EQ(Preferences.VSplitPos, TfrmMain::kMinPictureBoxWidth) << "never narrower";
  drag(moved - TfrmMain::kMinPictureBoxWidth);
  EXPECT_EQ(Preferences.VSplitPos, moved);
  Exit();
  EXPECT_NE(test::ReadAll(base_ + "kesper.ini").find("VSplitPos=" + std::to_string(moved) + "\n"),
            std::string::npos);
  StartActive();
  EXPECT_EQ(Preferences.VSplitPos, moved);
  leftPane = Img().parentWidget()->parentWidget()->parentWidget();
  EXPECT_EQ(leftPane->width(), moved);
  Exit();
}

// ---- The graphic ephemeris ----

constexpr double kGEStartJD = 2460409.0;  // 2024-04-08 12:00 UT

class GEInteractionTest : public WheelInteractionTest {
 protected:
  void StartGE() {
    SaveSessionFiles();
    std::string transits(kObjectCount, '0');
    for (int p = obSun; p <= obPluto; ++p) transits[p] = '1';
    test::WriteAll(base_ + "kesper.ini",
                   "[System]\nActRep=2\nWorkChartListIndex=0\nFixedGraphSize=1\n"
                   "FixedGraphWidth=900\nFixedGraphHeight=500\n[GE]\nTimeRange=0;1;0;0;" +
                       std::to_string(kGEStartJD) +
                       ";0\nChartTypeOn=0000001000\nTransitPlanetVis_1=" + transits +
                       "\nDataType=0\nHZoom=1\n");
    StartActive();
    ASSERT_EQ(ActRep, vmGraphicEphemeris);
  }
  TGraphicEphemeris& GE() { return Preferences.GraphicEphemeris; }
  const std::vector<int>& Markers() { return Window().PictureMouse().Markers; }
  // Pixels of column x within the plot that the overlay changed on the screen.
  int OverlaidInColumn(int x) {
    const QImage shown = Img().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& picture = Img().Picture();
    int n = 0;
    for (int y = GE().Axes.PlotTop; y < GE().Axes.PlotBottom; ++y) {
      n += (shown.pixel(x, y) & 0xFFFFFF) != (picture.pixel(x, y) & 0xFFFFFF);
    }
    return n;
  }
};

TEST_F(GEInteractionTest, MarkersReplaceOrAccumulateAsSwitchedAndNewsLabelsTakeTheirClick) {
  StartGE();
  const TSavedAxes& axes = GE().Axes;
  ASSERT_GT(axes.PlotRight - axes.PlotLeft, 100);
  const int y = (axes.PlotTop + axes.PlotBottom) / 2;
  const int x1 = axes.PlotLeft + 100;
  const int x2 = axes.PlotLeft + 200;
  const int x3 = axes.PlotLeft + 300;
  GE().MultipleMarkers = false;
  Click(Img(), QPoint(x1, y));
  EXPECT_EQ(Markers(), std::vector<int>{x1});
  EXPECT_NEAR(GE().MarkJD, MarkerJD(axes, x1, SystemDaylightBiasMinutes()), 1e-9);
  EXPECT_GT(OverlaidInColumn(x1), (axes.PlotBottom - axes.PlotTop) / 4) << "a dotted line";
  Click(Img(), QPoint(x2, y));
  EXPECT_EQ(Markers(), std::vector<int>{x2}) << "one marker at a time";
  EXPECT_EQ(OverlaidInColumn(x1), 0);
  GE().MultipleMarkers = true;
  Click(Img(), QPoint(x3, y));
  Click(Img(), QPoint(x3 + 50, axes.PlotTop - 3));  // above the plot
  EXPECT_EQ(Markers(), (std::vector<int>{x2, x3}));
  EXPECT_GT(OverlaidInColumn(x2), 0);
  EXPECT_GT(OverlaidInColumn(x3), 0);
  Click(Img(), QPoint(axes.PlotRight, axes.PlotBottom));  // the plot's edge is in it
  EXPECT_EQ(Markers().size(), 3u);
  QAction* erase = Window().Action(QStringLiteral("tbEraseMarkers"));
  ASSERT_NE(erase, nullptr);
  EXPECT_TRUE(erase->isVisible());
  erase->trigger();
  EXPECT_TRUE(Markers().empty());
  EXPECT_EQ(OverlaidInColumn(x2) + OverlaidInColumn(x3), 0);

  // A news label takes the click; a click beside every label places a marker.
  TradingPlatform.Labels.assign(
      1, TChartLabel{{x1 - 8, axes.PlotBottom - 7, x1 + 8, axes.PlotBottom + 7}, " N", 45390.75});
  Click(Img(), QPoint(x1 + 8, axes.PlotBottom));
  EXPECT_EQ(Window().PictureMouse().NewsJD, 45390.75);
  EXPECT_TRUE(Markers().empty());
  Click(Img(), QPoint(x2, y));
  EXPECT_EQ(Markers(), std::vector<int>{x2});
  Exit();
}

TEST_F(GEInteractionTest, ACtrlDragDrawsTheRubberLineThenTheRulerAndAPlainReleaseOnlyRestores) {
  StartGE();
  const TSavedAxes& axes = GE().Axes;
  GE().RulerDays = true;
  GE().RulerPrice = false;
  GE().RulerSpeed = true;
  GE().RulerTimeUnit = 1;
  const QPoint press(axes.PlotLeft + 100, axes.PlotTop + 50);
  const QPoint end(axes.PlotLeft + 400, axes.PlotTop + 250);
  QTest::mousePress(&Img(), Qt::LeftButton, Qt::ControlModifier, press);
  EXPECT_TRUE(Markers().empty()) << "Ctrl starts a ruler, no marker";
  QTest::mouseEvent(QTest::MouseMove, &Img(), Qt::NoButton, Qt::ControlModifier,
                    press + QPoint(10, 10));
  QTest::mouseEvent(QTest::MouseMove, &Img(), Qt::NoButton, Qt::ControlModifier, end);
  ASSERT_TRUE(Window().PictureMouse().RubberDrawn);
  EXPECT_EQ(Window().PictureMouse().RubberEnd, end);
  const QImage before = Img().Picture();
  EXPECT_GT(OverlaidInColumn((press.x() + end.x()) / 2), 0) << "the rubber line is shown";
  QTest::mouseRelease(&Img(), Qt::LeftButton, Qt::ControlModifier, end);
  EXPECT_FALSE(Window().PictureMouse().RubberDrawn);
  EXPECT_FALSE(Window().PictureMouse().MouseIsDown);
  const QImage after = Img().Picture();
  ASSERT_EQ(after.size(), before.size());
  // The ruler: its label about the middle of the line, squares at both ends.
  const QPoint middle = (press + end) / 2;
  int changed = 0;
  for (int y = middle.y() - 8; y <= middle.y() + 8; ++y) {
    for (int x = middle.x() - 30; x <= middle.x() + 30; ++x) {
      changed += after.pixel(x, y) != before.pixel(x, y);
    }
  }
  EXPECT_GT(changed, 20) << "the label " << RulerLabel(GE(), press, end).toStdString();
  // The squares' outlines, in the text colour.
  const QRgb text =
      ColorFromTColor(ColorSets[std::min<int>(Palette, kPaletteCount - 1)].Text).rgb();
  for (const QPoint p : {press, end}) {
    EXPECT_EQ(after.pixel(p + QPoint(-2, 0)), text);
    EXPECT_EQ(after.pixel(p + QPoint(-2, -1)), text);
    EXPECT_EQ(after.pixel(p + QPoint(1, 0)), text);
  }
  EXPECT_EQ(Img().grab().toImage().convertToFormat(QImage::Format_RGB32),
            after.convertToFormat(QImage::Format_RGB32))
      << "nothing over the picture any more";

  // Released without Ctrl: no ruler, and the rubber line goes.
  QTest::mousePress(&Img(), Qt::LeftButton, Qt::ShiftModifier, press);
  QTest::mouseEvent(QTest::MouseMove, &Img(), Qt::NoButton, Qt::ShiftModifier, end);
  ASSERT_TRUE(Window().PictureMouse().RubberDrawn);
  QTest::mouseRelease(&Img(), Qt::LeftButton, {}, end);
  EXPECT_EQ(Img().Picture(), after);
  EXPECT_EQ(Img().grab().toImage().convertToFormat(QImage::Format_RGB32),
            after.convertToFormat(QImage::Format_RGB32));

  // A Ctrl release where the press was: a span of nothing and no speed, drawn all the same.
  QTest::mousePress(&Img(), Qt::LeftButton, Qt::ControlModifier, press);
  QTest::mouseRelease(&Img(), Qt::LeftButton, Qt::ControlModifier, press + QPoint(0, 30));
  EXPECT_EQ(RulerLabel(GE(), press, press + QPoint(0, 30)).toStdString(), " 0.0");
  EXPECT_NE(Img().Picture(), after);
  Exit();
}

}  // namespace
}  // namespace kes

#include "wheel_interaction_test.moc"

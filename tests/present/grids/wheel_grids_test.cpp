// The wheel view's grids. Positions: cell texts of cast charts (known answers from the Swiss
// Ephemeris called directly, to the minute the cells show), the retrograde mark, the Earth of
// a heliocentric chart, colours by ColPatt and visibility, cusp names as text, one to four
// charts. Aspects: a hand-made aspect grid, one chart and two, the Earth among the points.
#include "present/grids/wheel_grids.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/model/base/errors.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "platform/canvas/image_canvas.h"
#include "present/grids/cell_markup.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/support/test_paths.h"

namespace kes {
namespace {

constexpr double kMinute = 1.0 / 60;  // the cells show whole minutes

QString Glyph(uint8_t code) {
  return QString::fromStdString(SymbolGlyphText(code));
}

QString Fc(TColor c) {
  return QStringLiteral("<FC%1>").arg(static_cast<int32_t>(c));
}
// The name cells write their tags in lower case.
QString NameFc(TColor c) {
  return QStringLiteral("<fc%1>").arg(static_cast<int32_t>(c));
}

// "dd <sign glyph> mm" (tags and a retrograde mark removed) as a longitude, degrees.
double ParsePosition(const QString& cell) {
  QStringList parts = StripTags(cell).split(' ', Qt::SkipEmptyParts);
  if (!parts.isEmpty() && parts.front() == Glyph(kRetroGlyph)) parts.pop_front();
  if (parts.size() != 3 || parts[1].size() != 1) return NAN;
  const int sign = parts[1][0].unicode() - kSymbolGlyphBase - 192;  // Aries is 192
  return sign * 30 + parts[0].toInt() + parts[2].toInt() / 60.0;
}

double SweLongitude(double jd, int body, int flags = 0) {
  double x[6];
  char err[AS_MAXCH];
  EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH | flags, x, err), 0) << err;
  return x[0];
}

double SweLatitude(double jd, int body) {
  double x[6];
  char err[AS_MAXCH];
  EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH, x, err), 0) << err;
  return x[1];
}

TColorSet TestColors() {
  TColorSet c;
  c.Background = 0x00FFFFFF;
  c.Text = 0x00000000;
  c.Neutral = 0x00808080;
  for (int i = 0; i < kObjectCount; ++i) c.ObjColor[i] = 0x00010000 * i + 1;
  for (int s = 0; s < kSignCount; ++s) c.SignColor[s] = 0x00000100 * (s + 1);
  for (int a = 0; a < kAspectCount; ++a) c.AspColor[a] = 0x00100000 + a;
  return c;
}

class PositionsGridTest : public test::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    savedPrefs_ = Preferences;
    savedLng_ = Lng;
    savedSeconds_ = ShowSeconds;
    Lng = lngEnglish;
    ShowSeconds = false;
    Preferences.ChartStyle = 0;
    Preferences.ColPatt = 0;
  }
  void TearDown() override {
    Preferences = savedPrefs_;
    Lng = savedLng_;
    ShowSeconds = savedSeconds_;
    ChartTest::TearDown();
  }

  static TAstroChart Cast(double jd, uint8_t centre = 0) {
    auto chart = test::NewChart(jd, 40.7128, -74.006);
    chart->Centre = centre;
    EXPECT_EQ(CalcChart(*chart), "");
    return *chart;
  }
  // New York, 15 June 1990, 03:00 UT: Saturn, Uranus, Neptune and Pluto retrograde.
  static double NewYorkJD() { return swe_julday(1990, 6, 15, 3, SE_GREG_CAL); }

  TColorSet colors_ = TestColors();
  TVOStringGrid grid_;

 private:
  TPreferences savedPrefs_;
  uint8_t savedLng_ = 0;
  bool savedSeconds_ = false;
};

TEST_F(PositionsGridTest, OneChart) {
  const TAstroChart chart = Cast(NewYorkJD());
  FillPositionsGrid({chart}, grid_, colors_, -1);
  ASSERT_EQ(grid_.RowCount(), 33);  // the heading and Sun .. house 12
  ASSERT_EQ(grid_.ColCount(), 3);
  EXPECT_EQ(grid_.FixedRows(), 1);
  EXPECT_EQ(grid_.FixedCols(), 0);
  EXPECT_EQ(grid_.Cells(0, 0), "");
  EXPECT_EQ(grid_.Cells(1, 0), "<b><ac>Lon");
  EXPECT_EQ(grid_.Cells(2, 0), "<b><ac>Lat");
  EXPECT_EQ(grid_.DefaultRowHeight(), std::abs(grid_.FontHeight()) + 5);
  EXPECT_EQ(grid_.height(), 35 * grid_.DefaultRowHeight());
  EXPECT_EQ(grid_.Color(), colors_.Background);
  EXPECT_EQ(grid_.FontColor(), colors_.Text);

  const int bodies[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                        SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};
  for (int p = obSun; p <= obPluto; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(grid_.Cells(0, p), "<al>" + NameFc(colors_.Text) + Glyph(ObjectGlyphs[p]));
    const QString cell = grid_.Cells(1, p);
    EXPECT_NEAR(ParsePosition(cell), SweLongitude(chart.JD, bodies[p - 1]), kMinute);
    EXPECT_EQ(cell.startsWith(Glyph(kRetroGlyph) + " "), p >= obSaturn) << "retrograde mark";
  }
  // The Moon's latitude, to the minute; the Sun has none to show.
  const double moonLat = SweLatitude(chart.JD, SE_MOON);
  const QString lat = StripTags(grid_.Cells(2, obMoon));
  const double parsed = (lat.startsWith('-') ? -1 : 1) * (std::abs(lat.section(' ', 0, 0).toInt()) +
                                                          lat.section(' ', 1, 1).toInt() / 60.0);
  EXPECT_NEAR(parsed, moonLat, kMinute) << lat.toStdString();
  EXPECT_EQ(grid_.Cells(2, obNorthNode), "") << "from the nodes on, no latitude";

  // Cusp names are text, the four angles bold.
  EXPECT_EQ(grid_.Cell(0, obAsc).Markup, "<b><al>" + NameFc(colors_.Text));
  EXPECT_EQ(grid_.Cell(0, obAsc).Plain, "Asc");
  EXPECT_EQ(grid_.Cell(0, obAsc + 1).Markup, "<al>" + NameFc(colors_.Neutral))
      << "cusp 2 is not shown in a new chart";
  EXPECT_EQ(grid_.Cell(0, obAsc + 1).Plain, "C2");
  EXPECT_NEAR(ParsePosition(grid_.Cells(1, obMC)), chart.MC, kMinute);
  EXPECT_NEAR(ParsePosition(grid_.Cells(1, obAsc)), chart.Asc, kMinute);
}

// Every name fits its column with the cell's margins: the cusps' names, the angles in bold.
TEST_F(PositionsGridTest, TheNamesColumnHoldsEveryCuspName) {
  FillPositionsGrid({Cast(NewYorkJD())}, grid_, colors_, 0);
  constexpr int kCellMargins = 4;
  for (int p = obAsc; p <= obCusp12; ++p) {
    SCOPED_TRACE(p);
    const bool angle = p == obAsc || p == obIC || p == obDsc || p == obMC;
    EXPECT_GE(grid_.ColWidths(0), grid_.TextWidth(grid_.Cell(0, p).Plain, angle) + kCellMargins);
  }
}

TEST_F(PositionsGridTest, NodesShowNoRetrogradeMark) {
  TAstroChart chart = Cast(NewYorkJD());
  chart.ObjSpeed[obNorthNode] = chart.ObjSpeed[obSouthNode] = -0.05;
  chart.ObjSpeed[obMercury] = -0.5;
  FillPositionsGrid({chart}, grid_, colors_, 0);
  EXPECT_FALSE(grid_.Cells(1, obNorthNode).startsWith(Glyph(kRetroGlyph)));
  EXPECT_FALSE(grid_.Cells(1, obSouthNode).startsWith(Glyph(kRetroGlyph)));
  EXPECT_TRUE(grid_.Cells(1, obMercury).startsWith(Glyph(kRetroGlyph) + " <AR>"));
}

TEST_F(PositionsGridTest, ColoursByPatternAndVisibility) {
  TAstroChart chart = Cast(NewYorkJD());
  chart.ObjShown[obMars] = 0;
  Preferences.ColPatt = 1;
  FillPositionsGrid({chart}, grid_, colors_, 0);
  const int sunSign = static_cast<int>(chart.ObjLon[obSun] / 30);
  EXPECT_EQ(grid_.Cells(0, obSun),
            "<al>" + NameFc(colors_.ObjColor[obSun]) + Glyph(ObjectGlyphs[1]));
  EXPECT_TRUE(grid_.Cells(1, obSun).startsWith("<AR>" + Fc(colors_.SignColor[sunSign])));
  EXPECT_TRUE(grid_.Cells(0, obMars).contains(NameFc(colors_.Neutral)));
  EXPECT_TRUE(grid_.Cells(1, obMars).startsWith("<AR>" + Fc(colors_.Neutral)));

  // Printing colours: names in the text colour, positions still by sign.
  chart.Palette = kPrintingSet;
  FillPositionsGrid({chart}, grid_, colors_, 0);
  EXPECT_EQ(grid_.Cells(0, obSun), "<al>" + NameFc(colors_.Text) + Glyph(ObjectGlyphs[1]));
  EXPECT_TRUE(grid_.Cells(1, obSun).startsWith("<AR>" + Fc(colors_.SignColor[sunSign])));
}

TEST_F(PositionsGridTest, HeliocentricChartShowsTheEarthAndNoCusps) {
  auto chart = test::NewChart(swe_julday(2030, 7, 4, 16, SE_GREG_CAL), 40.7128, -74.006);
  chart->Centre = obSun;
  chart->ObjOn[obEarth] = chart->ObjShown[obEarth] = 1;
  ASSERT_EQ(CalcChart(*chart), "");
  // The Earth as the chart's own theory leaves it.
  chart->ObjLon[obEarth] = SweLongitude(chart->JD, SE_EARTH, SEFLG_HELCTR);
  FillPositionsGrid({*chart}, grid_, colors_, 0);
  EXPECT_EQ(grid_.Cells(0, obSun), "<al>" + NameFc(colors_.Text) + Glyph(ObjectGlyphs[obEarth]));
  EXPECT_NEAR(ParsePosition(grid_.Cells(1, obSun)), SweLongitude(chart->JD, SE_EARTH, SEFLG_HELCTR),
              kMinute);
  for (int t = obCusp1; t <= obCusp12; ++t) EXPECT_EQ(grid_.Cells(1, t), "") << t;
}

TEST_F(PositionsGridTest, VedicStylesStopAtTheAscendant) {
  Preferences.ChartStyle = 2;
  FillPositionsGrid({Cast(NewYorkJD())}, grid_, colors_, 0);
  EXPECT_EQ(grid_.RowCount(), obAsc + 1);
}

TEST_F(PositionsGridTest, ALongitudeOfZeroShowsNothing) {
  TAstroChart chart = Cast(NewYorkJD());
  chart.ObjLon[obChiron] = 0;
  chart.ObjSpeed[obChiron] = 0.05;
  FillPositionsGrid({chart}, grid_, colors_, 0);
  EXPECT_EQ(grid_.Cells(1, obChiron), "");
}

// "dd <sign glyph> mm ss" (tags and a retrograde mark removed) as a longitude, degrees.
double ParsePositionToTheSecond(const QString& cell) {
  QStringList parts = StripTags(cell).split(' ', Qt::SkipEmptyParts);
  if (!parts.isEmpty() && parts.front() == Glyph(kRetroGlyph)) parts.pop_front();
  if (parts.size() != 4 || parts[1].size() != 1) return NAN;
  const int sign = parts[1][0].unicode() - kSymbolGlyphBase - 192;  // Aries is 192
  return sign * 30 + parts[0].toInt() + parts[2].toInt() / 60.0 + parts[3].toInt() / 3600.0;
}

// "Show longitude seconds" shows them in the grid as in the chart summary: positions to the
// second of libswe's.
TEST_F(PositionsGridTest, ShowLongitudeSecondsShowsThemInTheGridToo) {
  Preferences.WheelTablesShowSeconds = true;
  const TAstroChart chart = Cast(NewYorkJD());
  FillPositionsGrid({chart}, grid_, colors_, 0);
  const int bodies[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                        SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};
  for (int p = obSun; p <= obPluto; ++p) {
    SCOPED_TRACE(p);
    const QString cell = grid_.Cells(1, p);
    EXPECT_NEAR(ParsePositionToTheSecond(cell), SweLongitude(chart.JD, bodies[p - 1]),
                0.5 / 3600 + 1e-9)
        << cell.toStdString();
  }
  EXPECT_EQ(StripTags(grid_.Cells(2, obMoon)).split(' ', Qt::SkipEmptyParts).size(), 3)
      << "the latitude to the second: " << grid_.Cells(2, obMoon).toStdString();
}

// At 0 N 0 E the Vertex can stand exactly at 0 Aries (libswe's too): a position, shown as
// the wheel draws it, not the empty cell of a body without one.
TEST_F(PositionsGridTest, AVertexAtTheEquinoxIsAPosition) {
  const double jd = 2451545.25;
  double cusps[13], ascmc[10];
  ASSERT_GE(swe_houses(jd, 0, 0, 'P', cusps, ascmc), 0);
  ASSERT_EQ(ascmc[SE_VERTEX], 0) << "libswe's Vertex at the equinox";
  auto chart = test::NewChart(jd, 0, 0);
  ASSERT_EQ(CalcChart(*chart), "");
  FillPositionsGrid({*chart}, grid_, colors_, 0);
  const QString cell = grid_.Cells(1, obVertex);
  EXPECT_EQ(ParsePosition(cell), 0) << cell.toStdString() << " " << chart->ObjLon[obVertex];
}

TEST_F(PositionsGridTest, SeveralCharts) {
  const TAstroChart natal = Cast(NewYorkJD());
  const TAstroChart transit = Cast(swe_julday(2020, 1, 1, 0, SE_GREG_CAL));
  const TAstroChart third = Cast(swe_julday(2000, 1, 1, 12, SE_GREG_CAL));

  FillPositionsGrid({natal, transit}, grid_, colors_, 0);
  ASSERT_EQ(grid_.ColCount(), 3);
  EXPECT_EQ(grid_.Cells(1, 0), "<b><ac>Outer");
  EXPECT_EQ(grid_.Cells(2, 0), "<b><ac>Inner");
  EXPECT_NEAR(ParsePosition(grid_.Cells(1, obSun)), SweLongitude(natal.JD, SE_SUN), kMinute);
  EXPECT_NEAR(ParsePosition(grid_.Cells(2, obSun)), SweLongitude(transit.JD, SE_SUN), kMinute);
  EXPECT_EQ(grid_.ColWidths(2), grid_.ColWidths(1));

  // Columns 2 and 3 always hold charts 1 and 2, whatever chart column 1 shows.
  FillPositionsGrid({natal, transit, third}, grid_, colors_, 2);
  ASSERT_EQ(grid_.ColCount(), 4);
  EXPECT_EQ(grid_.Cells(2, 0), "<b><ac>Middle");
  EXPECT_EQ(grid_.Cells(3, 0), "<b><ac>Inner");
  EXPECT_NEAR(ParsePosition(grid_.Cells(1, obSun)), SweLongitude(third.JD, SE_SUN), kMinute);
  EXPECT_NEAR(ParsePosition(grid_.Cells(2, obSun)), SweLongitude(transit.JD, SE_SUN), kMinute);
  EXPECT_NEAR(ParsePosition(grid_.Cells(3, obSun)), SweLongitude(third.JD, SE_SUN), kMinute);

  FillPositionsGrid({natal, transit, third, natal}, grid_, colors_, 0);
  ASSERT_EQ(grid_.ColCount(), 4);
  EXPECT_EQ(grid_.ColWidths(3), 0) << "a fourth chart has no room";
}

// Filling the grid again gives what a new grid filled once gives, whatever it showed before. A
// table of the same shape keeps its rows and columns (the model is not reset, so its headers
// and scroll bars are not laid out and painted again), and the selection and the scroll
// position are those of a new table.
TEST_F(PositionsGridTest, AFillOverAnotherTableIsTheTableOfANewGrid) {
  const TAstroChart natal = Cast(NewYorkJD());
  const TAstroChart transit = Cast(swe_julday(2020, 1, 1, 0, SE_GREG_CAL));
  const TAstroChart helio = Cast(NewYorkJD(), obSun);
  struct TCase {
    const char* what;
    TAstroChartA before, after;
    int afterStyle;
    bool reset;
  };
  const TCase cases[] = {
      {"another chart", {natal}, {transit}, 0, false},
      {"a heliocentric chart", {natal}, {helio}, 0, false},
      {"a bi-wheel after one chart", {natal}, {natal, transit}, 0, true},
      {"one chart after a bi-wheel", {natal, transit}, {transit}, 0, true},
      {"a style that stops at the Ascendant", {natal}, {transit}, 2, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TVOStringGrid grid, fresh;
    grid.resize(300, 120);  // smaller than the table: it scrolls
    grid.show();
    Preferences.ChartStyle = 0;
    FillPositionsGrid(c.before, grid, colors_, 0);
    grid.setCurrentIndex(grid.model()->index(5, 1));
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    ASSERT_GT(grid.verticalScrollBar()->value(), 0);
    int resets = 0;
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });

    Preferences.ChartStyle = static_cast<uint8_t>(c.afterStyle);
    FillPositionsGrid(c.after, grid, colors_, 0);
    FillPositionsGrid(c.after, fresh, colors_, 0);
    EXPECT_EQ(resets > 0, c.reset);
    ASSERT_EQ(grid.RowCount(), fresh.RowCount());
    ASSERT_EQ(grid.ColCount(), fresh.ColCount());
    for (int col = 0; col < grid.ColCount(); ++col) {
      EXPECT_EQ(grid.ColWidths(col), fresh.ColWidths(col)) << col;
      for (int row = 0; row < grid.RowCount(); ++row) {
        EXPECT_EQ(grid.Cell(col, row).Markup, fresh.Cell(col, row).Markup) << col << " " << row;
        EXPECT_EQ(grid.Cell(col, row).Plain, fresh.Cell(col, row).Plain) << col << " " << row;
      }
    }
    EXPECT_EQ(grid.FixedRows(), fresh.FixedRows());
    EXPECT_EQ(grid.FixedCols(), fresh.FixedCols());
    EXPECT_EQ(grid.DefaultRowHeight(), fresh.DefaultRowHeight());
    EXPECT_EQ(grid.size(), fresh.size());
    EXPECT_FALSE(grid.currentIndex().isValid());
    EXPECT_FALSE(grid.selectionModel()->hasSelection());
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
  }
}

TEST_F(PositionsGridTest, NoChartsAndIndexesBeyondThem) {
  FillPositionsGrid({}, grid_, colors_, 0);
  EXPECT_EQ(grid_.RowCount(), 0);
  EXPECT_EQ(grid_.ColCount(), 0);
  const TAstroChart chart = Cast(NewYorkJD());
  EXPECT_THROW(FillPositionsGrid({chart}, grid_, colors_, 1), RangeError);
}

TEST_F(PositionsGridTest, CuspNamesInTheLanguage) {
  Lng = lngRussian;
  FillPositionsGrid({Cast(NewYorkJD())}, grid_, colors_, 0);
  EXPECT_EQ(grid_.Cell(0, obAsc).Plain, QString::fromUtf8("Асц"));
  EXPECT_EQ(grid_.Cell(0, obMC).Plain, "MC");
}

// The part of a picture that holds ink (what is not white): the drawn text, wherever it
// stands.
QImage Ink(const QImage& picture) {
  QRect box;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    }
  }
  return picture.copy(box);
}

// A cell as the grid draws it on a white bitmap of the cell's size.
QImage CellPicture(const TVOStringGrid& grid, int col, int row, QSize size) {
  ImageCanvas canvas(size.width(), size.height());
  grid.DrawCell(canvas, col, row, QRect(QPoint(0, 0), size), 0);
  return canvas.TakeImage();
}

// The text alone in one font, where the grid draws it in that cell.
QImage TextPicture(const QString& text, const CanvasFont& font, uint32_t flags, QSize size) {
  ImageCanvas canvas(size.width(), size.height());
  canvas.setFont(font);
  canvas.setTextColor(Qt::black);
  QRect inside = QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2);
  canvas.drawText(inside, flags, text);
  return canvas.TakeImage();
}

// With the program's symbol fonts installed, the Russian grid's text (headings, cusp names,
// numbers) is drawn as the text font draws it, and a glyph code as the symbol font draws it:
// a symbol font has no Cyrillic, and drew missing-glyph boxes in its place.
TEST_F(PositionsGridTest, TheRussianTextIsDrawnInTheTextFontAndGlyphsInTheSymbolFont) {
  const int id = QFontDatabase::addApplicationFont(
      QString::fromStdString((test::BaseDir() / "SYS" / "kesper.fon").string()));
  ASSERT_GE(id, 0);
  Preferences.Fonts.AstroFontNameBMP =
      QFontDatabase::applicationFontFamilies(id).value(0).toStdString();
  Lng = lngRussian;
  colors_.Background = 0x00FFFFFF;
  colors_.Text = colors_.Neutral = 0;
  for (TColor& c : colors_.ObjColor) c = 0;
  FillPositionsGrid({Cast(NewYorkJD())}, grid_, colors_, 0);
  const QSize size(80, grid_.DefaultRowHeight());
  const CanvasFont grid = grid_.GridFont();
  CanvasFont text = grid;
  text.families = {QString::fromStdString(Preferences.Fonts.TextFontName)};
  CanvasFont symbol = grid;
  symbol.families = {QString::fromStdString(Preferences.Fonts.AstroFontNameBMP)};

  const uint32_t single = tfSingleLine | tfNoPrefix;
  struct Case {
    const char* name;
    int col, row;
    QString drawn;
    bool bold;
    uint32_t flags;
    const CanvasFont& font;
  } const cases[] = {
      {"the second cusp", 0, obAsc + 1, u"Д2"_qs, false, single, text},
      {"the Ascendant, bold", 0, obAsc, u"Асц"_qs, true, single, text},
      {"the longitude heading", 1, 0, StripTags(grid_.Cells(1, 0)), true, single | tfCenter, text},
      {"the Sun's glyph", 0, obSun, Glyph(ObjectGlyphs[obSun]), false, single, symbol},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasFont font = c.font;
    font.bold = c.bold;
    const QImage cell = Ink(CellPicture(grid_, c.col, c.row, size));
    EXPECT_FALSE(cell.isNull());
    EXPECT_EQ(cell, Ink(TextPicture(c.drawn, font, c.flags, size)));
  }
  QFontDatabase::removeApplicationFont(id);
}

class AspectGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearAspectGrid(*aspects_);
    visible_.assign(kAspectObjectCount, 0);
    for (int p : {obEarth, obSun, obMoon, obVenus}) visible_[p] = 1;
    aspectOn_.assign(kAspectCount, true);
    aspectOn_[2] = false;  // squares off
  }
  void Set(int i, int j, double separation, int kind = -1, bool applying = false) {
    aspects_->Separation[i][j] = separation;
    aspects_->Kind[i][j] = kind < 0 ? kNoAspect : static_cast<uint8_t>(kind);
    aspects_->Applying[i][j] = applying;
  }
  QString SepText(const char* text) const { return "<AR>" + Fc(colors_.Neutral) + text; }

  std::unique_ptr<TAspectGrid> aspects_ = std::make_unique<TAspectGrid>();
  std::vector<uint8_t> visible_;
  std::vector<bool> aspectOn_;
  TColorSet colors_ = TestColors();
  TVOStringGrid grid_;
};

// Points in order: Earth 1, Sun 2, Moon 3, Venus 4.
TEST_F(AspectGridTest, OneChart) {
  Set(obEarth, obSun, 180, 1);
  Set(obSun, obMoon, 118.5, 3, true);
  Set(obSun, obVenus, 20);
  Set(obMoon, obVenus, 91.3, 2);
  FillAspectGrid(*aspects_, aspectOn_, visible_, grid_, colors_, false, 0);

  ASSERT_EQ(grid_.RowCount(), 5) << "the Earth has its row and column";
  ASSERT_EQ(grid_.ColCount(), 5);
  EXPECT_EQ(grid_.FixedRows(), 1);
  EXPECT_EQ(grid_.FixedCols(), 1);
  EXPECT_EQ(grid_.Cells(0, 0), "");
  const int points[] = {obEarth, obSun, obMoon, obVenus};
  for (int index = 1; index <= 4; ++index) {
    const QString header =
        "<AC>" + Fc(colors_.ObjColor[points[index - 1]]) + Glyph(ObjectGlyphs[points[index - 1]]);
    EXPECT_EQ(grid_.Cells(0, index), header);
    EXPECT_EQ(grid_.Cells(index, 0), header);
    EXPECT_EQ(grid_.Cells(index, index), "<BC12632256>");
    EXPECT_EQ(grid_.ColWidths(index), grid_.TextWidth("000.0 a"));
  }
  // Aspects below the diagonal (column of the first point, row of the second), separations
  // above it.
  EXPECT_EQ(grid_.Cells(1, 2), "<AC>" + Fc(colors_.AspColor[1]) + Glyph(AspectGlyphs[1]) + "0.0");
  EXPECT_EQ(grid_.Cells(2, 1), SepText("180.0"));
  EXPECT_EQ(grid_.Cells(2, 3), "<AC>" + Fc(colors_.AspColor[3]) + Glyph(AspectGlyphs[3]) + "1.5a");
  EXPECT_EQ(grid_.Cells(3, 2), SepText("118.5"));
  EXPECT_EQ(grid_.Cells(4, 2), SepText("20.0")) << "no aspect: the separation";
  EXPECT_EQ(grid_.Cells(2, 4), "");
  EXPECT_EQ(grid_.Cells(4, 3), SepText("91.3")) << "a square, switched off";
  EXPECT_EQ(grid_.Cells(3, 4), "");
  EXPECT_EQ(grid_.Cells(1, 3), "") << "not computed";
}

TEST_F(AspectGridTest, TwoCharts) {
  Set(obSun, obMoon, 118.5, 3);
  Set(obMoon, obSun, 50);
  Set(obMoon, obVenus, 91.3, 2);
  FillAspectGrid(*aspects_, aspectOn_, visible_, grid_, colors_, true, 500);
  EXPECT_EQ(grid_.Cells(0, 0), "<AC>Tr\\Nat");
  EXPECT_EQ(grid_.width(), 500);
  EXPECT_EQ(grid_.Cells(2, 2), "") << "no diagonal between two charts";
  EXPECT_EQ(grid_.Cells(2, 3), "<AC>" + Fc(colors_.AspColor[3]) + Glyph(AspectGlyphs[3]) + "1.5");
  EXPECT_EQ(grid_.Cells(3, 2), SepText("50.0"));
  EXPECT_EQ(grid_.Cells(3, 4), SepText("91.3")) << "switched off: the pair's own cell";
  EXPECT_EQ(grid_.Cells(4, 3), "");
}

// The grid is shared with the positions table on the printer: a grid of no points holds
// nothing of the table it held before.
TEST_F(AspectGridTest, NoShownPointLeavesAnEmptyGrid) {
  grid_.SetColCount(3);
  grid_.SetRowCount(7);
  grid_.SetCells(1, 1, "positions");
  visible_.assign(kAspectObjectCount, 0);
  FillAspectGrid(*aspects_, aspectOn_, visible_, grid_, colors_, false, 0);
  EXPECT_EQ(grid_.RowCount(), 0);
  EXPECT_EQ(grid_.ColCount(), 0);
  EXPECT_EQ(grid_.Color(), colors_.Background);
}

TEST_F(AspectGridTest, AnAspectWithoutASwitchIsARangeError) {
  Set(obSun, obMoon, 118.5, 3);
  EXPECT_THROW(FillAspectGrid(*aspects_, {true, true}, visible_, grid_, colors_, false, 0),
               RangeError);
}

}  // namespace
}  // namespace kes

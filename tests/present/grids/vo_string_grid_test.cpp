// The string grid: its alignment rules, reading cells as numbers (also under a German
// locale), the titles of row 0 and column 0, the cell hook, the fixed row and column drawn
// with markup while the body scrolls, editing, and printing (layout on a recording canvas,
// documents on a PDF printer).
#include "present/grids/vo_string_grid.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/canvas/image_canvas.h"
#include "platform/canvas/printer_canvas.h"
#include "platform/canvas/recording_canvas.h"
#include "present/grids/grid_print.h"

namespace kes {
namespace {

// Turning multi-line cells on moves each alignment to the top alignment of the same column, as the
// table shows. Setting a non-top alignment afterwards turns multi-line cells off again.
TEST(VOStringGrid, MultiLineCellsNeedATopAlignment) {
  struct Case {
    TCellAlignment from, to;
  } const cases[] = {
      {caMiddleLeft, caTopLeft},     {caBottomLeft, caTopLeft},   {caCenter, caTopCenter},
      {caBottomCenter, caTopCenter}, {caMiddleRight, caTopRight}, {caBottomRight, caTopRight},
      {caTopCenter, caTopCenter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.from));
    TVOStringGrid grid;
    grid.SetDefaultCellsAlignment(c.from);
    grid.SetDefaultMultiLineCells(true);
    EXPECT_TRUE(grid.DefaultMultiLineCells());
    EXPECT_EQ(grid.DefaultCellsAlignment(), c.to);
  }
  TVOStringGrid grid;
  grid.SetDefaultMultiLineCells(true);
  grid.SetDefaultCellsAlignment(caCenter);
  EXPECT_FALSE(grid.DefaultMultiLineCells());
  grid.SetDefaultCellsAlignment(caTopRight);
  // Setting a top alignment never turns multi-line cells on by itself.
  EXPECT_FALSE(grid.DefaultMultiLineCells()) << "a top alignment does not switch it on";
}

// Shared by the plain run and the German-locale child, so both must read the same numbers. A plain
// text, when given, is read instead of the markup. "1,5" reads as 0 under either locale, so the
// decimal separator does not follow the locale. Texts that are not finite numbers read as 0.
void ExpectCellNumbers() {
  TVOStringGrid grid;
  struct Case {
    const char* markup;
    const char* plain;
    double value;
  } const cases[] = {
      {"<AR>12.5", "", 12.5},   {" 7 ", "", 7}, {"<b>-3e2", "", -300},
      {"<AR>", "12.25", 12.25}, {"1,5", "", 0}, {"abc", "", 0},
      {"inf", "", 0},           {"nan", "", 0}, {"", "", 0},
      {"<AR", "1", 0},
  };
  // Only the rows are resized to the case count. Column 1 already exists among the default
  // columns.
  grid.SetRowCount(static_cast<int>(std::size(cases)));
  for (int r = 0; r < grid.RowCount(); ++r)
    grid.SetPlainCell(1, r, cases[r].markup, cases[r].plain);
  for (int r = 0; r < grid.RowCount(); ++r) {
    SCOPED_TRACE(std::string(cases[r].markup) + cases[r].plain);
    EXPECT_EQ(grid.GetCellFloat(1, r), cases[r].value);
  }
  // Coordinates outside the grid give 0 rather than throwing, unlike Cells, which throws
  // RangeError.
  EXPECT_EQ(grid.GetCellFloat(-1, 0), 0);
  EXPECT_EQ(grid.GetCellFloat(1, grid.RowCount()), 0);
  EXPECT_EQ(grid.GetCellFloat(grid.ColCount(), 0), 0);
}

TEST(VOStringGrid, CellsAsNumbers) {
  ExpectCellNumbers();
}

// The system locale is fixed when a program starts: the check runs again in a child started
// under a German locale, whose decimal separator is a comma.
constexpr const char* kGermanChild = "KES_GRID_GERMAN_LOCALE_CHILD";

TEST(VOStringGrid, CellsAsNumbersUnderAGermanLocale) {
  // The environment variable marks the child, so it runs the check itself instead of starting
  // another child.
  if (qEnvironmentVariableIsSet(kGermanChild)) {
    ASSERT_EQ(QLocale::system().decimalPoint(), ",") << "the child runs under de_DE";
    ExpectCellNumbers();
    return;
  }
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "de_DE.UTF-8");
  env.insert(kGermanChild, "1");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  // The test binary re-runs itself through /proc/self/exe, which exists only on Linux, filtered to
  // this one test.
  child.start(QFileInfo("/proc/self/exe").canonicalFilePath(),
              {"--gtest_filter=VOStringGrid.CellsAsNumbersUnderAGermanLocale"});
  ASSERT_TRUE(child.waitForFinished(60'000));
  const std::string output = child.readAll().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output;
  // An exit code of 0 alone would also pass if the filter matched nothing, so the summary line
  // must show that one test passed.
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

TEST(VOStringGrid, TitlesFillColumnAndRowZero) {
  // SetRowTitles rewrites the whole of column 0. Rows beyond the list become empty, so the "old"
  // in row 3 is cleared.
  TVOStringGrid grid;  // 5 x 5
  grid.SetCells(0, 3, "old");
  grid.SetRowTitles({"", "<b>Sun", "Moon"});
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(grid.Cells(0, r), QStringList({"", "<b>Sun", "Moon", "", ""})[r]) << r;
  }
  // Six titles for five columns: the sixth is dropped without an error.
  grid.SetColTitles({"a", "b", "c", "d", "e", "f"});  // one too many: dropped
  EXPECT_EQ(grid.Cells(4, 0), "e");
  EXPECT_EQ(grid.Cells(0, 0), "a") << "row 0 is filled after column 0";
  grid.SetCells(1, 0, "x");
  grid.SetCells(0, 1, "y");
  // Loaded writes the titles again over the cells set by hand in row 0 and column 0.
  grid.Loaded();
  EXPECT_EQ(grid.Cells(1, 0), "b");
  EXPECT_EQ(grid.Cells(0, 1), "<b>Sun");
  EXPECT_THROW(grid.Cells(5, 0), RangeError);
  // Column 5 is outside a 5-column grid, and a fixed row count of 2 is refused; both throw
  // RangeError.
  EXPECT_THROW(grid.SetFixedRows(2), RangeError);
}

// Shrinking drops the cells outside the new size, so growing back leaves (4, 4) empty. Columns
// added by growing get the default width.
TEST(VOStringGrid, ResizingKeepsTheCellsInside) {
  TVOStringGrid grid;
  grid.SetCells(2, 2, "kept");
  grid.SetCells(4, 4, "dropped");
  grid.SetColCount(3);
  grid.SetRowCount(3);
  grid.SetColCount(6);
  grid.SetRowCount(6);
  EXPECT_EQ(grid.Cells(2, 2), "kept");
  EXPECT_EQ(grid.Cells(4, 4), "");
  EXPECT_EQ(grid.ColWidths(5), TVOStringGrid::kDefaultColWidth);
}

TEST(VOStringGrid, AllColumnWidthsAtOnceLayTheHeadersOut) {
  TVOStringGrid grid;
  grid.SetColCount(4);
  grid.SetRowCount(2);
  // Entry i of the list is the width of column i. Column 0 is drawn by the vertical header, so
  // horizontal header section 0 is grid column 1. Each header size adds one grid line width.
  grid.SetColWidthsAll({30, 50, 60});
  EXPECT_EQ(grid.ColWidths(0), 30);
  EXPECT_EQ(grid.ColWidths(1), 50);
  EXPECT_EQ(grid.ColWidths(2), 60);
  EXPECT_EQ(grid.ColWidths(3), TVOStringGrid::kDefaultColWidth) << "beyond the list";
  const int line = grid.GridLineWidth();
  EXPECT_EQ(grid.verticalHeader()->width(), 30 + line) << "the fixed column";
  EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 50 + line);
  EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 60 + line);
}

// Steps inside a reshape are laid out when it ends, nested reshapes at the outer end, as the
// same steps one by one.
TEST(VOStringGrid, AReshapeLaysTheGridOutWhenItEnds) {
  TVOStringGrid grid;
  const int line = grid.GridLineWidth();
  {
    // Layout waits for the outermost reshape to end. The inner one ending lays out nothing, as the
    // next check shows.
    const TGridReshape outer(grid);
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetDefaultRowHeight(17);
    {
      const TGridReshape inner(grid);
      grid.SetColWidthsAll({30, 50, 60});
    }
    EXPECT_NE(grid.horizontalHeader()->sectionSize(0), 50 + line) << "not yet laid out";
  }
  EXPECT_EQ(grid.verticalHeader()->width(), 30 + line);
  EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 50 + line);
  EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 60 + line);
  // The default row height also sets the height of the horizontal header, which shows the fixed
  // row.
  EXPECT_EQ(grid.horizontalHeader()->height(), 17 + line);
  EXPECT_EQ(grid.verticalHeader()->sectionSize(2), 17 + line);

  grid.SetColWidths(1, 44);  // outside a reshape: at once
  EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 44 + line);
}

class DrawCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Colours are read with red in the low byte: 0x00000080 is drawn as QColor(128, 0, 0).
    grid_.SetColor(0x00FFFFFF);
    grid_.SetFixedColor(0x00C0C0C0);
    grid_.SetFontColor(0x00000080);  // maroon
  }
  TVOStringGrid grid_;
  RecordingCanvas canvas_;
  const QRect rect_{64, 24, 60, 20};
};

TEST_F(DrawCellTest, DefaultCellsFillTheirColourAndDrawTwoPixelsInside) {
  grid_.SetCells(1, 2, "<AC>Sun");
  // The whole rectangle is filled. The text is drawn 2 pixels inside it, single line and without
  // prefix handling, aligned by the <AC> tag.
  grid_.DrawCell(canvas_, 1, 2, rect_, 0);
  ASSERT_EQ(canvas_.ofKind(ccFillRect).size(), 1u);
  EXPECT_EQ(canvas_.ofKind(ccFillRect)[0]->rect, rect_);
  EXPECT_EQ(canvas_.ofKind(ccFillRect)[0]->color, QColor(Qt::white));
  const auto texts = canvas_.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Sun");
  EXPECT_EQ(texts[0]->rect, rect_.adjusted(2, 2, -2, -2));
  EXPECT_EQ(texts[0]->flags, uint32_t{tfSingleLine | tfNoPrefix | tfCenter});
  EXPECT_EQ(texts[0]->textColor, QColor(128, 0, 0));

  canvas_.clear();
  // The gdFixed state picks the fixed colour for the fill.
  grid_.DrawCell(canvas_, 1, 0, rect_, gdFixed);
  EXPECT_EQ(canvas_.ofKind(ccFillRect)[0]->color, QColor(192, 192, 192)) << "fixed colour";
}

TEST_F(DrawCellTest, TheHookChangesThisCell) {
  int calls = 0;
  // The hook receives the row before the column, while SetCells takes the column first: cell (2,
  // 3) arrives as row 3, col 2. It runs before drawing, so its changes to the alignment, the
  // multi-line flag and the canvas apply to this cell.
  grid_.OnGetCellColor = [&](const TVOStringGrid& sender, int row, int col, TGridDrawState state,
                             TCellAlignment& alignment, bool& multiLine, ICanvas& canvas) {
    ++calls;
    EXPECT_EQ(&sender, &grid_);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(state, gdSelected);
    EXPECT_EQ(alignment, caTopLeft);
    alignment = caBottomRight;
    multiLine = true;  // dropped: a bottom alignment has one line
    canvas.setBrushColor(Qt::red);
    canvas.setFontItalic(true);
  };
  grid_.SetCells(2, 3, "x");
  grid_.DrawCell(canvas_, 2, 3, rect_, gdSelected);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(canvas_.ofKind(ccFillRect)[0]->color, QColor(Qt::red));
  const auto texts = canvas_.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->flags, uint32_t{tfSingleLine | tfNoPrefix | tfBottom | tfRight});
  EXPECT_TRUE(texts[0]->font.italic);

  // Without default drawing only the hook runs.
  canvas_.clear();
  // With default drawing off the hook is still called, but nothing reaches the canvas.
  grid_.SetDefaultDrawing(false);
  grid_.DrawCell(canvas_, 2, 3, rect_, gdSelected);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(canvas_.calls().empty());
}

TEST_F(DrawCellTest, WordWrapWithATopAlignment) {
  grid_.SetDefaultCellsAlignment(caTopRight);
  grid_.SetDefaultMultiLineCells(true);
  grid_.SetCells(1, 1, "two words");
  grid_.DrawCell(canvas_, 1, 1, rect_, 0);
  // Multi-line cells draw with tfWordBreak instead of tfSingleLine. A top alignment adds no
  // vertical flag.
  EXPECT_EQ(canvas_.texts().at(0)->flags, uint32_t{tfWordBreak | tfNoPrefix | tfRight});
}

TEST_F(DrawCellTest, PlainTextFromOutsideIsDrawnAsWritten) {
  // The plain text is drawn exactly as written, while the tags of the markup still set the
  // alignment and boldness.
  grid_.SetPlainCell(1, 1, "<AR><b>", "Smith <Jr> & Co");
  EXPECT_EQ(grid_.Cell(1, 1).Plain, "Smith <Jr> & Co");
  grid_.DrawCell(canvas_, 1, 1, rect_, 0);
  const auto texts = canvas_.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Smith <Jr> & Co");
  EXPECT_TRUE(texts[0]->flags & tfRight);
  EXPECT_TRUE(texts[0]->font.bold);
}

// A pixel of the grid's picture, in widget coordinates.
QRgb PixelAt(const QImage& image, QPoint p) {
  // Alpha is masked off, so pixels compare against plain 0xRRGGBB values.
  return image.pixel(p) & 0xFFFFFF;
}

bool HasColour(const QImage& image, const QRect& area, QRgb colour) {
  // Both edges of the area are included in the scan.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (PixelAt(image, {x, y}) == colour) return true;
    }
  }
  return false;
}

class GridWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid_.SetColCount(10);
    // Thirty rows of 16 pixels are far taller than the 200-pixel widget, so the body has to
    // scroll.
    grid_.SetRowCount(30);
    for (int c = 0; c < 10; ++c) grid_.SetColWidths(c, 40);
    grid_.SetDefaultRowHeight(16);
    grid_.resize(300, 200);
    grid_.show();
    QApplication::processEvents();
  }
  QImage Picture() {
    // Pending layout and paint events are processed first, so the grab shows the current state.
    QApplication::processEvents();
    return grid_.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // Strips of the fixed row and of the fixed column, without the corner.
  QRect TopStrip() const {
    const int f = grid_.frameWidth();
    return QRect(f + 42, f + 2, 300 - 2 * f - 42 - 20, 12);
  }
  QRect LeftStrip() const {
    const int f = grid_.frameWidth();
    return QRect(f + 2, f + 19, 36, 200 - 2 * f - 19 - 20);
  }
  TVOStringGrid grid_;
};

TEST_F(GridWidgetTest, FixedRowAndColumnStayWhileTheBodyScrolls) {
  // "$FF0000" paints blue and 255 paints red, since the low byte is red.
  grid_.SetCells(0, 0, "<BC$FF0000>");   // blue corner
  grid_.SetCells(2, 0, "<BC255>");       // red in row 0
  grid_.SetCells(0, 28, "<BC65280>");    // green in column 0, near the end
  grid_.SetCells(3, 28, "<BC$00FFFF>");  // yellow in the body, near the end
  QImage image = Picture();
  const int f = grid_.frameWidth();
  EXPECT_EQ(PixelAt(image, {f + 10, f + 8}), qRgb(0, 0, 255) & 0xFFFFFF);
  EXPECT_TRUE(HasColour(image, TopStrip(), 0xFF0000));
  // Before scrolling, row 28 lies below the visible area, so column 0 must not yet show green.
  EXPECT_FALSE(HasColour(image, LeftStrip(), 0x00FF00)) << "row 28 is out of sight";

  // Scrolled to the end, the corner and row 0 stay in place, while column 0 follows the rows.
  grid_.verticalScrollBar()->setValue(grid_.verticalScrollBar()->maximum());
  image = Picture();
  EXPECT_EQ(PixelAt(image, {f + 10, f + 8}), qRgb(0, 0, 255) & 0xFFFFFF) << "the corner stays";
  EXPECT_TRUE(HasColour(image, TopStrip(), 0xFF0000)) << "row 0 stays";
  EXPECT_TRUE(HasColour(image, LeftStrip(), 0x00FF00)) << "column 0 scrolls with the rows";
  EXPECT_TRUE(HasColour(image, QRect(f + 42, f + 19, 220, 150), 0xFFFF00));
}

TEST_F(GridWidgetTest, TextsThatAreNoMarkupAndFailingHooksStillPaint) {
  grid_.SetCells(1, 1, "<");
  grid_.SetCells(2, 1, "a > b < c");
  grid_.SetCells(3, 1, "<BCx><FC>");
  grid_.SetCells(1, 0, "<b");
  grid_.OnGetCellColor = [](const TVOStringGrid&, int row, int col, TGridDrawState, TCellAlignment&,
                            bool&, ICanvas& canvas) {
    // The throw for cell (2, 2) must not stop painting. The red brush set for cell (3, 3), which
    // is painted later, has to appear in the picture.
    if (row == 2 && col == 2) throw std::runtime_error("hook failed");
    if (row == 3 && col == 3) canvas.setBrushColor(Qt::red);
  };
  const QImage image = Picture();
  EXPECT_FALSE(image.isNull());
  EXPECT_TRUE(HasColour(image, QRect(0, 0, 300, 200), 0xFF0000)) << "the cells after it drew";
}

TEST_F(GridWidgetTest, EditedCellsReachTheHandler) {
  QAbstractItemModel* model = grid_.model();
  // Cells can be edited only after SetEditing(true).
  EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
  grid_.SetEditing(true);
  ASSERT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
  int col = -1, row = -1;
  QString value;
  grid_.OnSetEditText = [&](TVOStringGrid&, int c, int r, const QString& v) {
    col = c;
    row = r;
    value = v;
  };
  // Model indices leave out the fixed row and column: model row 2, column 3 is grid column 4, row
  // 3. The value is stored as markup and passed to the handler as typed.
  ASSERT_TRUE(model->setData(model->index(2, 3), "<AC>5.5", Qt::EditRole));
  EXPECT_EQ(col, 4) << "the fixed column comes first";
  EXPECT_EQ(row, 3) << "the fixed row comes first";
  EXPECT_EQ(value, "<AC>5.5");
  EXPECT_EQ(grid_.Cells(4, 3), "<AC>5.5");
  EXPECT_EQ(grid_.GetCellFloat(4, 3), 5.5);
}

// Three rows of two columns at 600 dpi on a recording canvas (characters 7 pixels wide):
// thin pen 2, thick 4; a 10-point font is 83 pixels, a row 100.
class PrintLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cells_.Resize(2, 3);
    // Two columns by three rows; the header row is bold through its <b> tag.
    const char* texts[3][2] = {{"<b>Obj", "Pos"}, {"Sun", "12 Ar 30"}, {"Moon", "<AR>1 & 2"}};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 2; ++c) cells_.At(c, r).Markup = texts[r][c];
    }
    font_ = CanvasFont{{"Arial"}, 10};
  }
  TGridCells cells_;
  CanvasFont font_;
};

TEST_F(PrintLayoutTest, FrameCellsTitleAndRules) {
  RecordingCanvas canvas(ckPrinter, 600);
  // The frame spans x 100 to 198: 4 for the thick outer pens plus columns of 32 and 62. The title
  // area ends at 150, and three rows of 100 follow, plus 4 of pen, giving 454. Cell texts are
  // padded with one blank on each side.
  const QRect frame = DrawGridForPrint(canvas, cells_, font_, 600, "Positions", 100, 50, false);
  // Column widths: widest text plus a thin pen per row: 28 + 3 x 2 - ... as measured row by
  // row: 0: max(21, 0) + 2, max(21, 23) + 2, max(28, 25) + 2 = 30; 1: 23, 58, max(56, 58) + 2.
  EXPECT_EQ(frame, RectFromEdges(100, 50, 100 + 4 + 32 + 62, 454));

  const auto texts = canvas.ofKind(ccDrawText);
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0]->text, " Obj ");
  EXPECT_TRUE(texts[0]->font.bold);
  EXPECT_EQ(texts[0]->rect, RectFromEdges(102, 152, 132, 252));
  EXPECT_EQ(texts[1]->text, " Pos ");
  EXPECT_EQ(texts[1]->rect, RectFromEdges(134, 152, 194, 252));
  EXPECT_EQ(texts[5]->text, " 1 & 2 ");
  EXPECT_EQ(texts[5]->flags, uint32_t{tfNoPrefix | tfRight}) << "an & prints as it is";
  EXPECT_EQ(texts[5]->rect, RectFromEdges(134, 352, 194, 452));

  const auto titles = canvas.ofKind(ccText);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0]->text, "Positions");
  EXPECT_TRUE(titles[0]->font.bold);
  // The title is centred over the 98-pixel frame. "Positions" has 9 characters, 63 pixels wide, so
  // it starts at 100 + 17.
  EXPECT_EQ(titles[0]->rect.topLeft(), QPoint(100 + (98 - 63) / 2, 52));

  const auto rectangles = canvas.ofKind(ccRectangle);
  ASSERT_EQ(rectangles.size(), 1u);
  // The frame is drawn once, in silver with a clear brush, on a colour printer.
  EXPECT_EQ(rectangles[0]->pen.color, QColor(192, 192, 192));
  EXPECT_EQ(rectangles[0]->brush.style, bsClear);

  const auto lines = canvas.lines();
  ASSERT_EQ(lines.size(), 4u);  // under the title, between the rows, after column 0
  struct Line {
    QPoint from, to;
    int width;
  } const expected[] = {{{100, 140}, {198, 140}, 4},
                        {{100, 240}, {198, 240}, 2},
                        {{100, 340}, {198, 340}, 2},
                        {{132, 150}, {132, 454}, 4}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i]->from(), expected[i].from);
    EXPECT_EQ(lines[i]->to(), expected[i].to);
    EXPECT_EQ(lines[i]->pen.width, expected[i].width);
  }
}

TEST_F(PrintLayoutTest, RightAnchoredIsTheSameGridEndingAtX) {
  RecordingCanvas left(ckPrinter, 600), right(ckPrinter, 600);
  const QRect a = DrawGridForPrint(left, cells_, font_, 600, "T", 100, 50, false);
  // With alignRight, x is the right edge. Anchoring at 198 must reproduce the left-anchored grid
  // call by call.
  const QRect b = DrawGridForPrint(right, cells_, font_, 600, "T", 198, 50, true);
  EXPECT_EQ(a, b);
  ASSERT_EQ(left.calls().size(), right.calls().size());
  for (size_t i = 0; i < left.calls().size(); ++i) {
    EXPECT_EQ(left.calls()[i].rect, right.calls()[i].rect) << i;
    EXPECT_EQ(left.calls()[i].text, right.calls()[i].text) << i;
  }
}

// A grid wider or taller than its room is printed in a smaller font that fits, not smaller
// than it needs (a bitmap for a 600 dpi device: real font widths).
TEST_F(PrintLayoutTest, AGridLargerThanItsRoomTakesASmallerFont) {
  const auto draw = [this](QSize room) {
    ImageCanvas canvas(3000, 3000, 600);
    // An empty room means no limit. A zero width or height leaves that side unlimited.
    return DrawGridForPrint(canvas, cells_, font_, 600, "T", 100, 50, false, room);
  };
  const QRect natural = draw({});
  const struct {
    const char* name;
    QSize room;
  } cases[] = {{"room enough", natural.size()},
               {"two thirds of the width", QSize(natural.width() * 2 / 3, 0)},
               {"half the height", QSize(0, natural.height() / 2)},
               {"both", QSize(natural.width() / 2, natural.height() * 2 / 3)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect frame = draw(c.room);
    EXPECT_EQ(frame.topLeft(), natural.topLeft());
    EXPECT_LE(frame.width(), c.room.width() > 0 ? c.room.width() : natural.width());
    EXPECT_LE(frame.height(), c.room.height() > 0 ? c.room.height() : natural.height());
    // One point larger would not have fitted: the frame takes most of its room.
    const double used =
        std::max(c.room.width() > 0 ? double(frame.width()) / c.room.width() : 0,
                 c.room.height() > 0 ? double(frame.height()) / c.room.height() : 0);
    // The frame must fill more than three quarters of its tighter side. A font that fits with much
    // room to spare would fail this.
    EXPECT_GT(used, 0.75);
  }
}

TEST_F(PrintLayoutTest, BlackFrameOnAMonochromePrinter) {
  // A monochrome printer at 300 dpi draws the frame in black and halves the pen widths. An empty
  // title draws no title text.
  RecordingCanvas canvas(ckPrinter, 300, {2550, 3300}, true);
  DrawGridForPrint(canvas, cells_, font_, 300, "", 0, 0, false);
  EXPECT_EQ(canvas.ofKind(ccRectangle).at(0)->pen.color, QColor(Qt::black));
  EXPECT_TRUE(canvas.ofKind(ccText).empty()) << "no title";
  EXPECT_EQ(canvas.lines().front()->pen.width, 2) << "300 dpi: thin 1, thick 2";
}

// Each page object is counted by "/Type /Page" followed by a line end, which leaves out "/Type
// /Pages". A file that cannot be read or is not a PDF gives -1.
int PdfPages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray data = file.readAll();
  if (!data.startsWith("%PDF")) return -1;
  return static_cast<int>(data.count("/Type /Page\n")) +
         static_cast<int>(data.count("/Type /Page\r"));
}

class PrintGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    grid_.SetCells(1, 1, "<b>Sun");
  }
  void Configure(QPrinter& printer, const QString& file) {
    PrinterSetup setup;
    setup.outputFile = file;
    ConfigurePrinter(printer, setup);
  }
  QTemporaryDir dir_;
  TVOStringGrid grid_;
  TPrinterPreferences prefs_;
};

TEST_F(PrintGridTest, ADocumentOfItsOwn) {
  QPrinter printer(QPrinter::HighResolution);
  const QString file = dir_.filePath("alone.pdf");
  Configure(printer, file);
  PrinterCanvas canvas(printer, prefs_.Colors);
  QRect printed;
  // An empty string means success. With no document running, PrintGrid begins one and ends it
  // again.
  EXPECT_EQ(grid_.PrintGrid(canvas, prefs_, "Positions", 100, 100, false, printed), "");
  EXPECT_FALSE(canvas.printing()) << "the document it began is ended";
  EXPECT_EQ(PdfPages(file), 1);
  EXPECT_EQ(printed.left(), 100);
  EXPECT_EQ(printed.top(), 100);
}

TEST_F(PrintGridTest, IntoARunningJob) {
  QPrinter printer(QPrinter::HighResolution);
  const QString file = dir_.filePath("job.pdf");
  Configure(printer, file);
  PrinterCanvas canvas(printer, prefs_.Colors);
  {
    // The session keeps the job open. PrintGrid adds to it without ending it, and both grids land
    // in one file of two pages.
    PrintSession job(canvas);
    ASSERT_EQ(job.error(), "");
    QRect printed;
    EXPECT_EQ(grid_.PrintGrid(canvas, prefs_, "Positions", 2000, 100, true, printed), "");
    EXPECT_TRUE(canvas.printing()) << "the running job goes on";
    // Right-anchored at 2000, the printed rectangle ends just before x 2000.
    EXPECT_EQ(printed.right() + 1, 2000);
    ASSERT_TRUE(job.newPage());
    EXPECT_EQ(grid_.PrintGrid(canvas, prefs_, "Aspects", 100, 100, false, printed), "");
    EXPECT_TRUE(canvas.printing());
  }
  EXPECT_EQ(PdfPages(file), 2);
}

// A grid of 40 columns does not fit a room of 3 x 2 inches even in the smallest font: it is
// printed scaled down into the room, left or right anchored, with its last column's text.
TEST_F(PrintGridTest, AGridTooLargeForItsRoomInAnyFontIsScaledIntoIt) {
  TVOStringGrid wide;
  wide.SetColCount(40);
  wide.SetRowCount(40);
  for (int c = 0; c < 40; ++c) {
    wide.SetCells(c, 0, QString("C%1").arg(c));
    for (int r = 1; r < 40; ++r) wide.SetCells(c, r, "000.0 a");
  }
  // At 600 dpi the room is 1800 by 1200 pixels, too small for 40 columns in any font, so the grid
  // is scaled.
  prefs_.Dpi = 600;
  const QSize room(3 * 600, 2 * 600);
  const struct {
    bool alignRight;
    int x;
  } cases[] = {{false, 300}, {true, 300 + room.width()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignRight);
    QPrinter printer(QPrinter::HighResolution);
    const QString file = dir_.filePath("wide.pdf");
    Configure(printer, file);
    PrinterCanvas canvas(printer, prefs_.Colors);
    QRect printed;
    ASSERT_EQ(wide.PrintGrid(canvas, prefs_, "Wide", c.x, 200, c.alignRight, printed, room), "");
    EXPECT_EQ(printed.top(), 200);
    EXPECT_GE(printed.left(), 300);
    EXPECT_LE(printed.right(), 300 + room.width());
    EXPECT_LE(printed.bottom(), 200 + room.height());
    // Scaling fills more than nine tenths of the room's width.
    EXPECT_GT(printed.width(), room.width() * 9 / 10) << "scaled to the room, no smaller";
    EXPECT_EQ(c.alignRight ? printed.right() + 1 : printed.left(), c.x) << "the anchor stays";
    QProcess text;
    // The external pdftotext tool must find the first and last column titles in the text, so no
    // column is cut off.
    text.start("pdftotext", {"-layout", file, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains("C0") && words.contains("C39")) << words.left(400).toStdString();
  }
}

TEST_F(PrintGridTest, APrinterThatCannotStartIsReported) {
  QPrinter printer(QPrinter::HighResolution);
  // The folder does not exist, so the printer cannot start. The error comes back as text that
  // begins with "PrintGrid: ".
  Configure(printer, dir_.filePath("no/such/folder/x.pdf"));
  PrinterCanvas canvas(printer, prefs_.Colors);
  QRect printed;
  const std::string error = grid_.PrintGrid(canvas, prefs_, "Positions", 0, 0, false, printed);
  EXPECT_EQ(error.rfind("PrintGrid: ", 0), 0u) << error;
}

}  // namespace
}  // namespace kes

// TVOStringGrid: the program's string grid. Cell texts carry the markup of cell_markup.h;
// fixed row 0 and column 0 (when the grid has them) stay in place while the rest scrolls and
// are drawn with the same markup. A per-cell hook may change a cell's alignment, word wrap,
// fill and font before it is drawn; the grid prints itself with its own font and reads a
// cell as a number.
//
// Coordinates are those of the original grid: (column, row), row 0 and column 0 being the
// fixed ones when FixedRows / FixedCols is 1. Widths and heights are pixels without the grid
// line that follows each cell.
#pragma once

#include <QString>
#include <QStringList>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/model/settings/color_sets.h"
#include "core/model/settings/printer_prefs.h"
#include "platform/canvas/canvas.h"
#include "present/grids/grid_cells.h"

class QAbstractButton;

namespace kes {

class PrinterCanvas;

// Three rows of three: top, middle, bottom; left, centre, right.
enum TCellAlignment : uint8_t {
  caTopLeft,
  caTopCenter,
  caTopRight,
  caMiddleLeft,
  caCenter,
  caMiddleRight,
  caBottomLeft,
  caBottomCenter,
  caBottomRight,
};

inline bool IsTopAlignment(TCellAlignment a) {
  return a <= caTopRight;
}

// The TTextFlag bits of a cell: word break (multi-line) or single line, never a prefix, and
// the alignment's horizontal and vertical flags.
uint32_t CellTextFlags(TCellAlignment alignment, bool multiLine);

// Bits of a cell's drawing state.
enum TGridDrawFlag : uint8_t { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = uint8_t;

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TVOStringGrid;

// Called before each cell is drawn, with the canvas prepared for it (the grid's font, font
// colour and cell colour as brush): it may change the alignment and word wrap of this cell
// and the canvas's brush, font and text colour.
using TColorEvent =
    std::function<void(const TVOStringGrid& sender, int row, int col, TGridDrawState state,
                       TCellAlignment& alignment, bool& multiLine, ICanvas& canvas)>;
// Called after the user edited a cell (editing must be switched on).
using TSetEditTextEvent =
    std::function<void(TVOStringGrid& sender, int col, int row, const QString& value)>;

class TVOStringGrid : public QTableView {
 public:
  explicit TVOStringGrid(QWidget* parent = nullptr);
  ~TVOStringGrid() override;

  int ColCount() const { return cells_.ColCount(); }
  int RowCount() const { return cells_.RowCount(); }
  // Cells that stay inside keep their texts; new columns are DefaultColWidth wide.
  void SetColCount(int count);
  void SetRowCount(int count);
  int FixedCols() const { return fixedCols_; }
  int FixedRows() const { return fixedRows_; }
  // 0 or 1; RangeError otherwise.
  void SetFixedCols(int count);
  void SetFixedRows(int count);

  // The whole text of a cell (markup and plain part). RangeError outside the grid.
  QString Cells(int col, int row) const { return cells_.At(col, row).Text(); }
  const TGridCell& Cell(int col, int row) const { return cells_.At(col, row); }
  // A text with markup.
  void SetCells(int col, int row, const QString& text);
  // tags (markup of our own, e.g. "<AC>") and a text from outside, drawn as written.
  void SetPlainCell(int col, int row, const QString& tags, const QString& plain);
  const TGridCells& AllCells() const { return cells_; }

  static constexpr int kDefaultColWidth = 64;
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  // Every column's width at once, column 0 first (one layout for all; columns beyond the
  // list keep theirs).
  void SetColWidthsAll(const std::vector<int>& widths);
  int DefaultRowHeight() const { return rowHeight_; }
  void SetDefaultRowHeight(int height);
  int GridLineWidth() const { return 1; }

  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle style);
  // The area inside the frame, pixels.
  int ClientWidth() const;
  void SetClientWidth(int width);

  // Colours of the cells, of the fixed cells and of the font (TColor).
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor color);
  const CanvasFont& GridFont() const { return font_; }
  void SetGridFont(const CanvasFont& font);
  // A grid whose font is a symbol font draws every character that is no glyph code in these
  // families (the text font), at the grid font's size and style; empty: all in the grid font.
  const QStringList& TextFamilies() const { return textFamilies_; }
  void SetTextFamilies(const QStringList& families);
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor color);
  // The font's em height in screen pixels, and the width of a text drawn in it (with the text
  // families where the grid has them).
  int FontHeight() const;
  int TextWidth(const QString& text, bool bold = false) const;

  // Off: cells are left to the platform's drawing, which draws nothing of them.
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool on);
  // Lets the user edit the cells that are not fixed (the edited text is taken as markup).
  void SetEditing(bool on);

  const QStringList& RowTitles() const { return rowTitles_; }
  const QStringList& ColTitles() const { return colTitles_; }
  // Column 0 (row 0) is emptied and filled from the list, one text a row (column).
  void SetRowTitles(const QStringList& titles);
  void SetColTitles(const QStringList& titles);
  // Fills column 0 and row 0 from the titles again.
  void Loaded();

  TCellAlignment DefaultCellsAlignment() const { return alignment_; }
  // An alignment other than the top three switches multi-line cells off.
  void SetDefaultCellsAlignment(TCellAlignment alignment);
  bool DefaultMultiLineCells() const { return multiLine_; }
  // Switched on with a middle or bottom alignment, moves it to the top of its column.
  void SetDefaultMultiLineCells(bool on);

  CanvasFont PrinterFont;
  TColorEvent OnGetCellColor;
  TSetEditTextEvent OnSetEditText;

  // Draws cell (col, row) in rect: the hook, then the fill in the brush colour and the text
  // 2 pixels inside the rectangle.
  void DrawCell(ICanvas& canvas, int col, int row, const QRect& rect, TGridDrawState state) const;

  // The number in the cell without its tags ("." as decimal separator, whatever the locale);
  // 0 for a cell outside the grid or a text that is no finite number.
  double GetCellFloat(int col, int row) const;

  // Prints the grid on the printer (into its running document, or as a document of its own)
  // with the title above it, within room when it is given; see DrawGridOnPrinter.
  // printedRect receives the frame. Returns the printer's error text, empty on success.
  std::string PrintGrid(PrinterCanvas& printer, const TPrinterPreferences& prefs,
                        const QString& title, int x, int top, bool alignRight, QRect& printedRect,
                        QSize room = {}) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TModel;
  class THeader;
  class TDelegate;
  friend class TModel;
  friend class THeader;
  friend class TDelegate;

  void Relayout();
  void Reshaped();  // after a change of counts or fixed lines
  void CellChanged(int col, int row);
  void ApplyColors();
  QColor GridLineColor() const;
  void PaintCell(QPainter& painter, const QPaintDevice& device, int col, int row, const QRect& rect,
                 TGridDrawState state) const;

  TGridCells cells_;
  std::vector<int> colWidths_;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int rowHeight_ = 24;
  TScrollStyle scrollBars_ = ssBoth;
  // The interface colours of window, button face and window text.
  TColor color_ = 0xFF000005;
  TColor fixedColor_ = 0xFF00000F;
  TColor fontColor_ = 0xFF000008;
  CanvasFont font_;
  QStringList textFamilies_;
  bool defaultDrawing_ = true;
  QStringList rowTitles_;
  QStringList colTitles_;
  TCellAlignment alignment_ = caTopLeft;
  bool multiLine_ = false;

  TModel* model_;
  QAbstractButton* corner_ = nullptr;
  int reshapes_ = 0;          // reshapes running (TGridReshape)
  bool relayoutDue_ = false;  // a layout put off until the last reshape ends

  friend class TGridReshape;
};

// A grid filled anew in several steps (counts, fixed lines, row height, column widths) is laid
// out once, when the last reshape of it ends, rather than after every step.
class TGridReshape {
 public:
  explicit TGridReshape(TVOStringGrid& grid);
  ~TGridReshape();
  TGridReshape(const TGridReshape&) = delete;
  TGridReshape& operator=(const TGridReshape&) = delete;

 private:
  TVOStringGrid& grid_;
};

}  // namespace kes

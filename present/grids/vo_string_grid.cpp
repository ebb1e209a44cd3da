#include "present/grids/vo_string_grid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <cmath>
#include <exception>
#include <functional>
#include <utility>

#include "core/model/base/errors.h"
#include "platform/canvas/device_canvas.h"
#include "platform/canvas/printer_canvas.h"
#include "platform/canvas/tcolor.h"
#include "present/grids/cell_markup.h"
#include "present/grids/grid_print.h"

namespace kes {

uint32_t CellTextFlags(TCellAlignment alignment, bool multiLine) {
  uint32_t flags = multiLine ? tfWordBreak | tfNoPrefix : tfSingleLine | tfNoPrefix;
  static constexpr uint32_t kAlignmentFlags[] = {tfLeft,
                                                 tfCenter,
                                                 tfRight,
                                                 tfVCenter,
                                                 tfVCenter | tfCenter,
                                                 tfVCenter | tfRight,
                                                 tfBottom,
                                                 tfBottom | tfCenter,
                                                 tfBottom | tfRight};
  return flags | kAlignmentFlags[alignment <= caBottomRight ? alignment : caTopLeft];
}

// The cells below the fixed row and right of the fixed column, for the view.
class TVOStringGrid::TModel final : public QAbstractTableModel {
 public:
  explicit TModel(TVOStringGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : std::max(0, grid_.RowCount() - grid_.fixedRows_);
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : std::max(0, grid_.ColCount() - grid_.fixedCols_);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return grid_.Cells(index.column() + grid_.fixedCols_, index.row() + grid_.fixedRows_);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const int col = orientation == Qt::Horizontal ? section + grid_.fixedCols_ : 0;
    const int row = orientation == Qt::Horizontal ? 0 : section + grid_.fixedRows_;
    return grid_.cells_.Contains(col, row) ? QVariant(grid_.Cells(col, row)) : QVariant();
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (grid_.editTriggers() != QAbstractItemView::NoEditTriggers) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int col = index.column() + grid_.fixedCols_, row = index.row() + grid_.fixedRows_;
    grid_.SetCells(col, row, value.toString());
    if (grid_.OnSetEditText) grid_.OnSetEditText(grid_, col, row, value.toString());
    return true;
  }

  void Reset(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
  }
  void Changed(int modelRow, int modelCol) {
    const QModelIndex i = index(modelRow, modelCol);
    emit dataChanged(i, i);
  }

 private:
  TVOStringGrid& grid_;
};

// Row 0 (horizontal) or column 0 (vertical), drawn as fixed cells.
class TVOStringGrid::THeader final : public QHeaderView {
 public:
  THeader(Qt::Orientation orientation, TVOStringGrid& grid)
      : QHeaderView(orientation, &grid), grid_(grid) {
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    const bool horizontal = orientation() == Qt::Horizontal;
    const int col = horizontal ? logicalIndex + grid_.fixedCols_ : 0;
    const int row = horizontal ? 0 : logicalIndex + grid_.fixedRows_;
    grid_.PaintCell(*painter, *viewport(), col, row, rect, gdFixed);
  }

 private:
  TVOStringGrid& grid_;
};

class TVOStringGrid::TDelegate final : public QStyledItemDelegate {
 public:
  explicit TDelegate(TVOStringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    TGridDrawState state = 0;
    if (option.state & QStyle::State_Selected) state |= gdSelected;
    if (option.state & QStyle::State_HasFocus) state |= gdFocused;
    // The cell, with the grid line after it left to the view.
    grid_.PaintCell(*painter, *painter->device(), index.column() + grid_.fixedCols_,
                    index.row() + grid_.fixedRows_, option.rect, state);
  }

 private:
  const TVOStringGrid& grid_;
};

TVOStringGrid::TVOStringGrid(QWidget* parent)
    : QTableView(parent), font_{{QStringLiteral("MS Sans Serif")}, 8}, model_(new TModel(*this)) {
  PrinterFont = font_;
  setHorizontalHeader(new THeader(Qt::Horizontal, *this));
  setVerticalHeader(new THeader(Qt::Vertical, *this));
  setItemDelegate(new TDelegate(*this));
  setModel(model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setCornerButtonEnabled(false);
  setShowGrid(true);
  setGridStyle(Qt::SolidLine);
  setWordWrap(false);
  // The corner, cell (0, 0) of a grid with a fixed row and column, is the view's button.
  for (QAbstractButton* b : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    corner_ = b;
    corner_->installEventFilter(this);
  }
  cells_.Resize(5, 5);
  colWidths_.assign(5, kDefaultColWidth);
  SetScrollBars(ssBoth);
  ApplyColors();
  Reshaped();
}

TVOStringGrid::~TVOStringGrid() = default;

void TVOStringGrid::SetColCount(int count) {
  count = std::max(count, 0);
  model_->Reset([&] {
    cells_.Resize(count, cells_.RowCount());
    colWidths_.resize(count, kDefaultColWidth);
  });
  Reshaped();
}

void TVOStringGrid::SetRowCount(int count) {
  model_->Reset([&] { cells_.Resize(cells_.ColCount(), std::max(count, 0)); });
  Reshaped();
}

void TVOStringGrid::SetFixedCols(int count) {
  if (count < 0 || count > 1) {
    throw RangeError("TVOStringGrid: " + std::to_string(count) + " fixed columns");
  }
  model_->Reset([&] { fixedCols_ = count; });
  Reshaped();
}

void TVOStringGrid::SetFixedRows(int count) {
  if (count < 0 || count > 1) {
    throw RangeError("TVOStringGrid: " + std::to_string(count) + " fixed rows");
  }
  model_->Reset([&] { fixedRows_ = count; });
  Reshaped();
}

void TVOStringGrid::SetCells(int col, int row, const QString& text) {
  TGridCell& cell = cells_.At(col, row);
  cell.Markup = text;
  cell.Plain.clear();
  CellChanged(col, row);
}

void TVOStringGrid::SetPlainCell(int col, int row, const QString& tags, const QString& plain) {
  TGridCell& cell = cells_.At(col, row);
  cell.Markup = tags;
  cell.Plain = plain;
  CellChanged(col, row);
}

void TVOStringGrid::CellChanged(int col, int row) {
  const bool fixedCol = col < fixedCols_, fixedRow = row < fixedRows_;
  if (!fixedCol && !fixedRow) {
    model_->Changed(row - fixedRows_, col - fixedCols_);
  } else if (fixedCol && fixedRow) {
    if (corner_) corner_->update();
  } else if (fixedRow) {
    horizontalHeader()->viewport()->update();
  } else {
    verticalHeader()->viewport()->update();
  }
}

int TVOStringGrid::ColWidths(int col) const {
  if (col < 0 || col >= static_cast<int>(colWidths_.size())) {
    throw RangeError("TVOStringGrid: column " + std::to_string(col) + " is outside the grid");
  }
  return colWidths_[col];
}

void TVOStringGrid::SetColWidths(int col, int width) {
  ColWidths(col);
  colWidths_[col] = std::max(width, 0);
  Relayout();
}

void TVOStringGrid::SetColWidthsAll(const std::vector<int>& widths) {
  const size_t n = std::min(widths.size(), colWidths_.size());
  for (size_t c = 0; c < n; ++c) colWidths_[c] = std::max(widths[c], 0);
  Relayout();
}

void TVOStringGrid::SetDefaultRowHeight(int height) {
  rowHeight_ = std::max(height, 0);
  Relayout();
}

void TVOStringGrid::SetScrollBars(TScrollStyle style) {
  scrollBars_ = style;
  const bool h = style == ssHorizontal || style == ssBoth;
  const bool v = style == ssVertical || style == ssBoth;
  setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int TVOStringGrid::ClientWidth() const {
  return width() - 2 * frameWidth();
}

void TVOStringGrid::SetClientWidth(int width) {
  resize(std::max(0, width) + 2 * frameWidth(), height());
}

void TVOStringGrid::SetColor(TColor color) {
  color_ = color;
  ApplyColors();
}

void TVOStringGrid::SetFixedColor(TColor color) {
  fixedColor_ = color;
  ApplyColors();
}

void TVOStringGrid::SetGridFont(const CanvasFont& font) {
  font_ = font;
  viewport()->update();
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
}

void TVOStringGrid::SetTextFamilies(const QStringList& families) {
  textFamilies_ = families;
  viewport()->update();
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
}

void TVOStringGrid::SetFontColor(TColor color) {
  fontColor_ = color;
  viewport()->update();
}

int TVOStringGrid::FontHeight() const {
  DeviceCanvas canvas(*viewport());
  canvas.setFont(font_);
  return canvas.fontPixelHeight();
}

int TVOStringGrid::TextWidth(const QString& text, bool bold) const {
  DeviceCanvas canvas(*viewport());
  canvas.setFont(font_);
  canvas.setFontBold(bold);
  return MarkupTextWidth(canvas, text, textFamilies_);
}

void TVOStringGrid::SetDefaultDrawing(bool on) {
  defaultDrawing_ = on;
  viewport()->update();
}

void TVOStringGrid::SetEditing(bool on) {
  setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed
                     : QAbstractItemView::NoEditTriggers);
}

void TVOStringGrid::SetRowTitles(const QStringList& titles) {
  rowTitles_ = titles;
  if (ColCount() > 0) {
    for (int r = 0; r < RowCount(); ++r) SetCells(0, r, r < titles.size() ? titles[r] : QString());
  }
  viewport()->update();
}

void TVOStringGrid::SetColTitles(const QStringList& titles) {
  colTitles_ = titles;
  if (RowCount() > 0) {
    for (int c = 0; c < ColCount(); ++c) SetCells(c, 0, c < titles.size() ? titles[c] : QString());
  }
  viewport()->update();
}

void TVOStringGrid::Loaded() {
  SetRowTitles(QStringList(rowTitles_));
  SetColTitles(QStringList(colTitles_));
}

void TVOStringGrid::SetDefaultCellsAlignment(TCellAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  if (!IsTopAlignment(alignment)) multiLine_ = false;
  viewport()->update();
}

void TVOStringGrid::SetDefaultMultiLineCells(bool on) {
  if (on == multiLine_) return;
  multiLine_ = on;
  if (on && !IsTopAlignment(alignment_)) alignment_ = static_cast<TCellAlignment>(alignment_ % 3);
  viewport()->update();
}

void TVOStringGrid::DrawCell(ICanvas& canvas, int col, int row, const QRect& rect,
                             TGridDrawState state) const {
  CanvasStateGuard keep(canvas);
  canvas.setFont(font_);
  // A selected cell that is not the one with the focus is highlighted, as on the original.
  const bool highlight = (state & gdSelected) && !(state & gdFocused) && !(state & gdFixed);
  canvas.setTextColor(highlight ? palette().color(QPalette::HighlightedText)
                                : ColorFromTColor(fontColor_));
  canvas.setBrush(highlight           ? palette().color(QPalette::Highlight)
                  : (state & gdFixed) ? ColorFromTColor(fixedColor_)
                                      : ColorFromTColor(color_));
  TCellAlignment alignment = alignment_;
  bool multiLine = multiLine_;
  if (OnGetCellColor) OnGetCellColor(*this, row, col, state, alignment, multiLine, canvas);
  if (!IsTopAlignment(alignment)) multiLine = false;
  if (!defaultDrawing_) return;

  const uint32_t flags = CellTextFlags(alignment, multiLine);
  canvas.fillRect(rect, canvas.brush().color);
  const TGridCell& cell = cells_.At(col, row);
  DrawMarkupText(canvas, cell.Markup, flags, rect.adjusted(2, 2, -2, -2), cell.Plain,
                 textFamilies_);
}

double TVOStringGrid::GetCellFloat(int col, int row) const {
  if (!cells_.Contains(col, row)) return 0;
  const TGridCell& cell = cells_.At(col, row);
  bool ok = false;
  // QString reads numbers in the C locale: "." whatever the process locale says.
  const double value = (StripTags(cell.Markup) + cell.Plain).trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0;
}

std::string TVOStringGrid::PrintGrid(PrinterCanvas& printer, const TPrinterPreferences& prefs,
                                     const QString& title, int x, int top, bool alignRight,
                                     QRect& printedRect, QSize room) const {
  PrintSession session(printer);
  if (!session.error().isEmpty()) return "PrintGrid: " + session.error().toStdString();
  printedRect =
      DrawGridOnPrinter(printer, cells_, PrinterFont, prefs.Dpi, title, x, top, alignRight, room);
  if (!session.finish()) return "PrintGrid: " + session.error().toStdString();
  return {};
}

bool TVOStringGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    if (cells_.Contains(0, 0) && fixedCols_ > 0 && fixedRows_ > 0) {
      QPainter painter(corner_);
      PaintCell(painter, *corner_, 0, 0, corner_->rect(), gdFixed);
    }
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void TVOStringGrid::Reshaped() {
  horizontalHeader()->setVisible(fixedRows_ > 0);
  verticalHeader()->setVisible(fixedCols_ > 0);
  Relayout();
}

TGridReshape::TGridReshape(TVOStringGrid& grid) : grid_(grid) {
  ++grid_.reshapes_;
}

TGridReshape::~TGridReshape() {
  if (--grid_.reshapes_ == 0 && std::exchange(grid_.relayoutDue_, false)) grid_.Relayout();
}

void TVOStringGrid::Relayout() {
  if (reshapes_ > 0) {
    relayoutDue_ = true;
    return;
  }
  const int line = GridLineWidth();
  QHeaderView* top = horizontalHeader();
  QHeaderView* side = verticalHeader();
  top->setMinimumSectionSize(1);
  side->setMinimumSectionSize(1);
  top->setFixedHeight(rowHeight_ + line);
  side->setFixedWidth(fixedCols_ > 0 && !colWidths_.empty() ? colWidths_[0] + line : 0);
  side->setDefaultSectionSize(rowHeight_ + line);
  for (int r = 0; r < model_->rowCount({}); ++r) side->resizeSection(r, rowHeight_ + line);
  for (int c = 0; c < model_->columnCount({}); ++c) {
    top->resizeSection(c, colWidths_[c + fixedCols_] + line);
  }
  updateGeometries();
  viewport()->update();
}

void TVOStringGrid::ApplyColors() {
  QPalette p = palette();
  p.setColor(QPalette::Base, ColorFromTColor(color_));
  p.setColor(QPalette::Window, ColorFromTColor(color_));
  setPalette(p);
  viewport()->update();
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
}

QColor TVOStringGrid::GridLineColor() const {
  QStyleOptionViewItem option;
  option.initFrom(this);
  return QColor::fromRgba(
      static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
}

void TVOStringGrid::PaintCell(QPainter& painter, const QPaintDevice& device, int col, int row,
                              const QRect& rect, TGridDrawState state) const {
  if (!cells_.Contains(col, row)) return;
  const bool fixed = state & gdFixed;
  // Fixed cells are whole header sections: the grid line after them is drawn here.
  const int line = fixed ? GridLineWidth() : 0;
  const QRect cellRect = rect.adjusted(0, 0, -line, -line);
  try {
    DeviceCanvas canvas(device, &painter);
    DrawCell(canvas, col, row, cellRect, state);
  } catch (const std::exception&) {
    // Nothing may leave a paint event; a hook that failed leaves its cell undrawn.
  }
  if (fixed) {
    painter.fillRect(QRect(rect.right() + 1 - line, rect.top(), line, rect.height()),
                     GridLineColor());
    painter.fillRect(QRect(rect.left(), rect.bottom() + 1 - line, rect.width(), line),
                     GridLineColor());
  }
}

}  // namespace kes

#include "present/grids/grid_cells.h"

#include <algorithm>
#include <string>

#include "core/model/base/errors.h"

namespace kes {

void TGridCells::Resize(int cols, int rows) {
  cols = std::max(cols, 0);
  rows = std::max(rows, 0);
  std::vector<TGridCell> cells(static_cast<size_t>(cols) * rows);
  for (int r = 0; r < std::min(rows, rows_); ++r) {
    for (int c = 0; c < std::min(cols, cols_); ++c) {
      cells[static_cast<size_t>(r) * cols + c] =
          std::move(cells_[static_cast<size_t>(r) * cols_ + c]);
    }
  }
  cells_ = std::move(cells);
  cols_ = cols;
  rows_ = rows;
}

const TGridCell& TGridCells::At(int col, int row) const {
  if (!Contains(col, row)) {
    throw RangeError("Cells: cell (" + std::to_string(col) + ", " + std::to_string(row) +
                     ") is outside the grid of " + std::to_string(cols_) + " x " +
                     std::to_string(rows_));
  }
  return cells_[static_cast<size_t>(row) * cols_ + col];
}

TGridCell& TGridCells::At(int col, int row) {
  return const_cast<TGridCell&>(std::as_const(*this).At(col, row));
}

}  // namespace kes

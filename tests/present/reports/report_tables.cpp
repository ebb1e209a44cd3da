#include "tests/present/reports/report_tables.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "core/store/rtf_color_file.h"
#include "tests/present/reports/rtf_check.h"

namespace kes::test {

QString CellText(QTextTable* table, int row, int column) {
  const QTextTableCell cell = table->cellAt(row, column);
  QTextCursor cursor = cell.firstCursorPosition();
  cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  return cursor.selectedText();
}

std::vector<TDocTable> DocumentTables(QTextDocument& document) {
  std::vector<TDocTable> tables;
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (table == nullptr) continue;
    TDocTable t{table, {}};
    for (int r = 0; r < table->rows(); ++r) {
      auto& row = t.Cells.emplace_back();
      for (int c = 0; c < table->columns(); ++c) row.push_back(CellText(table, r, c));
    }
    tables.push_back(std::move(t));
  }
  return tables;
}

QColor CellBackground(QTextTable* table, int row, int column) {
  const QBrush brush = table->cellAt(row, column).format().background();
  return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

std::vector<std::vector<std::string>> UnrtfRows(const std::string& rtf) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Lines(UnrtfText(rtf))) {
    if (!line.starts_with("\t")) continue;
    auto& row = rows.emplace_back();
    size_t at = 1;
    for (size_t tab = line.find('\t', at);; tab = line.find('\t', at)) {
      row.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
  }
  return rows;
}

QColor RoleColor(int index) {
  const TRTFColor c = BuiltInRTFColors[index - 1];
  return QColor(c.Red, c.Green, c.Blue);
}

}  // namespace kes::test

// Reading the tables of a report back, for the report writers' tests: as our reader builds
// them into a document, and as Debian's unrtf shows them.
#pragma once

#include <QColor>
#include <QString>
#include <string>
#include <vector>

class QTextDocument;
class QTextTable;

namespace kes::test {

using TTextRows = std::vector<std::vector<QString>>;

struct TDocTable {
  QTextTable* Table = nullptr;
  TTextRows Cells;
};

// The document's tables in order, with the plain text of every cell.
std::vector<TDocTable> DocumentTables(QTextDocument& document);

// The plain text of a cell.
QString CellText(QTextTable* table, int row, int column);

// The background of a cell, or an invalid colour when it has none.
QColor CellBackground(QTextTable* table, int row, int column);

// The rows of the tables as unrtf's text shows them: the lines that begin with a tab, cut
// at the tabs.
std::vector<std::vector<std::string>> UnrtfRows(const std::string& rtf);

// The colour of a role of the report colour table (built-in colours), 1-based.
QColor RoleColor(int index);

}  // namespace kes::test

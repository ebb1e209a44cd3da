#include "app/charts_manager/chart_list_model.h"

#include <QCoreApplication>

#include "core/model/text/text_edit.h"
#include "core/store/unicode_text.h"

namespace kes {

void TChartListModel::SetRows(std::vector<TChartListRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  keys_.clear();
  keys_.reserve(rows_.size());
  for (const TChartListRow& r : rows_) keys_.push_back(UpperKey(r.Name));
  endResetModel();
}

std::optional<int> TChartListModel::RowOf(int64_t mid) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].MID == mid) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> TChartListModel::FindPrefix(std::string_view prefix) const {
  const std::string key = UpperKey(Trim(prefix));
  if (key.empty()) return std::nullopt;
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].starts_with(key)) return static_cast<int>(i);
  }
  return std::nullopt;
}

int TChartListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TChartListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TChartListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= rows_.size() ||
      (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
    return {};
  }
  const TChartListRow& r = rows_[static_cast<size_t>(index.row())];
  return QString::fromStdString(index.column() == colName ? r.Name : r.Mark);
}

QVariant TChartListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  return section == colName ? QCoreApplication::translate("TDBForm", "Name")
                            : QCoreApplication::translate("TDBForm", "Mark");
}

}  // namespace kes

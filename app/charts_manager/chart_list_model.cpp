#include "app/charts_manager/chart_list_model.h"

#include <QCoreApplication>
#include <algorithm>
#include <numeric>

#include "core/model/text/text_edit.h"
#include "core/store/unicode_text.h"

namespace kes {

void TChartListModel::SetRows(std::vector<TChartListRow> rows, TOrder order) {
  beginResetModel();
  records_ = std::move(rows);
  known_.assign(records_.size(), true);
  byKeys_ = order == orRecord;
  reader_ = nullptr;
  shown_ = nullptr;
  shownOrder_ = order;
  storedOrder_ = order;
  byName_ = {};
  byRecord_ = {};
  keys_.clear();
  endResetModel();
}

void TChartListModel::SetKeys(std::vector<int64_t> mids, TRowReader reader) {
  beginResetModel();
  records_.clear();
  records_.reserve(mids.size());
  for (const int64_t mid : mids) records_.push_back({mid, {}, {}});
  known_.assign(records_.size(), false);
  byKeys_ = true;
  reader_ = std::move(reader);
  shown_ = nullptr;
  shownOrder_ = orRecord;
  storedOrder_ = orRecord;
  byName_ = {};
  byRecord_ = {};
  keys_.clear();
  endResetModel();
}

void TChartListModel::TRowOrder::Take(std::vector<uint32_t> stored) {
  Stored = std::move(stored);
  Row.assign(Stored.size(), 0);
  for (size_t row = 0; row < Stored.size(); ++row) Row[Stored[row]] = static_cast<uint32_t>(row);
}

bool TChartListModel::IsOrderOf(const std::vector<TChartListRow>& recordOrder,
                                const std::vector<uint32_t>& byName) {
  const auto byKey = [](const TChartListRow& a, const TChartListRow& b) { return a.MID < b.MID; };
  if (byName.size() != recordOrder.size() ||
      !std::is_sorted(recordOrder.begin(), recordOrder.end(), byKey)) {
    return false;
  }
  std::vector<bool> seen(byName.size(), false);
  for (const uint32_t at : byName) {
    if (at >= seen.size() || seen[at]) return false;
    seen[at] = true;
  }
  return true;
}

bool TChartListModel::CompleteRows(std::vector<TChartListRow> recordOrder,
                                   std::vector<uint32_t> byName) {
  if (!byKeys_ || recordOrder.size() != records_.size()) return false;
  for (size_t i = 0; i < records_.size(); ++i) {
    if (recordOrder[i].MID != records_[i].MID) return false;
  }
  if (!IsOrderOf(recordOrder, byName)) return false;
  // The rows shown keep their places: only their texts become known.
  records_ = std::move(recordOrder);
  known_.assign(records_.size(), true);
  byName_.Take(std::move(byName));
  keys_.clear();  // of the names not read before
  if (!records_.empty()) {
    emit dataChanged(index(0, 0), index(static_cast<int>(records_.size()) - 1, kColumnCount - 1));
  }
  return true;
}

bool TChartListModel::SetListing(std::vector<TChartListRow> recordOrder,
                                 std::vector<uint32_t> byName) {
  if (!IsOrderOf(recordOrder, byName)) return false;
  beginResetModel();
  records_ = std::move(recordOrder);
  known_.assign(records_.size(), true);
  byKeys_ = true;
  reader_ = nullptr;
  storedOrder_ = orRecord;
  byName_.Take(std::move(byName));
  byRecord_ = {};
  shown_ = &byName_;
  shownOrder_ = orName;
  keys_.clear();
  endResetModel();
  return true;
}

bool TChartListModel::Complete() const {
  return std::all_of(known_.begin(), known_.end(), [](bool k) { return k; });
}

void TChartListModel::ShowByName(bool byName) {
  const TOrder wanted = byName ? orName : orRecord;
  if (shownOrder_ == wanted || (byName && !HasNameOrder())) return;
  if (!byName && !byKeys_ && byRecord_.Stored.empty()) {
    // Given in another order: record order is the keys ascending, made once.
    std::vector<uint32_t> order(records_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32_t a, uint32_t b) { return records_[a].MID < records_[b].MID; });
    byRecord_.Take(std::move(order));
  }
  ShowOrder(wanted);
}

void TChartListModel::ShowOrder(TOrder shown) {
  // records_ stand in the order asked for, or one of the orders made once is shown.
  const bool asStored = shown == storedOrder_;
  shown_ = asStored ? nullptr : shown == orName ? &byName_ : &byRecord_;
  shownOrder_ = shown;
  // The same rows in another order: they change in place, so that the view repaints what it
  // shows and nothing is laid out again.
  if (!records_.empty()) {
    emit dataChanged(index(0, 0), index(static_cast<int>(records_.size()) - 1, kColumnCount - 1));
  }
}

size_t TChartListModel::StoredAt(int row) const {
  const auto r = static_cast<size_t>(row);
  return shown_ ? shown_->Stored.at(r) : r;
}

void TChartListModel::ReadPageOf(size_t stored) const {
  if (known_[stored] || !reader_) return;
  // Record order: the page of keys around the row, read in one query.
  const size_t first = stored - stored % kPageRows;
  const size_t last = std::min(records_.size(), first + kPageRows) - 1;
  const std::vector<TChartListRow> page = reader_(records_[first].MID, records_[last].MID);
  size_t at = first;
  for (const TChartListRow& r : page) {
    while (at <= last && records_[at].MID < r.MID) ++at;
    if (at > last) break;
    if (records_[at].MID == r.MID) {
      records_[at] = r;
      known_[at] = true;
    }
  }
  // A record gone meanwhile shows no texts; it is not read again.
  for (size_t i = first; i <= last; ++i) known_[i] = true;
}

const TChartListRow& TChartListModel::Row(int row) const {
  const size_t stored = StoredAt(row);
  ReadPageOf(stored);
  return records_.at(stored);
}

std::optional<int> TChartListModel::RowOf(int64_t mid) const {
  std::optional<size_t> stored;
  if (byKeys_) {
    const auto at = std::lower_bound(records_.begin(), records_.end(), mid,
                                     [](const TChartListRow& r, int64_t m) { return r.MID < m; });
    if (at != records_.end() && at->MID == mid) stored = static_cast<size_t>(at - records_.begin());
  } else {
    for (size_t i = 0; i < records_.size(); ++i) {
      if (records_[i].MID == mid) {
        stored = i;
        break;
      }
    }
  }
  if (!stored) return std::nullopt;
  return static_cast<int>(shown_ ? shown_->Row[*stored] : *stored);
}

std::optional<int> TChartListModel::FindPrefix(std::string_view prefix) const {
  const std::string key = UpperKey(Trim(prefix));
  if (key.empty()) return std::nullopt;
  if (keys_.size() != records_.size()) {
    keys_.clear();
    keys_.reserve(records_.size());
    for (const TChartListRow& r : records_) keys_.push_back(UpperKey(r.Name));
  }
  for (size_t row = 0; row < records_.size(); ++row) {
    if (keys_[StoredAt(static_cast<int>(row))].starts_with(key)) return static_cast<int>(row);
  }
  return std::nullopt;
}

int TChartListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int TChartListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TChartListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= records_.size() ||
      (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
    return {};
  }
  const TChartListRow& r = Row(index.row());
  return QString::fromStdString(index.column() == colName ? r.Name : r.Mark);
}

QVariant TChartListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  return section == colName ? QCoreApplication::translate("TDBForm", "Name")
                            : QCoreApplication::translate("TDBForm", "Mark");
}

}  // namespace kes

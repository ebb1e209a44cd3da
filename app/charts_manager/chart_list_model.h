// The record list of the Charts Manager's grid: each record's name and mark in the table's
// sort order, shown as plain text (nothing in a name is read as markup), with the keys the
// name search compares.
//
// A long table opens without reading every record: the list may know its records by their
// keys alone (in record order), reading a row's name and mark when the row comes into view,
// until the whole listing arrives (read off the GUI thread with its order by name). Switching
// between record order and name order then rearranges the rows in place, without reading.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/chart_table.h"

namespace kes {

class TChartListModel : public QAbstractTableModel {
 public:
  enum TColumn { colName = 0, colMark = 1 };
  static constexpr int kColumnCount = 2;
  // The rows read at a time when rows come into view before the whole listing is there.
  static constexpr int kPageRows = 128;

  // The rows of the keys firstMID..lastMID (record order); rows without a record are left out.
  using TRowReader = std::function<std::vector<TChartListRow>(int64_t firstMID, int64_t lastMID)>;

  explicit TChartListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // The orders rows are shown in: record order (ascending keys), by name, or another
  // listing's.
  enum TOrder : uint8_t { orRecord, orName, orListing };

  // Replaces the rows with a whole listing, shown in its order.
  void SetRows(std::vector<TChartListRow> rows, TOrder order = orListing);
  // Replaces the rows with the records of the keys (ascending: record order), whose names and
  // marks reader reads as their rows come into view.
  void SetKeys(std::vector<int64_t> mids, TRowReader reader);
  // The whole listing of the keys SetKeys gave (record order) and the order by name (the
  // index into recordOrder of each row in that order): the rows not read yet take their
  // texts, and the name order is kept for ShowByName. A listing of other keys (the table
  // changed meanwhile) is not taken; false then.
  bool CompleteRows(std::vector<TChartListRow> recordOrder, std::vector<uint32_t> byName);
  // Replaces the rows with a whole listing in record order (ascending keys) and shows them in
  // the order by name byName gives (as for CompleteRows; false, nothing changed, when it is
  // no order of those rows).
  bool SetListing(std::vector<TChartListRow> recordOrder, std::vector<uint32_t> byName);

  // Whether every row's texts are known, and whether the name order is.
  bool Complete() const;
  bool HasNameOrder() const {
    return storedOrder_ == orName || !byName_.Stored.empty() || records_.empty();
  }
  // Shows the rows by name (HasNameOrder) or in record order; the rows change in place.
  void ShowByName(bool byName);
  TOrder ShownOrder() const { return shownOrder_; }

  // The row shown at position row (its texts read when not known yet).
  const TChartListRow& Row(int row) const;
  // The row of the record with key mid.
  std::optional<int> RowOf(int64_t mid) const;
  // The first row whose name begins with prefix, ignoring case (UpperKey of both); needs
  // Complete().
  std::optional<int> FindPrefix(std::string_view prefix) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  size_t StoredAt(int row) const;  // the index into records_ of the row shown at row
  void ReadPageOf(size_t stored) const;
  void ShowOrder(TOrder shown);
  // Whether recordOrder stands in ascending keys and byName holds each of its indices once.
  static bool IsOrderOf(const std::vector<TChartListRow>& recordOrder,
                        const std::vector<uint32_t>& byName);

  // The records, in the order they were given (a listing's order, or record order by keys);
  // their texts are known where known_ says so.
  mutable std::vector<TChartListRow> records_;
  mutable std::vector<bool> known_;
  bool byKeys_ = false;  // records_ are in record order (ascending keys)
  TRowReader reader_;
  // An order of the rows other than that of records_: the index into records_ of each row,
  // and the row of each record.
  struct TRowOrder {
    std::vector<uint32_t> Stored;
    std::vector<uint32_t> Row;
    void Take(std::vector<uint32_t> stored);
  };
  // The order shown: records_ as they stand (none), or one of the two below, each made once.
  const TRowOrder* shown_ = nullptr;
  TOrder shownOrder_ = orRecord;
  TOrder storedOrder_ = orRecord;  // the order records_ stand in
  TRowOrder byName_;               // records_ in the order by name, once known
  TRowOrder byRecord_;             // records_ in record order, when they were given in another
  mutable std::vector<std::string> keys_;  // UpperKey of each name, made at the first search
};

}  // namespace kes

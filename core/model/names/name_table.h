// Name tables: one flat array of texts in language blocks, item i of language l at
// l * count + i. Lookups are checked: an item outside the table raises RangeError; a
// language without a block of its own falls back to English (block 0).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/model/base/errors.h"
#include "core/model/text/language.h"

namespace kes {

class TNameTable {
 public:
  // texts holds whole blocks of count items each (UTF-8).
  constexpr TNameTable(std::span<const std::string_view> texts, size_t count, const char* name)
      : texts_(texts), count_(count), name_(name) {
    // A table built at compile time with a partial block does not compile.
    if (count == 0 || texts.size() % count != 0) throw RangeError("TNameTable: partial block");
  }

  size_t Count() const { return count_; }
  size_t Blocks() const { return count_ ? texts_.size() / count_ : 0; }

  // Item of the given language, or of the interface language Lng.
  std::string_view Name(long long item, int lang) const {
    if (item < 0 || static_cast<size_t>(item) >= count_) {
      throw RangeError(std::string(name_) + ": item " + std::to_string(item) + " is outside 0.." +
                       std::to_string(static_cast<long long>(count_) - 1));
    }
    const size_t block = lang >= 0 && static_cast<size_t>(lang) < Blocks() ? lang : 0;
    return texts_[block * count_ + static_cast<size_t>(item)];
  }
  std::string_view operator[](long long item) const { return Name(item, Lng); }

 private:
  std::span<const std::string_view> texts_;
  size_t count_;
  const char* name_;
};

}  // namespace kes

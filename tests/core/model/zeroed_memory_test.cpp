// Vectors over TFreshZeroAllocator: new elements read as value-initialised whether their
// memory is fresh or held an element before, and the allocator follows its memory through
// moves, swaps and growth; a write outside its pages stops the program.
#include "core/model/base/zeroed_memory.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace kes {
namespace {

struct TRecord {
  std::array<double, 300> Values;
  int32_t Flag = 0;
};
using TRecords = std::vector<TRecord, TFreshZeroAllocator<TRecord>>;

bool AllZero(const TRecord& r) {
  for (const double v : r.Values)
    if (v != 0.0) return false;
  return r.Flag == 0;
}

void Mark(TRecords& records, double value) {
  for (TRecord& r : records) {
    r.Values.fill(value);
    r.Flag = 7;
  }
}

TEST(FreshZeroAllocator, NewElementsAreValueInitialisedAfterEveryChange) {
  // Each step changes a list of four marked records, then grows it to six: the new elements
  // must read as zero, though the memory of some held marked records.
  const struct {
    const char* what;
    void (*change)(TRecords&);
  } steps[] = {
      {"shrunk and grown within its capacity", [](TRecords& v) { v.resize(1); }},
      {"cleared", [](TRecords& v) { v.clear(); }},
      {"an element erased", [](TRecords& v) { v.erase(v.begin()); }},
      {"popped", [](TRecords& v) { v.pop_back(); }},
      {"moved from a marked list",
       [](TRecords& v) {
         TRecords other(8);
         Mark(other, 3.0);
         other.resize(2);
         v = std::move(other);
       }},
      {"swapped with a marked list",
       [](TRecords& v) {
         TRecords other(8);
         Mark(other, 3.0);
         other.resize(2);
         v.swap(other);
       }},
      {"copied from a shorter list", [](TRecords& v) { v = TRecords(v.begin(), v.begin() + 2); }},
      {"assigned a copy",
       [](TRecords& v) {
         const TRecords other(v.begin(), v.begin() + 3);
         v = other;
       }},
      {"reserved beyond",
       [](TRecords& v) {
         v.reserve(100);
         v.resize(2);
       }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    TRecords v(4);
    for (const TRecord& r : v) EXPECT_TRUE(AllZero(r));
    Mark(v, 5.0);
    step.change(v);
    const size_t kept = v.size();
    for (const TRecord& r : v) EXPECT_FALSE(AllZero(r));
    v.resize(6);
    v.emplace_back();
    ASSERT_EQ(v.size(), 7u);
    for (size_t i = kept; i < v.size(); ++i) EXPECT_TRUE(AllZero(v[i])) << i;
  }
}

TEST(FreshZeroAllocator, GrowthKeepsTheElements) {
  TRecords v;
  for (int i = 0; i < 50; ++i) {
    v.emplace_back().Flag = i;
    v.back().Values[299] = i * 0.5;
  }
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(v[i].Flag, i);
    EXPECT_EQ(v[i].Values[299], i * 0.5);
    EXPECT_EQ(v[i].Values[0], 0.0);
  }
}

// The pages of a vector's room stand between two that cannot be touched: a write just before
// its first element or just after its last page stops the program, in the plain build as in
// the sanitizer build, whose heap's red zones these pages stand in for.
TEST(FreshZeroAllocatorDeathTest, AWriteJustOutsideTheRoomStopsTheProgram) {
  TRecords v(3);
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t pages = (v.capacity() * sizeof(TRecord) + page - 1) / page * page;
  volatile char* bytes = reinterpret_cast<volatile char*>(v.data());
  bytes[pages - 1] = 1;  // the end of the last page is the vector's
  EXPECT_EQ(bytes[pages - 1], 1);
  EXPECT_DEATH(bytes[pages] = 1, "");
  EXPECT_DEATH(bytes[-1] = 1, "");
}

}  // namespace
}  // namespace kes

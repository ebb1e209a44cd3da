// Small tests on arrays, bit masks and ranges.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

namespace kes {

inline void SwapInt(int& a, int& b) {
  std::swap(a, b);
}

bool InIntArray(int key, std::span<const int> arr);
// First position of key, -1 when absent.
int IndexOfInt(int key, std::span<const int> arr);
int IndexOfByte(uint8_t key, std::span<const uint8_t> arr);
// Number of non-zero (true) entries.
int CountTrue(std::span<const uint8_t> arr);
// In place: the element at i moves to (i - n) mod length.
void RotateBytes(std::span<uint8_t> arr, int n);

inline bool TestBits(int32_t a, uint8_t mask) {
  return (a & mask) != 0;
}
inline bool TestBitsB(int32_t a, uint8_t mask) {
  return (static_cast<uint8_t>(a) & mask) != 0;
}
inline bool TestBitsW(uint16_t a, uint16_t mask) {
  return (a & mask) != 0;
}

// Mode 0: low < v < high; 1: low < v <= high; 2: low <= v < high; 3: low <= v <= high;
// other modes false. With wrap24 a span whose low exceeds its high runs over midnight.
bool InRangeMode(uint8_t mode, bool wrap24, double low, double high, double value);

}  // namespace kes

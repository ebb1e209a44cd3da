#include "core/astro/math/array_bits.h"

#include <algorithm>
#include <vector>

namespace kes {

bool InIntArray(int key, std::span<const int> arr) {
  return IndexOfInt(key, arr) >= 0;
}

int IndexOfInt(int key, std::span<const int> arr) {
  const auto it = std::find(arr.begin(), arr.end(), key);
  return it == arr.end() ? -1 : static_cast<int>(it - arr.begin());
}

int IndexOfByte(uint8_t key, std::span<const uint8_t> arr) {
  const auto it = std::find(arr.begin(), arr.end(), key);
  return it == arr.end() ? -1 : static_cast<int>(it - arr.begin());
}

int CountTrue(std::span<const uint8_t> arr) {
  return static_cast<int>(std::count_if(arr.begin(), arr.end(), [](uint8_t b) { return b; }));
}

void RotateBytes(std::span<uint8_t> arr, int n) {
  const int len = static_cast<int>(arr.size());
  if (len == 0 || n % len == 0) return;
  const std::vector<uint8_t> copy(arr.begin(), arr.end());
  for (int i = 0; i < len; ++i) arr[((i - n) % len + len) % len] = copy[i];
}

bool InRangeMode(uint8_t mode, bool wrap24, double low, double high, double value) {
  if (low > high && wrap24) high += 24;
  switch (mode) {
    case 0:
      return low < value && value < high;
    case 1:
      return low < value && value <= high;
    case 2:
      return low <= value && value < high;
    case 3:
      return low <= value && value <= high;
    default:
      return false;
  }
}

}  // namespace kes

#include "platform/picture/row_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace kes {
namespace {

constexpr int kMaxBits = 15;           // of a literal/length or distance code
constexpr int kMaxCodeLengthBits = 7;  // of the code that codes the code lengths
constexpr int kEndOfBlock = 256;
constexpr int kLitCodes = 286;
constexpr int kDistCodes = 30;
constexpr uint32_t kMaxMatchPixels = 86;  // 258 bytes, the longest match
constexpr uint32_t kWindow = 32768;
constexpr size_t kBlockSymbols = size_t{1} << 16;
constexpr size_t kPiece = 64 * 1024;
constexpr uint32_t kMatchFlag = 1u << 31;
constexpr uint32_t kPixelFlag = 1u << 30;

constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the code lengths of the code-length code are sent.
constexpr std::array<uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

// For each match length 3..258, the index of its length code (code 257 + index).
const std::array<uint8_t, 259> kLengthIndex = [] {
  std::array<uint8_t, 259> index{};
  int c = 0;
  for (int length = 3; length <= 258; ++length) {
    while (c + 1 < static_cast<int>(kLengthBase.size()) && kLengthBase[c + 1] <= length) ++c;
    index[length] = static_cast<uint8_t>(c);
  }
  return index;
}();

int DistIndex(uint32_t distance) {
  int c = 0;
  while (c + 1 < kDistCodes && kDistBase[c + 1] <= distance) ++c;
  return c;
}

// A code needs two symbols at least (a single code of one bit is not complete, which some
// decoders refuse): unused symbols from the first take the place of missing ones.
void AtLeastTwo(uint32_t* freq, int n) {
  int used = static_cast<int>(std::count_if(freq, freq + n, [](uint32_t f) { return f != 0; }));
  for (int i = 0; used < 2 && i < n; ++i) {
    if (freq[i] == 0) {
      freq[i] = 1;
      ++used;
    }
  }
}

// The lengths of a Huffman code of at most maxBits bits for the frequencies (two symbols
// used at least); 0 for the unused symbols. The tree comes from the sorted weights by two
// queues; lengths beyond maxBits are brought back by lengthening shorter codes, which keeps
// the code complete.
void HuffmanLengths(const uint32_t* freq, int n, int maxBits, uint8_t* lengths) {
  std::fill(lengths, lengths + n, uint8_t{0});
  std::array<int, kLitCodes> used;
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (freq[i] != 0) used[m++] = i;
  }
  std::sort(used.begin(), used.begin() + m,
            [&](int a, int b) { return freq[a] != freq[b] ? freq[a] < freq[b] : a < b; });
  std::array<uint64_t, 2 * kLitCodes> weight;
  std::array<int, 2 * kLitCodes> parent;
  for (int i = 0; i < m; ++i) weight[i] = freq[used[i]];
  int leaf = 0, inner = m;
  for (int next = m; next < 2 * m - 1; ++next) {
    int pick[2];
    for (int& p : pick) {
      p = leaf < m && (inner >= next || weight[leaf] <= weight[inner]) ? leaf++ : inner++;
    }
    weight[next] = weight[pick[0]] + weight[pick[1]];
    parent[pick[0]] = parent[pick[1]] = next;
  }
  std::array<int, 2 * kLitCodes> depth;
  depth[2 * m - 2] = 0;
  for (int i = 2 * m - 3; i >= 0; --i) depth[i] = depth[parent[i]] + 1;

  std::array<int, kMaxBits + 1> count{};
  for (int i = 0; i < m; ++i) ++count[std::min(depth[i], maxBits)];
  uint32_t total = 0;
  for (int len = 1; len <= maxBits; ++len)
    total += static_cast<uint32_t>(count[len]) << (maxBits - len);
  while (total != 1u << maxBits) {
    --count[maxBits];
    for (int len = maxBits - 1; len > 0; --len) {
      if (count[len] != 0) {
        --count[len];
        count[len + 1] += 2;
        break;
      }
    }
    --total;
  }
  // The longest codes to the rarest symbols.
  int k = 0;
  for (int len = maxBits; len >= 1; --len) {
    for (int c = 0; c < count[len]; ++c) lengths[used[k++]] = static_cast<uint8_t>(len);
  }
}

// The canonical codes of the lengths, bit-reversed: deflate sends codes from their highest
// bit into a stream filled from the lowest.
void CanonicalCodes(const uint8_t* lengths, int n, uint16_t* codes) {
  std::array<int, kMaxBits + 1> count{};
  for (int i = 0; i < n; ++i) ++count[lengths[i]];
  count[0] = 0;
  std::array<uint32_t, kMaxBits + 1> next{};
  uint32_t code = 0;
  for (int len = 1; len <= kMaxBits; ++len) {
    code = (code + static_cast<uint32_t>(count[len - 1])) << 1;
    next[len] = code;
  }
  for (int i = 0; i < n; ++i) {
    const int len = lengths[i];
    if (len == 0) continue;
    const uint32_t c = next[len]++;
    uint32_t reversed = 0;
    for (int b = 0; b < len; ++b) reversed |= ((c >> b) & 1u) << (len - 1 - b);
    codes[i] = static_cast<uint16_t>(reversed);
  }
}

uint32_t Pixel(const uint8_t* p) {  // reads a fourth byte: the rows have a byte of slack
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v & 0xFFFFFFu;  // little-endian: the pixel's three bytes
}

}  // namespace

RowDeflater::RowDeflater(int width, Sink sink)
    : width_(width),
      rowBytes_(1 + size_t{3} * static_cast<size_t>(width)),
      distances_{3, static_cast<uint32_t>(rowBytes_)},
      above_(rowBytes_ <= kWindow),
      adler_(static_cast<uint32_t>(adler32(0, nullptr, 0))),
      sink_(std::move(sink)) {
  for (std::vector<uint8_t>& row : rows_) row.assign(rowBytes_ + 1, 0);
  for (int d = 0; d < 2; ++d) distIndex_[d] = DistIndex(distances_[d]);
  // A block is written once a row ends with kBlockSymbols or more: a row adds one symbol for
  // its filter byte and at most one for each pixel.
  symbols_.resize(kBlockSymbols + 1 + static_cast<size_t>(width));
  out_.resize(kPiece + 8);
  out_[0] = 0x78;  // deflate, 32 KB window
  out_[1] = 0x01;  // the fastest level; the check bits make 0x7801 a multiple of 31
  outCount_ = 2;
}

void RowDeflater::PutRow() {
  uint8_t* row = rows_[current_].data();
  row[0] = 0;  // filter: none
  adler_ = static_cast<uint32_t>(adler32(adler_, row, static_cast<uInt>(rowBytes_)));
  const uint8_t* px = row + 1;
  const uint8_t* up = rows_[1 - current_].data() + 1;
  const bool withAbove = above_ && rowsDone_ > 0;
  const auto w = static_cast<uint32_t>(width_);
  uint32_t* symbol = symbols_.data() + symbolCount_;
  *symbol++ = 0;  // the filter byte
  ++litFreq_[0];
  uint32_t x = 0;
  while (x < w) {
    const uint32_t p = Pixel(px + 3 * x);
    uint32_t upRun = 0;
    if (withAbove) {
      while (x + upRun < w && Pixel(px + 3 * (x + upRun)) == Pixel(up + 3 * (x + upRun))) ++upRun;
    }
    uint32_t leftRun = 0;
    if (x > 0 && x + upRun < w && Pixel(px + 3 * (x - 1)) == p) {
      while (x + leftRun < w && Pixel(px + 3 * (x + leftRun)) == p) ++leftRun;
    }
    if (upRun == 0 && leftRun == 0) {
      *symbol++ = kPixelFlag | p;
      ++litFreq_[p & 0xFFu];
      ++litFreq_[(p >> 8) & 0xFFu];
      ++litFreq_[p >> 16];
      ++x;
      continue;
    }
    const uint32_t distance = upRun >= leftRun ? 1 : 0;
    uint32_t n = std::max(upRun, leftRun);
    x += n;
    while (n > 0) {
      const uint32_t take = std::min(n, kMaxMatchPixels);
      *symbol++ = kMatchFlag | distance << 16 | 3 * take;
      ++litFreq_[257 + kLengthIndex[3 * take]];
      ++distFreq_[distIndex_[distance]];
      n -= take;
    }
  }
  symbolCount_ = static_cast<size_t>(symbol - symbols_.data());
  ++rowsDone_;
  current_ = 1 - current_;
  if (symbolCount_ >= kBlockSymbols) WriteBlock(false);
}

void RowDeflater::PutWord() {
  const auto word = static_cast<uint32_t>(bits_);
  uint8_t* p = out_.data() + outCount_;
  p[0] = static_cast<uint8_t>(word);
  p[1] = static_cast<uint8_t>(word >> 8);
  p[2] = static_cast<uint8_t>(word >> 16);
  p[3] = static_cast<uint8_t>(word >> 24);
  outCount_ += 4;
  bits_ >>= 32;
  bitCount_ -= 32;
  if (outCount_ >= kPiece) FlushBytes(false);
}

void RowDeflater::FlushBytes(bool all) {
  if (all) {
    for (; bitCount_ > 0; bitCount_ -= 8) {
      out_[outCount_++] = static_cast<uint8_t>(bits_);
      bits_ >>= 8;
    }
    bits_ = 0;
    bitCount_ = 0;
  }
  if (outCount_ > 0) sink_(out_.data(), outCount_);
  outCount_ = 0;
}

void RowDeflater::WriteBlock(bool last) {
  ++litFreq_[kEndOfBlock];
  AtLeastTwo(litFreq_, kLitCodes);
  AtLeastTwo(distFreq_, kDistCodes);
  std::array<uint8_t, kLitCodes> litLen;
  std::array<uint8_t, kDistCodes> distLen;
  HuffmanLengths(litFreq_, kLitCodes, kMaxBits, litLen.data());
  HuffmanLengths(distFreq_, kDistCodes, kMaxBits, distLen.data());
  std::array<uint16_t, kLitCodes> litCode{};
  std::array<uint16_t, kDistCodes> distCode{};
  CanonicalCodes(litLen.data(), kLitCodes, litCode.data());
  CanonicalCodes(distLen.data(), kDistCodes, distCode.data());
  int hlit = kLitCodes;
  while (litLen[hlit - 1] == 0) --hlit;
  int hdist = kDistCodes;
  while (distLen[hdist - 1] == 0) --hdist;

  // Both codes' lengths as one sequence, runs coded by 16 (the last length again 3-6
  // times), 17 (3-10 zeros) and 18 (11-138 zeros).
  std::array<uint8_t, kLitCodes + kDistCodes> all;
  std::copy_n(litLen.begin(), hlit, all.begin());
  std::copy_n(distLen.begin(), hdist, all.begin() + hlit);
  const int total = hlit + hdist;
  std::vector<std::pair<uint8_t, uint8_t>> cl;  // symbol, extra value
  cl.reserve(total);
  for (int i = 0; i < total;) {
    const uint8_t len = all[i];
    int run = 1;
    while (i + run < total && all[i + run] == len) ++run;
    i += run;
    if (len == 0) {
      while (run >= 11) {
        const int r = std::min(run, 138);
        cl.emplace_back(18, r - 11);
        run -= r;
      }
      if (run >= 3) {
        cl.emplace_back(17, run - 3);
        run = 0;
      }
    } else {
      cl.emplace_back(len, 0);
      --run;
      while (run >= 3) {
        const int r = std::min(run, 6);
        cl.emplace_back(16, r - 3);
        run -= r;
      }
    }
    for (; run > 0; --run) cl.emplace_back(len, 0);
  }
  uint32_t clFreq[19] = {};
  for (const auto& [symbol, extra] : cl) ++clFreq[symbol];
  AtLeastTwo(clFreq, 19);
  std::array<uint8_t, 19> clLen;
  std::array<uint16_t, 19> clCode{};
  HuffmanLengths(clFreq, 19, kMaxCodeLengthBits, clLen.data());
  CanonicalCodes(clLen.data(), 19, clCode.data());
  int hclen = 19;
  while (hclen > 4 && clLen[kCodeLengthOrder[hclen - 1]] == 0) --hclen;

  PutBits(last ? 1 : 0, 1);
  PutBits(2, 2);  // dynamic Huffman codes
  PutBits(static_cast<uint32_t>(hlit - 257), 5);
  PutBits(static_cast<uint32_t>(hdist - 1), 5);
  PutBits(static_cast<uint32_t>(hclen - 4), 4);
  for (int i = 0; i < hclen; ++i) PutBits(clLen[kCodeLengthOrder[i]], 3);
  for (const auto& [symbol, extra] : cl) {
    PutBits(clCode[symbol], clLen[symbol]);
    if (symbol == 16) PutBits(extra, 2);
    if (symbol == 17) PutBits(extra, 3);
    if (symbol == 18) PutBits(extra, 7);
  }

  // The matches' distance codes and extra bits, one for each of the two distances.
  uint32_t distBits[2];
  int distWidth[2];
  for (int d = 0; d < 2; ++d) {
    const int index = distIndex_[d];
    distBits[d] = distCode[index] | (distances_[d] - kDistBase[index]) << distLen[index];
    distWidth[d] = distLen[index] + kDistExtra[index];
  }
  for (size_t i = 0; i < symbolCount_; ++i) {
    const uint32_t s = symbols_[i];
    if (s < 256) {
      PutBits(litCode[s], litLen[s]);
      continue;
    }
    if ((s & kMatchFlag) == 0) {
      const uint32_t r = s & 0xFFu, g = (s >> 8) & 0xFFu, b = (s >> 16) & 0xFFu;
      PutBits(litCode[r], litLen[r]);
      PutBits(litCode[g] | uint32_t{litCode[b]} << litLen[g], litLen[g] + litLen[b]);
      continue;
    }
    const uint32_t length = s & 0xFFFFu;
    const int index = kLengthIndex[length];
    const int code = 257 + index;
    PutBits(litCode[code] | (length - kLengthBase[index]) << litLen[code],
            litLen[code] + kLengthExtra[index]);
    const int d = static_cast<int>((s >> 16) & 1u);
    PutBits(distBits[d], distWidth[d]);
  }
  PutBits(litCode[kEndOfBlock], litLen[kEndOfBlock]);

  symbolCount_ = 0;
  std::fill(std::begin(litFreq_), std::end(litFreq_), 0u);
  std::fill(std::begin(distFreq_), std::end(distFreq_), 0u);
}

void RowDeflater::Finish() {
  WriteBlock(true);
  FlushBytes(true);
  const uint8_t check[4] = {static_cast<uint8_t>(adler_ >> 24), static_cast<uint8_t>(adler_ >> 16),
                            static_cast<uint8_t>(adler_ >> 8), static_cast<uint8_t>(adler_)};
  sink_(check, 4);
}

}  // namespace kes

// A zlib stream of the rows of an 8-bit RGB picture as PNG holds them unfiltered: each row a
// filter byte 0 and then the pixels' red, green and blue. Drawings repeat the pixel to the
// left (runs of one colour) and the pixel above (straight edges, the ground): those are the
// only matches sought, a pixel at a time, so each pixel costs a comparison or two rather than
// a general search. The rest goes as literals, in blocks of Huffman codes fitted to each
// block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace kes {

class RowDeflater {
 public:
  // Receives the stream in pieces of up to about 64 KB, in order.
  using Sink = std::function<void(const uint8_t* bytes, size_t n)>;

  // Rows of `width` pixels (at least 1).
  RowDeflater(int width, Sink sink);

  // The buffer of the next row's 3 x width bytes of red, green and blue, to be filled before
  // PutRow (the filter byte is the deflater's).
  uint8_t* NextRow() { return rows_[current_].data() + 1; }
  // Compresses the row NextRow gave.
  void PutRow();
  // Closes the stream: the last block, the checksum of all rows.
  void Finish();

 private:
  void WriteBlock(bool last);
  void PutBits(uint32_t bits, int n) {
    bits_ |= uint64_t{bits} << bitCount_;
    bitCount_ += n;
    if (bitCount_ >= 32) PutWord();
  }
  void PutWord();
  void FlushBytes(bool all);

  int width_;
  size_t rowBytes_;        // filter byte and pixels
  uint32_t distances_[2];  // one pixel back, one row back
  int distIndex_[2];       // their distance codes
  bool above_;             // a row back lies within deflate's 32 KB window
  int rowsDone_ = 0;
  std::vector<uint8_t> rows_[2];  // this row and the one above, each with a byte of slack
  int current_ = 0;
  uint32_t adler_;  // Adler-32 of the rows so far
  // Symbols of the block being gathered: a byte, a pixel's three bytes (1 << 30 | red |
  // green << 8 | blue << 16), or a match (1 << 31 | distance << 16 | length); and how often
  // each literal/length and distance code occurs in it.
  std::vector<uint32_t> symbols_;
  size_t symbolCount_ = 0;
  uint32_t litFreq_[286] = {};
  uint32_t distFreq_[30] = {};
  uint64_t bits_ = 0;
  int bitCount_ = 0;
  std::vector<uint8_t> out_;  // the stream not yet handed on, with room for a word more
  size_t outCount_ = 0;
  Sink sink_;
};

}  // namespace kes

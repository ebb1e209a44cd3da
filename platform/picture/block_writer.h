// Bytes collected and handed to a device in blocks of about 64 KB, for the picture encoders
// that write as they encode: no copy of the whole file and no growing buffer.
#pragma once

#include <QIODevice>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kes {

class BlockWriter {
 public:
  static constexpr size_t kBlock = 64 * 1024;  // bytes handed to the device at a time

  explicit BlockWriter(QIODevice& device) : device_(device), bytes_(kBlock) {}

  // Room for n more bytes at the end, to be filled by the caller.
  uint8_t* Grow(size_t n) {
    if (count_ + n > bytes_.size()) {
      Flush();
      if (n > bytes_.size()) bytes_.resize(n);
    }
    uint8_t* p = bytes_.data() + count_;
    count_ += n;
    return p;
  }
  void Append(const uint8_t* p, size_t n) {
    if (count_ + n > bytes_.size()) Flush();
    if (n >= bytes_.size()) {
      Write(p, n);
    } else {
      std::memcpy(bytes_.data() + count_, p, n);
      count_ += n;
    }
  }
  void Append(uint8_t byte) { Append(&byte, 1); }
  // The device's reason of the first failed write; empty while every write succeeded.
  QString Flush() {
    if (count_ > 0) Write(bytes_.data(), count_);
    count_ = 0;
    return error_;
  }

 private:
  void Write(const uint8_t* p, size_t n) {
    if (!error_.isEmpty()) return;
    const auto size = static_cast<qint64>(n);
    if (device_.write(reinterpret_cast<const char*>(p), size) != size) {
      error_ = device_.errorString();
      if (error_.isEmpty()) error_ = QStringLiteral("the device took only part of the data");
    }
  }

  QIODevice& device_;
  std::vector<uint8_t> bytes_;  // of kBlock bytes, or a larger row's
  size_t count_ = 0;            // of them in use
  QString error_;
};

}  // namespace kes

// Byte-built fixtures of the financial readers: little-endian records of the terminal's
// files, and files in a temporary folder of the test.
#pragma once

#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kes::test {

class TBytes {
 public:
  TBytes& I32(int32_t v) { return Put(qToLittleEndian(v)); }
  TBytes& I64(int64_t v) { return Put(qToLittleEndian(v)); }
  TBytes& F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return Put(qToLittleEndian(bits));
  }
  // text in a field of n bytes, NUL-padded (not terminated when it fills the field).
  TBytes& Text(const std::string& text, size_t n) {
    std::string field = text.substr(0, n);
    field.resize(n, '\0');
    bytes_ += field;
    return *this;
  }
  TBytes& Zeros(size_t n) {
    bytes_.append(n, '\0');
    return *this;
  }
  const std::string& Str() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }

 private:
  template <typename T>
  TBytes& Put(T v) {
    bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
  }
  std::string bytes_;
};

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A folder of its own for one test, removed with it.
class TTempFolder {
 public:
  TTempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("kes_fin_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TTempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }
  std::string Dir() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
  static inline int counter_ = 0;
};

}  // namespace kes::test

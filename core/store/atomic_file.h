// Writing a file in one step: the bytes go to a temporary file beside the target, which
// replaces the target by a rename only when every byte was written. A failed save leaves
// the old file whole.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QSaveFile;

namespace kes {

class TAtomicFile {
 public:
  explicit TAtomicFile(const std::string& path);  // UTF-8 path
  ~TAtomicFile();                                 // discards an uncommitted file
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Error texts, empty on success. After a failed Write, Commit fails too and discards.
  std::string Open();
  std::string Write(std::string_view data);
  // Replaces the target. perms: the new file's mode; without it an existing target's mode
  // is kept and a new file gets the default mode.
  std::string Commit(std::optional<std::filesystem::perms> perms = std::nullopt);

 private:
  std::string Error(const char* action) const;

  std::string path_;
  std::unique_ptr<QSaveFile> file_;
  std::string writeError_;
};

// The whole file in one call; error text, empty on success.
std::string WriteFileAtomic(const std::string& path, std::string_view data,
                            std::optional<std::filesystem::perms> perms = std::nullopt);

}  // namespace kes

// The private file of secrets, used when no keyring is reachable: an ini file with one
// section per service and one key per secret, names and secrets percent-encoded so that any
// text survives the line format and keys keep their case. The file is created with mode
// 0600 and replaced in one step (temporary file and rename), so a failed write leaves the
// old file whole. Messages name the file, never a key or a secret.
#pragma once

#include <string>
#include <string_view>

namespace kes {

struct TSecretRead {
  bool Found = false;
  std::string Secret;
  std::string Error;  // empty when the store could be asked, whether or not it held the key
};

class TSecretFile {
 public:
  explicit TSecretFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }

  // A missing file holds nothing.
  TSecretRead Read(std::string_view service, std::string_view key) const;
  // Error text, empty on success. Lines the file holds besides are kept.
  std::string Write(std::string_view service, std::string_view key, std::string_view secret);
  // Nothing to do when the file or the key is missing.
  std::string Delete(std::string_view service, std::string_view key);

 private:
  std::string path_;
};

}  // namespace kes

// Whether files stand in a folder, answered from memory until the folder changes. An inotify
// watch on the folder reports every entry created, deleted, moved in or out, or changed in
// its attributes, and the folder itself going away; any report drops what was known. Where
// no watch can be set up, every question goes to the file system.
//
// What the watch cannot see: the target of a symbolic link changing elsewhere, or a symbolic
// link to the folder being pointed at another folder.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace kes {

class TFilePresenceCache {
 public:
  TFilePresenceCache() = default;
  TFilePresenceCache(const TFilePresenceCache&) = delete;
  TFilePresenceCache& operator=(const TFilePresenceCache&) = delete;
  ~TFilePresenceCache();

  // True when folder/name is a regular file (after following symbolic links).
  bool IsRegularFile(const std::string& folder, std::string_view name);
  // True when every one of names is; the watch is read once for all of them.
  bool AreRegularFiles(const std::string& folder, std::initializer_list<std::string_view> names);

  // How many questions went to the file system so far.
  long Asks() const { return asks_; }

 private:
  // Reads the watch's reports; true when there were none since the last call.
  bool Unchanged();
  // Watches the folder anew when it is another one or anything in it changed.
  void Refresh(const std::string& folder);
  bool Known(const std::string& folder, std::string_view name);
  void Watch(const std::string& folder);
  void Close();

  int fd_ = -1;
  std::string folder_;
  std::map<std::string, bool, std::less<>> known_;
  long asks_ = 0;
};

}  // namespace kes

#include "core/astro/ephemeris/file_presence_cache.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace kes {
namespace {

constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                              IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

TFilePresenceCache::~TFilePresenceCache() {
  Close();
}

void TFilePresenceCache::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  known_.clear();
}

void TFilePresenceCache::Watch(const std::string& folder) {
  Close();
  folder_ = folder;
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), kChanges) < 0) Close();
}

bool TFilePresenceCache::Unchanged() {
  alignas(inotify_event) char events[4096];
  bool changed = false;
  for (;;) {
    const ssize_t n = ::read(fd_, events, sizeof events);
    if (n > 0) {
      changed = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // EAGAIN: nothing more to read. Any other failure: trust nothing.
    return !changed && (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
  }
}

void TFilePresenceCache::Refresh(const std::string& folder) {
  if (fd_ < 0 || folder != folder_ || !Unchanged()) Watch(folder);
}

bool TFilePresenceCache::Known(const std::string& folder, std::string_view name) {
  if (fd_ >= 0) {
    const auto found = known_.find(name);
    if (found != known_.end()) return found->second;
  }
  ++asks_;
  std::error_code ec;
  const bool present = std::filesystem::is_regular_file(std::filesystem::path(folder) / name, ec);
  if (fd_ >= 0) known_.emplace(std::string(name), present);
  return present;
}

bool TFilePresenceCache::IsRegularFile(const std::string& folder, std::string_view name) {
  Refresh(folder);
  return Known(folder, name);
}

bool TFilePresenceCache::AreRegularFiles(const std::string& folder,
                                         std::initializer_list<std::string_view> names) {
  Refresh(folder);
  for (const std::string_view name : names) {
    if (!Known(folder, name)) return false;
  }
  return true;
}

}  // namespace kes

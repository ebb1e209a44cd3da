#include "updater/update_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <system_error>

#include "updater/update_rules.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kUnixTypeMask = 0170000;
constexpr uint32_t kUnixRegular = 0100000;
constexpr uint32_t kUnixFolder = 0040000;
constexpr uint32_t kDosFolder = 0x10;

struct TZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;

// Why an archive whose directory names one member twice is refused (libzip's consistency
// check refuses it as "File already exists"): the name, found in the directory read without
// that check.
std::string DuplicateName(const std::string& data, const std::string& archive) {
  const std::string refused = "\"" + archive + "\" is refused: a member name stands twice";
  zip_error_t e;
  zip_error_init(&e);
  zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &e);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &e) : nullptr;
  zip_error_fini(&e);
  if (!zip) {
    if (source) zip_source_free(source);
    return refused;
  }
  const TZip owned(zip);
  std::set<std::string> seen;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* stored = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (stored && !seen.insert(stored).second) {
      return "The member \"" + std::string(stored) + "\" of \"" + archive +
             "\" is refused: its name stands twice";
    }
  }
  return refused;
}

// The archive in data opened for reading with libzip's consistency checks; none with the
// reason.
TZip OpenArchive(const std::string& data, const std::string& name, std::string& error) {
  zip_error_t e;
  zip_error_init(&e);
  zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &e);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &e) : nullptr;
  if (!zip) {
    if (source) zip_source_free(source);
    error = zip_error_code_zip(&e) == ZIP_ER_EXISTS
                ? DuplicateName(data, name)
                : "\"" + name + "\" is no readable zip archive: " + zip_error_strerror(&e);
  }
  zip_error_fini(&e);
  return TZip(zip);
}

// The member's name as a relative path, or why it is refused.
std::string CleanName(std::string name, bool& folder, std::string& why) {
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      why = "its name holds a control character";
      return {};
    }
  }
  folder = !name.empty() && name.back() == '/';
  if (folder) name.pop_back();
  if (name.empty()) {
    why = "its name is empty";
  } else if (name.front() == '/') {
    why = "its name is an absolute path";
  } else if (name.size() >= 2 && name[1] == ':' &&
             ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    why = "its name begins with a drive";
  } else {
    for (size_t at = 0; at <= name.size();) {
      size_t end = name.find('/', at);
      if (end == std::string::npos) end = name.size();
      const std::string_view part = std::string_view(name).substr(at, end - at);
      if (part.empty() || part == "." || part == "..") {
        why = "its name has an empty, \".\" or \"..\" part";
        break;
      }
      if (at == 0 && part == "tmp") {
        why = "it lies in the updater's own folder tmp/";
        break;
      }
      at = end + 1;
    }
  }
  return why.empty() ? name : std::string();
}

// True when path, with its symbolic links resolved as far as it exists, lies in root.
bool Inside(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const std::string r = root.string();
  const std::string p = resolved.string();
  return p == r || (p.size() > r.size() && p.compare(0, r.size(), r) == 0 && p[r.size()] == '/');
}

}  // namespace

uint32_t DefaultMode(const std::string& name) {
  const std::string_view base = std::string_view(name).substr(name.rfind('/') + 1);
  bool program = base == "updater" || base == "updater.new" || base.ends_with(".so") ||
                 base.find(".so.") != std::string_view::npos;
  for (const std::string_view product : kProductNames) program = program || base == product;
  return program ? 0755 : 0644;
}

std::string InspectArchive(const std::string& data, const std::string& archive,
                           const std::string& programDir, const TArchiveLimits& limits,
                           std::vector<TArchiveMember>& members) {
  members.clear();
  std::string error;
  const TZip zip = OpenArchive(data, archive, error);
  if (!zip) return error;
  std::error_code ec;
  const fs::path root = fs::canonical(programDir, ec);
  if (ec) return "The program folder \"" + programDir + "\" cannot be read: " + ec.message();

  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  if (count < 0 || static_cast<uint64_t>(count) > limits.MaxMembers) {
    return "\"" + archive + "\" has more than " + std::to_string(limits.MaxMembers) + " members";
  }
  uint64_t total = 0;
  std::set<std::string> files;
  std::set<std::string> folders;
  for (zip_int64_t i = 0; i < count; ++i) {
    const zip_uint64_t index = static_cast<zip_uint64_t>(i);
    const char* stored = zip_get_name(zip.get(), index, ZIP_FL_ENC_GUESS);
    const std::string shown = stored ? stored : "#" + std::to_string(i + 1);
    const auto refuse = [&](const std::string& why) {
      return "The member \"" + shown + "\" of \"" + archive + "\" is refused: " + why;
    };
    if (!stored) return refuse("its name cannot be read");
    TArchiveMember m;
    m.Index = index;
    std::string why;
    m.Name = CleanName(stored, m.Folder, why);
    if (!why.empty()) return refuse(why);

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
      return refuse("its size cannot be read");
    }
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      return refuse("it is encrypted");
    }
    m.Size = st.size;
    if (m.Size > limits.MaxTotalBytes - total) {
      return "\"" + archive + "\" unpacks to more than " + std::to_string(limits.MaxTotalBytes) +
             " bytes";
    }
    total += m.Size;

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip.get(), index, 0, &system, &attributes) != 0) {
      return refuse("its attributes cannot be read");
    }
    if (system == ZIP_OPSYS_UNIX && (attributes >> 16) != 0) {
      const uint32_t unixMode = attributes >> 16;
      const uint32_t type = unixMode & kUnixTypeMask;
      if (type == kUnixFolder) {
        m.Folder = true;
      } else if (type != 0 && type != kUnixRegular) {
        return refuse(type == 0120000 ? "it is a symbolic link" : "it is a device or a pipe");
      }
      // Without set-user, set-group and sticky bits.
      m.Mode = unixMode & 0777;
    } else {
      if (system != ZIP_OPSYS_UNIX && (attributes & kDosFolder)) m.Folder = true;
      m.Mode = DefaultMode(m.Name);
    }
    if (m.Folder) m.Mode = 0755;
    if (m.Folder && m.Size != 0) return refuse("a folder with contents");

    const fs::path target = root / m.Name;
    if (!Inside(root, m.Folder ? target : target.parent_path())) {
      return refuse("it would land outside the program folder");
    }
    if (files.count(m.Name) || (!m.Folder && folders.count(m.Name))) {
      return refuse("its name stands twice, as a file or as a folder");
    }
    // Every folder above the member: none may be a file of the archive.
    for (size_t slash = m.Name.find('/'); slash != std::string::npos;
         slash = m.Name.find('/', slash + 1)) {
      const std::string above = m.Name.substr(0, slash);
      if (files.count(above)) return refuse("it lies in a folder that is a file of the archive");
      folders.insert(above);
    }
    (m.Folder ? folders : files).insert(m.Name);
    members.push_back(std::move(m));
  }
  return {};
}

TStageResult StageArchive(const std::string& data, const std::string& archive,
                          const std::vector<TArchiveMember>& members, const std::string& staging) {
  TStageResult result;
  const TZip zip = OpenArchive(data, archive, result.Error);
  if (!zip) {
    result.ArchiveFault = true;
    return result;
  }
  std::vector<char> buffer(1 << 16);
  for (const TArchiveMember& m : members) {
    const fs::path target = fs::path(staging) / m.Name;
    const auto fail = [&](const std::string& why, bool archiveFault) {
      result.Error = "Cannot unpack \"" + m.Name + "\" of \"" + archive + "\": " + why;
      result.ArchiveFault = archiveFault;
      return result;
    };
    std::error_code ec;
    fs::create_directories(m.Folder ? target : target.parent_path(), ec);
    if (ec) return fail(ec.message(), false);
    if (m.Folder) continue;

    zip_file_t* file = zip_fopen_index(zip.get(), m.Index, 0);
    if (!file) return fail(zip_strerror(zip.get()), true);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      const std::string why = std::strerror(errno);
      zip_fclose(file);
      return fail(why, false);
    }
    std::string why;
    bool archiveFault = true;
    uint64_t written = 0;
    while (why.empty()) {
      // libzip checks the CRC when the last byte has been read: a bad one fails this read.
      const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
      if (n < 0) {
        why = zip_file_strerror(file);
        break;
      }
      if (n == 0) break;
      written += static_cast<uint64_t>(n);
      if (written > m.Size) {
        why = "it holds more than the " + std::to_string(m.Size) + " bytes it states";
        break;
      }
      for (const char* p = buffer.data(); p < buffer.data() + n && why.empty();) {
        const ssize_t put = ::write(fd, p, static_cast<size_t>(buffer.data() + n - p));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
          why = std::strerror(errno);
          archiveFault = false;
        }
        p += put > 0 ? put : 0;
      }
    }
    if (why.empty() && written != m.Size) {
      why = "it holds " + std::to_string(written) + " of the " + std::to_string(m.Size) +
            " bytes it states";
    }
    const int closed = zip_fclose(file);
    if (why.empty() && closed != 0) {
      zip_error_t e;
      zip_error_init_with_code(&e, closed);
      why = zip_error_strerror(&e);
      zip_error_fini(&e);
    }
    // On disk before it takes the place of a file in use.
    if (why.empty() && (::fchmod(fd, m.Mode) != 0 || ::fsync(fd) != 0)) {
      why = std::strerror(errno);
      archiveFault = false;
    }
    if (::close(fd) != 0 && why.empty()) {
      why = std::strerror(errno);
      archiveFault = false;
    }
    if (!why.empty()) return fail(why, archiveFault);
  }
  return result;
}

}  // namespace kes

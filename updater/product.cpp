#include "updater/product.h"

#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "updater/update_rules.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDeleted = " (deleted)";

}  // namespace

std::string FindProduct(const std::string& folder) {
  for (const std::string_view name : kProductNames) {
    std::error_code ec;
    if (fs::is_regular_file(fs::path(folder) / name, ec)) return std::string(name);
  }
  return {};
}

bool ProgramRunning(const std::string& program) {
  std::error_code ec;
  const fs::path wanted = fs::weakly_canonical(program, ec);
  if (ec) return false;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
    const std::string pid = entry.path().filename().string();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    // The link names the program file the process runs; processes of other users cannot be
    // read and are skipped.
    std::error_code linkError;
    std::string target = fs::read_symlink(entry.path() / "exe", linkError).string();
    if (linkError) continue;
    if (target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
    if (fs::path(target) == wanted) return true;
  }
  return false;
}

}  // namespace kes

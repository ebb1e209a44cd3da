#include "core/store/own_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

namespace kes {
namespace {

// The folder of the running program, with its final slash; empty when unknown.
std::string ProgramFolder() {
  std::array<char, 4096> path{};
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  const std::string exe(path.data(), static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

}  // namespace

TModuleLoad LoadOwnModule(const char* fileName) {
  TModuleLoad load;
  if (const std::string folder = ProgramFolder(); !folder.empty()) {
    const std::string beside = folder + fileName;
    if (::access(beside.c_str(), F_OK) == 0) {
      load.handle = ::dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (load.handle) return load;
      if (const char* why = ::dlerror()) load.error = why;
      return load;
    }
  }
  load.handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!load.handle) {
    const char* why = ::dlerror();
    load.error = why ? why : fileName;
  }
  return load;
}

void* ModuleFunction(void* handle, const char* name) {
  return handle ? ::dlsym(handle, name) : nullptr;
}

}  // namespace kes

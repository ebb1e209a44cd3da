#include "core/store/own_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

#include "numeron.h"

namespace kes {
namespace {

std::string SlashedFolderOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// The folders a module is looked for in, with their final slashes: numeron's, beside which
// the build puts the modules, and the running program's.
std::array<std::string, 2> ModuleFolders() {
  std::array<std::string, 2> folders;
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&JulDate), &info) != 0 && info.dli_fname) {
    folders[0] = SlashedFolderOf(info.dli_fname);
  }
  std::array<char, 4096> path{};
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n > 0) folders[1] = SlashedFolderOf(std::string(path.data(), static_cast<size_t>(n)));
  return folders;
}

// Opens the module at that path, or by that name where the system's loader finds it.
TModuleLoad Open(const char* path) {
  TModuleLoad load;
  load.handle = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!load.handle) {
    const char* why = ::dlerror();
    load.error = why ? why : path;
  }
  return load;
}

}  // namespace

TModuleLoad LoadOwnModule(const char* fileName) {
  for (const std::string& folder : ModuleFolders()) {
    if (folder.empty()) continue;
    const std::string file = folder + fileName;
    if (::access(file.c_str(), F_OK) == 0) return Open(file.c_str());
  }
  // Not beside the program: wherever the loader finds it.
  return Open(fileName);
}

void* ModuleFunction(void* handle, const char* name) {
  return handle ? ::dlsym(handle, name) : nullptr;
}

}  // namespace kes

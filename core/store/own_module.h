// The program's own modules: shared libraries built with the program and loaded when a part of
// it is first used rather than when the program starts, because they bring libraries the
// start does not need (the keyring's D-Bus client, Qt's network information). A module has a
// plain C interface; its functions are looked up by name.
#pragma once

#include <string>

namespace kes {

struct TModuleLoad {
  void* handle = nullptr;  // null when it could not be loaded; never unloaded
  std::string error;       // the loader's reason, for the caller's message
};

// Loads the module of that file name from numeron's folder, where the build puts the modules
// (the program's own folder in the base folder), else from the running program's folder, else
// wherever the system's loader finds it. By absolute file name: a sanitizer's dlopen does not
// search the calling program's run path.
TModuleLoad LoadOwnModule(const char* fileName);

// The function of that name in a loaded module; null when the module lacks it.
void* ModuleFunction(void* handle, const char* name);

}  // namespace kes

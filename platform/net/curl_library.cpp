#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <memory>

namespace kes {
namespace {

template <class F>
bool Find(void* handle, const char* symbol, F& to, std::string& error) {
  void* address = ::dlsym(handle, symbol);
  if (!address) {
    if (error.empty()) error = symbol;
    return false;
  }
  to = reinterpret_cast<F>(address);
  return true;
}

}  // namespace

TCurlLoad LoadCurlLibrary(const char* name) {
  TCurlLoad load;
  void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    load.error = std::string("The transfer library ") + name +
                 " cannot be loaded, so nothing can be downloaded or uploaded" +
                 (why ? std::string(" (") + why + ")" : std::string());
    return load;
  }
  auto library = std::make_unique<TCurlLibrary>();
  TCurlLibrary& c = *library;
  std::string missing;
  Find(handle, "curl_global_init", c.global_init, missing);
  Find(handle, "curl_easy_init", c.easy_init, missing);
  Find(handle, "curl_easy_cleanup", c.easy_cleanup, missing);
  Find(handle, "curl_easy_setopt", c.easy_setopt, missing);
  Find(handle, "curl_easy_perform", c.easy_perform, missing);
  Find(handle, "curl_easy_getinfo", c.easy_getinfo, missing);
  Find(handle, "curl_easy_strerror", c.easy_strerror, missing);
  Find(handle, "curl_easy_escape", c.easy_escape, missing);
  Find(handle, "curl_free", c.free, missing);
  Find(handle, "curl_url", c.url, missing);
  Find(handle, "curl_url_cleanup", c.url_cleanup, missing);
  Find(handle, "curl_url_set", c.url_set, missing);
  Find(handle, "curl_url_get", c.url_get, missing);
  if (!missing.empty()) {
    ::dlclose(handle);
    load.error = std::string("The transfer library ") + name + " lacks the function " + missing +
                 ", so nothing can be downloaded or uploaded";
    return load;
  }
  load.library = std::move(library);
  return load;
}

const TCurlLoad& Curl() {
  static const TCurlLoad load = [] {
    TCurlLoad l = LoadCurlLibrary(kCurlLibraryName);
    if (l.library && l.library->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      l.library = nullptr;
      l.error = "The transfer library could not start";
    }
    return l;
  }();
  return load;
}

}  // namespace kes

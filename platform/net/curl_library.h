// libcurl, loaded when the first transfer needs it rather than when the program starts: the
// library and the twenty-odd libraries it brings (TLS, Kerberos, LDAP, SSH, ...) cost a
// program start noticeably, and most sessions transfer nothing. Only the functions the
// transfers call are looked up; the types and constants come from libcurl's own header.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace kes {

// The name the system's libcurl is loaded by.
inline constexpr const char* kCurlLibraryName = "libcurl.so.4";

struct TCurlLibrary {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_escape) easy_escape = nullptr;
  decltype(&::curl_free) free = nullptr;
  decltype(&::curl_url) url = nullptr;
  decltype(&::curl_url_cleanup) url_cleanup = nullptr;
  decltype(&::curl_url_set) url_set = nullptr;
  decltype(&::curl_url_get) url_get = nullptr;
};

struct TCurlLoad {
  std::shared_ptr<const TCurlLibrary> library;  // null when it could not be loaded
  std::string error;                            // why, for the user; empty when loaded
};

// Loads the library of that name and looks up its functions; the library itself stays
// loaded for the rest of the run. A library that lacks one of them is refused, naming the function.
TCurlLoad LoadCurlLibrary(const char* name);

// The system's libcurl, loaded and initialised at the first call (also from several threads
// at once); the same answer afterwards.
const TCurlLoad& Curl();

}  // namespace kes

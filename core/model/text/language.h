// The interface language of the program's own texts, and the tables indexed by it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/base/const_table.h"

namespace kes {

enum TLanguage : uint8_t {
  lngEnglish = 0,
  lngRussian = 1,
  lngFrench = 2,
  lngGerman = 3,
  lngItalian = 4,
};
inline constexpr int kLanguageCount = 5;

// Index of the interface language (TLanguage); name tables are indexed by it.
extern uint8_t Lng;

// The name of the user's own language as the system gives it (at most 50 characters), set
// by the start-up set-up for the system information of a problem report.
extern std::string UserLanguageName;

// Names of the languages, as the localisation of the forms knows them.
inline constexpr auto LanguageNames = MakeConstTable<std::string_view>(
    "LanguageNames",
    std::to_array<std::string_view>({"English", "Russian", "French", "German", "Italian"}));
static_assert(LanguageNames.size() == kLanguageCount);

// Windows code page of each language's single-byte texts in files and HTML.
inline constexpr auto LanguageCodePages = MakeConstTable<uint16_t>(
    "LanguageCodePages", std::to_array<uint16_t>({1252, 1251, 1252, 1252, 1252}));
static_assert(LanguageCodePages.size() == kLanguageCount);

}  // namespace kes

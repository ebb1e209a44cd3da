// The interface language of the program's own texts.
#pragma once

#include <cstdint>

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

}  // namespace kes

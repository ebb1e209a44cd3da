#include "core/model/language.h"

namespace kes {

uint8_t Lng = lngEnglish;
std::string UserLanguageName;

}  // namespace kes

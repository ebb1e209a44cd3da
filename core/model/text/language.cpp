#include "core/model/text/language.h"

namespace kes {

uint8_t Lng = lngEnglish;
std::string UserLanguageName;

}  // namespace kes

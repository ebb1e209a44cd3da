#include "core/model/graphic_ephemeris.h"

namespace kes {

std::array<std::string, kTemplateGroupCount> GETemplName;

}  // namespace kes

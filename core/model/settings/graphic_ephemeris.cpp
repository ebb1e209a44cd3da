#include "core/model/settings/graphic_ephemeris.h"

namespace kes {

std::array<std::string, kTemplateGroupCount> GETemplName;
double GEMaxAbsValue = 0;
TRect GELastArea{};

}  // namespace kes

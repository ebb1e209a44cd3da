#include "finance/graphic_ephemeris/ge_services.h"

namespace kes {

TGEServices GEServices;

}  // namespace kes

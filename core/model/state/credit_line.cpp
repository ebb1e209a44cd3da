#include "core/model/state/credit_line.h"

namespace kes {

std::string CreditLine = "kestrion.org";
std::string CreditUrl = "https://kestrion.org/";
TRect CreditRect;

}  // namespace kes

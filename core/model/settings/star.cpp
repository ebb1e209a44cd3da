#include "core/model/settings/star.h"

namespace kes {

TStars Stars;

}  // namespace kes

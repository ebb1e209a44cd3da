#include "star.h"

namespace kes {

TStars Stars;

}  // namespace kes

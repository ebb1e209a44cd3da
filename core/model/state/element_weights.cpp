#include "core/model/state/element_weights.h"

namespace kes {

std::vector<double> ElementPoints;
bool ElementSplitPoints = false;

}  // namespace kes

#include "core/model/state/helio_coords.h"

namespace kes {

std::array<double, kHelioObjectCount> HelioX{};
std::array<double, kHelioObjectCount> HelioY{};
std::array<double, kHelioObjectCount> HelioZ{};

}  // namespace kes

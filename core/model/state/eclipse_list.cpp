#include "core/model/state/eclipse_list.h"

namespace kes {

TEclDatA EclipseList;

}  // namespace kes

#include "core/model/eclipse_list.h"

namespace kes {

TEclDatA EclipseList;

}  // namespace kes

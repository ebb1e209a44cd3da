// The question before a graphic-ephemeris template is overwritten, as a box with Yes and No.
#pragma once

#include "core/store/ge_template.h"

namespace kes {

// A confirmation for SaveTemplate: the program's message box with the question, true for Yes.
TConfirm OverwriteQuestion();

}  // namespace kes
